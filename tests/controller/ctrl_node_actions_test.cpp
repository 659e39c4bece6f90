// Checks the node actions as a user starts them, connected to the simulated instrument: what
// the value dialog offers for each node (caption, entries, selection, key, text box and unit
// buttons), the nodes that do nothing, Set Trig to 50% and its read-back for every method,
// Auto Set with its pause, download and pointer, Force Trigger and the logic analyser's Reset.
#include "controller_window_test.h"

#include "controller/ctrl_path.h"
#include "controller/ctrl_value_offers.h"
#include "link/link_state.h"
#include "settingdlg/volt_div_adjust.h"
#include "transfer/transfer_state.h"
#include "values/reply_parsing.h"

#include <QGuiApplication>
#include <QRadioButton>

#include <chrono>

namespace {

// The tests work from outside: they set the shared record and globals, rebuild the tree, activate
// a node through the widget and then compare up to three places, namely what the dialog showed
// (`shown`), which commands the simulator received (`Sent()`), and the record with its node texts.
// Offer() is the shortcut for tests that only want to see an offer. Tests that need a different
// dialog, or that check what a node sends, call Activate() themselves.
class CtrlNodeActionsTest : public ControllerWindowTest {
protected:
    // Activates the node with the value dialog cancelled at once; what it showed is in `shown`.
    void Offer(QTreeWidgetItem* node)
    {
        // The answer has to be in place before the node is activated. Cancelling leaves the
        // offered value unchosen, so one case of a table does not alter the settings the next one
        // starts from.
        AnswerValueDialog([](CtrlDialog& dialog) { QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton); });
        // The count of dialogs starts again here, so DialogsSeen() after an Offer() covers that
        // one activation, even when an earlier one in the same test opened a dialog.
        answerer.Clear();
        Activate(node);
    }
};

// The first segment of a path is the root and is skipped when more follow. The value is what
// stands after the first "[" less the final character, so "Delay [a[b]]" gives "a[b]". A last
// segment without brackets still loses its final character: "CH1" gives "CH" and "QX" gives "Q".
TEST_F(CtrlNodeActionsTest, PathsSplitIntoGroupItemSubItemAndValue)
{
    // A missing sub-item is expected as one space, not as an empty text, and a missing item
    // repeats the group. The bar in "Run|Stop" does not separate anything. The empty path must
    // come through with empty parts, apart from the sub-item's space.
    const struct {
        const char* path;
        const char* group;
        const char* item;
        const char* subItem;
        const char* value;
    } cases[] = {
        {"QX\\Running Control\\Run|Stop [RUN]", "Running Control", "Run|Stop", " ", "RUN"},
        {"QX\\LA\\Display\\D7 [ON]", "LA", "Display", "D7", "ON"},
        {"QX\\CH1", "CH1", "CH1", " ", "CH"},
        {"QX", "QX", "QX", " ", "Q"},
        {"", "", "", " ", ""},
        {"QX\\Time Base\\Delay [a[b]]", "Time Base", "Delay", " ", "a[b]"},
    };
    for (const auto& c : cases) {
        const CtrlPathParts parts = SplitCtrlPath(QString::fromLatin1(c.path));
        EXPECT_EQ(parts.group, QLatin1String(c.group)) << c.path;
        EXPECT_EQ(parts.item, QLatin1String(c.item)) << c.path;
        EXPECT_EQ(parts.subItem, QLatin1String(c.subItem)) << c.path;
        EXPECT_EQ(parts.value, QLatin1String(c.value)) << c.path;
    }
}

