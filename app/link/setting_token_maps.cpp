// The setting token maps as row tables: each map lists the texts it recognises and what each
// becomes, and names the fallback for every other text. Setting words are looked up in the
// current language at each call, so the maps follow a language switch.
#include "link/setting_token_maps.h"

#include "link/command_layer.h"
#include "values/leading_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"
#include "common/interface_texts.h"

#include <initializer_list>

namespace {

// One side of a map row: a setting word by its role, or a fixed instrument text.
struct MapText {
    // Index into SettingValueNames, read only when `fixed` is null; rows made by Fixed() leave it
    // at 0.
    int word;
    const char* fixed;

    // The setting word is fetched here rather than when the row is built, and a non-null `fixed`
    // takes precedence over `word`.
    QString Text() const { return fixed ? QString::fromLatin1(fixed) : SettingValueNames[word]; }
};

constexpr MapText Word(int word) { return {word, nullptr}; }
constexpr MapText Fixed(const char* text) { return {0, text}; }

struct MapRow {
    MapText from;
    MapText to;
};

// Scans the rows in order and the first equal text wins, so row order matters only if two setting
// words read the same in the current language. The caller builds `fallback` before the scan, so
// that expression has to be valid for every input, matched or not.
QString Lookup(const QString& input, std::initializer_list<MapRow> rows, const QString& fallback)
{
    for (const MapRow& row : rows) {
        if (input == row.from.Text())
            return row.to.Text();
    }
    return fallback;
}

// The pulse and the slope conditions are sent with the same five tokens and recognised in
// replies with the same five words; only the setting words (their roles) differ. Each set of
// six words stands in the order +less, -less, +greater, -greater, +equal, -equal.
QString ConditionToCmd(const QString& word, int plusLessThanWord)
{
    // The offsets rely on the six words being consecutive entries of SettingValueNames, so they
    // can't be reordered on their own. The sixth word is never compared: it and any unknown text
    // both end as "-EQUAL".
    return Lookup(word,
                  {{Word(plusLessThanWord), Fixed("+LESSTHAN")},
                   {Word(plusLessThanWord + 1), Fixed("-LESSTHAN")},
                   {Word(plusLessThanWord + 2), Fixed("+GREATERTHAN")},
                   {Word(plusLessThanWord + 3), Fixed("-GREATERTHAN")},
                   {Word(plusLessThanWord + 4), Fixed("+EQUAL")}},
                  QStringLiteral("-EQUAL"));
}

QString ConditionReplyToText(const QString& reply, int plusLessThanWord)
{
    // Replies spell the condition with a blank ("+LESS THAN") where the command has none
    // ("+LESSTHAN"), so a reply can't be sent back as a token without passing through the setting
    // word.
    return Lookup(reply,
                  {{Fixed("+LESS THAN"), Word(plusLessThanWord)},
                   {Fixed("-LESS THAN"), Word(plusLessThanWord + 1)},
                   {Fixed("+GREATER THAN"), Word(plusLessThanWord + 2)},
                   {Fixed("-GREATER THAN"), Word(plusLessThanWord + 3)},
                   {Fixed("+EQUAL"), Word(plusLessThanWord + 4)}},
                  SettingValueNames[plusLessThanWord + 5]);
}

// The instrument's voltage after a five-character prefix ("User 1.5" style); no value when
// the text is too short to have one.
std::optional<QString> VoltsAfterPrefix(const QString& text)
{
    // Counts "User" and the blank after it.
    constexpr qsizetype PrefixLength = 5;
    // A text of exactly five characters passes this test and hands FormatVoltText an empty text;
    // only shorter ones give no value.
    if (text.size() < PrefixLength)
        return std::nullopt;
    // "User 1.5" is cut to "1.5" before it is formatted.
    return FormatVoltText(text.mid(PrefixLength));
}

} // namespace

QString RunStopToCmd(const QString& word)
{
    // These two tokens carry their own colon, unlike the bare argument words of the other maps.
    // Every text but the run word, the empty one included, gives ":STOP".
    return Lookup(word, {{Word(WordRun), Fixed(":RUN")}}, QStringLiteral(":STOP"));
}

QString OnOffToCmd(const QString& word)
{
    return Lookup(word, {{Word(WordOn), Fixed("ON")}}, QStringLiteral("OFF"));
}

QString SampleModeToCmd(const QString& word)
{
    // The command tokens differ from the reply word for the same mode: "RTIME" is sent, but
    // SampleModeReplyToText looks for "REAL_TIME".
    return Lookup(word, {{Word(WordRealTime), Fixed("RTIME")}}, QStringLiteral("ETIME"));
}

