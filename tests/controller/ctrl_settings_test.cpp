// Checks the control-settings record: its saved texts, the reset's words in both languages,
// the slots the reset keeps and the array items it never touches.
#include "controller/ctrl_settings.h"

#include "common/interface_texts.h"

#include <gtest/gtest.h>

namespace {

// The records under test are local to each test, but the words that fill them come from a table
// shared by the whole program. LoadSettingValueNames() therefore has to run before a reset whose
// words are compared.
class CtrlSettingsTest : public testing::Test {
protected:
    // Puts the English words (1) back for the tests that follow, whichever language was loaded
    // last.
    void TearDown() override { LoadSettingValueNames(1); }
};

TEST_F(CtrlSettingsTest, SavedTextsAreEverySingleSlotAndItemsOneToSixteenInOrder)
{
    // The list holds pointers into the record, not copies. Sixteen single slots come first (0 to
    // 15), then items 1 to 16 of each array in turn, so LaChannelDisplay fills 16 to 31 and
    // LaChannelPosition begins at 32. Items 0 and 17 are left out.
    CtrlSettingsRecord record;
    const auto texts = CtrlSavedTexts(record);
    EXPECT_EQ(texts.front(), &record.RunState);
    EXPECT_EQ(texts[16], &record.LaChannelDisplay[1]);
    EXPECT_EQ(texts[31], &record.LaChannelDisplay[16]);
    EXPECT_EQ(texts[32], &record.LaChannelPosition[1]);
    EXPECT_EQ(texts.back(), &record.DisplayGrid);
    for (const QString* text : texts)
        EXPECT_NE(text, nullptr);
}

TEST_F(CtrlSettingsTest, ResetTakesTheWordsOfTheCurrentLanguageAndKeepsTheInstrumentsStates)
{
    for (const int language : {0, 1}) {
        LoadSettingValueNames(language);
        CtrlSettingsRecord record;
        // Marks that are no setting's word: if the reset wrote to these three slots, the marks
        // would be gone.
        record.MathDisplay = QStringLiteral("math");
        record.FftDisplay = QStringLiteral("fft");
        record.SpareSwitch = QStringLiteral("spare");
        ResetCtrlSettings(record);
        const bool chinese = language == 0;
        EXPECT_EQ(record.RunState, chinese ? QStringLiteral("运行") : QStringLiteral("RUN"));
        EXPECT_EQ(record.Ch1Display, chinese ? QStringLiteral("打开") : QStringLiteral("ON"));
        EXPECT_EQ(record.SlopeMode, chinese ? QStringLiteral("上升沿小于") : QStringLiteral("+Less Than"));
        EXPECT_EQ(record.PulseMode, chinese ? QStringLiteral("正脉宽小于") : QStringLiteral("+Less Than"));
        EXPECT_EQ(record.AltCh2SlopeMode, record.SlopeMode);
        EXPECT_EQ(record.AltCh2PulseMode, record.PulseMode);
        EXPECT_EQ(record.Ch1VoltDiv, QStringLiteral("1.00V"));
        EXPECT_EQ(record.TimeDiv, QStringLiteral("10.00us"));
        EXPECT_EQ(record.LaThreshold, QStringLiteral("TTL"));
        EXPECT_EQ(record.SlopeLevelB, QStringLiteral("0.20div"));
        EXPECT_EQ(record.AltCh1SlopeLevelB, QStringLiteral("0.00div"));
        EXPECT_EQ(record.MathDisplay, QStringLiteral("math"));
        EXPECT_EQ(record.FftDisplay, QStringLiteral("fft"));
        EXPECT_EQ(record.SpareSwitch, QStringLiteral("spare"));
        for (const CtrlArray* array : {&record.LaChannelDisplay, &record.LaChannelPosition,
                                       &record.PatternCode, &record.DurationCode}) {
            // The record is new, so an item still empty after the reset was not written. The lines
            // use items 1 to 16 and all of an array's start alike.
            EXPECT_TRUE((*array)[0].isEmpty());
            EXPECT_TRUE((*array)[17].isEmpty());
            EXPECT_FALSE((*array)[1].isEmpty());
            EXPECT_EQ((*array)[1], (*array)[16]);
        }
        EXPECT_EQ(record.PatternCode[8], QStringLiteral("H"));
        EXPECT_EQ(record.LaChannelPosition[3], QStringLiteral("0"));
    }
}

} // namespace
