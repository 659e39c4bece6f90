// Checks the data browser's pop-up menu, renaming by label editing and the removal of windows
// and of the sheet, with the later windows of a kind moving down one slot.
#include "datasheet/data_sheet_tree.h"

#include "common/interface_texts.h"
#include "datasheet/sheet_commands.h"
#include "datasheet/sheet_window_kinds.h"
#include "measure/measure_window.h"
#include "transfer/transfer_state.h"
#include "waveform/data_window.h"
#include "waveform/refresh_loop.h"
#include "waveform/wave_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "modal_answerer.h"
#include "sheet_fixture.h"

namespace {

// Every test begins with blank data-window records and a loaded browser, and then drives the
// browser through its own commands. The helpers play the user: Select makes a node current, which
// is the node that the menu and the remove command act on, AddWaves opens waveform windows,
// OpenMenu brings the menu's items up to date, and EditLabel runs one label edit from start to
// end.
class BrowserMenuTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // DataWin is global, so a record filled by an earlier test would still be there without
        // this.
        DataWin.fill(DataWindowRecord{});
        LoadBrowser(1);
    }
    frmDataSheetTree* Browser() const { return DataBrowser(); }
    QTreeWidget* Tree() const { return Browser()->DataSheetTree; }
    void Select(QTreeWidgetItem* node) const { Tree()->setCurrentItem(node); }
    void AddWaves(int count)
    {
        for (int i = 0; i < count; ++i) {
            FrameHooks.AddNewWaveForm();
            // The count has gone up by the time AddNewWaveForm returns, so the new window's slot
            // is WaveWinCount - 1. A failed check here ends this helper and not the test that
            // called it.
            ASSERT_TRUE(WaitUntilOpen(WaveWinCount - 1));
        }
    }
    // Opens the menu as a right press does and closes it again.
    void OpenMenu()
    {
        // Captions, visibility and enabled state are set on the actions while the menu opens. They
        // outlast the hide, so the tests read them with the menu closed.
        Browser()->ShowSheetPopupMenu(QPoint(10, 10));
        Browser()->pop_mnu1->hide();
    }
    // Types `text` into the label of `node` as a user does and ends the edit with `key`.
    void EditLabel(QTreeWidgetItem* node, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        Select(node);
        Tree()->editItem(node);
        // The view puts its line edit into the viewport, so that is where it is looked for.
        auto* editor = Tree()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // With the old name selected, the first key replaces it; otherwise the typed text would be
        // joined to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        // On Return the item delegate commits through the event queue, so that the line edit
        // handles the key first. Until the queue runs, the node would still have its old text.
        QCoreApplication::processEvents();
        // The finished editor goes now, so the next edit finds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Answers the message boxes that the commands open, so that no test stops at one: Yes, unless
    // other answers are queued. It also keeps the messages, which the renaming test reads.
    ModalAnswerer answerer{QMessageBox::Yes};
};

// Wave0, Wave1 and Wave2 sit in slots 0, 1 and 2. With Wave0 gone, Wave1 has to be in slot 0 and
// Wave2 in slot 1, names unchanged, and slot 2 has to be blank with a null form pointer.
TEST_F(BrowserMenuTest, RemovingTheFirstOfThreeBringsTheOthersDownWithTheirNamesAndNodes)
{
    AddWaves(3);
    // A mark set on the third record alone: finding it in slot 1 shows that more than the name has
    // moved.
    WaveWin[2].SelCh2 = true;
    // Taken before the removal, since slots 1 and 2 no longer lead to these nodes afterwards. The
    // tree has to keep the same items and not make new ones.
    QTreeWidgetItem* wave1Node = WaveWin[1].SheetNode;
    QTreeWidgetItem* wave2Node = WaveWin[2].SheetNode;
    SheetModified = false;
    Select(WaveWin[0].SheetNode);
    Browser()->mnuRemove_Click();

    EXPECT_EQ(WaveWinCount, 2);
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("Wave1"));
    EXPECT_EQ(WaveWin[1].Name, QStringLiteral("Wave2"));
    EXPECT_EQ(WaveWin[0].SheetNode, wave1Node);
    EXPECT_EQ(WaveWin[1].SheetNode, wave2Node);
    EXPECT_TRUE(WaveWin[1].SelCh2);
    EXPECT_EQ(SheetNode->childCount(), 2);
    ASSERT_TRUE(WaitUntilOpen(0));
    ASSERT_TRUE(WaitUntilOpen(1));
    EXPECT_EQ(frmWaveWin[0]->Tag, QStringLiteral("0"));
    EXPECT_EQ(frmWaveWin[1]->Tag, QStringLiteral("1"));
    EXPECT_EQ(frmWaveWin[0]->windowTitle(), QStringLiteral("Wave1"));
    EXPECT_EQ(frmWaveWin[1]->windowTitle(), QStringLiteral("Wave2"));
    EXPECT_EQ(frmWaveWin[2], nullptr);
    EXPECT_FALSE(WaveWin[2].HasData);
    // Two sub-windows in the area, so no window of the old slots has stayed behind.
    EXPECT_EQ(area->subWindowList().size(), 2);
}

