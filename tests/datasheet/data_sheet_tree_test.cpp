// The data browser: its first load, a later load, the double click that brings a window back,
// its texts and its "Add New" entry.
#include "sheet_fixture.h"

#include "controller/ctrl_settings.h"
#include "datasheet/add_windows.h"
#include "link/link_state.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "shell/main_frame.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

namespace {

TEST_F(SheetTest, FirstLoadShowsTheRootAndAnEmptyUntitledSheet)
{
    // Each case pairs a language number with the text expected for both the window title and the
    // root node, then the name of a new sheet. For 1 these are "Data Sheet" and "Untitle".
    const std::pair<int, std::pair<QString, QString>> cases[] = {
        {1, {QStringLiteral("Data Sheet"), QStringLiteral("Untitle")}},
        {0, {QStringLiteral("数据浏览器"), QStringLiteral("未标题")}},
    };
    for (const auto& [language, texts] : cases) {
        // GoogleTest has already run SetUp before this body and runs TearDown after it. The
        // explicit pair inside the loop gives each language its own start state, so the second
        // pass is again a first load.
        SetUp();
        // A leftover file name is planted here, so the isEmpty check below shows that the first
        // load clears it.
        SheetFileName = QStringLiteral("/tmp/old.vnl");
        LoadBrowser(language);
        frmDataSheetTree* browser = DataBrowser();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(pane->widget(), browser);
        EXPECT_EQ(browser->windowTitle(), texts.first);
        QTreeWidget* tree = browser->DataSheetTree;
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0), BrowserRootNode);
        EXPECT_EQ(BrowserRootNode->text(0), texts.first);
        // The image number tells the node kinds apart: 1 for the root and 2 for the sheet here, 3
        // for a waveform window and 5 for a data window in later tests.
        EXPECT_EQ(BrowserRootNode->data(0, NodeImageRole).toInt(), 1);
        ASSERT_EQ(BrowserRootNode->childCount(), 1);
        EXPECT_EQ(BrowserRootNode->child(0), SheetNode);
        EXPECT_EQ(SheetNode->text(0), texts.second);
        EXPECT_EQ(SheetNode->data(0, NodeImageRole).toInt(), 2);
        EXPECT_EQ(SheetNode->childCount(), 0);
        EXPECT_TRUE(BrowserRootNode->isExpanded());
        EXPECT_EQ(SheetName, texts.second);
        EXPECT_TRUE(SheetFileName.isEmpty());
        EXPECT_FALSE(SheetModified);
        EXPECT_TRUE(Button("AddNewWaveform")->isEnabled());
        EXPECT_TRUE(SheetTreeLoadedOnce);
        TearDown();
    }
}

TEST_F(SheetTest, ALaterLoadShowsTheSheetAndItsWindowsAgain)
{
    LoadBrowser(1);
    AddNewWaveForm();
    AddNewWaveForm();
    // Both names are changed in the globals only, behind the tree's back. Finding them in the
    // nodes after the reload proves that the tree is rebuilt from the records and not from its old
    // texts.
    SheetName = QStringLiteral("Bench");
    WaveWin[1].Name = QStringLiteral("Renamed");

    // Deleting the browser takes its tree items with it, so the global and per-record node
    // pointers must become null or they would dangle. The window records themselves stay.
    delete DataBrowser();
    EXPECT_EQ(SheetTreeView, nullptr);
    EXPECT_EQ(SheetNode, nullptr);
    EXPECT_EQ(WaveWin[0].SheetNode, nullptr);
    EXPECT_FALSE(DataSheetExists());

    LoadDataBrowserLanguage(1);
    ASSERT_NE(SheetNode, nullptr);
    EXPECT_EQ(SheetName, QStringLiteral("Bench"));
    EXPECT_EQ(SheetNode->text(0), QStringLiteral("Bench"));
    ASSERT_EQ(WindowNodes().size(), 2);
    EXPECT_EQ(WindowNodes()[0]->text(0), QStringLiteral("Wave0"));
    EXPECT_EQ(WindowNodes()[1]->text(0), QStringLiteral("Renamed"));
    EXPECT_EQ(WaveWin[0].SheetNode, WindowNodes()[0]);
    EXPECT_EQ(WaveWin[1].SheetNode, WindowNodes()[1]);
    EXPECT_EQ(WindowNodes()[1]->data(0, NodeImageRole).toInt(), 3);
    EXPECT_TRUE(SheetNode->isExpanded());
    // Showing the windows again must not count them again: two were added, so the count is still
    // 2.
    EXPECT_EQ(WaveWinCount, 2);
}

