// The widget helpers of the value formatting: a number box beside a unit list, and the
// progress label of a waveform request. Everything else in this folder works without widgets.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

// Showing a value in a number box beside a unit list: the box gets the number, the list
// selects the unit, and the value with its unit comes back as one text. The list is filled
// by the caller with the units in the order of the matching Choose*Unit (reply_parsing.h);
// the returned text carries that function's unit word, whatever the list's own entries say.
// A list too short for the unit keeps its selection.
QString ShowVoltWithUnit(QLineEdit& numberBox, QComboBox& unitList, double volts);
QString ShowFreqWithUnit(QLineEdit& numberBox, QComboBox& unitList, double hertz);
QString ShowTimeWithUnit(QLineEdit& numberBox, QComboBox& unitList, double seconds);
QString ShowPercentWithUnit(QLineEdit& numberBox, QComboBox& unitList, double ratio);

// A whole percentage with a percent sign: 57 gives "57%".
QString WaveProgressText(int percent);

// Sets the label to the percentage and repaints it at once, so the progress shows while the
// request keeps the program busy. The transfer engine passes the label of the requesting
// window's slot; a null label is left alone.
void ShowWaveProgress(QLabel* progressLabel, int percent);
