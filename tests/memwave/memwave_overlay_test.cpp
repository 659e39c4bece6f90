// The memory-waveform window's cursor overlay, read from the window's picture: the clamps
// that are kept, the lines and markers in the pen's colour, black on white in black and
// white, and the read-outs; and the read-out lines themselves, as a table.
#include "memwave_output_fixture.h"
#include "picture_probes.h"

#include "memwave/memwave_readouts.h"
#include "memwave/memwave_window_texts.h"
#include "waveform/cursor_overlay.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Sets cursor positions on an open window or in bare structures and checks what becomes of them.
// The window tests store positions in the window's fields, let a redraw or a click clamp and draw
// them, then read back the fields and the pixels of the picture. The MemWaveReadouts tests need no
// window: they pass a record, a cursor state and a zoom and compare the texts, places and colours
// that come back. At zoom 1 the screen runs from 25 to 325 across and from 25 to 225 down, 25
// pixels to a division; the margin of 25 does not grow with the zoom.
constexpr QRgb Pen = qRgb(230, 200, 150);

} // namespace

class MemWaveOverlay : public MemWaveWindowTest {};

TEST_F(MemWaveOverlay, ClampsAreKeptAndTheLowerXCursorsOnlyWhereDrawn)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent split;
    split.alternation = true;
    split.ch2 = true;
    ASSERT_TRUE(Load(w, split));
    w->CursorX1 = 20;
    w->CursorX2 = 330;
    w->LowerCursorX1 = 10;
    w->CursorY1 = 150;
    w->LowerCursorY2 = 254;
    // X cursors hidden: the upper ones are clamped all the same, the lower ones not.
    w->RedrawMemoryView();
    EXPECT_EQ(w->CursorX1, 27);
    EXPECT_EQ(w->CursorX2, 323);
    EXPECT_EQ(w->LowerCursorX1, 10);
    EXPECT_EQ(w->CursorY1, 150);

    // The clicks redraw by themselves, so the clamps below need no further RedrawMemoryView. The
    // split has its middle at row 125: Y1 stops at 123 and the lower Y2 at 223, each 2 pixels
    // short of the end of its half.
    w->ChkCursorX->click();
    w->ChkCursorY->click();
    EXPECT_EQ(w->LowerCursorX1, 27);
    EXPECT_EQ(w->CursorY1, 123);
    EXPECT_EQ(w->LowerCursorY2, 223);
    const QImage& picture = w->MemoryWavePic->Picture;
    // The dotted X1 line starts 5 pixels below the top marker's base, which its apex meets.
    EXPECT_EQ(picture.pixel(27, 30), Pen);
    EXPECT_EQ(picture.pixel(27, 31), Pen);
    // Columns 22 to 32 centre on the cursor at 27. The line alone could fill at most 6 pixels of
    // this area, so a count above 12 needs the marker.
    EXPECT_GT(CountIn(picture, Pen, QRect(22, 25, 11, 6)), 12);
    // The overlay objects are gone after the pass.
    EXPECT_FALSE(CursorOverlay.OverlayDC.has_value());
    EXPECT_FALSE(CursorOverlay.CursorPenDotted.has_value());
}

TEST_F(MemWaveOverlay, BlackAndWhiteDrawsBlackCursorsAndGreyReadouts)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Load(w, WfmContent{}));
    w->ChkCursorX->click();
    w->OptionColor[1]->click();
    // A reference to the window's own image, so the checks after the second colour click see the
    // new drawing.
    const QImage& picture = w->MemoryWavePic->Picture;
    const int x = static_cast<int>(w->CursorX1);
    EXPECT_EQ(picture.pixel(x, 30), qRgb(0, 0, 0));
    EXPECT_EQ(CountIn(picture, Pen, picture.rect()), 0);
    // The read-outs stand in light grey at x = 185, from y = 30.
    EXPECT_GT(CountIn(picture, qRgb(192, 192, 192), QRect(185, 30, 140, 36)), 40);

    w->OptionColor[0]->click();
    EXPECT_GT(CountIn(picture, qRgb(255, 0, 255), QRect(185, 30, 140, 36)), 40);
}

