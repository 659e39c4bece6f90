// The waveform window frmWave: a child window of the main frame that belongs to one slot of
// the data sheet and keeps its data in that slot's record. It holds the trace selection for
// the next refresh, the refresh button, zoom with best fit, colour or black and white, the
// grid switch, scroll bars for a picture larger than the window, the measuring cursors and
// the picture's export, print and preview, and draws the graticule, the traces of its record
// and the cursor overlay into its picture.
#pragma once

#include "waveform/flat_button.h"
#include "waveform/picture_output.h"
#include "waveform/wave_cursors.h"
#include "waveform/wave_window_record.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollBar;

// The picture box that shows a waveform picture: it owns the picture it was last drawn with
// and shows it as it is.
class WavePictureBox : public QWidget {
public:
    using QWidget::QWidget;

    QImage Picture;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The pointer over a picture with cursors: the sizing pointers over a cursor line, else the
// picture's default one.
void ShowCursorPointer(QWidget& picture, CursorPointer pointer);

class frmWave : public QWidget {
    Q_OBJECT
public:
    explicit frmWave(QWidget* parent = nullptr);

    // The window's slot as decimal text.
    QString Tag;
    // The slot the tag names; -1 when it names none.
    int Slot() const;

    // Resets the window's own state (zoom 150%, no progress box) and arms the first tick,
    // which fills the window from its record.
    void Form_Load();
    // The texts of the controls in `language` (0 Chinese, 1 English; others change nothing).
    void LoadLanguage(int language);
    // The trace boxes: closer together with the logic-analyser box shown, wider apart with it
    // hidden and disabled.
    void LayOutTraceBoxes(bool hasLA);
    // The refresh indicator in the colour scheme or in black and white.
    void ShowRefreshColours(bool colour);
    // Lays the picture, its scroll bars and the progress box out for the window's size and
    // zoom (or fits the zoom to the window) and redraws the picture from the record.
    void Form_Resize();
    // Fetches a snapshot into the window's record through the waveform request, then marks
    // the record as holding data and the sheet as modified and redraws. Does nothing while
    // the record selects no trace.
    void LoadData();
    // The press of the refresh button, as F5 does it.
    void cmdRefresh_Click();

    FlatButton* cmdRefresh;
    QGroupBox* Frame1;
    // CH1, CH2, Math, LA.
    std::array<QCheckBox*, 4> ChkCH;
    QGroupBox* FrameDisplay;
    QGroupBox* Frame6;
    QComboBox* ZoomCombo;
    QCheckBox* BestFitChk;
    // Colour, black and white.
    std::array<QRadioButton*, 2> OptionColor;
    QCheckBox* GridCheck;
    QGroupBox* FrameCursor;
    QCheckBox* ChkCursorX;
    QCheckBox* ChkCursorY;
    QGroupBox* FrameOutput;
    FlatButton* cmdExport;
    FlatButton* cmdPrint;
    FlatButton* cmdPreview;
    QWidget* BackPic;
    WavePictureBox* WavePic;
    QWidget* picRefreshProgress;
    QLabel* LblRefreshText;
    QLabel* LblRefreshValue;
    QScrollBar* HScroll;
    QScrollBar* VScroll;
    // The first tick 1 ms after the load, then the upkeep of the trace boxes every 500 ms.
    QTimer Timer1;
    // The refresh timer, running only while a continuous refresh waits between fetches.
    QTimer Timer2;

    // From the load to the first tick: nothing is drawn.
    bool FirstTickPending = false;
    // The picture's scale: 350 x 250 pixels at 1.
    double ZoomFactor = 1.0;
    // How many pixels the picture is wider or taller than the visible area.
    double HScrollRange = 0;
    int VScrollRange = 0;
    WaveCursorState Cursors;
    // The picture's size at the last layout (or at the load): the cursors move with it.
    double PreviousPictureWidth = 0;
    int PreviousPictureHeight = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1_Timer();
    void FirstTick(WaveWindowRecord& record);
    void KeepTraceBoxesAvailable(WaveWindowRecord& record);
    void ChkCH_Click(int k);
    void BestFitChk_Click();
    void ZoomCombo_Change();
    void OptionColor_Click();
    void GridCheck_Click();
    void ChkCursorX_Click();
    void ChkCursorY_Click();
    void WavePic_MouseDown(QPointF position);
    void WavePic_MouseMove(QPointF position);
    void WavePic_MouseUp();
    void cmdExport_Click();
    // Print or Print Preview of the picture drawn at zoom 2.
    void PrintWave(PrintCommand command);
    // The picture at `zoom` with the graticule, the traces and the cursor overlay of
    // `cursors`, which the overlay clamps.
    QImage DrawWavePicture(WaveWindowRecord& record, double zoom, WaveCursorState& cursors) const;
    void RescaleCursorsToPicture();
    void HScroll_Scroll();
    void VScroll_Scroll();
    void PlaceRefreshProgress();
    void ShowLongestZoomText();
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
// The texts of every open waveform window in `language` (0 or 1; others change nothing),
// with the Chinese progress label without its leading blanks; closed windows are skipped.
void LoadAllWaveLanguage(int language);
