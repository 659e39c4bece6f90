// The coarse/fine adjust dialog CtrlDialogAdjust for a channel's volts/div: two key buttons
// step the shown value once at the press and every 200 ms while held, the options choose the
// step mode, OK keeps and sends the value, Cancel (or Esc) changes nothing.
#pragma once

#include <QDialog>
#include <QTimer>

#include <array>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class CtrlDialogAdjust : public QDialog {
    Q_OBJECT
public:
    explicit CtrlDialogAdjust(QWidget* parent = nullptr);

    QGroupBox* FrameAdjust;
    std::array<QRadioButton*, 2> OptVoltDiv;
    QLineEdit* txtDispValue;
    QToolButton* DotAddRainBtn;
    QToolButton* DotSubRainBtn;
    QPushButton* cmdAdjustOK;
    QPushButton* cmdCancelAdjust;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Step();
    void StartStepping(std::int16_t direction);
    void StopStepping();

    std::int16_t stepCount = 0;
};

// The captions of the options, OK and Cancel in `language`; another value changes nothing.