QString AcquireTypeToCmd(const QString& word)
{
    // WordAcquireNormal and the sweep's WordSweepNormal are separate roles although both send
    // "NORMAL"; each map must use the role of its own setting.
    return Lookup(word,
                  {{Word(WordAcquireNormal), Fixed("NORMAL")}, {Word(WordPeakDetect), Fixed("PEAKDETECT")}},
                  QStringLiteral("AVERAGE"));
}

QString DisplayTypeToCmd(const QString& word)
{
    return Lookup(word, {{Word(WordVectors), Fixed("VECTORS")}}, QStringLiteral("DOTS"));
}

QString GridToCmd(const QString& word)
{
    return Lookup(word, {{Word(WordFull), Fixed("FULL")}, {Word(WordHalf), Fixed("HALF")}}, QStringLiteral("NONE"));
}

QString TriggerModeToCmd(const QString& word)
{
    // The alternating trigger mode uses WordAlternative, while the edge slope uses
    // WordAlternation; both correspond to the token "ALTERNATION". The duration word has no row
    // and is reached through the fallback.
    return Lookup(word,
                  {{Word(WordEdge), Fixed("EDGE")},
                   {Word(WordPulse), Fixed("PULSE")},
                   {Word(WordVideo), Fixed("VIDEO")},
                   {Word(WordSlope), Fixed("SLOPE")},
                   {Word(WordAlternative), Fixed("ALTERNATION")},
                   {Word(WordPattern), Fixed("PATTERN")}},
                  QStringLiteral("DURATION"));
}

QString SweepToCmd(const QString& word)
{
    // An unknown sweep word gives an empty text instead of a default token, so a caller can tell
    // that nothing matched.
    return Lookup(word,
                  {{Word(WordAuto), Fixed("AUTO")},
                   {Word(WordSweepNormal), Fixed("NORMAL")},
                   {Word(WordSingle), Fixed("SINGLE")}},
                  QString());
}

QString CouplingToCmd(const QString& word)
{
    return Lookup(word,
                  {{Word(WordAcCoupling), Fixed("AC")},
                   {Word(WordDc), Fixed("DC")},
                   {Word(WordLf), Fixed("LF")},
                   {Word(WordHf), Fixed("HF")}},
                  QStringLiteral("GND"));
}

QString EdgeSlopeToCmd(const QString& word)
{
    return Lookup(word,
                  {{Word(WordRising), Fixed("POSITIVE")}, {Word(WordFalling), Fixed("NEGATIVE")}},
                  QStringLiteral("ALTERNATION"));
}

QString PulseModeToCmd(const QString& word)
{
    // Passes the first of the six pulse words; the shared map finds the other five by counting on
    // from it.
    return ConditionToCmd(word, WordPulsePlusLessThan);
}

QString SlopeModeToCmd(const QString& word)
{
    return ConditionToCmd(word, WordSlopePlusLessThan);
}

QString PolarityToCmd(const QString& word)
{
    return Lookup(word, {{Word(WordPositive), Fixed("POSITIVE")}}, QStringLiteral("NEGATIVE"));
}

QString VideoSyncTextToCmd(const QString& word)
{
    // Takes the display words in the current language, whereas VideoSyncToCmd takes the
    // instrument's own upper-case words. The mixed case of the tokens is part of the text sent.
    return Lookup(word,
                  {{Word(WordAllLines), Fixed("ALLlines")},
                   {Word(WordLine), Fixed("LINE")},
                   {Word(WordOddField), Fixed("ODDfield")}},
                  QStringLiteral("EVENfield"));
}

QString DurationCondToCmd(const QString& word)
{
    return Lookup(word,
                  {{Word(WordLessThan), Fixed("LESSTHAN")}, {Word(WordGreaterThan), Fixed("GREATERTHAN")}},
                  QStringLiteral("EQUAL"));
}

std::optional<QString> SourceToCmd(const QString& source)
{
    // Without this test an empty source would reach the fallback and become "DIGITAL" with no line
    // number.
    if (source.isEmpty())
        return std::nullopt;
    // Any other source is a digital line "Dn", sent as "DIGITALn".
    return Lookup(source,
                  {{Fixed("CH1"), Fixed("CHANNEL1")},
                   {Fixed("CH2"), Fixed("CHANNEL2")},
                   {Word(WordAcLine), Fixed("ACLINE")},
                   {Fixed("EXT"), Fixed("EXT")},
                   {Fixed("EXT5"), Fixed("EXT5")}},
                  QStringLiteral("DIGITAL") + source.mid(1));
}

