// The main frame on the offscreen platform with a throw-away settings store: start-up,
// the start-up connection, connect and disconnect with the lamps, the language switch, the
// help and its contents, the close query and what the exit sends to the instrument.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "datasheet/data_sheet_registry.h"
#include "link/command_layer.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "panel/key_pad.h"
#include "panel/panel_keys.h"
#include "panel/virtual_keyboard.h"
#include "panel/virtual_panel.h"
#include "file_dialog_answer.h"
#include "fresh_program.h"
#include "modal_answerer.h"
#include "page_setup_answer.h"
#include "printed_page.h"
#include "common/frame_hooks.h"
#include "controller/ctrl_list_window.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "waveform/flat_button.h"
#include "transfer/transfer_state.h"
#include "common/interface_texts.h"
#include "shell/help_window.h"
#include "shell/main_frame.h"
#include "controller/ctrl_file_commands.h"
#include "controller/ctrl_settings.h"
#include "common/trace_colours.h"
#include "shell/main_module.h"
#include "common/main_window_texts.h"
#include "common/message_box.h"
#include "common/page_printer.h"
#include "common/program_settings.h"
#include "simulated_instrument.h"
#include "simulated_serial_port.h"
#include "tree_clicks.h"

namespace {

using Texts = std::vector<std::string>;

// Runs the real start-up in the test process and drives it with clicks and key presses, while the
// checks read the frame's widgets, the program's globals and the texts the simulator received. A
// test first stores settings or starts the simulator, if it needs them, and then calls Start,
// because the start-up reads both. Hooks that a test replaces to count calls usually go in after
// Start. State is global, so SetUp resets it and TearDown takes the frame, the link and the hooks
// away again.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a settings folder that could not be made.
        ASSERT_TRUE(settingsFolder.isValid());
        StartFromNothing(settingsFolder);
        // The first-start test expects 1 after Start, so beginning at 0 shows that the start-up
        // really sets the language.
        Language = 0;
    }

    void TearDown() override
    {
        // The frame goes while the simulator and the link still exist, so that whatever its
        // destructor does finds them there. One test deletes the frame itself before this runs,
        // which needs MainForm to be null by then.
        delete MainForm;
        instrument.reset();
        ResetLinkState();
        // Tests put lambdas here that capture their own locals by reference; emptied hooks keep
        // those from being called in the next test.
        FrameHooks = {};
    }

    // A store made without arguments takes the format and the folder that StartFromNothing set, so
    // these two helpers reach the same settings as the program does.
    static void Store(const QString& key, const QString& text) { QSettings().setValue(key, text); }
    static QString Stored(const QString& key) { return QSettings().value(key).toString(); }

    // Must come before Start when the start-up connection is to find the instrument. The returned
    // reference is good only until TearDown resets `instrument`.
    Simulator& StartSimulator()
    {
        instrument = std::make_unique<SimulatedInstrument>();
        return instrument->Sim();
    }

    // The program's start-up, up to the one-shot step after the frame is shown.
    frmMain& Start()
    {
        StartApplication();
        // The wait runs the event loop, without which the timer could never fire. When it does not
        // stop within the default five seconds the test is marked failed, but the frame is still
        // returned.
        EXPECT_TRUE(QTest::qWaitFor([] { return !MainForm->TimerInit.isActive(); }));
        return *MainForm;
    }

    // A missing button ends only this helper, not the test that called it: the fatal assertion
    // returns from the function it stands in, which is also why the helper returns void.
    static void ClickToolBarButton(frmMain& frame, const char* key)
    {
        // The tool bar makes a button of its own for an action, and only the bar can tell which.
        // Clicking that button, instead of triggering the action, also proves that the button is
        // there and reachable.
        QWidget* button = frame.tbToolBar->widgetForAction(frame.ToolBarButton(QLatin1String(key)));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Opens `menu` from the menu bar with a click and clicks `entry` in it.
    static void ChooseMenuEntry(frmMain& frame, QMenu* menu, QAction* entry)
    {
        QMenuBar* bar = frame.menuBar();
        // A menu's title in the bar is drawn for the menu's own action, so that action's
        // rectangle, in the bar's coordinates, is where the click has to go.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // The popup has to be on screen before it is clicked, as its entries are placed for
        // display and a hidden menu takes no real click.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    // Both lamps are asked, so a state with the two shown at once does not count as connected. A
    // child widget is visible only while its window is, so this is false for a closed frame too.
    bool ConnectedLampShown() const { return MainForm->picLED_ON->isVisible() && !MainForm->picLED_OFF->isVisible(); }

    // Declared first and so destroyed last: the folder is removed after the simulator and the
    // answerer are gone.
    QTemporaryDir settingsFolder;
    std::unique_ptr<SimulatedInstrument> instrument;
    // Collects the message boxes and dialogs that come up during a test and answers them, since a
    // modal one would otherwise wait for a user. It is ready before the start-up, so boxes shown
    // by Start are collected as well.
    ModalAnswerer answerer;
};

// Every caption of the menu bar's entries, menus included, but the language names.
QStringList MenuCaptions(const QMenuBar* bar)
{
    // Depth first, a menu's own caption before those of its entries. The order matters, because
    // the list is compared position by position with the one ExpectedMenuCaptions builds from the
    // enumeration.
    QStringList captions;
    // A std::function and not a plain `auto` lambda, because the body calls itself by name for the
    // submenus.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* action : actions) {
            // Separators have no caption, and the recent-file entries show paths that depend on
            // what was opened, so neither could match a fixed table of captions.
            if (action->isSeparator() || action->objectName().startsWith(QLatin1String("mnuFileRecent")))
                continue;
            if (action->menu() != nullptr) {
                captions.append(action->text());
                walk(action->menu()->actions());
            } else if (!action->objectName().startsWith(QLatin1String("mnuLanguage"))) {
                // The language switch test demands that each caption listed here differs between
                // the languages; the entries skipped by the condition above are outside that
                // demand.
                captions.append(action->text());
            }
        }
    };
    walk(bar->actions());
    return captions;
}

// Installed on the application object, it sees the events of all objects in the main thread before
// they are delivered. The flag stays set once raised, so a test that looks at several start-ups
// has to lower it between them.
class SplashWatch : public QObject {
public:
    bool splashBehindMessage = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A Show event of a message box is the moment to look: the box is just coming up, and the
        // splash window is either still there or already gone.
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("frmSplash") && window->isVisible())
                    splashBehindMessage = true;
            }
        }
        // False lets the event go on to its receiver; true would swallow it, and the box would
        // miss its own Show event.
        return false;
    }
};

// The help window as Help, Contents shows it.
QTextBrowser* ShownHelpWindow()
{
    // Only windows of their own are looked at, so a text browser embedded in another window is not
    // taken for the help. Closed but still existing help windows are passed over by the visibility
    // check.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<QTextBrowser*>(window); browser != nullptr && browser->isVisible())
            return browser;
    }
    return nullptr;
}

// The file the help window shows, or nothing while it is not shown.
QString ShownHelpFile()
{
    const QTextBrowser* help = ShownHelpWindow();
    // The null string for no help window compares equal to an empty one, which the modal-dialog
    // case of the F1 test relies on.
    return help != nullptr ? help->source().fileName() : QString();
}

void CloseHelpWindow()
{
    // Does nothing when no help is shown, so it can follow an F1 that opened none.
    if (QTextBrowser* help = ShownHelpWindow())
        help->close();
}

QStringList ExpectedMenuCaptions(int language)
{
    QStringList captions;
    // The enumeration has to run in the order of the menu bar, since MenuCaptions walks the bar
    // and the two lists are compared as they are. The caption is read through a pointer, so an
    // entry below Count without a caption in this language would break here.
    for (int entry = 0; entry < static_cast<int>(MenuEntry::Count); ++entry)
        captions.append(*MenuCaption(static_cast<MenuEntry>(entry), language));
    return captions;
}

} // namespace

