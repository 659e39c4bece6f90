// The cursor read-outs of a waveform picture: the time difference of the X cursors and its
// reciprocal, the voltage differences of the Y cursors for CH1 and CH2 and, with the FFT
// shown, its frequency and level differences, computed from the clamped positions, the zoom
// and the scale texts of the window's snapshot, and stacked in columns at the right of the
// trace area.
#pragma once

#include "waveform/wave_canvas.h"
#include "waveform/wave_cursors.h"
#include "waveform/wave_window_record.h"

#include <QPoint>
#include <QString>

#include <vector>

// Which text colour of the overlay a line takes.
enum class ReadoutColour { X, Ch1, Ch2, Fft };

struct CursorReadout {
    QString Text;
    // The top-left corner of the text.
    QPoint Place;
    ReadoutColour Colour;
};

// A column of read-out lines, each 20 pixels below the one before, the first 5 pixels below
// `top`; a line starts 140 pixels left of the trace area's right edge at `zoom` unless it is
// placed at an x of its own. Both cursor windows stack their read-outs in such columns.
class ReadoutColumn {
public:
    ReadoutColumn(std::vector<CursorReadout>& lines, double top, double zoom);

    void Add(const QString& text, ReadoutColour colour);
    void AddAt(int x, const QString& text, ReadoutColour colour);
    // The frequency line, then the time line, of two X cursors `distance` pixels apart on a
    // time base of `timeDiv` seconds per division. The frequency is that of the time as it
    // reads, rounded; a time that reads as nothing or zero gives "???.? Hz".
    void AddTimeLines(double timeDiv, double distance);
    // The voltage line of two Y cursors `distance` pixels apart at `voltDiv` volts per
    // division; on a half screen a division is half as high.
    void AddVoltLine(double voltDiv, double distance, bool halfScreen, ReadoutColour colour);

private:
    std::vector<CursorReadout>& lines_;
    double top_;
    double zoom_;
    int offset_;
};

// Writes `lines` in the overlay's text colours on a transparent background, in the read-out
// font, onto `canvas` (the overlay's image during a pass).
void DrawReadouts(WaveCanvas& canvas, const std::vector<CursorReadout>& lines);

// The lines in drawing order. Lines of a time base, a channel or the FFT whose scale text is
// empty (or an FFT not shown) are left out; the X lines need the X cursors on, the voltage
// and FFT level lines the Y cursors. Every display format reads as Y-T.
std::vector<CursorReadout> CursorReadouts(const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom);

// Writes the read-outs in the overlay's text colours on a transparent background, in the
// read-out font, onto `canvas` (the overlay's image during a pass).
void DisplayCursorM(WaveCanvas& canvas, const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom);
