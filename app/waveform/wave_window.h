// The waveform window frmWave: a child window of the main frame that belongs to one slot of
// the data sheet and keeps its data in that slot's record. This holds the window's frame: its
// slot, its load and first tick, the trace selection boxes and the refresh indicator.
#pragma once

#include "waveform/wave_window_record.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;

class frmWave : public QWidget {
    Q_OBJECT
public:
    explicit frmWave(QWidget* parent = nullptr);

    // The window's slot as decimal text.
    QString Tag;
    // The slot the tag names; -1 when it names none.
    int Slot() const;

    // Resets the window's own state and arms the first tick, which fills the window from its
    // record.
    void Form_Load();
    // The texts of the controls in `language` (0 Chinese, 1 English; others change nothing).
    void LoadLanguage(int language);
    // The trace boxes: closer together with the logic-analyser box shown, wider apart with it
    // hidden and disabled.
    void LayOutTraceBoxes(bool hasLA);
    // The refresh indicator in the colour scheme or in black and white.
    void ShowRefreshColours(bool colour);

    QGroupBox* Frame1;
    // CH1, CH2, Math, LA.
    std::array<QCheckBox*, 4> ChkCH;
    QWidget* picRefreshProgress;
    QLabel* LblRefreshText;
    QLabel* LblRefreshValue;
    QTimer Timer1;
    // From the load to the first tick.
    bool FirstTickPending = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void Form_Unload();
    WaveWindowRecord* Record();
};

// The window of each waveform slot; null while the slot has none.
extern std::array<QPointer<frmWave>, WaveSlotCount> frmWaveWin;

// The window of `slot`, loaded and shown as a child window when the slot has none; null
// when the slot is out of range or no window can be made.
frmWave* LoadWaveWindow(int slot);

// The texts of the window of `slot` in `language`; addressing a slot without a window loads
// one there.
void LoadWaveLanguage(int slot, int language);
