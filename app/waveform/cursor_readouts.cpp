// Read-out values, texts and places.
#include "waveform/cursor_readouts.h"

#include "common/interface_texts.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"
#include "waveform/cursor_overlay.h"
#include "waveform/cursor_value_texts.h"

#include <cmath>

namespace {

// Works out what the cursor distances mean in time, frequency, volts and FFT units, and draws the
// results as text lines. CursorReadouts has a ReadoutBuilder convert the distances and queue lines
// through an upper and a lower ReadoutColumn, which append to one list but keep their own vertical
// offsets. DrawReadouts then draws that list with the colours held in CursorOverlay, so
// DisplayCursorM belongs inside an overlay pass, after the cursors are clamped.
constexpr double Margin = 25;
constexpr int ColumnOffset = 140;
constexpr int FirstLine = 5;
constexpr int LineStep = 20;
constexpr int CharAdvance = 8;
constexpr int FftXShift = 10;
// The Vrms entry of the measurement names.
constexpr int VrmsMeasureName = 5;

// A single-precision scale at the decimal value it prints as, so that a stored 0.1 counts
// as 0.1.
double PrintedValue(float value)
{
    // 0.1f widens to about 0.1000000015; printed with 7 digits it reads "0.1", which parses to the
    // nearest double.
    return QString::number(value, 'g', 7).toDouble();
}

struct Pair {
    double First;
    double Second;
    // Absolute, so it does not matter which cursor lies further along.
    double Difference() const { return std::abs(First - Second); }
};

class ReadoutBuilder {
public:
    ReadoutBuilder(const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom)
        : cursors_(cursors)
        , record_(record)
        , zoom_(zoom)
        , right_(300 * zoom + Margin)
        , k_(record.SplitScreen ? 2 : 1)
        , upper_(lines_, Margin, zoom)
        , lower_(lines_, 100 * zoom + Margin, zoom)
    {
    }

    // Frequency, then time, of one time base measured by an X pair.
    void TimeLines(ReadoutColumn& column, const QString& timeDivText, Pair x)
    {
        if (timeDivText.isEmpty() || !cursors_.CursorXOn)
            return;
        column.AddTimeLines(ParseTimeReply(timeDivText), x.Difference());
    }

    void VoltLine(ReadoutColumn& column, const QString& voltDivText, Pair y, ReadoutColour colour)
    {
        if (voltDivText.isEmpty() || !cursors_.CursorYOn)
            return;
        column.AddVoltLine(ParseMeasVoltReply(voltDivText), y.Difference(), record_.SplitScreen, colour);
    }

    void FftLines(ReadoutColumn& column, Pair x, Pair y)
    {
        const SystemParamRecord& p = record_.ScreenParams;
        if (cursors_.CursorXOn) {
            // The scale is per division, with 12 divisions across 300 pixels: 50 pixels at 1000 Hz
            // and zoom 1 give 2000 Hz. The product starts as a double, so 12 / 300 is never
            // computed in integers.
            const double dF = x.Difference() * PrintedValue(p.FftHzScale) * 12 / 300 / zoom_;
            const QString text = QStringLiteral("FFT|X1-X2|   =")
                                 + (p.FftHzScale > 0 ? FormatFreqText(GeneralNumberText(dF)) : QStringLiteral("????"));
            AddRightAligned(column, text, FftXShift);
        }
        if (cursors_.CursorYOn) {
            const double scale = p.FftUnitDb != 0 ? p.FftDbScale : PrintedValue(p.FftVoltScale);
            // Eight divisions span 200 rows, and in a split screen each row counts double: 50 rows
            // at 10 dB and zoom 1 give 20 dB, or 40 dB when split.
            const QString level = GeneralNumberText(k_ * y.Difference() * scale * 8 / 200 / zoom_);
            QString value = QStringLiteral("????");
            if (p.FftUnitDb != 0 && p.FftDbScale > 0)
                value = FormatDecibelText(level) + MeasureNames[VrmsMeasureName];
            else if (p.FftUnitDb == 0 && p.FftVoltScale > 0)
                value = FormatVoltText(level) + QStringLiteral("rms");
            AddRightAligned(column, QStringLiteral("FFT|Y1-Y2|  =") + value, 0);
        }
    }

