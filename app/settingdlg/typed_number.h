// What the setting dialogs take as a typed number: blanks, an optional sign, digits with at
// most one point, an optional exponent, blanks. Thousands separators, hexadecimal, "inf" and
// the like are refused, so one text never reads as two different numbers.
#pragma once

#include <QString>

#include <optional>

// The number, or none for a text of another form or beyond the double range.
std::optional<double> ReadTypedNumber(const QString& text);
// The same, with "Enter number only!" shown for a text that is no number.
std::optional<double> TypedNumberOrWarn(const QString& text);
// The longest leading part of `text` that reads as a typed number ("1.40V" gives "1.40");
// empty when no leading part does.
QString LeadingNumberText(const QString& text);
