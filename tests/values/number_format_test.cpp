// The leading-number rule, the format-mask engine, the general number text and the display
// formatters, all under a comma locale: every text must still carry ".".
#include "values/format_mask.h"
#include "values/leading_number.h"
#include "values/number_format.h"

#include "comma_locale.h"

#include <cmath>
#include <limits>

namespace {

// Tables of inputs and expected texts run through the number reader, the mask engine and the
// display formatters. The formatters take text, read its leading number and write it again with a
// unit, so a change in the reading rule reaches their results too. The fixture keeps a comma
// locale active, so code that consulted the locale would write "1,00V" and fail. Most checks are
// non-fatal, which lets the remaining rows run after a mismatch.
struct TextCase {
    const char* input;
    const char* expected;
};

using FormatterFn = QString (*)(QStringView);

void ExpectTexts(FormatterFn formatter, std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(formatter(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << "input \"" << c.input << "\"";
}

class NumberFormatTest : public CommaLocaleTest {};

// Spaces, tabs and line feeds are skipped even between digits, so " 1 2 3" reads as 123 and "1 e
// 2" as 100, but a carriage return ends the number: "1\r\n2" is 1. An exponent without digits is
// dropped, a comma ends the number, and text that forms no number gives 0.
TEST_F(NumberFormatTest, LeadingNumberReadsAsMuchAsFormsANumber)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"500mV", 500}, {"1.000e-03", 0.001}, {"", 0}, {"abc", 0}, {"e5", 0}, {"-", 0}, {".", 0},
        {" 1 2 3", 123}, {"\t-\n2.5x", -2.5}, {"+5", 5}, {".5", 0.5}, {"-.5e1", -5},
        {"1e", 1}, {"1e+", 1}, {"2E3V", 2000}, {"1.2.3", 1.2}, {"1\r\n2", 1},
        {"2.000e-01\n", 0.2}, {"1,5", 1}, {"1 e 2", 100},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << "\"";
}

TEST_F(NumberFormatTest, LeadingNumberBeyondTheRangesGivesInfinities)
{
    EXPECT_EQ(LeadingNumber(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeadingNumber(u"-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeadingNumber(u"1e-999"), 0.0);
    EXPECT_EQ(LeadingSingle(u"1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(LeadingSingle(u"-1e39"), -std::numeric_limits<float>::infinity());
    // This decimal lies slightly below the largest single but is nearer to it than to its
    // neighbour, so it must round to that maximum and not to infinity.
    EXPECT_EQ(RoundToSingle(3.4028234e38), std::numeric_limits<float>::max());
}

// Rounding works on decimal digits, not on the binary value: 1.005f is a little below 1.005, which
// shows at 15 digits but not at a single's shorter precision. A "#" leaves a missing digit out and
// a "0" writes it, so 0.4 under "###" is empty and 5 under "#000.0" is "005.0". A "%" multiplies
// by 100. Infinity puts "?" in the digit places. A negative value rounded to zero keeps its sign;
// negative zero has none.
TEST_F(NumberFormatTest, MaskRoundsTheDecimalFormHalvesAwayFromZero)
{
    const struct {
        double value;
        bool single;
        const char16_t* mask;
        const char* expected;
    } cases[] = {
        {1.005f, true, u"#.00", "1.01"},
        {1.005f, false, u"#.00", "1.00"},  // the same binary value at 15 digits lies below the half
        {9.995, false, u"#0.00", "10.00"}, // 15 digits make the double nearest 9.995 a half
        {2.5, false, u"0", "3"},
        {-2.5, false, u"0", "-3"},
        {1234.5, false, u"###", "1235"},
        {0.5, false, u"#.00", ".50"},
        {0.4, false, u"###", ""},
        {5, false, u"#000.0", "005.0"},
        {0, false, u"#0.00", "0.00"},
        {-0.001, false, u"0.00", "-0.00"},
        {-0.0, false, u"0.00", "0.00"},
        {999.9999, false, u"###", "1000"},
        {1e20, false, u"###", "100000000000000000000"},
        {0.019999999999999997, false, u"0.0########################", "0.02"},
        {-200000000, false, u"0.0########################", "-200000000.0"},
        {500, false, u"0.000###########", "500.000"},
        {1.23456789, false, u"0.000###########", "1.23456789"},
        {0.456, false, u"0.00%", "45.60%"},
        {0.57, false, u"0%", "57%"},
        {0.0999f, true, u"0.00%", "9.99%"},
        {-3.5f, true, u"#0.00dB", "-3.50dB"},
        {std::numeric_limits<double>::infinity(), false, u"###", "???"},
        {-std::numeric_limits<double>::infinity(), false, u"#.00", "-?.??"},
    };
    for (const auto& c : cases) {
        // The float cases were widened to double in the table without loss, so this cast restores
        // the same single.
        const QString text = c.single ? FormatMaskedSingle(static_cast<float>(c.value), c.mask)
                                      : FormatMasked(c.value, c.mask);
        EXPECT_EQ(text, QString::fromUtf8(c.expected))
            << c.value << " under " << QStringView(c.mask).toString().toStdString();
    }
}

// At most 15 significant digits are written, which turns 0.1 + 0.2 into "0.3". 999999999999999 is
// still written out, while 1e15 takes an exponent; on the small side 0.0001 is written out and
// -1.5e-5 is not. Exponents have a sign and at least two digits.
TEST_F(NumberFormatTest, GeneralNumberTextIsShortestWithPoint)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.4, "0.4"}, {1.5, "1.5"}, {0, "0"}, {-0.0, "0"}, {-0.2, "-0.2"}, {2, "2"}, {100, "100"},
        {0.1 + 0.2, "0.3"}, {0.002, "0.002"}, {0.0001, "0.0001"}, {5e-9, "5E-09"}, {-1.5e-5, "-1.5E-05"},
        {999999999999999, "999999999999999"}, {1e15, "1E+15"}, {1.25e100, "1.25E+100"},
        {123456789.123456789, "123456789.123457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralNumberText(c.value), QString::fromUtf8(c.expected)) << c.value;
    // These values need no more than 15 significant digits, so the text loses nothing and reads
    // back as the same number.
    for (const double value : {5e-9, 0.3, 6.02214076e23, -2.5e-300, 123456.789012345})
        EXPECT_DOUBLE_EQ(LeadingNumber(GeneralNumberText(value)), value) << "reads back " << value;
}

TEST_F(NumberFormatTest, VoltTextTakesTheRungOfItsMagnitude)
{
    ExpectTexts(FormatVoltText, {
        {"1.000e+00", "1.00V"}, {"5.000e-01", "500mV"}, {"2.000e-03", "2.00mV"}, {"0.01", "10.0mV"},
        {"1000", "1.00kV"}, {"-0.25", "-250mV"}, {"2000000", "2.00MV"}, {"-2000000", "-2.00MV"},
        {"9999900", "??.?V"}, {"-9999900", "??.?V"}, {"", "0.00uV"}, {"1e39", "??.?V"},
        {"0.99999", "1.00V"}, {"0.999985", "1000mV"}, {"1.005", "1.01V"}, {"12.34", "12.3V"},
        {"123.4", "123V"}, {"0.0000123", "12.3uV"}, {"0.000123", "123uV"}, {"50000", "50.0kV"},
        {"0.00000099999", "1.00uV"}, {"-0.00000099999", "0.00uV"}, {"-0.000001", "-1.00uV"},
        {"0.0000009", "0.00uV"}, {"500mV", "500V"},
    });
}

// Seconds are the largest unit, so 12345 stays "12345s". 1e-13 is too small for picoseconds and
// becomes zero seconds, while -9.9999e-13 still rounds to "-1.00ps".
TEST_F(NumberFormatTest, TimeTextsShowThreeFourOrFiveDigits)
{
    ExpectTexts(FormatTimeText, {
        {"2.5e-05", "25.0us"}, {"1", "1.00s"}, {"12345", "12345s"}, {"-0.002", "-2.00ms"},
        {"5e-7", "500ns"}, {"3e-12", "3.00ps"}, {"1e-13", "0.00s"}, {"", "0.00s"},
        {"-9.9999e-13", "-1.00ps"}, {"0.99999", "1.00s"},
    });
    ExpectTexts(FormatTimeText4, {
        {"1.000e-03", "1.000ms"}, {"5e-7", "500.0ns"}, {"250", "250.0s"}, {"1e-13", "0.000s"},
        {"0.05", "50.00ms"}, {"0.5", "500.0ms"}, {"60", "60.00s"}, {"-1e-6", "-1.000us"},
    });
    ExpectTexts(FormatTimeText5, {
        {"0.001", "1.0000ms"}, {"1e-13", "0.0000s"}, {"123.456", "123.46s"},
        {"0.00099999", "999.99us"}, {"1e-9", "1.0000ns"}, {"-0.5", "-500.00ms"},
    });
}

TEST_F(NumberFormatTest, FreqTextChangesUnitAtPowersOfTen)
{
    ExpectTexts(FormatFreqText, {
        {"1000", "1.000kHz"}, {"1.5e6", "1.500MHz"}, {"50", "50.00Hz"}, {"0", "??.???"},
        {"-5", "??.???"}, {"1e12", "??.???"}, {"999.99", "1000.0Hz"}, {"2.5e9", "2.500GHz"},
        {"0.0015", "1.500mHz"}, {"0.0009", "??.???"}, {"", "??.???"}, {"123456", "123.5kHz"},
    });
}

// The plus sign appears only for values of at least 1: 2.5 ends in "E+00", but -2.5 and 0 end in
// "E00". A mantissa that rounds up to ten carries into the exponent, so 9.995 gives "1.00E+01".
TEST_F(NumberFormatTest, DataPointTextIsScientificWithTheExponentSignByMagnitude)
{
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {2.5F, "2.50E+00"},       {0.0025F, "2.50E-03"}, {-0.0025F, "-2.50E-03"}, {-2.5F, "-2.50E00"},
        {0.0F, "0.00E00"},        {1.0F, "1.00E+00"},    {0.999F, "9.99E-01"},    {9.995F, "1.00E+01"},
        {123456.0F, "1.23E+05"},  {1e-10F, "1.00E-10"},  {-1.005F, "-1.01E00"},   {0.0009995F, "1.00E-03"},
        {-123.0F, "-1.23E02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataPointText(c.value), QString::fromLatin1(c.expected)) << c.value;
}

// 9.9999 must give "10.0dB", not "10.00dB": a value that rounds up to ten takes the mask of the
// tens.
TEST_F(NumberFormatTest, DecibelTextKeepsOneMaskPerMagnitude)
{
    ExpectTexts(FormatDecibelText, {
        {"-3.5", "-3.50dB"}, {"20", "20.0dB"}, {"150", "150.0dB"}, {"10000", "****dB"},
        {"-10000", "-****dB"}, {"-20", "-20.0dB"}, {"-150", "-150.0dB"}, {"", "0.00dB"},
        {"9.9999", "10.0dB"}, {"-9.9999", "-10.0dB"}, {"5", "5.00dB"},
    });
}

// A negative ratio keeps two decimals at sizes where a positive one has fewer: -0.5 gives
// "-50.00%", 0.5 gives "50.0%".
TEST_F(NumberFormatTest, PercentTextScalesTheRatio)
{
    ExpectTexts(FormatPercentText, {
        {"0.0999", "9.99%"}, {"0.1", "10.0%"}, {"0.05", "5.00%"}, {"0.5", "50.0%"},
        {"1", "100.0%"}, {"", "0.00%"}, {"-0.5", "-50.00%"},
    });
}

TEST_F(NumberFormatTest, DivisionRatioGivesDivisionsOrNothing)
{
    const struct {
        const char* level;
        const char* scale;
        const char* expected;
    } cases[] = {
        {"0.5", "1.00V", "0.50div"}, {"0.5", "2", "0.25div"}, {"-1.2", "0.2", "-6.00div"},
        {"0.5", "0.2", "2.50div"}, {"1.2", "5.000e-01", "2.40div"}, {"", "0.5", "0.00div"},
    };
    for (const auto& c : cases) {
        const auto text = FormatDivisionRatio(QString::fromUtf8(c.level), QString::fromUtf8(c.scale));
        // The optional is dereferenced next, so an empty one has to end the test here.
        ASSERT_TRUE(text.has_value()) << c.level << " / " << c.scale;
        EXPECT_EQ(*text, QString::fromUtf8(c.expected));
    }
    for (const char* scale : {"0", "", "ACLINE", "0.000e+00"})
        EXPECT_FALSE(FormatDivisionRatio(u"1.0", QString::fromUtf8(scale)).has_value()) << "scale " << scale;
    // Neither number is zero, but the quotient of 1e600 is beyond a double, which gives no value
    // instead of an infinity.
    EXPECT_FALSE(FormatDivisionRatio(u"1e300", u"1e-300").has_value());
}

} // namespace
