// The data list (requests 3, 4 and 5): the time and, for CH1 and CH2, the voltage of every
// point of one source that the instrument's screen shows, as texts in DataTimeTexts and
// DataVoltTexts from index 1, their count in DataPointCount and the settings line in
// SettingsInfoLine.
#pragma once

#include <QString>

#include <cstdint>

// Runs the list for "CH1", "CH2" or "LA" (any other source reads CH2's vertical settings and
// lists as LA does, without voltages).
void DataListJob(const QString& source);

// Sends `dataQuery` and reads its block into RawBlockData from index 1, over VISA or the
// program's own serial transport; the number of samples the block held (RawBlockData keeps
// at most its 6200), 0 when no block came. Any other link sends nothing.
std::int32_t ReadDataListBlock(const QString& dataQuery);
