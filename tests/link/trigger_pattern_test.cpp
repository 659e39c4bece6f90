// Checks the trigger pattern encoding both ways: the value, mask and edge built from the
// line codes, and the codes read back from the instrument's pattern reply.
#include "link/trigger_pattern.h"

#include "link/command_layer.h"
#include "values/reply_parsing.h"
#include "common/interface_texts.h"
#include "simulated_instrument.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks the conversion between sixteen per-line codes and the instrument's value, mask and edge
// fields. TriggerPatternCommand builds a command from codes and ParsePatternReply fills codes from
// a reply; the parameterised fixture loads the global word tables first, because edge codes are
// words of the current language. The link tests send such commands to the simulator and read its
// replies through the same parser. Items run opposite to lines, which this function hides from the
// tables: D0 is item 16 and D15 is item 1, while items 0 and 17 lie outside the lines.
constexpr int ItemOfLine(int line)
{
    return 16 - line;
}

// Codes of every line set to `fill`, then the listed lines set to their own codes.
PatternCodes Codes(const QString& fill, const std::vector<std::pair<int, QString>>& lines = {})
{
    PatternCodes codes;
    for (int item = 1; item <= 16; ++item)
        codes[item] = fill;
    for (const auto& [line, code] : lines)
        codes[ItemOfLine(line)] = code;
    return codes;
}

std::string LanguageName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == 0 ? "Chinese" : "English";
}

class TriggerPatternTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        LoadSettingValueNames(GetParam());
        LoadCtrlTreeLabels(GetParam());
    }

    QString Rising() const { return SettingValueNames[WordRising]; }
    QString Falling() const { return SettingValueNames[WordFalling]; }
    QString PatternWord() const { return SettingValueNames[WordPattern]; }

    const QString h = QStringLiteral("H");
    const QString l = QStringLiteral("L");
    const QString x = QStringLiteral("X");
};

