// The alternate-trigger items of one channel against the simulated instrument: the source
// selection and its pause before each item, the type's token and the channel's own fields and
// nodes, levels in volts of the channel, typed times read back, letters stopping after the
// selection, and a new type re-read before the type command and shown after the rebuild, in
// either language.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "instrument_test.h"
#include "settingdlg/alternate_trigger_settings.h"

namespace {

using Texts = std::vector<std::string>;
using std::chrono::milliseconds;

// Changes alternate-trigger items of one channel at a time and checks the order and spacing of the
// commands, the record and the tree. The instrument has one set of alternation commands for both
// channels, so a source selection has to come before the item it is meant for. The two channels
// start with different types, edge and video, so that a mix-up between them shows. UseLanguage
// resets the record, the tree and the list of received commands together, and tests that change a
// type by hand rebuild the tree themselves.
class AlternateTriggerTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        CtrlTreeView = &tree;
        // Connected before UseLanguage, whose last step empties the simulator's list, so that a
        // test does not see the traffic of connecting.
        Connect();
        UseLanguage(1);
    }

    void TearDown() override
    {
        // Cleared before the rebuild, because the tree is a member and is destroyed with the
        // fixture.
        CtrlTreeView = nullptr;
        BuildCtrlTree();
        Language = 1;
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        InstrumentTest::TearDown();
    }

    void UseLanguage(int language)
    {
        Language = language;
        LoadSettingValueNames(language);
        LoadCtrlTreeLabels(language);
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        // The types are kept as words of the current language, so they are set after the names are
        // loaded and before the tree is built from them.
        CtrlSettings.TriggerMethod = SettingValueNames[WordAlternative];
        CtrlSettings.AltCh1TrigType = SettingValueNames[WordEdge];
        CtrlSettings.AltCh2TrigType = SettingValueNames[WordVideo];
        BuildCtrlTree();
        sim->ClearReceived();
    }

    QString Node(int row, int item) const
    {
        const QTreeWidgetItem* node = CtrlNode(row, item);
        // A missing node gives an empty string, so a comparison fails with a readable message
        // instead of crashing the test.
        return node ? node->text(0) : QString();
    }

    QTreeWidget tree;
};

TEST_F(AlternateTriggerTest, ListItemsSelectTheChannelThenSendForItsType)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // At 0.5 V per division a level of 1.20div goes out as 1.20 * 0.5 = 0.6 volts, while the
        // sensitivity goes out in divisions as it was chosen.
        sim->SetSetting(":CHANNEL2:SCALE", "5.000e-01");
        const struct {
            std::uint8_t channel;
            int label;
            QString text;
            const char* sent;
        } cases[] = {
            {2, LLevel, QStringLiteral("1.20div"), ":TRIGGER:ALTERNATION:VIDEO:LEVEL 0.6"},
            {2, LSensitivity, QStringLiteral("0.50div"), ":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY 0.50div"},
            {2, LLineNumber, QStringLiteral("525"), ":TRIGGER:ALTERNATION:VIDEO:LINE 525"},
            {2, LSync, SettingValueNames[WordAllLines], ":TRIGGER:ALTERNATION:VIDEO:MODE ALLLINES"},
            {1, LCoupling, SettingValueNames[WordHf], ":TRIGGER:ALTERNATION:EDGE:COUPLING HF"},
            {1, LSlope, SettingValueNames[WordFalling], ":TRIGGER:ALTERNATION:EDGE:SLOPE NEGATIVE"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sent);
            // Copied so that the other channel's field can be compared with its value before the
            // call.
            const CtrlSettingsRecord before = CtrlSettings;
            ApplyAltTriggerListItem(c.channel, c.label, c.text);
            const auto received = sim->Received();
            sim->ClearReceived();
            // The number of commands is left open: the first must be the selection and the last
            // the item, and others may come between.
            ASSERT_GE(received.size(), 2u);
            EXPECT_EQ(received.front().text,
                      c.channel == 1 ? ":TRIGGER:ALTERNATION:SOURCE CHANNEL1" : ":TRIGGER:ALTERNATION:SOURCE CHANNEL2");
            EXPECT_GE(received[1].time - received[0].time, milliseconds(300) - SimulatorArrivalSlack);
            EXPECT_EQ(received.back().text, c.sent);
            // The place depends on the channel's type as well as the label. For the level of
            // channel 2, a video channel, ch2Field must hold 1.20div and ch1Field must be
            // unchanged.
            const std::optional<AltTriggerPlace> place =
                AltTriggerItemPlace(c.channel == 1 ? CtrlSettings.AltCh1TrigType : CtrlSettings.AltCh2TrigType, c.label);
            // Asserted, because the optional is dereferenced in the lines that follow.
            ASSERT_TRUE(place);
            EXPECT_EQ(CtrlSettings.*(c.channel == 1 ? place->ch1Field : place->ch2Field), c.text);
            EXPECT_EQ(CtrlSettings.*(c.channel == 1 ? place->ch2Field : place->ch1Field),
                      before.*(c.channel == 1 ? place->ch2Field : place->ch1Field));
            EXPECT_EQ(Node(c.channel == 1 ? RowTriggerCh1 : RowTriggerCh2, place->item),
                      CtrlValueText(CtrlTreeLabels[c.label], c.text));
        }
    }
}

