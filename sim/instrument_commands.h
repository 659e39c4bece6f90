// The simulated instrument's command set: a table of headers to handlers over a settings
// store keyed by header.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim_config.h"

struct SimReply {
  bool block = false;  // binary data, framed as a block by the transport
  std::string data;    // text without its line feed, or the block's data bytes
};

struct CommandOutcome {
  bool understood = false;
  std::optional<SimReply> reply;
};

struct InstrumentState {
  SimConfig config;
  // upper-case header -> the value as its query reports it; the alternate trigger's
  // settings are kept per source, under "HEADER CHANNELn"
  std::map<std::string, std::string> settings;
  std::map<std::string, int> snapshots;         // per source, how often it was read
};

// A fresh instrument: `config` and the settings a freshly started instrument reports.
InstrumentState MakeInstrumentState(const SimConfig& config);

// Runs one command line: a handler of its own, else the setting table, else a set command
// "HEADER VALUE" stores VALUE under HEADER and a query "HEADER?" returns the stored value.
// Lines that are not commands, queries of headers never set, and bad parameters are not
// understood and get no reply.
CommandOutcome ExecuteCommand(InstrumentState& state, const std::string& line);

// Outcomes for handlers: understood without a reply, a text reply, a binary block.
CommandOutcome Understood();
CommandOutcome TextReply(std::string text);
CommandOutcome BlockReply(std::string bytes);
CommandOutcome BlockReply(const std::vector<std::uint8_t>& bytes);

// The "*IDN?" reply: maker, model, serial number, firmware.
std::string IdentificationText(const SimConfig& config);