TEST_F(SheetTest, DoubleClickBringsAClosedWindowBackWithItsRecord)
{
    LoadBrowser(1);
    CtrlSettings.Ch2Display = SettingValueNames[WordOn];
    AddNewWaveForm();
    ASSERT_TRUE(WaitUntilOpen(0));
    // A reference into the global array, so the checks after the close and after the reopening
    // read the live record, not a copy.
    WaveWindowRecord& record = WaveWin[0];
    record.SelCh2 = true;
    record.HasData = true;
    record.ColorMode = false;
    record.Ch1Data = {0, 100, 101, 102};
    record.DateText = QStringLiteral("2026-12-19");
    QTreeWidgetItem* node = record.SheetNode;

    ChildOf(frmWaveWin[0])->close();
    // Qt holds back deferred deletions until control returns to the event loop, so they are
    // delivered by hand here. Without this the closed window could still exist when the next lines
    // check that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmWaveWin[0], nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // Closing ends the use of the record but keeps its tree node and its place in the count; that
    // node is what the double click needs to find the window again.
    EXPECT_FALSE(record.InUse);
    EXPECT_EQ(record.SheetNode, node);
    EXPECT_EQ(WaveWinCount, 1);

    // Cleared just before the double click, so that the later check on the flag measures the
    // reopening alone and not the earlier adding.
    SheetModified = false;
    // Switched on only after the first window was made, so the reopened one can match the layout
    // checks only by reading the present value.
    ScopeHasLA = true;
    DoubleClick(node);
    ASSERT_NE(frmWaveWin[0], nullptr);
    ASSERT_TRUE(WaitUntilOpen(0));
    frmWave* window = frmWaveWin[0];
    EXPECT_EQ(ChildOf(window)->windowTitle(), QStringLiteral("Wave0"));
    EXPECT_EQ(window->Tag, QStringLiteral("0"));
    EXPECT_TRUE(record.HasData);
    EXPECT_EQ(record.Ch1Data, (WaveSamples{0, 100, 101, 102}));
    EXPECT_EQ(record.DateText, QStringLiteral("2026-12-19"));
    EXPECT_TRUE(window->ChkCH[1]->isChecked());
    // Laid out for the instrument of now, coloured by the record.
    EXPECT_EQ(window->ChkCH[1]->y() - window->ChkCH[0]->y(), 16);
    EXPECT_TRUE(window->ChkCH[3]->isVisibleTo(window->Frame1));
    // White follows from ColorMode, which was set to false in the record above.
    EXPECT_EQ(window->picRefreshProgress->palette().color(QPalette::Window), QColor(Qt::white));
    // Opening a window is no change of the sheet.
    EXPECT_FALSE(SheetModified);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(SheetTest, DoubleClickOnAnOpenWindowsNodeBringsItToTheFront)
{
    LoadBrowser(1);
    AddNewWaveForm();
    AddNewWaveForm();
    ASSERT_TRUE(WaitUntilOpen(1));
    area->setActiveSubWindow(ChildOf(frmWaveWin[1]));
    // The tag is spoiled on purpose: finding "0" again shows that the double click writes it even
    // when the window is already open.
    frmWaveWin[0]->Tag = QStringLiteral("stale");

    DoubleClick(WaveWin[0].SheetNode);
    EXPECT_EQ(area->activeSubWindow(), ChildOf(frmWaveWin[0]));
    EXPECT_EQ(frmWaveWin[0]->Tag, QStringLiteral("0"));
    EXPECT_EQ(area->subWindowList().size(), 2);
}

TEST_F(SheetTest, DoubleClickOnTheRootOrTheSheetChangesNothing)
{
    LoadBrowser(1);
    AddNewWaveForm();
    ASSERT_TRUE(WaitUntilOpen(0));
    // With the window closed, a double click that wrongly acted on these nodes would show up as a
    // new subwindow.
    ChildOf(frmWaveWin[0])->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (QTreeWidgetItem* node : {BrowserRootNode, SheetNode}) {
        DoubleClick(node);
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_EQ(frmWaveWin[0], nullptr);
        // By default a Qt tree view folds or unfolds an item with children on a double click, so
        // both nodes are checked to be still open.
        EXPECT_TRUE(BrowserRootNode->isExpanded());
        EXPECT_TRUE(SheetNode->isExpanded());
    }
}

TEST_F(SheetTest, TheAddNewEntriesAddWaveformAndDataWindowsInTheMenusLanguage)
{
    LoadBrowser(1);
    frmDataSheetTree* browser = DataBrowser();
    EXPECT_EQ(browser->mnuAddNew->menuAction()->text(), QStringLiteral("&Add New"));
    EXPECT_EQ(browser->mnuAddNewWaveform->text(), QStringLiteral("&Waveform"));
    browser->mnuAddNewWaveform->trigger();
    EXPECT_EQ(WaveWinCount, 1);
    browser->mnuAddNewData->trigger();
    EXPECT_EQ(DataWinCount, 1);
    // Data windows are numbered apart from waveform windows: this is the second node under the
    // sheet, yet its name ends in 0.
    EXPECT_EQ(WindowNodes()[1]->text(0), QStringLiteral("Data0"));
    EXPECT_EQ(WindowNodes()[1]->data(0, NodeImageRole).toInt(), 5);

    // The browser exists already, so this load only changes its texts; the pointer taken above
    // stays valid.
    LoadDataBrowserLanguage(0);
    EXPECT_EQ(browser->mnuAddNewWaveform->text(), QStringLiteral("波形窗口"));
    EXPECT_EQ(BrowserRootNode->text(0), QStringLiteral("数据浏览器"));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("数据浏览器"));
    // The window names stay as they were made.
    EXPECT_EQ(WindowNodes()[0]->text(0), QStringLiteral("Wave0"));
}

