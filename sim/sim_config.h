// What the simulated instrument is and how it misbehaves on request.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// The USB vendor and product ids of the simulated instrument's resource name, kept here
// only: USB0::0x5345::0x4400::<serial number>::INSTR.
inline constexpr const char* SimUsbVendorProduct = "0x5345::0x4400";

struct SimConfig {
  std::string model = "QX4202CD";        // colour ("C" seventh), logic analyser ("D" last)
  std::string firmware = "03.08.02";
  std::string serialNumber = "QX4400SIM";
  int waveformPoints = 600;              // samples per channel block: 600 or 1024
  std::string logFile;                   // when set, every received command is appended to it
};

// The models whose name ends in "D" have the logic analyser.
inline bool HasLogicAnalyser(const SimConfig& config) {
  return !config.model.empty() && config.model.back() == 'D';
}

enum class SerialFraming {
  VisaSerial,      // text to the line feed, blocks as "#8"+8 digits+data+line feed
  LengthPrefixed,  // text to the line feed, blocks as a 4-byte little-endian length+data
};

enum class Fault {
  None,
  Silent,    // receive and log, reply nothing
  Garble,    // replies that are not valid: non-digit text, a block header without digits
  OverLong,  // text replies longer than 256 bytes
  DropLink,  // close the connection or hang up the pseudo-terminal after the next command
};

// How the reply to one command travels, for the transport failure tests: in pieces with gaps
// between them, late, cut short or overlong.
struct ReplyShape {
  std::vector<std::size_t> cuts;       // wire offsets where a new piece starts, ascending
  std::chrono::milliseconds gap{0};    // before each piece after the first
  std::chrono::milliseconds delay{0};  // before the first piece
  bool withoutLineFeed = false;        // a text reply loses its line feed
  std::size_t extraBytes = 0;          // a block carries this many bytes more than it announces
};
