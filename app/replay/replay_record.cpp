// The record-replay records of the data sheet.
#include "replay/replay_record.h"

#include "datasheet/data_sheet_registry.h"

#include <algorithm>

// Holds the records of the replay slots and derives from a record its caption, its frame counts
// and whether it replays; PrepareNewReplayRecord is the one function here that changes a record.
std::array<ReplayWindowState, ReplaySlotCount> ReplayWin;

void PrepareNewReplayRecord(ReplayWindowState& record, int slot, int language)
{
    if (const auto name = SheetWindowName(SheetKind::Replay, slot, language))
        record.Name = *name;
    record.IntervalSec = DefaultReplayInterval;
    record.LoopPlay = true;
    record.ColorMode = true;
    record.FileLoaded = false;
    record.Started = false;
    record.FilePath.clear();
}

QString ReplayCaption(const ReplayWindowState& record)
{
    if (record.FilePath.isEmpty())
        return record.Name;
    return record.Name + QStringLiteral("  (") + record.FilePath + QLatin1Char(')');
}

int ReplayFrameCount(const ReplayWindowState& record)
{
    return record.LastFrame - record.FirstFrame + 1;
}

int ReplayFramesHeld(const ReplayWindowState& record)
{
    // The last element follows the rows and is none of them.
    const std::size_t rows = record.Frames.empty() ? 0 : record.Frames.size() - 1;
    // With frames 1 to 3 counted and 2049 elements held, 2048 of them are rows, so two whole
    // frames are reported. Counts that run backwards give 0.
    return std::clamp(ReplayFrameCount(record), 0, static_cast<int>(rows / RecordFrameBytes));
}

bool Replaying(const ReplayWindowState& record)
{
    return record.Status == ReplayPlaying && (record.FileLoaded || record.Started);
}
