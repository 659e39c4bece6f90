// Checks the controller window offscreen beside the simulated instrument: its first and later
// loads, the node click's path, the double click and Enter while not connected, the Upload and
// Download requests with their OFF words, captions and modified flag, Expand All, the pop-up
// menu and the waveform job's display nodes.
#include "controller/ctrl_list_window.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "controller/controller_state.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "instrument_test.h"
#include "link/connection.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"
#include "transfer/waveform_job.h"
#include "waveform/flat_button.h"
#include "waveform/wave_window_record.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// SetUp builds a main window with a dock pane, installs the controller in it and loads its
// language, which creates the window under test. The tests then press buttons, keys and menu
// entries on the real widgets and look at the shared settings, the node texts, the messages shown
// and the commands the simulated instrument received. Tests that need a connection start the
// simulator themselves. Much of the state is global and survives the window, so it is set back
// before the window is created, because the first load already reads and changes it.
class CtrlListWindowTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        Language = 1;
        LoadMessageTexts(1);
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        ModelName = QStringLiteral("QX4400KM");
        ScopeHasLA = false;
        // The record is left blank instead of holding the defaults, so that a test can see the
        // first load fill it in.
        CtrlSettings = {};
        // While this is false the next load counts as the first one, which starts the default
        // settings; later loads keep the record.
        CtrlListLoadedOnce = false;
        CtrlSelectedPath.clear();
        CtrlFileModified = false;
        // A name is given so that the first load can be seen to clear it.
        CtrlFileName = QStringLiteral("old.rmt");
        CtrlTreeExpanded.fill(false);
        TransferBusy = false;
        TransferDone = false;
        WaveWin.fill(WaveWindowRecord{});

        frame = std::make_unique<QMainWindow>();
        frame->resize(800, 600);
        pane = new QDockWidget(frame.get());
        pane->setObjectName(QStringLiteral("Controller"));
        // A plain widget fills the pane until the controller window takes its place.
        pane->setWidget(new QWidget(pane));
        frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
        // Installing comes before loading the language, and the window can be fetched only after
        // both. A window that was deleted needs just the language load to come back.
        InstallController(pane);
        LoadCtrlListLanguage(1);
        frame->show();
        window = CtrlListWindow();
        ASSERT_NE(window, nullptr);
        tree = window->CtrlTreeView;
    }

    void TearDown() override
    {
        // The frame goes first and takes the pane and the window with it, while the hooks are
        // still in place. They are cleared afterwards so that later code cannot reach the
        // controller through them.
        frame.reset();
        SetCtrlNodeText = nullptr;
        FrameHooks = {};
        InstrumentTest::TearDown();
    }

    QPoint At(QTreeWidgetItem* node) const
    {
        // The rectangle is given in viewport coordinates, so a node scrolled out of view would
        // yield a point the mouse cannot hit.
        tree->scrollToItem(node);
        return tree->visualItemRect(node).center();
    }

    // In a scrolling view the viewport receives the mouse events, not the tree widget itself.
    void Click(QTreeWidgetItem* node) const { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, At(node)); }

    // What the requests showed and found while their progress window was up.
    struct Seen {
        QString caption;
        QString invertDuringJob;
    };
    // Runs `action` and records, once the progress window is up, its caption and Ch1Invert.
    static Seen WhileRequestRuns(const std::function<void()>& action)
    {
        Seen seen;
        // The action returns only when its request has ended, but events are handled meanwhile, so
        // a timer can look at the state in the middle of the job.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The first caption found is kept and later ticks change nothing. If no progress
            // window appears, both fields stay empty and the caller's comparison fails.
            if (const frmPrgress* progress = LoadedProgressWindow(); progress && seen.caption.isEmpty()) {
                seen.caption = progress->windowTitle();
                seen.invertDuringJob = CtrlSettings.Ch1Invert;
            }
        });
        poll.start(5);
        action();
        return seen;
    }

    // Only the frame is owned here. The three pointers below belong to its Qt children and are
    // dead once the frame or the window is deleted.
    std::unique_ptr<QMainWindow> frame;
    QDockWidget* pane = nullptr;
    frmCtrlList* window = nullptr;
    QTreeWidget* tree = nullptr;
};