QString TrimBlanks(const QString& text)
{
    // [first, end) is the part to keep. For " Y-T " it shrinks from 0..5 to 1..4, which leaves
    // three characters.
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    // Testing against `first` stops the second scan when the text is all blanks; both ends then
    // meet and the result is empty.
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}

QString TimeBaseFormatToCmd(QString& format)
{
    // The trimmed text is written back to the caller's variable, so the caller goes on with the
    // trimmed form as well as the token.
    format = TrimBlanks(format);
    return Lookup(format, {{Fixed("Y-T"), Fixed("YT")}, {Fixed("X-Y"), Fixed("XY")}}, QStringLiteral("SCANNING"));
}

QString VideoStandardToCmd(const QString& standard)
{
    // Only the combined name needs rewriting, to lose its slash; any other standard is passed on
    // unchanged and unchecked.
    return Lookup(standard, {{Fixed("PAL/SECAM"), Fixed("PALSECAM")}}, standard);
}

QString VideoSyncToCmd(const QString& sync)
{
    // Unlike VideoSyncTextToCmd, all four syncs have a row, and an unknown text gives an empty
    // token instead of the even field.
    return Lookup(sync,
                  {{Fixed("ALL LINES"), Fixed("ALLlines")},
                   {Fixed("LINE"), Fixed("LINE")},
                   {Fixed("ODD FIELD"), Fixed("ODDfield")},
                   {Fixed("EVEN FIELD"), Fixed("EVENfield")}},
                  QString());
}

QString RunStopReplyToText(const QString& reply)
{
    // The reply must arrive without its line feed: "RUN" followed by one equals no row and would
    // read as stopped. The same holds for the other reply maps that compare whole texts.
    return Lookup(reply, {{Fixed("RUN"), Word(WordRun)}}, SettingValueNames[WordStop]);
}

QString OnOffReplyToText(const QString& reply)
{
    // Both "1" and "ON" are accepted as on; "0", "OFF" and everything else, an empty reply
    // included, read as off.
    return Lookup(reply, {{Fixed("1"), Word(WordOn)}, {Fixed("ON"), Word(WordOn)}}, SettingValueNames[WordOff]);
}

QString SampleModeReplyToText(const QString& reply)
{
    return Lookup(reply, {{Fixed("REAL_TIME"), Word(WordRealTime)}}, SettingValueNames[WordEqualTime]);
}

QString AcquireTypeReplyToText(const QString& reply)
{
    return Lookup(reply,
                  {{Fixed("NORMAL"), Word(WordAcquireNormal)}, {Fixed("PEAKDETECT"), Word(WordPeakDetect)}},
                  SettingValueNames[WordAverage]);
}

QString DisplayTypeReplyToText(const QString& reply)
{
    return Lookup(reply, {{Fixed("VECTORS"), Word(WordVectors)}}, SettingValueNames[WordDots]);
}

QString GridReplyToText(const QString& reply)
{
    return Lookup(reply, {{Fixed("FULL"), Word(WordFull)}, {Fixed("HALF"), Word(WordHalf)}},
                  SettingValueNames[WordNone]);
}

QString TriggerModeReplyToText(const QString& reply)
{
    return Lookup(reply,
                  {{Fixed("EDGE"), Word(WordEdge)},
                   {Fixed("PULSE"), Word(WordPulse)},
                   {Fixed("VIDEO"), Word(WordVideo)},
                   {Fixed("SLOPE"), Word(WordSlope)},
                   {Fixed("ALTERNATION"), Word(WordAlternative)},
                   {Fixed("PATTERN"), Word(WordPattern)}},
                  SettingValueNames[WordDuration]);
}

QString SweepReplyToText(const QString& reply)
{
    // An unrecognised or empty reply stays empty here, where most of the reply maps would show
    // their last setting word.
    return Lookup(reply,
                  {{Fixed("AUTO"), Word(WordAuto)},
                   {Fixed("NORMAL"), Word(WordSweepNormal)},
                   {Fixed("SINGLE"), Word(WordSingle)}},
                  QString());
}

QString CouplingReplyToText(const QString& reply)
{
    return Lookup(reply,
                  {{Fixed("AC"), Word(WordAcCoupling)},
                   {Fixed("DC"), Word(WordDc)},
                   {Fixed("LF"), Word(WordLf)},
                   {Fixed("HF"), Word(WordHf)}},
                  SettingValueNames[WordGnd]);
}

