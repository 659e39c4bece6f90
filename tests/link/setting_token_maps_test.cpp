// Checks every setting token map in both interface languages: each row, the fallback for a
// text no row knows, the roles that share an English word, and the scale helpers against the
// simulator.
#include "link/setting_token_maps.h"

#include "link/link_state.h"
#include "common/interface_texts.h"
#include "simulated_instrument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A text in a test row: a setting word by its entry (resolved in the language under test) or
// a fixed text.
struct Text {
    // Index into SettingValueNames, read only when fixed is null; -1 marks a row that has no word.
    int word = -1;
    // Wins over word when it is not null. The empty string is not null, so T("") stands for a real
    // empty text.
    const char* fixed = nullptr;

    // Looks the word up at each call, not when the row is built. The tables below are built before
    // a language is loaded, and the same row must give the Chinese word in one run and the English
    // word in the next.
    QString Resolve() const { return fixed ? QString::fromUtf8(fixed) : SettingValueNames[word]; }
};

// A row entry that follows the loaded language.
Text W(int word) { return {word, nullptr}; }
// A row entry that is the same in both languages, such as a command token or an instrument reply.
Text T(const char* fixed) { return {-1, fixed}; }

using Map = QString (*)(const QString&);

// One call of one map: input and expected are both resolved in the language loaded at that moment,
// so a single row checks both languages.
struct MapCase {
    // The function's name, kept only for the failure message, since a function pointer prints no
    // useful name.
    const char* map;
    // Fits only maps that take a constant text and return a plain one. SourceToCmd and the
    // threshold maps return an optional and TimeBaseFormatToCmd changes its argument, so they have
    // tables of their own.
    Map function;
    Text input;
    Text expected;
};

// Fills the first two members of a row from one name, so label and function cannot drift apart:
// MAP(GridToCmd) becomes "GridToCmd", GridToCmd.
#define MAP(function) #function, function