TEST_P(TriggerPatternTest, CodesBecomeValueMaskAndEdge)
{
    // Bit n of the value is set for a high line, and bit n of the mask is cleared for an ignored
    // one: high D0 and D1 with D2 ignored give 3 and 65535 - 4 = 65531. An edge line counts as low
    // but unmasked and adds its number and 1 for rising or 0 for falling: D1 high and D3 rising
    // over ignored lines give 2, mask 2 + 8 = 10, then 3,1.
    const struct {
        const char* name;
        PatternCodes codes;
        // A line number that wins when that line itself holds an edge; otherwise the highest edge
        // line is sent. With edges on D5 and D9, 5 picks D5 while 1 falls back to D9, and 200
        // matches no line.
        std::uint8_t preferred;
        const char* parameters;
    } cases[] = {
        {"all high", Codes(h), 1, "65535,65535"},
        {"all low", Codes(l), 1, "0,65535"},
        {"all ignored", Codes(x), 1, "0,0"},
        {"empty codes count as low", Codes(QString()), 1, "0,65535"},
        {"two high, one ignored", Codes(l, {{0, h}, {1, h}, {2, x}}), 1, "3,65531"},
        {"rising edge on D3", Codes(x, {{1, h}, {3, Rising()}}), 1, "2,10,3,1"},
        {"preferred line low: highest edge wins", Codes(l, {{5, Falling()}, {9, Rising()}}), 1, "0,65535,9,1"},
        {"preferred line's edge wins", Codes(l, {{5, Falling()}, {9, Rising()}}), 5, "0,65535,5,0"},
        {"edge on D15", Codes(l, {{15, Falling()}}), 0, "0,65535,15,0"},
        {"edge on D0 preferred", Codes(h, {{0, Rising()}}), 0, "65534,65535,0,1"},
        {"preferred line out of range", Codes(l, {{4, Rising()}}), 200, "0,65535,4,1"},
        {"controller's edge labels", Codes(l, {{0, h}, {1, h}, {2, x}, {5, CtrlTreeLabels[LabelRising]}}), 5,
         "3,65531,5,1"},
        {"controller's falling label", Codes(l, {{7, CtrlTreeLabels[LabelFalling]}}), 1, "0,65535,7,0"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(TriggerPatternCommand(PatternWord(), row.codes, Codes(l), row.preferred),
                  QStringLiteral(":TRIGGER:PATTERN:PATTERN ") + QString::fromUtf8(row.parameters))
            << row.name;
    }
}

TEST_P(TriggerPatternTest, AnyOtherMethodSendsTheDurationCodes)
{
    const PatternCodes pattern = Codes(h);
    // D2 high gives the value 4, and ignoring D15 takes 32768 from the mask, leaving 32767. The
    // all-high pattern codes would give 65535 instead, so a mix-up of the two sets shows.
    const PatternCodes duration = Codes(l, {{2, h}, {15, x}});
    for (const QString& method : {SettingValueNames[WordDuration], SettingValueNames[WordEdge], QString()}) {
        EXPECT_EQ(TriggerPatternCommand(method, pattern, duration, 1), QStringLiteral(":TRIGGER:DURATION:PATTERN 4,32767"))
            << method.toStdString();
    }
}

TEST_P(TriggerPatternTest, RepliesBecomeCodes)
{
    // The third field names the edge line and the fourth its direction. Positive reads as rising
    // even with blanks around it, but lower-case positive or a missing direction gives falling.
    // CHAN16 and CHAN-1 are accepted and set no edge, and a lone number leaves every line ignored.
    const struct {
        const char* reply;
        PatternCodes codes;
        // What the parser leaves in the reply, which it changes in place: the text after the last
        // comma, with its blanks kept.
        const char* rest;
    } cases[] = {
        {"65535,65535", Codes(h), "65535"},
        {"0,65535,None", Codes(l), "None"},
        {"1,65535", Codes(l, {{0, h}}), "65535"},
        {"", Codes(x), ""},
        {"7", Codes(x), "7"},
        {"3,65531", Codes(l, {{0, h}, {1, h}, {2, x}}), "65531"},
        {"2,10,CHAN3,Positive", Codes(x, {{1, h}, {3, Rising()}}), "Positive"},
        {"2,10,CHAN3,  Positive ", Codes(x, {{1, h}, {3, Rising()}}), "  Positive "},
        {"0,65535,CHAN9,Negative", Codes(l, {{9, Falling()}}), "Negative"},
        {"0,65535,CHAN9", Codes(l, {{9, Falling()}}), "CHAN9"},
        {"0,65535,CHAN9,positive", Codes(l, {{9, Falling()}}), "positive"},
        {"65535,65535,CHAN0,Positive", Codes(h, {{0, Rising()}}), "Positive"},
        {"0,65535,CHAN15,Positive", Codes(l, {{15, Rising()}}), "Positive"},
        {"0,65535,CHAN16,Positive", Codes(l), "Positive"},
        {"0,65535,CHAN-1,Positive", Codes(l), "Positive"},
        {"-1,65535", Codes(h), "65535"},
        {"1.5,65535", Codes(l, {{1, h}}), "65535"},
        {" 4 ,65535", Codes(l, {{2, h}}), "65535"},
    };
    for (const auto& row : cases) {
        QString reply = QString::fromUtf8(row.reply);
        PatternCodes codes = Codes(QStringLiteral("?"));
        EXPECT_TRUE(ParsePatternReply(reply, codes)) << row.reply;
        EXPECT_EQ(codes, row.codes) << row.reply;
        EXPECT_EQ(reply, QString::fromUtf8(row.rest)) << row.reply;
    }
}

TEST_P(TriggerPatternTest, MalformedRepliesFailAndKeepWhatWasWritten)
{
    const QString untouched = QStringLiteral("?");
    const struct {
        const char* reply;
        // The codes left behind by the failure. Levels are written from the value before the mask
        // is read: 1,1e10 leaves D0 high and the others low, while an unreadable value or a fifth
        // field fails with nothing written.
        PatternCodes codes;
    } cases[] = {
        {"1,65535,CHAN3,Positive,5", Codes(untouched)},
        {"1,2,3,4,5,6", Codes(untouched)},
        {"1e10,65535", Codes(untouched)},
        {"1,1e10", Codes(l, {{0, h}})},
        {"1,65535,CH", Codes(l, {{0, h}})},
        {"1,65535,", Codes(l, {{0, h}})},
    };
    for (const auto& row : cases) {
        QString reply = QString::fromUtf8(row.reply);
        PatternCodes codes = Codes(untouched);
        EXPECT_FALSE(ParsePatternReply(reply, codes)) << row.reply;
        EXPECT_EQ(codes, row.codes) << row.reply;
    }
}

TEST_P(TriggerPatternTest, ItemsOutsideTheLinesAreNeverWritten)
{
    PatternCodes codes;
    codes[0] = QStringLiteral("first");
    codes[17] = QStringLiteral("last");
    // By 16 - line, CHAN16 would land on item 0 and CHAN-1 on item 17, the two marked items; the
    // long number is beyond a 32-bit int.
    for (const char* text : {"65535,0,CHAN16,Positive", "0,65535,CHAN-1,Negative", "0,65535,CHAN99999999999,Positive"}) {
        QString reply = QString::fromUtf8(text);
        ParsePatternReply(reply, codes);
        EXPECT_EQ(codes[0], QStringLiteral("first")) << text;
        EXPECT_EQ(codes[17], QStringLiteral("last")) << text;
    }
}

TEST_P(TriggerPatternTest, ParsedCodesSendBackTheSameCommand)
{
    // A sample survives the round trip if its edge line has a clear value bit and a set mask bit,
    // and no value bit stands where the mask is clear. 2,10,3,1 fits: bit 3 is off in 2 and on in
    // 10.
    for (const char* parameters : {"65535,65535", "3,65531", "2,10,3,1", "0,65535,9,0", "1234,65535,0,1", "0,0"}) {
        const QString text = QString::fromUtf8(parameters);
        const QStringList fields = text.split(QLatin1Char(','));
        QString reply = fields[0] + QLatin1Char(',') + fields[1];
        if (fields.size() == 4)
            reply += QStringLiteral(",CHAN") + fields[2] + (fields[3] == QLatin1String("1") ? QStringLiteral(",Positive") : QStringLiteral(",Negative"));
        PatternCodes codes = Codes(l);
        ASSERT_TRUE(ParsePatternReply(reply, codes)) << parameters;
        const std::uint8_t preferred = fields.size() == 4 ? static_cast<std::uint8_t>(fields[2].toInt()) : 1;
        EXPECT_EQ(TriggerPatternCommand(PatternWord(), codes, codes, preferred), QStringLiteral(":TRIGGER:PATTERN:PATTERN ") + text)
            << parameters;
    }
}

// The commands as the simulated instrument received them, and what it reports back.
class TriggerPatternLinkTest : public TriggerPatternTest {
protected:
    void SetUp() override
    {
        TriggerPatternTest::SetUp();
        ASSERT_TRUE(instrument.Open());
        instrument.Sim().ClearReceived();
    }

    PatternCodes QueryCodes(const char* query)
    {
        QString reply = CutAtLineFeed(QueryCommand(QString::fromLatin1(query)));
        PatternCodes codes = Codes(QStringLiteral("?"));
        EXPECT_TRUE(ParsePatternReply(reply, codes)) << query;
        return codes;
    }

    SimulatedInstrument instrument;
};

TEST_P(TriggerPatternLinkTest, TheInstrumentReceivesThePatternAndReportsItBack)
{
    const PatternCodes levels = Codes(l, {{0, h}, {1, h}, {2, x}});
    const PatternCodes withEdge = Codes(l, {{0, h}, {1, h}, {2, x}, {5, CtrlTreeLabels[LabelRising]}});
    const PatternCodes duration = Codes(h, {{15, x}, {9, Falling()}});

    SendCommand(TriggerPatternCommand(PatternWord(), levels, duration, 1));
    SendCommand(TriggerPatternCommand(PatternWord(), withEdge, duration, 5));
    SendCommand(TriggerPatternCommand(SettingValueNames[WordDuration], withEdge, duration, 1));
    EXPECT_EQ(instrument.ReceivedTexts(), (std::vector<std::string>{
                                              ":TRIGGER:PATTERN:PATTERN 3,65531",
                                              ":TRIGGER:PATTERN:PATTERN 3,65531,5,1",
                                              ":TRIGGER:DURATION:PATTERN 32255,32767,9,0",
                                          }));

    // The instrument reports the edge in its own words; it comes back as the stored edge word.
    EXPECT_EQ(QueryCodes(":TRIGGER:PATTERN:PATTERN?"), Codes(l, {{0, h}, {1, h}, {2, x}, {5, Rising()}}));
    EXPECT_EQ(QueryCodes(":TRIGGER:DURATION:PATTERN?"), duration);
}

// The simulated instrument takes only well-formed patterns, so an encoding fault shows up as a
// command it did not understand, and the pattern it reports stays as it was.
TEST_P(TriggerPatternLinkTest, TheInstrumentRefusesMalformedPatterns)
{
    const char* malformed[] = {
        ":TRIGGER:PATTERN:PATTERN 70000,1", ":TRIGGER:PATTERN:PATTERN 1,2,3",   ":TRIGGER:PATTERN:PATTERN 1,2,16,1",
        ":TRIGGER:PATTERN:PATTERN 1,2,3,2", ":TRIGGER:PATTERN:PATTERN -1,65535", ":TRIGGER:PATTERN:PATTERN 1, 2",
    };
    for (const char* command : malformed)
        SendCommand(QString::fromLatin1(command));
    // Has to run before the query below, which the instrument does understand and which would fail
    // this check.
    for (const ReceivedCommand& received : instrument.Sim().Received())
        EXPECT_FALSE(received.understood) << received.text;
    EXPECT_EQ(QueryCodes(":TRIGGER:PATTERN:PATTERN?"), Codes(h));
}

TEST_P(TriggerPatternLinkTest, AnEmptyReplyIgnoresEveryLine)
{
    instrument.Sim().SetSetting(":TRIGGER:PATTERN:PATTERN", "");
    EXPECT_EQ(QueryCodes(":TRIGGER:PATTERN:PATTERN?"), Codes(x));
}

// A derived fixture is a suite of its own and gets no parameters from the base suite's
// instantiation, so each has one.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TriggerPatternLinkTest, ::testing::Values(0, 1),
                         LanguageName);

INSTANTIATE_TEST_SUITE_P(BothLanguages, TriggerPatternTest, ::testing::Values(0, 1),
                         LanguageName);

} // namespace
