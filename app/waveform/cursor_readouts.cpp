// Read-out values, texts and places.
#include "waveform/cursor_readouts.h"

#include "common/interface_texts.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"
#include "waveform/cursor_overlay.h"
#include "waveform/cursor_value_texts.h"

#include <cmath>

namespace {

constexpr double Margin = 25;
constexpr int ColumnOffset = 140;
constexpr int FirstLine = 5;
constexpr int LineStep = 20;
constexpr int CharAdvance = 8;
constexpr int FftXShift = 10;
// The Vrms entry of the measurement names.
constexpr int VrmsMeasureName = 5;

// One column of lines, from its top.
class Column {
public:
    explicit Column(double top) : top_(top) {}
    int NextY()
    {
        const int y = RoundHalfEven(top_ + offset_);
        offset_ += LineStep;
        return y;
    }

private:
    double top_;
    int offset_ = FirstLine;
};

// A single-precision scale at the decimal value it prints as, so that a stored 0.1 counts
// as 0.1.
double PrintedValue(float value)
{
    return QString::number(value, 'g', 7).toDouble();
}

struct Pair {
    double First;
    double Second;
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
        , upper_(Margin)
        , lower_(100 * zoom + Margin)
    {
    }

    // Frequency, then time, of one time base measured by an X pair.
    void TimeLines(Column& column, const QString& timeDivText, Pair x)
    {
        if (timeDivText.isEmpty() || !cursors_.CursorXOn)
            return;
        const double dt = x.Difference() * ParseTimeReply(timeDivText) * 12 / 300 / zoom_;
        const QString time = ConvertTimeToStr(dt);
        const double shown = GetTimeVlu(QString(time).replace(QLatin1Char(','), QLatin1Char('.')));
        const QString frequency = shown == 0 ? QStringLiteral("???.? Hz") : ConvertFreqToStr(1 / shown);
        Add(column, QStringLiteral("1/|X1-X2|=") + frequency, ReadoutColour::X);
        Add(column, QStringLiteral("|X1-X2|   =") + time, ReadoutColour::X);
    }

    void VoltLine(Column& column, const QString& voltDivText, Pair y, ReadoutColour colour)
    {
        if (voltDivText.isEmpty() || !cursors_.CursorYOn)
            return;
        const double dv = k_ * y.Difference() * ParseMeasVoltReply(voltDivText) * 8 / 200 / zoom_;
        Add(column, QStringLiteral("|Y1-Y2|  =") + ConvertVoltToStr(dv), colour);
    }

    void FftLines(Column& column, Pair x, Pair y)
    {
        const SystemParamRecord& p = record_.ScreenParams;
        if (cursors_.CursorXOn) {
            const double dF = x.Difference() * PrintedValue(p.FftHzScale) * 12 / 300 / zoom_;
            const QString text = QStringLiteral("FFT|X1-X2|   =")
                                 + (p.FftHzScale > 0 ? FormatFreqText(GeneralNumberText(dF)) : QStringLiteral("????"));
            AddRightAligned(column, text, FftXShift);
        }
        if (cursors_.CursorYOn) {
            const double scale = p.FftUnitDb != 0 ? p.FftDbScale : PrintedValue(p.FftVoltScale);
            const QString level = GeneralNumberText(k_ * y.Difference() * scale * 8 / 200 / zoom_);
            QString value = QStringLiteral("????");
            if (p.FftUnitDb != 0 && p.FftDbScale > 0)
                value = FormatDecibelText(level) + MeasureNames[VrmsMeasureName];
            else if (p.FftUnitDb == 0 && p.FftVoltScale > 0)
                value = FormatVoltText(level) + QStringLiteral("rms");
            AddRightAligned(column, QStringLiteral("FFT|Y1-Y2|  =") + value, 0);
        }
    }

    std::vector<CursorReadout> Build()
    {
        const Pair upperX{cursors_.CursorX1, cursors_.CursorX2};
        const Pair upperY{cursors_.CursorY1, cursors_.CursorY2};
        const Pair lowerX{cursors_.CursorX1Lower, cursors_.CursorX2Lower};
        const Pair lowerY{cursors_.CursorY1Lower, static_cast<double>(cursors_.CursorY2Lower)};
        const bool alternate = record_.SplitScreen && record_.TriggerMode == QLatin1String("ALTERNATION");
        if (!alternate) {
            TimeLines(upper_, record_.TimeDivText, upperX);
            VoltLine(upper_, record_.Ch1VoltDivText, upperY, ReadoutColour::Ch1);
            VoltLine(upper_, record_.Ch2VoltDivText, upperY, ReadoutColour::Ch2);
        } else {
            TimeLines(upper_, record_.AltCh1TimeDivText, upperX);
            VoltLine(upper_, record_.Ch1VoltDivText, upperY, ReadoutColour::Ch1);
            TimeLines(lower_, record_.AltCh2TimeDivText, lowerX);
            VoltLine(lower_, record_.Ch2VoltDivText, lowerY, ReadoutColour::Ch2);
        }
        if (!FftDisplayOn(record_) || !record_.SelMath)
            return lines_;
        // The FFT lines measure the half the FFT trace is drawn in.
        const bool fftLower = record_.SplitScreen && (!alternate || record_.ScreenParams.FftLowerHalf != 0);
        if (fftLower)
            FftLines(lower_, lowerX, lowerY);
        else
            FftLines(upper_, upperX, upperY);
        return lines_;
    }

private:
    void Add(Column& column, const QString& text, ReadoutColour colour)
    {
        const int y = column.NextY();
        lines_.push_back({text, QPoint(RoundHalfEven(right_ - ColumnOffset), y), colour});
    }

    void AddRightAligned(Column& column, const QString& text, int shift)
    {
        const int y = column.NextY();
        const int x = RoundHalfEven(right_ - CharAdvance * static_cast<double>(text.size()) + shift);
        lines_.push_back({text, QPoint(x, y), ReadoutColour::Fft});
    }

    const WaveCursorState& cursors_;
    const WaveWindowRecord& record_;
    double zoom_;
    double right_;
    int k_;
    Column upper_;
    Column lower_;
    std::vector<CursorReadout> lines_;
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
    return CursorOverlay.CursorTextBackColour;
}

} // namespace

std::vector<CursorReadout> CursorReadouts(const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom)
{
    return ReadoutBuilder(cursors, record, zoom).Build();
}

void DisplayCursorM(WaveCanvas& canvas, const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom)
{
    canvas.SetFont(CursorReadoutFont());
    for (const CursorReadout& line : CursorReadouts(cursors, record, zoom)) {
        canvas.SetColour(TextColour(line.Colour));
        canvas.Text(line.Place.x(), line.Place.y(), line.Text);
    }
}
