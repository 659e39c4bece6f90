// The verdict rule of the measurement list.
#include "measure/measure_judging.h"

#include "link/connection.h"
#include "measure/measure_window_texts.h"
#include "values/reply_parsing.h"

// Formats limits, parses measured texts and compares the two to give a list row its verdict. The
// item's unit selects both the formatter and the parser, so value and limits are compared on the
// same scale.
QString MeasureLimitText(MeasureUnit unit, double limit)
{
    switch (unit) {
    case MeasureUnit::Volt:
        return ChooseVoltUnit(limit).text;
    case MeasureUnit::Frequency:
        return ChooseFreqUnit(limit).text;
    case MeasureUnit::Time:
        return ChooseTimeUnit(limit).text;
    case MeasureUnit::Percent:
        break;
    }
    return ChoosePercentUnit(limit).text;
}

double ParseMeasureValue(MeasureUnit unit, const QString& text)
{
    switch (unit) {
    case MeasureUnit::Volt:
        return ParseMeasVoltReply(text);
    case MeasureUnit::Frequency:
        return ParseFreqReply(text);
    case MeasureUnit::Time:
        return ParseTimeReply(text);
    case MeasureUnit::Percent:
        break;
    }
    return ParsePercentReply(text);
}

MeasureRow JudgeMeasureItem(PassFailItem& item, int k, const MeasureWindowTextSet* verdicts)
{
    // Cleared before any early return, so that no old verdict reaches the export.
    item.Result.clear();
    if (item.Value.isEmpty() || !item.Enabled)
        return {};
    const MeasureUnit unit = MeasureItems[k].Unit;
    MeasureRow row{MeasureLimitText(unit, item.UnderLimit), MeasureLimitText(unit, item.OverLimit), QString()};
    // Without a verdict text set the row shows its limits only.
    if (verdicts == nullptr)
        return row;
    // The parse must come before ValueParseOk is tested; -1 there means the text was readable.
    const double value = ParseMeasureValue(unit, item.Value);
    // Stands when no test below matches. With limits 1 and 2, 0.5 is under, 1 and 2 pass, and 2.5
    // is over.
    const char16_t* verdict = verdicts->OverLimit;
    if (ValueParseOk != -1)
        verdict = verdicts->Fail;
    else if (value < item.UnderLimit)
        verdict = verdicts->UnderLimit;
    else if (value <= item.OverLimit)
        verdict = verdicts->Pass;
    row.Verdict = QString::fromUtf16(verdict);
    item.Result = row.Verdict;
    return row;
}
