// Which read-out lines a memory-waveform picture shows, and in which column.
#include "memwave/memwave_readouts.h"

#include <cmath>

namespace {

// Turns cursor distances and the record's scales into a list of read-out lines, appended in
// drawing order through one column object for each screen half. On a single screen the volts lines
// depend on which channels are on, on a split one on a positive volts/div.
constexpr double Margin = 25;

double Distance(double a, double b)
{
    return std::abs(a - b);
}

} // namespace

std::vector<CursorReadout> MemWaveReadouts(const WaveCursorState& c, const MemWaveRecord& record, double zoom)
{
    std::vector<CursorReadout> lines;
    if (!record.Ch1On && !record.Ch2On && !record.LaOn)
        return lines;
    ReadoutColumn upper(lines, Margin, zoom);
    const double upperY = Distance(c.CursorY1, c.CursorY2);
    if (!record.Alternation) {
        // A time/div of zero, the record's default, gives no time lines.
        if (c.CursorXOn && record.TimeDiv > 0)
            upper.AddTimeLines(record.TimeDiv, Distance(c.CursorX1, c.CursorX2));
        // Both channels share the Y cursors, so one distance is converted by each volts/div.
        if (c.CursorYOn && record.Ch1On)
            upper.AddVoltLine(record.Ch1VoltDiv, upperY, false, ReadoutColour::Ch1);
        if (c.CursorYOn && record.Ch2On)
            upper.AddVoltLine(record.Ch2VoltDiv, upperY, false, ReadoutColour::Ch2);
        return lines;
    }
    if (!IsAlternationCapture(record))
        return lines;
    // Each half measures its own channel, whether or not the file holds it.
    if (c.CursorXOn && record.AltCh1TimeDiv > 0)
        upper.AddTimeLines(record.AltCh1TimeDiv, Distance(c.CursorX1, c.CursorX2));
    if (c.CursorYOn && record.Ch1VoltDiv > 0)
        upper.AddVoltLine(record.Ch1VoltDiv, upperY, true, ReadoutColour::Ch1);
    // The lower half starts 100 unzoomed rows further down: at zoom 2 its column begins at 225.
    ReadoutColumn lower(lines, 100 * zoom + Margin, zoom);
    if (c.CursorXOn && record.AltCh2TimeDiv > 0)
        lower.AddTimeLines(record.AltCh2TimeDiv, Distance(c.CursorX1Lower, c.CursorX2Lower));
    if (c.CursorYOn && record.Ch2VoltDiv > 0)
        lower.AddVoltLine(record.Ch2VoltDiv, Distance(c.CursorY1Lower, c.CursorY2Lower), true, ReadoutColour::Ch2);
    return lines;
}