TEST_F(AlternateTriggerTest, TypedTimesGoOutUpperCasedAndKeepTheReadBack)
{
    // The pulse width belongs to the pulse type, so channel 2 is switched from video and the tree
    // rebuilt to hold its node.
    CtrlSettings.AltCh2TrigType = SettingValueNames[WordPulse];
    BuildCtrlTree();
    // The time is passed as a callable that yields seconds: 2e-5 s is sent as 0.02MS and, after
    // the query, kept as 20.0us.
    ASSERT_TRUE(ApplyAltTriggerTime(2, LPulseWidth, [] { return std::optional<double>(2e-5); }));
    auto received = sim->Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].text, ":TRIGGER:ALTERNATION:SOURCE CHANNEL2");
    EXPECT_EQ(received[1].text, ":TRIGGER:ALTERNATION:PULSE:TIME 0.02MS");
    EXPECT_EQ(received[2].text, ":TRIGGER:ALTERNATION:PULSE:TIME?");
    // Both gaps are checked, since the instrument needs time after the selection and again before
    // it is asked for the value.
    EXPECT_GE(received[1].time - received[0].time, milliseconds(250) - SimulatorArrivalSlack);
    EXPECT_GE(received[2].time - received[1].time, milliseconds(250) - SimulatorArrivalSlack);
    EXPECT_EQ(CtrlSettings.AltCh2PulseWidth, QStringLiteral("20.0us"));
    EXPECT_EQ(Node(RowTriggerCh2, 8), CtrlValueText(CtrlTreeLabels[LPulseWidth], QStringLiteral("20.0us")));

    // The holdoff of a video channel; letters stop after the selection.
    sim->ClearReceived();
    // The command follows the channel's type, so a holdoff on a video channel goes to the VIDEO
    // branch; 0.0005 s is sent as 0.5MS and kept as 500us.
    CtrlSettings.AltCh1TrigType = SettingValueNames[WordVideo];
    BuildCtrlTree();
    ASSERT_TRUE(ApplyAltTriggerTime(1, LHoldoff, [] { return std::optional<double>(0.0005); }));
    EXPECT_EQ(sim->Received()[1].text, ":TRIGGER:ALTERNATION:VIDEO:HOLDOFF 0.5MS");
    EXPECT_EQ(CtrlSettings.AltCh1VideoHoldoff, QStringLiteral("500us"));
    sim->ClearReceived();
    const QString kept = CtrlSettings.AltCh1VideoHoldoff;
    // An empty optional stands for input that is no number. The selection has gone out by then, so
    // the call returns false with that one command sent and the field as it was.
    EXPECT_FALSE(ApplyAltTriggerTime(1, LHoldoff, [] { return std::optional<double>(); }));
    EXPECT_EQ(ReceivedTexts(), (Texts{":TRIGGER:ALTERNATION:SOURCE CHANNEL1"}));
    EXPECT_EQ(CtrlSettings.AltCh1VideoHoldoff, kept);
}

TEST_F(AlternateTriggerTest, ANewTypeIsReadBeforeTheTypeCommandAndTouchesOnlyItsChannel)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // Opened beforehand, because the type change rebuilds the tree and the open state has to
        // survive it.
        SetCtrlNodeExpanded(GroupTrigger, 0, true);
        SetCtrlNodeExpanded(GroupTrigger, RowTriggerCh2, true);
        // The simulator holds this time per source, so the value is stored for channel 2;
        // 3.000e-06 s is later shown as 3.00us.
        sim->SetSetting(":TRIGGER:ALTERNATION:SLOPE:TIME CHANNEL2", "3.000e-06");
        const CtrlSettingsRecord before = CtrlSettings;
        const QString ch1Level = Node(RowTriggerCh1, 17);
        ApplyAltTrigType(2, SettingValueNames[WordSlope]);
        const Texts received = ReceivedTexts();
        ASSERT_GE(received.size(), 3u);
        // The scale is asked for first, then the channel is selected, and the type command closes
        // the sequence after the new type's values have been read.
        EXPECT_EQ(received[0], ":CHANNEL2:SCALE?");
        EXPECT_EQ(received[1], ":TRIGGER:ALTERNATION:SOURCE CHANNEL2");
        EXPECT_EQ(received.back(), ":TRIGGER:ALTERNATION:TYPE SLOPE");
        // Counted over the whole list, so a second reading of the same value would fail the test.
        EXPECT_EQ(std::count(received.begin(), received.end(), ":TRIGGER:ALTERNATION:SLOPE:TIME?"), 1);
        EXPECT_EQ(CtrlSettings.AltCh2TrigType, SettingValueNames[WordSlope]);
        EXPECT_EQ(CtrlSettings.AltCh2SlopeTime, QStringLiteral("3.00us"));
        EXPECT_EQ(CtrlSettings.AltCh1TrigType, before.AltCh1TrigType);
        EXPECT_EQ(CtrlSettings.AltCh1EdgeLevel, before.AltCh1EdgeLevel);
        // The rebuilt CH2 branch shows the slope items, CH1's is as it was.
        EXPECT_EQ(Node(RowTriggerCh2, 5), CtrlValueText(CtrlTreeLabels[LTrigType], SettingValueNames[WordSlope]));
        // The slope time's node belongs to the new type, so finding it filled shows that the tree
        // was rebuilt after the values were read.
        EXPECT_EQ(Node(RowTriggerCh2, 10), CtrlValueText(CtrlTreeLabels[LSlopeTime], QStringLiteral("3.00us")));
        EXPECT_EQ(Node(RowTriggerCh1, 17), ch1Level);
        EXPECT_TRUE(CtrlNode(GroupTrigger, RowTriggerCh2)->isExpanded());
        // Channel 1's branch was not opened, so the rebuild must restore each branch's own state
        // and not open them all.
        EXPECT_FALSE(CtrlNode(GroupTrigger, RowTriggerCh1)->isExpanded());
    }
}

}  // namespace