// Covers a start with an empty settings store: the defaults of language, geometry, panes and
// lamps, no file reopened and no message, and then what closing writes back.
TEST_F(MainFrameTest, FirstStartWithoutSettingsOpensEnglishAndNotConnected)
{
    int opened = 0;
    FrameHooks.OpenCtrl = [&](const QString&) { ++opened; };
    FrameHooks.OpenDataSheet = [&](const QString&) { ++opened; };
    frmMain& frame = Start();

    EXPECT_EQ(Language, 1);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Varnelight"));
    // The defaults are kept in twips, 15 to the pixel at 96 dots per inch: 1000 / 15 = 66.67 gives
    // 67, and 6500 / 15 = 433.33 gives 433.
    EXPECT_EQ(frame.pos(), QPoint(67, 67));
    EXPECT_EQ(frame.size(), QSize(433, 433));
    EXPECT_EQ(frame.mnuFile->title(), QStringLiteral("File"));
    EXPECT_TRUE(frame.mnuLanguageEnglish->isChecked());
    EXPECT_FALSE(frame.mnuLanguageChinese->isChecked());
    EXPECT_TRUE(frame.HelpFile.endsWith(QLatin1String("/QX4400help.html")));
    EXPECT_FALSE(ScopeConnected);
    EXPECT_TRUE(frame.picLED_OFF->isVisible());
    EXPECT_FALSE(frame.picLED_ON->isVisible());
    EXPECT_EQ(frame.StatusPanel->text(), QStringLiteral("Status"));
    EXPECT_TRUE(frame.DataSheetPane->isVisible());
    EXPECT_TRUE(frame.ControllerPane->isVisible());
    EXPECT_EQ(frame.DataSheetPane->windowTitle(), QStringLiteral("Data Sheet"));
    EXPECT_EQ(frame.ControllerPane->windowTitle(), QStringLiteral("DSO Controller"));
    EXPECT_TRUE(frame.mnuViewController->isChecked());
    EXPECT_TRUE(frame.mnuViewDataBrowser->isChecked());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(answerer.Messages().empty());

    // The frame that was not moved stores the geometry it was given, to the twip.
    frame.close();
    // Worked back from the pixels, the values would be 67 * 15 = 1005 and 433 * 15 = 6495. The
    // exact 1000 and 6500 show that the rounding does not creep into the settings with each start
    // and close.
    EXPECT_EQ(Stored(QStringLiteral("Settings_QX4400KM/MainLeft")), QStringLiteral("1000"));
    EXPECT_EQ(Stored(QStringLiteral("Settings_QX4400KM/MainWidth")), QStringLiteral("6500"));
    EXPECT_EQ(Stored(QStringLiteral("General_QX4400KM/StartupCheckHardware")), QStringLiteral("False"));
    EXPECT_EQ(Stored(QStringLiteral("IO Settings_QX4400KM/BaudRate")), QStringLiteral("9600"));
}

