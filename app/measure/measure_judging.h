// Judging one measurement against its limits, as the list and the export show it: the limit
// texts of the item's unit family, its value read back by the family's parser, and the
// verdict. No widgets.
#pragma once

#include <QString>

#include "measure/measure_window_record.h"

struct MeasureWindowTextSet;

// A limit as the list shows it: the number and the family's unit ("200.000mV", "1.000MHz",
// "2.000us", "60.00%").
QString MeasureLimitText(MeasureUnit unit, double limit);
// A value text read by its family's parser; sets ValueParseOk.
double ParseMeasureValue(MeasureUnit unit, const QString& text);

struct MeasureRow {
    QString UnderLimit;
    QString OverLimit;
    QString Verdict;
};

// The limits and verdict of item `k`; also sets its Result. An item not judged, or without a
// value, shows nothing and keeps Result empty. A value its parser cannot read fails; one
// inside the limits, both ends included, passes. Null `verdicts` (a language without texts)
// leave the verdict empty.
MeasureRow JudgeMeasureItem(PassFailItem& item, int k, const MeasureWindowTextSet* verdicts);
