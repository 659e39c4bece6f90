// The control-file commands with their prompt, dialogs and boxes.
#include "controller/ctrl_file_commands.h"

#include <QApplication>

#include "common/file_dialog.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/recent_files.h"
#include "common/save_failure.h"
#include "common/save_question.h"
#include "common/text_file.h"
#include "controller/ctrl_file.h"
#include "controller/ctrl_list_window.h"

namespace {

struct DialogTexts {
    const char16_t* open;
    const char16_t* save;
    const char16_t* saveAs;
    const char16_t* filterPrefix;
};
// Chinese (0) and English (1).
constexpr DialogTexts CtrlDialogTexts[] = {
    {u"打开", u"保存", u"另存为", u"控制器文件 "},
    {u"Open", u"Save", u"Save As", u"Control Files "},
};

const DialogTexts& Texts()
{
    // Any language other than 0 falls to English, which keeps the index inside the two rows.
    return CtrlDialogTexts[Language == 0 ? 0 : 1];
}

QString RmtFilter()
{
    // A description and its pattern are separated by "|", as in "Control Files (*.rmt)|*.rmt".
    // Save As appends further pairs to this text, so it must not end in a separator.
    return QString::fromUtf16(Texts().filterPrefix) + QStringLiteral("(*.rmt)|*.rmt");
}

// The save prompt of New and the open commands: true when the command goes on.
bool MayGiveUpCtrlFile()
{
    // The save handed over is mnuSaveCtrl_Click, whose result is false when no path was chosen or
    // the write failed.
    return SaveIfWanted(CtrlFileModified, MessageTexts[MsgSaveControlFile], CtrlFileName, mnuSaveCtrl_Click);
}

// Writes to `path`; on success the path becomes the file's, the settings count as saved and
// the path heads the recent list. A failed write changes none of them.
bool SaveTo(const QString& path)
{
    // An empty path means that the dialog gave no file. WriteCtrlFile has already shown its own
    // failure box, so callers need no further message.
    if (path.isEmpty() || !WriteCtrlFile(path))
        return false;
    CtrlFileName = path;
    CtrlFileModified = false;
    AddRecentCtrlFile(path);
    return true;
}

// Opens a file that the prompt has already let go: nothing changes unless it reads.
void OpenWithoutPrompt(const QString& path)
{
    // ReadCtrlFile has told the user about a failure by the time it returns false.
    if (!ReadCtrlFile(path))
        return;
    CtrlFileName = path;
    CtrlFileModified = false;
    AddRecentCtrlFile(path);
    if (frmCtrlList* window = CtrlListWindow())
        window->ShowCtrlTreeOfNewFile();
}

} // namespace

bool ReadCtrlFile(const QString& path)
{
    // Reading goes into a copy, so a refused file cannot leave the record half filled. The copy
    // starts from the current settings, not from defaults: a file that ends after 50 saved texts
    // replaces the first 50 slots and leaves the others as they are now.
    CtrlSettingsRecord read = CtrlSettings;
    const CtrlFileReadResult result = ReadCtrlFileInto(path, read);
    switch (result.outcome) {
    case CtrlFileReadOutcome::CannotOpen:
        ShowMessage(MessageIcon::Critical, result.error, AppTitle);
        return false;
    case CtrlFileReadOutcome::BadHeader:
        ShowMessage(MessageIcon::Critical, MessageTexts[MsgBadControlFile], AppTitle);
        return false;
    case CtrlFileReadOutcome::Read:
        break;
    }
    CtrlSettings = read;
    return true;
}

bool WriteCtrlFile(const QString& path)
{
    QString error;
    if (WriteTextFileWhole(path, CtrlFileText(CtrlSettings), error))
        return true;
    ShowSaveFailure(SavedFile::ControlFile, path, error);
    return false;
}

void mnuNewCtrl_Click()
{
    if (!MayGiveUpCtrlFile())
        return;
    // The open window does the whole reset itself, because its tree must be rebuilt with it.
    // Without a window the same reset is done below, minus the tree.
    if (frmCtrlList* window = CtrlListWindow()) {
        window->StartNewCtrlSettings();
        return;
    }
    ResetCtrlSettings(CtrlSettings);
    CtrlFileName.clear();
    CtrlFileModified = false;
}

void OpenCtrl(const QString& path)
{
    if (MayGiveUpCtrlFile())
        OpenWithoutPrompt(path);
}

void mnuOpenCtrl_Click()
{
    // The question comes before the dialog. If the dialog is then given up, the current settings
    // and file name stay in force.
    if (!MayGiveUpCtrlFile())
        return;
    const QString path = ChooseFileToOpen(QApplication::activeWindow(), QString::fromUtf16(Texts().open), RmtFilter());
    if (!path.isEmpty())
        OpenWithoutPrompt(path);
}

bool mnuSaveCtrl_Click()
{
    // A file that has a name is overwritten without a dialog; an unnamed one asks for a path,
    // which SaveTo adopts after a successful write.
    if (!CtrlFileName.isEmpty())
        return SaveTo(CtrlFileName);
    return SaveTo(ChooseFileToSave(QApplication::activeWindow(), QString::fromUtf16(Texts().save), RmtFilter()));
}

bool mnuSaveAsCtrl_Click()
{
    const QString filters = RmtFilter() + QStringLiteral("|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    return SaveTo(ChooseFileToSave(QApplication::activeWindow(), QString::fromUtf16(Texts().saveAs), filters));
}

void AddRecentCtrlFile(const QString& path)
{
    AddRecentFile(RecentCtrlMenu, path);
}

void LoadRecentCtrlMenu()
{
    LoadRecentMenu(RecentCtrlMenu);
}

void InstallCtrlFileCommands()
{
    // The frame reaches these commands through function pointers. Save As has no hook here and is
    // offered by the controller window's own menu.
    FrameHooks.NewCtrl = mnuNewCtrl_Click;
    FrameHooks.OpenCtrlDialog = mnuOpenCtrl_Click;
    FrameHooks.OpenCtrl = OpenCtrl;
    FrameHooks.SaveCtrl = mnuSaveCtrl_Click;
    FrameHooks.LoadRecentCtrlMenu = LoadRecentCtrlMenu;
}