// The option and the simulator are both in place before Start, because the connection is part of
// the start-up. Nothing is clicked here.
TEST_F(MainFrameTest, StartupOptionConnectsToTheSimulator)
{
    Simulator& sim = StartSimulator();
    Store(QStringLiteral("General_QX4400KM/StartupCheckHardware"), QStringLiteral("True"));
    Start();

    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(ConnectedLampShown());
    // The whole conversation is compared, so one more, one less or a reordered command fails: the
    // keys are locked first, then the instrument is identified, then the state of its math display
    // is asked.
    EXPECT_EQ(instrument->ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", "*IDN?", ":MATH:DISPLAY?"}));
    EXPECT_EQ(sim.Setting(":KEY:LOCK"), "ENABLE");
    EXPECT_TRUE(answerer.Messages().empty());
}

// Runs the start-up twice in one process, once for each stored language, so the frame and the link
// state have to be taken down at the end of each round.
TEST_F(MainFrameTest, StartupConnectionWithoutInstrumentWarnsInTheStoredLanguage)
{
    const struct {
        const char* language;
        const char16_t* text;
        const char16_t* title;
    } cases[] = {{"1", u"Can't Connect to Device!", u"Device Init"}, {"0", u"不能连接设备！", u"设备初始化"}};
    // Whether the splash window was on screen when a message box came up.
    SplashWatch watch;
    // On the application object the filter sees the message box whoever creates it. The watch is a
    // local, and a QObject that is destroyed drops out of the filter lists by itself.
    qApp->installEventFilter(&watch);
    for (const auto& c : cases) {
        Store(QStringLiteral("General_QX4400KM/StartupCheckHardware"), QStringLiteral("True"));
        Store(QStringLiteral("Varnelight_Language_QX4400KM/Language"), QString::fromLatin1(c.language));
        // Messages and the splash mark of the first round would otherwise count in the second,
        // where exactly one message is expected.
        answerer.Clear();
        watch.splashBehindMessage = false;
        Start();
        EXPECT_TRUE(watch.splashBehindMessage);
        EXPECT_FALSE(ScopeConnected);
        EXPECT_TRUE(MainForm->picLED_OFF->isVisible());
        // Fatal, because the lines below index the first message, which an empty list does not
        // have.
        ASSERT_EQ(answerer.Messages().size(), 1U) << c.language;
        EXPECT_EQ(answerer.Messages()[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(answerer.Messages()[0].title, QString::fromUtf16(c.title));
        delete MainForm;
        ResetLinkState();
    }
}

// Uses the menu and the tool bar crosswise, the menu to connect and the button to disconnect and
// then the other way round, so both ways are tried for both commands on one frame.
TEST_F(MainFrameTest, ConnectAndDisconnectFromMenuAndToolBarSwitchTheLamps)
{
    StartSimulator();
    frmMain& frame = Start();

    ChooseMenuEntry(frame, frame.mnuTools, frame.mnuToolsConnect);
    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(ConnectedLampShown());

    ClickToolBarButton(frame, "Disconnect");
    EXPECT_FALSE(ScopeConnected);
    EXPECT_TRUE(frame.picLED_OFF->isVisible());
    // Disconnecting hands the front panel back to the user: the unlock is the last text sent.
    EXPECT_EQ(instrument->ReceivedTexts().back(), ":KEY:LOCK DISABLE");

    ClickToolBarButton(frame, "Connect");
    EXPECT_TRUE(ConnectedLampShown());

    ChooseMenuEntry(frame, frame.mnuTools, frame.mnuToolsDisconnect);
    EXPECT_FALSE(ScopeConnected);
    EXPECT_FALSE(frame.picLED_ON->isVisible());
    // Two rounds of three texts for connecting and one for disconnecting make the eight here,
    // which also shows that the second connection repeats the full sequence and not a shortened
    // one.
    EXPECT_EQ(instrument->ReceivedTexts(),
              (Texts{":KEY:LOCK ENABLE", "*IDN?", ":MATH:DISPLAY?", ":KEY:LOCK DISABLE", ":KEY:LOCK ENABLE",
                     "*IDN?", ":MATH:DISPLAY?", ":KEY:LOCK DISABLE"}));
    EXPECT_TRUE(answerer.Messages().empty());
}

// The serial transport is taken whenever ScopeIOType is 2 at run time: the frame's own port
// carries the connection and its receive event the replies.
TEST_F(MainFrameTest, ConnectsOverTheFramesSerialPortWhenTheSerialLinkIsSelected)
{
    instrument = std::make_unique<SimulatedInstrument>(SimConfig{}, SimulatedInstrument::Endpoints::ProgramSerial);
    // Set in the simulator, not sent through the link, so it does not show up among the received
    // texts compared at the end. The reply to the later query can then only have come over the
    // serial port.
    instrument->Sim().SetSetting(":TRIGGER:STATUS", "STOP");
    frmMain& frame = Start();
    // Comes after Start because the port that carries the link is a member of the frame.
    PointSerialLinkAt(instrument->Sim());

    ClickToolBarButton(frame, "Connect");
    EXPECT_TRUE(ConnectedLampShown());
    EXPECT_TRUE(frame.MSComm1.isOpen());
    EXPECT_EQ(QueryCommand(QStringLiteral(":TRIGGER:STATUS?")), QStringLiteral("STOP"));
    ClickToolBarButton(frame, "Disconnect");
    // Disconnecting leaves the port itself open; what ends the connection for the instrument is
    // the key unlock, the last text of the list below.
    EXPECT_TRUE(frame.MSComm1.isOpen());
    EXPECT_EQ(instrument->ReceivedTexts(),
              (Texts{":KEY:LOCK ENABLE", "*IDN?", ":MATH:DISPLAY?", ":TRIGGER:STATUS?", ":KEY:LOCK DISABLE"}));
    EXPECT_TRUE(answerer.Messages().empty());
    ForgetSerialLink();
}

TEST_F(MainFrameTest, LanguageSwitchChangesEveryCaptionAndBack)
{
    std::vector<std::pair<int, int>> translations;
    int rebuilds = 0;
    // The counting hooks are set after this call, since the start-up fills the same hooks and
    // would overwrite them.
    frmMain& frame = Start();
    // The controller fills these when the frame is made; the frame's part is calling them.
    FrameHooks.TranslateCtrlSettings = [&](int to, int from) { translations.emplace_back(to, from); };
    FrameHooks.RebuildCtrlTreeKeepingExpanded = [&] { ++rebuilds; };
    const QStringList english = MenuCaptions(frame.menuBar());
    // Fatal, because the comparisons after the switch mean nothing when the English list is
    // already wrong.
    ASSERT_EQ(english, ExpectedMenuCaptions(1));

    // The language menu is an entry of the Help menu, so choosing it opens a second popup, and the
    // language is clicked there.
    ChooseMenuEntry(frame, frame.mnuHelp, frame.mnuHelpLanguage->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.mnuHelpLanguage->isVisible(); }));
    QTest::mouseClick(frame.mnuHelpLanguage, Qt::LeftButton, {},
                      frame.mnuHelpLanguage->actionGeometry(frame.mnuLanguageChinese).center());

    const QStringList chinese = MenuCaptions(frame.menuBar());
    EXPECT_EQ(chinese, ExpectedMenuCaptions(0));
    // An equal caption at the same position would be one that the switch did not reach or the
    // table does not translate.
    for (qsizetype i = 0; i < english.size(); ++i)
        EXPECT_NE(chinese[i], english[i]) << english[i].toStdString();
    EXPECT_EQ(frame.ToolBarButton(QStringLiteral("Connect"))->toolTip(), QStringLiteral("连接示波器"));
    EXPECT_EQ(frame.picLED_OFF->toolTip(), QStringLiteral("连接状态-[未连接]"));
    EXPECT_EQ(frame.ControllerPane->windowTitle(), QStringLiteral("DSO控制器"));
    EXPECT_EQ(MessageTexts[18], QStringLiteral("不能连接设备！"));
    EXPECT_TRUE(frame.mnuLanguageChinese->isChecked());
    EXPECT_FALSE(frame.mnuLanguageEnglish->isChecked());
    EXPECT_TRUE(frame.HelpFile.endsWith(QLatin1String("/QX4400help_Chinese.html")));
    // Stored at once and not only when the frame closes, so the value can be read while the frame
    // is still open.
    EXPECT_EQ(Stored(QStringLiteral("Varnelight_Language_QX4400KM/Language")), QStringLiteral("0"));
    EXPECT_EQ(SheetNode->text(0), QStringLiteral("未标题"));
    // Qt's own texts follow: the buttons of a message box.
    answerer.SetMessageWatcher([](QMessageBox* box) {
        // The watcher stays set for the English box further down, hence the look at the language.
        if (Language == 0)
            box->grab().save(QStringLiteral("/tmp/chinese_message_box.png"));
    });
    ShowMessage(MessageIcon::Warning, MessageTexts[MsgConnectFirst], AppTitle);
    ASSERT_FALSE(answerer.Messages().empty());
    // The button's caption comes from Qt's own texts and not from the program's tables, so it is
    // checked apart from them.
    EXPECT_EQ(answerer.Messages().back().buttons, QStringList{QStringLiteral("确定")});

    frame.mnuLanguageEnglish->trigger();
    EXPECT_EQ(SheetNode->text(0), QStringLiteral("Untitle"));
    ShowMessage(MessageIcon::Warning, MessageTexts[MsgConnectFirst], AppTitle);
    EXPECT_EQ(answerer.Messages().back().buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(MenuCaptions(frame.menuBar()), english);
    EXPECT_EQ(frame.ToolBarButton(QStringLiteral("DataBrowser"))->toolTip(), QStringLiteral("Data Browser "));
    EXPECT_EQ(Stored(QStringLiteral("Varnelight_Language_QX4400KM/Language")), QStringLiteral("1"));
    // Each pair is target first, source second: {0, 1} for English to Chinese and {1, 0} for the
    // way back. The source is needed because the settings hold displayed words, which have to be
    // found in the old language before they are replaced.
    EXPECT_EQ(translations, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(rebuilds, 2);
}

// Works with the controller's real hooks, where the test before it only counts the calls, and
// follows the tree through a connection and two switches.
TEST_F(MainFrameTest, TheControllerFollowsTheLanguageAndTheAnalyserOfTheConnectedModel)
{
    StartSimulator();
    frmMain& frame = Start();
    const frmCtrlList* controller = CtrlListWindow();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(frame.ControllerPane->widget(), controller);
    // Before a connection the model is not known, and the analyser's group is missing from the
    // tree altogether, not just collapsed.
    EXPECT_EQ(CtrlNode(GroupLa, 0), nullptr);

    // The simulated model ends in "D": the tree is built again with the analyser, only its
    // root expanded.
    ChooseMenuEntry(frame, frame.mnuTools, frame.mnuToolsConnect);
    // Fatal here and in the next line, because the checks below go through the group's node, which
    // is null without an analyser.
    ASSERT_TRUE(ScopeHasLA);
    ASSERT_NE(CtrlNode(GroupLa, 0), nullptr);
    EXPECT_EQ(CtrlNode(GroupLa, RowLaDisplay)->child(2)->text(0), QStringLiteral("D15 [OFF]"));
    EXPECT_FALSE(CtrlNode(GroupRunning, 0)->isExpanded());

    // Expanded by hand as a user would, so that the rebuild after the switch has something to
    // keep: Ch2 and Trigger should come back open, while Ch1, left alone, should stay closed.
    for (const int group : {GroupCh2, GroupTrigger, GroupLa})
        CtrlNode(group, 0)->setExpanded(true);
    frame.mnuLanguageChinese->trigger();
    // The settings hold the words shown and not a code, so the switch has to change the stored
    // value as well as the node that displays it.
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("运行"));
    EXPECT_EQ(CtrlNode(GroupRunning, 2)->text(0), QStringLiteral("运行|停止 [运行]"));
    EXPECT_EQ(CtrlNode(GroupTrigger, 2)->text(0), QStringLiteral("触发模式 [边沿触发]"));
    EXPECT_EQ(controller->cmdUpload->text(), QStringLiteral("      上传 ."));
    EXPECT_EQ(controller->mnuExpand->text(), QStringLiteral("展开全部节点"));
    EXPECT_TRUE(CtrlRootNode->isExpanded());
    EXPECT_TRUE(CtrlNode(GroupCh2, 0)->isExpanded());
    EXPECT_TRUE(CtrlNode(GroupTrigger, 0)->isExpanded());
    EXPECT_FALSE(CtrlNode(GroupCh1, 0)->isExpanded());
    // The analyser's group was expanded above like the other two, yet it comes back collapsed: the
    // rebuild keeps the expansion of Ch2 and Trigger but not of this group.
    EXPECT_FALSE(CtrlNode(GroupLa, 0)->isExpanded());
    // Translating rewrites the settings' texts, but that is no change by the user, so closing must
    // not ask to save them.
    EXPECT_FALSE(CtrlFileModified);

    frame.mnuLanguageEnglish->trigger();
    EXPECT_EQ(CtrlNode(GroupRunning, 2)->text(0), QStringLiteral("Run|Stop [RUN]"));
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(MainFrameTest, TheVirtualPanelNodeOpensAModalKeyboardWhoseLaKeyFollowsTheModel)
{
    frmMain& frame = Start();
    ASSERT_TRUE(FrameHooks.ShowVirtualPanel);
    ASSERT_FALSE(ScopeHasLA);
    // Turns null by itself when the keyboard is destroyed, which lets the end of the test see
    // whether the dialog was deleted.
    QPointer<frmV_Key> shown;
    bool laHidden = false;
    bool laShownAfterSwitch = false;
    bool modal = false;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* keyboard = qobject_cast<frmV_Key*>(dialog);
        // Any other dialog, or a second keyboard, is turned away at once, so an unexpected one
        // cannot leave the test waiting in its event loop.
        if (keyboard == nullptr || shown) {
            dialog->reject();
            return;
        }
        shown = keyboard;
        modal = keyboard->isModal();
        PanelKey* la = keyboard->Keys->Key(QStringLiteral("VK_La"));
        // A hidden key that stayed enabled could still be reached, for instance by its shortcut,
        // so both states are asked.
        laHidden = !la->isVisible() && !la->isEnabled();
        // A connection that finds the analyser reaches the open keyboard through the frame.
        SetLogicAnalyzerUI(true);
        laShownAfterSwitch = la->isVisible() && la->isEnabled();
        keyboard->reject();
    });
    // Returns only when the dialog has been closed, so the values that the handler noted while it
    // was open are complete in the lines below.
    FrameHooks.ShowVirtualPanel(false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parentWidget(), &frame);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Virtual Keyboard"));
    EXPECT_TRUE(laHidden);
    EXPECT_TRUE(laShownAfterSwitch);
    EXPECT_FALSE(VirtualKeyboardOpen);
    // A deletion that was put off waits for the event loop, which does not run here. Sending the
    // pending deletions by hand lets the next line tell a keyboard that is really freed from one
    // that is only hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
    // Takes back the switch that the handler made, which no real connection would undo here.
    SetLogicAnalyzerUI(false);
}

TEST_F(MainFrameTest, TheVirtualPanelNodeDoubleClickedRightAfterTheConnectionOpensTheModalPanel)
{
    StartSimulator();
    Store(QStringLiteral("General_QX4400KM/StartupCheckHardware"), QStringLiteral("True"));
    frmMain& frame = Start();
    ASSERT_TRUE(ScopeConnected);
    ASSERT_EQ(BusKind, 1);
    // Kept only to tell whether the panel has come up. The panel may be gone once its handler has
    // ended, so what the checks need from it is copied while it is open.
    const frmV_Panel* shown = nullptr;
    QWidget* owner = nullptr;
    bool modal = false;
    bool mirrored = false;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* panel = qobject_cast<frmV_Panel*>(dialog);
        if (panel != nullptr && shown == nullptr) {
            shown = panel;
            owner = panel->parentWidget();
            modal = panel->isModal();
            // The panel shows the instrument's screen once the first picture has come.
            const QImage blank = panel->PanelWavePic->Picture;
            // The wait runs the event loop inside the open dialog, so the panel can go on fetching
            // pictures. QImage compares by content, so any picture unlike the first one ends the
            // wait.
            mirrored = QTest::qWaitFor([&] { return panel->PanelWavePic->Picture != blank; });
        }
        dialog->reject();
    });
    // No download, no Expand All: the node as the connection left the tree.
    QTreeWidgetItem* node = CtrlRootNode->child(CtrlRootNode->childCount() - 1);
    // The node is taken by its place, last under the root; the label makes sure that this really
    // is the virtual panel before it is double-clicked.
    ASSERT_EQ(node->text(0), CtrlTreeLabels[LVirtualPanel]);
    DoubleClickNode(node);
    // The panel may open only after the double click has been handled. The handler runs inside the
    // event processing of this thread, so once the wait ends it has finished and `mirrored` has
    // its value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown != nullptr; }));
    EXPECT_EQ(owner, &frame);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(answerer.Messages().empty());
}