TEST_F(CtrlNodeActionsTest, EachNodeOffersItsValues)
{
    CtrlSettings.RunState = QStringLiteral("STOP");
    CtrlSettings.Ch1Probe = QStringLiteral("10X");
    CtrlSettings.Ch1Offset = QStringLiteral("-200mV");
    // Item 16 of the array belongs to line D0, so it is the D0 node in the table below that has to
    // select this 12.
    CtrlSettings.LaChannelPosition[16] = QStringLiteral("12");
    CtrlSettings.LaHighByteDisplay = QStringLiteral("OFF");
    CtrlSettings.Delay = QStringLiteral("1.000ms");
    CtrlSettings.TimebaseFormat = QStringLiteral("Y-T");
    CtrlSettings.Ch2Coupling = QStringLiteral("GND");
    Rebuild();
    BandwidthClass = 2;
    const QStringList probes{"1X", "5X", "10X", "50X", "100X", "500X", "1000X"};
    const QStringList onOff{"ON", "OFF"};
    // Three shapes of dialog are covered. With `text` false there is only a list; with `text` true
    // and no entries there is only the text box (Offset, Delay); Threshold has both. The key is
    // the group's name joined to the item's, as in "CH1Probe", except for Run|Stop, which stands
    // alone. For Offset the stored "-200mV" has to appear as -0.2, and the TTL preset shows its
    // 1.4.
    const struct {
        int group;
        int item;
        const char* caption;
        QStringList entries;
        const char* selected;
        const char* key;
        bool text;
        const char* number;
        const char* units;
    } cases[] = {
        {GroupRunning, 2, "Run|Stop", {"RUN", "STOP"}, "STOP", "Run|Stop", false, "", ""},
        {GroupCh1, 7, "Probe", probes, "10X", "CH1Probe", false, "", ""},
        {GroupCh2, 5, "Coupling", {"DC", "AC", "GND"}, "GND", "CH2Coupling", false, "", ""},
        {GroupCh1, 6, "BW Limit", onOff, "OFF", "CH1BW Limit", false, "", ""},
        {GroupCh1, 4, "Offset", {}, "", "CH1Offset", true, "-0.2", "mV"},
        {RowLaPosition, 20, "D0", LinePositionOffers(), "12", "LAPosition", false, "", ""},
        {RowLaDisplay, 2, "D15-D8", onOff, "OFF", "LADisplay", false, "", ""},
        {GroupLa, 11, "Threshold", {"TTL", "ECL", "CMOS", "USER"}, "TTL", "LAThreshold", true, "1.4", "munp"},
        {GroupTimeBase, 16, "Delay", {}, "", "Time BaseDelay", true, "", "munp"},
        {GroupTimeBase, 18, "Format", {"Y-T", "X-Y", "Roll"}, "Y-T", "Time BaseFormat", false, "", ""},
    };
    for (const auto& c : cases) {
        Offer(CtrlNode(c.group, c.item));
        EXPECT_EQ(shown.caption, QLatin1String(c.caption)) << c.key;
        // Entries and selection are compared only where a list is expected. Offset and Delay skip
        // this, while Threshold, which has a text box as well, does not.
        if (!c.text || !c.entries.isEmpty()) {
            EXPECT_EQ(shown.entries, c.entries) << c.key;
            EXPECT_EQ(shown.selected, QLatin1String(c.selected)) << c.key;
        }
        EXPECT_EQ(shown.key, QLatin1String(c.key));
        EXPECT_EQ(shown.listShown, !c.text || !c.entries.isEmpty()) << c.key;
        EXPECT_EQ(shown.textShown, c.text) << c.key;
        // An empty expected number means "not compared here" and not "the box must be empty": the
        // Delay row leaves it open and is checked after the loop.
        if (c.text && *c.number != '\0') {
            EXPECT_EQ(shown.text, QLatin1String(c.number)) << c.key;
        }
        EXPECT_EQ(shown.unitButtons, QLatin1String(c.units)) << c.key;
        // An activation uses the selected path up, but the edit key remains at the node's key
        // after the dialog has closed.
        EXPECT_TRUE(CtrlSelectedPath.isEmpty()) << c.key;
        EXPECT_EQ(CtrlEditKey, QLatin1String(c.key));
    }
    // The delay in exponent form; the threshold's presets disabled.
    Offer(CtrlNode(GroupTimeBase, 16));
    // The expected text is made by the conversion function, so this checks which form the node
    // puts into the box and not the digits themselves.
    EXPECT_EQ(shown.text, TimeReplyToExpText(u"1.000ms"));
    Offer(CtrlNode(GroupLa, 11));
    EXPECT_FALSE(shown.textEnabled);
}

// A stored threshold that is no preset selects USER and enables the text box. Its leading number
// is taken over as written, so "1.40V" gives "1.40" with its trailing zero and "-2.5e-1V" keeps
// its exponent; a text without a leading number leaves the box empty.
TEST_F(CtrlNodeActionsTest, AUserThresholdOffersItsLeadingNumber)
{
    const struct {
        const char* stored;
        const char* number;
    } cases[] = {{"1.40V", "1.40"}, {"abc", ""}, {"", ""}, {"-2.5e-1V", "-2.5e-1"}};
    for (const auto& c : cases) {
        CtrlSettings.LaThreshold = QLatin1String(c.stored);
        Rebuild();
        Offer(CtrlNode(GroupLa, 11));
        EXPECT_EQ(shown.selected, QStringLiteral("USER")) << c.stored;
        EXPECT_EQ(shown.text, QLatin1String(c.number)) << c.stored;
        EXPECT_TRUE(shown.textEnabled) << c.stored;
    }
}

