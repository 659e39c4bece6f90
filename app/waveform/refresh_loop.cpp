// The refresh procedure with its loop, the refresh timer's tick, the refresh part of the
// unload, the close refusal, the F5 key and the refresh button's pictures.
#include "waveform/refresh_loop.h"

#include "link/link_state.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "transfer/transfer_state.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

bool WaveAutoRefreshOn = false;
bool WaveLoading = false;
bool WaveRefreshGuard = false;
int WaveRefreshSlot = 0;
bool DataAutoRefreshOn = false;
bool DataLoading = false;
bool DataRefreshGuard = false;
int DataRefreshSlot = 0;
bool MeasureAutoRefreshOn = false;
bool MeasureLoading = false;
bool MeasureRefreshGuard = false;
int MeasureRefreshSlot = 0;
int RefreshTick = 0;

namespace {

// Every change the loop watches comes with an event; it looks again at least this often all
// the same.
constexpr int WakeIntervalMs = 500;
constexpr int PictureSize = 20;

// The refresh timer whose tick RefreshTick holds.
const QTimer* tickedTimer = nullptr;

struct KindFlags {
    bool& AutoRefreshOn;
    bool& Loading;
    bool& RefreshGuard;
    int& RefreshSlot;
};

KindFlags Flags(RefreshKind kind)
{
    switch (kind) {
    case RefreshKind::Data:
        return {DataAutoRefreshOn, DataLoading, DataRefreshGuard, DataRefreshSlot};
    case RefreshKind::Measure:
        return {MeasureAutoRefreshOn, MeasureLoading, MeasureRefreshGuard, MeasureRefreshSlot};
    case RefreshKind::Waveform:
        break;
    }
    return {WaveAutoRefreshOn, WaveLoading, WaveRefreshGuard, WaveRefreshSlot};
}

bool AnotherKindLoops(RefreshKind kind)
{
    for (const RefreshKind other : {RefreshKind::Waveform, RefreshKind::Data, RefreshKind::Measure}) {
        if (other != kind && Flags(other).AutoRefreshOn)
            return true;
    }
    return false;
}

// An interval of 0 or less would leave the loop with no tick to wait for.
int LoopInterval()
{
    return std::max(RefreshInterval, 1);
}

void FetchOnce(const RefreshWindow& window, bool withTimer)
{
    const KindFlags flags = Flags(window.Kind);
    flags.Loading = true;
    window.Load();
    flags.Loading = false;
    // The interval counts from the end of the fetch.
    if (withTimer && window.Window) {
        window.Timer2->setInterval(LoopInterval());
        window.Timer2->start();
    }
}

// Fetches whenever the window's own refresh interval has passed, whatever interval the marker
// carries (the options may have changed it since the timer was armed), and otherwise blocks
// until the next event. The tick of a timer that another window's loop armed before this one
// took over is not this window's: it would make this loop fetch at once.
void RunLoop(const RefreshWindow& window)
{
    const KindFlags flags = Flags(window.Kind);
    QEventLoop events;
    QTimer wake;
    wake.start(WakeIntervalMs);
    while (flags.AutoRefreshOn && ScopeConnected && !TransferBusy && window.Window) {
        if (RefreshTick != 0 && tickedTimer == window.Timer2) {
            RefreshTick = 0;
            window.Timer2->stop();
            FetchOnce(window, true);
        } else {
            events.processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

void DrawRefreshArrows(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(4, 4, 12, 12);
    p.drawArc(ring, 30 * 16, 150 * 16);
    p.drawArc(ring, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(15.5, 1.5), QPointF(18.5, 8.5), QPointF(11.5, 7.5)}));
    p.drawPolygon(QPolygonF({QPointF(4.5, 18.5), QPointF(1.5, 11.5), QPointF(8.5, 12.5)}));
}

void DrawStopSquare(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(4.5, 4.5, 11, 11), 2, 2);
}

QPixmap Picture(bool stop, bool hover)
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (stop)
        DrawStopSquare(p, hover ? QColor(255, 80, 60) : QColor(200, 30, 20));
    else
        DrawRefreshArrows(p, hover ? QColor(40, 200, 60) : QColor(20, 140, 40));
    return pixmap;
}

