// The waveform window against the simulated instrument: the refreshed picture, the upkeep of
// the trace boxes, zoom, best fit and scroll bars, the restore from the record, and the
// refused close.
#include "wave_window_fixture.h"

#include "datasheet/sheet_windows.h"
#include "common/trace_colours.h"
#include "values/value_widgets.h"
#include "waveform/wave_canvas.h"
#include "waveform/zoom_box.h"
#include "zoom_typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <set>

namespace {

// The first of the 600 samples a screen shows: a longer record is centred, halves of the
// offset rounding to the even neighbour.
int FirstShownElement(int points)
{
    // The result indexes the sample arrays directly and is at least 1, so element 0 is not used.
    // 1024 points give 424 / 2 = 212, plus 1 = 213; 603 points give 1.5, rounded to 2, plus 1 = 3;
    // 601 points give 0.5, rounded to 0, plus 1 = 1.
    return points > 600 ? RoundHalfEven((points - 600) / 2.0) + 1 : 1;
}

// Whether column `x` of the picture holds a pixel of `colour` within a pixel of row `y`.
bool ColourNear(const QImage& picture, int x, int y, QRgb colour)
{
    for (int row = y - 1; row <= y + 1; ++row) {
        // Rows above or below the picture are skipped, since QImage::pixel needs a valid position.
        // Column `x` is not checked, so the caller has to keep it inside the width.
        if (row >= 0 && row < picture.height() && picture.pixel(x, row) == colour)
            return true;
    }
    return false;
}

// Zoom list steps from the loaded 150%: Up moves to the smaller zooms.
void StepZoom(frmWave* window, Qt::Key key, int steps)
{
    // The keys go through the combo box itself, which is disabled while best fit is on, so callers
    // switch best fit off first.
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(window->ZoomCombo, key);
}

} // namespace

TEST_F(WaveWindowTest, RefreshOnceDrawsTheSimulatorsChannelsWhereTheSamplesSay)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    // The first enabled box is ticked for a window that selects nothing.
    EXPECT_TRUE(window->ChkCH[0]->isChecked());
    window->ChkCH[1]->click();
    // Best fit goes off first to free the zoom list; two steps up then reach 100%, where one
    // sample unit is one pixel and the probes below need no scaling.
    window->BestFitChk->click();
    StepZoom(window, Qt::Key_Up, 2);
    ASSERT_DOUBLE_EQ(window->ZoomFactor, 1.0);

    ASSERT_TRUE(RefreshOnce(window));
    const WaveWindowRecord& record = WaveWin[0];
    EXPECT_TRUE(record.ShownCh1);
    EXPECT_TRUE(record.ShownCh2);
    // Each ticked channel is asked for its data once per refresh, not once per redraw.
    EXPECT_EQ(DataQueries("CHANNEL1"), 1);
    EXPECT_EQ(DataQueries("CHANNEL2"), 1);
    EXPECT_TRUE(SheetModified);
    EXPECT_FALSE(window->picRefreshProgress->isVisible());

    const QImage& shown = window->WavePic->Picture;
    // This ties the window to its record only. The probes below tie the picture to the samples
    // without going through the drawing code.
    EXPECT_EQ(shown, RecordPicture(window));
    const int first = FirstShownElement(record.Points);
    struct Trace {
        const WaveSamples& samples;
        QRgb colour;
    };
    for (const Trace& trace : {Trace{record.Ch1Data, Ch1Colour}, Trace{record.Ch2Data, Ch2Colour}}) {
        int hits = 0;
        int probes = 0;
        // Thirty probes, at columns 5 to 295. Two samples share a column, so with 1024 points
        // (first element 213) column 5 looks at element 223, expected at x = 30 and y = 25 + its
        // value; the 25 pixels are the margin around the graticule.
        for (int column = 5; column < 300; column += 10) {
            const int element = first + 2 * column;
            ASSERT_LT(element, static_cast<int>(trace.samples.size()));
            ++probes;
            hits += ColourNear(shown, 25 + column, 25 + trace.samples[element], trace.colour) ? 1 : 0;
        }
        // Where the other trace crosses, it is drawn over this one.
        EXPECT_GE(hits, probes - 2);
    }
    // The sine varies, the square has two levels: the picture shows the simulator's signals.
    const auto [low, high] = std::minmax_element(record.Ch1Data.begin() + first, record.Ch1Data.begin() + first + 600);
    // A flat line would satisfy the probes too, so the shown samples must also span more than 50
    // units.
    EXPECT_GT(*high - *low, 50);

    SubWindow(window)->grab().save(QStringLiteral("/tmp/wave_window_refresh.png"));
}

