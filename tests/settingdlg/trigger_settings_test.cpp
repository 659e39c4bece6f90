// The trigger items against the simulated instrument: levels sent in volts of the reported
// source, the times sent upper-cased and kept as the instrument reports them with their
// pauses, the words and plain texts sent, the pattern codes, and the empty source choice.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "instrument_test.h"
#include "settingdlg/trigger_settings.h"

namespace {

using Texts = std::vector<std::string>;

class TriggerSettingsTest : public InstrumentTest {
protected:
    // The labels are loaded and the tree is set as the view before any test builds it. Connect
    // comes last, and the tests then use the simulator directly.
    void SetUp() override
    {
        InstrumentTest::SetUp();
        LoadCtrlTreeLabels(1);
        CtrlTreeView = &tree;
        Connect();
    }

    // The view is taken away before the rebuild, so the rebuild does not reach `tree`, whose
    // change handler in one test refers to locals that have ended by now.
    void TearDown() override
    {
        CtrlTreeView = nullptr;
        BuildCtrlTree();
        InstrumentTest::TearDown();
    }

    // Starts a case from fresh settings. The tree is built after the method is chosen, because the
    // method decides its rows, and the received texts are cleared last, so a test sees only what
    // its own calls send.
    void UseMethod(int word)
    {
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        CtrlSettings.TriggerMethod = SettingValueNames[word];
        BuildCtrlTree();
        sim->ClearReceived();
    }

    // A missing node gives an empty text, so a wrong row number shows up as a failed comparison
    // and not as a crash.
    QString Node(int group, int item) const
    {
        const QTreeWidgetItem* node = CtrlNode(group, item);
        return node ? node->text(0) : QString();
    }

