// The progress window: its load with the kept position, the job timer, the progress pump,
// the refused close and the unload.
#include "transfer/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <cmath>

#include "link/command_layer.h"
#include "link/pause.h"
#include "values/value_widgets.h"
#include "common/program_settings.h"
#include "common/settings_store.h"
#include "transfer/data_list_job.h"
#include "transfer/download_job.h"
#include "transfer/measurement_job.h"
#include "transfer/progress_pump.h"
#include "transfer/transfer_state.h"
#include "transfer/upload_job.h"
#include "transfer/waveform_job.h"
#include "waveform/wave_window.h"

namespace {

constexpr int WidthTwips = 4515;
constexpr int HeightTwips = 690;
constexpr int DefaultLeftTwips = 500;
constexpr int DefaultTopTwips = 800;
constexpr int FallbackLeftTwips = 400;
constexpr int FallbackTopTwips = 600;
constexpr int JobDelayMs = 100;
constexpr int PumpIntervalMs = 1;
constexpr int ClosingPauseMs = 200;

QPointer<QWidget> ParentWindow;
QPointer<frmPrgress> LoadedWindow;

void RunJob(int code)
{
    switch (code) {
    case 1:
    case 2:
        MeasurementJob(code == 1 ? QStringLiteral("CH1") : QStringLiteral("CH2"));
        break;
    case 3:
    case 4:
    case 5: {
        static const QString sources[] = {QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("LA")};
        DataListJob(sources[code - 3]);
        break;
    }
    case 6:
        WaveformJob();
        // Also after a job that ended early: the window of the slot shows no progress.
        if (frmWave* window = LoadWaveWindow(TransferWaveIndex))
            window->picRefreshProgress->hide();
        break;
    case 22:
        UploadSettingsJob();
        break;
    case 23:
        DownloadSettingsJob();
        break;
    default:
        break;
    }
}

} // namespace

frmPrgress::frmPrgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus)
{
    // It shows in front of the frame at every fetch of a continuous refresh. As a tool window
    // shown without activating, it leaves an open menu open and the keyboard where it was
    // (Qt closes the open menus when a plain window shows, and the window manager would give
    // that window the focus).
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("frmPrgress"));
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(WidthTwips / TwipsPerPixel, HeightTwips / TwipsPerPixel);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, ProgressBarMaximum);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(rect().adjusted(4, 8, -4, -8));

    Timer1.setSingleShot(true);
    Timer1.setInterval(JobDelayMs);
    connect(&Timer1, &QTimer::timeout, this, &frmPrgress::Timer1_Timer);
    Timer2.setInterval(PumpIntervalMs);
    connect(&Timer2, &QTimer::timeout, this, &frmPrgress::Timer2_Timer);
}

void frmPrgress::Form_Load()
{
    int left = StoredInteger(ProgressLeftKey, DefaultLeftTwips);
    // A stored value beyond the screen, also one beyond a 16-bit number, is corrected below.
    const int top = StoredInteger(ProgressTopKey, DefaultTopTwips);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenTwips = screen ? screen->geometry().size() * TwipsPerPixel : QSize(0, 0);
    if (left > screenTwips.width() || left < -WidthTwips)
        left = FallbackLeftTwips;
    const int placedTop = top > screenTwips.height() || top < -HeightTwips ? FallbackTopTwips : top;
    move(left / TwipsPerPixel, placedTop / TwipsPerPixel);
    repaint();

    Timer2.stop();
    Timer1.start();
    ProgressBar1->setValue(0);
    BarValue = 0;
    TransferBusy = true;
}

void frmPrgress::Timer1_Timer()
{
    Timer1.stop();
    QueryCommand(QStringLiteral(":TRIGGER:STATUS?"));
    RunJob(TransferJobCode);
    repaint();
    Sleep(ClosingPauseMs);
    TransferDone = true;
    TransferBusy = false;
    close();
}

