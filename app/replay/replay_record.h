// The record of one record-replay window: its name, the record file it came from, the frames
// of that file as screen rows with the channel's and time base's display texts, the replay
// state and position, and the display choices. The records outlive their windows: the data
// sheet keeps them in ReplayWin, one per slot, and stores them in its file.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QTreeWidgetItem;

// Bytes of one frame in a record file's body, and the 600 of them one screen shows.
inline constexpr int RecordFrameBytes = 1024;
inline constexpr int RecordFirstPoint = 213;
inline constexpr int RecordScreenPoints = 600;

// The replay states.
inline constexpr std::uint8_t ReplayPlaying = 0;
inline constexpr std::uint8_t ReplayPaused = 1;
inline constexpr std::uint8_t ReplayStopped = 2;

struct ReplayWindowState {
    QString Name;
    // The record file's full path; empty until one is loaded.
    QString FilePath;
    // The window is open (from its first set-up tick to its unload).
    bool InUse = false;
    // A replay has been started since the record got its file.
    bool Started = false;
    bool FileLoaded = false;
    // Colour display (black background) or mono (white).
    bool ColorMode = false;
    // Rows 0 to 199 of the record's body, element i for byte i; frame k (from 1) spans the
    // elements (k - 1) * 1024 to k * 1024 - 1. Readers check the size before every access:
    // the frame count may promise more than the body held.
    std::vector<std::int16_t> Frames;
    // "CH1" or "CH2".
    QString Channel;
    bool Reserved24 = false;
    std::int16_t FirstFrame = 0;
    std::int16_t LastFrame = 0;
    // ReplayPlaying, ReplayPaused or ReplayStopped; a data-sheet file may bring another value.
    std::uint8_t Status = 0;
    std::int16_t CurrentFrame = 0;
    bool LoopPlay = false;
    QString TimeDivText;
    QString DelayText;
    QString VoltDivText;
    QString OffsetText;
    // Seconds between two frames, 0.001 to 60.
    double IntervalSec = 0;
    QTreeWidgetItem* SheetNode = nullptr;
    // The text last drawn at the left of the status bar: a state word or the open prompt.
    QString Message;
};

inline constexpr int ReplaySlotCount = 5;
extern std::array<ReplayWindowState, ReplaySlotCount> ReplayWin;

// The replay interval of a new window.
inline constexpr double DefaultReplayInterval = 0.05;

// The fields a new window's record starts with: its name in `language`, a 50 ms interval,
// loop and colour on, no file and no replay.
void PrepareNewReplayRecord(ReplayWindowState& record, int slot, int language);

// The window's caption: the name, and after two blanks the record file in parentheses once
// there is one.
QString ReplayCaption(const ReplayWindowState& record);

// The record replays: the state is replay and a file is (or was) there to replay. A record
// that never got a file holds state 0 from its creation without replaying.
bool Replaying(const ReplayWindowState& record);

// The number of frames the record's counts give, in the 16 bits the record holds them in.
int ReplayFrameCount(const ReplayWindowState& record);
// How many of those frames its rows hold whole: all of them, unless the record came from a
// data sheet cut short inside its rows.
int ReplayFramesHeld(const ReplayWindowState& record);
