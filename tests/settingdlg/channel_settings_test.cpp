// Checks Run|Stop and the channel settings applied from the value dialog against the
// simulated instrument: the offset limit and its box, the display's scale command, the probe
// with its read-back and pause, and the rulings for replies without numbers and empty picks.
#include "controller_window_test.h"

#include "settingdlg/channel_settings.h"

#include <QMessageBox>

#include <chrono>

namespace {

// Drives nodes of the controller tree end to end and judges the outcome by the commands the
// simulator received, the texts kept in CtrlSettings and the node labels. A test first hands
// AnswerValueDialog a script, and Activate then opens the dialog in which the script runs, so the
// script has to be in place before the node is activated. Sent() returns the logged commands and
// empties the log, which is why scripts call it just before they confirm. WatchBoxes adds a look
// at the screen at the moment a message box appears.
class ChannelSettingsTest : public ControllerWindowTest {
protected:
    // What each message box said, and whether a value dialog was still on the screen then.
    void WatchBoxes()
    {
        dialogOpenAtBox = false;
        answerer.SetMessageWatcher([this](QMessageBox*) {
            // A closed dialog may still be listed among the top-level widgets, so being visible is
            // what counts here, not merely existing.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (qobject_cast<CtrlDialog*>(top) && top->isVisible())
                    dialogOpenAtBox = true;
            }
        });
    }
    // Once set it stays true until WatchBoxes runs again, so a single sighting is remembered
    // across the cases of a loop.
    bool dialogOpenAtBox = false;
};

// The limit depends on the ratio of scale to probe. 1 V at probe 10 and 0.1 V at probe 1 share the
// ratio 0.1, and their limits, 8 V and 0.8 V, differ by the probe's factor of ten. At 0.5 V and
// probe 1 the limit is 40 V on either side of zero, and -40 itself still passes without a box.
TEST_F(ChannelSettingsTest, AnOffsetIsHeldAtTheLimitOfTheScaleAndProbe)
{
    const struct {
        const char* probe;
        const char* scale;
        const char* typed;
        const char* sent;
        const char* stored;
        bool clamped;
    } cases[] = {
        {"10", "1.000e+00", "10", "8", "8.00V", true},
        // 0.8 V at probe 1: a limit that a single-precision number only comes close to.
        {"1", "1.000e-01", "2", "0.8", "800mV", true},
        {"1", "5.000e-01", "-50", "-40", "-40.0V", true},
        {"1", "5.000e-01", "-40", "-40", "-40.0V", false},
        {"1", "5.000e-01", "0.5", "0.5", "500mV", false},
    };
    WatchBoxes();
    for (const auto& c : cases) {
        // Empties the message list so that the count below belongs to this case alone.
        answerer.Clear();
        sim->SetSetting(":CHANNEL1:PROBE", c.probe);
        sim->SetSetting(":CHANNEL1:SCALE", c.scale);
        AnswerValueDialog([&](CtrlDialog& dialog) {
            // Drops whatever was logged before the confirmation, leaving only the commands that
            // the typed value causes.
            Sent();
            TypeAndConfirm(dialog, QLatin1String(c.typed));
        });
        Activate(GroupCh1, 4);
        // The scale and the probe are asked for before the offset goes out, because the limit is
        // worked out from their replies.
        EXPECT_EQ(Sent(), (std::vector<std::string>{":CHANNEL1:SCALE?", ":CHANNEL1:PROBE?",
                                                    std::string(":CHANNEL1:OFFSET ") + c.sent}))
            << c.typed;
        // The command carries the plain number while the record keeps a reading with its unit, so
        // 0.8 is stored as "800mV".
        EXPECT_EQ(CtrlSettings.Ch1Offset, QLatin1String(c.stored)) << c.typed;
        EXPECT_EQ(NodeText(GroupCh1, 4), QStringLiteral("Offset [%1]").arg(QLatin1String(c.stored))) << c.typed;
        // An ASSERT, since the checks below index the first message and must not run on an empty
        // list.
        ASSERT_EQ(answerer.Messages().size(), c.clamped ? 1U : 0U) << c.typed;
        if (c.clamped) {
            EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Position at limit！"));
            EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon);
            EXPECT_EQ(answerer.Messages()[0].buttons, QStringList{QStringLiteral("OK")});
            // The box has to come after the value dialog has closed, not on top of it.
            EXPECT_FALSE(dialogOpenAtBox);
        }
    }
}

