// The typed-number form of the setting dialogs, as one pattern.
#include "settingdlg/typed_number.h"

#include "common/interface_texts.h"
#include "common/message_box.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Digits may stand on either side of the point, so "5.", ".5" and "5.2" fit, but a lone point or
// sign does not.
const QString NumberPattern = QStringLiteral(R"([ \t]*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)");

} // namespace

std::optional<double> ReadTypedNumber(const QString& text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(NumberPattern + QStringLiteral("[ \\t]*")));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // "1e999" fits the pattern but overflows a double, so it is refused here.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> TypedNumberOrWarn(const QString& text)
{
    const std::optional<double> number = ReadTypedNumber(text);
    if (!number)
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgNumberOnly], AppTitle);
    return number;
}

QString LeadingNumberText(const QString& text)
{
    // Anchored at the start only, so the match ends where the number does: "1e" gives "1", as an
    // exponent needs digits. Leading blanks stay in the result.
    static const QRegularExpression leading(QStringLiteral("\\A") + NumberPattern);
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}