TEST(MemWaveReadouts, ReadoutTable)
{
    struct Case {
        const char* name;
        double zoom;
        double timeDiv;
        double x1, x2;
        bool xOn, yOn;
        float voltDiv;
        double y1, y2;
        bool split;
        const char* trigger;
        std::vector<std::pair<std::string, int>> lines;
    };
    // Worked through: 245 pixels at 25 per division are 9.8 divisions, 9.80ms at 1 ms/div; at zoom
    // 2 a division takes 50 pixels and the same distance gives 4.90ms. A split half has 12.5
    // pixels per volts division, so 100 pixels at 0.5 V/div are 4.0V instead of 2.0V. The 2.50ms
    // case measures 2.4999 ms: its 400.00Hz is the reciprocal of the rounded time, as the
    // unrounded one would give 400.02Hz.
    const Case cases[] = {
        {"9.8 ms", 1, 1e-3, 50, 295, true, false, 1, 0, 0, false, "EDGE",
         {{"1/|X1-X2|=102.04Hz", 30}, {"|X1-X2|   =9.80ms", 50}}},
        {"zoom 2 halves", 2, 1e-3, 50, 295, true, false, 1, 0, 0, false, "EDGE",
         {{"1/|X1-X2|=204.08Hz", 30}, {"|X1-X2|   =4.90ms", 50}}},
        {"zoom 2, 490 px", 2, 1e-3, 50, 540, true, false, 1, 0, 0, false, "EDGE",
         {{"1/|X1-X2|=102.04Hz", 30}, {"|X1-X2|   =9.80ms", 50}}},
        {"2.0V", 1, 1e-3, 0, 0, false, true, 0.5F, 60, 160, false, "EDGE", {{"|Y1-Y2|  =2.0V", 30}}},
        {"4.0V half", 1, 1e-3, 0, 0, false, true, 0.5F, 30, 130, true, "ALTERNATION", {{"|Y1-Y2|  =4.0V", 30}}},
        {"1.50ms", 1, 1e-3, 50, 87.5, true, false, 1, 0, 0, false, "EDGE",
         {{"1/|X1-X2|=666.67Hz", 30}, {"|X1-X2|   =1.50ms", 50}}},
        {"2.50ms", 1, 1e-3, 50, 112.4975, true, false, 1, 0, 0, false, "EDGE",
         {{"1/|X1-X2|=400.00Hz", 30}, {"|X1-X2|   =2.50ms", 50}}},
        {"1.0V", 1, 1e-3, 0, 0, false, true, 0.5F, 60, 110, false, "EDGE", {{"|Y1-Y2|  =1.0V", 30}}},
        {"999.6mV", 1, 1e-3, 0, 0, false, true, 0.5F, 60, 109.98, false, "EDGE", {{"|Y1-Y2|  =999.6mV", 30}}},
        {"1.00KHz", 1, 1e-3, 50, 75, true, false, 1, 0, 0, false, "EDGE",
         {{"1/|X1-X2|=1.00KHz", 30}, {"|X1-X2|   =1.00ms", 50}}},
        {"split without ALTERNATION", 1, 1e-3, 50, 295, true, true, 1, 60, 100, true, "EDGE", {}},
    };
    for (const Case& c : cases) {
        MemWaveRecord record;
        record.Ch1On = true;
        record.Alternation = c.split;
        record.TriggerMode = QLatin1String(c.trigger);
        // Both time bases get the value, so a case reads the same in EDGE and in ALTERNATION mode.
        record.TimeDiv = record.AltCh1TimeDiv = c.timeDiv;
        record.Ch1VoltDiv = c.voltDiv;
        WaveCursorState cursors{.WholeCursorY2 = false};
        cursors.CursorXOn = c.xOn;
        cursors.CursorYOn = c.yOn;
        cursors.CursorX1 = c.x1;
        cursors.CursorX2 = c.x2;
        cursors.CursorY1 = c.y1;
        cursors.CursorY2 = c.y2;
        const std::vector<CursorReadout> lines = MemWaveReadouts(cursors, record, c.zoom);
        // The sizes must agree before the loop indexes both lists; for the last case this is the
        // whole check, as it expects no lines.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text.toStdString(), c.lines[i].first) << c.name;
            // Only x follows the zoom: 300 + 25 - 140 = 185 at zoom 1 and 485 at zoom 2. The rows
            // 30 and 50 stay.
            EXPECT_EQ(lines[i].Place, QPoint(static_cast<int>(300 * c.zoom + 25 - 140), c.lines[i].second)) << c.name;
        }
    }
}