// The check mark in the View menu has to follow the pane although it is the tool bar button that
// is clicked, so a pane hidden one way can be shown again the other way.
TEST_F(MainFrameTest, PaneButtonsToggleThePanesAndTheirChecks)
{
    frmMain& frame = Start();
    ClickToolBarButton(frame, "Controller");
    EXPECT_FALSE(frame.ControllerPane->isVisible());
    EXPECT_FALSE(frame.mnuViewController->isChecked());
    ClickToolBarButton(frame, "Controller");
    EXPECT_TRUE(frame.ControllerPane->isVisible());
    EXPECT_TRUE(frame.mnuViewController->isChecked());

    ChooseMenuEntry(frame, frame.mnuView, frame.mnuViewStatusBar);
    EXPECT_FALSE(frame.statusBar()->isVisible());
    ChooseMenuEntry(frame, frame.mnuView, frame.mnuViewDataBrowser);
    EXPECT_FALSE(frame.DataSheetPane->isVisible());
}

TEST_F(MainFrameTest, NewAndOpenRunTheChosenDocumentCommand)
{
    std::vector<std::string> ran;
    frmMain& frame = Start();
    // The choosers are replaced after Start and answer without a dialog, so only the mapping from
    // number to command is tested: 7 for New adds a memory wave, 2 for Open opens a control file.
    FrameHooks.ChooseNewDocument = [] { return std::optional<int>(7); };
    FrameHooks.ChooseOpenDocument = [] { return std::optional<int>(2); };
    FrameHooks.AddNewMemoryWaveForm = [&] { ran.push_back("memory wave"); };
    FrameHooks.OpenCtrlDialog = [&] { ran.push_back("open control file"); };

    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    // An empty answer stands for a cancelled chooser. The list below still has just the two
    // earlier entries, so nothing ran for it.
    FrameHooks.ChooseNewDocument = [] { return std::optional<int>(); };
    ClickToolBarButton(frame, "New");
    EXPECT_EQ(ran, (std::vector<std::string>{"memory wave", "open control file"}));
}

