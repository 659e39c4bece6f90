// The memory-waveform window's layout and its scale and view controls, offscreen: the picture
// area and scroll bars by the zoom, the value bar by the loaded file, the step buttons pressed
// and held, the zoom box, the grid and colour switches; what the window drew is read from its
// picture's back buffer.
#include "loaded_records.h"
#include "modal_answerer.h"
#include "picture_probes.h"
#include "zoom_typing.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "common/trace_colours.h"
#include "memwave/memwave_window.h"
#include "memwave/memwave_window_texts.h"
#include "waveform/wave_screen.h"

#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The form's size that gives an 800 x 600 pixel picture area below the value bar.
constexpr QSize FormFor800By600(880, 607);

// Holds one window on slot 0 of the global MemWave array. The tests act on its controls and then
// read the record in the slot, the window's fields and its picture. Opening again replaces the
// window, so a pointer from an earlier Open must not be used afterwards.
class MemWaveViewWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The language, the records and the modified mark are globals that outlive a test, so each
        // test starts by resetting them.
        Language = 1;
        LoadMessageTexts(1);
        MemWave.fill(MemWaveRecord{});
        SheetModified = false;
    }

    // A window on slot 0 showing `record`, after its deferred set-up; at 200% as loaded.
    frmOpenWaveform* Open(const MemWaveRecord& record, QSize size = FormFor800By600, int language = 1)
    {
        // The slot is filled and the Tag set before Form_Load, so that the window finds its record
        // when it loads.
        MemWave[0] = record;
        window = std::make_unique<frmOpenWaveform>();
        window->Tag = QStringLiteral("0");
        window->Form_Load();
        SetMemoryWaveTexts(window.get(), language);
        window->resize(size);
        window->show();
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this method has to
        // return the window. After a failed wait the test goes on with a window that is not set
        // up.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->SetupPending; }));
        return window.get();
    }

    // A new window without a file, as the data sheet creates it.
    frmOpenWaveform* OpenNew()
    {
        MemWaveRecord record;
        PrepareNewMemWaveRecord(record, 0, 1);
        return Open(record);
    }

    // Looks the picture up in the current window at each call, so it stays right after a
    // reopening.
    const QImage& Picture() const { return window->MemoryWavePic->Picture; }
    MemWaveRecord& Record() { return MemWave[0]; }

    static void Click(QToolButton* button)
    {
        // The press makes the step and the release ends the hold, so a quick pair gives one step
        // without a repeat.
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // Declared before the window and therefore destroyed after it, so it is still there while the
    // window is torn down.
    ModalAnswerer answerer;
    std::unique_ptr<frmOpenWaveform> window;
};

TEST_F(MemWaveViewWindowTest, ShowsBothScrollBarsForAPictureLargerThanItsAreaAndNoneAtZoomOne)
{
    frmOpenWaveform* w = Open(LoadedRecord({}));
    // The scroll figures below hold for this area size only, so the test stops if the form's
    // layout gives another one.
    ASSERT_EQ(w->BackPic->size(), QSize(800, 600));
    w->ZoomCombo->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so the
    // test sends it itself.
    emit w->ZoomCombo->activated(2);
    ASSERT_DOUBLE_EQ(w->ZoomFactor, 3.0);
    EXPECT_EQ(w->MemoryWavePic->size(), QSize(1050, 750));
    EXPECT_TRUE(w->HScroll->isVisible());
    EXPECT_TRUE(w->VScroll->isVisible());
    // The page step is the visible share in percent: 800 of 1050 pixels give 76, 600 of 750 give
    // 80. The spans are the hidden rest, 1050 - 800 = 250 and 750 - 600 = 150.
    EXPECT_EQ(w->HScroll->pageStep(), 76);
    EXPECT_EQ(w->VScroll->pageStep(), 80);
    EXPECT_DOUBLE_EQ(w->ScrollSpanX, 250);
    EXPECT_DOUBLE_EQ(w->ScrollSpanY, 150);
    EXPECT_EQ(w->HScroll->minimum(), 0);
    EXPECT_EQ(w->HScroll->maximum(), 100);

    // The bars pan the picture through its span.
    w->HScroll->setValue(100);
    w->VScroll->setValue(50);
    // The bars run from 0 to 100 percent of the span: 100 moves the picture by the full 250
    // pixels, 50 by half of 150.
    EXPECT_EQ(w->MemoryWavePic->pos(), QPoint(-250, -75));

    // Two steps up the list, from 300% to 100%. The picture then fits its area, so the earlier pan
    // has to be undone as well as the bars hidden.
    QTest::keyClick(w->ZoomCombo, Qt::Key_Up);
    QTest::keyClick(w->ZoomCombo, Qt::Key_Up);
    ASSERT_DOUBLE_EQ(w->ZoomFactor, 1.0);
    EXPECT_EQ(w->MemoryWavePic->size(), QSize(350, 250));
    EXPECT_EQ(w->MemoryWavePic->pos(), QPoint(0, 0));
    EXPECT_FALSE(w->HScroll->isVisible());
    EXPECT_FALSE(w->VScroll->isVisible());
}

