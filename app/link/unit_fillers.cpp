// The number-box and unit-list fillers.
#include "link/unit_fillers.h"

#include "link/reply_parsing.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Shows a value as a number beside its unit. Each public function lets its own Choose*Unit pick
// the number, the list index and the finished text, then hands that choice to one shared helper,
// which fills both widgets.
QString ShowChoice(QLineEdit& numberBox, QComboBox& unitList, const UnitChoice& choice)
{
    numberBox.setText(choice.number);
    // A list without the entry keeps its selection rather than losing it.
    if (choice.unitIndex < unitList.count())
        unitList.setCurrentIndex(choice.unitIndex);
    // Taken from the choice, so it stays right even when the list could not select the unit.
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