// The counterpart with the real chooser: the third option, counted from 0, has to arrive as the
// number that opens a waveform window.
TEST_F(MainFrameTest, NewThroughTheChooserAddsAWaveformWindow)
{
    frmMain& frame = Start();
    answerer.SetDialogHandler([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmNewDoc");
        dialog->findChild<QRadioButton*>(QStringLiteral("NewOption(2)"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // The chooser is modal, so the key press returns only after the handler has clicked OK, and
    // the new window is there to be counted without a wait.
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(frame.MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(frame.MdiArea->subWindowList()[0]->widget()->objectName(), "frmWave");
}

TEST_F(MainFrameTest, ADialogOpenedAfterASwitchSpeaksTheNewLanguage)
{
    frmMain& frame = Start();
    QStringList captions;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        captions << dialog->windowTitle();
        // The About dialog has no such tabs and gives its title only. Two captions from each
        // Options dialog and one from About make the five compared below.
        if (auto* tabs = dialog->findChild<QTabBar*>(QStringLiteral("tbsOptions")))
            captions << tabs->tabText(2);
        dialog->reject();
    });
    ClickToolBarButton(frame, "Options");
    // Switched between two openings of the same dialog: one that was kept from the first time with
    // its old captions would show here.
    frame.mnuLanguageChinese->trigger();
    ClickToolBarButton(frame, "Options");
    frame.mnuHelpAbout->trigger();
    EXPECT_EQ(captions, QStringList({"Options", "Communication Setting", "选项", "通信设置", "关于 Varnelight"}));
}

// Feeds event numbers straight into the frame's handler, with no port involved. 1004 and 5 have
// texts of their own, while 2 and 1005 bring none and leave the last text standing.
TEST_F(MainFrameTest, SerialStatusShowsTheLastEventAgainAndClearsAfterwards)
{
    frmMain& frame = Start();
    frame.MSComm1_OnComm(1004);
    EXPECT_EQ(frame.StatusPanel->text(), QStringLiteral("Status: Framing Error"));
    // Emptied so that the same text seen again must have been written by the next event, not
    // merely left from the one before.
    frame.StatusPanel->clear();
    frame.MSComm1_OnComm(2);
    EXPECT_EQ(frame.StatusPanel->text(), QStringLiteral("Status: Framing Error"));
    frame.MSComm1_OnComm(5);
    EXPECT_EQ(frame.StatusPanel->text(), QStringLiteral("Status: Change in CD Detected"));
    frame.MSComm1_OnComm(1005);
    EXPECT_EQ(frame.StatusPanel->text(), QStringLiteral("Status: Change in CD Detected"));
    EXPECT_TRUE(frame.CommTimer.isActive());
    // The limit is ten seconds instead of the default five, which leaves the timer time to run
    // out. The cleared text keeps its prefix and the blank after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.StatusPanel->text() == QStringLiteral("Status: "); }, 10000));
}

namespace {

// One run of the close query: what the user answers, what the data sheet's save returns, and what
// must follow from the two.
struct CloseCase {
    const char* name;
    // In the order of the questions, the data sheet first and the control file second.
    std::vector<QMessageBox::StandardButton> answers;
    bool sheetSaves;
    bool closes;
    // Calls expected, counted whether or not the save succeeded: the failed save of the fourth
    // case counts as 1.
    int sheetSaveCalls;
    int ctrlSaveCalls;
};

class CloseQueryTest : public MainFrameTest, public ::testing::WithParamInterface<CloseCase> {};

} // namespace

TEST_P(CloseQueryTest, AsksForBothModifiedDocuments)
{
    const CloseCase& c = GetParam();
    int sheetSaves = 0;
    int ctrlSaves = 0;
    frmMain& frame = Start();
    // Replaced after Start, so that these and not the program's own save commands are called. The
    // control file's save always succeeds here; only the data sheet's result varies.
    FrameHooks.SaveDataSheet = [&] { ++sheetSaves; return c.sheetSaves; };
    FrameHooks.SaveCtrl = [&] { ++ctrlSaves; return true; };
    SheetModified = CtrlFileModified = true;
    SheetFileName = QStringLiteral("/data/run.vnl");
    // Queued before closing, because close() shows both questions and does not return until they
    // are answered.
    answerer.QueueAnswers(c.answers);

    EXPECT_EQ(frame.close(), c.closes);

    // Two questions in every case, even when the first is answered with Cancel. Fatal, because
    // both messages are indexed below.
    ASSERT_EQ(answerer.Messages().size(), 2U);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Save the changes to the Data Sheet File? /data/run.vnl"));
    // The control file has no name yet, so the question ends with the blank after which the name
    // would stand.
    EXPECT_EQ(answerer.Messages()[1].text, QStringLiteral("Save the changes to the Control File? "));
    EXPECT_EQ(answerer.Messages()[0].title, QStringLiteral("Varnelight"));
    EXPECT_EQ(sheetSaves, c.sheetSaveCalls);
    EXPECT_EQ(ctrlSaves, c.ctrlSaveCalls);
    EXPECT_EQ(frame.isVisible(), !c.closes);
}

// Closing needs both questions free of Cancel and each requested save successful. In
// FailedSaveKeepsRunning the first answer is Yes, the save is called once and returns false, and
// the frame stays open although the second answer was No. The names become part of the test names,
// so they may hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQueryTest,
    ::testing::Values(CloseCase{"CancelFirstStillAsksSecond", {QMessageBox::Cancel, QMessageBox::No}, true, false, 0, 0},
                      CloseCase{"NoAndCancel", {QMessageBox::No, QMessageBox::Cancel}, true, false, 0, 0},
                      CloseCase{"YesAndYes", {QMessageBox::Yes, QMessageBox::Yes}, true, true, 1, 1},
                      CloseCase{"FailedSaveKeepsRunning", {QMessageBox::Yes, QMessageBox::No}, false, false, 1, 0},
                      CloseCase{"NoAndNo", {QMessageBox::No, QMessageBox::No}, true, true, 0, 0}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, ClosingWithNothingModifiedAsksNothing)
{
    frmMain& frame = Start();
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(answerer.Messages().empty());
}

// The modified data sheet is there to show the order: the running transfer is looked at first, so
// the question that the sheet would bring is never asked.
TEST_F(MainFrameTest, ClosingWhileATransferRunsIsRefusedWithoutAQuestion)
{
    frmMain& frame = Start();
    SheetModified = true;
    TransferBusy = true;
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(answerer.Messages().empty());
    // Both marks are lowered, so the second close meets neither the refusal nor a question and
    // shows that the refusal was not lasting.
    TransferBusy = false;
    SheetModified = false;
    EXPECT_TRUE(frame.close());
}

// The simulator is there to be found but is never connected to, so an empty list means that the
// exit itself sends nothing, not even the key unlock.
TEST_F(MainFrameTest, UnconnectedExitSendsNothing)
{
    StartSimulator();
    frmMain& frame = Start();
    ChooseMenuEntry(frame, frame.mnuFile, frame.mnuFileExit);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(instrument->ReceivedTexts().empty());
    EXPECT_EQ(DefaultRM, VI_NULL);
}

TEST_F(MainFrameTest, ConnectedExitEndsWithTheKeyUnlock)
{
    Simulator& sim = StartSimulator();
    frmMain& frame = Start();
    ClickToolBarButton(frame, "Connect");
    ASSERT_TRUE(ScopeConnected);

    ChooseMenuEntry(frame, frame.mnuFile, frame.mnuFileExit);

    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(instrument->ReceivedTexts().back(), ":KEY:LOCK DISABLE");
    EXPECT_EQ(sim.Setting(":KEY:LOCK"), "DISABLE");
    // The VISA session is given back as well as the link: no resource manager is left open after
    // the exit.
    EXPECT_EQ(DefaultRM, VI_NULL);
}

TEST_F(MainFrameTest, StartupReopensTheMostRecentFilesOnlyWhenAsked)
{
    // A control file saved earlier heads the recent list; the recent data sheets are empty:
    // nothing to open there, nothing to say.
    const QString path = settingsFolder.filePath(QStringLiteral("last.rmt"));
    // No frame exists yet, so these globals and the settings are filled by hand before the file is
    // written.
    CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
    ModelName = QStringLiteral("QX4400KM");
    ResetCtrlSettings(CtrlSettings);
    CtrlSettings.TimeDiv = QStringLiteral("2.000ms");
    ASSERT_TRUE(WriteCtrlFile(path));
    // Emptied after writing, so the time base found after Start can only have been read back from
    // the file.
    CtrlSettings = {};
    Store(QStringLiteral("Recent Ctrl_QX4400KM/RecentFile1"), path);
    Store(QStringLiteral("General_QX4400KM/StartupLoadCtrl"), QStringLiteral("True"));
    Store(QStringLiteral("General_QX4400KM/StartupLoadSheet"), QStringLiteral("True"));
    Start();
    // The name is set along with the contents, so a later save goes to the same file.
    EXPECT_EQ(CtrlFileName, path);
    EXPECT_EQ(CtrlSettings.TimeDiv, QStringLiteral("2.000ms"));
    EXPECT_EQ(SheetFileName, QString());
    EXPECT_TRUE(answerer.Messages().empty());
}

// Whether any node of the controller tree shows `text` in its value brackets.
bool CtrlTreeShows(const QString& text)
{
    // Without a controller window there is no tree, and the answer is simply no.
    const QTreeWidget* tree = CtrlListWindow() ? CtrlListWindow()->CtrlTreeView : nullptr;
    if (tree == nullptr)
        return false;
    std::function<bool(const QTreeWidgetItem*)> find = [&](const QTreeWidgetItem* node) {
        // The opening bracket belongs to the comparison, so the value has to match as a whole:
        // "[15.000ms]" does not end with "[5.000ms]".
        if (node->text(0).endsWith(QLatin1Char('[') + text + QLatin1Char(']')))
            return true;
        for (int i = 0; i < node->childCount(); ++i) {
            if (find(node->child(i)))
                return true;
        }
        return false;
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (find(tree->topLevelItem(i)))
            return true;
    }
    return false;
}

TEST_F(MainFrameTest, ARecentControlFileEntryOpensItsFileIntoTheTree)
{
    // The ampersand is on purpose: in a menu text a single one marks the shortcut letter and would
    // vanish from the name shown.
    const QString path = settingsFolder.filePath(QStringLiteral("R&D.rmt"));
    frmMain& frame = Start();
    CtrlSettings.TimeDiv = QStringLiteral("5.000ms");
    ASSERT_TRUE(WriteCtrlFile(path));
    AddRecentCtrlFile(path);
    // The entry shows the ampersand doubled, which the menu draws as one, while the file opened
    // below still has the plain name.
    EXPECT_EQ(frame.mnuFileRecentCtrl[0]->text(), settingsFolder.filePath(QStringLiteral("R&&D.rmt")));
    // A new control file puts the defaults back. That the value is then missing from the tree is
    // checked before the entry is triggered, so finding it afterwards proves that the file was
    // loaded.
    mnuNewCtrl_Click();
    ASSERT_FALSE(CtrlTreeShows(QStringLiteral("5.000ms")));

    frame.mnuFileRecentCtrl[0]->trigger();
    EXPECT_EQ(CtrlFileName, path);
    EXPECT_TRUE(CtrlTreeShows(QStringLiteral("5.000ms")));
    // Opening a file leaves this group expanded, unlike the rebuild after a connection, which
    // expands only the root.
    EXPECT_TRUE(CtrlNode(GroupRunning, 0)->isExpanded());
    EXPECT_TRUE(answerer.Messages().empty());
}

// Here the program's own save runs, where the close query tests replace it: closing asks, Yes
// opens the file dialog, and the file chosen there has to exist before the frame goes.
TEST_F(MainFrameTest, ClosingWithModifiedSettingsAsksAndYesSavesThroughTheDialog)
{
    const QString path = settingsFolder.filePath(QStringLiteral("closing.rmt"));
    frmMain& frame = Start();
    CtrlFileModified = true;
    answerer.QueueAnswers({QMessageBox::Yes});
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // A failure here leaves only the handler, since the assertion returns from the lambda and
        // not from the test.
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Save"));
        AnswerFileDialogWith(*files, path);
    });
    EXPECT_TRUE(frame.close());
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Save the changes to the Control File? "));
    EXPECT_TRUE(QFile::exists(path));
    // The save lowers the mark, so a further close would not ask again.
    EXPECT_FALSE(CtrlFileModified);
}

namespace {

struct Link {
    QString anchor;
    QString text;
    // A place in the middle of the link's text, counted in characters of the document, so a click
    // there does not land on the edge of the link.
    int position;
};

struct Section {
    QString anchor;
    // A handle into the document, not a copy: it is of use only while the help window keeps this
    // document loaded.
    QTextBlock heading;
};

// The links to places of the document itself, in the order of the text.
std::vector<Link> InnerLinks(const QTextDocument& document)
{
    std::vector<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block is split into fragments wherever the format changes, so a link has a fragment of
        // its own. One with mixed formatting inside would give several links.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            // The leading # tells a place in this document from another page. For "#keys" with
            // eight characters of text from position 100, the link is stored as "keys" at 104.
            if (fragment.charFormat().isAnchor() && href.startsWith(QLatin1Char('#')))
                links.push_back({href.mid(1), fragment.text(), fragment.position() + fragment.length() / 2});
        }
    }
    return links;
}

