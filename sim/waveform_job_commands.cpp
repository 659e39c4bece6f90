// The waveform blocks of the simulated instrument.
#include "sim/waveform_job_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sim/signal_pictures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// The 200 rows thus span eight divisions, four on each side of CentreRow, where zero volts lies at
// zero offset.
constexpr int RowsPerDivision = 25;
constexpr int CentreRow = 100;
// Fixed whatever waveformPoints says: 512 samples of CH1, then 512 of CH2.
constexpr int XYBlockSamples = 1024;
constexpr int ScanGrowth = 100;

std::string Stored(const InstrumentState& state, const std::string& header, const std::string& fallback) {
  const auto setting = state.settings.find(header);
  return setting != state.settings.end() ? setting->second : fallback;
}

}  // namespace

bool Running(const InstrumentState& state) {
  return Stored(state, ":TRIGGER:STATUS", "RUN") != "STOP";
}

ChannelView ViewOf(const InstrumentState& state, int channel) {
  const std::string prefix = ":CHANNEL" + std::to_string(channel);
  // Inversion shows up as mirroring only while stopped; a running instrument leaves the flag false
  // even with INVERT "ON".
  ChannelView view{channel, SettingNumber(Stored(state, prefix + ":SCALE", "1")),
                   SettingNumber(Stored(state, prefix + ":OFFSET", "0")), 0.0,
                   !Running(state) && Stored(state, prefix + ":INVERT", "OFF") == "ON"};
  const std::string timeScale =
      Stored(state, ":TRIGGER:MODE", "EDGE") == "ALTERNATION"
          ? Stored(state, ":TRIGGER:ALTERNATION:TIMESCALE CHANNEL" + std::to_string(channel), "5.000e-04")
          : Stored(state, ":TIMEBASE:SCALE", "5.000e-04");
  view.secondsPerDiv = SettingNumber(timeScale);
  // ChannelRow divides by this, and SettingNumber returns 0 for a text without a number.
  if (view.voltsPerDiv <= 0) {
    view.voltsPerDiv = 1;
  }
  return view;
}

namespace {

double ChannelVolts(int channel, double seconds) {
  if (channel == 1) {
    return SineVolts * std::sin(2.0 * Pi * seconds / SinePeriod);
  }
  // A hair of slack keeps sample times that fall on an edge on its later side.
  const double halves = std::floor(2.0 * seconds / SquarePeriod + 1e-9);
  // Even half periods are high: 0.5 ms gives half 0 and +0.8 V, 1.5 ms gives half 1 and -0.8 V.
  return std::fmod(halves, 2.0) == 0.0 ? SquareVolts : -SquareVolts;
}

// The screen row of sample i, before the sample offset; may leave the 200 rows.
int ChannelRow(const ChannelView& view, int i, int phase) {
  // At 5e-4 s per division, sample 50 with phase 0 lies one division in, at 0.5 ms.
  const double seconds = (i + phase) * view.secondsPerDiv / SamplesPerDivision;
  const double volts = ChannelVolts(view.channel, seconds) + view.offsetVolts;
  // The sine's 2.4 V peak at 1 V per division is row 100 + 60 = 160, or 40 when mirrored; at 0.5 V
  // it is row 220, beyond the screen.
  const int row = CentreRow + static_cast<int>(std::lround(RowsPerDivision * volts / view.voltsPerDiv));
  return view.mirrored ? 2 * CentreRow - row : row;
}

std::uint8_t SampleByte(int row, int sampleOffset) {
  // Clamped because a plain cast would wrap: row 240 with offset 25 makes 265, sent as 255 rather
  // than 9.
  return static_cast<std::uint8_t>(std::clamp(row + sampleOffset, 0, 255));
}

std::vector<std::uint8_t> ChannelBlock(const ChannelView& view, int count, int phase, int sampleOffset) {
  std::vector<std::uint8_t> block;
  for (int i = 0; i < count; ++i) {
    block.push_back(SampleByte(ChannelRow(view, i, phase), sampleOffset));
  }
  return block;
}

int FftRow(int i) {
  // A bell curve over a floor of 10: sample 150 gives row 180, and 12 samples to either side gives
  // 10 + 63 = 73.
  const double d = (i - 150) / 12.0;
  return 10 + static_cast<int>(std::lround(170.0 * std::exp(-d * d)));
}

}  // namespace

