// The setting value dialog CtrlDialog: made anew for each node action, filled by the node
// actions with a list of values, a typed number with unit buttons, or both (the threshold),
// and shown modally over the controller window. OK applies the value through the branch of
// CtrlEditKey, marks the control settings modified and closes.
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Both setting dialogs: a fixed tool window without minimise or maximise box, no task-bar
// entry, opened centred on their screen.
constexpr Qt::WindowFlags SettingDialogFlags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                               | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
void CentreOnScreen(QWidget& window);

class CtrlDialog : public QDialog {
    Q_OBJECT
public:
    explicit CtrlDialog(QWidget* parent = nullptr);

    // The layout every node action starts from: the list shown at its place, the text box
    // and the unit buttons hidden.
    void ResetLayout();
    // The list form: `entries` offered, the one equal to `value` selected (none when none is).
    void PrepareList(const QString& caption, const QStringList& entries, const QString& value);
    // The typed form: `number` in the text box, "mV" alone for a voltage, "m", "u", "n", "p"
    // for a time.
    enum class Quantity { Voltage, Time };
    void PrepareTyped(const QString& caption, const QString& number, Quantity quantity);
    // The threshold form's places: the list above the text box, "m", "u", "n", "p" below.
    void MoveToThresholdLayout();
    // The text box and "m", "u", "n", "p" enabled or not.
    void EnableTypedNumber(bool enabled);

    void LoadCtrlDialogLanguage();

    QGroupBox* Frame;
    QComboBox* Combo;
    QLineEdit* inputTxt;
    std::array<QPushButton*, 5> cmdEnter;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEnter_Click(int index);
    void Combo_Click();
};
