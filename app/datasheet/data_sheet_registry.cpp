// The registry's kind table, counts and record access.
#include "datasheet/data_sheet_registry.h"

#include "measure/measure_window_record.h"
#include "memwave/memwave_record.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

// Keeps the sheet's shared state in globals and lets the rest of the program reach it by kind and
// slot. A kind value indexes one constant table for limits, names and images, selects one of five
// counts, or selects one of five record arrays whose slot is then checked. The node pointers in
// the records belong to the browser's tree, so they have to be cleared here whenever those nodes
// are destroyed.
QString SheetName;
int WaveWinCount = 0;
int MeasureWinCount = 0;
int DataWinCount = 0;
int ReplayWinCount = 0;
int MemWaveWinCount = 0;
QTreeWidget* SheetTreeView = nullptr;
QTreeWidgetItem* BrowserRootNode = nullptr;
QTreeWidgetItem* SheetNode = nullptr;
bool SheetTreeLoadedOnce = false;
std::array<KeptSheetRecord, 5> ReplayKept;

namespace {

// The rows stand in the order of SheetKind, because KindInfo uses the enum value as the index:
// MemWave is 4 and finds the fifth row, with at most 3 windows.
constexpr std::array<SheetKindInfo, 5> Kinds{{
    {WaveSlotCount, 16, u"Wave", u"波形", 3},
    {MeasureSlotCount, 16, u"Measure", u"测量", 4},
    {DataSlotCount, 16, u"Data", u"数据", 5},
    {5, 4, u"Record", u"录制文件", 6},
    {MemWaveSlotCount, 3, u"Memory Wave", u"波形文件", 7},
}};

// A negative slot, or one at or past the array's size, gives null instead of an element.
template <typename Records>
auto* SlotRecord(Records& records, int slot)
{
    return slot >= 0 && slot < static_cast<int>(records.size()) ? &records[slot] : nullptr;
}

// A field of the record in `slot` of a kind, through `pick`; null when there is none.
template <typename Pick>
auto PickFromRecord(SheetKind kind, int slot, Pick pick) -> decltype(pick(WaveWin[0]))
{
    // The record types differ, so each kind needs its own branch; pick must return the same
    // pointer type for all of them, the one it gives for WaveWin[0].
    if (kind == SheetKind::Waveform) {
        if (WaveWindowRecord* record = SlotRecord(WaveWin, slot))
            return pick(*record);
    } else if (kind == SheetKind::Measure) {
        if (MeasureWindowRecord* record = SlotRecord(MeasureWin, slot))
            return pick(*record);
    } else if (kind == SheetKind::Data) {
        if (DataWindowRecord* record = SlotRecord(DataWin, slot))
            return pick(*record);
    } else if (kind == SheetKind::Replay) {
        if (KeptSheetRecord* record = SlotRecord(ReplayKept, slot))
            return pick(*record);
    } else if (kind == SheetKind::MemWave) {
        if (MemWaveRecord* record = SlotRecord(MemWave, slot))
            return pick(*record);
    }
    return nullptr;
}

} // namespace

const SheetKindInfo& KindInfo(SheetKind kind)
{
    return Kinds[static_cast<std::size_t>(kind)];
}

std::optional<QString> SheetWindowName(SheetKind kind, int slot, int language)
{
    const SheetKindInfo& info = KindInfo(kind);
    if (language == 0)
        return QString::fromUtf16(info.ChineseName) + QString::number(slot);
    if (language == 1)
        return QString::fromUtf16(info.EnglishName) + QString::number(slot);
    return std::nullopt;
}

bool SheetKindFull(SheetKind kind, int count)
{
    // With a limit of 16, a count of 15 gives 16 > 16 and leaves room, while 16 gives 17 > 16 and
    // is full.
    return count + 1 > KindInfo(kind).MostWindows;
}

// Returns the counter itself, so an assignment through the result changes the global.
int& WindowCount(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Waveform:
        return WaveWinCount;
    case SheetKind::Measure:
        return MeasureWinCount;
    case SheetKind::Data:
        return DataWinCount;
    case SheetKind::Replay:
        return ReplayWinCount;
    case SheetKind::MemWave:
        break;
    }
    return MemWaveWinCount;
}

QString* RecordName(SheetKind kind, int slot)
{
    return PickFromRecord(kind, slot, [](auto& record) { return &record.Name; });
}

QTreeWidgetItem** RecordNode(SheetKind kind, int slot)
{
    return PickFromRecord(kind, slot, [](auto& record) { return &record.SheetNode; });
}

void ClearSheetRefreshStates()
{
    ClearWaveStartState();
    ClearMeasureStartState();
    ClearDataStartState();
}

void ForgetTreeNodes()
{
    BrowserRootNode = nullptr;
    SheetNode = nullptr;
    ForgetWindowNodes();
}

void ForgetWindowNodes()
{
    for (const SheetKind kind : AllSheetKinds) {
        // Goes through every slot, not just those below the window count, so no record above the
        // count keeps a pointer to a destroyed node.
        for (int slot = 0; slot < KindInfo(kind).Slots; ++slot) {
            if (QTreeWidgetItem** node = RecordNode(kind, slot))
                *node = nullptr;
        }
    }
}
