// The waveform record's own steps: creation in a used slot, the start-up reset and the
// record steps of a refresh.
#include "waveform/wave_window_record.h"

#include "common/interface_texts.h"

#include <gtest/gtest.h>

namespace {

// Loads the language 1 words before each test, because the split test takes its on and off words
// from SettingValueNames and must not depend on which language an earlier test left there.
class WaveRecord : public testing::Test {
protected:
    void SetUp() override { LoadSettingValueNames(1); }
};

TEST_F(WaveRecord, CreatesAWindowInAUsedSlotKeepingWhatTheSlotHeld)
{
    // Stands for a slot with leftovers: each field set here is either reset by the call below or
    // has to survive it.
    WaveWindowRecord record;
    record.Name = QStringLiteral("Old");
    record.HasData = true;
    record.SplitScreen = true;
    record.SelCh2 = true;
    record.Ch1Data = {0, 10, 20};
    record.Ch1VoltDivText = QStringLiteral("2.00V");
    record.ColorMode = false;
    // Slot 3 in language 1 gives the name "Wave3". The data and split flags are cleared and colour
    // mode is switched back on, but the CH2 selection, the samples and the volts text stay.
    PrepareNewWaveRecord(record, 3, 1);
    EXPECT_EQ(record.Name, QStringLiteral("Wave3"));
    EXPECT_FALSE(record.HasData);
    EXPECT_FALSE(record.SplitScreen);
    EXPECT_TRUE(record.ColorMode && record.GridOn && record.BestFit);
    EXPECT_TRUE(record.SelCh2);
    EXPECT_EQ(record.Ch1Data, (WaveSamples{0, 10, 20}));
    EXPECT_EQ(record.Ch1VoltDivText, QStringLiteral("2.00V"));

    PrepareNewWaveRecord(record, 0, 0);
    EXPECT_EQ(record.Name, QStringLiteral("波形0"));
    // Language 7 has no name of its own, so the name from the previous call stays, even though the
    // slot number is now 5.
    PrepareNewWaveRecord(record, 5, 7);
    EXPECT_EQ(record.Name, QStringLiteral("波形0"));
}

TEST_F(WaveRecord, ClearsRefreshSelectionAndShownFlagsOfEverySlotAtStart)
{
    // WaveWin is shared by all windows, so every slot is dirtied first. HasData is set as well, to
    // show that the start-up reset leaves it alone.
    for (WaveWindowRecord& record : WaveWin) {
        record.AutoRefreshOn = record.SelCh1 = record.SelLa = record.ShownMath = true;
        record.HasData = true;
    }
    ClearWaveStartState();
    for (const WaveWindowRecord& record : WaveWin) {
        EXPECT_FALSE(record.AutoRefreshOn || record.SelCh1 || record.SelCh2 || record.SelMath
            || record.SelLa || record.ShownCh1 || record.ShownCh2 || record.ShownMath
            || record.ShownLa);
        EXPECT_TRUE(record.HasData);
    }
}

TEST_F(WaveRecord, TakesTheShownSourcesFromTheSelection)
{
    WaveWindowRecord record;
    record.SelCh2 = record.SelLa = true;
    // Set without its selection: copying has to clear a shown flag as well as set one.
    record.ShownCh1 = true;
    TakeShownFromSelection(record);
    EXPECT_FALSE(record.ShownCh1);
    EXPECT_TRUE(record.ShownCh2);
    EXPECT_FALSE(record.ShownMath);
    EXPECT_TRUE(record.ShownLa);
}

struct SplitCase {
    const char* triggerMode;
    bool fftOn;
    int fftFullScreen;
    bool split;
};

TEST_F(WaveRecord, SplitsTheScreenForAlternationOrAnFftSharingIt)
{
    const SplitCase cases[] = {
        {"ALTERNATION", false, 1, true},
        {"EDGE", true, 0, true},
        {"EDGE", true, 1, false},
        {"EDGE", false, 0, false},
        {"alternation", false, 0, false}, // only the exact word
    };
    for (const SplitCase& c : cases) {
        WaveWindowRecord record;
        record.TriggerMode = QString::fromLatin1(c.triggerMode);
        record.FftDisplayText = c.fftOn ? SettingValueNames[WordOn] : SettingValueNames[WordOff];
        record.ScreenParams.FftFullScreen = static_cast<std::uint8_t>(c.fftFullScreen);
        // Starts at the opposite of the expected value, so a call that leaves the flag untouched
        // fails in every case.
        record.SplitScreen = !c.split;
        UpdateSplitScreen(record);
        EXPECT_EQ(record.SplitScreen, c.split) << c.triggerMode << c.fftOn << c.fftFullScreen;
    }
}

// rollBefore is the roll flag ahead of the call; yt, xy and roll are the flags expected after it.
struct FormatCase {
    const char* reply;
    int rollActive;
    bool rollBefore;
    bool yt, xy, roll, selectsBoth;
};

TEST_F(WaveRecord, SetsTheScreenKindFromTheTimeBaseFormat)
{
    // A Y-T reply takes the roll flag from RollActive, whatever it was before: 0 clears a set flag
    // and 1 sets a cleared one. An empty reply ends like "ROLL", with the roll flag on although
    // RollActive is 0.
    const FormatCase cases[] = {
        {"Y-T", 0, true, true, false, false, false},
        {"Y-T", 1, false, true, false, true, false},
        {"X-Y", 1, true, false, true, true, true}, // X-Y leaves the roll flag alone
        {"X-Y", 0, false, false, true, false, true},
        {"ROLL", 0, false, false, false, true, false},
        {"", 0, false, false, false, true, false},
    };
    for (const FormatCase& c : cases) {
        WaveWindowRecord record;
        record.ScreenParams.RollActive = static_cast<std::uint8_t>(c.rollActive);
        record.RollFormat = c.rollBefore;
        // These two start inverted, so each reply has to write them. The roll flag starts from the
        // case instead, because X-Y keeps it.
        record.YTFormat = !c.yt;
        record.XYMode = !c.xy;
        ApplyTimeBaseFormat(record, QString::fromLatin1(c.reply));
        EXPECT_EQ(record.YTFormat, c.yt) << c.reply;
        EXPECT_EQ(record.XYMode, c.xy) << c.reply;
        EXPECT_EQ(record.RollFormat, c.roll) << c.reply;
        EXPECT_EQ(record.SelCh1 && record.SelCh2, c.selectsBoth) << c.reply;
    }
}

} // namespace
