// The data-sheet commands with their prompt, dialogs and boxes.
#include "datasheet/sheet_commands.h"

#include <QApplication>
#include <QTreeWidget>

#include "common/file_dialog.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/recent_files.h"
#include "common/save_failure.h"
#include "common/save_question.h"
#include "common/text_file.h"
#include "datasheet/add_windows.h"
#include "datasheet/data_sheet_file.h"
#include "datasheet/data_sheet_tree.h"
#include "datasheet/sheet_window_kinds.h"
#include "waveform/wave_window_record.h"
#include "transfer/transfer_state.h"
#include "waveform/refresh_loop.h"

namespace {

// Carries out the commands that replace, load and store the data sheet as a whole. Commands that
// give up the current sheet first refuse while a transfer or fetch runs, then ask the save prompt,
// and only then close windows. An opened file is read completely into a separate object before the
// current sheet is touched, then applied and shown. Every save ends in SaveTo, which changes the
// shared path and modified flag only after the write succeeded.
struct DialogTexts {
    const char16_t* open;
    const char16_t* save;
    const char16_t* saveAs;
    const char16_t* filterPrefix;
};
// Chinese (0) and English (1); any other language leaves title and description empty.
constexpr DialogTexts SheetDialogTexts[] = {
    {u"打开", u"保存", u"另存为", u"数据浏览器文件 "},
    {u"Open", u"Save", u"Save As", u"Data Sheet Files "},
};

// The member pointer picks the column and Language the row, so Language 1 with saveAs gives "Save
// As". The test also keeps the table index in range: Language 2 gives an empty string.
QString DialogText(const char16_t* DialogTexts::*text)
{
    return Language == 0 || Language == 1 ? QString::fromUtf16(SheetDialogTexts[Language].*text) : QString();
}

QString SheetFilter()
{
    // With Language 1 this gives "Data Sheet Files (*.vnl)|*.vnl"; without a description the
    // pattern part still stands.
    return DialogText(&DialogTexts::filterPrefix) + QStringLiteral("(*.vnl)|*.vnl");
}

// Writes `path` and, when it was written, makes it the sheet's file.
bool SaveTo(const QString& path)
{
    // An empty path, as from a dialog that yields none, ends here without a message and leaves
    // path and flag alone.
    if (path.isEmpty() || !WriteDataSheetFile(path))
        return false;
    SheetFileName = path;
    SheetModified = false;
    AddRecentSheetFile(path);
    return true;
}

// Opens a file that the prompt has already let go. The file is read whole first: one that is
// refused changes nothing, so a later Save cannot write over it.
void OpenWithoutPrompt(const QString& path)
{
    DataSheetContents contents;
    const DataSheetReadResult read = contents.Load(path);
    if (read.outcome != DataSheetReadOutcome::Read) {
        // A file that cannot be opened brings two boxes, the read error and then the general
        // message; other refusals bring only the second.
        if (read.outcome == DataSheetReadOutcome::CannotOpen)
            ShowMessage(MessageIcon::Critical, read.error, AppTitle);
        ShowMessage(MessageIcon::Critical, MessageTexts[MsgBadDataSheetFile], AppTitle);
        return;
    }
    // Must run before Apply: it closes by the old sheet's counts and then sets them to 0, which
    // would wipe the counts of the new one.
    CloseAllSheetForms();
    SheetFileName = path;
    contents.Apply();
    AddRecentSheetFile(path);
    ShowDataSheetForms();
    // Cleared after the windows are built, so a change flagged while they load does not mark the
    // freshly opened sheet as modified.
    SheetModified = false;
    DataSheetExists();
}

} // namespace

bool SheetWindowsBusy()
{
    return TransferBusy || WaveLoading || DataLoading || MeasureLoading;
}

void CloseAllSheetForms()
{
    for (const SheetKind kind : AllSheetKinds) {
        for (int slot = 0; slot < WindowCount(kind); ++slot)
            CloseSheetWindow(kind, slot);
        // Reset only after the loop, which uses the count as its bound; resetting it earlier would
        // leave windows open.
        WindowCount(kind) = 0;
    }
}

