// The request protocol and the progress window: nothing requested without a trace, one
// request at a time, a window that cannot be closed while its job runs, its kept position,
// a job code without a job, and a link lost in the middle of a snapshot.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <chrono>

#include "connected_transfer.h"
#include "datasheet/sheet_windows.h"
#include "transfer/transfer_request.h"
#include "waveform/wave_window.h"

namespace {

constexpr int Slot = 5;

class ProgressWindowTest : public ConnectedTransfer {
protected:
    void SetUp() override
    {
        ConnectedTransfer::SetUp();
        QSettings().remove(QStringLiteral("Settings_QX4400KM"));
    }
};

TEST_F(ProgressWindowTest, RequestsNothingWithoutASelectedTrace)
{
    Connect();
    TransferJobCode = 23;
    EXPECT_FALSE(RequestWaveform(Slot));
    EXPECT_EQ(LoadedProgressWindow(), nullptr);
    EXPECT_FALSE(TransferBusy);
    EXPECT_EQ(TransferJobCode, 23);
    EXPECT_TRUE(ReceivedTexts().empty());
}

TEST_F(ProgressWindowTest, RefusesASecondRequestWhileOneRuns)
{
    Connect();
    WaveWin[Slot].SelCh1 = true;
    WaveWin[Slot + 1].SelCh2 = true;
    bool busy = false;
    bool secondWaveform = true;
    bool secondOther = true;
    // Runs in the first request's wait, once the progress window has loaded.
    QTimer::singleShot(0, [&] {
        busy = TransferBusy;
        secondWaveform = RequestWaveform(Slot + 1);
        secondOther = RequestTransfer(7);
    });
    ASSERT_TRUE(RequestWaveform(Slot));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(secondWaveform);
    EXPECT_FALSE(secondOther);
    EXPECT_EQ(TransferWaveIndex, Slot);
    EXPECT_FALSE(WaveWin[Slot + 1].ShownCh2);
    const std::vector<std::string> received = ReceivedTexts();
    EXPECT_EQ(std::count(received.begin(), received.end(), ":WAVEFORM:DATA? CHANNEL1"), 1);
    EXPECT_EQ(std::count(received.begin(), received.end(), ":WAVEFORM:DATA? CHANNEL2"), 0);
}

TEST_F(ProgressWindowTest, CannotBeClosedWhileItsJobRuns)
{
    Connect();
    WaveWin[Slot].SelCh1 = true;
    std::vector<bool> closed;
    std::vector<bool> busyAtClose;
    const auto tryClose = [&] {
        frmPrgress* window = LoadedProgressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        busyAtClose.push_back(TransferBusy);
        closed.push_back(window->close());
        EXPECT_TRUE(window->isVisible());
    };
    // Before the job starts, and inside it, at its first event pause.
    QTimer::singleShot(10, tryClose);
    QTimer::singleShot(150, tryClose);
    ASSERT_TRUE(RequestWaveform(Slot));
    EXPECT_EQ(closed, (std::vector<bool>{false, false}));
    EXPECT_EQ(busyAtClose, (std::vector<bool>{true, true}));
    EXPECT_FALSE(TransferBusy);
    EXPECT_TRUE(TransferDone);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LoadedProgressWindow(), nullptr);
}

TEST_F(ProgressWindowTest, RunsNoJobForAnUnknownCodeButQueriesTheStatusAndPauses)
{
    Connect();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RequestTransfer(7));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(ReceivedTexts(), (std::vector<std::string>{":TRIGGER:STATUS?"}));
    EXPECT_TRUE(TransferDone);
    EXPECT_FALSE(TransferBusy);
    // 100 ms until the job timer (a coarse timer, which may fire up to 5% early), then
    // 200 ms before the window closes.
    EXPECT_GE(elapsed, std::chrono::milliseconds(295));
}

TEST_F(ProgressWindowTest, PlacesTheWindowWhereItWasAndCorrectsAPositionOffTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * 15;
    const struct {
        QString left;
        QString top;
        int expectedLeft;
        int expectedTop;
    } cases[] = {
        {QString(), QString(), 500, 800},
        {QStringLiteral("3000"), QStringLiteral("1500"), 3000, 1500},
        {QString::number(screen.width() + 4640), QString::number(screen.height() + 1), 400, 600},
        {QStringLiteral("-4600"), QStringLiteral("-700"), 400, 600},
    };
    Connect();
    for (const auto& c : cases) {
        QSettings settings;
        settings.remove(QStringLiteral("Settings_QX4400KM"));
        if (!c.left.isNull()) {
            settings.setValue(ProgressLeftKey, c.left);
            settings.setValue(ProgressTopKey, c.top);
        }
        int left = 0;
        int top = 0;
        QTimer::singleShot(0, [&] {
            left = LoadedProgressWindow()->x() * 15;
            top = LoadedProgressWindow()->y() * 15;
        });
        ASSERT_TRUE(RequestTransfer(7));
        // Pixels are whole: the twips come back to the nearest 15 below.
        EXPECT_EQ(left, c.expectedLeft / 15 * 15) << c.left.toStdString();
        EXPECT_EQ(top, c.expectedTop / 15 * 15) << c.top.toStdString();
        EXPECT_EQ(QSettings().value(ProgressLeftKey).toString(), QString::number(left));
        EXPECT_EQ(QSettings().value(ProgressTopKey).toString(), QString::number(top));
    }
}