TEST_F(WaveWindowTest, TheMathBoxFollowsTheInstrumentsDisplayWordWithinHalfASecond)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->ChkCH[2]->isEnabled());
    // Changing the instrument does not touch the box directly: the refresh brings the word into
    // CtrlSettings, and the window's periodic upkeep then enables the box from there.
    sim->SetSetting(":MATH:DISPLAY", "ON");
    ASSERT_TRUE(RefreshOnce(window));
    ASSERT_EQ(CtrlSettings.MathDisplay, SettingValueNames[WordOn]);
    // The upkeep runs every 500 ms; the slack is for a loaded machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ChkCH[2]->isEnabled(); }, 1500));
    // The click writes the selection into the record at once, so no wait is needed before the
    // check.
    window->ChkCH[2]->click();
    ASSERT_TRUE(WaveWin[0].SelMath);

    sim->SetSetting(":MATH:DISPLAY", "OFF");
    ASSERT_TRUE(RefreshOnce(window));
    ASSERT_EQ(CtrlSettings.MathDisplay, SettingValueNames[WordOff]);
    // A tick while the transfer still ran kept the box's state; the next one clears it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !window->ChkCH[2]->isEnabled() && !window->ChkCH[2]->isChecked(); }, 1500));
    // Disabling the box must also drop the selection in the record, or the next refresh would
    // still ask for Math data.
    EXPECT_FALSE(WaveWin[0].SelMath);

    // Empties the log so that the counts cover the last refresh alone: no Math request, and CH1
    // still read once.
    sim->ClearReceived();
    ASSERT_TRUE(RefreshOnce(window));
    EXPECT_EQ(DataQueries("MATH"), 0);
    EXPECT_EQ(DataQueries("CHANNEL1"), 1);
}

TEST_F(WaveWindowTest, ATickedMathTraceIsReadInEverySnapshotWhateverTheJobsOwnMathsQueryAnswers)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    // The instrument answers OFF to the job's ":MATH:DISPLAY?"; the settings say ON before
    // each request, so Math can be ticked.
    std::vector<std::vector<std::string>> snapshots;
    for (int snapshot = 0; snapshot < 3; ++snapshot) {
        CtrlSettings.MathDisplay = SettingValueNames[WordOn];
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->ChkCH[2]->isEnabled(); }, 1500));
        // Uses setChecked and not click, because the box may still be ticked from the round before
        // and a click would then untick it.
        window->ChkCH[2]->setChecked(true);
        ASSERT_TRUE(WaveWin[0].SelMath);
        sim->ClearReceived();
        ASSERT_TRUE(RefreshOnce(window));
        snapshots.push_back(instrument->ReceivedTexts());
        EXPECT_EQ(DataQueries("MATH"), 1) << snapshot;
    }
    // Compares everything the instrument received, in order, and not only the number of Math
    // reads: a later snapshot may neither add, drop nor reorder a command.
    EXPECT_EQ(snapshots[1], snapshots[0]);
    EXPECT_EQ(snapshots[2], snapshots[0]);
}

TEST_F(WaveWindowTest, AChannelSwitchedOffLeavesItsBoxAndTheFirstEnabledBoxIsTicked)
{
    struct Case {
        const char* name;
        bool ch1On;
        bool ch2On;
        bool selectCh2;
        bool expectCh1;
        bool expectCh2;
    };
    const Case cases[] = {
        {"CH2 off while selected", true, false, true, true, false},
        {"CH1 off: CH2 takes over", false, true, false, false, true},
        {"both on keep the choice", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so its window is again slot 0. With the framework's own
        // calls around the test, SetUp runs twice in a row at the start and TearDown twice in a
        // row at the end, and both have to allow that.
        SetUp();
        frmWave* window = AddWindow();
        ASSERT_NE(window, nullptr) << c.name;
        if (c.selectCh2)
            window->ChkCH[1]->setChecked(true);
        // No instrument is connected here. The settings are written directly, and the window's
        // upkeep has to notice them.
        CtrlSettings.Ch1Display = SettingValueNames[c.ch1On ? WordOn : WordOff];
        CtrlSettings.Ch2Display = SettingValueNames[c.ch2On ? WordOn : WordOff];
        // Waits for the enabled states only. The ticks are checked right after it without another
        // wait, so the upkeep has to settle both in the same pass.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->ChkCH[0]->isEnabled() == c.ch1On
                                                 && window->ChkCH[1]->isEnabled() == c.ch2On; },
                                    1500))
            << c.name;
        EXPECT_EQ(window->ChkCH[0]->isChecked(), c.expectCh1) << c.name;
        EXPECT_EQ(window->ChkCH[1]->isChecked(), c.expectCh2) << c.name;
        // The record has to agree with the boxes, also where the upkeep and not the user moved the
        // tick.
        EXPECT_EQ(WaveWin[0].SelCh1, c.expectCh1) << c.name;
        EXPECT_EQ(WaveWin[0].SelCh2, c.expectCh2) << c.name;
        TearDown();
    }
}