TEST_F(SheetTest, TheRightButtonOpensTheMenuAndKeepsTheSelection)
{
    LoadBrowser(1);
    AddNewWaveForm();
    QTreeWidget* tree = DataBrowser()->DataSheetTree;
    tree->setCurrentItem(SheetNode);
    const QPoint onWindowNode = tree->visualItemRect(WindowNodes()[0]).center();
    // The item rectangle is in viewport coordinates, so the press goes to the viewport. It lands
    // on a window node while the sheet is current, so a press that moved the selection would be
    // noticed.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, onWindowNode);
    EXPECT_TRUE(QTest::qWaitFor([&] { return DataBrowser()->pop_mnu1->isVisible(); }));
    EXPECT_EQ(tree->currentItem(), SheetNode);
    DataBrowser()->pop_mnu1->close();
}

TEST_F(SheetTest, TheMainFrameLoadsTheBrowserWithItsLanguageAndAddsWindowsFromItsToolBar)
{
    frmMain mainFrame;
    InstallDataBrowser(mainFrame.MdiArea, mainFrame.DataSheetPane, mainFrame.tbToolBar);
    // The frame reaches the browser only through this hook, so it must be set before
    // ApplyLanguage, which then creates the browser in the pane.
    FrameHooks.ApplyDockedWindowsLanguage = LoadDataBrowserLanguage;
    Language = 1;
    mainFrame.ApplyLanguage(1);
    ASSERT_NE(DataBrowser(), nullptr);
    EXPECT_EQ(mainFrame.DataSheetPane->widget(), DataBrowser());
    EXPECT_EQ(SheetNode->text(0), QStringLiteral("Untitle"));
    EXPECT_TRUE(mainFrame.ToolBarButton(QStringLiteral("AddNewWaveform"))->isEnabled());

    mainFrame.tbToolBar_ButtonClick(QStringLiteral("AddNewWaveform"));
    mainFrame.tbToolBar_ButtonClick(QStringLiteral("AddNewData"));
    ASSERT_EQ(mainFrame.MdiArea->subWindowList().size(), 2);
    EXPECT_EQ(mainFrame.MdiArea->subWindowList()[0]->windowTitle(), QStringLiteral("Wave0"));
    EXPECT_EQ(mainFrame.MdiArea->subWindowList()[1]->windowTitle(), QStringLiteral("Data0"));
    // Both windows must have finished opening before the language switch, since their controls are
    // read right after it.
    ASSERT_TRUE(WaitUntilOpen(0));
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].InUse; }));

    // The language switch reaches the open windows.
    mainFrame.ApplyLanguage(0);
    EXPECT_EQ(frmWaveWin[0]->Frame1->title(), QStringLiteral("更新"));
    EXPECT_EQ(frmDataWin[0]->cmdRefresh->text(), QStringLiteral(" 更新 ."));
    EXPECT_EQ(BrowserRootNode->text(0), QStringLiteral("数据浏览器"));
    // The hooks are global and outlive the local frame, so they are emptied for the tests that
    // follow.
    FrameHooks = {};
}

TEST_F(SheetTest, BrowserWithSomeWindowsLooksRight)
{
    for (const int language : {1, 0}) {
        SetUp();
        LoadBrowser(language);
        for (int i = 0; i < 3; ++i)
            AddNewWaveForm();
        ASSERT_TRUE(WaitUntilOpen(2));
        area->tileSubWindows();
        // Lets pending layout and paint events run, so the picture shows the tiled windows. The
        // test itself checks only that the image was saved; the look is left to a person.
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(QStringLiteral("/tmp/varnelight_data_browser_%1.png").arg(language)));
        TearDown();
    }
}

} // namespace