TEST_F(CtrlNodeActionsTest, TimeDivOffersFollowTheFormatAndTheBandwidth)
{
    // The counts follow from 1-2-5 steps. From 20 ns to 50 s there are two steps below 100 ns and
    // nine decades of three, 29 in all; class 2 adds 5 and 10 ns for 31, and class 5 adds 1 and 2
    // ns for 33. X-Y runs from 200 ns to 20 ms with 16 steps, SCANNING from 500 ms to 50 s with 7,
    // and Roll offers none.
    const struct {
        const char* format;
        int bandwidth;
        int count;
        const char* first;
        const char* last;
    } cases[] = {{"Y-T", 0, 29, "20.00ns", "50.00s"}, {"Y-T", 2, 31, "5.000ns", "50.00s"},
                 {"Y-T", 5, 33, "1.000ns", "50.00s"}, {"X-Y", 2, 16, "200.0ns", "20.00ms"},
                 {"SCANNING", 2, 7, "500.0ms", "50.00s"}, {"Roll", 2, 0, "", ""}};
    for (const auto& c : cases) {
        const QStringList offers = TimeDivOffers(QLatin1String(c.format), c.bandwidth);
        // A wrong count ends the test here, before front() and back() could be called on an empty
        // list.
        ASSERT_EQ(offers.size(), c.count) << c.format << c.bandwidth;
        if (c.count > 0) {
            EXPECT_EQ(offers.front(), QLatin1String(c.first));
            EXPECT_EQ(offers.back(), QLatin1String(c.last));
        }
    }
    // Through the node: the instrument's format is asked, the node's value selected.
    BandwidthClass = 2;
    // The format is set in the simulator alone and the record's TimebaseFormat is left as it was,
    // so 7 entries instead of the 31 of Y-T show that the reply decided the offer.
    sim->SetSetting(":TIMEBASE:FORMAT", "SCANNING");
    CtrlSettings.TimeDiv = QStringLiteral("1.000s");
    Rebuild();
    Offer(CtrlNode(GroupTimeBase, 15));
    EXPECT_EQ(shown.entries.size(), 7);
    EXPECT_EQ(shown.selected, QStringLiteral("1.000s"));
    EXPECT_EQ(shown.key, QStringLiteral("Time BaseTime/Div"));
}