TEST_F(WaveWindowTest, BestFitFillsTheWindowAndTurningItOffKeepsTheFittedZoom)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    const QSize inner = window->BackPic->size();
    // A picture is 350 x 250 pixels at zoom 1, and the tighter direction decides. An area of 525 x
    // 400 gives 1.5 and 1.6, so the zoom is 1.5.
    const double fitted = std::min(inner.width() / 350.0, inner.height() / 250.0);
    EXPECT_DOUBLE_EQ(window->ZoomFactor, fitted);
    EXPECT_FALSE(window->ZoomCombo->isEnabled());
    // Only the text is rounded: a fitted zoom of 1.234 reads "123%" while ZoomFactor keeps the
    // exact value.
    EXPECT_EQ(window->ZoomCombo->currentText(), QString::number(std::lround(fitted * 100)) + QLatin1Char('%'));
    EXPECT_FALSE(window->HScroll->isVisible());
    EXPECT_FALSE(window->VScroll->isVisible());
    EXPECT_EQ(window->WavePic->size(), NewWavePicture(fitted).size());
    EXPECT_EQ(window->WavePic->Picture, RecordPicture(window));

    SheetModified = false;
    // An image's cache key changes when its contents are replaced or drawn on, so an equal key
    // afterwards shows that switching best fit off did not redraw.
    const qint64 before = window->WavePic->Picture.cacheKey();
    window->BestFitChk->click();
    EXPECT_FALSE(WaveWin[0].BestFit);
    EXPECT_TRUE(window->ZoomCombo->isEnabled());
    EXPECT_TRUE(SheetModified);
    // The zoom stays at the fitted value and does not jump to the nearest entry of the list.
    EXPECT_DOUBLE_EQ(window->ZoomFactor, fitted);
    EXPECT_EQ(window->WavePic->Picture.cacheKey(), before);

    window->BestFitChk->click();
    EXPECT_TRUE(WaveWin[0].BestFit);
    EXPECT_FALSE(window->ZoomCombo->isEnabled());
}

TEST_F(WaveWindowTest, ALargePictureGetsTheScrollBarsItNeedsAndScrolls)
{
    // The size is chosen so that the 700 x 500 picture at 200% is too wide but not too tall. The
    // two assertions on the inner size below guard this, since without them the scroll bar checks
    // would mean nothing.
    frmWave* window = AddWindow(QSize(700, 700));
    ASSERT_NE(window, nullptr);
    window->BestFitChk->click();
    StepZoom(window, Qt::Key_Down, 1);
    ASSERT_DOUBLE_EQ(window->ZoomFactor, 2.0);
    const QSize inner = window->BackPic->size();
    ASSERT_GT(700, inner.width());
    ASSERT_LT(500, inner.height());
    // Wider only: the horizontal bar alone, as long as the picture area allows.
    EXPECT_TRUE(window->HScroll->isVisible());
    EXPECT_FALSE(window->VScroll->isVisible());
    // The expected bar width is worked out in twips and converted to pixels at the end, so that
    // rounding happens once.
    const int backWidthTwips = window->width() * TwipsPerPixel - 1100;
    EXPECT_EQ(window->HScroll->width(), TwipsToPixels(backWidthTwips - 40));
    // The page step is the visible share of the picture in percent: 525 visible pixels out of 700
    // give 75.
    EXPECT_EQ(window->HScroll->pageStep(), RoundHalfEven(100.0 * inner.width() / 700));

    window->HScroll->setValue(50);
    // The bar's value is a percentage of the hidden width. With 600 pixels visible 100 are hidden,
    // so the value 50 moves the picture to x = -50.
    EXPECT_EQ(window->WavePic->x(), RoundHalfEven(-50.0 * (700 - inner.width()) / 100));
    // The progress box follows the picture: it ends 7 pixels right of the graticule.
    EXPECT_EQ(window->picRefreshProgress->geometry().right() + 1, window->WavePic->x() + 25 + 600 + 7);

    // At this height the 500 pixel tall picture no longer fits either, so the second bar appears.
    SubWindow(window)->resize(700, 480);
    EXPECT_TRUE(window->HScroll->isVisible());
    EXPECT_TRUE(window->VScroll->isVisible());
    const int narrowedTwips = window->width() * TwipsPerPixel - 1100;
    // The further 250 twips make room for the vertical bar, which the horizontal one must not run
    // under.
    EXPECT_EQ(window->HScroll->width(), TwipsToPixels(narrowedTwips - 40 - 250));
    // The vertical range is the hidden height in pixels: an area 400 pixels high leaves 100.
    EXPECT_EQ(window->VScrollRange, 500 - window->BackPic->height());
}

