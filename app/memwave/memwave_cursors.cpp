// The memory-waveform window's cursors and mouse: the cursor boxes, the press, move and
// release on the picture, the hover test, the trace and LA drags, and the horizontal cursors'
// rescale between one screen and two half screens.
#include "memwave/memwave_cursors.h"

#include "common/frame_hooks.h"
#include "memwave/memwave_pointers.h"
#include "memwave/memwave_screen_points.h"
#include "memwave/memwave_window.h"
#include "waveform/wave_canvas.h"

#include <QCheckBox>

#include <algorithm>

namespace {

constexpr double Margin = 25;
constexpr double Reach = 3;
constexpr int LaTopRow = 42;
constexpr int LaBottomRow = 222;
constexpr int LaRowStep = 12;
constexpr int LaLineHeight = 10;
constexpr int LaLines = 16;

bool Near(double value, double point)
{
    return point - Reach < value && value < point + Reach;
}

// The trace rows y(k), k = -2 .. 3, of the points around a column's first point; a point
// outside the screen array counts as missing.
struct Neighbourhood {
    double Row[6];
    bool Known[6];
};

template <typename RowOf>
Neighbourhood RowsAround(std::span<const std::int16_t> screen, int index, RowOf rowOf)
{
    Neighbourhood n{};
    for (int k = -2; k <= 3; ++k) {
        const int i = index + k;
        n.Known[k + 2] = i >= 0 && i < static_cast<int>(screen.size());
        n.Row[k + 2] = n.Known[k + 2] ? rowOf(screen[static_cast<std::size_t>(i)]) : 0;
    }
    return n;
}

bool LineHit(const Neighbourhood& n, int r, int c, int first, int last)
{
    const auto near = [&](int k, bool rounded) {
        const double row = n.Row[k + 2];
        return n.Known[k + 2] && Near(r, rounded ? RoundHalfEven(row) : row);
    };
    const auto between = [&](int a, int b) {
        return n.Known[a + 2] && n.Known[b + 2]
               && ValueBetween(r, RoundHalfEven(n.Row[a + 2]), RoundHalfEven(n.Row[b + 2]));
    };
    if (near(0, false) || near(1, true))
        return true;
    if (c + 1 <= last && (near(2, false) || near(3, true) || between(2, 0)))
        return true;
    return c - 1 >= first && (near(-2, false) || near(-1, true) || between(-1, 1));
}

bool InsideGrid(double x, double y, double zoom)
{
    const CursorArea area = CursorAreaAt(zoom);
    return x >= Margin && x <= area.Right && y >= Margin && y <= area.Bottom;
}

float DraggedOffset(float grab, double dy, double zoom, float voltDiv, double divisionsPerPixel)
{
    return static_cast<float>(grab - dy / zoom * voltDiv * divisionsPerPixel / 25);
}

// A move of a held trace or LA line: the new offset, delay or row from the distance to the
// press; the screen points to rebuild.
std::uint8_t DragTrace(frmOpenWaveform& w, MemWaveRecord& record, double x, double y)
{
    SheetModified = true;
    const double zoom = w.ZoomFactor;
    const CursorArea area = CursorAreaAt(zoom);
    const double dx = x - w.GrabX;
    const double dy = y - w.GrabY;
    const bool alternation = IsAlternationCapture(record);
    const bool acrossGrid = x >= Margin && x <= area.Right;
    const bool downGrid = y >= Margin && y <= area.Bottom;
    if (w.DraggingCh1 && alternation) {
        if (y >= Margin && y <= area.Middle)
            record.Ch1OffsetVolts = DraggedOffset(w.GrabCh1Offset, dy, zoom, record.Ch1VoltDiv, 2);
        if (acrossGrid)
            record.AltCh1Delay = w.GrabDelay - dx / zoom * record.AltCh1TimeDiv / 25;
        return 0;
    }
    if (w.DraggingCh2 && alternation) {
        if (y >= area.Middle && y <= area.Bottom)
            record.Ch2OffsetVolts = DraggedOffset(w.GrabCh2Offset, dy, zoom, record.Ch2VoltDiv, 2);
        if (acrossGrid)
            record.AltCh2Delay = w.GrabDelay - dx / zoom * record.AltCh2TimeDiv / 25;
        return 1;
    }
    if (w.DraggingCh1 && downGrid)
        record.Ch1OffsetVolts = DraggedOffset(w.GrabCh1Offset, dy, zoom, record.Ch1VoltDiv, 1);
    if (w.DraggingCh2 && downGrid)
        record.Ch2OffsetVolts = DraggedOffset(w.GrabCh2Offset, dy, zoom, record.Ch2VoltDiv, 1);
    if (w.DraggingLa) {
        // The dragged line becomes the selected one, drawn last in its own colour.
        record.ScreenParams.LaSelectedChannel = w.HoverLaChannel;
        record.ScreenParams.LaChannelRow[w.HoverLaChannel] = SnappedLaRow(y, zoom);
    }
    // On one screen every trace moves the one delay.
    if (acrossGrid)
        record.Delay = w.GrabDelay - dx / zoom * record.TimeDiv / 25;
    return 3;
}

} // namespace

