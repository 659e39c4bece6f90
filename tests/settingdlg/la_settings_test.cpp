// Checks the logic analyser's settings applied from the value dialog against the simulated
// instrument: the group and line display with the analyser's own display following the
// sixteen lines, positions kept in what the instrument reports, the family and user
// thresholds with their read-back and pause, and the copy into a digital trigger's level.
#include "controller_window_test.h"

#include <chrono>

namespace {

class LaSettingsTest : public ControllerWindowTest {
protected:
    // Every line OFF but those listed, the record's groups as given, the tree built.
    void LinesOn(std::initializer_list<int> lines)
    {
        for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
            CtrlSettings.LaChannelDisplay[item] = QStringLiteral("OFF");
        for (const int line : lines)
            CtrlSettings.LaChannelDisplay[16 - line] = QStringLiteral("ON");
        CtrlSettings.LaHighByteDisplay = CtrlSettings.LaLowByteDisplay = QStringLiteral("ON");
        Rebuild();
    }

    void Choose(int row, int item, const char* pick)
    {
        AnswerValueDialog([pick, this](CtrlDialog& dialog) {
            Sent();
            PickAndConfirm(dialog, QLatin1String(pick));
        });
        Activate(row, item);
    }
};

TEST_F(LaSettingsTest, TheAnalysersDisplayFollowsItsSixteenLines)
{
    const struct {
        const char* name;
        std::initializer_list<int> on;
        int item;
        const char* pick;
        std::vector<std::string> sent;
        const char* laDisplay;
    } cases[] = {
        {"D15-D8 off with D3 on", {3, 12}, 2, "OFF", {":LA:GROUP2 OFF", ":LA:DISPLAY ON"}, "ON"},
        {"the last line off", {3}, 17, "OFF", {":DIGITAL3:TURN OFF", ":LA:DISPLAY OFF"}, "OFF"},
        {"D3 on alone", {}, 17, "ON", {":DIGITAL3:TURN ON", ":LA:DISPLAY ON"}, "ON"},
    };
    for (const auto& c : cases) {
        LinesOn(c.on);
        const QString lowGroup = NodeText(RowLaDisplay, 3);
        Choose(RowLaDisplay, c.item, c.pick);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(CtrlSettings.LaDisplay, QLatin1String(c.laDisplay)) << c.name;
        EXPECT_EQ(NodeText(RowLaDisplay, 3), lowGroup) << c.name;
    }
    // The group turned off every line under it, in the record and the tree.
    LinesOn({12});
    Choose(RowLaDisplay, 2, "OFF");
    for (int line = 8; line <= 15; ++line) {
        EXPECT_EQ(CtrlSettings.LaChannelDisplay[16 - line], QStringLiteral("OFF")) << line;
        EXPECT_EQ(NodeText(RowLaDisplay, 20 - line), QStringLiteral("D%1 [OFF]").arg(line));
    }
    EXPECT_EQ(NodeText(RowLaDisplay, 2), QStringLiteral("D15-D8 [OFF]"));
    // The instrument keeps D3, which the group left alone.
    EXPECT_EQ(sim->Setting(":LA:STATUS"), "8");
}

TEST_F(LaSettingsTest, ALinePositionIsSentAndKeptByTheInstrument)
{
    Choose(RowLaPosition, 8, "5");
    EXPECT_EQ(Sent(), std::vector<std::string>{":DIGITAL12:POSITION 5"});
    EXPECT_EQ(CtrlSettings.LaChannelPosition[4], QStringLiteral("5"));
    EXPECT_EQ(NodeText(RowLaPosition, 8), QStringLiteral("D12 [5]"));
    EXPECT_EQ(sim->Setting(":LA:LOCATION"), "0,327680");
}

TEST_F(LaSettingsTest, AFamilyThresholdIsCopiedIntoADigitalTriggersLevelOnly)
{
    const struct {
        const char* source;
        const char* level;
    } cases[] = {{"D2", "ECL"}, {"CH1", "0.00div"}};
    for (const auto& c : cases) {
        window->StartNewCtrlSettings();
        CtrlSettings.EdgeSource = QLatin1String(c.source);
        CtrlSettings.EdgeLevel = QStringLiteral("0.00div");
        Rebuild();
        Choose(GroupLa, 11, "ECL");
        EXPECT_EQ(Sent(), std::vector<std::string>{":LA:THRESHOLD ECL"}) << c.source;
        EXPECT_EQ(NodeText(GroupLa, 11), QStringLiteral("Threshold [ECL]"));
        EXPECT_EQ(CtrlSettings.EdgeLevel, QLatin1String(c.level)) << c.source;
        EXPECT_EQ(NodeText(GroupTrigger, 7), QStringLiteral("Level [%1]").arg(QLatin1String(c.level))) << c.source;
    }
}

TEST_F(LaSettingsTest, AUserThresholdStoresOnlyTheInstrumentsAnswer)
{
    const struct {
        const char* pinned;
        const char* stored;
    } cases[] = {{nullptr, "2.00V"}, {"User", "TTL"}};
    for (const auto& c : cases) {
        window->StartNewCtrlSettings();
        if (c.pinned)
            sim->PinReply(":LA:THRESHOLD?", c.pinned);
        AnswerValueDialog([](CtrlDialog& dialog) {
            Pick(dialog, QStringLiteral("USER"));
            TypeAndConfirm(dialog, QStringLiteral("2"));
        });
        sim->ClearReceived();
        Activate(GroupLa, 11);
        const std::vector<ReceivedCommand> received = sim->Received();
        ASSERT_EQ(received.size(), 2U);
        EXPECT_EQ(received[0].text, ":LA:THRESHOLD 2.0V");
        EXPECT_EQ(received[1].text, ":LA:THRESHOLD?");
        EXPECT_GE(received[1].time - received[0].time, std::chrono::milliseconds(300) - SimulatorArrivalSlack);
        EXPECT_EQ(CtrlSettings.LaThreshold, QLatin1String(c.stored));
        EXPECT_EQ(NodeText(GroupLa, 11), QStringLiteral("Threshold [%1]").arg(QLatin1String(c.stored)));
        sim->UnpinReply(":LA:THRESHOLD?");
    }
}

} // namespace