TEST_F(WaveWindowTest, TakesATypedZoomWhenItIsCommittedAndWarnsOnceForANonPercentage)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    window->BestFitChk->click();
    // Typed keys need the keyboard focus, which a widget only gets in an active window, so the
    // test waits for activation before typing.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // The picture size is passed as a function, so the helper can ask for it again after a commit
    // has changed it.
    ExpectTypedZoomsTakenOnCommit(window->ZoomCombo, window->ZoomFactor, [&] { return window->WavePic->size(); }, answerer);
}

TEST_F(WaveWindowTest, ShowsEveryZoomWholeInItsBoxInBothLanguages)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    window->BestFitChk->click();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Switches the language on the open window, so the second round also covers a box that has
        // already been relabelled.
        window->LoadLanguage(language);
        ExpectEveryZoomShownWhole(window->ZoomCombo, language == 0 ? "wave_zoom_1000_zh" : "wave_zoom_1000_en");
    }
}

// Needs no window and no fixture: parsing and limiting work on the text and the number alone.
TEST(ZoomText, IsANumberFollowedByAPercentSignKeptWithinTheDrawableRange)
{
    // Parsing and limiting are separate steps. "5000%" parses as 50 and is then cut to 10, while
    // "0.5%" and even "-50%" parse and are raised to 0.01. Text without a percent sign, without a
    // number or with a number that is not finite gives no zoom; the 0 in those rows is not
    // compared.
    const struct {
        const char* text;
        std::optional<double> zoom;
        double limited;
    } cases[] = {
        {"150%", 1.5, 1.5},   {" 75 %", 0.75, 0.75}, {"1e2%", 1.0, 1.0},        {"0.5%", 0.005, 0.01},
        {"-50%", -0.5, 0.01}, {"5000%", 50.0, 10.0}, {"abc", std::nullopt, 0}, {"150", std::nullopt, 0},
        {"%", std::nullopt, 0}, {"x%", std::nullopt, 0}, {"inf%", std::nullopt, 0}, {"nan%", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> zoom = ParseZoomText(QLatin1String(c.text));
        ASSERT_EQ(zoom.has_value(), c.zoom.has_value()) << c.text;
        if (zoom) {
            EXPECT_DOUBLE_EQ(*zoom, *c.zoom) << c.text;
            EXPECT_DOUBLE_EQ(LimitedZoom(*zoom), c.limited) << c.text;
        }
    }
}

// The columns in which two pictures of a widget differ.
std::set<int> ColumnsThatDiffer(const QImage& a, const QImage& b)
{
    // An ordered set, so that callers can read the leftmost column with begin() and the rightmost
    // with rbegin().
    std::set<int> columns;
    // Only the area common to both pictures is compared; a difference in size alone is not
    // reported.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                columns.insert(x);
    return columns;
}

TEST_F(WaveWindowTest, TheRefreshPictureAndItsCaptionShareNoColumnInEitherLanguageOrState)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    FlatButton* button = window->cmdRefresh;
    for (const int language : {0, 1}) {
        for (const bool looping : {false, true}) {
            SCOPED_TRACE(testing::Message() << "language " << language << (looping ? ", looping" : ", idle"));
            window->LoadLanguage(language);
            SetRefreshPictures(button, looping);
            const QImage whole = button->grab().toImage();
            const QString caption = button->text();
            // What disappears with the text belongs to the caption. The text is put back before
            // the icon is touched, so that each grab lacks one part only.
            button->setText(QString());
            const QImage withoutCaption = button->grab().toImage();
            button->setText(caption);
            // A blank picture of the same size, so that the caption stays where it is.
            const QIcon picture = button->icon();
            QPixmap blank(button->iconSize());
            blank.fill(Qt::transparent);
            button->setIcon(QIcon(blank));
            const QImage withoutPicture = button->grab().toImage();
            button->setIcon(picture);
            if (language == 0 && !looping)
                whole.save(QStringLiteral("/tmp/refresh_button_chinese.png"));

            const std::set<int> captionColumns = ColumnsThatDiffer(whole, withoutCaption);
            const std::set<int> pictureColumns = ColumnsThatDiffer(whole, withoutPicture);
            // Both sets must hold something before their ends are read below, as dereferencing the
            // end of an empty set is undefined. An empty one would also mean that the part was not
            // drawn at all.
            ASSERT_FALSE(captionColumns.empty());
            ASSERT_FALSE(pictureColumns.empty());
            // The picture has to end strictly left of the caption: a picture ending in column 20
            // passes with a caption starting in column 21, and fails with one starting in column
            // 20.
            EXPECT_LT(*pictureColumns.rbegin(), *captionColumns.begin());
        }
    }
}

