// The system-parameter block of the simulated instrument, laid out as the instrument sends
// it: little-endian 16-bit integers and 32-bit floats at fixed offsets.
#include "sim/connection_commands.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t SystemBlockSize = 80;
constexpr std::int16_t LastScreenColumn = 299;
constexpr std::int16_t FftZoomAllPoints = 4;  // 500 points visible

void PutInt16(std::vector<std::uint8_t>& block, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  block[offset] = static_cast<std::uint8_t>(bits);
  block[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

void PutFloat(std::vector<std::uint8_t>& block, std::size_t offset, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    block[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

std::uint8_t Shown(const InstrumentState& state, const char* header) {
  const auto setting = state.settings.find(header);
  return setting != state.settings.end() && setting->second == "ON" ? 1 : 0;
}

}  // namespace

CommandOutcome SystemParameterData(InstrumentState& state, const CommandLine&) {
  const auto stored = state.settings.find(":SYSTEM:DATA");
  if (stored != state.settings.end()) {
    return BlockReply(stored->second);
  }
  std::vector<std::uint8_t> block(SystemBlockSize, 0);
  // First and last column of the trace area, then the same for CH1 and CH2 in alternate mode.
  for (std::size_t pair = 0; pair < 3; ++pair) {
    PutInt16(block, 4 * pair + 2, LastScreenColumn);
  }
  block[13] = Shown(state, ":CHANNEL1:DISPLAY");
  block[14] = Shown(state, ":CHANNEL2:DISPLAY");
  block[15] = Shown(state, ":MATH:DISPLAY");
  PutFloat(block, 28, 1.0F);                  // maths scale per division
  block[34] = Shown(state, ":FFT:DISPLAY");
  block[37] = 1;                              // FFT full screen
  block[38] = 1;                              // FFT unit dB
  PutFloat(block, 40, 1.0F);                  // FFT Vrms per division
  PutInt16(block, 46, 20);                    // FFT dB per division
  PutFloat(block, 56, 5000.0F);               // FFT Hz per division
  PutInt16(block, 60, FftZoomAllPoints);
  PutInt16(block, 68, 250);                   // FFT horizontal position: the span's centre
  block[70] = Shown(state, ":LA:DISPLAY");
  return BlockReply(block);
}