// The second-level headings with the anchor each carries.
std::vector<Section> Sections(const QTextDocument& document)
{
    std::vector<Section> sections;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        QString anchor;
        // The anchor sits on some fragment of the heading, not necessarily the first, so the
        // search goes on until one is found. A heading without any keeps an empty anchor, and the
        // comparison with the contents then fails.
        for (auto it = block.begin(); !it.atEnd() && anchor.isEmpty(); ++it)
            anchor = it.fragment().charFormat().anchorNames().value(0);
        sections.push_back({anchor, block});
    }
    return sections;
}

const Section* SectionNamed(const std::vector<Section>& sections, const QString& anchor)
{
    // The pointer leads into the caller's vector and holds only while that is neither changed nor
    // destroyed.
    for (const Section& section : sections) {
        if (section.anchor == anchor)
            return &section;
    }
    return nullptr;
}

// A click on the link's text where the help window shows it.
void ClickLink(QTextBrowser& help, const Link& link)
{
    QTextCursor cursor(help.document());
    cursor.setPosition(link.position);
    // Moving the window's own cursor is what makes it scroll to the link. The rectangle for the
    // click is asked only after that, because it is given in coordinates of the visible part and
    // changes with each scroll.
    help.setTextCursor(cursor);
    help.ensureCursorVisible();
    QTest::mouseClick(help.viewport(), Qt::LeftButton, {}, help.cursorRect(cursor).center());
}

bool InView(const QTextBrowser& help, const QTextBlock& block)
{
    // The layout gives the place in the whole document; taking off the scroll position turns it
    // into a place in the window. A heading from 1200 to 1230 with the bar at 1190 lies from 10 to
    // 40 and is in view; at 1210 its top would be -10 and it is not.
    QRectF place = help.document()->documentLayout()->blockBoundingRect(block);
    place.translate(0, -help.verticalScrollBar()->value());
    return place.top() >= 0 && place.bottom() <= help.viewport()->height();
}

// Opens the help with Help, Contents and checks its links; returns its sections' anchors.
QStringList CheckShownHelp(frmMain& frame, const QString& fileName)
{
    frame.mnuHelpContents->trigger();
    QTextBrowser* help = ShownHelpWindow();
    if (help == nullptr) {
        ADD_FAILURE() << "no help window";
        return {};
    }
    EXPECT_EQ(help->source().fileName(), fileName);
    // The layout is settled only once the window is on screen, and the clicks below depend on it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
    const std::vector<Section> sections = Sections(*help->document());
    const std::vector<Link> links = InnerLinks(*help->document());
    // Without this check a help with no links would go through the loop below without testing
    // anything.
    if (sections.empty() || links.empty()) {
        ADD_FAILURE() << "the help has no sections or no contents";
        return {};
    }
    const int firstSection = sections.front().heading.position();
    QStringList listed;
    for (const Link& link : links) {
        // Names the link in the message of any failure further down this round.
        SCOPED_TRACE(link.anchor.toStdString());
        const Section* target = SectionNamed(sections, link.anchor);
        if (target == nullptr) {
            ADD_FAILURE() << "no section for the link " << link.text.toStdString();
            continue;
        }
        // The contents stand before the first section; links in the text may word it otherwise.
        if (link.position > firstSection)
            continue;
        listed.append(link.anchor);
        EXPECT_EQ(link.text.toStdString(), target->heading.text().toStdString());
        ClickLink(*help, link);
        // The heading has to be wholly in view, and scrolling may take a moment, hence the wait.
        // The document stays the same for a link into itself, so the section's block is still
        // valid.
        EXPECT_TRUE(QTest::qWaitFor([&] { return InView(*help, target->heading); }, 2000));
    }
    QStringList anchors;
    for (const Section& section : sections)
        anchors.append(section.anchor);
    // Compared as one text, so a missing section, a doubled entry and a different order all fail,
    // and the message shows both lists in full.
    EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), anchors.join(QLatin1Char(' ')).toStdString())
        << "the contents list the sections in their order";
    return anchors;
}

} // namespace

TEST_F(MainFrameTest, HelpContentsShowsTheHelpOfTheCurrentLanguage)
{
    frmMain& frame = Start();
    ChooseMenuEntry(frame, frame.mnuHelp, frame.mnuHelpContents);
    EXPECT_EQ(ShownHelpFile(), QStringLiteral("QX4400help.html"));

    frame.mnuLanguageChinese->trigger();
    // The help is asked for again after the switch, and the same entry now has to bring the other
    // file.
    frame.mnuHelpContents->trigger();
    EXPECT_EQ(ShownHelpFile(), QStringLiteral("QX4400help_Chinese.html"));
    EXPECT_TRUE(answerer.Messages().empty());

    // A help file that is not there is reported with its reason.
    frame.HelpFile = QStringLiteral("/nowhere/QX4400help.html");
    frame.mnuHelpContents->trigger();
    // Exactly one message, as the list was still empty two steps earlier; the path in it shows
    // that the reason names the file that was looked for.
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QLatin1String("/nowhere/QX4400help.html")));
}

// The help in each interface language: each entry of its contents names a section that is
// there, a click on the entry brings that section's heading into view, every section is listed,
// and the other links of the text lead to sections.
TEST_F(MainFrameTest, EachHelpContentsEntryLeadsToItsSectionInBothLanguages)
{
    frmMain& frame = Start();
    // Triggered even though a first start is already English, so the run does not depend on that
    // default.
    frame.mnuLanguageEnglish->trigger();
    const QStringList english = CheckShownHelp(frame, QStringLiteral("QX4400help.html"));
    frame.mnuLanguageChinese->trigger();
    const QStringList chinese = CheckShownHelp(frame, QStringLiteral("QX4400help_Chinese.html"));
    // The anchors are compared and not the headings, which are translated; a link or a section
    // that exists in one language only shows here.
    EXPECT_EQ(chinese.join(QLatin1Char(' ')).toStdString(), english.join(QLatin1Char(' ')).toStdString())
        << "both languages hold the same sections";
}

