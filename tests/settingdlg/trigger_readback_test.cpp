// The trigger read-back against the simulated instrument: the level of each kind of source in
// divisions, the analyser's threshold for a digital source, the AC line's level left alone,
// the pattern trigger reading only its own items, the exact road of a change to alternate
// triggering, the alternate sync words, a lost link keeping every field, and the tree after a
// change in both languages.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "instrument_test.h"
#include "link/link_state.h"
#include "settingdlg/trigger_readback.h"

namespace {

using Texts = std::vector<std::string>;
using Field = QString CtrlSettingsRecord::*;
using R = CtrlSettingsRecord;

class TriggerReadBackTest : public InstrumentTest {
protected:
    // Assigning an empty record first drops whatever an earlier test left in the global settings.
    // The language is loaded before the reset, so the words used by the test and the record start
    // from the same table.
    void SetUp() override
    {
        InstrumentTest::SetUp();
        UseLanguage(1);
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
    }

    // The tree test points CtrlTreeView at a widget of its own, which is gone by the time this
    // runs. The pointer must therefore be cleared before BuildCtrlTree, which would otherwise work
    // on a destroyed widget. The language is set back because a test that stops early can leave it
    // at 0.
    void TearDown() override
    {
        CtrlTreeView = nullptr;
        BuildCtrlTree();
        UseLanguage(1);
        InstrumentTest::TearDown();
    }

    // The three belong together: Word() reads the value names and the tree checks read the labels,
    // so loading only one would compare texts of two languages.
    static void UseLanguage(int language)
    {
        Language = language;
        LoadSettingValueNames(language);
        LoadCtrlTreeLabels(language);
    }

    // Sets what the instrument answers. The header is written without the question mark, so a
    // value pinned for ":CHANNEL1:SCALE" is the reply to ":CHANNEL1:SCALE?".
    void Pin(const std::vector<std::pair<std::string, std::string>>& settings)
    {
        for (const auto& [header, value] : settings)
            sim->SetSetting(header, value);
    }

