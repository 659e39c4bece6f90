// The offers of the trigger, acquire and display nodes as a user opens them: the entries by
// method and model, the level and sensitivity ladders and what they select, the threshold
// editor for a digital source, the line numbers by each standard, the codes, and the display
// clear sent at once.
#include "controller_window_test.h"

#include "controller/ctrl_value_offers.h"

#include <string>

namespace {

// The base class opens the window and records in `shown` what the value dialog displayed. The
// tests here set the settings, rebuild the tree, open a node with Offer and then compare `shown`.
class TriggerOffersTest : public ControllerWindowTest {
protected:
    // The answer is prepared before the node is activated, so it is ready when the dialog comes
    // up. Cancel closes the dialog without choosing a value, which lets one test open many nodes
    // in turn.
    void Offer(QTreeWidgetItem* node)
    {
        AnswerValueDialog([](CtrlDialog& dialog) { QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton); });
        answerer.Clear();
        Activate(node);
    }

    static QStringList Words(std::initializer_list<int> words)
    {
        QStringList texts;
        for (const int word : words)
            texts << SettingValueNames[word];
        return texts;
    }
};

// The analogue inputs that begin every trigger source list below. The AC line and the digital
// lines are added by method and model.
QStringList Inputs()
{
    return {QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("EXT"), QStringLiteral("EXT5")};
}

// Without the analyser, PATTERN and DURATION drop out of the methods and the digital lines out of
// the sources. Even with it, VIDEO and SLOPE offer no digital source, and PULSE has the digital
// lines but no AC line. The entries are compared in order, not as a set.
TEST_F(TriggerOffersTest, EachTriggerNodeOffersTheEntriesOfItsMethodAndModel)
{
    const QStringList methods = Words({WordEdge, WordPulse, WordVideo, WordSlope, WordAlternative});
    const struct {
        int method;
        bool analyser;
        int group;
        int item;
        QStringList entries;
        const char* selected;
        const char* key;
    } cases[] = {
        {WordEdge, true, GroupTrigger, 2, methods + Words({WordPattern, WordDuration}), "EDGE", "TriggerMethod"},
        {WordEdge, false, GroupTrigger, 2, methods, "EDGE", "TriggerMethod"},
        {WordEdge, true, GroupTrigger, 3, Inputs() + Words({WordAcLine}) + LaSourceOffers(), "CH1", "TriggerSource"},
        {WordEdge, false, GroupTrigger, 3, Inputs() + Words({WordAcLine}), "CH1", "TriggerSource"},
        {WordPulse, true, GroupTrigger, 3, Inputs() + LaSourceOffers(), "CH1", "TriggerSource"},
        {WordVideo, true, GroupTrigger, 3, Inputs(), "CH1", "TriggerSource"},
        {WordSlope, true, GroupTrigger, 3, Inputs(), "CH1", "TriggerSource"},
        {WordEdge, true, GroupTrigger, 7, TrigLevelOffers(), "0.00div", "TriggerLevel"},
        {WordEdge, true, GroupTrigger, 8, TrigSensitivityOffers(), "0.10div", "TriggerSensitivity"},
        {WordVideo, true, GroupTrigger, 6, VideoLineOffers(QStringLiteral("NTSC")), "1", "TriggerLine number"},
        {WordPattern, true, RowTriggerCode, 13, {"H", "L", "X", "Rising", "Falling"}, "H", "TriggerCodeD7"},
        {WordDuration, true, RowTriggerCode, 13, {"H", "L", "X"}, "H", "TriggerCodeD7"},
        {WordEdge, true, GroupAcquire, 5, AverageOffers(), "16", "AcquireAverages"},
        {WordEdge, true, GroupDisplay, 5, Words({WordFull, WordHalf, WordNone}), "FULL", "DisplayGrid"},
    };
    for (const auto& c : cases) {
        // The key names the failing node. Several cases share one, so the order of the table tells
        // those apart.
        SCOPED_TRACE(c.key);
        ScopeHasLA = c.analyser;
        CtrlSettings.TriggerMethod = SettingValueNames[c.method];
        CtrlSettings.VideoStandard = QStringLiteral("NTSC");
        CtrlSettings.EdgeSource = QStringLiteral("CH1");
        // Index 9 is line D7 (16 - 9), the one that position 13 shows in the code row. Both code
        // fields are set because PATTERN and DURATION read different ones.
        CtrlSettings.PatternCode[9] = CtrlSettings.DurationCode[9] = QStringLiteral("H");
        // The nodes depend on method and model, so the settings have to be complete before the
        // rebuild, and the node is looked up after it.
        Rebuild();
        Offer(CtrlNode(c.group, c.item));
        EXPECT_EQ(shown.entries, c.entries);
        EXPECT_EQ(shown.selected, QLatin1String(c.selected));
        EXPECT_EQ(shown.key, QLatin1String(c.key));
        EXPECT_TRUE(shown.listShown);
        EXPECT_FALSE(shown.textShown);
    }
    // 301 entries from 6.00 down to -6.00 make steps of 12 / 300 = 0.04div. Zero is 6 / 0.04 = 150
    // steps from the top, hence its index.
    EXPECT_EQ(TrigLevelOffers().size(), 301);
    EXPECT_EQ(TrigLevelOffers().indexOf(QStringLiteral("0.00div")), 150);
    EXPECT_EQ(TrigLevelOffers().front(), QStringLiteral("6.00div"));
    EXPECT_EQ(TrigLevelOffers().back(), QStringLiteral("-6.00div"));
    EXPECT_EQ(TrigSensitivityOffers().size(), 91);
    EXPECT_EQ(TrigSensitivityOffers().back(), QStringLiteral("0.10div"));
}