// Slot 2 is the last, so removing it takes the count from 3 to 2 and leaves slot 1 alone. The
// second half removes slot 0 while slot 1 has a record and a node but no open window; moving the
// record must not open one.
TEST_F(BrowserMenuTest, RemovingTheLastOrOnlyWindowMovesNothingAndAClosedLaterWindowStaysClosed)
{
    AddWaves(3);
    Select(WaveWin[2].SheetNode);
    Browser()->mnuRemove_Click();
    EXPECT_EQ(WaveWinCount, 2);
    EXPECT_EQ(WaveWin[1].Name, QStringLiteral("Wave1"));

    // Wave1 closed: removing Wave0 moves its record down, and its node reopens it at slot 0.
    ChildOf(frmWaveWin[1])->close();
    // Closing is finished in the event loop. InUse going false marks its end, while the record and
    // its node remain.
    ASSERT_TRUE(QTest::qWaitFor([] { return !WaveWin[1].InUse; }));
    QTreeWidgetItem* wave1Node = WaveWin[1].SheetNode;
    Select(WaveWin[0].SheetNode);
    Browser()->mnuRemove_Click();
    EXPECT_EQ(WaveWinCount, 1);
    EXPECT_FALSE(WaveWin[0].InUse);
    // Nothing reports that a window did not open, so the event loop gets 20 ms in which a wrongly
    // opened one would appear.
    QTest::qWait(20);
    EXPECT_EQ(frmWaveWin[0], nullptr);
    DoubleClick(wave1Node);
    ASSERT_TRUE(WaitUntilOpen(0));
    EXPECT_EQ(frmWaveWin[0]->windowTitle(), QStringLiteral("Wave1"));
}

TEST_F(BrowserMenuTest, MeasurementAndDataWindowsMoveAndOtherKindsStay)
{
    AddWaves(1);
    for (int i = 0; i < 2; ++i) {
        FrameHooks.AddNewMeasureForm();
        FrameHooks.AddNewDataForm();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasureWin[1].InUse && DataWin[1].InUse; }));
    // Content is put into slot 1 alone, so whatever the windows at slot 0 show later can have come
    // only with the moved records.
    MeasureWin[1].HasData = true;
    MeasureWin[1].Items.Item[0].Value = QStringLiteral("42.0mV");
    DataWin[1].HasData = true;
    DataWin[1].InfoLine = QStringLiteral("CH2  Size=0");
    Select(MeasureWin[0].SheetNode);
    Browser()->mnuRemove_Click();
    Select(DataWin[0].SheetNode);
    Browser()->mnuRemove_Click();
    EXPECT_EQ(WaveWinCount, 1);
    EXPECT_EQ(MeasureWinCount, 1);
    EXPECT_EQ(DataWinCount, 1);
    EXPECT_EQ(MeasureWin[0].Name, QStringLiteral("Measure1"));
    EXPECT_EQ(DataWin[0].Name, QStringLiteral("Data1"));
    // The list has to have a row before it is read, because topLevelItem(0) is null in an empty
    // tree.
    ASSERT_TRUE(QTest::qWaitFor([] {
        return MeasureWin[0].InUse && DataWin[0].InUse && frmMeasureWin[0]->MeasureView->topLevelItemCount() > 0;
    }));
    EXPECT_EQ(frmMeasureWin[0]->MeasureView->topLevelItem(0)->text(1), QStringLiteral("42.0mV"));
    EXPECT_EQ(frmDataWin[0]->SettingLabel->text(), QStringLiteral("CH2  Size=0"));
    EXPECT_TRUE(WaveWin[0].InUse);
}

