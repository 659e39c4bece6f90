// Checks the re-translation of the control settings' words when the interface language
// changes: each family's rule with its fallback, the fields of the trigger method and
// alternate types in force, the recognised words of the others, and the fields left alone.
#include "controller/ctrl_settings_translation.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"

#include <gtest/gtest.h>

namespace {

using Slot = QString* (*)(CtrlSettingsRecord&);

// One row stands for one field in one language switch. The test writes `before` into the field,
// sets the trigger method and alternate types around it, loads the words of language `to`,
// translates, and expects `after`. Language 0 is Chinese and 1 is English. Method and types are
// given in the old language, because the translation reads them before they are themselves
// translated.
struct TranslationCase {
    const char* name;
    int from;
    int to;
    // The trigger method and the alternate types as they stand before the switch.
    const char* method;
    const char* altCh1Type;
    const char* altCh2Type;
    // A function and not a member pointer, so that a row can also name one item of an array, such
    // as PatternCode[3].
    Slot slot;
    const char* before;
    const char* after;
};

// A lambda without captures converts to the plain function pointer that Slot asks for.
#define FIELD(name) [](CtrlSettingsRecord& r) { return &r.name; }

// Rows with "odd" separate the two rules: a field in force takes its family's fallback word, while
// one not in force keeps a text it does not recognise, though known words are translated in both.
// PulseMode "odd" becomes 负脉宽等于 under PULSE, but EdgeSlope "odd" stays there. The family also
// decides between equal words: AC is 交流 as a channel's coupling and 市电 as the edge source. With
// equal languages or an unknown old one nothing changes.
const TranslationCase Cases[] = {
    {"RunWord", 1, 0, "EDGE", "", "", FIELD(RunState), "RUN", "运行"},
    {"RunFallback", 1, 0, "EDGE", "", "", FIELD(RunState), "", "停止"},
    {"RunBack", 0, 1, "边沿触发", "", "", FIELD(RunState), "停止", "STOP"},
    {"GroundForAnyOtherCoupling", 1, 0, "EDGE", "", "", FIELD(Ch1Coupling), "GND", "接地"},
    {"ChannelAcIsTheCoupling", 1, 0, "EDGE", "", "", FIELD(Ch2Coupling), "AC", "交流"},
    {"EdgeSourceAcIsTheMains", 1, 0, "EDGE", "", "", FIELD(EdgeSource), "AC", "市电"},
    {"EdgeSourceChannelStays", 1, 0, "EDGE", "", "", FIELD(EdgeSource), "CH2", "CH2"},
    {"TriggerCouplingFallsBackToHf", 1, 0, "EDGE", "", "", FIELD(EdgeCoupling), "xyz", "高频抑制"},
    {"MethodTranslated", 1, 0, "PULSE", "", "", FIELD(TriggerMethod), "PULSE", "脉宽触发"},
    {"PulseModeInForce", 1, 0, "PULSE", "", "", FIELD(PulseMode), "+Less Than", "正脉宽小于"},
    {"PulseModeFallback", 1, 0, "PULSE", "", "", FIELD(PulseMode), "odd", "负脉宽等于"},
    {"EdgeWordWhilePulseInForce", 1, 0, "PULSE", "", "", FIELD(EdgeSweep), "NORMAL", "普通"},
    {"EdgeSlopeRecognisedWhilePulse", 1, 0, "PULSE", "", "", FIELD(EdgeSlope), "ALTERNATION", "上升&下降沿"},
    {"EdgeTextKeptWhilePulse", 1, 0, "PULSE", "", "", FIELD(EdgeSlope), "odd", "odd"},
    {"UnlistedMethodKept", 1, 0, "RANDOM", "", "", FIELD(TriggerMethod), "RANDOM", "RANDOM"},
    {"UnlistedMethodKeepsUnknownTexts", 1, 0, "RANDOM", "", "", FIELD(PulseSweep), "odd", "odd"},
    {"UnlistedMethodTranslatesWords", 1, 0, "RANDOM", "", "", FIELD(SlopeMode), "+Less Than", "上升沿小于"},
    {"SlopeConditionNotPulse", 1, 0, "SLOPE", "", "", FIELD(SlopeMode), "-Equal", "下降沿等于"},
    {"GridFull", 0, 1, "边沿触发", "", "", FIELD(DisplayGrid), "完全", "FULL"},
    {"GridHalf", 0, 1, "边沿触发", "", "", FIELD(DisplayGrid), "半网格", "HALF"},
    {"GridFallback", 0, 1, "边沿触发", "", "", FIELD(DisplayGrid), "其他", "NONE"},
    {"AltType", 1, 0, "ALTERNATIVE", "VIDEO", "PULSE", FIELD(AltCh1TrigType), "VIDEO", "视频触发"},
    {"AltVideoInForce", 1, 0, "ALTERNATIVE", "VIDEO", "PULSE", FIELD(AltCh1VideoSync), "odd", "偶数场"},
    {"AltSlopeTextKept", 1, 0, "ALTERNATIVE", "VIDEO", "PULSE", FIELD(AltCh1SlopeMode), "odd", "odd"},
    {"AltSlopeWordTranslated", 1, 0, "ALTERNATIVE", "VIDEO", "PULSE", FIELD(AltCh1SlopeMode), "+Less Than",
     "上升沿小于"},
    {"AltUnknownTypeTakesSlope", 1, 0, "ALTERNATIVE", "VIDEO", "WHAT", FIELD(AltCh2SlopeCoupling), "odd", "高频抑制"},
    {"AltPulseOfCh2", 1, 0, "ALTERNATIVE", "VIDEO", "PULSE", FIELD(AltCh2PulseCoupling), "LF", "低频抑制"},
    {"AltFieldsOutsideAlternation", 1, 0, "EDGE", "VIDEO", "PULSE", FIELD(AltCh1VideoSync), "odd", "odd"},
    {"ThresholdText", 1, 0, "EDGE", "", "", FIELD(LaThreshold), "TTL", "TTL"},
    {"ThresholdUser", 1, 0, "EDGE", "", "", FIELD(LaThreshold), "USER", "用户定义"},
    {"LaLine", 1, 0, "EDGE", "", "", [](CtrlSettingsRecord& r) { return &r.LaChannelDisplay[16]; }, "ON", "打开"},
    {"PatternRisingLabel", 1, 0, "PATTERN", "", "", [](CtrlSettingsRecord& r) { return &r.PatternCode[3]; },
     "Rising", "上升沿"},
    {"PatternFallingWord", 1, 0, "EDGE", "", "", [](CtrlSettingsRecord& r) { return &r.PatternCode[16]; },
     "FALLING", "下降沿"},
    {"PatternRisingBack", 0, 1, "码型触发", "", "", [](CtrlSettingsRecord& r) { return &r.PatternCode[3]; },
     "上升沿", "RISING"},
    {"PatternLevelKept", 1, 0, "PATTERN", "", "", [](CtrlSettingsRecord& r) { return &r.PatternCode[3]; }, "H", "H"},
    {"DurationCodeKept", 1, 0, "DURATION", "", "", [](CtrlSettingsRecord& r) { return &r.DurationCode[3]; }, "X", "X"},
    {"MathOn", 1, 0, "EDGE", "", "", FIELD(MathDisplay), "ON", "打开"},
    {"FftEmptyStays", 1, 0, "EDGE", "", "", FIELD(FftDisplay), "", ""},
    {"InvertLeftAlone", 1, 0, "EDGE", "", "", FIELD(Ch1Invert), "ON", "ON"},
    {"AcquireFallback", 1, 0, "EDGE", "", "", FIELD(AcquireType), "odd", "平均"},
    {"SameLanguage", 1, 1, "EDGE", "", "", FIELD(RunState), "odd", "odd"},
    {"UnknownOldLanguage", 5, 0, "EDGE", "", "", FIELD(RunState), "RUN", "RUN"},
};

#undef FIELD

class CtrlSettingsTranslationTest : public testing::TestWithParam<TranslationCase> {
protected:
    // The word tables and CtrlSettings are global, so English words and an empty record are put
    // back after every row.
    void TearDown() override
    {
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        CtrlSettings = {};
    }
};

TEST_P(CtrlSettingsTranslationTest, TranslatesTheFieldByItsFamilyAndWhatIsInForce)
{
    const TranslationCase& c = GetParam();
    CtrlSettings = {};
    // The rows hold Chinese words as UTF-8, which fromLatin1() would turn into wrong characters.
    CtrlSettings.TriggerMethod = QString::fromUtf8(c.method);
    CtrlSettings.AltCh1TrigType = QString::fromUtf8(c.altCh1Type);
    CtrlSettings.AltCh2TrigType = QString::fromUtf8(c.altCh2Type);
    *c.slot(CtrlSettings) = QString::fromUtf8(c.before);
    // The switch has refilled the tables with the new language.
    LoadSettingValueNames(c.to);
    LoadCtrlTreeLabels(c.to);
    // The new language comes first, the old one second. By now the tables hold the new words only,
    // so the old language's number is what tells the translation how to read the record.
    TranslateCtrlSettings(c.to, c.from);
    EXPECT_EQ(*c.slot(CtrlSettings), QString::fromUtf8(c.after));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Fields, CtrlSettingsTranslationTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TranslationCase>& info) { return info.param.name; });