TEST_F(WaveWindowTest, TheProgressFigureShowsWholeAtEveryValue)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    // No refresh runs in this test, so the progress box is shown by hand.
    window->picRefreshProgress->show();
    QLabel* figure = window->LblRefreshValue;
    for (const int percent : {1, 50, 100}) {
        SCOPED_TRACE(percent);
        ShowWaveProgress(figure, percent);
        const QImage picture = figure->grab().toImage();
        // The corner pixel serves as the background colour, and each pixel of another colour
        // counts as part of the figure.
        const QRgb background = picture.pixel(0, 0);
        // Both limits start beyond the opposite edge, so the first figure pixel sets them both. A
        // blank label leaves `last` at -1, which the assertion after the scan catches.
        int first = picture.width();
        int last = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // The figure ends inside its label, with the label's last column left blank, and is
        // as wide as its text: not cut.
        ASSERT_GE(last, 0);
        EXPECT_LT(last, picture.width() - 1);
        // Allows two pixels for blank edges around the glyphs: a text 24 pixels wide has to cover
        // at least 22 columns.
        EXPECT_GE(last - first + 1, figure->fontMetrics().boundingRect(figure->text()).width() - 2);
        if (percent == 100)
            window->picRefreshProgress->grab().save(QStringLiteral("/tmp/refresh_progress_100.png"));
    }
}

TEST_F(WaveWindowTest, ColourGridAndBestFitMarkTheSheetAndRedrawTheSelectionDoesNot)
{
    const struct {
        const char* name;
        std::function<void(frmWave*)> change;
        bool marksSheet;
    } cases[] = {
        {"black and white", [](frmWave* w) { w->OptionColor[1]->click(); }, true},
        {"grid off", [](frmWave* w) { w->GridCheck->click(); }, true},
        {"best fit off", [](frmWave* w) { w->BestFitChk->click(); }, true},
        {"CH2 selected", [](frmWave* w) { w->ChkCH[1]->click(); }, false},
    };
    for (const auto& c : cases) {
        SetUp();
        frmWave* window = AddWindow();
        ASSERT_NE(window, nullptr) << c.name;
        // Cleared after the window has opened, so that only the change under test can set it.
        SheetModified = false;
        c.change(window);
        EXPECT_EQ(SheetModified, c.marksSheet) << c.name;
        // Holds for every case, the selection included: whatever the change did to the record, the
        // window must show what the record draws.
        EXPECT_EQ(window->WavePic->Picture, RecordPicture(window)) << c.name;
        TearDown();
    }
}

TEST_F(WaveWindowTest, BlackAndWhiteTurnsThePictureAndTheProgressBoxWhite)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    window->OptionColor[1]->click();
    EXPECT_FALSE(WaveWin[0].ColorMode);
    // The point (1, 1) lies in the margin outside the graticule, where neither grid nor traces are
    // drawn.
    EXPECT_EQ(window->WavePic->Picture.pixel(1, 1), ScreenColoursFor(false).Background);
    EXPECT_EQ(window->picRefreshProgress->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window->LblRefreshValue->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Going back to colour has to restore the progress text as well as the picture's background.
    window->OptionColor[0]->click();
    EXPECT_EQ(window->WavePic->Picture.pixel(1, 1), ScreenColoursFor(true).Background);
    EXPECT_EQ(window->LblRefreshValue->palette().color(QPalette::WindowText), QColor(0, 255, 255));
}