TEST_F(ProgressWindowTest, ShowsTheRequestCaptionInTheCurrentLanguage)
{
    const struct {
        int language;
        int code;
        const char16_t* caption;
    } cases[] = {{1, 6, u"Waveform Data Loading..."}, {0, 6, u"波形数据数据下载中..."},
                 {1, 4, u"Wave Data Data Loading..."}, {0, 23, u"数据下载中..."},
                 {1, 22, u"Data Uploading..."},        {1, 7, u"Progress"}};
    Connect();
    for (const auto& c : cases) {
        Language = c.language;
        QString caption;
        QTimer::singleShot(0, [&] { caption = LoadedProgressWindow()->windowTitle(); });
        ASSERT_TRUE(RequestTransfer(c.code, Slot));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(caption, QString::fromUtf16(c.caption)) << c.code;
    }
    Language = 1;
}

TEST_F(ProgressWindowTest, MovesTheWindowsPercentageUpToEachTraceAndHidesItsBoxAfterwards)
{
    QMdiArea area;
    SetSheetWindowArea(&area);
    Connect();
    WaveWin[Slot].SelCh1 = true;
    WaveWin[Slot].SelLa = true;
    // The window's boxes follow the control settings' display words.
    CtrlSettings.Ch1Display = CtrlSettings.LaDisplay = SettingValueNames[WordOn];
    frmWave* window = LoadWaveWindow(Slot);
    ASSERT_NE(window, nullptr);
    std::vector<int> bars;
    std::vector<int> percents;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (frmPrgress* progress = LoadedProgressWindow()) {
            bars.push_back(progress->ProgressBar1->value());
            percents.push_back(WaveProgressPercent);
        }
    });
    watcher.start(0);
    bool boxShown = false;
    QTimer::singleShot(0, [&] { boxShown = window->picRefreshProgress->isVisibleTo(window); });
    ASSERT_TRUE(RequestWaveform(Slot));
    watcher.stop();

    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(window->picRefreshProgress->isVisibleTo(window));
    EXPECT_EQ(window->LblRefreshValue->text(), QStringLiteral("100%"));
    // Two traces: half the bar each; the percentage never passes the share of the trace
    // that is arriving.
    EXPECT_EQ(ProgressCeiling, 100);
    ASSERT_FALSE(bars.empty());
    EXPECT_LE(*std::max_element(bars.begin(), bars.end()), 100);
    EXPECT_GE(*std::max_element(bars.begin(), bars.end()), 50);
    for (std::size_t i = 0; i < percents.size(); ++i)
        EXPECT_LE(percents[i], 100) << i;
    EXPECT_EQ(WaveProgressPercent, 100);
    area.closeAllSubWindows();
    SetSheetWindowArea(nullptr);
}

TEST_F(ProgressWindowTest, EndsASnapshotWhoseLinkDropsWithoutHangingAndMarksTheLinkLost)
{
    QMdiArea area;
    SetSheetWindowArea(&area);
    Connect();
    WaveWin[Slot].SelCh1 = true;
    WaveWin[Slot].SelCh2 = true;
    CtrlSettings.Ch1Display = CtrlSettings.Ch2Display = SettingValueNames[WordOn];
    frmWave* window = LoadWaveWindow(Slot);
    ASSERT_NE(window, nullptr);
    // Raw data left from an earlier block must not become the traces' samples.
    RawBlockData.fill(123);
    // At the job's first event pause, after the system block: the next command is the last.
    QTimer::singleShot(150, [this] { sim->SetFault(Fault::DropLink); });
    ASSERT_TRUE(RequestWaveform(Slot));

    EXPECT_FALSE(ScopeConnected);
    EXPECT_EQ(lamps, (std::vector<bool>{false}));
    EXPECT_FALSE(answerer.Messages().empty());
    EXPECT_TRUE(TransferDone);
    EXPECT_FALSE(TransferBusy);
    const std::vector<std::string> received = ReceivedTexts();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), ":TRIGGER:MODE?");
    const WaveWindowRecord& record = WaveWin[Slot];
    for (const WaveSamples* samples : {&record.Ch1Data, &record.Ch2Data}) {
        ASSERT_EQ(samples->size(), 2049u);
        EXPECT_TRUE(std::all_of(samples->begin(), samples->end(), [](std::int32_t v) { return v == 0; }));
    }
    // The job ended early; the window shows no progress all the same.
    EXPECT_FALSE(window->picRefreshProgress->isVisibleTo(window));
    area.closeAllSubWindows();
    SetSheetWindowArea(nullptr);
}

} // namespace
