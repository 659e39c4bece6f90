// The measurement window frmMeasure: a child window of the main frame that belongs to one
// slot of the data sheet and shows that slot's 18 measurements of CH1 or CH2 as a list of
// name, value, lower and upper limit and verdict. It fetches through the measurement
// request, refreshes once or continuously, opens the pass/fail limits dialog and exports.
#pragma once

#include "measure/measure_window_record.h"
#include "waveform/flat_button.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

class frmMeasure : public QWidget {
    Q_OBJECT
public:
    explicit frmMeasure(QWidget* parent = nullptr);

    // The window's slot as decimal text.
    QString Tag;
    // The slot the tag names; -1 when it names none.
    int Slot() const;

    // Resets the window's own state and arms the first tick, which marks the record in use
    // and shows it.
    void Form_Load();
    // The texts of the controls in `language` (0 Chinese, 1 English; others change nothing).
    void LoadLanguage(int language);
    // Fetches the selected channel's measurements into the record and shows them; returns at
    // once when neither channel is offered.
    void LoadMeasure();
    // The list from the record of `slot`, with limits and verdicts of the judged items.
    void DispMeasure(int slot);
    // The list with the names alone.
    void StartDispMeasure();
    void Form_Resize();
    // The press of the refresh button, as F5 does it.
    void cmdRefresh_Click();
    void cmdPassFailed_Click();
    void cmdExport_Click();

    FlatButton* cmdRefresh;
    QGroupBox* Frame1;
    // CH1, CH2.
    std::array<QRadioButton*, 2> OptionCH;
    QGroupBox* Frame2;
    FlatButton* cmdPassFailed;
    FlatButton* cmdExport;
    QLabel* SettingLabel;
    QTreeWidget* MeasureView;
    // The first tick 1 ms after the load, then the channel options every 500 ms.
    QTimer Timer1;
    // The refresh timer, running only while a continuous refresh waits between fetches.
    QTimer Timer2;

    // From the load to the first tick.
    bool FirstTickPending = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1_Timer();
    void KeepChannelOptions();
    void SetColumnWidths();
    void Form_Unload();
};

// The window of each measurement slot; null while the slot has none.
extern std::array<QPointer<frmMeasure>, MeasureSlotCount> frmMeasureWin;

// The window of `slot`, loaded and shown as a child window when the slot has none; null
// when the slot is out of range or no window can be made.
frmMeasure* LoadMeasureWindow(int slot);

// The texts of the window of `slot` in `language`; addressing a slot without a window loads
// one there.
void LoadMeasureLanguage(int slot, int language);