TEST_F(MainFrameTest, F1OpensTheHelpOfTheCurrentLanguageFromEveryWindowButAModalDialog)
{
    frmMain& frame = Start();
    // A text field handles most keys itself, so F1 sent to it shows that the help key gets through
    // from a child window's input.
    auto* child = new QLineEdit;
    frame.MdiArea->addSubWindow(child)->show();
    // F1 where the keyboard is, in its window made active; the help is closed again after.
    const auto helpAfterF1 = [](QWidget* target) {
        // The window is not always the frame: for a pane that floats, or for the help itself, it
        // is that window, and a shortcut is matched against the active one.
        target->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(target->window()));
        QTest::keyClick(target, Qt::Key_F1);
        // Read before the help is closed, since a closed help window counts as showing nothing.
        const QString shown = ShownHelpFile();
        CloseHelpWindow();
        return shown;
    };

    EXPECT_EQ(helpAfterF1(&frame), QStringLiteral("QX4400help.html"));
    EXPECT_EQ(helpAfterF1(child), QStringLiteral("QX4400help.html"));
    frame.mnuLanguageChinese->trigger();
    EXPECT_EQ(helpAfterF1(child), QStringLiteral("QX4400help_Chinese.html"));
    EXPECT_EQ(helpAfterF1(frame.DataSheetPane->widget()), QStringLiteral("QX4400help_Chinese.html"));
    // A pane taken out of the frame is a window of its own.
    frame.DataSheetPane->setFloating(true);
    EXPECT_EQ(helpAfterF1(frame.DataSheetPane->widget()), QStringLiteral("QX4400help_Chinese.html"));
    // Docked again, so that the rest of the test meets the frame in its usual shape.
    frame.DataSheetPane->setFloating(false);
    // So is the help window: F1 there turns it to the help of a language switched to since.
    frame.mnuHelpContents->trigger();
    // The help is already open in Chinese here. The switch alone is not expected to change it; F1
    // pressed in it is.
    frame.mnuLanguageEnglish->trigger();
    QTextBrowser* help = ShownHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpAfterF1(help), QStringLiteral("QX4400help.html"));

    // A modal dialog keeps F1: the help would open behind it, out of reach.
    QString shownOverDialog = QStringLiteral("not asked");
    answerer.SetDialogHandler([&](QDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_F1);
        // Begins as "not asked", so a handler that never ran cannot pass for a dialog over which
        // no help was shown.
        shownOverDialog = ShownHelpFile();
        dialog->reject();
    });
    frame.mnuHelpAbout->trigger();
    EXPECT_EQ(shownOverDialog, QString());
    EXPECT_TRUE(answerer.Messages().empty());
}

namespace {

// One row of a shortcut table, its cells as written (markup and all).
struct ShortcutRow {
    QString keys;
    QString where;
    QString what;
};

QString FileText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened fails the test but still gives an empty text; the caller's
    // demand for more than ten rows then ends it.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The rows of the README's table under "## Keyboard shortcuts", the heading row left out.
std::vector<ShortcutRow> ReadmeShortcutRows(const QString& readme)
{
    std::vector<ShortcutRow> rows;
    const qsizetype start = readme.indexOf(QLatin1String("## Keyboard shortcuts"));
    EXPECT_GE(start, 0);
    // The split begins at the heading, whose own line is dropped by mid(1).
    for (const QString& line : readme.mid(start).split(QLatin1Char('\n')).mid(1)) {
        if (!line.startsWith(QLatin1Char('|'))) {
            // Text between the heading and the table is skipped; once rows have been read, the
            // first line without a bar ends the table, so later tables are not mixed in.
            if (!rows.empty())
                break;
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('|'));
        // A line such as "| F1 | anywhere | opens the help |" splits into five parts, the first
        // and last empty because of the outer bars. The rule under the heading row and the heading
        // row itself are known by their first cell.
        if (cells.size() == 5 && !cells[1].contains(QLatin1String("---")) && cells[1].trimmed() != QLatin1String("Keys"))
            rows.push_back({cells[1].trimmed(), cells[2].trimmed(), cells[3].trimmed()});
    }
    return rows;
}

// The rows of the help's table in its section "keys", the heading row left out.
std::vector<ShortcutRow> HelpShortcutRows(const QString& help)
{
    std::vector<ShortcutRow> rows;
    const qsizetype start = help.indexOf(QLatin1String("<a name=\"keys\">"));
    EXPECT_GE(start, 0);
    // Cut at the first end of a table after the anchor, so rows of other tables in the help are
    // left out.
    const QString table = help.mid(start, help.indexOf(QLatin1String("</table>"), start) - start);
    // Each cell takes as little as possible, or one match would run on across several rows. The
    // dot matches line breaks too, because a cell may be wrapped in the file.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td><td>(.*?)</td></tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto match = row.globalMatch(table); match.hasNext();) {
        const QRegularExpressionMatch cells = match.next();
        rows.push_back({cells.captured(1), cells.captured(2), cells.captured(3)});
    }
    return rows;
}

