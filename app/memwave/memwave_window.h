// The memory-waveform window frmOpenWaveform: a child window of the main frame that belongs
// to one slot of the data sheet and shows the memory of the waveform file its record holds.
// The window keeps only view state (zoom, cursor positions, drag and hover state, the held
// step button); everything about the file lives in the slot's MemWaveRecord. Its code is
// spread by concern: memwave_window.cpp holds the controls, the load, the deferred set-up,
// Reset, the unload and the File button; memwave_window_points.cpp the screen-point build
// and the whole redraw; memwave_layout.cpp the layout and value boxes;
// memwave_view_controls.cpp the scale, time-base and view controls; memwave_drawing.cpp the
// graticule and traces; memwave_cursors.cpp the cursors and the mouse; memwave_overlay.cpp
// the overlay; memwave_csv_progress.cpp and memwave_output.cpp the
// exports and printing.
#pragma once

#include "memwave/memwave_record.h"
#include "waveform/wave_cursors.h"
#include "waveform/flat_button.h"
#include "waveform/wave_window.h"

#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

class frmOpenWaveform : public QWidget {
    Q_OBJECT
public:
    explicit frmOpenWaveform(QWidget* parent = nullptr);

    // The window's slot as decimal text.
    QString Tag;
    // The slot the tag names; -1 when it names none.
    int Slot() const;
    // The record of the window's slot; null while the tag names none.
    MemWaveRecord* Record();

    // Resets the view state (zoom list, cursor start positions, picture size) and arms the
    // deferred set-up, which rebuilds the window from the record of its slot. The data sheet
    // calls it again on a window it moved to another slot.
    void Form_Load();
    // The deferred set-up: the first Timer1 tick after a load.
    void Timer1_Timer();
    // Puts back the display values the last file delivered, rebuilds and redraws.
    void Reset_Click();
    // Releases the window's drawing resources and marks the record closed; the record stays.
    void Form_Unload();

    // The File button: reads a waveform file into the record.
    void LoadWaveformFile();
    // The contents `bytes` of the waveform file at `path` into `record`, the window's own,
    // then the value bar, screen points and picture; false, with record and window as they
    // were, when the file is refused.
    bool TakeWaveformFile(MemWaveRecord& record, const QByteArray& bytes, const QString& path);

    // Places the picture area, its scroll bars and the picture for the zoom, rescales the
    // cursors to the picture and redraws (only the cursors while the set-up is pending).
    void Form_Resize();
    // Arranges the value bar for the record's channels and trigger mode, then fills it.
    void LayoutValueBar();
    // Texts and visibility of the value groups.
    void FillValueBoxes();

    // Rebuilds the record's visible window and screen points: 0 CH1, 1 CH2, 3 every trace the
    // record holds. A library that cannot be bound is reported once per window; nothing is
    // built then.
    void BuildScreenPoints(std::uint8_t selector);
    // Graticule, traces and cursor overlay; nothing while the set-up is pending.
    void RedrawMemoryView();
    // The background with the graticule, painted afresh at every redraw.
    void DrawScrGrid();
    // The traces, LA lines, markers and time-base texts of the record.
    void DrawOSC();
    // The cursor lines and read-outs over the picture drawn so far.
    void DrawCursorOverlay();
    // The cursor read-outs, drawn into the overlay.
    void DisplayCursorM();

    // The horizontal cursors follow a change between one screen and the split screen.
    void ScaleCursorYForSplit(bool newSplit, bool oldSplit);
    // The hover test: which trace or LA line lies under the pointer.
    void HitTestTraces(float x, float y);

    // Handlers of the scale, time-base and view controls.
    void StepButton_Press(QToolButton* button);
    void StepButton_Release(QToolButton* button);
    void Timer2_Timer();
    // One step of the held button's value, shown in its value box; the press keeps a
    // channel's offset in divisions, a repeat its offset in volts.
    void StepHeldValue(bool press);
    // A committed zoom text: Enter or leaving the box after an edit, and a choice from its list.
    void ZoomCombo_Change();
    void GridCheck_Click();
    void OptionColor_Click(int index);
    void HScroll_Change();
    void VScroll_Change();

    // Handlers of the cursors and the mouse; positions in the picture's own pixels.
    void ChkCursorX_Click();
    void ChkCursorY_Click();
    void MemoryWavePic_MouseDown(QPointF position);
    void MemoryWavePic_MouseMove(QPointF position);
    void MemoryWavePic_MouseUp(QPointF position);

    // The output commands.
    void FlatBttn3_Click();
    void FlatBttn4_Click();
    void cmdPrint_Click();
    void cmdPreview_Click();