TEST_F(WaveWindowTest, AReopenedWindowTakesItsDisplayChoicesFromTheRecord)
{
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    SubWindow(window)->close();
    // Closing only queues the window's deletion. Sending the queued event here completes it at
    // once, so the slot's pointer can be checked without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmWaveWin[0], nullptr);
    // The record outlives its window. These values are written while slot 0 has no window, so the
    // reopened one can only have them from the record.
    WaveWindowRecord& record = WaveWin[0];
    record.BestFit = false;
    record.GridOn = false;
    record.ColorMode = false;
    record.SelCh2 = true;
    SheetModified = false;

    LoadWaveLanguage(0, 1);
    // The pointer may be set before the window has finished loading, so the test waits for the
    // slot's InUse flag before it reads the controls.
    ASSERT_TRUE(QTest::qWaitFor([] { return WaveWin[0].InUse; }));
    window = frmWaveWin[0];
    EXPECT_FALSE(window->BestFitChk->isChecked());
    EXPECT_TRUE(window->ZoomCombo->isEnabled());
    // With best fit off there is no fitted zoom to take, and the window starts from the list's
    // 150%.
    EXPECT_EQ(window->ZoomCombo->currentText(), QStringLiteral("150%"));
    EXPECT_DOUBLE_EQ(window->ZoomFactor, 1.5);
    EXPECT_FALSE(window->GridCheck->isChecked());
    EXPECT_TRUE(window->OptionColor[1]->isChecked());
    EXPECT_TRUE(window->ChkCH[1]->isChecked());
    EXPECT_EQ(window->WavePic->Picture, RecordPicture(window));
    // Setting the controls from the record must not count as a change by the user, or merely
    // reopening a window would mark the sheet as modified.
    EXPECT_FALSE(SheetModified);
}

TEST_F(WaveWindowTest, ClosingIsRefusedWhileATransferOrAFetchRuns)
{
    const struct {
        bool transferBusy;
        bool waveLoading;
        // Either flag alone must refuse the close. The last case, with both clear, shows that the
        // same steps do close the window otherwise.
        bool refused;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        SetUp();
        frmWave* window = AddWindow();
        ASSERT_NE(window, nullptr);
        TransferBusy = c.transferBusy;
        WaveLoading = c.waveLoading;
        SubWindow(window)->close();
        // Without this a window that did close would still be waiting for its deletion, and the
        // pointer check could not tell it from a refused close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmWaveWin[0] != nullptr, c.refused) << c.transferBusy << c.waveLoading;
        EXPECT_EQ(WaveWin[0].InUse, c.refused);
        // Both flags are global and would otherwise still refuse the close while the fixture is
        // taken down, or reach the next case.
        TransferBusy = false;
        WaveLoading = false;
        TearDown();
    }
}

TEST_F(WaveWindowTest, DuringARefreshTheWindowStaysOpenAndKeepsItsTraceSelection)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    // Each flag starts at the opposite of what is expected, so the test also fails if the callback
    // never runs.
    bool openDuringTransfer = false;
    bool boxDuringTransfer = true;
    bool progressShown = false;
    // Has to exist before RefreshOnce is called, because that call returns only after the
    // transfer. The callback runs in between, once both busy flags are set.
    WhenReady duringTransfer([] { return TransferBusy && WaveLoading; },
                             [&] {
                                 progressShown = window->picRefreshProgress->isVisible()
                                                 && window->LblRefreshValue->text().endsWith(QLatin1Char('%'));
                                 SubWindow(window)->close();
                                 // The click on CH2 must have no effect during the transfer: the
                                 // box is still unticked right afterwards, and the record's
                                 // selection is still clear once the refresh is over.
                                 window->ChkCH[1]->click();
                                 openDuringTransfer = frmWaveWin[0] != nullptr && SubWindow(window)->isVisible();
                                 boxDuringTransfer = window->ChkCH[1]->isChecked();
                             });
    ASSERT_TRUE(RefreshOnce(window));
    EXPECT_TRUE(duringTransfer.Done());
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(openDuringTransfer);
    EXPECT_FALSE(boxDuringTransfer);
    EXPECT_FALSE(WaveWin[0].SelCh2);

    // The same close now succeeds, so the refusal above came from the running transfer and left
    // nothing behind that blocks a later close.
    SubWindow(window)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmWaveWin[0], nullptr);
}
