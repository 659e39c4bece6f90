// The number-box and unit-list fillers and the waveform progress label.
#include "values/value_widgets.h"

#include "values/format_mask.h"
#include "values/reply_parsing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
namespace {

// Puts a value into a number box and selects its unit in a list beside it, and writes a progress
// percentage to a label. Each function showing a value with its unit has the matching Choose
// function pick the number, unit index and joined text, and ShowChoice applies them to the two
// widgets and returns the text.
QString ShowChoice(QLineEdit& numberBox, QComboBox& unitList, const UnitChoice& choice)
{
    numberBox.setText(choice.number);
    // A list without the entry keeps its selection rather than losing it.
    if (choice.unitIndex < unitList.count())
        unitList.setCurrentIndex(choice.unitIndex);
    return choice.text;
}

} // namespace

QString ShowVoltWithUnit(QLineEdit& numberBox, QComboBox& unitList, double volts)
{
    return ShowChoice(numberBox, unitList, ChooseVoltUnit(volts));
}

QString ShowFreqWithUnit(QLineEdit& numberBox, QComboBox& unitList, double hertz)
{
    return ShowChoice(numberBox, unitList, ChooseFreqUnit(hertz));
}

QString ShowTimeWithUnit(QLineEdit& numberBox, QComboBox& unitList, double seconds)
{
    return ShowChoice(numberBox, unitList, ChooseTimeUnit(seconds));
}

QString ShowPercentWithUnit(QLineEdit& numberBox, QComboBox& unitList, double ratio)
{
    return ShowChoice(numberBox, unitList, ChoosePercentUnit(ratio));
}

QString WaveProgressText(int percent)
{
    return FormatMasked(percent / 100.0, u"0%");
}

void ShowWaveProgress(QLabel* progressLabel, int percent)
{
    if (!progressLabel)
        return;
    progressLabel->setText(WaveProgressText(percent));
    // setText by itself schedules a paint for the event loop, which does not run while the request
    // is busy.
    progressLabel->repaint();
}