// Rows that hold in both languages.
const std::vector<MapCase> ToCmdCases = {
    {MAP(RunStopToCmd), W(WordRun), T(":RUN")},
    {MAP(RunStopToCmd), W(WordStop), T(":STOP")},
    {MAP(RunStopToCmd), T(""), T(":STOP")},
    {MAP(OnOffToCmd), W(WordOn), T("ON")},
    {MAP(OnOffToCmd), W(WordOff), T("OFF")},
    {MAP(OnOffToCmd), T(""), T("OFF")},
    {MAP(SampleModeToCmd), W(WordRealTime), T("RTIME")},
    {MAP(SampleModeToCmd), W(WordEqualTime), T("ETIME")},
    {MAP(AcquireTypeToCmd), W(WordAcquireNormal), T("NORMAL")},
    {MAP(AcquireTypeToCmd), W(WordPeakDetect), T("PEAKDETECT")},
    {MAP(AcquireTypeToCmd), W(WordAverage), T("AVERAGE")},
    {MAP(AcquireTypeToCmd), T("normal"), T("AVERAGE")},
    {MAP(DisplayTypeToCmd), W(WordVectors), T("VECTORS")},
    {MAP(DisplayTypeToCmd), W(WordDots), T("DOTS")},
    {MAP(GridToCmd), W(WordFull), T("FULL")},
    {MAP(GridToCmd), W(WordHalf), T("HALF")},
    {MAP(GridToCmd), W(WordNone), T("NONE")},
    {MAP(GridToCmd), T(""), T("NONE")},
    {MAP(TriggerModeToCmd), W(WordEdge), T("EDGE")},
    {MAP(TriggerModeToCmd), W(WordPulse), T("PULSE")},
    {MAP(TriggerModeToCmd), W(WordVideo), T("VIDEO")},
    {MAP(TriggerModeToCmd), W(WordSlope), T("SLOPE")},
    {MAP(TriggerModeToCmd), W(WordAlternative), T("ALTERNATION")},
    {MAP(TriggerModeToCmd), W(WordPattern), T("PATTERN")},
    {MAP(TriggerModeToCmd), W(WordDuration), T("DURATION")},
    {MAP(TriggerModeToCmd), T("TV"), T("DURATION")},
    {MAP(SweepToCmd), W(WordAuto), T("AUTO")},
    {MAP(SweepToCmd), W(WordSweepNormal), T("NORMAL")},
    {MAP(SweepToCmd), W(WordSingle), T("SINGLE")},
    {MAP(SweepToCmd), W(WordRun), T("")},
    {MAP(SweepToCmd), T(""), T("")},
    {MAP(CouplingToCmd), W(WordAcCoupling), T("AC")},
    {MAP(CouplingToCmd), W(WordDc), T("DC")},
    {MAP(CouplingToCmd), W(WordLf), T("LF")},
    {MAP(CouplingToCmd), W(WordHf), T("HF")},
    {MAP(CouplingToCmd), W(WordGnd), T("GND")},
    {MAP(EdgeSlopeToCmd), W(WordRising), T("POSITIVE")},
    {MAP(EdgeSlopeToCmd), W(WordFalling), T("NEGATIVE")},
    {MAP(EdgeSlopeToCmd), W(WordAlternation), T("ALTERNATION")},
    {MAP(PulseModeToCmd), W(WordPulsePlusLessThan), T("+LESSTHAN")},
    {MAP(PulseModeToCmd), W(WordPulseMinusLessThan), T("-LESSTHAN")},
    {MAP(PulseModeToCmd), W(WordPulsePlusGreaterThan), T("+GREATERTHAN")},
    {MAP(PulseModeToCmd), W(WordPulseMinusGreaterThan), T("-GREATERTHAN")},
    {MAP(PulseModeToCmd), W(WordPulsePlusEqual), T("+EQUAL")},
    {MAP(PulseModeToCmd), W(WordPulseMinusEqual), T("-EQUAL")},
    {MAP(SlopeModeToCmd), W(WordSlopePlusLessThan), T("+LESSTHAN")},
    {MAP(SlopeModeToCmd), W(WordSlopeMinusLessThan), T("-LESSTHAN")},
    {MAP(SlopeModeToCmd), W(WordSlopePlusGreaterThan), T("+GREATERTHAN")},
    {MAP(SlopeModeToCmd), W(WordSlopeMinusGreaterThan), T("-GREATERTHAN")},
    {MAP(SlopeModeToCmd), W(WordSlopePlusEqual), T("+EQUAL")},
    {MAP(SlopeModeToCmd), W(WordSlopeMinusEqual), T("-EQUAL")},
    {MAP(PolarityToCmd), W(WordPositive), T("POSITIVE")},
    {MAP(PolarityToCmd), W(WordNegative), T("NEGATIVE")},
    {MAP(VideoSyncTextToCmd), W(WordAllLines), T("ALLlines")},
    {MAP(VideoSyncTextToCmd), W(WordLine), T("LINE")},
    {MAP(VideoSyncTextToCmd), W(WordOddField), T("ODDfield")},
    {MAP(VideoSyncTextToCmd), W(WordEvenField), T("EVENfield")},
    {MAP(DurationCondToCmd), W(WordLessThan), T("LESSTHAN")},
    {MAP(DurationCondToCmd), W(WordGreaterThan), T("GREATERTHAN")},
    {MAP(DurationCondToCmd), W(WordEqual), T("EQUAL")},
    {MAP(VideoStandardToCmd), T("PAL/SECAM"), T("PALSECAM")},
    {MAP(VideoStandardToCmd), T("NTSC"), T("NTSC")},
    {MAP(VideoSyncToCmd), T("ALL LINES"), T("ALLlines")},
    {MAP(VideoSyncToCmd), T("LINE"), T("LINE")},
    {MAP(VideoSyncToCmd), T("ODD FIELD"), T("ODDfield")},
    {MAP(VideoSyncToCmd), T("EVEN FIELD"), T("EVENfield")},
    {MAP(VideoSyncToCmd), T("ALLlines"), T("")},
};

