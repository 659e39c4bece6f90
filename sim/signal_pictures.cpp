// Plausible signals for the simulated instrument, deterministic for a given phase.
#include "sim/signal_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Pi = 3.14159265358979323846;

int SineRow(int i, int phase) {
  return 100 + static_cast<int>(std::lround(60.0 * std::sin(2.0 * Pi * (i + phase) / 150.0)));
}

int SquareRow(int i, int phase) {
  return ((i + phase) / 100) % 2 == 0 ? 140 : 60;
}

}  // namespace

int SampleOffsetForFirmware(const std::string& firmware) {
  int aa = 0;
  int bb = 0;
  int cc = 0;
  if (std::sscanf(firmware.c_str(), "%2d.%2d.%2d", &aa, &bb, &cc) != 3) {
    return 25;
  }
  return aa * 10000 + bb * 100 + cc > 30301 ? 0 : 25;
}

std::vector<std::uint8_t> ScreenImage(int phase, int ch1PositionRows) {
  // A 12 by 8 division graticule of 25 pixels, centred on the screen.
  constexpr int left = 10;
  constexpr int top = 17;
  constexpr int width = 300;
  constexpr int height = 200;
  std::vector<std::uint8_t> pixels(ScreenBytes, 0);
  const auto put = [&pixels](int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
      pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = colour;
    }
  };
  for (int y = 0; y <= height; y += 5) {
    for (int x = 0; x <= width; x += 5) {
      if (x % 25 == 0 || y % 25 == 0) {
        put(left + x, top + y, GraticuleColour);
      }
    }
  }
  const auto trace = [&put](int x, int row, std::uint8_t colour) {
    if (row >= 0 && row < height) {
      put(left + x, top + height - 1 - row, colour);
    }
  };
  // Two samples per column, as the instrument shows 600 samples on 300 columns.
  for (int x = 0; x < width; ++x) {
    trace(x, SineRow(2 * x, phase) + ch1PositionRows, Ch1TraceColour);
    trace(x, SquareRow(2 * x, phase), Ch2TraceColour);
  }
  return pixels;
}
