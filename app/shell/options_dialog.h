// The options dialog frmOptions: start-up options, the refresh type and interval, the link
// settings and the USB instrument for the next connection, on three pages under a tab strip.
// Accepting it while connected disconnects, after giving the instrument a changed baud rate.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Fills the controls from the settings and searches the USB instruments, then applies
    // the texts of the current language. The settings stay as they are until OK.
    void Form_Load();
    // The texts of language 0 or 1; other values leave the designed texts.
    void LoadOptionsLanguage(int language);

    QTabBar* tbsOptions;
    std::array<QWidget*, 3> picOptions;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    QGroupBox* fraSample1;
    QCheckBox* HardwareCheck;
    QCheckBox* SheetStartLoadChk;
    QCheckBox* CtrlStartLoadChk;
    QGroupBox* fraSample2;
    // "USB" (0) and "RS232" (2).
    QRadioButton* PortSelectOptionUsb;
    QRadioButton* PortSelectOptionSerial;
    QLabel* labCurDevice;

    std::array<QRadioButton*, 2> OptRefreshType;
    QComboBox* IntervalCombo;

    QComboBox* DeviceCombo;
    QComboBox* PortCombo;
    QComboBox* BaudCombo;
    QComboBox* GPIB_AddrCombo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tbsOptions_Click();
    void OptRefreshType_Click(int index);
    void cmdOK_Click();
    void FillDeviceCombo();
};