    // Compares whole texts, not beginnings, so a query must be given with its question mark and a
    // command with its value.
    bool Sent(const std::string& text) const
    {
        const Texts received = ReceivedTexts();
        return std::find(received.begin(), received.end(), text) != received.end();
    }
};

// Looks the word up at the time of the call, so the result follows the last UseLanguage.
QString Word(int word)
{
    return SettingValueNames[word];
}

// One source and the road its level takes. The field is a pointer to a member, so one loop can
// check the edge, pulse and video levels. The two queries prove the road: one must have been sent,
// the other must not.
struct LevelCase {
    const char* name;
    int method;
    std::vector<std::pair<std::string, std::string>> pinned;
    Field field;
    const char* expected;  // the field after the read-back; the old "9.99div" when kept
    const char* sentQuery;
    const char* unsentQuery;
};

TEST_F(TriggerReadBackTest, LevelsAreReadInDivisionsOfTheirSourceOrLeftAsTheyWere)
{
    // A level in volts is divided by the volts per division of its source. CH1 gives 1.0 / 2.0 =
    // 0.50div and CH2 gives -0.3 / 0.5 = -0.60div. The external inputs have fixed steps and need
    // no scale query: EXT gives 0.1 / 0.2 = 0.50div, EXT5 gives 0.5 / 1 = 0.50div. A digital line
    // takes the threshold's word instead of a level. The AC line's level is not even asked,
    // although a reply is pinned. An empty scale or an unknown threshold leaves the field alone.
    const LevelCase cases[] = {
        {"AC line", WordEdge, {{":TRIGGER:EDGE:SOURCE", "ACLINE"}, {":TRIGGER:EDGE:LEVEL", "1.000e+00"}},
         &R::EdgeLevel, "9.99div", ":TRIGGER:EDGE:SENSITIVITY?", ":TRIGGER:EDGE:LEVEL?"},
        {"digital line", WordEdge, {{":TRIGGER:EDGE:SOURCE", "D3"}, {":LA:THRESHOLD", "TTL"}},
         &R::EdgeLevel, "TTL", ":LA:THRESHOLD?", ":TRIGGER:EDGE:LEVEL?"},
        {"EXT", WordEdge, {{":TRIGGER:EDGE:SOURCE", "EXT"}, {":TRIGGER:EDGE:LEVEL", "1.000e-01"}},
         &R::EdgeLevel, "0.50div", ":TRIGGER:EDGE:LEVEL?", ":CHANNEL1:SCALE?"},
        {"EXT5", WordEdge, {{":TRIGGER:EDGE:SOURCE", "EXT5"}, {":TRIGGER:EDGE:LEVEL", "5.000e-01"}},
         &R::EdgeLevel, "0.50div", ":TRIGGER:EDGE:LEVEL?", ":LA:THRESHOLD?"},
        {"CH1", WordEdge,
         {{":TRIGGER:EDGE:SOURCE", "CH1"}, {":CHANNEL1:SCALE", "2.000e+00"}, {":TRIGGER:EDGE:LEVEL", "1.000e+00"}},
         &R::EdgeLevel, "0.50div", ":CHANNEL1:SCALE?", ":CHANNEL2:SCALE?"},
        {"CH2", WordPulse,
         {{":TRIGGER:PULSE:SOURCE", "CH2"}, {":CHANNEL2:SCALE", "5.000e-01"}, {":TRIGGER:PULSE:LEVEL", "-3.000e-01"}},
         &R::PulseLevel, "-0.60div", ":CHANNEL2:SCALE?", ":LA:THRESHOLD?"},
        {"empty scale", WordVideo,
         {{":TRIGGER:VIDEO:SOURCE", "CH1"}, {":CHANNEL1:SCALE", ""}, {":TRIGGER:VIDEO:LEVEL", "1.000e+00"}},
         &R::VideoLevel, "9.99div", ":TRIGGER:VIDEO:LEVEL?", ":LA:THRESHOLD?"},
        {"threshold naming no family", WordPulse, {{":TRIGGER:PULSE:SOURCE", "D9"}, {":LA:THRESHOLD", "BAD"}},
         &R::PulseLevel, "9.99div", ":LA:THRESHOLD?", ":TRIGGER:PULSE:LEVEL?"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Connecting anew starts an empty list of received texts. Without that the EXT5 case would
        // still find the ":LA:THRESHOLD?" sent by the digital line's case.
        Connect();
        Pin(c.pinned);
        CtrlSettings.TriggerMethod = Word(c.method);
        // No case works out to 9.99div, so finding it afterwards means that the read-back did not
        // write the field.
        CtrlSettings.*c.field = QStringLiteral("9.99div");
        GetTriggerMethod();
        EXPECT_EQ(CtrlSettings.*c.field, QString::fromLatin1(c.expected));
        EXPECT_TRUE(Sent(c.sentQuery));
        EXPECT_FALSE(Sent(c.unsentQuery));
        // The holdoff is asked last for each of these methods, also when the level was left as it
        // was, so a level that can't be read does not cut the read-back short.
        EXPECT_EQ(ReceivedTexts().back(), ":TRIGGER:HOLDOFF?");
    }
}

TEST_F(TriggerReadBackTest, TheEdgeReadBackStoresTheInstrumentsWords)
{
    Connect();
    // The replies are the instrument's own words and plain numbers. The settings hold the words of
    // the loaded language instead, for example NEGATIVE becomes the word for falling, and numbers
    // get a unit: 3.000e-01 becomes 0.30div without any scale, and 5.000e-04 seconds become 500us.
    Pin({{":TRIGGER:EDGE:SOURCE", "ACLINE"},
         {":TRIGGER:EDGE:SLOPE", "NEGATIVE"},
         {":TRIGGER:EDGE:SWEEP", "SINGLE"},
         {":TRIGGER:EDGE:COUPLING", "HF"},
         {":TRIGGER:EDGE:SENSITIVITY", "3.000e-01"},
         {":TRIGGER:HOLDOFF", "5.000e-04"}});
    // GetTriggerMethod reads the items of the method stored here, so it has to be set before the
    // call.
    CtrlSettings.TriggerMethod = Word(WordEdge);
    GetTriggerMethod();
    EXPECT_EQ(CtrlSettings.EdgeSource, Word(WordAcLine));
    EXPECT_EQ(CtrlSettings.EdgeSlope, Word(WordFalling));
    EXPECT_EQ(CtrlSettings.EdgeSweep, Word(WordSingle));
    EXPECT_EQ(CtrlSettings.EdgeCoupling, Word(WordHf));
    EXPECT_EQ(CtrlSettings.EdgeSensitivity, QStringLiteral("0.30div"));
    EXPECT_EQ(CtrlSettings.Holdoff, QStringLiteral("500us"));

    // A sensitivity reply without a leading number reads as zero divisions.
    sim->SetSetting(":TRIGGER:EDGE:SENSITIVITY", "HIGH");
    GetTriggerMethod();
    EXPECT_EQ(CtrlSettings.EdgeSensitivity, QStringLiteral("0.00div"));
}

TEST_F(TriggerReadBackTest, PatternReadsOnlyItsCodesSweepAndHoldoff)
{
    Connect();
    Pin({{":TRIGGER:PATTERN:SWEEP", "NORMAL"}});
    CtrlSettings.TriggerMethod = Word(WordPattern);
    // A copy by value, taken after the method is set, to compare the edge fields with later.
    const CtrlSettingsRecord before = CtrlSettings;
    // The method is already pattern, yet the mode command is still sent and the items are read
    // again, as the list of texts shows.
    ChangeTriggerMethod(Word(WordPattern));
    // Comparing the whole list also proves what is absent: no source, level or sensitivity is
    // asked for a pattern.
    EXPECT_EQ(ReceivedTexts(), (Texts{":TRIGGER:MODE PATTERN", ":TRIGGER:PATTERN:PATTERN?",
                                      ":TRIGGER:PATTERN:SWEEP?", ":TRIGGER:HOLDOFF?"}));
    EXPECT_EQ(CtrlSettings.PatternSweep, Word(WordSweepNormal));
    EXPECT_EQ(CtrlSettings.PatternCode[1], QStringLiteral("H"));
    EXPECT_EQ(CtrlSettings.EdgeSource, before.EdgeSource);
    EXPECT_EQ(CtrlSettings.EdgeLevel, before.EdgeLevel);
    EXPECT_EQ(CtrlSettings.EdgeSweep, before.EdgeSweep);
}

TEST_F(TriggerReadBackTest, AChangeToAlternateTriggeringReadsEachChannelByItsType)
{
    Connect();
    // The alternate items are kept once for each channel, so the pinned header ends with the
    // channel's name. The queries carry no channel: the instrument answers for the one chosen last
    // by ":TRIGGER:ALTERNATION:SOURCE".
    sim->SetSetting(":TRIGGER:ALTERNATION:VIDEO:STANDARD CHANNEL1", "PAL/SECAM");
    sim->SetSetting(":TRIGGER:ALTERNATION:PULSE:TIME CHANNEL2", "2.000e-05");
    CtrlSettings.AltCh1TrigType = Word(WordVideo);
    CtrlSettings.AltCh2TrigType = Word(WordPulse);
    // Kept to show that the general holdoff stays untouched: each channel is asked for a holdoff
    // of its own.
    const QString holdoff = CtrlSettings.Holdoff;
    ChangeTriggerMethod(Word(WordAlternative));
    // The order matters. The source command must come before its channel's queries, or they would
    // be answered for the other channel, and the scale is there before the level that is turned
    // into divisions. Channel 1 is read by its video items and channel 2 by its pulse items.
    EXPECT_EQ(ReceivedTexts(), (Texts{":TRIGGER:MODE ALTERNATION",
                                      ":CHANNEL1:SCALE?",
                                      ":TRIGGER:ALTERNATION:SOURCE CHANNEL1",
                                      ":TRIGGER:ALTERNATION:VIDEO:POLARITY?",
                                      ":TRIGGER:ALTERNATION:VIDEO:MODE?",
                                      ":TRIGGER:ALTERNATION:VIDEO:LINE?",
                                      ":TRIGGER:ALTERNATION:VIDEO:STANDARD?",
                                      ":TRIGGER:ALTERNATION:VIDEO:LEVEL?",
                                      ":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY?",
                                      ":TRIGGER:ALTERNATION:VIDEO:HOLDOFF?",
                                      ":CHANNEL2:SCALE?",
                                      ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
                                      ":TRIGGER:ALTERNATION:PULSE:MODE?",
                                      ":TRIGGER:ALTERNATION:PULSE:TIME?",
                                      ":TRIGGER:ALTERNATION:PULSE:COUPLING?",
                                      ":TRIGGER:ALTERNATION:PULSE:LEVEL?",
                                      ":TRIGGER:ALTERNATION:PULSE:HOLDOFF?",
                                      ":TRIGGER:ALTERNATION:PULSE:SENSITIVITY?"}));
    EXPECT_EQ(CtrlSettings.TriggerMethod, Word(WordAlternative));
    EXPECT_EQ(CtrlSettings.AltCh1VideoStandard, QStringLiteral("PAL/SECAM"));
    // 2.000e-05 seconds are kept as 20.0us.
    EXPECT_EQ(CtrlSettings.AltCh2PulseWidth, QStringLiteral("20.0us"));
    EXPECT_EQ(CtrlSettings.AltCh2PulseMode, Word(WordPulsePlusLessThan));
    EXPECT_EQ(CtrlSettings.Holdoff, holdoff);
}

TEST_F(TriggerReadBackTest, AlternateSyncRepliesGiveTheSyncWordsForEitherChannel)
{
    // The reply for all lines is two words, while the command that sets it carries the single
    // token ALLLINES, so the two directions can't share one spelling.
    const std::pair<const char*, int> syncs[] = {
        {"ALL LINES", WordAllLines}, {"LINE", WordLine}, {"ODD FIELD", WordOddField}, {"EVEN FIELD", WordEvenField}};
    Connect();
    CtrlSettings.AltCh1TrigType = Word(WordVideo);
    CtrlSettings.AltCh2TrigType = Word(WordVideo);
    for (const auto& [reply, word] : syncs) {
        SCOPED_TRACE(reply);
        sim->SetSetting(":TRIGGER:ALTERNATION:VIDEO:MODE CHANNEL1", reply);
        sim->SetSetting(":TRIGGER:ALTERNATION:VIDEO:MODE CHANNEL2", reply);
        // Calls the reading of one channel directly, without a change of method. The braces give
        // the list the type std::uint8_t, which plain numbers would make int.
        for (std::uint8_t channel : {std::uint8_t{1}, std::uint8_t{2}})
            GetTriggerAltTrigType(channel);
        EXPECT_EQ(CtrlSettings.AltCh1VideoSync, Word(word));
        EXPECT_EQ(CtrlSettings.AltCh2VideoSync, Word(word));
    }
}

TEST_F(TriggerReadBackTest, ALostLinkKeepsEveryFieldTheReadBackWouldFill)
{
    const int methods[] = {WordEdge, WordPulse, WordVideo, WordSlope, WordDuration};
    for (const int method : methods) {
        // The round before left the link lost, so each method needs a connection of its own.
        Connect();
        // The link breaks at the first command of the change, so none of the queries that would
        // follow can bring a value.
        sim->DropLinkAt(":TRIGGER:MODE");
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        CtrlSettings.AltCh1TrigType = Word(WordSlope);
        const CtrlSettingsRecord before = CtrlSettings;
        ChangeTriggerMethod(Word(method));
        EXPECT_FALSE(ScopeConnected);
        // The method belongs to the change itself and not to the items read back, so it is set to
        // its old value and left out of the comparison below.
        CtrlSettings.TriggerMethod = before.TriggerMethod;
        // Goes through the table of slots instead of naming fields, so a field added there is
        // checked too. A slot points either to a single text or, when that pointer is null, to an
        // array. The member access binds tighter than ".*", so "CtrlSettings.*slot.single" needs
        // no brackets.
        for (const CtrlSlot& slot : CtrlSlots) {
            const bool same = slot.single ? CtrlSettings.*slot.single == before.*slot.single
                                          : CtrlSettings.*slot.array == before.*slot.array;
            EXPECT_TRUE(same) << QString::fromUtf16(slot.name).toStdString();
        }
    }
}

TEST_F(TriggerReadBackTest, AChangeRebuildsTheTreeKeepingItsExpandedStates)
{
    QTreeWidget tree;
    // The view must be set before BuildCtrlTree, which fills it. TearDown takes the pointer away
    // again.
    CtrlTreeView = &tree;
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        BuildCtrlTree();
        // Trigger and acquire are opened and display is left closed, so the checks cover both
        // states and also a group the change has nothing to do with.
        SetCtrlNodeExpanded(GroupTrigger, 0, true);
        SetCtrlNodeExpanded(GroupAcquire, 0, true);
        Connect();
        ChangeTriggerMethod(Word(WordAlternative));
        // Looked up only after the change, since a rebuild need not keep the items that were there
        // before.
        QTreeWidgetItem* trigger = CtrlNode(GroupTrigger, 0);
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isExpanded());
        EXPECT_TRUE(CtrlNode(GroupAcquire, 0)->isExpanded());
        EXPECT_FALSE(CtrlNode(GroupDisplay, 0)->isExpanded());
        EXPECT_EQ(CtrlNode(GroupTrigger, 2)->text(0), CtrlValueText(CtrlTreeLabels[LMethod], Word(WordAlternative)));
        EXPECT_TRUE(CtrlNode(GroupTrigger, RowTriggerCh1) != nullptr);
        EXPECT_TRUE(CtrlNode(GroupTrigger, RowTriggerCh2) != nullptr);
        // Row 3 holds the source under edge triggering. Alternate triggering has the two channel
        // rows in its place, and CtrlNode gives null for a row the tree does not have.
        EXPECT_EQ(CtrlNode(GroupTrigger, 3), nullptr);
    }
}

}  // namespace
