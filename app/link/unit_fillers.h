// Showing a value in a number box beside a unit list: the box gets the number, the list
// selects the unit, and the value with its unit comes back as one text.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// The list is filled by the caller with the units in the order of the matching Choose*Unit
// (reply_parsing.h); the returned text carries that function's unit word, whatever the
// list's own entries say. A list too short for the unit keeps its selection.
QString ShowVoltWithUnit(QLineEdit& numberBox, QComboBox& unitList, double volts);
QString ShowFreqWithUnit(QLineEdit& numberBox, QComboBox& unitList, double hertz);
QString ShowTimeWithUnit(QLineEdit& numberBox, QComboBox& unitList, double seconds);
QString ShowPercentWithUnit(QLineEdit& numberBox, QComboBox& unitList, double ratio);
