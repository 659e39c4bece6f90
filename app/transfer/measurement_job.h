// The measurement request (codes 1 and 2): the channel's settings line and its 18 automatic
// measurements, read into SettingsInfoLine and the values of MeasureResults.
#pragma once

#include <QString>

// Runs the job for "CH1"; any other text is CH2. Every step runs whatever the link does: a
// failed query gives an empty reply, which is stored like any other.
void MeasurementJob(const QString& channel);

// The sample rate as the settings line shows it: the frequency text with "Sa" in place of
// what follows its first "H" ("1.000MHz" gives "1.000MSa"); a text without "H" as it is.
QString SampleRateText(const QString& frequencyText);
