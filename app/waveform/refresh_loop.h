// The refresh shared by the waveform, data and measurement windows: one press of a window's
// refresh button (or F5) fetches once or, with the refresh type other than "Single", starts a
// loop that fetches again each time the refresh interval has passed since the last fetch
// ended, until the next press. At most one kind of window loops at a time; the loop blocks
// for the next event between fetches, so a window waiting for its next fetch costs no CPU.
#pragma once

#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>

class QAbstractButton;
class QEvent;
class QIcon;
class QKeyEvent;
class QTimer;
class QWidget;

enum class RefreshKind { Waveform, Data, Measure };

// Per kind: a window of the kind runs a loop; a fetch of the kind runs (its windows then
// refuse to close); set by every press that is not ignored and cleared when a window of the
// kind unloads; the slot of the window whose press last got past the kind test.
extern bool WaveAutoRefreshOn;
extern bool WaveLoading;
extern bool WaveRefreshGuard;
extern int WaveRefreshSlot;
extern bool DataAutoRefreshOn;
extern bool DataLoading;
extern bool DataRefreshGuard;
extern int DataRefreshSlot;
extern bool MeasureAutoRefreshOn;
extern bool MeasureLoading;
extern bool MeasureRefreshGuard;
extern int MeasureRefreshSlot;

// The interval of the refresh timer that ticked last; 0 once the loop has taken it.
extern int RefreshTick;

// What the refresh needs of one window. The controls belong to `Window`: once it is gone
// the refresh touches none of them.
struct RefreshWindow {
    RefreshKind Kind = RefreshKind::Waveform;
    int Slot = 0;
    QPointer<QWidget> Window;
    QAbstractButton* cmdRefresh = nullptr;
    QTimer* Timer2 = nullptr;
    // The per-window flag in the window's record: this window runs the loop.
    bool* AutoRefreshOn = nullptr;
    // The kind's load procedure for this window.
    std::function<void()> Load;
};

// The press of the window's refresh button or F5: returns when the single fetch or the loop
// it started has ended.
void RefreshPressed(const RefreshWindow& window);

// Runs `press` from the event queue, not inside the button's or the key's own handler: the
// window may close while its loop waits, and must not be gone under a handler of its own.
// Nothing runs when `window` has gone by then.
void PostRefreshPress(QWidget* window, std::function<void()> press);

// Makes `timer` the refresh timer of a window: it ticks once per arming, and its tick writes
// its interval into RefreshTick for that window's loop.
void ConnectRefreshTimer(QTimer& timer);

// The refresh part of the unload of a window of `kind`: ends the kind's loop (the button and
// the per-window flag of the window in the kind's refresh slot, when given, go back to idle)
// and clears the kind's guard.
void UnloadRefresh(RefreshKind kind, QAbstractButton* slotButton, bool* slotAutoRefreshOn);

// The unload of `window`, whose kind keeps its windows in `windows` and their records in
// `records`: its record stays with its slot but is no longer open, the kind's loop ends
// (UnloadRefresh with the button and flag of the kind's refresh slot), its timers stop, and
// its slot forgets it, so that the slot's next use loads a fresh window.
template <typename Window, typename Record, std::size_t Slots>
void UnloadRefreshWindow(Window& window, RefreshKind kind, int refreshSlot,
                         std::array<QPointer<Window>, Slots>& windows, std::array<Record, Slots>& records)
{
    const int slot = window.Slot();
    if (slot >= 0)
        records[slot].InUse = false;
    const bool inRange = refreshSlot >= 0 && refreshSlot < static_cast<int>(Slots);
    Window* looping = inRange ? windows[refreshSlot].data() : nullptr;
    UnloadRefresh(kind, looping ? looping->cmdRefresh : nullptr, inRange ? &records[refreshSlot].AutoRefreshOn : nullptr);
    window.Timer1.stop();
    window.Timer2.stop();
    if (slot >= 0 && windows[slot] == &window)
        windows[slot] = nullptr;
}

// A close request of a window of `kind` is refused while a transfer or a fetch of the kind
// runs.
bool RefreshRefusesClose(RefreshKind kind);

// F5 without Shift, Ctrl or Alt.
bool IsRefreshKey(const QKeyEvent& event);
// An F5 key press, which a window sees before its controls: posts the refresh press of
// `window` (as PostRefreshPress) and returns true; false for every other event.
bool PostRefreshOnF5(QWidget* window, const QEvent& event, std::function<void()> press);

// The refresh button's pictures: idle (refresh) or while a loop runs (stop).
void SetRefreshPictures(QAbstractButton* button, bool stop);
QIcon RefreshPictures(bool stop);
