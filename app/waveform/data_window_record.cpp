// The data records and the creation state of a new window's record.
#include "waveform/data_window_record.h"

#include "datasheet/data_sheet_registry.h"

#include <algorithm>

std::array<DataWindowRecord, DataSlotCount> DataWin;

namespace {

// The result arrays' last index, which a stored count may not pass.
constexpr int LastPoint = 17000;

} // namespace

int ListedPoints(const DataWindowRecord& record)
{
    const auto held = static_cast<int>(std::min(record.TimeTexts.size(), record.VoltTexts.size()));
    return std::clamp(record.Points, 0, std::min(LastPoint, std::max(held - 1, 0)));
}

void ClearDataStartState()
{
    for (DataWindowRecord& record : DataWin) {
        record.AutoRefreshOn = false;
        record.Channel.clear();
    }
}

void PrepareNewDataRecord(DataWindowRecord& record, int slot, int language)
{
    if (const auto name = SheetWindowName(SheetKind::Data, slot, language))
        record.Name = *name;
    record.HasData = false;
}