bool ValueBetween(double q, double a, double b)
{
    return std::min(a, b) <= q && q <= std::max(a, b);
}

bool HitTestTrace(TraceKind kind, int r, std::span<const std::int16_t> screen, int c, int first, int last,
                  const MemWaveRecord& record, std::uint8_t& laChannel)
{
    if (c < first || c > last)
        return false;
    const int index = 2 * (c - first);
    if (kind != TraceKind::La) {
        // A half screen shows each channel at half height, CH2 in the lower half.
        const bool half = IsAlternationCapture(record);
        const double base = half && kind == TraceKind::Ch2 ? 100 : 0;
        const double d = half ? 2 : 1;
        return LineHit(RowsAround(screen, index, [&](std::int16_t v) { return base + v / d; }), r, c, first, last);
    }
    const SystemParamRecord& p = record.ScreenParams;
    for (int i = 0; i < LaLines; ++i) {
        // A line the LA drawing leaves out cannot be grabbed either.
        if ((static_cast<std::uint16_t>(p.Reserved72) >> i & 1U) == 0)
            continue;
        const int row = p.LaChannelRow[static_cast<std::size_t>(i)];
        const auto rowOf = [&](std::int16_t word) {
            return row - LaLineHeight * static_cast<int>(static_cast<std::uint16_t>(word) >> i & 1U) - Margin;
        };
        if (LineHit(RowsAround(screen, index, rowOf), r, c, first, last)) {
            laChannel = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    return false;
}

std::int16_t SnappedLaRow(double y, double zoom)
{
    const int h = RoundHalfEven((y - Margin) / zoom + Margin);
    const int row = LaBottomRow - LaRowStep * RoundHalfEven((LaBottomRow - h) / static_cast<double>(LaRowStep));
    return static_cast<std::int16_t>(std::clamp(row, LaTopRow, LaBottomRow));
}

void frmOpenWaveform::ChkCursorX_Click()
{
    CursorXOn = ChkCursorX->isChecked();
    RedrawMemoryView();
}

void frmOpenWaveform::ChkCursorY_Click()
{
    CursorYOn = ChkCursorY->isChecked();
    RedrawMemoryView();
}

void frmOpenWaveform::HitTestTraces(float x, float y)
{
    HoverCh1 = HoverCh2 = HoverLa = false;
    const MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    const int r = RoundHalfEven((y - Margin) / ZoomFactor);
    const int c = RoundHalfEven((x - Margin) / ZoomFactor);
    const SystemParamRecord& p = record->ScreenParams;
    const bool alternation = IsAlternationCapture(*record);
    // Only a trace the picture shows can be found: one whose scales cannot be rescaled keeps
    // no points of its own and is not drawn.
    if (ChannelDrawable(*record, 0)) {
        HoverCh1 = HitTestTrace(TraceKind::Ch1, r, record->Ch1Screen, c, alternation ? p.AltCh1FirstColumn : p.FirstColumn,
                                alternation ? p.AltCh1LastColumn : p.LastColumn, *record, HoverLaChannel);
        if (HoverCh1)
            return;
    }
    if (ChannelDrawable(*record, 1)) {
        HoverCh2 = HitTestTrace(TraceKind::Ch2, r, record->Ch2Screen, c, alternation ? p.AltCh2FirstColumn : p.FirstColumn,
                                alternation ? p.AltCh2LastColumn : p.LastColumn, *record, HoverLaChannel);
        if (HoverCh2)
            return;
    }
    if (record->LaOn)
        HoverLa = HitTestTrace(TraceKind::La, r, record->LaScreen, c, p.FirstColumn, p.LastColumn, *record,
                               HoverLaChannel);
}

void frmOpenWaveform::MemoryWavePic_MouseDown(QPointF position)
{
    const MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    const double x = position.x();
    const double y = position.y();
    const bool split = record->Alternation;
    GrabCursors(Cursors, split, ZoomFactor, x, y);
    // Resting on a cursor line leaves the hover flags of an earlier place: only a trace the
    // test finds under the press itself is grabbed. It wins over a cursor grabbed with it.
    if (InsideGrid(x, y, ZoomFactor))
        HitTestTraces(static_cast<float>(x), static_cast<float>(y));
    else
        HoverCh1 = HoverCh2 = HoverLa = false;
    if (HoverCh1) {
        DraggingCh1 = true;
        GrabCh1Offset = record->Ch1OffsetVolts;
        GrabDelay = split ? record->AltCh1Delay : record->Delay;
    } else if (HoverCh2) {
        DraggingCh2 = true;
        GrabCh2Offset = record->Ch2OffsetVolts;
        GrabDelay = split ? record->AltCh2Delay : record->Delay;
    } else if (HoverLa && !split) {
        DraggingLa = true;
        GrabDelay = record->Delay;
    } else {
        return;
    }
    GrabX = static_cast<float>(x);
    GrabY = static_cast<float>(y);
    MemoryWavePic->setCursor(MemWavePointerImage(2));
}

void frmOpenWaveform::MemoryWavePic_MouseMove(QPointF position)
{
    MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    const double x = position.x();
    const double y = position.y();
    if (DraggingCh1 || DraggingCh2 || DraggingLa) {
        BuildScreenPoints(DragTrace(*this, *record, x, y));
        RedrawMemoryView();
        return;
    }
    const CursorMove cursor = MoveCursors(Cursors, record->Alternation, ZoomFactor, x, y);
    if (cursor.Moved)
        RedrawMemoryView();
    // Neither on nor dragging a cursor line: what lies under the pointer.
    if (cursor.Pointer == CursorPointer::Default && InsideGrid(x, y, ZoomFactor)) {
        HitTestTraces(static_cast<float>(x), static_cast<float>(y));
        if (HoverCh1 || HoverCh2 || HoverLa) {
            MemoryWavePic->setCursor(MemWavePointerImage(1));
            return;
        }
    }
    ShowCursorPointer(*MemoryWavePic, cursor.Pointer);
}

void frmOpenWaveform::MemoryWavePic_MouseUp(QPointF)
{
    ReleaseCursors(Cursors);
    DraggingCh1 = DraggingCh2 = DraggingLa = false;
    HoverCh1 = HoverCh2 = HoverLa = false;
}

void frmOpenWaveform::ScaleCursorYForSplit(bool newSplit, bool oldSplit)
{
    if (!CursorYOn || newSplit == oldSplit)
        return;
    for (double* y : {&CursorY1, &CursorY2})
        *y = newSplit ? (*y - Margin) / 2 + Margin : (*y - Margin) * 2 + Margin;
}