// "OVER" gives no scale to work with, so the limit already held decides. Typed 100 goes out
// unchanged while there is no limit, and as 8 when the limit is 8.
TEST_F(ChannelSettingsTest, AScaleReplyWithoutANumberKeepsTheLimitAndNoLimitYetLetsTheValueThrough)
{
    sim->PinReply(":CHANNEL2:SCALE?", "OVER");
    const struct {
        std::optional<float> limit;
        const char* sent;
        bool clamped;
    } cases[] = {{std::nullopt, ":CHANNEL2:OFFSET 100", false}, {8.0F, ":CHANNEL2:OFFSET 8", true}};
    for (const auto& c : cases) {
        answerer.Clear();
        // Seeds the shared limit before the dialog opens, which stands in for what an earlier
        // offset change would have left.
        OffsetLimit = c.limit;
        AnswerValueDialog([&](CtrlDialog& dialog) {
            Sent();
            TypeAndConfirm(dialog, QStringLiteral("100"));
        });
        Activate(GroupCh2, 4);
        // Only the last command is compared, as the queries made for the limit come before it.
        EXPECT_EQ(Sent().back(), c.sent);
        EXPECT_EQ(OffsetLimit, c.limit);
        EXPECT_EQ(answerer.Messages().size(), c.clamped ? 1U : 0U);
    }
}

// The scale command is divided by the probe: "1.00V" at 10X goes out as 100MV, while "500mV" at 1X
// stays 500MV. Switching a channel off sends no scale.
TEST_F(ChannelSettingsTest, SwitchingAChannelOnSendsItsScaleForItsProbe)
{
    const struct {
        int group;
        const char* voltDiv;
        const char* probe;
        const char* word;
        std::vector<std::string> sent;
    } cases[] = {
        {GroupCh2, "500mV", "1X", "ON", {":CHANNEL2:DISPLAY ON", ":CHANNEL2:SCALE 500MV"}},
        {GroupCh2, "500mV", "1X", "OFF", {":CHANNEL2:DISPLAY OFF"}},
        {GroupCh1, "1.00V", "10X", "ON", {":CHANNEL1:DISPLAY ON", ":CHANNEL1:SCALE 100MV"}},
    };
    for (const auto& c : cases) {
        // Selects which channel's fields are seeded. The display starts at the opposite word, so
        // that the pick is a real change.
        const bool ch1 = c.group == GroupCh1;
        (ch1 ? CtrlSettings.Ch1VoltDiv : CtrlSettings.Ch2VoltDiv) = QLatin1String(c.voltDiv);
        (ch1 ? CtrlSettings.Ch1Probe : CtrlSettings.Ch2Probe) = QLatin1String(c.probe);
        (ch1 ? CtrlSettings.Ch1Display : CtrlSettings.Ch2Display) = QLatin1String(std::string(c.word) == "ON" ? "OFF" : "ON");
        // The settings were written straight into the record, so the tree has to be built again to
        // match them.
        Rebuild();
        AnswerValueDialog([&](CtrlDialog& dialog) {
            Sent();
            PickAndConfirm(dialog, QLatin1String(c.word));
        });
        Activate(c.group, 2);
        // Comparing the whole list also proves that nothing follows DISPLAY OFF.
        EXPECT_EQ(Sent(), c.sent) << c.word;
        EXPECT_EQ(NodeText(c.group, 2), QStringLiteral("Display [%1]").arg(QLatin1String(c.word)));
    }
}

TEST_F(ChannelSettingsTest, AProbeChangeReadsTheScaleAndOffsetBackAfterItsPause)
{
    // These are the simulator's values, which the nodes can only show if they are read back after
    // the probe command.
    sim->SetSetting(":CHANNEL1:SCALE", "2.000e+00");
    sim->SetSetting(":CHANNEL1:OFFSET", "-2.000e-01");
    AnswerValueDialog([&](CtrlDialog& dialog) {
        sim->ClearReceived();
        PickAndConfirm(dialog, QStringLiteral("100X"));
    });
    Activate(GroupCh1, 7);
    // Received() is used in place of Sent() because the arrival times are needed as well as the
    // texts.
    const std::vector<ReceivedCommand> received = sim->Received();
    ASSERT_EQ(received.size(), 3U);
    EXPECT_EQ(received[0].text, ":CHANNEL1:PROBE 100");
    EXPECT_EQ(received[1].text, ":CHANNEL1:SCALE?");
    EXPECT_EQ(received[2].text, ":CHANNEL1:OFFSET?");
    // A lower bound only: the first query may not arrive sooner than 400 ms after the probe
    // command, less the slack allowed for arrival times.
    EXPECT_GE(received[1].time - received[0].time, std::chrono::milliseconds(400) - SimulatorArrivalSlack);
    EXPECT_EQ(NodeText(GroupCh1, 7), QStringLiteral("Probe [100X]"));
    EXPECT_EQ(NodeText(GroupCh1, 3), QStringLiteral("Volt/Div [2.00V]"));
    EXPECT_EQ(NodeText(GroupCh1, 4), QStringLiteral("Offset [-200mV]"));
}

