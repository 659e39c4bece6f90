// The memory-waveform records, their creation state and the display backup.
#include "memwave/memwave_record.h"

#include "datasheet/data_sheet_registry.h"

// Holds the window records and the operations on their state: preparing a slot for a new window,
// building its caption, and saving or restoring the display values. Saving and restoring run the
// same field list in opposite directions, so that the view can return to the values last saved.
std::array<MemWaveRecord, MemWaveSlotCount> MemWave;

namespace {

// The fields of the backup, in its order, walked for both directions of the copy.
template <typename From, typename To>
void CopyDisplayValues(const From& from, To& to)
{
    // Record and backup must use the same field names; a scale or position added to the backup
    // needs a line here, or it is neither saved nor restored.
    to.Ch1OffsetVolts = from.Ch1OffsetVolts;
    to.Ch2OffsetVolts = from.Ch2OffsetVolts;
    to.Ch1VoltDiv = from.Ch1VoltDiv;
    to.Ch2VoltDiv = from.Ch2VoltDiv;
    to.Ch1FileVoltDiv = from.Ch1FileVoltDiv;
    to.Ch2FileVoltDiv = from.Ch2FileVoltDiv;
    to.Ch1Position = from.Ch1Position;
    to.Ch2Position = from.Ch2Position;
    to.FileTimeDiv = from.FileTimeDiv;
    to.FileDelay = from.FileDelay;
    to.TimeDiv = from.TimeDiv;
    to.Delay = from.Delay;
    to.AltCh1TimeDiv = from.AltCh1TimeDiv;
    to.AltCh2TimeDiv = from.AltCh2TimeDiv;
    to.AltCh1Delay = from.AltCh1Delay;
    to.AltCh2Delay = from.AltCh2Delay;
}

} // namespace

bool IsAlternationCapture(const MemWaveRecord& record)
{
    return record.TriggerMode == QLatin1String("ALTERNATION");
}

void PrepareNewMemWaveRecord(MemWaveRecord& record, int slot, int language)
{
    record.Ch1On = record.Ch2On = record.LaOn = false;
    record.Reserved3774 = record.Reserved3788 = record.Reserved3790 = record.Reserved3794 = false;
    record.Alternation = false;
    // Old samples and scales remain in the slot, so this flag is what keeps the value boxes from
    // showing them.
    record.HasData = false;
    record.FilePath.clear();
    if (const auto name = SheetWindowName(SheetKind::MemWave, slot, language))
        record.Name = *name;
    record.ColorMode = true;
    record.GridOn = true;
}

QString MemoryWaveCaption(const MemWaveRecord& record, const QString& name)
{
    return record.HasData ? name + QStringLiteral("  (") + record.FilePath + QLatin1Char(')') : name;
}

void SaveDisplayBackup(MemWaveRecord& record)
{
    DisplayBackup& backup = record.SavedDisplay;
    CopyDisplayValues(record, backup);
    // The LA rows and the selected channel sit in ScreenParams, not beside the other values, so
    // both directions copy them outside the shared list.
    backup.LaChannelRow = record.ScreenParams.LaChannelRow;
    backup.LaSelectedChannel = record.ScreenParams.LaSelectedChannel;
}

// A backup that was never filled holds zeros, and these would replace the record's values.
void RestoreDisplayBackup(MemWaveRecord& record)
{
    const DisplayBackup& backup = record.SavedDisplay;
    CopyDisplayValues(backup, record);
    record.ScreenParams.LaChannelRow = backup.LaChannelRow;
    record.ScreenParams.LaSelectedChannel = backup.LaSelectedChannel;
}