// Replies are matched exactly, case included, and an unknown one falls to a fixed word of its map:
// "run" reads as stop. The instrument's reply words are not its command tokens, so "+LESSTHAN" is
// unknown here and ends as minus equal, while "+LESS THAN" is known. Sweep gives the empty text
// instead, and sources pass through unchanged. Probe factors are read as numbers, so "1.00E+02" is
// 100X, and a factor outside the list, such as 20, becomes 1000X.
const std::vector<MapCase> ReplyToTextCases = {
    {MAP(RunStopReplyToText), T("RUN"), W(WordRun)},
    {MAP(RunStopReplyToText), T("STOP"), W(WordStop)},
    {MAP(RunStopReplyToText), T("run"), W(WordStop)},
    {MAP(OnOffReplyToText), T("1"), W(WordOn)},
    {MAP(OnOffReplyToText), T("ON"), W(WordOn)},
    {MAP(OnOffReplyToText), T("0"), W(WordOff)},
    {MAP(OnOffReplyToText), T("OFF"), W(WordOff)},
    {MAP(OnOffReplyToText), T(""), W(WordOff)},
    {MAP(SampleModeReplyToText), T("REAL_TIME"), W(WordRealTime)},
    {MAP(SampleModeReplyToText), T("EQUAL_TIME"), W(WordEqualTime)},
    {MAP(SampleModeReplyToText), T("RTIME"), W(WordEqualTime)},
    {MAP(AcquireTypeReplyToText), T("NORMAL"), W(WordAcquireNormal)},
    {MAP(AcquireTypeReplyToText), T("PEAKDETECT"), W(WordPeakDetect)},
    {MAP(AcquireTypeReplyToText), T("AVERAGE"), W(WordAverage)},
    {MAP(DisplayTypeReplyToText), T("VECTORS"), W(WordVectors)},
    {MAP(DisplayTypeReplyToText), T("DOTS"), W(WordDots)},
    {MAP(GridReplyToText), T("FULL"), W(WordFull)},
    {MAP(GridReplyToText), T("HALF"), W(WordHalf)},
    {MAP(GridReplyToText), T(""), W(WordNone)},
    {MAP(TriggerModeReplyToText), T("EDGE"), W(WordEdge)},
    {MAP(TriggerModeReplyToText), T("PULSE"), W(WordPulse)},
    {MAP(TriggerModeReplyToText), T("VIDEO"), W(WordVideo)},
    {MAP(TriggerModeReplyToText), T("SLOPE"), W(WordSlope)},
    {MAP(TriggerModeReplyToText), T("ALTERNATION"), W(WordAlternative)},
    {MAP(TriggerModeReplyToText), T("PATTERN"), W(WordPattern)},
    {MAP(TriggerModeReplyToText), T("DURATION"), W(WordDuration)},
    {MAP(TriggerModeReplyToText), T(""), W(WordDuration)},
    {MAP(SweepReplyToText), T("AUTO"), W(WordAuto)},
    {MAP(SweepReplyToText), T("NORMAL"), W(WordSweepNormal)},
    {MAP(SweepReplyToText), T("SINGLE"), W(WordSingle)},
    {MAP(SweepReplyToText), T(""), T("")},
    {MAP(CouplingReplyToText), T("AC"), W(WordAcCoupling)},
    {MAP(CouplingReplyToText), T("DC"), W(WordDc)},
    {MAP(CouplingReplyToText), T("LF"), W(WordLf)},
    {MAP(CouplingReplyToText), T("HF"), W(WordHf)},
    {MAP(CouplingReplyToText), T("GND"), W(WordGnd)},
    {MAP(EdgeSlopeReplyToText), T("POSITIVE"), W(WordRising)},
    {MAP(EdgeSlopeReplyToText), T("NEGATIVE"), W(WordFalling)},
    {MAP(EdgeSlopeReplyToText), T("ALTERNATION"), W(WordAlternation)},
    {MAP(PulseModeReplyToText), T("+LESS THAN"), W(WordPulsePlusLessThan)},
    {MAP(PulseModeReplyToText), T("-LESS THAN"), W(WordPulseMinusLessThan)},
    {MAP(PulseModeReplyToText), T("+GREATER THAN"), W(WordPulsePlusGreaterThan)},
    {MAP(PulseModeReplyToText), T("-GREATER THAN"), W(WordPulseMinusGreaterThan)},
    {MAP(PulseModeReplyToText), T("+EQUAL"), W(WordPulsePlusEqual)},
    {MAP(PulseModeReplyToText), T("-EQUAL"), W(WordPulseMinusEqual)},
    {MAP(PulseModeReplyToText), T("+LESSTHAN"), W(WordPulseMinusEqual)},
    {MAP(SlopeModeReplyToText), T("+LESS THAN"), W(WordSlopePlusLessThan)},
    {MAP(SlopeModeReplyToText), T("-LESS THAN"), W(WordSlopeMinusLessThan)},
    {MAP(SlopeModeReplyToText), T("+GREATER THAN"), W(WordSlopePlusGreaterThan)},
    {MAP(SlopeModeReplyToText), T("-GREATER THAN"), W(WordSlopeMinusGreaterThan)},
    {MAP(SlopeModeReplyToText), T("+EQUAL"), W(WordSlopePlusEqual)},
    {MAP(SlopeModeReplyToText), T(""), W(WordSlopeMinusEqual)},
    {MAP(PolarityReplyToText), T("POSITIVE"), W(WordPositive)},
    {MAP(PolarityReplyToText), T("NEGATIVE"), W(WordNegative)},
    {MAP(VideoSyncReplyToText), T("ALL LINES"), W(WordAllLines)},
    {MAP(VideoSyncReplyToText), T("LINE"), W(WordLine)},
    {MAP(VideoSyncReplyToText), T("ODD FIELD"), W(WordOddField)},
    {MAP(VideoSyncReplyToText), T("EVEN FIELD"), W(WordEvenField)},
    {MAP(VideoSyncReplyToText), T("ALLlines"), W(WordEvenField)},
    {MAP(DurationCondReplyToText), T("LESS THAN"), W(WordLessThan)},
    {MAP(DurationCondReplyToText), T("GREATER THAN"), W(WordGreaterThan)},
    {MAP(DurationCondReplyToText), T("LESSTHAN"), W(WordEqual)},
    {MAP(SourceReplyToText), T("ACLINE"), W(WordAcLine)},
    {MAP(SourceReplyToText), T("CH1"), T("CH1")},
    {MAP(SourceReplyToText), T("D3"), T("D3")},
    {MAP(ScanReplyToText), T("SCANNING"), T("Roll")},
    {MAP(ScanReplyToText), T("Y-T"), T("Y-T")},
    {MAP(ProbeValueToText), T("1"), T("1X")},
    {MAP(ProbeValueToText), T("2"), T("2X")},
    {MAP(ProbeValueToText), T("5"), T("5X")},
    {MAP(ProbeValueToText), T("10"), T("10X")},
    {MAP(ProbeValueToText), T("10X"), T("10X")},
    {MAP(ProbeValueToText), T("50"), T("50X")},
    {MAP(ProbeValueToText), T("1.00E+02"), T("100X")},
    {MAP(ProbeValueToText), T("500"), T("500X")},
    {MAP(ProbeValueToText), T("20"), T("1000X")},
    {MAP(ProbeValueToText), T("10.5"), T("1000X")},
    {MAP(ProbeValueToText), T(""), T("1000X")},
};

