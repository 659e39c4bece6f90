// The general number text and the display formatters.
#include "link/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString GeneralNumberText(double value)
{
    // Infinities and NaN also become "0", and negative zero loses its sign here.
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");

    // Scientific form with 15 significant digits: "-d.dddddddddddddde+XX".
    char buffer[40];
    // One digit before the point and 14 after make the 15; rounding here turns 0.30000000000000004
    // into 0.3. The longest result, 22 characters, fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const std::size_t ePos = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (scientific[i] != '.')
            digits += scientific[i];
    }
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    // The exponent is read after rounding, so 999999999999999.9 has become 1 with exponent 15 and
    // gives "1E+15".
    if (exponent < -4 || exponent >= 15) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits: 9 is written as "09".
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        // For 0.05 the exponent is -2, so one zero goes between the point and the digit 5.
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            // Puts back zeros stripped above: 1500 has digits "15" and four integer places, so two
            // zeros follow.
            text += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    }
    return QString::fromStdString(text);
}