    QTreeWidget tree;
};

// A level picked in divisions and the texts it must cause, beginning with the question for the
// source, since the instrument's answer and not the stored setting decides the scale.
struct LevelCase {
    int method;
    std::vector<std::pair<std::string, std::string>> pinned;
    int label;
    const char* level;
    Texts sent;
};

TEST_F(TriggerSettingsTest, LevelsGoOutInVoltsOfTheReportedSource)
{
    // Divisions are multiplied by the volts per division of the reported source: 1.20 x 0.5 = 0.6
    // for channel 1 and 0.40 x 2 = 0.8 for channel 2, each after a scale query. EXT counts 0.2
    // volts per division, so -2.00 gives -0.4, and EXT5 counts one volt, so -2.00 gives -2. For
    // the AC line and a digital line the command carries 0 whatever was picked.
    const LevelCase cases[] = {
        {WordEdge, {{":CHANNEL1:SCALE", "5.000e-01"}}, LLevel, "1.20div",
         {":TRIGGER:EDGE:SOURCE?", ":CHANNEL1:SCALE?", ":TRIGGER:EDGE:LEVEL 0.6"}},
        {WordPulse, {{":TRIGGER:PULSE:SOURCE", "EXT"}}, LLevel, "-2.00div",
         {":TRIGGER:PULSE:SOURCE?", ":TRIGGER:PULSE:LEVEL -0.4"}},
        {WordVideo, {{":TRIGGER:VIDEO:SOURCE", "EXT5"}}, LLevel, "-2.00div",
         {":TRIGGER:VIDEO:SOURCE?", ":TRIGGER:VIDEO:LEVEL -2"}},
        {WordEdge, {{":TRIGGER:EDGE:SOURCE", "ACLINE"}}, LLevel, "1.00div",
         {":TRIGGER:EDGE:SOURCE?", ":TRIGGER:EDGE:LEVEL 0"}},
        {WordEdge, {{":TRIGGER:EDGE:SOURCE", "D3"}}, LLevel, "1.00div",
         {":TRIGGER:EDGE:SOURCE?", ":TRIGGER:EDGE:LEVEL 0"}},
        {WordSlope, {{":TRIGGER:SLOPE:SOURCE", "CH2"}, {":CHANNEL2:SCALE", "2.000e+00"}}, LLevelA, "0.40div",
         {":TRIGGER:SLOPE:SOURCE?", ":CHANNEL2:SCALE?", ":TRIGGER:SLOPE:LEVELA 0.8"}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.sent.back());
        UseMethod(c.method);
        // Pinned after UseMethod and before the item is applied, as the source and scale are asked
        // during the call.
        for (const auto& [header, value] : c.pinned)
            sim->SetSetting(header, value);
        ApplyTriggerListItem(c.label, QString::fromLatin1(c.level));
        EXPECT_EQ(ReceivedTexts(), c.sent);
        const QString node = CtrlTreeLabels[c.label] + QStringLiteral(" [") + QString::fromLatin1(c.level) + QLatin1Char(']');
        // The level's row depends on how many items the method lists before it: 7 for edge, 9 for
        // slope, 8 for pulse and video.
        const int item = c.method == WordEdge ? 7 : c.method == WordSlope ? 9 : 8;
        EXPECT_EQ(Node(GroupTrigger, item), node);
    }
    // UseMethod resets the settings in each round, so this holds only while the slope case stays
    // the last one in the table.
    EXPECT_EQ(CtrlSettings.SlopeLevelA, QStringLiteral("0.40div"));
}

TEST_F(TriggerSettingsTest, LevelShowsBeforeAskingTheSourceAndLevelAOnlyAfterSending)
{
    // How many commands the instrument had received when the node changed.
    std::size_t receivedAtChange = 99;
    // The handler overwrites the count at each change, so it ends up with the count at the last
    // change of the tree.
    QObject::connect(&tree, &QTreeWidget::itemChanged,
                     [&](QTreeWidgetItem*, int) { receivedAtChange = sim->Received().size(); });
    UseMethod(WordEdge);
    ApplyTriggerListItem(LLevel, QStringLiteral("1.00div"));
    EXPECT_EQ(receivedAtChange, 0u);
    UseMethod(WordSlope);
    // Set again after UseMethod, whose rebuild may itself have changed items. 99 is far above the
    // few texts sent here, so it can't be mistaken for a real count.
    receivedAtChange = 99;
    ApplyTriggerListItem(LLevelA, QStringLiteral("1.00div"));
    // Equal to the full count, so the node changed after the last command had gone out.
    EXPECT_EQ(receivedAtChange, ReceivedTexts().size());
    EXPECT_EQ(ReceivedTexts().back(), ":TRIGGER:SLOPE:LEVELA 1");
}

struct TimeCase {
    int method;
    int label;
    double seconds;
    const char* sent;
    const char* kept;
    int item;
    std::chrono::milliseconds leastBeforeReadBack;
};

TEST_F(TriggerSettingsTest, TimesGoOutUpperCasedAndKeepTheInstrumentsValue)
{
    using std::chrono::milliseconds;
    // The unit is chosen by size and sent in capitals: 0.0005 seconds go out as 0.5MS, 2e-5 as
    // 0.02MS and zero as 0.0NS. The text kept comes from the reply and is written differently,
    // 500us and 20.0us. The holdoff's row changes with the method, 9, 10 or 12.
    const TimeCase cases[] = {
        {WordEdge, LHoldoff, 0.0005, ":TRIGGER:HOLDOFF 0.5MS", "500us", 9, milliseconds(300)},
        {WordPulse, LHoldoff, 2, ":TRIGGER:HOLDOFF 2.0S", "2.00s", 10, milliseconds(300)},
        {WordSlope, LHoldoff, 0, ":TRIGGER:HOLDOFF 0.0NS", "0.00s", 12, milliseconds(300)},
        {WordPulse, LPulseWidth, 2e-5, ":TRIGGER:PULSE:WIDTH 0.02MS", "20.0us", 5, milliseconds(200)},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.sent);
        UseMethod(c.method);
        ApplyTriggerTime(c.label, c.seconds);
        const auto received = sim->Received();
        // Just the command and the query that reads the value back. It is an assertion because
        // both entries are indexed below.
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].text, c.sent);
        EXPECT_EQ(received[1].text.back(), '?');
        // Only a lower bound is checked, since a busy machine may make the pause longer. The slack
        // allows for the times being taken on arrival.
        EXPECT_GE(received[1].time - received[0].time, c.leastBeforeReadBack - SimulatorArrivalSlack);
        EXPECT_EQ(Node(GroupTrigger, c.item), CtrlTreeLabels[c.label] + QStringLiteral(" [") + QString::fromLatin1(c.kept) + QLatin1Char(']'));
    }
}

