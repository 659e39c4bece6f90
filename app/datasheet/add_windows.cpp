// The add procedures and the presence test of the data sheet.
#include "datasheet/add_windows.h"

#include "controller/ctrl_settings.h"
#include "datasheet/data_sheet_tree.h"
#include "link/link_state.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "measure/measure_window.h"
#include "memwave/memwave_window.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A QPointer turns null when the tool bar is destroyed, so the test in SetAddButtonsEnabled also
// covers a bar that is already gone.
QPointer<QToolBar> addButtonsBar;

// Looks for the node by address while walking the whole tree and does not dereference SheetNode,
// so a node that is set but no longer in the tree counts as absent.
bool SheetNodeInTree()
{
    if (SheetTreeView == nullptr || SheetNode == nullptr)
        return false;
    for (QTreeWidgetItemIterator it(SheetTreeView); *it != nullptr; ++it) {
        if (*it == SheetNode)
            return true;
    }
    return false;
}

void SetAddButtonsEnabled(bool enabled)
{
    if (!addButtonsBar)
        return;
    // The actions are picked by object name, so renaming one in the tool bar would cut it off from
    // this switch. Other actions on the bar keep their state.
    for (QAction* button : addButtonsBar->actions()) {
        const QString key = button->objectName();
        if (key == QLatin1String("AddNewWaveform") || key == QLatin1String("AddNewMeasure")
            || key == QLatin1String("AddNewData"))
            button->setEnabled(enabled);
    }
}

// Expects the slot's record to be prepared already, as the colour mode and the caption are read
// from it. Like the other create functions, it returns an empty text on success and the message to
// show on failure.
QString CreateNewWaveWindow(int slot)
{
    frmWave* window = LoadWaveWindow(slot);
    if (window == nullptr)
        return QStringLiteral("The waveform window could not be created.");
    window->Tag = QString::number(slot);
    window->ShowRefreshColours(WaveWin[slot].ColorMode);
    window->LayOutTraceBoxes(ScopeHasLA);
    QCheckBox* mathBox = window->ChkCH[2];
    // The maths box can be used only while the maths display is on; otherwise it is also unticked,
    // so that a disabled box does not stay selected.
    if (CtrlSettings.MathDisplay == SettingValueNames[WordOn]) {
        mathBox->setEnabled(true);
    } else {
        mathBox->setEnabled(false);
        mathBox->setChecked(false);
    }
    window->setWindowTitle(WaveWin[slot].Name);
    LoadWaveLanguage(slot, Language);
    return {};
}

// Measurement windows have no prepare step, so the name is put into the record here, before the
// caption and the new tree node use it. If no name is returned, the record keeps the one it had.
QString CreateNewMeasureWindow(int slot)
{
    frmMeasure* window = LoadMeasureWindow(slot);
    if (window == nullptr)
        return QStringLiteral("The measurement window could not be created.");
    window->Tag = QString::number(slot);
    if (const auto name = SheetWindowName(SheetKind::Measure, slot, Language))
        MeasureWin[slot].Name = *name;
    window->setWindowTitle(MeasureWin[slot].Name);
    LoadMeasureLanguage(slot, Language);
    return {};
}

QString CreateNewDataWindow(int slot)
{
    frmData* window = LoadDataWindow(slot);
    if (window == nullptr)
        return QStringLiteral("The data window could not be created.");
    window->Tag = QString::number(slot);
    window->setWindowTitle(DataWin[slot].Name);
    LoadDataLanguage(slot, Language);
    window->ShowChannelOptionsOnly();
    return {};
}

QString CreateNewMemoryWaveWindow(int slot)
{
    frmOpenWaveform* window = LoadMemoryWaveWindow(slot);
    if (window == nullptr)
        return QStringLiteral("The memory waveform window could not be created.");
    window->Tag = QString::number(slot);
    // A new window shows no value group until a file is read: the layout of a record without
    // data, laid out now rather than at the deferred set-up.
    window->LayoutValueBar();
    window->setWindowTitle(MemWave[slot].Name);
    LoadMemoryWaveLanguage(slot, Language);
    return {};
}

} // namespace

// Only remembers the bar; its buttons are first matched to the sheet at the next DataSheetExists
// call.
void SetAddButtonsToolBar(QToolBar* toolBar)
{
    addButtonsBar = toolBar;
}

// Not a pure query: each call also sets the add buttons, so calling it after the sheet's node
// appears or goes is enough to bring them up to date.
bool DataSheetExists()
{
    const bool exists = SheetNodeInTree();
    SetAddButtonsEnabled(exists);
    return exists;
}

void AddNewSheetWindow(SheetKind kind, const NewWindowSteps& steps)
{
    if (!DataSheetExists()) {
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgOpenDataSheetFirst], AppTitle);
        return;
    }
    // A reference to the kind's own counter, so the assignment at the end changes the registry.
    // Slots are filled without gaps: with a count of 2 the new window takes slot 2 and the count
    // becomes 3.
    int& count = WindowCount(kind);
    const int slot = count;
    if (SheetKindFull(kind, slot)) {
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgTooManyWindows], AppTitle);
        return;
    }
    SheetModified = true;
    // The prepare and after-node steps may be empty and are tested, since calling an empty
    // std::function throws. CreateWindow is called untested and must be set.
    if (steps.PrepareRecord)
        steps.PrepareRecord(slot);
    const QString failure = steps.CreateWindow(slot);
    if (!failure.isEmpty()) {
        // A slot without a window would break the sheet's rule of one window and one node
        // per slot below the count, so the slot stays free.
        ShowMessage(MessageIcon::Information, failure, AppTitle);
        return;
    }
    QTreeWidgetItem** node = RecordNode(kind, slot);
    // Read only after the window was created, because a measurement window gets its name during
    // creation.
    const QString* name = RecordName(kind, slot);
    // The node pointer is stored in the record before AfterNode runs, so that step can rely on it.
    // Kinds for which RecordNode gives null still get their tree node.
    QTreeWidgetItem* added = AddWindowNode(kind, name ? *name : QString());
    if (node != nullptr)
        *node = added;
    if (steps.AfterNode)
        steps.AfterNode(slot);
    // Raised last, so while the steps run the count does not yet include the new slot.
    count = slot + 1;
}

// The record is prepared first because CreateNewWaveWindow takes its colour mode and caption from
// it.
void AddNewWaveForm()
{
    AddNewSheetWindow(SheetKind::Waveform,
                      {[](int slot) { PrepareNewWaveRecord(WaveWin[slot], slot, Language); }, CreateNewWaveWindow, {}});
}

void AddNewMeasureForm()
{
    // The record's creation state follows the node.
    AddNewSheetWindow(SheetKind::Measure, {{}, CreateNewMeasureWindow,
                                           [](int slot) { PrepareNewMeasureRecord(MeasureWin[slot], slot, Language); }});
}

void AddNewDataForm()
{
    AddNewSheetWindow(SheetKind::Data,
                      {[](int slot) { PrepareNewDataRecord(DataWin[slot], slot, Language); }, CreateNewDataWindow, {}});
}

// Follows the waveform order, record before window, so the caption shows the name just set.
void AddNewMemoryWaveForm()
{
    AddNewSheetWindow(SheetKind::MemWave,
                      {[](int slot) { PrepareNewMemWaveRecord(MemWave[slot], slot, Language); },
                       CreateNewMemoryWaveWindow, {}});
}