// The normal and pressed picture, and the hover picture.
QIcon PictureSet(bool stop)
{
    QIcon icon(Picture(stop, false));
    icon.addPixmap(Picture(stop, true), QIcon::Active);
    return icon;
}

} // namespace

void RefreshPressed(const RefreshWindow& window)
{
    if (AnotherKindLoops(window.Kind))
        return;
    const KindFlags flags = Flags(window.Kind);
    // Ends the kind's loop wherever it runs: it stops at its next pass.
    flags.AutoRefreshOn = false;
    flags.RefreshGuard = true;
    // A press on the window whose own loop runs goes straight to the reset: that is how a
    // second press stops a loop.
    if (!*window.AutoRefreshOn) {
        flags.RefreshSlot = window.Slot;
        if (TransferBusy) {
            // Nothing is fetched and nothing is said.
        } else if (!ScopeConnected) {
            ShowMessage(MessageIcon::Warning, MessageTexts[MsgConnectFirst], AppTitle);
        } else if (RefreshType != QLatin1String("Single")) {
            SetRefreshPictures(window.cmdRefresh, true);
            *window.AutoRefreshOn = true;
            flags.AutoRefreshOn = true;
            FetchOnce(window, true);
            RunLoop(window);
        } else {
            window.cmdRefresh->setEnabled(false);
            FetchOnce(window, false);
        }
    }
    // A window of the kind unloaded meanwhile: its unload has already put the button of the
    // refresh slot back, and this window may be gone.
    if (!flags.RefreshGuard || !window.Window)
        return;
    SetRefreshPictures(window.cmdRefresh, false);
    *window.AutoRefreshOn = false;
    flags.AutoRefreshOn = false;
    window.Timer2->stop();
    window.cmdRefresh->setEnabled(true);
}

void PostRefreshPress(QWidget* window, std::function<void()> press)
{
    QMetaObject::invokeMethod(
        qApp,
        [target = QPointer<QWidget>(window), press = std::move(press)] {
            if (target)
                press();
        },
        Qt::QueuedConnection);
}

void ConnectRefreshTimer(QTimer& timer)
{
    // One tick per interval armed: a loop re-arms it after each fetch.
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [ticked = &timer] {
        RefreshTick = ticked->interval();
        tickedTimer = ticked;
    });
}

void UnloadRefresh(RefreshKind kind, QAbstractButton* slotButton, bool* slotAutoRefreshOn)
{
    const KindFlags flags = Flags(kind);
    if (flags.AutoRefreshOn) {
        flags.AutoRefreshOn = false;
        if (slotButton != nullptr)
            SetRefreshPictures(slotButton, false);
        if (slotAutoRefreshOn != nullptr)
            *slotAutoRefreshOn = false;
    }
    flags.RefreshGuard = false;
}

bool RefreshRefusesClose(RefreshKind kind)
{
    return TransferBusy || Flags(kind).Loading;
}

bool IsRefreshKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F5
           && (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
}

bool PostRefreshOnF5(QWidget* window, const QEvent& event, std::function<void()> press)
{
    if (event.type() != QEvent::KeyPress || !IsRefreshKey(static_cast<const QKeyEvent&>(event)))
        return false;
    PostRefreshPress(window, std::move(press));
    return true;
}

QIcon RefreshPictures(bool stop)
{
    // Made once each, so that a button shows exactly one of the two sets.
    static const QIcon pictures[2] = {PictureSet(false), PictureSet(true)};
    return pictures[stop ? 1 : 0];
}

void SetRefreshPictures(QAbstractButton* button, bool stop)
{
    button->setIcon(RefreshPictures(stop));
}