TEST_F(BrowserMenuTest, NothingIsRemovedDuringAFetch)
{
    AddWaves(2);
    Select(WaveWin[0].SheetNode);
    // Set by hand in place of a real fetch, and cleared before the checks so that the teardown
    // does not run as if a fetch were still going on.
    TransferBusy = true;
    Browser()->mnuRemove_Click();
    TransferBusy = false;
    EXPECT_EQ(WaveWinCount, 2);
    EXPECT_EQ(SheetNode->childCount(), 2);
}

// Removing the sheet asks first. Cancel leaves everything in place; No goes through with it, after
// which SheetNode is null, the count is 0 and the file name is empty. The sheet node is still
// current after the Cancel, so it need not be selected again.
TEST_F(BrowserMenuTest, RemovingTheSheetNodeDisablesTheAddButtonsUntilNew)
{
    AddWaves(2);
    SheetFileName = QStringLiteral("/tmp/kept.vnl");
    answerer.QueueAnswers({QMessageBox::Cancel});
    Select(SheetNode);
    Browser()->mnuRemove_Click();
    EXPECT_EQ(WaveWinCount, 2);
    ASSERT_NE(SheetNode, nullptr);

    answerer.QueueAnswers({QMessageBox::No});
    Browser()->mnuRemove_Click();
    EXPECT_EQ(SheetNode, nullptr);
    EXPECT_EQ(WaveWinCount, 0);
    EXPECT_FALSE(Button("AddNewWaveform")->isEnabled());
    EXPECT_FALSE(SheetModified);
    EXPECT_TRUE(SheetFileName.isEmpty());

    Select(BrowserRootNode);
    OpenMenu();
    EXPECT_TRUE(Browser()->mnuNewDataSheet->isEnabled());
    EXPECT_TRUE(Browser()->mnuOpenDataSheet->isEnabled());
    // These commands need a sheet. The action's name goes into the message, as the loop checks
    // four actions in one place.
    for (QAction* action : {Browser()->mnuSaveDataSheet, Browser()->mnuSaveDataSheetAs,
                            Browser()->mnuAddNew->menuAction(), Browser()->mnuSorted})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(Browser()->mnuRemove->isVisible());
    EXPECT_FALSE(Browser()->mnuRename->isVisible());

    mnuNewDataSheet_Click();
    FrameHooks.AddNewWaveForm();
    // Wave0 and not Wave2: the numbering starts again with the new sheet.
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("Wave0"));
}

// A single ampersand in a menu text marks the shortcut letter, so the one in a sheet's name has to
// be doubled to be seen: R&D gives Re&name(R&&D).
TEST_F(BrowserMenuTest, TheMenuCaptionsNameTheSelectedNode)
{
    AddWaves(1);
    SheetName = QStringLiteral("R&D");
    Select(BrowserRootNode);
    OpenMenu();
    for (QAction* action : {Browser()->mnuRemove, Browser()->mnuRename, Browser()->mnuPopBar3, Browser()->mnuPopBar4})
        EXPECT_FALSE(action->isVisible());

    Select(SheetNode);
    OpenMenu();
    EXPECT_TRUE(Browser()->mnuRemove->isVisible());
    EXPECT_EQ(Browser()->mnuRename->text(), QStringLiteral("Re&name(R&&D)"));
    EXPECT_EQ(Browser()->mnuRemove->text(), QStringLiteral("&Remove(R&&D)"));

    // The captions are made while the menu opens, so the language is switched just around that
    // call. They keep their Chinese text after Language is back at 1.
    Language = 0;
    Select(WaveWin[0].SheetNode);
    OpenMenu();
    Language = 1;
    EXPECT_EQ(Browser()->mnuRename->text(), QStringLiteral("重命名(Wave0)"));
    EXPECT_EQ(Browser()->mnuRemove->text(), QStringLiteral("移除(Wave0)"));

    // Comparing object names takes the separators in and does not depend on the language.
    const QStringList order = [&] {
        QStringList names;
        for (QAction* action : Browser()->pop_mnu1->actions())
            names.append(action->objectName());
        return names;
    }();
    EXPECT_EQ(order, (QStringList{"mnuNewDataSheet", "mnuOpenDataSheet", "mnuPopBar0", "mnuSaveDataSheet",
                                  "mnuSaveDataSheetAs", "mnuPopBar1", "mnuAddNew", "mnuRename", "mnuPopBar3",
                                  "mnuRemove", "mnuPopBar4", "mnuSorted"}));
}

