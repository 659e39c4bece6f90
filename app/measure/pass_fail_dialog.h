// The pass/fail limits dialog frmPassFailed: for each of the 18 measurements of one
// measurement window, whether it is judged and between which limits it passes. It edits a
// copy of the window's items; OK writes the copy back and marks the data sheet modified,
// Cancel and the window's close button drop it.
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

#include "measure/measure_window_record.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPassFailed : public QDialog {
    Q_OBJECT
public:
    explicit frmPassFailed(QWidget* owner = nullptr);

    // The slot of the measurement window whose items the dialog edits, as decimal text.
    QString Tag;

    // Store the lower limit (clamped to the upper one), store the upper limit, and clamp the
    // upper limit to the lower one, from the boxes and unit lists as they stand.
    void SetUnderNum();
    void SetOverNum();
    void SetOverNumLimit();

    PassFailItemSet WorkingItems;

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QComboBox* MTypeCombo;
    QCheckBox* EnabledChk;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QLabel* UnderPic;
    QLabel* OverPic;
    QLineEdit* UnderNum;
    QLineEdit* OverNum;
    QComboBox* UnderUnit;
    QComboBox* OverUnit;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // Fills the dialog once it is shown.
    QTimer Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Timer1_Timer();
    void LoadPassFailedLanguage(int language);
    // The item of the type list's selection; -1 before the list is filled.
    int SelectedItem() const;
    void StoreItemEnabled();
    void ShowItemEnabled();
    void ShowItemLimits();
    void FillUnits(MeasureUnit unit);
    // The entry check of a limit box: true when its text is a number to store.
    bool EntryIsNumber(QLineEdit* box);
    void UnderEntry();
    void OverNumChange();
    void OverUnitClick();
    void OKButton_Click();

    // False from the load until the limits first show, and while they are refilled.
    bool LimitsReady = false;
    // False while a clamp copies one limit into the other limit's boxes.
    bool ClampIdle = true;
};

// A number a limit box stores: a signed decimal number with optional fraction and exponent
// ("-0.5", ".5", "1e3"); blanks, "inf", "nan" and separators are not.
bool IsLimitNumber(const QString& text);
// A text on its way to a number that is not one yet ("-", ".", "1e", "2.5e-"): accepted
// while the user types, storing nothing.
bool IsLimitNumberStart(const QString& text);
