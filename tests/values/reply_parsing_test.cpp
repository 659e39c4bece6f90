// Cutting replies, reading value texts back into numbers, choosing display units and
// writing command parameters, under a comma locale.
#include "values/reply_parsing.h"
#include "values/value_widgets.h"

#include "comma_locale.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace {

// Tables check both directions between value texts and numbers: the parsers turn a reply with a
// unit into a number, the choosers pick number text, unit index and full text for display, and the
// command writers produce parameters. The parsers also report through the shared ValueParseOk, -1
// for success and 0 for failure, so it must be read before the next parse. The widget fillers put
// a choice into a number box and a unit list.
class ReplyParsingTest : public CommaLocaleTest {};

// The cut is at the first line feed and takes nothing else away, so a carriage return before it
// stays in the text.
TEST_F(ReplyParsingTest, CutAtLineFeedKeepsWhatComesBefore)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1.000e+00\n", "1.000e+00"}, {"abc", "abc"}, {"\nrest", ""}, {"x\r\n", "x\r"},
        {"", ""}, {"a\nb\nc", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutAtLineFeed(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
}

using ParserFn = double (*)(QStringView);

struct ParseCase {
    const char* text;
    double expected;
    std::int16_t ok;
};

void ExpectParses(ParserFn parse, std::initializer_list<ParseCase> cases)
{
    for (const ParseCase& c : cases) {
        ValueParseOk = c.ok == 0 ? -1 : 0; // the opposite, so that the call must set it
        const double value = parse(QString::fromUtf8(c.text));
        // A failed parse must return 0, so the number alone cannot tell a failure from a real
        // zero.
        EXPECT_DOUBLE_EQ(value, c.expected) << "text \"" << c.text << "\"";
        EXPECT_EQ(ValueParseOk, c.ok) << "text \"" << c.text << "\"";
    }
}

// The unit is required and case matters: "mV" is a thousandth and "MV" a million. A range mark on
// either side makes the reply fail. "1,5V" succeeds as 1, because the comma ends the number while
// the unit is still found at the end.
TEST_F(ReplyParsingTest, MeasVoltParserReadsTheMeasurementUnits)
{
    ExpectParses(ParseMeasVoltReply, {
        {"500mV", 0.5, -1}, {"2.00MV", 2000000, -1}, {"1.00V", 1, -1}, {"12.3uV", 12.3e-6, -1},
        {"1.50kV", 1500, -1}, {"??.?V", 0, 0}, {"*****", 0, 0}, {"<1.0mV", 0, 0}, {"1.0mV>", 0, 0},
        {"10nV", 0, 0}, {"V", 0, 0}, {"", 0, 0}, {"500", 0, 0}, {"500mV\n", 0.5, -1}, {"1,5V", 1, -1},
    });
}

// This parser knows pV and nV but not MV, unlike the one for measurements. A bare "mV" succeeds as
// 0, while a blank before the V fails.
TEST_F(ReplyParsingTest, VoltParserReadsScaleAndOffsetUnits)
{
    ExpectParses(ParseVoltReply, {
        {"20.0mV", 0.02, -1}, {"5.00nV", 5e-9, -1}, {"2.00kV", 2000, -1}, {"1.00MV", 0, 0},
        {"3pV", 3e-12, -1}, {"-200mV", -0.2, -1}, {"1.00V", 1, -1}, {"10uV", 1e-5, -1},
        {"mV", 0, -1}, {"2.0 V", 0, 0},
    });
}

TEST_F(ReplyParsingTest, FreqParserReadsHertzUnits)
{
    ExpectParses(ParseFreqReply, {
        {"1.000kHz", 1000, -1}, {"50.00Hz", 50, -1}, {"??.???", 0, 0}, {"kHz", 0, -1},
        {"2.5GHz", 2.5e9, -1}, {"1.5MHz", 1.5e6, -1}, {"20mHz", 0.02, -1}, {"1.0KHz", 0, 0},
    });
}

TEST_F(ReplyParsingTest, TimeParserReadsSecondUnits)
{
    ExpectParses(ParseTimeReply, {
        {"500.0ns", 5e-7, -1}, {"2.000ms", 0.002, -1}, {"250.0s", 250, -1}, {"1.0ks", 0, 0},
        {"10ps", 1e-11, -1}, {"3us", 3e-6, -1}, {"2.000ms\r\n", 0.002, -1}, {"s", 0, 0},
    });
}

// The number is not rescaled; its unit simply becomes the exponent, so 500ns is "500.000E-9".
// Seconds get no exponent, at least three decimals are written, and a reply that cannot be read
// gives an empty text.
TEST_F(ReplyParsingTest, TimeReplyToExpTextWritesMantissaAndExponent)
{
    const struct {
        const char* text;
        const char* expected;
        std::int16_t ok;
    } cases[] = {
        {"500ns", "500.000E-9", -1}, {"1.25ms", "1.250E-3", -1}, {"20s", "20.000", -1},
        {"5ks", "", 0}, {"1.23456789us", "1.23456789E-6", -1}, {"2ps", "2.000E-12", -1},
        {">1s", "", 0},
    };
    for (const auto& c : cases) {
        ValueParseOk = c.ok == 0 ? -1 : 0;
        EXPECT_EQ(TimeReplyToExpText(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(ValueParseOk, c.ok) << c.text;
    }
}

struct ChoiceCase {
    double value;
    const char* number;
    int unitIndex;
    const char* text;
};

void ExpectChoices(UnitChoice (*choose)(double), std::initializer_list<ChoiceCase> cases)
{
    for (const ChoiceCase& c : cases) {
        const UnitChoice choice = choose(c.value);
        EXPECT_EQ(choice.number, QString::fromUtf8(c.number)) << c.value;
        EXPECT_EQ(choice.unitIndex, c.unitIndex) << c.value;
        EXPECT_EQ(choice.text, QString::fromUtf8(c.text)) << c.value;
    }
}

TEST_F(ReplyParsingTest, VoltUnitFollowsTheMagnitudeOnBothSides)
{
    ExpectChoices(ChooseVoltUnit, {
        {0.0015, "1.500", 3, "1.500mV"}, {-0.0015, "-1.500", 3, "-1.500mV"}, {0, "0.000", 4, "0.000uV"},
        {2e9, "???.?", 2, "???.?V"}, {1e9, "1000.000", 0, "1000.000MV"}, {-1e9, "???.?", 2, "???.?V"},
        {2.5, "2.500", 2, "2.500V"}, {-2500, "-2.500", 1, "-2.500kV"}, {5e-7, "0.500", 4, "0.500uV"},
        {-5e6, "-5.000", 0, "-5.000MV"}, {1234.5678, "1.235", 1, "1.235kV"},
    });
}

TEST_F(ReplyParsingTest, FreqAndTimeUnitsMarkWhatTheyCannotShow)
{
    ExpectChoices(ChooseFreqUnit, {
        {2500, "2.500", 2, "2.500KHz"}, {-1, "???.?", 3, "???.?Hz"}, {0, "0.000", 4, "0.000mHz"},
        {1e12, "1000.000", 0, "1000.000GHz"}, {2e12, "???.?", 3, "???.?Hz"}, {3.2e6, "3.200", 1, "3.200MHz"},
    });
    // The time list runs from small to large, ps at 0 to s at 4, the reverse of the volt and
    // frequency lists. Negative times are shown, whereas a negative frequency is not.
    ExpectChoices(ChooseTimeUnit, {
        {-0.0025, "-2.500", 3, "-2.500ms"}, {2000, "???.?", 4, "???.?s"}, {0, "0.000", 0, "0.000ps"},
        {5e-9, "5.000", 1, "5.000ns"}, {-5e-9, "-5.000", 1, "-5.000ns"}, {-2000, "???.?", 4, "???.?s"},
        {1.5, "1.500", 4, "1.500s"}, {2e-5, "20.000", 2, "20.000us"},
    });
    ExpectChoices(ChoosePercentUnit, {{0.456, "45.60", 0, "45.60%"}, {-0.5, "-50.00", 0, "-50.00%"}});
}

TEST_F(ReplyParsingTest, FillersSetTheBoxAndTheList)
{
    QLineEdit numberBox;
    QComboBox unitList;
    // The entries must stand in the order of the unit indexes, because the filler selects by
    // position.
    unitList.addItems({"MV", "kV", "V", "mV", "uV"});
    EXPECT_EQ(ShowVoltWithUnit(numberBox, unitList, 0.0015), QStringLiteral("1.500mV"));
    EXPECT_EQ(numberBox.text(), QStringLiteral("1.500"));
    EXPECT_EQ(unitList.currentIndex(), 3);

    unitList.clear();
    unitList.addItems({"GHz", "MHz", "kHz", "Hz", "mHz"});
    EXPECT_EQ(ShowFreqWithUnit(numberBox, unitList, 2500), QStringLiteral("2.500KHz"));
    // The returned text says "KHz" and the entry "kHz"; selecting by index makes the difference
    // harmless.
    EXPECT_EQ(unitList.currentText(), QStringLiteral("kHz"));

    unitList.clear();
    unitList.addItems({"ps", "ns", "us", "ms", "s"});
    EXPECT_EQ(ShowTimeWithUnit(numberBox, unitList, 2000), QStringLiteral("???.?s"));
    EXPECT_EQ(numberBox.text(), QStringLiteral("???.?"));
    EXPECT_EQ(unitList.currentIndex(), 4);

    // A list shorter than the unit index keeps its selection; the text still names the unit.
    unitList.clear();
    unitList.addItem("%");
    EXPECT_EQ(ShowPercentWithUnit(numberBox, unitList, 0.456), QStringLiteral("45.60%"));
    EXPECT_EQ(unitList.currentIndex(), 0);
    // 0.5 V asks for index 3 in a list of one entry. Passing that on to the combo box would clear
    // its selection, so index 0 shows that it was held back.
    EXPECT_EQ(ShowVoltWithUnit(numberBox, unitList, 0.5), QStringLiteral("500.000mV"));
    EXPECT_EQ(unitList.currentIndex(), 0);
}

// A value equal to a unit uses that unit, and anything above it moves to the next: 0.001 is
// "1.0ms" but 0.0015 is "0.0015s". Zero and negative values fall to the smallest unit, so -0.5 s
// becomes "-500000000.0ns". At least one decimal is written, and volt units are in lower case.
TEST_F(ReplyParsingTest, CommandTextsCarryAPointAndAUnitOneStepLarger)
{
    const struct {
        QString (*write)(double);
        double value;
        const char* expected;
    } cases[] = {
        {TimeToCmdText, 0.001, "1.0ms"}, {TimeToCmdText, 0.0015, "0.0015s"}, {TimeToCmdText, 2e-8, "0.02us"},
        {TimeToCmdText, 0, "0.0ns"}, {TimeToCmdText, 5e-7, "0.5us"}, {TimeToCmdText, 0.002, "0.002s"},
        {TimeToCmdText, 1e-9, "1.0ns"}, {TimeToCmdText, -0.5, "-500000000.0ns"}, {TimeToCmdText, 20, "20.0s"},
        {TimeToCmdTextPoint, 2e-8, "0.02us"}, {VoltToCmdText, 0.5, "0.5v"}, {VoltToCmdText, -0.2, "-200000000.0nv"},
        {VoltToCmdText, 0.0002, "0.2mv"}, {VoltToCmdText, 1.23456789012345e-7, "0.123456789012345uv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.write(c.value), QString::fromUtf8(c.expected)) << c.value;
}

} // namespace