TEST_F(TriggerSettingsTest, ListItemsSendTheirTokensOrTheTextUnchanged)
{
    UseMethod(WordVideo);
    ApplyTriggerListItem(LSync, SettingValueNames[WordAllLines]);
    ApplyTriggerListItem(LLineNumber, QStringLiteral("525"));
    ApplyTriggerListItem(LSensitivity, QStringLiteral("0.50div"));
    // The sync word is turned into the token ALLLINES, whereas the line number and the sensitivity
    // go out as picked, the latter with its "div".
    EXPECT_EQ(ReceivedTexts(), (Texts{":TRIGGER:VIDEO:MODE ALLLINES", ":TRIGGER:VIDEO:LINE 525",
                                      ":TRIGGER:VIDEO:SENSITIVITY 0.50div"}));
    EXPECT_EQ(CtrlSettings.VideoSync, SettingValueNames[WordAllLines]);
    EXPECT_EQ(Node(GroupTrigger, 6), CtrlTreeLabels[LLineNumber] + QStringLiteral(" [525]"));

    // An empty source choice is kept and shown, and sends nothing.
    UseMethod(WordEdge);
    ApplyTriggerListItem(LSource, QString());
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_EQ(CtrlSettings.EdgeSource, QString());
    EXPECT_EQ(Node(GroupTrigger, 3), CtrlTreeLabels[LSource] + QStringLiteral(" []"));
}

TEST_F(TriggerSettingsTest, ACodeSendsTheWholePatternOfTheCurrentMethod)
{
    UseMethod(WordPattern);
    // Written directly into the settings, so nothing is sent and the pattern starts with every
    // code low.
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
        CtrlSettings.PatternCode[item] = QStringLiteral("L");
    ApplyTriggerCode(0, QStringLiteral("H"));
    ApplyTriggerCode(1, QStringLiteral("H"));
    ApplyTriggerCode(2, QStringLiteral("X"));
    ApplyTriggerCode(5, CtrlTreeLabels[LabelRising]);
    const Texts received = ReceivedTexts();
    ASSERT_EQ(received.size(), 4u);
    // D0 and D1 high give the value 1 + 2 = 3. The X at D2 takes its bit out of the mask: 65535 -
    // 4 = 65531.
    EXPECT_EQ(received[2], ":TRIGGER:PATTERN:PATTERN 3,65531");
    // An edge on D5 leaves value and mask as they are and appends the code's number and the edge,
    // here 5 and 1 for rising.
    EXPECT_EQ(received[3], ":TRIGGER:PATTERN:PATTERN 3,65531,5,1");
    // The array runs against the code numbers: D0 is kept at 16 - 0 = 16, and D15 below at 16 - 15
    // = 1. The tree rows run the same way, 20 for D0 and 5 for D15.
    EXPECT_EQ(CtrlSettings.PatternCode[16], QStringLiteral("H"));
    EXPECT_EQ(Node(RowTriggerCode, 20), QStringLiteral("D0 [H]"));

    UseMethod(WordDuration);
    // A copy to show that a code set under the duration method does not reach the pattern method's
    // codes.
    const CtrlArray patternBefore = CtrlSettings.PatternCode;
    ApplyTriggerCode(15, QStringLiteral("X"));
    EXPECT_EQ(CtrlSettings.DurationCode[1], QStringLiteral("X"));
    EXPECT_EQ(CtrlSettings.PatternCode, patternBefore);
    ASSERT_EQ(ReceivedTexts().size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this checks the beginning
    // and leaves the numbers open.
    EXPECT_EQ(ReceivedTexts()[0].rfind(":TRIGGER:DURATION:PATTERN ", 0), 0u);
    EXPECT_EQ(Node(RowTriggerCode, 5), QStringLiteral("D15 [X]"));
}

}  // namespace