TEST_F(MemWaveViewWindowTest, PlacesThePictureAreaOverTheValueBarWithoutAFileAndShowsNoValueGroup)
{
    frmOpenWaveform* w = OpenNew();
    EXPECT_EQ(w->BackPic->y(), TwipsToPixels(100));
    EXPECT_EQ(w->BackPic->x(), TwipsToPixels(1300));
    // The casts give the list one element type, since the controls are of different classes.
    for (const QWidget* control : {static_cast<QWidget*>(w->txtCH1Div), static_cast<QWidget*>(w->lblCH2),
                                   static_cast<QWidget*>(w->txtTimeDiv), static_cast<QWidget*>(w->abtnTimeDivInc),
                                   static_cast<QWidget*>(w->framAltTimeDiv)})
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    // The screen shows the background alone: at 200%, 700 x 500 pixels.
    EXPECT_EQ(Picture().size(), QSize(700, 500));
    // Row 5 lies in the margin above the screen, which begins at row 25, so no grid line can be
    // met here.
    EXPECT_EQ(Picture().pixel(350, 5), ScreenBlack);
}

TEST_F(MemWaveViewWindowTest, LaysTheValueBarOutForTheChannelsAndTriggerModeOfTheFile)
{
    frmOpenWaveform* w = Open(LoadedRecord({true, false, false}));
    // With a file loaded the picture area moves down below the value bar, from the 100 twips of a
    // window without one.
    EXPECT_EQ(w->BackPic->y(), TwipsToPixels(90 + 795 + 50));
    EXPECT_EQ(w->lblCH1->x(), TwipsToPixels(140));
    EXPECT_EQ(w->txtCH1Div->x(), TwipsToPixels(590));
    EXPECT_EQ(w->abtnCH1DivDec->x(), TwipsToPixels(1685));
    EXPECT_EQ(w->abtnCH1DivInc->x(), TwipsToPixels(2010));
    EXPECT_EQ(w->framVoltDiv->width(), TwipsToPixels(2635));
    EXPECT_EQ(w->framTimeDiv->x(), TwipsToPixels(2925));
    EXPECT_EQ(w->Reset->x(), TwipsToPixels(5940));
    EXPECT_EQ(w->framRefresh->width(), TwipsToPixels(6805));
    EXPECT_TRUE(w->txtCH1Div->isVisible());
    EXPECT_EQ(w->txtCH1Div->text(), QStringLiteral("50.0mV"));
    EXPECT_FALSE(w->txtCH2Div->isVisible());
    EXPECT_TRUE(w->txtTimeDiv->isVisible());
    EXPECT_EQ(w->txtTimeDiv->text(), QStringLiteral("10.00us"));
    EXPECT_FALSE(w->framAltTimeDiv->isVisible());

    // Both channels: the CH2 group stands in the second half of a frame for two.
    w = Open(LoadedRecord({true, true, false}));
    EXPECT_EQ(w->lblCH2->x(), TwipsToPixels(90 + 2535));
    EXPECT_TRUE(w->txtCH2Div->isVisible());
    EXPECT_EQ(w->txtCH2Div->text(), QStringLiteral("500mV"));

    // An LA-only file: the time/div group alone.
    w = Open(LoadedRecord({false, false, true}));
    EXPECT_FALSE(w->txtCH1Div->isVisible());
    EXPECT_FALSE(w->txtCH2Div->isVisible());
    EXPECT_TRUE(w->txtTimeDiv->isVisible());
    EXPECT_TRUE(w->framTimeDiv->isVisible());

    // ALTERNATION, also with one channel: the two time/div boxes instead of the one.
    for (const LoadedChannels channels : {LoadedChannels{true, true, false}, LoadedChannels{false, true, false}}) {
        // Open destroys the previous window, so w is taken anew in each pass. The second pass has
        // CH2 alone, and the layout must still be the one for two channels.
        w = Open(LoadedRecord(channels, true));
        EXPECT_TRUE(w->framAltTimeDiv->isVisible());
        EXPECT_FALSE(w->framTimeDiv->isVisible());
        EXPECT_EQ(w->txtCH1TimeDiv->text(), QStringLiteral("10.00us"));
        EXPECT_EQ(w->txtCH2TimeDiv->text(), QStringLiteral("10.00us"));
        EXPECT_EQ(w->framVoltDiv->width(), TwipsToPixels(4890));
        EXPECT_EQ(w->lblCH2->x(), TwipsToPixels(90 + 4890 / 2 - 50));
    }
}