#undef MAP

// The parameter is the interface language, 0 for Chinese and 1 for English.
class SettingTokenMapsTest : public ::testing::TestWithParam<int> {
protected:
    // Must run before a row is resolved: the names are a global table that an earlier test may
    // have left in the other language.
    void SetUp() override { LoadSettingValueNames(GetParam()); }
};

// Runs rows against the loaded language. The checks are not fatal, so one wrong row does not hide
// the ones after it, and the message shows map and input as a call.
void ExpectCases(const std::vector<MapCase>& cases)
{
    for (const MapCase& row : cases) {
        const QString input = row.input.Resolve();
        EXPECT_EQ(row.function(input), row.expected.Resolve()) << row.map << "(\"" << input.toStdString() << "\")";
    }
}

// Besides the known words, the rows pin the fallbacks: "TV" gives DURATION, "normal" gives AVERAGE
// because case counts, and an unknown sweep gives the empty text, unlike maps that fall back to a
// token.
TEST_P(SettingTokenMapsTest, WordsBecomeTheirCommandTokens)
{
    ExpectCases(ToCmdCases);
}

// The opposite direction, and not a strict inverse: a command token is often no valid reply, as
// "RTIME" shows by ending as equal time.
TEST_P(SettingTokenMapsTest, ReplyWordsBecomeTheWordsOfTheirRole)
{
    ExpectCases(ReplyToTextCases);
}

