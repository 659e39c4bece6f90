// The simulated instrument's screen image and the sample offset of its firmware.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Screen of the instrument: one byte per pixel, row after row from the top; bits 7-6 red,
// 5-3 green, 2-0 blue.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 234;
constexpr int ScreenBytes = ScreenWidth * ScreenHeight;

constexpr std::uint8_t GraticuleColour = 0x92;  // grey: red 2, green 2, blue 2
constexpr std::uint8_t Ch1TraceColour = 0xF8;   // yellow: red 3, green 7
constexpr std::uint8_t Ch2TraceColour = 0x3F;   // cyan: green 7, blue 7

// Bytes added to every screen row 0..199 of a sample: 25 up to firmware 03.03.01, 0 for
// newer firmware (the firmware field read as aa.bb.cc).
int SampleOffsetForFirmware(const std::string& firmware);

// A picture of the screen: graticule dots and the two traces at `phase`, CH1's moved up by
// `ch1PositionRows` rows (down when negative); a trace keeps within the graticule.
std::vector<std::uint8_t> ScreenImage(int phase, int ch1PositionRows = 0);