TEST_F(MemWaveViewWindowTest, RescalesTheCursorsWithThisWindowsPicture)
{
    frmOpenWaveform* w = Open(LoadedRecord({}));
    ASSERT_EQ(w->MemoryWavePic->width(), 700);
    w->CursorX1 = 525;
    w->CursorY1 = 275;
    QTest::keyClick(w->ZoomCombo, Qt::Key_Up);
    ASSERT_EQ(w->MemoryWavePic->width(), 350);
    // The distance from the margin is scaled, not the whole coordinate: (525 - 25) / 2 + 25 = 275
    // and (275 - 25) / 2 + 25 = 150. Plain halving would give 262.5 and 137.5.
    EXPECT_DOUBLE_EQ(w->CursorX1, 275);
    EXPECT_DOUBLE_EQ(w->CursorY1, 150);
}

// The row the CH1 flag's tip stands on at zoom 2: the ground row, 25 + 2e.
int FlagTipRow(const QImage& picture)
{
    // Column 23 is left of the screen's edge at 25, so the trace cannot be mistaken for the flag;
    // the first coloured row from the top is taken.
    for (int y = 25; y < picture.height(); ++y)
        if (picture.pixel(23, y) == Ch1Colour)
            return y;
    // No flag found; -1 equals no row, so a comparison with an expected row fails.
    return -1;
}

TEST_F(MemWaveViewWindowTest, StepsTheVoltsPerDivisionKeepingTheTraceInPlaceAndDriftsItWhileHeld)
{
    MemWaveRecord record = LoadedRecord({});
    record.Ch1OffsetVolts = 0.1f;
    frmOpenWaveform* w = Open(record);
    // Two divisions above the centre: e = 50, the tip on row 125.
    ASSERT_EQ(FlagTipRow(Picture()), 125);

    // The offset is kept in divisions: 0.1 V at 50 mV/div is 2 divisions, which at 100 mV/div
    // makes 0.2 V, and the flag stays on row 125.
    Click(w->abtnCH1DivInc);
    EXPECT_FLOAT_EQ(Record().Ch1VoltDiv, 0.1f);
    EXPECT_FLOAT_EQ(Record().Ch1OffsetVolts, 0.2f);
    EXPECT_EQ(w->txtCH1Div->text(), QStringLiteral("100mV"));
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(FlagTipRow(Picture()), 125);
    EXPECT_FALSE(w->Timer2.isActive());
    EXPECT_EQ(w->StepDirection, 0);

    // Held: the press keeps the divisions, every repeat the volts.
    QTest::mousePress(w->abtnCH1DivInc, Qt::LeftButton);
    EXPECT_FLOAT_EQ(Record().Ch1VoltDiv, 0.2f);
    EXPECT_FLOAT_EQ(Record().Ch1OffsetVolts, 0.4f);
    // Waits for the first timer repeat, which takes 0.2 to 0.5 V/div. A second repeat may come
    // before the release, so the checks below accept 1 V/div too.
    ASSERT_TRUE(QTest::qWaitFor([] { return MemWave[0].Ch1VoltDiv > 0.3f; }));
    QTest::mouseRelease(w->abtnCH1DivInc, Qt::LeftButton);
    // Read after the release has stopped the repeats, so the value can no longer change between
    // the checks.
    const float voltDiv = Record().Ch1VoltDiv;
    EXPECT_GE(voltDiv, 0.5f);
    EXPECT_FLOAT_EQ(Record().Ch1OffsetVolts, 0.4f);
    EXPECT_EQ(w->txtCH1Div->text(), voltDiv == 0.5f ? QStringLiteral("500mV") : QStringLiteral("1.00V"));
    // 0.4 V at 0.5 V/div: e = 80, nearer the centre line (at 1 V/div e = 90).
    EXPECT_EQ(FlagTipRow(Picture()), 25 + 2 * RoundHalfEven(100 - 0.4 / voltDiv * 25));
}

