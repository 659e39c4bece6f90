// Splits one received command line into its header path, query mark and parameters.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
  std::string header;      // upper case, "?" removed: ":TRIGGER:STATUS", "*IDN"
  bool query = false;      // the header ended in "?"
  std::string parameters;  // everything after the one blank that follows the header
};

// A line is a header path (":A:B" segments of letters, digits, '_' and '%', or a common
// "*WORD"), an optional "?" straight after it, and optionally one blank and the parameters.
// A trailing carriage return is ignored. Anything else gives no command.
std::optional<CommandLine> ParseCommandLine(const std::string& line);