    // Controls, positions and sizes as designed (twips).
    QGroupBox* Frame1;
    QLabel* Image1;
    FlatButton* FlatBttn1;
    // Display, Output, Cursor.
    std::array<QGroupBox*, 3> Frame2;
    QGroupBox* Frame6;
    QComboBox* ZoomCombo;
    QWidget* Frame3;
    // Colour, black and white.
    std::array<QRadioButton*, 2> OptionColor;
    QCheckBox* GridCheck;
    QCheckBox* ChkCursorX;
    QCheckBox* ChkCursorY;
    FlatButton* FlatBttn3;
    FlatButton* FlatBttn4;
    FlatButton* cmdPrint;
    FlatButton* cmdPreview;
    QGroupBox* framRefresh;
    QGroupBox* framVoltDiv;
    QLabel* lblCH1;
    QLineEdit* txtCH1Div;
    QToolButton* abtnCH1DivDec;
    QToolButton* abtnCH1DivInc;
    QLabel* lblCH2;
    QLineEdit* txtCH2Div;
    QToolButton* abtnCH2DivDec;
    QToolButton* abtnCH2DivInc;
    QGroupBox* framTimeDiv;
    QLabel* Label4;
    QLineEdit* txtTimeDiv;
    QToolButton* abtnTimeDivDec;
    QToolButton* abtnTimeDivInc;
    QPushButton* Reset;
    QGroupBox* framAltTimeDiv;
    QLabel* Label5;
    QLineEdit* txtCH1TimeDiv;
    QToolButton* abtnCH1TimeDivDec;
    QToolButton* abtnCH1TimeDivInc;
    QLabel* Label3;
    QLineEdit* txtCH2TimeDiv;
    QToolButton* abtnCH2TimeDivDec;
    QToolButton* abtnCH2TimeDivInc;
    QWidget* BackPic;
    // The screen picture, 350 x 250 pixels times the zoom; it keeps its drawing.
    WavePictureBox* MemoryWavePic;
    QScrollBar* HScroll;
    QScrollBar* VScroll;
    // The deferred set-up, 1 ms after a load, once.
    QTimer Timer1;
    // The repeat of a held step button.
    QTimer Timer2;

    // View state: not in the record, not saved.
    bool SetupPending = false;
    double ZoomFactor = 1.0;
    // The measuring cursors, which the waveform window's cursor functions grab, move, clamp
    // and rescale; the upper Y2 line keeps fractional positions here. The names below are
    // its fields.
    WaveCursorState Cursors{.WholeCursorY2 = false};
    // Cursor lines in picture pixels: the full screen or the upper half, and the lower half
    // of the split screen.
    double& CursorX1 = Cursors.CursorX1;
    double& CursorX2 = Cursors.CursorX2;
    double& CursorY1 = Cursors.CursorY1;
    double& CursorY2 = Cursors.CursorY2;
    double& LowerCursorX1 = Cursors.CursorX1Lower;
    double& LowerCursorX2 = Cursors.CursorX2Lower;
    double& LowerCursorY1 = Cursors.CursorY1Lower;
    std::int16_t& LowerCursorY2 = Cursors.CursorY2Lower;
    bool& CursorXOn = Cursors.CursorXOn;
    bool& CursorYOn = Cursors.CursorYOn;
    // Trace and LA drag state, beside the cursor drags in Cursors: all false while no button
    // is held.
    bool DraggingCh1 = false;
    bool DraggingCh2 = false;
    bool DraggingLa = false;
    // Hover state of the last hover test.
    bool HoverCh1 = false;
    bool HoverCh2 = false;
    bool HoverLa = false;
    std::uint8_t HoverLaChannel = 0;
    // Taken at the press that starts a trace or LA drag.
    float GrabX = 0;
    float GrabY = 0;
    double GrabDelay = 0;
    float GrabCh1Offset = 0;
    float GrabCh2Offset = 0;
    // The held step button: 0 CH1 volts/div, 1 CH2 volts/div, 2 the main time/div, 3 CH1
    // time/div, 4 CH2 time/div; and -1 down, +1 up.
    std::uint8_t HeldStepKind = 0;
    std::int16_t StepDirection = 0;
    // How many pixels the picture is wider or taller than its visible area.
    double ScrollSpanX = 0;
    double ScrollSpanY = 0;
    // This window's picture size at its last load or resize: the cursors move with it.
    double LastPicWidth = 0;
    std::int16_t LastPicHeight = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The loader's reason for a library that could not be bound was shown.
    bool libraryFailureShown_ = false;
};

// The window of each memory-waveform slot; null while the slot has none.
extern std::array<QPointer<frmOpenWaveform>, MemWaveSlotCount> frmMemWave;

// The window of `slot`, loaded and shown as a child window when the slot has none; null
// when the slot is out of range or no window can be made.
frmOpenWaveform* LoadMemoryWaveWindow(int slot);

// The texts of the window of `slot` in `language` (0 or 1; others change nothing);
// addressing a slot without a window loads one there.
void LoadMemoryWaveLanguage(int slot, int language);
