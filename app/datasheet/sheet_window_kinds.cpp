// Showing, closing and removing the sheet's windows kind by kind.
#include "datasheet/sheet_window_kinds.h"

#include <QMdiSubWindow>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "datasheet/sheet_windows.h"
#include "link/link_state.h"
#include "measure/measure_window.h"
#include "memwave/memwave_window.h"
#include "replay/replay_window.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

namespace {

// Opens, closes and removes the sheet's windows, addressed by kind and slot. Each slot pairs a
// record with a window pointer, and the record's InUse flag tells whether the window is open. A
// switch over the kind picks the matching arrays, while shared helpers do the common work.
// Removing a slot moves the later records down by one and lowers the count at the end; most kinds
// close and raise their windows again for this, whereas memory-waveform windows are carried along
// to the lower slot.
template <typename Window>
QString RaiseLoaded(Window* window, int slot, const QString& caption)
{
    if (window == nullptr)
        return QStringLiteral("The window could not be created.");
    // The tag holds the slot number as text, so a window raised in another slot must get the new
    // number here.
    window->Tag = QString::number(slot);
    window->setWindowTitle(caption);
    BringSheetWindowToFront(window);
    return {};
}

void Close(QWidget* window)
{
    if (window == nullptr)
        return;
    // Inside the MDI area the parent is the sub-window frame, so the close goes to that frame; a
    // widget without one is closed directly.
    if (auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        child->close();
    else
        window->close();
}

template <typename Record>
bool InUse(const Record& record)
{
    return record.InUse;
}

// The last slot's copy is marked as holding nothing, so that a later add starts afresh.
void ClearLastFlag(ReplayWindowState& record)
{
    record.Started = false;
}

// Records other than ReplayWindowState land here; for that type the plain overload above is
// preferred over the template.
template <typename Record>
void ClearLastFlag(Record& record)
{
    record.HasData = false;
}

// With count 4 and slot 1, records 2 and 3 move to slots 1 and 2, slot 3 is closed and its flag
// cleared, and the count becomes 3.
template <typename Record, std::size_t N>
void RemoveFrom(SheetKind kind, std::array<Record, N>& records, int slot)
{
    int& count = WindowCount(kind);
    const int last = count - 1;
    // An empty kind has last = -1, so every slot is refused before the sheet is marked as
    // modified.
    if (slot < 0 || slot > last)
        return;
    SheetModified = true;
    for (int i = slot; i < last; ++i) {
        // Must come before the copy, which overwrites the InUse flag that CloseSheetWindow checks.
        if (InUse(records[i]))
            CloseSheetWindow(kind, i);
        records[i] = records[i + 1];
        // The flag now comes from the moved record: a window that was open is raised in slot i,
        // while the one left in slot i + 1 is closed on the next pass or after the loop.
        if (InUse(records[i]))
            RaiseSheetWindow(kind, i, records[i].Name, ScopeHasLA);
    }
    // When the last slot itself is removed the loop does not run, and this is the close that does
    // the work.
    if (InUse(records[last]))
        CloseSheetWindow(kind, last);
    ClearLastFlag(records[last]);
    count = last;
}

// A memory-waveform window that was open moves down with its record: it takes the lower
// slot's tag and caption and loads again, and its deferred set-up rebuilds it from the record
// now in that slot.
void RemoveMemoryWaveFrom(int slot)
{
    // With count 3, slot 0 and window 1 open, record 1 is copied to slot 0, its window pointer
    // follows, and the tag becomes "0".
    const int last = MemWaveWinCount - 1;
    if (slot < 0 || slot > last)
        return;
    SheetModified = true;
    for (int i = slot; i < last; ++i) {
        // This closes the removed slot's own window. On later passes the flag is already false if
        // the window in slot i has moved down.
        if (MemWave[i].InUse)
            CloseSheetWindow(SheetKind::MemWave, i);
        MemWave[i] = MemWave[i + 1];
        frmOpenWaveform* moved = frmMemWave[i + 1];
        if (MemWave[i].InUse && moved != nullptr) {
            frmMemWave[i] = moved;
            // Two slots must not share one window, or a later step for slot i + 1 could close the
            // one just moved.
            frmMemWave[i + 1] = nullptr;
            // The record left behind has no window any more.
            MemWave[i + 1].InUse = false;
            // Tag and caption are set before Form_Load, so the load already runs under the lower
            // slot number.
            moved->Tag = QString::number(i);
            moved->setWindowTitle(MemoryWaveCaption(MemWave[i], MemWave[i].Name));
            moved->Form_Load();
        }
    }
    // Still set when the last slot is the one removed, as the loop then did not move its window.
    if (MemWave[last].InUse)
        CloseSheetWindow(SheetKind::MemWave, last);
    MemWave[last].HasData = false;
    MemWaveWinCount = last;
}

} // namespace

bool SheetWindowInUse(SheetKind kind, int slot)
{
    if (slot < 0)
        return false;
    // The limits are the array sizes, not the current window counts, and each is tested before the
    // record is read.
    switch (kind) {
    case SheetKind::Waveform:
        return slot < WaveSlotCount && WaveWin[slot].InUse;
    case SheetKind::Measure:
        return slot < MeasureSlotCount && MeasureWin[slot].InUse;
    case SheetKind::Data:
        return slot < DataSlotCount && DataWin[slot].InUse;
    case SheetKind::Replay:
        return slot < ReplaySlotCount && ReplayWin[slot].InUse;
    case SheetKind::MemWave:
        return slot < MemWaveSlotCount && MemWave[slot].InUse;
    }
    return false;
}

// Returns an empty string on success and the failure text otherwise. Only waveform windows use
// hasLA.
QString RaiseSheetWindow(SheetKind kind, int slot, const QString& caption, bool hasLA)
{
    switch (kind) {
    case SheetKind::Waveform: {
        LoadWaveLanguage(slot, Language);
        // Read after the language call, so a window created by that call is picked up; null is
        // reported by RaiseLoaded.
        frmWave* window = frmWaveWin[slot];
        if (window != nullptr) {
            window->LayOutTraceBoxes(hasLA);
            window->ShowRefreshColours(WaveWin[slot].ColorMode);
        }
        return RaiseLoaded(window, slot, caption);
    }
    case SheetKind::Measure:
        LoadMeasureLanguage(slot, Language);
        return RaiseLoaded(frmMeasureWin[slot].data(), slot, caption);
    case SheetKind::Data: {
        LoadDataLanguage(slot, Language);
        frmData* window = frmDataWin[slot];
        if (window != nullptr)
            window->ShowChannelOptionsOnly();
        return RaiseLoaded(window, slot, caption);
    }
    case SheetKind::Replay: {
        // The tag first: the window's texts and set-up find its record through it. The caption
        // names the record file beside the name.
        frmRecordPlay* window = LoadReplayWindow(slot);
        if (window != nullptr)
            window->Tag = QString::number(slot);
        LoadRecordPlayLanguage(slot, Language);
        return RaiseLoaded(window, slot, ReplayCaption(ReplayWin[slot]));
    }
    case SheetKind::MemWave:
        if (slot < 0 || slot >= MemWaveSlotCount)
            return {};
        LoadMemoryWaveLanguage(slot, Language);
        return RaiseLoaded(frmMemWave[slot].data(), slot, MemoryWaveCaption(MemWave[slot], caption));
    }
    return {};
}

void CloseSheetWindow(SheetKind kind, int slot)
{
    // Makes the call harmless for a closed window and keeps the slot within the arrays indexed
    // below.
    if (!SheetWindowInUse(kind, slot))
        return;
    switch (kind) {
    case SheetKind::Waveform:
        Close(frmWaveWin[slot]);
        break;
    case SheetKind::Measure:
        Close(frmMeasureWin[slot]);
        break;
    case SheetKind::Data:
        Close(frmDataWin[slot]);
        break;
    case SheetKind::Replay:
        Close(frmReplayWin[slot]);
        break;
    case SheetKind::MemWave:
        Close(frmMemWave[slot]);
        break;
    }
}

// The record types differ by kind, so each case hands its own array to the template.
void RemoveSheetWindow(SheetKind kind, int slot)
{
    switch (kind) {
    case SheetKind::Waveform:
        RemoveFrom(kind, WaveWin, slot);
        break;
    case SheetKind::Measure:
        RemoveFrom(kind, MeasureWin, slot);
        break;
    case SheetKind::Data:
        RemoveFrom(kind, DataWin, slot);
        break;
    case SheetKind::Replay:
        RemoveFrom(kind, ReplayWin, slot);
        break;
    case SheetKind::MemWave:
        RemoveMemoryWaveFrom(slot);
        break;
    }
}

// Fixes the kind for callers that hold only a slot; a slot outside the current count changes
// nothing.
void RemoveWaveForm(int slot)
{
    RemoveSheetWindow(SheetKind::Waveform, slot);
}

void RemoveMeasureForm(int slot)
{
    RemoveSheetWindow(SheetKind::Measure, slot);
}

void RemoveDataForm(int slot)
{
    RemoveSheetWindow(SheetKind::Data, slot);
}

void RemoveRecordForm(int slot)
{
    RemoveSheetWindow(SheetKind::Replay, slot);
}

// Unlike the other kinds, open windows above the slot stay open here and are renumbered.
void RemoveMemoryWaveForm(int slot)
{
    RemoveSheetWindow(SheetKind::MemWave, slot);
}