TEST_F(MemWaveViewWindowTest, HoldsTheStepsAtTheEndsOfTheirLadders)
{
    const struct {
        const char* name;
        // A pointer to member, because the table is set up before there is a window; it is applied
        // to w at the click.
        QToolButton* frmOpenWaveform::*button;
        double from;
        double to;
    } cases[] = {
        {"1 mV down", &frmOpenWaveform::abtnCH1DivDec, 0.001, 0.001},
        {"10 V up", &frmOpenWaveform::abtnCH1DivInc, 10, 10},
        {"50 s up", &frmOpenWaveform::abtnTimeDivInc, 50, 50},
        {"5 ns down", &frmOpenWaveform::abtnTimeDivDec, 5e-9, 2e-9},
    };
    frmOpenWaveform* w = Open(LoadedRecord({}));
    for (const auto& c : cases) {
        // The button decides which field of the record takes the start value and is checked
        // afterwards.
        const bool voltDiv = c.button == &frmOpenWaveform::abtnCH1DivDec || c.button == &frmOpenWaveform::abtnCH1DivInc;
        if (voltDiv)
            Record().Ch1VoltDiv = static_cast<float>(c.from);
        else
            Record().TimeDiv = c.from;
        Click(w->*c.button);
        if (voltDiv)
            EXPECT_FLOAT_EQ(Record().Ch1VoltDiv, static_cast<float>(c.to)) << c.name;
        else
            EXPECT_DOUBLE_EQ(Record().TimeDiv, c.to) << c.name;
    }
    // A channel below 1 mV is not stepped and marks nothing.
    Record().Ch1VoltDiv = 0;
    // Earlier clicks in the loop may have set the mark, so it is cleared to show that this one
    // does not.
    SheetModified = false;
    Click(w->abtnCH1DivInc);
    EXPECT_FLOAT_EQ(Record().Ch1VoltDiv, 0);
    EXPECT_FALSE(SheetModified);
}

// Marks every screen point, so that a build shows where it wrote.
void MarkScreens(MemWaveRecord& record)
{
    // Writes past the window, straight into the slot's record. A later build shows by overwriting
    // the -7.
    record.Ch1Screen.fill(-7);
    record.Ch2Screen.fill(-7);
    record.LaScreen.fill(-7);
}

bool Rebuilt(const std::array<std::int16_t, ChannelScreenSize>& screen)
{
    // Looks at the first 600 points only, the ones of a full screen; one -7 left among them counts
    // as not rebuilt.
    return std::find(screen.begin(), screen.begin() + 600, -7) == screen.begin() + 600;
}