TEST_F(CtrlListWindowTest, FirstLoadStartsTheDefaultsAndALaterLoadKeepsTheRecord)
{
    EXPECT_EQ(pane->widget(), window);
    EXPECT_TRUE(CtrlListLoadedOnce);
    EXPECT_FALSE(CtrlFileModified);
    EXPECT_TRUE(CtrlFileName.isEmpty());
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("RUN"));
    EXPECT_EQ(CtrlSettings.Ch2Display, QStringLiteral("OFF"));
    // The path starts at the root although, as the next check shows, no node is selected.
    EXPECT_EQ(CtrlSelectedPath, QStringLiteral("QX4400KM"));
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    EXPECT_TRUE(CtrlRootNode->isExpanded());
    EXPECT_TRUE(CtrlNode(GroupRunning, 0)->isExpanded());
    EXPECT_FALSE(CtrlNode(GroupCh1, 0)->isExpanded());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("DSO Controller"));
    EXPECT_EQ(window->cmdUpload->text(), QStringLiteral("     Upload"));
    EXPECT_EQ(window->cmdDownload->text(), QStringLiteral("     Download"));
    EXPECT_EQ(window->mnuExpand->text(), QStringLiteral("&Expand All"));
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(tree->rootIsDecorated());
    // The design places and the resize rule: the tree fills the window below the buttons, the
    // Download button keeps to the right edge.
    window->resize(300, 500);
    // The tree begins below the buttons at 27, which leaves 500 - 27 = 473 for its height.
    EXPECT_EQ(tree->geometry(), QRect(1, 27, 300, 473));
    // The left edge follows the window's width, 300 - 87 = 213; with a width of 84 the button ends
    // 3 pixels before the right edge.
    EXPECT_EQ(window->cmdDownload->geometry(), QRect(300 - 87, 0, 84, 24));
    EXPECT_EQ(window->cmdUpload->geometry(), QRect(6, 0, 68, 24));

    // A later load of the window keeps the record and shows it.
    CtrlSettings.Ch1VoltDiv = QStringLiteral("5.00V");
    delete window;
    // The tree pointer and the nodes must read as null once the window is gone, since code outside
    // the window looks them up.
    EXPECT_EQ(CtrlTreeView, nullptr);
    EXPECT_EQ(CtrlNode(GroupCh1, 0), nullptr);
    LoadCtrlListLanguage(1);
    window = CtrlListWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("RUN"));
    // The default is 1.00V, so 5.00V in the label shows that the new tree was built from the kept
    // record.
    EXPECT_EQ(CtrlNode(GroupCh1, 3)->text(0), QStringLiteral("Volt/Div [5.00V]"));
    EXPECT_TRUE(CtrlNode(GroupRunning, 0)->isExpanded());
}

TEST_F(CtrlListWindowTest, TheSelectedNodeStaysMarkedWhileTheTreeHasNoFocus)
{
    auto* elsewhere = new QLineEdit(frame.get());
    frame->setCentralWidget(elsewhere);
    frame->resizeDocks({pane}, {300}, Qt::Horizontal);
    frame->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for that before
    // it moves the focus about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTreeWidgetItem* node = CtrlNode(GroupRunning, 3);
    tree->setCurrentItem(node);
    elsewhere->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([elsewhere] { return elsewhere->hasFocus(); }));
    ASSERT_FALSE(tree->hasFocus());
    // The active highlight colour is expected even though the tree has lost the focus; a style
    // would normally draw the row in its inactive colour.
    const QColor marked = tree->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage picture = tree->viewport()->grab().toImage();
    const QRect row = tree->visualItemRect(node);
    int markedPixels = 0;
    // One line of pixels through the middle of the row is counted. Text and icons cover some of
    // it, so more than half is enough.
    for (int x = row.left(); x <= row.right(); ++x)
        markedPixels += picture.pixelColor(x, row.center().y()) == marked ? 1 : 0;
    EXPECT_GT(markedPixels, row.width() / 2);
}

TEST_F(CtrlListWindowTest, TheDefaultsKeepTheMathsStateAConnectionRead)
{
    StartSimulator();
    // Set before connecting, because the connection reads the maths state into the record.
    sim->SetSetting(":MATH:DISPLAY", "ON");
    ASSERT_TRUE(instrument->Connect());
    ASSERT_EQ(CtrlSettings.MathDisplay, QStringLiteral("ON"));
    // A second value is moved off its default. Its return to 1.00V shows that the defaults were
    // really loaded, and not that MathDisplay survived because nothing happened.
    CtrlSettings.Ch1VoltDiv = QStringLiteral("5.00V");
    window->StartNewCtrlSettings();
    EXPECT_EQ(CtrlSettings.MathDisplay, QStringLiteral("ON"));
    EXPECT_EQ(CtrlSettings.Ch1VoltDiv, QStringLiteral("1.00V"));
}