TEST(MemWaveReadouts, StacksBothChannelsOnOneScreenAndOneStackPerHalf)
{
    MemWaveRecord record;
    record.Ch1On = record.Ch2On = true;
    record.TimeDiv = record.AltCh1TimeDiv = record.AltCh2TimeDiv = 1e-3;
    record.Ch1VoltDiv = record.Ch2VoltDiv = 1;
    WaveCursorState cursors{.WholeCursorY2 = false};
    cursors.CursorXOn = cursors.CursorYOn = true;
    // Captures by reference, so each call measures the record as it stands after the changes made
    // in between.
    const auto places = [&] {
        std::vector<std::pair<int, ReadoutColour>> at;
        for (const CursorReadout& line : MemWaveReadouts(cursors, record, 1))
            at.emplace_back(line.Place.y(), line.Colour);
        return at;
    };
    using P = std::vector<std::pair<int, ReadoutColour>>;
    EXPECT_EQ(places(), (P{{30, ReadoutColour::X}, {50, ReadoutColour::X}, {70, ReadoutColour::Ch1}, {90, ReadoutColour::Ch2}}));
    // Both the flag and the trigger mode are needed: the table's last case shows that a split
    // without ALTERNATION yields no lines.
    record.Alternation = true;
    record.TriggerMode = QStringLiteral("ALTERNATION");
    EXPECT_EQ(places(), (P{{30, ReadoutColour::X}, {50, ReadoutColour::X}, {70, ReadoutColour::Ch1},
                           {130, ReadoutColour::X}, {150, ReadoutColour::X}, {170, ReadoutColour::Ch2}}));
    // Nothing loaded: nothing to measure.
    record.Ch1On = record.Ch2On = false;
    EXPECT_TRUE(places().empty());
}

TEST_F(MemWaveOverlay, TheReadoutsStandInTheWindowAsDesignedInBothLanguages)
{
    frmOpenWaveform* w = OpenWindow(0, QStringLiteral("200%"));
    ASSERT_NE(w, nullptr);
    WfmContent split;
    split.alternation = true;
    split.ch2 = true;
    ASSERT_TRUE(Load(w, split));
    w->ChkCursorX->click();
    w->ChkCursorY->click();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->resize(sub->sizeHint());
    for (const int language : {1, 0}) {
        SetMemoryWaveTexts(w, language);
        // Lets the pending layout and paint events run, so that the grab shows the texts in the
        // new language.
        QCoreApplication::processEvents();
        w->grab().save(QStringLiteral("/tmp/memwave_cursors_%1.png").arg(language == 1 ? "en" : "zh"));
    }
    // Six read-outs: the X lines of each half in magenta, the volts lines in the channels'
    // colours, at x = 485 and from y = 30 and 230 at zoom 2.
    const QImage& picture = w->MemoryWavePic->Picture;
    // An area 36 rows high takes in both X lines, which stand 20 rows apart. The second half's
    // stack starts 200 rows lower, twice the 100 of zoom 1, while the spacing of the lines stays
    // at 20; hence its volts line at 230 + 40 = 270.
    EXPECT_GT(CountIn(picture, qRgb(255, 0, 255), QRect(485, 30, 150, 36)), 40);
    EXPECT_GT(CountIn(picture, qRgb(255, 0, 255), QRect(485, 230, 150, 36)), 40);
    EXPECT_GT(CountIn(picture, qRgb(255, 255, 0), QRect(485, 70, 150, 16)), 20);
    EXPECT_GT(CountIn(picture, qRgb(0, 255, 255), QRect(485, 270, 150, 16)), 20);
}