TEST_F(TriggerOffersTest, ALevelNotOnTheLadderAndLineCountsByEachStandard)
{
    CtrlSettings.TriggerMethod = SettingValueNames[WordEdge];
    // With steps of 0.04div the ladder has 0.04 and 0.08 but not 0.05. The full list is still
    // offered, with nothing selected, and no nearest entry is picked.
    CtrlSettings.EdgeLevel = QStringLiteral("0.05div");
    Rebuild();
    Offer(CtrlNode(GroupTrigger, 7));
    EXPECT_EQ(shown.entries.size(), 301);
    EXPECT_EQ(shown.selected, QString());

    CtrlSettings.TriggerMethod = SettingValueNames[WordVideo];
    // The number of lines follows the standard: 625 for PAL/SECAM and 525 for NTSC.
    CtrlSettings.VideoStandard = QStringLiteral("PAL/SECAM");
    Rebuild();
    Offer(CtrlNode(GroupTrigger, 6));
    EXPECT_EQ(shown.entries.size(), 625);

    // Each alternate channel counts by its own standard.
    CtrlSettings.TriggerMethod = SettingValueNames[WordAlternative];
    CtrlSettings.AltCh2TrigType = SettingValueNames[WordVideo];
    // The main standard is still PAL/SECAM from the step before, so 525 entries can only come from
    // the field of CH2 itself.
    CtrlSettings.AltCh2VideoStandard = QStringLiteral("NTSC");
    Rebuild();
    Offer(CtrlNode(RowTriggerCh2, 14));
    EXPECT_EQ(shown.entries.size(), 525);
    // The key carries the channel, which keeps CH1 and CH2 apart, while the caption shown to the
    // user does not.
    EXPECT_EQ(shown.key, QStringLiteral("TriggerCH2Line number"));
    EXPECT_EQ(shown.caption, QStringLiteral("Line number"));
}

TEST_F(TriggerOffersTest, ADigitalSourcesLevelIsTheThresholdEditor)
{
    // A named threshold fixes the number and locks its field. Any other text counts as USER:
    // "1.40V" loses its unit and can be edited, and "abc", which is no number, leaves the field
    // empty but open.
    const struct {
        const char* level;
        const char* selected;
        const char* number;
        bool enabled;
    } cases[] = {
        {"CMOS", "CMOS", "2.5", false},
        {"1.40V", "USER", "1.40", true},
        {"abc", "USER", "", true},
    };
    // The analyser is off on purpose: the digital source D3 alone decides that the level is edited
    // as a threshold.
    ScopeHasLA = false;
    CtrlSettings.TriggerMethod = SettingValueNames[WordEdge];
    CtrlSettings.EdgeSource = QStringLiteral("D3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        CtrlSettings.EdgeLevel = QLatin1String(c.level);
        Rebuild();
        Offer(CtrlNode(GroupTrigger, 7));
        // The node is the trigger level, yet the key is that of the analyser's threshold. The
        // caption still says Level.
        EXPECT_EQ(shown.key, QStringLiteral("LAThreshold"));
        EXPECT_EQ(shown.caption, QStringLiteral("Level"));
        EXPECT_EQ(shown.entries, (QStringList{"TTL", "ECL", "CMOS", "USER"}));
        EXPECT_EQ(shown.selected, QLatin1String(c.selected));
        EXPECT_EQ(shown.text, QLatin1String(c.number));
        EXPECT_EQ(shown.textEnabled, c.enabled);
        EXPECT_EQ(shown.unitButtons, QStringLiteral("munp"));
    }
    // On EXT the same node offers the ladder.
    CtrlSettings.EdgeSource = QStringLiteral("EXT");
    Rebuild();
    Offer(CtrlNode(GroupTrigger, 7));
    EXPECT_EQ(shown.key, QStringLiteral("TriggerLevel"));
    EXPECT_EQ(shown.entries.size(), 301);
}

TEST_F(TriggerOffersTest, ClearSendsOnceAndOpensNothing)
{
    // Takes away whatever was sent before this point, so the comparison below sees the commands of
    // this one activation.
    Sent();
    Offer(CtrlNode(GroupDisplay, 4));
    EXPECT_EQ(answerer.DialogsSeen(), 0);
    // Comparing the whole list proves both that the command went out and that it went out once.
    EXPECT_EQ(Sent(), (std::vector<std::string>{":DISPLAY:CLEAR"}));
    // An empty path shows that the node was not taken as the one being edited, as no dialog
    // follows.
    EXPECT_TRUE(CtrlSelectedPath.isEmpty());
}

// The unit prefix becomes an exponent and the digits stay as written: 1.000us is shown as
// 1.000E-6, with the trailing zeros kept.
TEST_F(TriggerOffersTest, ATimeNodeOffersItsValueInExponentForm)
{
    CtrlSettings.TriggerMethod = SettingValueNames[WordPulse];
    CtrlSettings.PulseWidth = QStringLiteral("1.000us");
    Rebuild();
    Offer(CtrlNode(GroupTrigger, 5));
    EXPECT_EQ(shown.key, QStringLiteral("TriggerPulse width"));
    EXPECT_TRUE(shown.textShown);
    EXPECT_EQ(shown.text, QStringLiteral("1.000E-6"));
    EXPECT_EQ(shown.unitButtons, QStringLiteral("munp"));
}

}  // namespace