TEST_F(MemWaveViewWindowTest, RebuildsTheTracesTheTimeBaseOfAClickedButtonBelongsTo)
{
    frmOpenWaveform* w = Open(LoadedRecord({true, true, true}));
    MarkScreens(Record());
    Click(w->abtnTimeDivDec);
    EXPECT_DOUBLE_EQ(Record().TimeDiv, 5e-6);
    EXPECT_EQ(w->txtTimeDiv->text(), QStringLiteral("5.000us"));
    EXPECT_TRUE(Rebuilt(Record().Ch1Screen));
    EXPECT_TRUE(Rebuilt(Record().Ch2Screen));
    // Counted directly, as Rebuilt takes only the channels' array type. One shared time base means
    // that both channels and the LA are rebuilt.
    EXPECT_EQ(std::count(Record().LaScreen.begin(), Record().LaScreen.begin() + 600, -7), 0);

    w = Open(LoadedRecord({true, true, false}, true));
    MarkScreens(Record());
    Click(w->abtnCH2TimeDivDec);
    EXPECT_DOUBLE_EQ(Record().AltCh2TimeDiv, 5e-6);
    EXPECT_DOUBLE_EQ(Record().AltCh1TimeDiv, 1e-5);
    EXPECT_EQ(w->txtCH2TimeDiv->text(), QStringLiteral("5.000us"));
    EXPECT_TRUE(Rebuilt(Record().Ch2Screen));
    // In ALTERNATION each channel has its own time base, so a step of CH2's must leave CH1's
    // points and its 10 us/div alone.
    EXPECT_FALSE(Rebuilt(Record().Ch1Screen));
}

TEST_F(MemWaveViewWindowTest, TakesATypedZoomWhenItIsCommittedAndWarnsOnceForANonPercentage)
{
    frmOpenWaveform* w = Open(LoadedRecord({}));
    // The zoom is typed and committed through the keyboard focus, which needs an active window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The picture's size is passed as a function, since each committed zoom changes it and it has
    // to be read afresh.
    ExpectTypedZoomsTakenOnCommit(w->ZoomCombo, w->ZoomFactor, [&] { return Picture().size(); }, answerer);
}

TEST_F(MemWaveViewWindowTest, ShowsEveryZoomWholeInItsBoxInBothLanguages)
{
    for (const int language : {0, 1}) {
        // Names the language in the message of a failure that happens inside the shared helper.
        SCOPED_TRACE(language);
        frmOpenWaveform* w = Open(LoadedRecord({}), FormFor800By600, language);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ExpectEveryZoomShownWhole(w->ZoomCombo, language == 0 ? "memwave_zoom_1000_zh" : "memwave_zoom_1000_en");
    }
}

TEST_F(MemWaveViewWindowTest, MarksTheSheetForTheGridAndForEveryColourClick)
{
    frmOpenWaveform* w = Open(LoadedRecord({}));
    // A copy, not a reference, so that the comparison after the grid click can show a change of
    // the screen points.
    const auto screen = Record().Ch1Screen;
    // A grid dot between the traces' rows: x = 25 + 10 * 2, y = 25 + 25 * 2.
    ASSERT_EQ(Picture().pixel(45, 75), ScreenGrey);
    w->GridCheck->click();
    EXPECT_FALSE(Record().GridOn);
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(Picture().pixel(45, 75), ScreenBlack);
    EXPECT_EQ(Record().Ch1Screen, screen);

    SheetModified = false;
    // Colour was already on, as the grey grid dot showed; the click changes nothing in the record
    // but still marks the sheet.
    w->OptionColor[0]->click();
    EXPECT_TRUE(SheetModified);
    EXPECT_TRUE(Record().ColorMode);
    // The area around the picture turns white with it.
    const auto surround = [w] { return w->BackPic->grab().toImage().pixel(790, 590); };
    EXPECT_EQ(surround(), ScreenBlack);
    w->OptionColor[1]->click();
    EXPECT_FALSE(Record().ColorMode);
    EXPECT_EQ(Picture().pixel(45, 75), ScreenWhite);
    EXPECT_EQ(Picture().pixel(10, 10), ScreenWhite);
    EXPECT_EQ(surround(), ScreenWhite);
}

