// The measurement records and the creation state of a new window's record.
#include "measure/measure_window_record.h"

#include "datasheet/data_sheet_registry.h"

// Keeps the records of the measurement slots apart from the windows that show them, and supplies
// the item lookup by list row and the starting state of a new record.
std::array<MeasureWindowRecord, MeasureSlotCount> MeasureWin;

int MeasureItemOfRow(int row)
{
    // A linear search, since the table is not sorted by row: row 9 finds index 13, OVERSHOOT.
    for (int k = 0; k < MeasureItemCount; ++k) {
        if (MeasureItems[k].Row == row)
            return k;
    }
    return -1;
}

void ClearMeasureStartState()
{
    for (MeasureWindowRecord& record : MeasureWin)
        record.AutoRefreshOn = false;
}

void PrepareNewMeasureRecord(MeasureWindowRecord& record, int slot, int language)
{
    if (const auto name = SheetWindowName(SheetKind::Measure, slot, language))
        record.Name = *name;
    record.HasData = false;
    for (int k = 0; k < MeasureItemCount; ++k) {
        PassFailItem& item = record.Items.Item[k];
        item.Enabled = false;
        item.UnderLimit = MeasureItems[k].Under;
        item.OverLimit = MeasureItems[k].Over;
    }
}