    // Call it once per builder: lines_ is not cleared, so a second call would append the same
    // lines again.
    std::vector<CursorReadout> Build()
    {
        const Pair upperX{cursors_.CursorX1, cursors_.CursorX2};
        const Pair upperY{cursors_.CursorY1, cursors_.CursorY2};
        const Pair lowerX{cursors_.CursorX1Lower, cursors_.CursorX2Lower};
        const Pair lowerY{cursors_.CursorY1Lower, static_cast<double>(cursors_.CursorY2Lower)};
        const bool alternate = record_.SplitScreen && record_.TriggerMode == QLatin1String("ALTERNATION");
        if (!alternate) {
            // One time base serves both channels here, so even in a split screen the lower pairs
            // are not measured for time or channel volts.
            TimeLines(upper_, record_.TimeDivText, upperX);
            VoltLine(upper_, record_.Ch1VoltDivText, upperY, ReadoutColour::Ch1);
            VoltLine(upper_, record_.Ch2VoltDivText, upperY, ReadoutColour::Ch2);
        } else {
            // Each channel has its own time base, so each half is measured with its own cursor
            // pair.
            TimeLines(upper_, record_.AltCh1TimeDivText, upperX);
            VoltLine(upper_, record_.Ch1VoltDivText, upperY, ReadoutColour::Ch1);
            TimeLines(lower_, record_.AltCh2TimeDivText, lowerX);
            VoltLine(lower_, record_.Ch2VoltDivText, lowerY, ReadoutColour::Ch2);
        }
        if (!FftDisplayOn(record_) || !record_.SelMath)
            return lines_;
        // The FFT lines measure the half the FFT trace is drawn in.
        const bool fftLower = record_.SplitScreen && (!alternate || record_.ScreenParams.FftLowerHalf != 0);
        // The FFT lines follow whatever the chosen column already holds: after two time and two
        // volt lines at zoom 1 the upper one continues at y 25 + 85 = 110.
        if (fftLower)
            FftLines(lower_, lowerX, lowerY);
        else
            FftLines(upper_, upperX, upperY);
        return lines_;
    }

private:
    void AddRightAligned(ReadoutColumn& column, const QString& text, int shift)
    {
        // At zoom 1 right_ is 325, so 20 characters of 8 pixels with no shift start at 165.
        const int x = RoundHalfEven(right_ - CharAdvance * static_cast<double>(text.size()) + shift);
        column.AddAt(x, text, ReadoutColour::Fft);
    }

    const WaveCursorState& cursors_;
    const WaveWindowRecord& record_;
    double zoom_;
    double right_;
    int k_;
    std::vector<CursorReadout> lines_;
    ReadoutColumn upper_;
    ReadoutColumn lower_;
};

QRgb TextColour(ReadoutColour colour)
{
    switch (colour) {
    case ReadoutColour::X:
        return CursorOverlay.CursorTextX;
    case ReadoutColour::Ch1:
        return CursorOverlay.CursorTextCh1;
    case ReadoutColour::Ch2:
        return CursorOverlay.CursorTextCh2;
    case ReadoutColour::Fft:
        break;
    }
    // CursorTextBackColour serves as the text colour of the FFT lines.
    return CursorOverlay.CursorTextBackColour;
}

} // namespace

ReadoutColumn::ReadoutColumn(std::vector<CursorReadout>& lines, double top, double zoom)
    : lines_(lines)
    , top_(top)
    , zoom_(zoom)
    , offset_(FirstLine)
{
}

void ReadoutColumn::Add(const QString& text, ReadoutColour colour)
{
    AddAt(RoundHalfEven(300 * zoom_ + Margin - ColumnOffset), text, colour);
}

void ReadoutColumn::AddAt(int x, const QString& text, ReadoutColour colour)
{
    lines_.push_back({text, QPoint(x, RoundHalfEven(top_ + offset_)), colour});
    // At any zoom the first two lines of the upper column land at y 30 and 50.
    offset_ += LineStep;
}

void ReadoutColumn::AddTimeLines(double timeDiv, double distance)
{
    const double dt = distance * timeDiv * 12 / 300 / zoom_;
    const QString time = ConvertTimeToStr(dt);
    // The frequency comes from the rounded time text instead of dt, so the two lines agree with
    // each other; a decimal comma is turned into a point before reading it back.
    const double shown = GetTimeVlu(QString(time).replace(QLatin1Char(','), QLatin1Char('.')));
    // Coinciding cursors give a time of 0, which must not be divided by.
    const QString frequency = shown == 0 ? QStringLiteral("???.? Hz") : ConvertFreqToStr(1 / shown);
    Add(QStringLiteral("1/|X1-X2|=") + frequency, ReadoutColour::X);
    Add(QStringLiteral("|X1-X2|   =") + time, ReadoutColour::X);
}

void ReadoutColumn::AddVoltLine(double voltDiv, double distance, bool halfScreen, ReadoutColour colour)
{
    // 50 rows at 1 V/div and zoom 1 give 50 * 8 / 200 = 2 V, or 4 V on a half screen.
    const double dv = (halfScreen ? 2 : 1) * distance * voltDiv * 8 / 200 / zoom_;
    Add(QStringLiteral("|Y1-Y2|  =") + ConvertVoltToStr(dv), colour);
}

void DrawReadouts(WaveCanvas& canvas, const std::vector<CursorReadout>& lines)
{
    canvas.SetFont(CursorReadoutFont());
    for (const CursorReadout& line : lines) {
        canvas.SetColour(TextColour(line.Colour));
        canvas.Text(line.Place.x(), line.Place.y(), line.Text);
    }
}

std::vector<CursorReadout> CursorReadouts(const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom)
{
    return ReadoutBuilder(cursors, record, zoom).Build();
}

void DisplayCursorM(WaveCanvas& canvas, const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom)
{
    DrawReadouts(canvas, CursorReadouts(cursors, record, zoom));
}
