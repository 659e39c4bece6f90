// The waveform blocks of the simulated instrument, drawn from its settings.
#pragma once

#include <string>

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// The signals the instrument sees. CH1: a 2.4 V sine of 1.5 ms; CH2: a 0.8 V square of
// 2 ms, high in its first half. A screen division holds 50 samples.
constexpr double SineVolts = 2.4;
constexpr double SinePeriod = 1.5e-3;
constexpr double SquareVolts = 0.8;
constexpr double SquarePeriod = 2e-3;
constexpr int SamplesPerDivision = 50;

// Whether the instrument runs: anything but ":TRIGGER:STATUS" "STOP".
bool Running(const InstrumentState& state);

// How a channel is shown: its scale and offset, its time base (its own alternate one in
// "ALTERNATION" trigger mode) and whether it is sent mirrored.
struct ChannelView {
  int channel;
  double voltsPerDiv;
  double offsetVolts;
  double secondsPerDiv;
  bool mirrored;
};
ChannelView ViewOf(const InstrumentState& state, int channel);

// ":WAVEFORM:DATA? SOURCE". The channels follow their scale, offset, display and invert
// settings and the time base (each channel its own alternate one in "ALTERNATION" trigger
// mode); a hidden channel gives an empty block. The picture moves on between snapshots while
// the instrument runs and stands still while it is stopped; a stopped instrument sends an
// inverted channel mirrored, a running one as acquired. The scanning format sends a block
// that grows from snapshot to snapshot. "MATH" is the channels' sum, "FFT" a spectrum peak,
// "XY" CH1 then CH2 in one block, "DIGITAL" a counter on the logic lines: only on the models
// whose name ends in "D", an empty block while ":LA:DISPLAY" is "OFF". Bytes stored under
// ":WAVEFORM:DATA SOURCE" (SetSetting from a test) are sent as they stand instead.
CommandOutcome FollowingWaveformData(InstrumentState& state, const CommandLine& command);

// A stored setting as a number: "5.000e-01", "500mV", "10.00US"; the unit prefix is read by
// its letter in either case (k, m, u, n, p), as commands send it upper-cased. 0 without a
// number.
double SettingNumber(const std::string& text);
