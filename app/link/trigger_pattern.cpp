// Encoding of the pattern and duration trigger codes into the instrument's value, mask and
// edge, and the reading of its pattern reply back into codes.
#include "link/trigger_pattern.h"

#include "values/leading_number.h"
#include "link/setting_token_maps.h"
#include "common/interface_texts.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int LineCount = 16;

constexpr int ItemOfLine(int line)
{
    return LineCount - line;
}

// The controller offers the edge values "Rising" and "Falling" of its labels, the stored
// settings hold the RISING and FALLING words: both mean the edge. An empty code never does.
bool IsEdgeCode(const QString& code, int settingWord, int treeLabel)
{
    return !code.isEmpty() && (code == SettingValueNames[settingWord] || code == CtrlTreeLabels[treeLabel]);
}

// "n,1" for a rising, "n,0" for a falling edge code of line n; empty for any other code.
QString EdgeOfLine(const QString& code, int line)
{
    if (IsEdgeCode(code, WordRising, LabelRising))
        return QString::number(line) + QStringLiteral(",1");
    if (IsEdgeCode(code, WordFalling, LabelFalling))
        return QString::number(line) + QStringLiteral(",0");
    return QString();
}

// The reply's numbers are rounded to 32-bit integers (halves to even); a number beyond that
// range cannot be a pattern and gives no value.
std::optional<std::uint32_t> PatternBits(const QString& field)
{
    const double rounded = std::nearbyint(LeadingNumber(field));
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
}

bool LineBitSet(std::uint32_t bits, int line)
{
    return ((bits >> line) & 1U) != 0;
}

} // namespace

QString TriggerPatternCommand(const QString& triggerMethod, const PatternCodes& patternCode,
                              const PatternCodes& durationCode, std::uint8_t preferredChannel)
{
    const bool patternFamily = triggerMethod == SettingValueNames[WordPattern];
    const PatternCodes& codes = patternFamily ? patternCode : durationCode;

    QString edge;
    if (preferredChannel < LineCount)
        edge = EdgeOfLine(codes[ItemOfLine(preferredChannel)], preferredChannel);
    unsigned value = 0;
    unsigned mask = 0xFFFF;
    for (int line = LineCount - 1; line >= 0; --line) {
        const QString& code = codes[ItemOfLine(line)];
        if (code == QLatin1String("H"))
            value |= 1U << line;
        else if (code == QLatin1String("X"))
            mask &= ~(1U << line);
        else if (edge.isEmpty())
            edge = EdgeOfLine(code, line);
    }

    QString command = patternFamily ? QStringLiteral(":TRIGGER:PATTERN:PATTERN ") : QStringLiteral(":TRIGGER:DURATION:PATTERN ");
    command += QString::number(value) + QLatin1Char(',') + QString::number(mask);
    if (!edge.isEmpty())
        command += QLatin1Char(',') + edge;
    return command;
}

bool ParsePatternReply(QString& reply, PatternCodes& codes)
{
    const QStringList fields = reply.split(QLatin1Char(','));
    reply = fields.last();
    if (fields.size() > 4)
        return false;

    const std::optional<std::uint32_t> value = PatternBits(fields[0]);
    if (!value)
        return false;
    for (int line = 0; line < LineCount; ++line)
        codes[ItemOfLine(line)] = LineBitSet(*value, line) ? QStringLiteral("H") : QStringLiteral("L");

    // A missing mask reads as 0: every line ignored.
    const std::optional<std::uint32_t> mask = PatternBits(fields.value(1));
    if (!mask)
        return false;
    for (int line = 0; line < LineCount; ++line) {
        if (!LineBitSet(*mask, line))
            codes[ItemOfLine(line)] = QStringLiteral("X");
    }

    if (fields.size() < 3 || fields[2] == QLatin1String("None"))
        return true;
    // The edge field names the line after a four-character prefix.
    constexpr qsizetype EdgePrefixLength = 4;
    if (fields[2].size() < EdgePrefixLength)
        return false;
    const double line = std::nearbyint(LeadingNumber(fields[2].mid(EdgePrefixLength)));
    if (line >= 0 && line < LineCount) {
        const bool rising = TrimBlanks(fields.value(3)) == QLatin1String("Positive");
        codes[ItemOfLine(static_cast<int>(line))] = SettingValueNames[rising ? WordRising : WordFalling];
    }
    return true;
}
