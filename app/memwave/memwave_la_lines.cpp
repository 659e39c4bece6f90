// Labels and lines of the digital channels.
#include "memwave/memwave_la_lines.h"

#include "common/trace_colours.h"
#include "waveform/wave_screen.h"

#include <QString>

namespace {

// Draws the digital channels of a picture in two separate passes, labels and lines. Both use one
// walk over the display mask, which sets the colours and leaves the selected channel to the end,
// so that it lies on top where lines overlap. For the lines, each column's two screen words give a
// pair of bits, and the current level and a note of recent change decide the strokes.
constexpr int LaChannelCount = 16;
// A line is 10 pixels high at zoom 1; the label stands 12 pixels above the low row.
constexpr int LaLineHeight = 10;
constexpr int LabelRise = 12;

bool MaskHas(const SystemParamRecord& params, int channel)
{
    // The range test comes first because the selected channel may be no valid bit number; the
    // unsigned cast keeps the shift from spreading D15, the sign bit.
    return channel >= 0 && channel < LaChannelCount
           && (static_cast<std::uint16_t>(params.Reserved72) >> channel & 1U) != 0;
}

// The channels of the mask in drawing order: all but the selected one, then the selected one.
template <typename Draw>
void ForEachShownChannel(WaveCanvas& canvas, const SystemParamRecord& params, bool colorMode, Draw draw)
{
    const int selected = params.LaSelectedChannel;
    canvas.SetColour(colorMode ? LaColour : ScreenBlack);
    for (int k = 0; k < LaChannelCount; ++k)
        if (k != selected && MaskHas(params, k))
            draw(k);
    // A selected channel outside the mask draws nothing; the loop above has then drawn every
    // masked channel.
    if (MaskHas(params, selected)) {
        canvas.SetColour(colorMode ? LaSelectedColour : ScreenBlack);
        draw(selected);
    }
}

// One channel's line: `Bit(i)` is the channel's bit in screen word i; words 2j and 2j + 1
// belong to column j, which starts at x0 + j * zoom.
class LaBitLine {
public:
    LaBitLine(WaveCanvas& canvas, std::span<const std::int16_t> words, int bit, int low, int high)
        : canvas_(canvas), words_(words), bit_(bit), low_(low), high_(high)
    {
    }

    bool Bit(long long i) const
    {
        // Indices past the end read as low, so the look-ahead to words 2 and 3 stays in bounds.
        return i >= 0 && i < static_cast<long long>(words_.size())
               && (static_cast<std::uint16_t>(words_[static_cast<std::size_t>(i)]) >> bit_ & 1U) != 0;
    }
    int Row(bool high) const { return high ? high_ : low_; }
    void Level(bool high, int from, int to)
    {
        canvas_.MoveTo(from, Row(high));
        canvas_.LineTo(to, Row(high));
    }
    void Edge(int x, bool fromHigh)
    {
        canvas_.MoveTo(x, Row(fromHigh));
        canvas_.LineTo(x, Row(!fromHigh));
    }
    void Pixel(int x, bool high) { canvas_.Dot(x, Row(high)); }

private:
    WaveCanvas& canvas_;
    std::span<const std::int16_t> words_;
    int bit_;
    int low_;
    int high_;
};

void DrawLaBitTrace(WaveCanvas& canvas, std::span<const std::int16_t> laWords, int bit, int height, int rowOffset,
                    int firstColumn, int lastColumn, double z)
{
    const int low = 25 + rowOffset;
    // Row 42 at zoom 2 arrives as offset 34, giving low 59 and high 59 - 18 = 41.
    const int high = low - RoundHalfEven((height - 1) * z);
    LaBitLine line(canvas, laWords, bit, low, high);
    const double x0 = 25 + firstColumn * z;
    const int firstX = RoundHalfEven(x0);

    bool level = false;
    // A channel that changed within the last column draws its next column as a pulse.
    bool changing = false;
    // Two different bits in the first column draw a full-height stroke; the next column then
    // decides the level, high if either of its bits is high.
    if (line.Bit(0) != line.Bit(1)) {
        line.Edge(firstX, true);
        level = line.Bit(2) || line.Bit(3);
        changing = true;
    } else {
        level = line.Bit(0);
        line.Pixel(firstX, level);
    }
    int lastX = firstX;
    // For columns 0 to 299 at zoom 1 the end is 324, which 25 + 299 just meets, so the last column
    // is still drawn.
    const double end = (lastColumn + 1) * z + 24;
    for (long long j = 1;; ++j) {
        const double m = x0 + static_cast<double>(j) * z;
        if (!(m <= end))
            break;
        const int u = RoundHalfEven(m - 0.1);
        const int w = RoundHalfEven(m + z / 2 - 0.1);
        const bool a = line.Bit(2 * j);
        const bool o = line.Bit(2 * j + 1);
        // The bit pairs 00, 01, 01, 11 draw a low dot, then low with a rise at w; the third pair
        // comes here, falls at u, stays low and rises at w; the fourth stays high.
        if (a != o && changing) {
            line.Level(level, lastX, u);
            if (level)
                line.Edge(u, true);
            line.Level(false, u, w);
            line.Edge(w, false);
            level = true;
        } else if (a != o) {
            line.Level(level, lastX, u);
            line.Level(level, u, w);
            line.Edge(w, level);
            level = !level;
            changing = true;
        } else {
            line.Level(level, lastX, u);
            if (a != level)
                line.Edge(u, level);
            line.Level(a, u, w);
            level = a;
            changing = false;
        }
        lastX = w;
    }
}

bool ColumnsOnScreen(const SystemParamRecord& params)
{
    return params.FirstColumn >= 0 && params.LastColumn >= params.FirstColumn && params.LastColumn <= 299;
}

} // namespace

void DrawLaLabels(WaveCanvas& canvas, const SystemParamRecord& params, bool colorMode, double zoom)
{
    canvas.SetBold(false);
    ForEachShownChannel(canvas, params, colorMode, [&](int k) {
        // Row 42 at zoom 2 gives 25 + 34 - 12 = 47: margin and rise are not scaled.
        const int y = RoundHalfEven(25 + (params.LaChannelRow[static_cast<std::size_t>(k)] - 25) * zoom - LabelRise);
        const QString number = QString::number(k);
        if (k < 10) {
            canvas.Text(5, y, QStringLiteral("D") + number);
            return;
        }
        // The digits of a two-digit number are placed one by one, 5 pixels apart, whatever the
        // font's own spacing.
        canvas.Text(5, y, QStringLiteral("D"));
        canvas.Text(12, y, number.left(1));
        canvas.Text(17, y, number.mid(1));
    });
}

void DrawLaTraces(WaveCanvas& canvas, std::span<const std::int16_t> laWords, const SystemParamRecord& params,
                  bool colorMode, double zoom)
{
    if (!ColumnsOnScreen(params))
        return;
    ForEachShownChannel(canvas, params, colorMode, [&](int k) {
        const int rowOffset = RoundHalfEven((params.LaChannelRow[static_cast<std::size_t>(k)] - 25) * zoom);
        DrawLaBitTrace(canvas, laWords, k, LaLineHeight, rowOffset, params.FirstColumn, params.LastColumn, zoom);
    });
}