TEST_F(CtrlNodeActionsTest, NodesWithoutAnActionOnlyEmptyThePath)
{
    // The loop below reads the text of each node, so a missing one has to stop the test first.
    // RowLaDisplay also serves as an item number within GroupLa here.
    ASSERT_NE(CtrlNode(GroupLa, RowLaDisplay), nullptr);
    for (QTreeWidgetItem* node : {CtrlRootNode, CtrlNode(GroupCh1, 0), CtrlNode(GroupLa, RowLaDisplay),
                                  CtrlNode(GroupLa, RowLaPosition), CtrlNode(GroupTrigger, 0)}) {
        // Reading the list also empties it: this call drops the commands received so far, and the
        // check at the end of the loop sees only what the activation sent.
        Sent();
        Offer(node);
        EXPECT_EQ(answerer.DialogsSeen(), 0) << node->text(0).toStdString();
        EXPECT_TRUE(CtrlSelectedPath.isEmpty());
        // One space is the edit key's "no node" value; an empty text would not match.
        EXPECT_EQ(CtrlEditKey, QStringLiteral(" "));
        EXPECT_TRUE(Sent().empty());
    }
    // Enter twice: the second finds the path emptied.
    Offer(CtrlNode(GroupRunning, 2));
    EXPECT_EQ(answerer.DialogsSeen(), 1);
    QTest::keyClick(tree, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(answerer.DialogsSeen(), 1);
}

// The format only blocks the main Delay node. Under alternate triggering CH2's own Delay still
// opens in X-Y, with CH2 in its key. The blocked node also differs from nodes without an action in
// that its path is kept instead of emptied.
TEST_F(CtrlNodeActionsTest, TheMainDelayOutsideYTOpensNothingAndKeepsThePath)
{
    CtrlSettings.TimebaseFormat = QStringLiteral("X-Y");
    CtrlSettings.TriggerMethod = QStringLiteral("ALTERNATIVE");
    Rebuild();
    Offer(CtrlNode(RowTimeBaseCh2, 16));
    EXPECT_EQ(shown.caption, QStringLiteral("Delay"));
    EXPECT_EQ(shown.key, QStringLiteral("Time BaseCH2Delay"));
    CtrlSettings.TriggerMethod = QStringLiteral("EDGE");
    Rebuild();
    Offer(CtrlNode(GroupTimeBase, 16));
    EXPECT_EQ(answerer.DialogsSeen(), 0);
    EXPECT_EQ(CtrlSelectedPath, CtrlNodePath(CtrlNode(GroupTimeBase, 16)));
}

TEST_F(CtrlNodeActionsTest, TheVoltDivNodeOpensTheAdjustDialogInTheChannelsMode)
{
    // CH1's mode can be unset, CH2's cannot. An unset CH1 mode has to open as coarse even while
    // CH2 is fine, which is the second case.
    const struct {
        int group;
        std::optional<int> ch1Fine;
        std::uint8_t ch2Fine;
        bool fineShown;
    } cases[] = {{GroupCh2, std::nullopt, 1, true}, {GroupCh1, std::nullopt, 1, false}, {GroupCh1, 1, 0, true}};
    for (const auto& c : cases) {
        Ch1VoltDivFine = c.ch1Fine;
        Ch2VoltDivFine = c.ch2Fine;
        CtrlSettings.Ch2VoltDiv = QStringLiteral("500mV");
        Rebuild();
        bool fine = false;
        QString value;
        QString caption;
        // The texts are copied out while the dialog is still open, and only then is it rejected.
        // The checks after Activate() work on these copies.
        AnswerAdjustDialog([&](CtrlDialogAdjust& dialog) {
            fine = dialog.OptVoltDiv[1]->isChecked();
            value = dialog.txtDispValue->text();
            caption = dialog.FrameAdjust->title();
            dialog.reject();
        });
        Activate(c.group, 3);
        EXPECT_EQ(fine, c.fineShown);
        EXPECT_EQ(caption, QStringLiteral("Volt/Div"));
        EXPECT_EQ(value, c.group == GroupCh2 ? QStringLiteral("500mV") : CtrlSettings.Ch1VoltDiv);
        // The kind tells the adjust dialog which channel it works on: 0 for CH1 and 1 for CH2.
        EXPECT_EQ(AdjustKind, c.group == GroupCh2 ? 1 : 0);
        EXPECT_EQ(CtrlEditKey, QStringLiteral(" "));
        // The opened channel's mode is written back, the other's kept.
        if (c.group == GroupCh1) {
            // An optional without a value equals no number, so this also proves that opening CH1
            // turned the unset mode into a definite 0.
            EXPECT_EQ(Ch1VoltDivFine, c.fineShown ? 1 : 0);
        }
        EXPECT_EQ(Ch2VoltDivFine, c.ch2Fine);
    }
}

// Levels come back in volts and are stored in divisions, the reply divided by the source channel's
// scale: 0.08 / 0.2 gives 0.40div and -0.3 / 0.2 gives -1.50div. A digital line takes the
// threshold's word instead. For the AC line no scale is asked and the old level stays, although
// the level query is still sent. PATTERN reads nothing back.
TEST_F(CtrlNodeActionsTest, SetTrigTo50ReadsTheActiveTriggerBack)
{
    // `sent` is the exact sequence, so its order counts. In the alternative case the source
    // command must come before each channel's queries, because both channels share one level
    // query: the same 0.25 becomes 0.25div at scale 1 and 0.50div at scale 0.5.
    const struct {
        const char* name;
        const char* method;
        std::vector<std::pair<std::string, std::string>> pins;
        std::vector<std::string> sent;
        std::vector<std::pair<std::pair<int, int>, const char*>> nodes;
        QString CtrlSettingsRecord::*field;
        const char* stored;
    } cases[] = {
        {"pattern", "PATTERN", {}, {":TRIG%50"}, {}, &CtrlSettingsRecord::EdgeLevel, "0.33div"},
        {"edge on CH2",
         "EDGE",
         {{":TRIGGER:EDGE:SOURCE?", "CH2"}, {":CHANNEL2:SCALE?", "0.2"}, {":TRIGGER:EDGE:LEVEL?", "0.08"}},
         {":TRIG%50", ":TRIGGER:EDGE:SOURCE?", ":CHANNEL2:SCALE?", ":TRIGGER:EDGE:LEVEL?"},
         {{{GroupTrigger, 7}, "Level [0.40div]"}, {{GroupTrigger, 3}, "Source [CH2]"}},
         &CtrlSettingsRecord::EdgeLevel,
         "0.40div"},
        {"edge on CH2 below",
         "EDGE",
         {{":TRIGGER:EDGE:SOURCE?", "CH2"}, {":CHANNEL2:SCALE?", "0.2"}, {":TRIGGER:EDGE:LEVEL?", "-0.3"}},
         {":TRIG%50", ":TRIGGER:EDGE:SOURCE?", ":CHANNEL2:SCALE?", ":TRIGGER:EDGE:LEVEL?"},
         {{{GroupTrigger, 7}, "Level [-1.50div]"}},
         &CtrlSettingsRecord::EdgeLevel,
         "-1.50div"},
        {"edge on the AC line",
         "EDGE",
         {{":TRIGGER:EDGE:SOURCE?", "ACLINE"}},
         {":TRIG%50", ":TRIGGER:EDGE:SOURCE?", ":TRIGGER:EDGE:LEVEL?"},
         {{{GroupTrigger, 7}, "Level [0.33div]"}, {{GroupTrigger, 3}, "Source [AC]"}},
         &CtrlSettingsRecord::EdgeLevel,
         "0.33div"},
        {"pulse on a line",
         "PULSE",
         {{":TRIGGER:PULSE:SOURCE?", "D3"}, {":LA:THRESHOLD?", "TTL"}},
         {":TRIG%50", ":TRIGGER:PULSE:SOURCE?", ":LA:THRESHOLD?"},
         {{{GroupTrigger, 8}, "Level [TTL]"}, {{GroupTrigger, 3}, "Source [D3]"}},
         &CtrlSettingsRecord::PulseLevel,
         "TTL"},
        {"slope",
         "SLOPE",
         {{":TRIGGER:SLOPE:SOURCE?", "CH1"}, {":CHANNEL1:SCALE?", "1"}, {":TRIGGER:SLOPE:LEVELA?", "0.5"},
          {":TRIGGER:SLOPE:LEVELB?", "-0.5"}},
         {":TRIG%50", ":TRIGGER:SLOPE:SOURCE?", ":CHANNEL1:SCALE?", ":TRIGGER:SLOPE:LEVELA?", ":TRIGGER:SLOPE:LEVELB?"},
         {{{GroupTrigger, 9}, "LevelA [0.50div]"}, {{GroupTrigger, 10}, "LevelB [-0.50div]"}},
         &CtrlSettingsRecord::SlopeLevelB,
         "-0.50div"},
        {"alternative",
         "ALTERNATIVE",
         {{":CHANNEL1:SCALE?", "1"}, {":CHANNEL2:SCALE?", "0.5"}, {":TRIGGER:ALTERNATION:EDGE:LEVEL?", "0.25"}},
         {":TRIG%50", ":TRIGGER:ALTERNATION:SOURCE CHANNEL1", ":CHANNEL1:SCALE?", ":TRIGGER:ALTERNATION:EDGE:LEVEL?",
          ":TRIGGER:ALTERNATION:SOURCE CHANNEL2", ":CHANNEL2:SCALE?", ":TRIGGER:ALTERNATION:EDGE:LEVEL?"},
         {{{RowTriggerCh1, 17}, "Level [0.25div]"}, {{RowTriggerCh2, 17}, "Level [0.50div]"}},
         &CtrlSettingsRecord::AltCh2EdgeLevel,
         "0.50div"},
    };
    for (const auto& c : cases) {
        // Each case starts from a new record, so a level or source read back by the one before
        // cannot pass for this one's result.
        window->StartNewCtrlSettings();
        CtrlSettings.TriggerMethod = QLatin1String(c.method);
        // None of the pinned replies works out to 0.33div. Finding it afterwards therefore means
        // that the level was not written.
        CtrlSettings.EdgeLevel = CtrlSettings.PulseLevel = QStringLiteral("0.33div");
        CtrlSettings.AltCh1TrigType = CtrlSettings.AltCh2TrigType = QStringLiteral("EDGE");
        Rebuild();
        for (const auto& [query, reply] : c.pins)
            sim->PinReply(query, reply);
        Sent();
        Activate(GroupRunning, 4);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        for (const auto& [place, text] : c.nodes)
            EXPECT_EQ(NodeText(place.first, place.second), QString::fromLatin1(text)) << c.name;
        EXPECT_EQ(CtrlSettings.*c.field, QLatin1String(c.stored)) << c.name;
        // Reading the instrument back changes the record but must not mark the control file as
        // modified.
        EXPECT_FALSE(CtrlFileModified) << c.name;
        // A pin left behind would answer later cases too; the CH2 source pinned for the edge cases
        // is one that the simulator should not go on giving.
        for (const auto& [query, reply] : c.pins)
            sim->UnpinReply(query);
    }
    // The alternative case runs last and its read-back ends on the second channel, so the
    // instrument is left there. The command says CHANNEL2, the stored setting reads CH2.
    EXPECT_EQ(sim->Setting(":TRIGGER:ALTERNATION:SOURCE"), "CH2");
}

TEST_F(CtrlNodeActionsTest, ForceTriggerAndResetSendOneCommandAndKeepTheRecord)
{
    // A full copy, since the fields are compared only after both commands have run.
    const CtrlSettingsRecord before = CtrlSettings;
    const struct {
        int group;
        int item;
        const char* sent;
    } cases[] = {{GroupRunning, 5, ":FORCETRIG"}, {GroupLa, 12, ":LA:POSITION:RESET"}};
    for (const auto& c : cases) {
        Sent();
        Activate(c.group, c.item);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    }
    EXPECT_EQ(answerer.DialogsSeen(), 0);
    EXPECT_EQ(CtrlSettings.Ch1VoltDiv, before.Ch1VoltDiv);
    EXPECT_EQ(CtrlSettings.LaChannelPosition, before.LaChannelPosition);
    // The reset is carried out in the instrument: this is the simulator's state after it, while
    // the record's positions checked above have not followed.
    EXPECT_EQ(sim->Setting(":LA:LOCATION"), "1985229328,4275878552");
}

TEST_F(CtrlNodeActionsTest, AutoSetWaitsThenDownloadsAndGivesThePointerBack)
{
    // During a transfer Auto Set still sends its command, but the download after it is left out,
    // and the file then stays unmodified.
    const struct {
        const char* name;
        bool busy;
        bool downloads;
    } cases[] = {{"idle", false, true}, {"during a transfer", true, false}};
    for (const auto& c : cases) {
        window->StartNewCtrlSettings();
        // Cleared so that a flag found set at the end of the case comes from the download.
        CtrlFileModified = false;
        // The flag is global and is put back directly after the activation, before any check that
        // could end the test early.
        TransferBusy = c.busy;
        // Starting from OFF makes the later ON proof that the simulator acted on :AUTO.
        sim->SetSetting(":CHANNEL2:DISPLAY", "OFF");
        sim->ClearReceived();
        Activate(GroupRunning, 3);
        TransferBusy = false;
        const std::vector<ReceivedCommand> received = sim->Received();
        ASSERT_FALSE(received.empty()) << c.name;
        EXPECT_EQ(received.front().text, ":AUTO") << c.name;
        EXPECT_EQ(received.size() > 1, c.downloads) << c.name;
        if (c.downloads) {
            // The gap between :AUTO and the first query of the download is the pause. The slack
            // allows for commands that do not reach the simulator at perfectly even delays.
            EXPECT_GE(received[1].time - received[0].time, std::chrono::milliseconds(4200) - SimulatorArrivalSlack) << c.name;
            // The instrument chose its settings before the download read them.
            EXPECT_EQ(sim->Setting(":CHANNEL2:DISPLAY"), "ON");
            // 2.000e-04 s is the 200.0us that the record has to hold after the download.
            EXPECT_EQ(sim->Setting(":TIMEBASE:SCALE"), "2.000e-04");
            // ... and the download brought them into the record and the rebuilt tree.
            EXPECT_EQ(CtrlSettings.TimeDiv, QStringLiteral("200.0us"));
            EXPECT_EQ(NodeText(GroupCh2, 2), QStringLiteral("Display [ON]"));
        }
        EXPECT_EQ(CtrlFileModified, c.downloads) << c.name;
        QCoreApplication::processEvents();
        // Qt returns null only when no override cursor is left on its stack, so a single wait
        // pointer that was set and not restored would show here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(CtrlNodeActionsTest, AutoSetGivesThePointerBackWhenTheLinkIsLostInItsPause)
{
    // The connection goes at the very command that starts the pause, so the action has to leave by
    // its failure path, and that path must restore the pointer as well.
    sim->DropLinkAt(":AUTO");
    Activate(GroupRunning, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