TEST_F(MemWaveViewWindowTest, ChangesValuesButDrawsNothingWhileTheSetUpIsPending)
{
    frmOpenWaveform* w = Open(LoadedRecord({}));
    // Fills the picture with a colour that the window does not draw with, so that any drawing
    // would show as a missing pixel.
    w->MemoryWavePic->Picture.fill(qRgb(1, 2, 3));
    // Set by hand to put the finished window back into the state before its deferred set-up; it
    // must last over all the controls used below.
    w->SetupPending = true;
    MarkScreens(Record());
    Click(w->abtnCH1DivInc);
    w->GridCheck->click();
    w->OptionColor[1]->click();
    TypeZoomKeys(w->ZoomCombo, QStringLiteral("100%"));
    CommitZoom(w->ZoomCombo, ZoomCommit::Enter);
    w->SetupPending = false;
    EXPECT_FLOAT_EQ(Record().Ch1VoltDiv, 0.1f);
    EXPECT_FALSE(Record().GridOn);
    EXPECT_FALSE(Record().ColorMode);
    EXPECT_DOUBLE_EQ(w->ZoomFactor, 1.0);
    // The screen points are still built while the set-up is pending; only the drawing is held
    // back.
    EXPECT_TRUE(Rebuilt(Record().Ch1Screen));
    // The count is taken against the picture's own size, so it fails both for a drawing and for a
    // new picture with other contents.
    EXPECT_EQ(CountIn(Picture(), qRgb(1, 2, 3)), Picture().width() * Picture().height());
}

} // namespace

namespace {

// The window's looks for the eye, saved to /tmp: every text whole, nothing overlapping.
TEST_F(MemWaveViewWindowTest, SavesPicturesOfTheWindowsLooks)
{
    const QSize designed(816, 592);
    // Grabs the window that is open at the time of the call, so each look has to be set up before
    // its save.
    const auto save = [this](const char* name) {
        EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/memwave_%1.png").arg(QLatin1String(name))));
    };
    MemWaveRecord all = LoadedRecord({true, true, true});
    // The offsets and the delay move the flags off the centre: 0.05 V at 50 mV/div is 1 division
    // up, 20 us at 10 us/div is 2 divisions.
    all.Ch1OffsetVolts = 0.05f;
    all.Ch2OffsetVolts = -1.0f;
    all.Delay = 2e-5;
    all.ScreenParams.Reserved72 = 0x0F0F;
    Open(all, designed);
    save("edge_colour");
    window->OptionColor[1]->click();
    save("edge_mono");
    // Open writes the record into the slot again, and all was not touched by the colour click, so
    // this window is back in colour.
    Open(all, designed, 0);
    save("edge_chinese");
    MemWaveRecord split = LoadedRecord({true, true, false}, true);
    split.AltCh2Delay = -3e-5;
    Open(split, designed);
    save("alternation");
    Open(LoadedRecord({true, false, false}), designed);
    window->ZoomCombo->setCurrentIndex(2);
    emit window->ZoomCombo->activated(2);
    // Half of the scroll range, so the picture is shown panned and cut on both sides.
    window->HScroll->setValue(50);
    save("zoom300");
    Open(LoadedRecord({false, false, true}), designed);
    save("la_only");
    OpenNew();
    save("new");

    // The longest texts at zoom 1, where they stand closest.
    MemWaveRecord longest = LoadedRecord({true, true, false}, true);
    // Long negative values that still keep the marks on the screen: -0.155 V at 50 mV/div is 3.1
    // of the 4 divisions below the centre, and a delay of 55 us at 10 us/div is 5.5 of the 6
    // beside it.
    longest.Ch1OffsetVolts = -0.155f;
    longest.Ch2OffsetVolts = -1.55f;
    longest.AltCh1Delay = -5.5e-5;
    longest.AltCh2Delay = -5.5e-5;
    Open(longest, designed);
    QTest::keyClick(window->ZoomCombo, Qt::Key_Up);
    // Enlarged only after drawing, so the saved picture shows the true pixels of zoom 1 in blocks
    // of 3 x 3.
    EXPECT_TRUE(Picture().scaled(Picture().size() * 3).save(QStringLiteral("/tmp/memwave_texts_zoom1.png")));
}

} // namespace