// The menu paths a text names, each a list of captions: "**File > New**" in the README,
// "<b>File &gt; New</b>" in the help.
std::vector<QStringList> NamedMenuPaths(const QString& text)
{
    // Two alternatives in one pattern, each with its own capture, so one function serves both
    // kinds of document. For either match the other capture is empty.
    static const QRegularExpression bold(QStringLiteral(R"(\*\*(.+?)\*\*|<b>(.+?)</b>)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    std::vector<QStringList> paths;
    for (auto match = bold.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QString path = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
        // Line breaks and doubled blanks inside the name are evened out before the split, so "File
        // &gt;" with "New" on the next line becomes "File > New" and then the list File, New.
        path = path.replace(QLatin1String("&gt;"), QLatin1String(">")).simplified();
        // Bold text without the separator, such as a key name, is no menu path and is passed over.
        if (path.contains(QLatin1String(" > ")))
            paths.push_back(path.split(QLatin1String(" > ")));
    }
    return paths;
}

// The entry of the menu bar that `path` names by its captions; null when there is none.
QAction* MenuEntryAt(QMenuBar* bar, const QStringList& path)
{
    QList<QAction*> entries = bar->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        // The captions must match to the letter, so an ampersand or dots in the menu's text that
        // the document leaves out count as a different entry.
        const auto named = std::find_if(entries.begin(), entries.end(),
                                        [&caption](const QAction* entry) { return entry->text() == caption; });
        if (named == entries.end())
            return nullptr;
        found = *named;
        // Goes one level down for the next caption. An entry that opens no menu leaves an empty
        // list, so a path that is longer than the menus are deep ends in null instead of at the
        // last entry found.
        entries = found->menu() != nullptr ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

} // namespace

// The shortcut tables of the README and of both helps against the program: the key they give
// for closing a child window closes one, which stays in the data sheet, and every menu entry
// that the README and the helps name has that caption in the menu of their language.
TEST_F(MainFrameTest, TheShortcutTablesAndTheMenuEntriesNamedMatchTheProgram)
{
    frmMain& frame = Start();
    const struct {
        const char* name;
        QString text;
        // Which reader to use goes with the document, because the README and the helps write the
        // same table in different markup.
        std::vector<ShortcutRow> (*shortcutRows)(const QString&);
        int language;
        // Part of the description by which the row for closing a window is found, in the words of
        // that document.
        const char* closes;
    } documents[] = {
        {"README", FileText(QStringLiteral(VARNELIGHT_README)), ReadmeShortcutRows, 1, "closes the active"},
        {"help", FileText(HelpFileOfLanguage(1)), HelpShortcutRows, 1, "closes the active"},
        {"Chinese help", FileText(HelpFileOfLanguage(0)), HelpShortcutRows, 0, "关闭当前窗口"},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        const std::vector<ShortcutRow> rows = document.shortcutRows(document.text);
        // A reader that no longer understood the markup would return few rows or none; this stops
        // the test before it checks nothing.
        ASSERT_GT(rows.size(), 10U);
        (document.language == 0 ? frame.mnuLanguageChinese : frame.mnuLanguageEnglish)->trigger();

        const auto closing = std::find_if(rows.begin(), rows.end(), [&document](const ShortcutRow& row) {
            return row.what.contains(QString::fromUtf8(document.closes));
        });
        ASSERT_NE(closing, rows.end());
        // The table uses the portable key names, so the text is not read by the rules of the
        // machine's language. It must be one key combination and not a sequence of several.
        const QKeySequence closeKey(closing->keys, QKeySequence::PortableText);
        ASSERT_EQ(closeKey.count(), 1) << closing->keys.toStdString();
        // Two windows are added, so that one is left and it can be seen that only the active one
        // was closed. Windows pile up over the documents: 2, 3 and 4 are open before the key, as
        // each round adds two and closes one.
        ClickToolBarButton(frame, "AddNewWaveform");
        ClickToolBarButton(frame, "AddNewWaveform");
        const qsizetype open = frame.MdiArea->subWindowList().size();
        // Counts the waveforms of the data sheet, not the open windows. Closing a window takes it
        // off the screen only, so this number must not drop with it.
        const int sheetWindows = WaveWinCount;
        QMdiSubWindow* active = frame.MdiArea->activeSubWindow();
        ASSERT_NE(active, nullptr);
        // The key goes to the widget that has the focus, as real typing would, and not straight to
        // the window, so a child that swallowed the key would be noticed.
        QWidget* keyboard = QApplication::focusWidget();
        ASSERT_NE(keyboard, nullptr);
        EXPECT_TRUE(active->isAncestorOf(keyboard));
        QTest::keySequence(keyboard, closeKey);
        EXPECT_EQ(frame.MdiArea->subWindowList().size(), open - 1) << closing->keys.toStdString();
        // Only the pointer is compared, so it does not matter whether the window has been deleted
        // by now.
        EXPECT_FALSE(frame.MdiArea->subWindowList().contains(active));
        EXPECT_EQ(WaveWinCount, sheetWindows);

        const std::vector<QStringList> paths = NamedMenuPaths(document.text);
        // Guards the loop below against a text in which no paths were found at all.
        EXPECT_GT(paths.size(), 5U);
        for (const QStringList& path : paths)
            EXPECT_NE(MenuEntryAt(frame.menuBar(), path), nullptr) << path.join(QLatin1String(" > ")).toStdString();
    }
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(MainFrameTest, WindowMenuArrangesAndListsTheChildWindows)
{
    frmMain& frame = Start();
    QMdiSubWindow* first = frame.MdiArea->addSubWindow(new QWidget);
    QMdiSubWindow* second = frame.MdiArea->addSubWindow(new QWidget);
    first->setWindowTitle(QStringLiteral("Wave0"));
    second->setWindowTitle(QStringLiteral("Measure0"));
    first->show();
    second->show();

    frame.mnuWindowTileHorizontal->trigger();
    EXPECT_EQ(first->width(), second->width());
    // A rectangle's bottom is its last row inside, top + height - 1: a window 100 high at 0 ends
    // at 99 and the next begins at 100. Equality therefore means neither gap nor overlap.
    EXPECT_EQ(first->geometry().bottom() + 1, second->geometry().top());
    frame.mnuWindowTileVertical->trigger();
    EXPECT_EQ(first->height(), second->height());
    // The same for the columns, as right is also the last one inside the window.
    EXPECT_EQ(first->geometry().right() + 1, second->geometry().left());

    // Cascaded, each window lies a whole title bar lower and further right than the one
    // behind it, so that the title bar behind shows.
    frame.resize(800, 600);
    QMdiSubWindow* third = frame.MdiArea->addSubWindow(new QWidget);
    third->setWindowTitle(QStringLiteral("Data0"));
    third->show();
    for (QMdiSubWindow* child : {first, second, third})
        child->resize(300, 200);
    ChooseMenuEntry(frame, frame.mnuWindow, frame.mnuWindowCascade);
    // From the lowest window to the topmost, which is the order in which the cascade places them;
    // the order of creation may differ.
    const QList<QMdiSubWindow*> stacked = frame.MdiArea->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stacked.size(), 3);
    EXPECT_EQ(stacked[0]->pos(), QPoint(0, 0));
    for (qsizetype k = 1; k < stacked.size(); ++k) {
        // A child window's upper margin is the space that its title bar takes, so it is asked from
        // the window instead of assumed.
        const int titleBar = stacked[k - 1]->contentsMargins().top();
        // With a margin of 0 the next line would accept windows lying exactly on top of each
        // other. With 20, for example, they stand at 0, 20 and 40 in both directions.
        EXPECT_GE(titleBar, 18);
        EXPECT_EQ(stacked[k]->pos(), stacked[k - 1]->pos() + QPoint(titleBar, titleBar));
    }
    QStringList listed;
    for (const QAction* entry : frame.mnuWindow->actions()) {
        // The entries for the child windows can be checked, to mark the active one; the commands
        // for arranging cannot, which separates the list from them.
        if (entry->isCheckable())
            listed.append(entry->text());
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Wave0"), QStringLiteral("Measure0"), QStringLiteral("Data0")}));
}

// The page set-up chooses the printer, a PDF file included, the paper and the orientation
// through the dialog's own controls; Cancel leaves every one of them as it was.
TEST_F(MainFrameTest, PageSetupChoosesAPdfFileThePaperAndTheOrientationAndCancelChangesNothing)
{
    frmMain& frame = Start();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One printer for the whole program, so what a round or a test leaves in it is what the next
    // one finds.
    QPrinter& printer = SharedPagePrinter();
    const auto openPageSetup = [&] { ChooseMenuEntry(frame, frame.mnuFile, frame.mnuFilePageSetup); };
    // English comes first because only the first round meets the printer as the program starts
    // with it; the second finds the A4 landscape page that the first has chosen.
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        (language == 0 ? frame.mnuLanguageChinese : frame.mnuLanguageEnglish)->trigger();
        // Gives pending events of the language switch their turn before the menu is opened.
        QCoreApplication::processEvents();
        const QString pdf = folder.filePath(QStringLiteral("chosen%1.pdf").arg(language));
        PageSetupChoice choice{.pdf = pdf, .paper = QPageSize::A4, .orientation = QPageLayout::Landscape};
        choice.look = [language](QDialog* dialog) {
            // Pictures of the dialog are saved only when the variable names a folder; an ordinary
            // run writes none.
            if (const char* shots = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER"))
                dialog->grab().save(QStringLiteral("%1/%2_%3.png")
                                        .arg(QString::fromLocal8Bit(shots), dialog->metaObject()->className(),
                                             language == 0 ? "zh" : "en"));
        };
        // Opens the dialog through the menu, sets its controls as `choice` says, and returns what
        // the dialog showed before and whether it came up at all.
        const PageSetupShown shown = AnswerPageSetup(answerer, choice, openPageSetup);
        EXPECT_TRUE(shown.answered);
        // Expected in both rounds, so this title is the same in either language.
        EXPECT_EQ(shown.title, QStringLiteral("Page Setup"));
        EXPECT_EQ(shown.objectName, QStringLiteral("PageSetup"));
        // Printing into a PDF file is offered with no printer installed.
        ASSERT_FALSE(shown.printers.isEmpty());
        EXPECT_TRUE(shown.printers.last().contains(QStringLiteral("PDF"))) << shown.printers.last().toStdString();
        EXPECT_FALSE(shown.okText.contains(QStringLiteral("Print"))) << shown.okText.toStdString();
        if (language == 1) {
            // The pages are laid out for Letter: it is chosen until the user chooses another.
            EXPECT_EQ(shown.paper, QPageSize(QPageSize::Letter).name());
            EXPECT_TRUE(shown.portrait);
        }
        // Choosing the PDF entry has to change the kind of output as well as the file name; the
        // name alone would still leave a real printer as the target.
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), pdf);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

        // A copy, taken after the accepted choice, so the cancelled one is measured against A4
        // landscape and not against the start-up paper.
        const QPageLayout before = printer.pageLayout();
        // Differs from the accepted choice in file, paper and orientation, so if any one of the
        // three slipped through on Cancel, a line below would fail.
        const PageSetupChoice other{.pdf = folder.filePath(QStringLiteral("other.pdf")),
                                    .paper = QPageSize::Legal,
                                    .orientation = QPageLayout::Portrait,
                                    .accept = false};
        const PageSetupShown cancelled = AnswerPageSetup(answerer, other, openPageSetup);
        EXPECT_TRUE(cancelled.answered);
        // The dialog opens with the file chosen before and not with an empty field, so the
        // printer's state reaches its controls as well as the other way round.
        EXPECT_EQ(cancelled.fileName, pdf);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), pdf);
        EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_TRUE(answerer.Messages().empty());
    }
    // The next tests start from the paper the program starts with.
    RestoreLetterPaper();
}