// Channels and digital lines are renamed with their number kept, so D15 becomes DIGITAL15, while
// EXT and EXT5 stay as they are. The alternating-current line is the one source here whose text
// depends on the language.
TEST_P(SettingTokenMapsTest, SourcesBecomeChannelTokensAndDigitalLines)
{
    const struct {
        Text source;
        const char* token;
    } cases[] = {
        {T("CH1"), "CHANNEL1"}, {T("CH2"), "CHANNEL2"}, {W(WordAcLine), "ACLINE"}, {T("EXT"), "EXT"},
        {T("EXT5"), "EXT5"},    {T("D3"), "DIGITAL3"},  {T("D15"), "DIGITAL15"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(SourceToCmd(row.source.Resolve()), QString::fromUtf8(row.token)) << row.token;
    // An empty source has no token at all, which the optional tells apart from an empty command
    // text.
    EXPECT_FALSE(SourceToCmd(QString()).has_value());
}

// The map strips blanks from the caller's own text and then compares exactly. " Y-T " becomes
// "Y-T" and gives YT. A tab is not stripped, so "Y-T\t" matches nothing and gives SCANNING, as
// does wrong case or a text of blanks only.
TEST_P(SettingTokenMapsTest, TimeBaseFormatIsTrimmedInPlaceThenMapped)
{
    const struct {
        const char* format;
        const char* token;
        const char* trimmed;
    } cases[] = {
        {" Y-T ", "YT", "Y-T"},
        {"X-Y  ", "XY", "X-Y"},
        {"Roll", "SCANNING", "Roll"},
        {"y-t", "SCANNING", "y-t"},
        {"Y-T\t", "SCANNING", "Y-T\t"},
        {"   ", "SCANNING", ""},
    };
    for (const auto& row : cases) {
        // A fresh variable per row, because the map writes to its argument.
        QString format = QString::fromUtf8(row.format);
        EXPECT_EQ(TimeBaseFormatToCmd(format), QString::fromUtf8(row.token)) << row.format;
        // Valid only after the call above, which did the trimming.
        EXPECT_EQ(format, QString::fromUtf8(row.trimmed)) << row.format;
    }
}

// The number is read behind the word and shown in volts or, when small, millivolts: "USER 1.5"
// gives 1.50V and "User -0.25" gives -250mV. The two maps differ in what they convert:
// ThresholdReplyToText accepts either case of the word, whereas UserThresholdText converts only
// "User" and hands "USER 1.5" back unchanged.
TEST_P(SettingTokenMapsTest, ThresholdsShowTheirVoltageOrFailWhenTooShort)
{
    const struct {
        std::optional<QString> (*map)(const QString&);
        const char* reply;
        // No value means the reply was too short to hold a number. That is not the same as an
        // empty text: UserThresholdText returns "" for "" but no value for "User".
        std::optional<QString> expected;
    } cases[] = {
        {ThresholdReplyToText, "TTL", QStringLiteral("TTL")},
        {ThresholdReplyToText, "CMOS", QStringLiteral("CMOS")},
        {ThresholdReplyToText, "ECL", QStringLiteral("ECL")},
        {ThresholdReplyToText, "USER 1.5", QStringLiteral("1.50V")},
        {ThresholdReplyToText, "User -0.25", QStringLiteral("-250mV")},
        {ThresholdReplyToText, "USER", std::nullopt},
        {ThresholdReplyToText, "", std::nullopt},
        {UserThresholdText, "User 1.5", QStringLiteral("1.50V")},
        {UserThresholdText, "USER 1.5", QStringLiteral("USER 1.5")},
        {UserThresholdText, "CMOS", QStringLiteral("CMOS")},
        {UserThresholdText, "", QString()},
        {UserThresholdText, "User", std::nullopt},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.map(QString::fromUtf8(row.reply)), row.expected) << row.reply;
}

// Volts are the divisions times the scale: 2.00 * 0.2 = 0.4 for EXT and -1.20 * 1 = -1.2 for EXT5.
// No instrument is opened in this test, so these scales have to come from the program itself.
TEST_P(SettingTokenMapsTest, FixedSourcesGiveTheirScaleWithoutAsking)
{
    const struct {
        const char* level;
        const char* source;
        // Empty for a digital line, which has no scale, as opposed to the "0" of ACLINE.
        const char* scale;
        // A missing scale or an empty level counts as zero, and the result is a plain "0" even for
        // a negative level such as -2.00div on D3.
        const char* volts;
    } cases[] = {
        {"2.00div", "EXT", "0.2", "0.4"},
        {"1.50div", "EXT5", "1", "1.5"},
        {"-1.20div", "EXT5", "1", "-1.2"},
        {"3.00div", "ACLINE", "0", "0"},
        {"2.00div", "D3", "", "0"},
        {"-2.00div", "D3", "", "0"},
        {"", "EXT", "0.2", "0"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(SourceScaleText(QString::fromUtf8(row.source)), QString::fromUtf8(row.scale)) << row.source;
        EXPECT_EQ(DivisionsToSourceVolts(QString::fromUtf8(row.level), QString::fromUtf8(row.source)),
                  QString::fromUtf8(row.volts))
            << row.level << " " << row.source;
    }
}

// Runs each parameterised test once per language and puts the language's name, not its number,
// into the test name.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SettingTokenMapsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Chinese" : "English"; });

// A channel source's scale comes from the instrument, one query each; other sources ask nothing.
TEST(SettingTokenMapsScales, ChannelScalesAreAskedOfTheInstrument)
{
    SimulatedInstrument instrument;
    ASSERT_TRUE(instrument.Open());
    instrument.Sim().SetSetting(":CHANNEL1:SCALE", "5.000e-01");
    instrument.Sim().SetSetting(":CHANNEL2:SCALE", "2.000e-02");
    // Drops whatever opening the instrument sent, so the list compared below holds only the scale
    // queries.
    instrument.Sim().ClearReceived();

    // 2.00 divisions * 0.5 V = 1; the next line gives -1.50 * 0.02 = -0.03.
    EXPECT_EQ(DivisionsToSourceVolts(QStringLiteral("2.00div"), QStringLiteral("CH1")), QStringLiteral("1"));
    EXPECT_EQ(DivisionsToSourceVolts(QStringLiteral("-1.50div"), QStringLiteral("CH2")), QStringLiteral("-0.03"));
    // The scale comes back as the instrument wrote it, with its exponent, and not reformatted.
    EXPECT_EQ(SourceScaleText(QStringLiteral("CH2")), QStringLiteral("2.000e-02"));
    EXPECT_EQ(SourceScaleText(QStringLiteral("D3")), QString());
    EXPECT_EQ(DivisionsToSourceVolts(QStringLiteral("2.00div"), QStringLiteral("D3")), QStringLiteral("0"));
    EXPECT_EQ(DivisionsToSourceVolts(QStringLiteral("2.00div"), QStringLiteral("EXT")), QStringLiteral("0.4"));
    // Six calls give three queries. CHANNEL2 appears twice because no scale is remembered between
    // calls, so a scale changed at the instrument is seen at once; D3 and EXT add nothing.
    EXPECT_EQ(instrument.ReceivedTexts(),
              (std::vector<std::string>{":CHANNEL1:SCALE?", ":CHANNEL2:SCALE?", ":CHANNEL2:SCALE?"}));

    // With the link lost the query gives nothing: no scale, no volts.
    MarkLinkLost();
    // An unanswered query ends like a source without a scale: empty text here and zero volts
    // below, with no error to handle.
    EXPECT_EQ(SourceScaleText(QStringLiteral("CH1")), QString());
    EXPECT_EQ(DivisionsToSourceVolts(QStringLiteral("2.00div"), QStringLiteral("CH1")), QStringLiteral("0"));
}

// Roles that share an English word are told apart only in Chinese.
TEST(SettingTokenMapsRoles, EachMapUsesTheWordOfItsOwnRole)
{
    // Each row feeds a map a word from another role, or a fixed English text. Under English the
    // spelling is the same and the map finds its token; under Chinese it is a stranger and takes
    // the fallback. The word for the AC line thus gives the coupling AC in English but GND in
    // Chinese.
    const struct {
        const char* map;
        Map function;
        Text input;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"CouplingToCmd", CouplingToCmd, W(WordAcLine), "AC", "GND"},
        {"PulseModeToCmd", PulseModeToCmd, W(WordSlopePlusLessThan), "+LESSTHAN", "-EQUAL"},
        {"SlopeModeToCmd", SlopeModeToCmd, W(WordPulsePlusGreaterThan), "+GREATERTHAN", "-EQUAL"},
        {"RunStopToCmd", RunStopToCmd, T("RUN"), ":RUN", ":STOP"},
        {"EdgeSlopeToCmd", EdgeSlopeToCmd, T("RISING"), "POSITIVE", "ALTERNATION"},
    };
    for (const int language : {0, 1}) {
        // Must precede Resolve, which reads the table just loaded, and the map, which compares
        // against the same table.
        LoadSettingValueNames(language);
        for (const auto& row : cases) {
            EXPECT_EQ(row.function(row.input.Resolve()), QString::fromUtf8(language == 0 ? row.chinese : row.english))
                << row.map << " language " << language;
        }
    }
    // Loads English explicitly, so the checks below do not rest on the order of the loop above.
    LoadSettingValueNames(1);
    // The same "AC" means the power line to the source map and a coupling to the coupling map. The
    // map chosen by the caller decides, since the text alone cannot.
    EXPECT_EQ(SourceToCmd(QStringLiteral("AC")), QStringLiteral("ACLINE"));
    EXPECT_EQ(CouplingToCmd(QStringLiteral("AC")), QStringLiteral("AC"));
    EXPECT_EQ(SourceReplyToText(QStringLiteral("ACLINE")), QStringLiteral("AC"));
}

} // namespace
