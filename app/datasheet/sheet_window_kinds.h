// The windows of the sheet's kinds as the browser and the sheet commands handle them: bringing
// a slot's window up from its record, closing it, and removing a window so that the later ones
// of its kind move down one slot.
#pragma once

#include "datasheet/data_sheet_registry.h"

#include <QString>

// The window of `slot` of `kind` is open.
bool SheetWindowInUse(SheetKind kind, int slot);

// Shows the window of `slot` from its record, loaded again when it was closed: its kind's
// texts in the current language, its tag, `caption`, the adjustments its opener gives it
// (a waveform window's trace boxes for `hasLA` and refresh colours, a data window's channel
// options), in front of the other children. The description of a failure, empty on success.
QString RaiseSheetWindow(SheetKind kind, int slot, const QString& caption, bool hasLA);

// Closes the window of `slot` when it is open.
void CloseSheetWindow(SheetKind kind, int slot);

// Removes the window of `slot` (its node already gone): the window closes, each later record
// of the kind moves down one slot with its node, a later window that was open reappears one
// slot lower, the last slot keeps a copy marked without data, the count drops by one and the
// sheet counts as modified. Windows of other kinds stay.
void RemoveSheetWindow(SheetKind kind, int slot);
void RemoveWaveForm(int slot);
void RemoveMeasureForm(int slot);
void RemoveDataForm(int slot);
void RemoveRecordForm(int slot);
void RemoveMemoryWaveForm(int slot);