void frmPrgress::Timer2_Timer()
{
    const int bar = ProgressBar1->value();
    if (bar + ProgressStep <= ProgressBar1->maximum()) {
        ProgressBar1->setValue(bar + ProgressStep);
        ProgressBar1->repaint();
    }
    const int percent = WaveProgressPercent;
    if (TransferJobCode == 6 && TransferBusy) {
        WaveProgressPercent += ProgressStep;
        if (WaveProgressPercent > ProgressCeiling)
            WaveProgressPercent = static_cast<int>(std::nearbyint(ProgressCeiling));
        if (WaveProgressPercent > ProgressBarMaximum)
            WaveProgressPercent = ProgressBarMaximum;
        ShowTransferWaveProgress();
    }
    // Nothing can move until a job starts the pump again: stop ticking, so that a box the
    // job shows does not keep the program busy.
    if (ProgressBar1->value() == bar && WaveProgressPercent == percent)
        Timer2.stop();
}

void frmPrgress::showEvent(QShowEvent* event)
{
    activeBeforeShow = QApplication::activeWindow();
    QWidget::showEvent(event);
}

void frmPrgress::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Where the platform activates a window whatever it is asked, the activation goes back
    // at once, and with it the keyboard to the control that had it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && activeBeforeShow
        && activeBeforeShow != this)
        activeBeforeShow->activateWindow();
}

void frmPrgress::closeEvent(QCloseEvent* event)
{
    if (TransferBusy) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmPrgress::Form_Unload()
{
    Timer1.stop();
    Timer2.stop();
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    const QPoint place = pos();
    WriteSettings([place](QSettings& settings) {
        settings.setValue(ProgressLeftKey, QString::number(place.x() * TwipsPerPixel));
        settings.setValue(ProgressTopKey, QString::number(place.y() * TwipsPerPixel));
    });
    // The job's timer event may still be on the stack: the window goes when it has returned.
    if (LoadedWindow == this)
        LoadedWindow = nullptr;
    deleteLater();
}

void SetProgressWindowParent(QWidget* parent)
{
    ParentWindow = parent;
}

frmPrgress* ProgressWindow()
{
    if (!LoadedWindow) {
        LoadedWindow = new frmPrgress(ParentWindow.data());
        LoadedWindow->Form_Load();
    }
    return LoadedWindow;
}

frmPrgress* LoadedProgressWindow()
{
    return LoadedWindow;
}

void StartProgressPump(int intervalMs)
{
    if (LoadedWindow)
        LoadedWindow->Timer2.start(intervalMs);
}

void StopProgressPump()
{
    if (LoadedWindow)
        LoadedWindow->Timer2.stop();
}

void SetProgressBar(double value)
{
    if (!LoadedWindow)
        return;
    const int rounded = static_cast<int>(std::nearbyint(value));
    QProgressBar* bar = LoadedWindow->ProgressBar1;
    if (rounded >= bar->minimum() && rounded <= bar->maximum())
        bar->setValue(rounded);
}

void AdvanceProgressBar(double step)
{
    if (!LoadedWindow)
        return;
    const float next = static_cast<float>(LoadedWindow->BarValue + step);
    QProgressBar* bar = LoadedWindow->ProgressBar1;
    if (next > bar->maximum())
        return;
    LoadedWindow->BarValue = next;
    bar->setValue(static_cast<int>(std::nearbyint(next)));
    bar->repaint();
}

void AdvanceJobProgress(float& progress, double step)
{
    const float next = static_cast<float>(static_cast<double>(progress) + step);
    if (next <= ProgressBarMaximum)
        progress = next;
    SetProgressBar(progress);
    if (LoadedWindow)
        LoadedWindow->ProgressBar1->repaint();
    QCoreApplication::processEvents();
}

void ShowTransferWaveProgress()
{
    if (TransferWaveIndex < 0 || TransferWaveIndex >= WaveSlotCount)
        return;
    if (frmWave* window = frmWaveWin[TransferWaveIndex])
        ShowWaveProgress(window->LblRefreshValue, WaveProgressPercent);
}
