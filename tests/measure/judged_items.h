// A measurement record as a refresh and the pass/fail dialog leave it: a settings line, values
// (one of them with the line feed the instrument's reply ends in), judged and not judged items,
// a failed and a passed verdict.
#pragma once

#include "measure/measure_window_record.h"

inline void FillJudgedItems(MeasureWindowRecord& record)
{
    record.InfoLine = QStringLiteral("CH1 1.00V  500.0us 100.0kSa  [Date:19/12/2026]");
    record.Items.Item[0].Value = QStringLiteral("4.80V\n");
    record.Items.Item[7].Value = QStringLiteral("666.7Hz");
    record.Items.Item[16].Value = QStringLiteral("50.0%");
    for (const int k : {3, 7, 8, 16})
        record.Items.Item[k].Enabled = true;
    record.Items.Item[7].Result = QStringLiteral("Fail [Under Limit]");
    record.Items.Item[16].Result = QStringLiteral("Pass");
}