TEST_F(ChannelSettingsTest, AnEmptyProbePickStoresAndSendsNothing)
{
    // "3X" is not among the dialog's choices, so the list opens with nothing selected and OK
    // confirms an empty pick.
    CtrlSettings.Ch1Probe = QStringLiteral("3X");
    Rebuild();
    AnswerValueDialog([&](CtrlDialog& dialog) {
        Sent();
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    Activate(GroupCh1, 7);
    EXPECT_TRUE(shown.selected.isEmpty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CtrlSettings.Ch1Probe, QStringLiteral("3X"));
    // The record counts as modified even though the empty pick changed no setting.
    EXPECT_TRUE(CtrlFileModified);
}

TEST_F(ChannelSettingsTest, RunAndStopAndTheListSettingsSendTheirTokens)
{
    const struct {
        int group;
        int item;
        const char* pick;
        const char* sent;
    } cases[] = {
        {GroupRunning, 2, "STOP", ":STOP"},
        {GroupRunning, 2, "RUN", ":RUN"},
        {GroupCh2, 5, "GND", ":CHANNEL2:COUPLING GND"},
        {GroupCh1, 6, "ON", ":CHANNEL1:BWLIMIT ON"},
    };
    for (const auto& c : cases) {
        AnswerValueDialog([&](CtrlDialog& dialog) {
            Sent();
            PickAndConfirm(dialog, QLatin1String(c.pick));
        });
        Activate(c.group, c.item);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
        // Only the end of the label is compared, since the text before the brackets differs from
        // node to node.
        EXPECT_TRUE(NodeText(c.group, c.item).endsWith(QStringLiteral("[%1]").arg(QLatin1String(c.pick)))) << c.sent;
    }
    // Depends on the order of the rows: STOP is sent first and RUN after it, so the simulator ends
    // up running.
    EXPECT_EQ(sim->Setting(":TRIGGER:STATUS"), "RUN");
    EXPECT_EQ(sim->Setting(":CHANNEL2:COUPLING"), "GND");
}

} // namespace

namespace {

// The picks and the node labels are in the chosen language, but the commands stay the same tokens
// as in English.
TEST_F(ChannelSettingsTest, KeysAreTheLabelsOfTheCurrentLanguage)
{
    Language = 0;
    LoadMessageTexts(0);
    LoadSettingValueNames(0);
    LoadCtrlTreeLabels(0);
    // Starts a new record after the words and labels are loaded, so that it is not left with those
    // of the previous language.
    window->StartNewCtrlSettings();
    const struct {
        int group;
        int item;
        // An index into SettingValueNames, so the row holds for whichever language is loaded.
        int word;
        const char* sent;
    } cases[] = {{GroupRunning, 2, WordStop, ":STOP"}, {GroupCh2, 5, WordGnd, ":CHANNEL2:COUPLING GND"}};
    for (const auto& c : cases) {
        AnswerValueDialog([&](CtrlDialog& dialog) {
            Sent();
            PickAndConfirm(dialog, SettingValueNames[c.word]);
        });
        Activate(c.group, c.item);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
        EXPECT_TRUE(NodeText(c.group, c.item).endsWith(QStringLiteral("[%1]").arg(SettingValueNames[c.word])));
    }
    // The key joins the channel's label and the item's label, and it still names the last node
    // opened, CH2's coupling.
    EXPECT_EQ(CtrlEditKey, CtrlTreeLabels[LCh2] + CtrlTreeLabels[LCoupling]);
    // The language and its tables are shared with the other tests, which compare English texts.
    // The checks above are EXPECTs, so a failure there still reaches this restoration.
    Language = 1;
    LoadMessageTexts(1);
    LoadSettingValueNames(1);
    LoadCtrlTreeLabels(1);
}

} // namespace