// The defaults are words that both languages know, so no fallback may replace one of them on the
// way there or back, whichever trigger method decides what is in force.
TEST(CtrlSettingsRoundTrip, DefaultsComeBackUnchangedAfterBothSwitches)
{
    for (const int method : {WordEdge, WordPulse, WordSlope, WordVideo, WordAlternative, WordPattern, WordDuration}) {
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        // Set after the reset, so that the loop's method stands and not the default one.
        CtrlSettings.TriggerMethod = SettingValueNames[method];
        // A copy taken while the record is still English; it is what the second switch has to
        // reproduce.
        CtrlSettingsRecord english = CtrlSettings;
        LoadSettingValueNames(0);
        LoadCtrlTreeLabels(0);
        TranslateCtrlSettings(0, 1);
        // In English both modes read "+Less Than". They must part into a slope word and a pulse
        // word here, and fall together again on the way back.
        EXPECT_EQ(CtrlSettings.SlopeMode, QStringLiteral("上升沿小于"));
        EXPECT_EQ(CtrlSettings.PulseMode, QStringLiteral("正脉宽小于"));
        EXPECT_EQ(CtrlSettings.Ch1VoltDiv, QStringLiteral("1.00V"));
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        TranslateCtrlSettings(1, 0);
        // Both lists have the same order, so equal positions are the same field of the two
        // records.
        const auto before = CtrlSavedTexts(english);
        const auto after = CtrlSavedTexts(CtrlSettings);
        for (std::size_t k = 0; k < before.size(); ++k)
            EXPECT_EQ(*after[k], *before[k]) << "method " << method << " text " << k;
    }
    // There is no fixture here to clean up, so the global record is emptied by hand. The loop
    // itself ends with the English tables loaded.
    CtrlSettings = {};
}

} // namespace