void ShowDataSheetForms()
{
    // The new sheet node must exist first, since AddWindowNode hangs each window's node under it
    // and returns null without one.
    ReplaceSheetNode();
    for (const SheetKind kind : AllSheetKinds) {
        for (int slot = 0; slot < WindowCount(kind); ++slot) {
            const QString* name = RecordName(kind, slot);
            // A waveform window's trace boxes follow the analyser of the instrument it was
            // saved with.
            const bool savedHasLA = kind == SheetKind::Waveform && WaveWin[slot].SavedHasLA;
            QString failure = RaiseSheetWindow(kind, slot, name ? *name : QString(), savedHasLA);
            // The node is added even when the window failed, so the record still shows in the
            // tree.
            if (QTreeWidgetItem** node = RecordNode(kind, slot)) {
                *node = AddWindowNode(kind, name ? *name : QString());
                // A failure of the window itself takes precedence, so each slot brings at most one
                // message.
                if (*node == nullptr && failure.isEmpty())
                    failure = QStringLiteral("The window's node could not be added.");
            }
            if (!failure.isEmpty())
                ShowMessage(MessageIcon::None, failure, AppTitle);
        }
    }
    if (SheetNode != nullptr)
        SheetNode->setExpanded(true);
}

bool WriteDataSheetFile(const QString& path)
{
    QString error;
    if (WriteFileWhole(path, DataSheetBytes(), error))
        return true;
    ShowSaveFailure(SavedFile::DataSheet, path, error);
    return false;
}

bool MayGiveUpSheet()
{
    // The Save command itself is handed over, so saving an untitled sheet from the prompt asks for
    // a path first.
    return SaveIfWanted(SheetModified, MessageTexts[MsgSaveDataSheet], SheetFileName, mnuSaveDataSheet_Click);
}

void mnuNewDataSheet_Click()
{
    if (SheetWindowsBusy() || !MayGiveUpSheet())
        return;
    CloseAllSheetForms();
    StartUntitledSheet();
}

void OpenDataSheet(const QString& path)
{
    // The busy test comes first, so no save prompt appears for a command that could not go on.
    if (!SheetWindowsBusy() && MayGiveUpSheet())
        OpenWithoutPrompt(path);
}

void mnuOpenDataSheet_Click()
{
    if (SheetWindowsBusy() || !MayGiveUpSheet())
        return;
    // The current sheet is still open here; leaving the dialog without a path keeps it as it is.
    const QString path
        = ChooseFileToOpen(QApplication::activeWindow(), DialogText(&DialogTexts::open), SheetFilter());
    if (!path.isEmpty())
        OpenWithoutPrompt(path);
}

bool mnuSaveDataSheet_Click()
{
    if (!SheetFileName.isEmpty())
        return SaveTo(SheetFileName);
    return SaveTo(ChooseFileToSave(QApplication::activeWindow(), DialogText(&DialogTexts::save), SheetFilter()));
}

bool mnuSaveDataSheetAs_Click()
{
    // Asks for a path even when the sheet has one; after a successful write, later plain saves go
    // to the new path.
    return SaveTo(ChooseFileToSave(QApplication::activeWindow(), DialogText(&DialogTexts::saveAs), SheetFilter()));
}

void AddRecentSheetFile(const QString& path)
{
    AddRecentFile(RecentSheetMenu, path);
}

void LoadRecentSheetMenu()
{
    LoadRecentMenu(RecentSheetMenu);
}

void InstallSheetCommands()
{
    FrameHooks.NewDataSheet = mnuNewDataSheet_Click;
    FrameHooks.OpenDataSheetDialog = mnuOpenDataSheet_Click;
    FrameHooks.OpenDataSheet = OpenDataSheet;
    FrameHooks.SaveDataSheet = mnuSaveDataSheet_Click;
    FrameHooks.LoadRecentSheetMenu = LoadRecentSheetMenu;
}
