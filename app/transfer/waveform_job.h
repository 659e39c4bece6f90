// The waveform snapshot (request 6): the display states, the system-parameter block, the
// trigger mode, the time-base format, the channels' scales and offsets, the time bases and
// the samples of every trace the window selected, into the record of slot TransferWaveIndex.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "waveform/wave_window_record.h"

// Runs the snapshot into WaveWin[TransferWaveIndex]; a slot out of range runs nothing.
void WaveformJob();

// Reads the block whose query the caller has just sent, moves the progress display to
// `progressTarget` and converts the samples into `destination`; `count` receives the number
// of data bytes of the block, 0 when none came. `raw` samples only lose the sample offset
// and are written into the destination as it is sized; all others are clamped to the 200
// screen rows and replace the destination. A channel that is inverted ("ON") while the
// instrument runs ("RUN") is mirrored. "LA" takes the logic bytes as they came.
void ReceiveTraceBlock(WaveSamples& destination, double progressTarget, std::int32_t& count, bool raw,
                       const QString& traceName, const QString& invertReply, const QString& runState,
                       std::int32_t expectedLength);

// Sends ":SYSTEM:DATA?" and fills SystemParams from the reply.
void ReadSystemParameters();

// The controller tree's node (group, item) shows `text`; set by the controller. The X-Y
// format switches both channels on and shows it at their display nodes, (2, 2) and (3, 2).
extern std::function<void(int group, int item, const QString& text)> SetCtrlNodeText;