TEST_F(BrowserMenuTest, LabelEditsRenameTheSheetOrAWindowAndNeverTheRoot)
{
    AddWaves(2);
    EditLabel(BrowserRootNode, QStringLiteral("Mine"));
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Name of Root Cann't Change!"));
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(BrowserRootNode->text(0), QStringLiteral("Data Sheet"));

    SheetModified = false;
    EditLabel(SheetNode, QStringLiteral("Bench"));
    EXPECT_EQ(SheetName, QStringLiteral("Bench"));
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(frmWaveWin[0]->windowTitle(), QStringLiteral("Wave0"));

    // A closed window renamed comes back with the new caption; a mark typed is left out.
    ChildOf(frmWaveWin[1])->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !WaveWin[1].InUse; }));
    EditLabel(WaveWin[1].SheetNode, QStringLiteral("Pro\"be"));
    EXPECT_EQ(WaveWin[1].Name, QStringLiteral("Probe"));
    EXPECT_EQ(WaveWin[1].SheetNode->text(0), QStringLiteral("Probe"));
    ASSERT_TRUE(WaitUntilOpen(1));
    EXPECT_EQ(frmWaveWin[1]->windowTitle(), QStringLiteral("Probe"));

    // Escape renames nothing.
    EditLabel(WaveWin[0].SheetNode, QStringLiteral("Other"), Qt::Key_Escape);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("Wave0"));
    EXPECT_EQ(WaveWin[0].SheetNode->text(0), QStringLiteral("Wave0"));

    // The program's own text on a node renames nothing.
    WaveWin[0].SheetNode->setText(0, QStringLiteral("shown"));
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("Wave0"));
}

// Sorting is done at the click and is not kept up: the window added afterwards stays last even
// with the item checked. The first of the two later clicks switches it off, the second on again,
// which sorts anew.
TEST_F(BrowserMenuTest, SortedOrdersTheChildrenOnceAndALaterWindowGoesLast)
{
    AddWaves(3);
    // Setting a node's text leaves the record's name alone, and the sort goes by the node texts.
    WaveWin[0].SheetNode->setText(0, QStringLiteral("c"));
    WaveWin[1].SheetNode->setText(0, QStringLiteral("a"));
    WaveWin[2].SheetNode->setText(0, QStringLiteral("b"));
    const auto texts = [this] {
        QStringList names;
        for (QTreeWidgetItem* node : WindowNodes())
            names.append(node->text(0));
        return names;
    };
    Browser()->mnuSorted_Click();
    EXPECT_EQ(texts(), (QStringList{"a", "b", "c"}));
    Select(SheetNode);
    OpenMenu();
    EXPECT_TRUE(Browser()->mnuSorted->isChecked());

    FrameHooks.AddNewWaveForm();
    WaveWin[3].SheetNode->setText(0, QStringLiteral("Aa"));
    EXPECT_EQ(texts().back(), QStringLiteral("Aa"));
    Browser()->mnuSorted_Click();
    Browser()->mnuSorted_Click();
    // Letter case does not count in the order; by character codes "Aa" would come before "a".
    EXPECT_EQ(texts(), (QStringList{"a", "Aa", "b", "c"}));

    SheetModified = false;
    mnuNewDataSheet_Click();
    Select(SheetNode);
    OpenMenu();
    EXPECT_FALSE(Browser()->mnuSorted->isChecked());
}

} // namespace