TEST_F(CtrlListWindowTest, ANodeClickRecordsItsPathAndAnActionWhileNotConnectedWarns)
{
    const struct {
        const char* name;
        // Enter needs no position: it acts on the current node, which the click before the gesture
        // has set.
        std::function<void(QTreeWidget*, const QPoint&)> gesture;
    } gestures[] = {
        {"double click", [](QTreeWidget* view, const QPoint& at) { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at); }},
        {"Enter", [](QTreeWidget* view, const QPoint&) { QTest::keyClick(view, Qt::Key_Return); }},
    };
    for (const auto& g : gestures) {
        answerer.Clear();
        QTreeWidgetItem* offset = CtrlNode(GroupRunning, 2);
        Click(offset);
        // The path joins the node texts from the root down with backslashes, including the value
        // in brackets, so it depends on the setting shown at the time.
        EXPECT_EQ(CtrlSelectedPath, QStringLiteral("QX4400KM\\Running Control\\Run|Stop [RUN]"));
        g.gesture(tree, At(offset));
        ASSERT_EQ(answerer.Messages().size(), 1U) << g.name;
        EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Please Connect Oscilloscope First!"));
        EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(answerer.Messages()[0].title, QStringLiteral("Varnelight"));
        EXPECT_EQ(CtrlSelectedPath, QStringLiteral("QX4400KM\\Running Control\\Run|Stop [RUN]")) << g.name;
    }
    // A node reached with the arrow keys is the one Enter acts on.
    answerer.Clear();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    tree->setFocus();
    Click(CtrlNode(GroupRunning, 2));
    // The key moves from row 2 to row 3, and the path must follow without a click.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(CtrlSelectedPath, CtrlNodePath(CtrlNode(GroupRunning, 3)));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(answerer.Messages().size(), 1U);
    // Connected, the action is handed on and nothing is shown.
    Connect();
    QTest::keyClick(tree, Qt::Key_Return);
    // Pending events are handled first, so that a message put off until later would still be
    // caught by the check below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(CtrlListWindowTest, UploadAndDownloadSetTheOffWordsAroundTheirRequests)
{
    Connect();
    const struct {
        const char* name;
        std::function<void(frmCtrlList*)> press;
        const char* caption;
        const char* invertDuringJob;
        bool modified;
    } cases[] = {
        {"Upload button", [](frmCtrlList* w) { QTest::mouseClick(w->cmdUpload, Qt::LeftButton); }, "Data Uploading...",
         "OFF", false},
        {"Download button", [](frmCtrlList* w) { QTest::mouseClick(w->cmdDownload, Qt::LeftButton); },
         "Data Downloading...", "ON", true},
        {"Download entry", [](frmCtrlList* w) { w->mnuDownLoad->trigger(); }, "Data Downloading...", "ON", true},
    };
    for (const auto& c : cases) {
        // With the list emptied, the first text found after the press is the one this request
        // began with.
        sim->ClearReceived();
        // Starting from ON makes the moment of change visible. Upload sets OFF before its job, so
        // the job already sees OFF; Download does it afterwards, so the job still sees ON. Both
        // end with OFF.
        CtrlSettings.Ch1Invert = CtrlSettings.Ch2Invert = CtrlSettings.SpareSwitch = QStringLiteral("ON");
        CtrlFileModified = false;
        const Seen seen = WhileRequestRuns([&] { c.press(window); });
        EXPECT_EQ(seen.caption, QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(seen.invertDuringJob, QString::fromLatin1(c.invertDuringJob)) << c.name;
        EXPECT_TRUE(TransferDone) << c.name;
        EXPECT_FALSE(TransferBusy) << c.name;
        EXPECT_EQ(CtrlSettings.Ch1Invert, QStringLiteral("OFF")) << c.name;
        EXPECT_EQ(CtrlSettings.Ch2Invert, QStringLiteral("OFF")) << c.name;
        EXPECT_EQ(CtrlSettings.SpareSwitch, QStringLiteral("OFF")) << c.name;
        // Download replaces the settings with those of the instrument and so marks the file as
        // modified; Upload leaves the flag alone.
        EXPECT_EQ(CtrlFileModified, c.modified) << c.name;
        ASSERT_FALSE(ReceivedTexts().empty()) << c.name;
        EXPECT_EQ(ReceivedTexts().front(), ":TRIGGER:STATUS?") << c.name;
    }
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(CtrlListWindowTest, UploadAndDownloadDoNothingWhileBusyAndWarnWhileNotConnected)
{
    const struct {
        const char* name;
        bool connected;
        // Two buttons and two menu entries are tried, so four warnings are due while not
        // connected; a busy transfer is ignored without a word.
        std::size_t messages;
    } cases[] = {{"busy", true, 0}, {"not connected", false, 4}};
    for (const auto& c : cases) {
        c.connected ? Connect() : DisconnectInstrument();
        answerer.Clear();
        // The flag is set by hand, without a job, so the four actions meet it at once.
        TransferBusy = c.connected;
        CtrlSettings.Ch1Invert = QStringLiteral("ON");
        CtrlFileModified = false;
        const std::size_t sent = instrument ? ReceivedTexts().size() : 0;
        QTest::mouseClick(window->cmdUpload, Qt::LeftButton);
        QTest::mouseClick(window->cmdDownload, Qt::LeftButton);
        window->mnuUpload->trigger();
        window->mnuDownLoad->trigger();
        EXPECT_EQ(LoadedProgressWindow(), nullptr) << c.name;
        EXPECT_EQ(CtrlSettings.Ch1Invert, QStringLiteral("ON")) << c.name;
        EXPECT_FALSE(CtrlFileModified) << c.name;
        ASSERT_EQ(answerer.Messages().size(), c.messages) << c.name;
        for (const ShownMessage& message : answerer.Messages())
            EXPECT_EQ(message.text, QStringLiteral("Please Connect Oscilloscope First!"));
        // The number of commands received must not have grown, which shows that no request got as
        // far as the instrument.
        EXPECT_EQ(ReceivedTexts().size(), sent) << c.name;
        TransferBusy = false;
    }
}

TEST_F(CtrlListWindowTest, TheRightButtonOpensTheMenuWhoseExpandAllLeavesTheAnalyserShut)
{
    ScopeHasLA = true;
    // SetUp built the tree without the analyser, so it has to be built again before the analyser's
    // group exists.
    BuildCtrlTree();
    QStringList entries;
    for (const QAction* action : window->popmenu1->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries, (QStringList{"&New Control File", "&Open Control File", "-", "&Save Control File",
                                    "Save Control File &As", "-", "&Connect To DSO", "D&isconnect", "-", "&Upload",
                                    "&Download", "-", "&Expand All"}));

    const QPoint at = At(CtrlRootNode);
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    // The press alone opens the menu, with no release sent, and the test waits until it is on the
    // screen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->popmenu1->isVisible(); }));
    EXPECT_EQ(window->popmenu1->pos(), tree->viewport()->mapToGlobal(at));
    // The entry is clicked in the menu itself, not triggered through its action, so that the menu
    // also closes as it does for a user.
    QTest::mouseClick(window->popmenu1, Qt::LeftButton, {},
                      window->popmenu1->actionGeometry(window->mnuExpand).center());
    EXPECT_FALSE(window->popmenu1->isVisible());
    for (const int group : {GroupRunning, GroupCh1, GroupCh2, GroupTimeBase, GroupTrigger, GroupAcquire, GroupDisplay})
        EXPECT_TRUE(CtrlNode(group, 0)->isExpanded()) << group;
    EXPECT_TRUE(CtrlRootNode->isExpanded());
    // Expand All opens the seven groups above but leaves the analyser's group and its display node
    // closed.
    EXPECT_FALSE(CtrlNode(GroupLa, 0)->isExpanded());
    EXPECT_FALSE(CtrlNode(GroupLa, RowLaDisplay)->isExpanded());
}

TEST_F(CtrlListWindowTest, AnXYRefreshShowsBothChannelsOnAtTheirDisplayNodes)
{
    Connect();
    sim->SetSetting(":TIMEBASE:FORMAT", "X-Y");
    // Both channels start as OFF in the record and, after the rebuild, in the tree, so an ON can
    // come only from the request.
    CtrlSettings.Ch1Display = CtrlSettings.Ch2Display = QStringLiteral("OFF");
    BuildCtrlTree();
    // Only channel 1 is selected for the window, yet both display nodes must turn ON, as an X-Y
    // picture needs both channels.
    WaveWin[0].SelCh1 = true;
    ASSERT_TRUE(RequestWaveform(0));
    EXPECT_EQ(CtrlNode(GroupCh1, 2)->text(0), QStringLiteral("Display [ON]"));
    EXPECT_EQ(CtrlNode(GroupCh2, 2)->text(0), QStringLiteral("Display [ON]"));
}

} // namespace