// strtod stops at the first character that is not part of the number, and that one is read as the
// prefix: "500mV" gives 0.5. An upper-case "M" is therefore milli, not mega.
double SettingNumber(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  const double number = std::strtod(start, &end);
  if (end == start) {
    return 0;
  }
  switch (std::tolower(static_cast<unsigned char>(*end))) {
    case 'k':
      return number * 1e3;
    case 'm':
      return number * 1e-3;
    case 'u':
      return number * 1e-6;
    case 'n':
      return number * 1e-9;
    case 'p':
      return number * 1e-12;
    default:
      return number;
  }
}

CommandOutcome FollowingWaveformData(InstrumentState& state, const CommandLine& command) {
  const std::string& source = command.parameters;
  if (source != "CHANNEL1" && source != "CHANNEL2" && source != "MATH" && source != "FFT" &&
      source != "XY" && !(source == "DIGITAL" && HasLogicAnalyser(state.config))) {
    return {};
  }
  const auto stored = state.settings.find(":WAVEFORM:DATA " + source);
  // Answered before the snapshot counter is touched, so stored bytes do not move the picture on.
  if (stored != state.settings.end()) {
    return BlockReply(stored->second);
  }
  const int sampleOffset = SampleOffsetForFirmware(state.config.firmware);
  // Each source counts its own snapshots, starting from 0 at its first request.
  int& snapshot = state.snapshots[source];
  const int phase = 7 * snapshot;
  int count = state.config.waveformPoints;
  const std::string format = Stored(state, ":TIMEBASE:FORMAT", "Y-T");
  if (format != "Y-T" && format != "X-Y") {
    // With 600 points the blocks hold 100, 200 and so on up to 600 samples, and stay at 600 from
    // the sixth snapshot.
    count = std::min(count, ScanGrowth * (snapshot + 1));
  }
  if (Running(state)) {
    // Counted after phase and count are taken, so the first block has phase 0 and the second 7.
    // Without this step while stopped, repeated requests give the same picture.
    ++snapshot;
  }

  const ChannelView ch1 = ViewOf(state, 1);
  const ChannelView ch2 = ViewOf(state, 2);
  std::vector<std::uint8_t> block;
  if (source == "CHANNEL1" || source == "CHANNEL2") {
    const int channel = source == "CHANNEL1" ? 1 : 2;
    if (Stored(state, ":CHANNEL" + std::to_string(channel) + ":DISPLAY", "ON") != "OFF") {
      block = ChannelBlock(channel == 1 ? ch1 : ch2, count, phase, sampleOffset);
    }
  } else if (source == "XY") {
    block = ChannelBlock(ch1, XYBlockSamples / 2, phase, sampleOffset);
    const std::vector<std::uint8_t> second = ChannelBlock(ch2, XYBlockSamples / 2, phase, sampleOffset);
    block.insert(block.end(), second.begin(), second.end());
  } else if (source == "MATH") {
    for (int i = 0; i < count; ++i) {
      // Both rows already contain CentreRow, so one is taken off again: 160 and 120 add up to 180,
      // which is 80 rows above the centre value, not 180.
      const int sum = ChannelRow(ch1, i, phase) + ChannelRow(ch2, i, phase) - CentreRow;
      block.push_back(SampleByte(std::clamp(sum, 0, 199), sampleOffset));
    }
  } else if (source == "FFT") {
    for (int i = 0; i < count; ++i) {
      block.push_back(SampleByte(FftRow(i), sampleOffset));
    }
  } else if (Stored(state, ":LA:DISPLAY", "ON") != "OFF") {
    for (int i = 0; i < count; ++i) {
      // The value rises by one every 8 samples: sample 80 gives 10 in the first snapshot and 17 in
      // the second. The mask wraps it after 255.
      block.push_back(static_cast<std::uint8_t>((i / 8 + phase) & 0xFF));
    }
  }
  return BlockReply(block);
}