QString EdgeSlopeReplyToText(const QString& reply)
{
    // The instrument's polarity names stand for the edge direction: "POSITIVE" shows the rising
    // word and "NEGATIVE" the falling one. PolarityReplyToText maps the same two replies to
    // different words.
    return Lookup(reply,
                  {{Fixed("POSITIVE"), Word(WordRising)}, {Fixed("NEGATIVE"), Word(WordFalling)}},
                  SettingValueNames[WordAlternation]);
}

QString PulseModeReplyToText(const QString& reply)
{
    return ConditionReplyToText(reply, WordPulsePlusLessThan);
}

QString SlopeModeReplyToText(const QString& reply)
{
    return ConditionReplyToText(reply, WordSlopePlusLessThan);
}

QString PolarityReplyToText(const QString& reply)
{
    return Lookup(reply, {{Fixed("POSITIVE"), Word(WordPositive)}}, SettingValueNames[WordNegative]);
}

QString VideoSyncReplyToText(const QString& reply)
{
    return Lookup(reply,
                  {{Fixed("ALL LINES"), Word(WordAllLines)},
                   {Fixed("LINE"), Word(WordLine)},
                   {Fixed("ODD FIELD"), Word(WordOddField)}},
                  SettingValueNames[WordEvenField]);
}

QString DurationCondReplyToText(const QString& reply)
{
    return Lookup(reply,
                  {{Fixed("LESS THAN"), Word(WordLessThan)}, {Fixed("GREATER THAN"), Word(WordGreaterThan)}},
                  SettingValueNames[WordEqual]);
}

QString SourceReplyToText(const QString& reply)
{
    // Only the AC line has a translated name; "CH1" or "EXT" is shown as received. SourceScaleText
    // compares with the untranslated "ACLINE", so give it the reply and not this result.
    return Lookup(reply, {{Fixed("ACLINE"), Word(WordAcLine)}}, reply);
}

QString ScanReplyToText(const QString& reply)
{
    // "Roll" is a fixed text, so it stays the same in every language.
    return Lookup(reply, {{Fixed("SCANNING"), Fixed("Roll")}}, reply);
}

std::optional<QString> ThresholdReplyToText(const QString& reply)
{
    // Logic family names hold no voltage and pass through. Any other reply loses its first five
    // characters without a check of what they are.
    if (reply == QLatin1String("TTL") || reply == QLatin1String("CMOS") || reply == QLatin1String("ECL"))
        return reply;
    return VoltsAfterPrefix(reply);
}

std::optional<QString> UserThresholdText(const QString& reply)
{
    // Only a reply that begins with "User" is cut. "ABC" therefore comes back unchanged here,
    // while ThresholdReplyToText gives no value for it; a bare "User" gives no value in both.
    if (!reply.startsWith(QLatin1String("User")))
        return reply;
    return VoltsAfterPrefix(reply);
}

QString ProbeValueToText(const QString& reply)
{
    // Exact comparison works because the listed factors are whole numbers, which a double holds
    // exactly. A reply of 10 gives "10X"; 1000 has no entry and reaches its text through the final
    // return.
    const double factor = LeadingNumber(reply);
    for (const int listed : {1, 2, 5, 10, 50, 100, 500}) {
        if (factor == listed)
            return QString::number(listed) + QLatin1Char('X');
    }
    return QStringLiteral("1000X");
}

QString SourceScaleText(const QString& source)
{
    // The two channels cost a query to the instrument on each call, so the result follows the
    // present scale; the other sources cause no traffic.
    if (source == QLatin1String("CH1"))
        return CutAtLineFeed(QueryCommand(QStringLiteral(":CHANNEL1:SCALE?")));
    if (source == QLatin1String("CH2"))
        return CutAtLineFeed(QueryCommand(QStringLiteral(":CHANNEL2:SCALE?")));
    return Lookup(source,
                  {{Fixed("EXT"), Fixed("0.2")}, {Fixed("EXT5"), Fixed("1")}, {Fixed("ACLINE"), Fixed("0")}},
                  QString());
}

QString DivisionsToSourceVolts(const QString& level, const QString& source)
{
    // A level of "1.20div" on "EXT" is 1.20 times 0.2, which makes 0.24.
    return GeneralNumberText(LeadingNumber(level) * LeadingNumber(SourceScaleText(source)));
}
