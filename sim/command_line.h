// Splits one received command line into its header path, query mark and parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CommandLine {
  std::string header;      // upper case, "?" removed: ":TRIGGER:STATUS", "*IDN"
  bool query = false;      // the header ended in "?"
  std::string parameters;  // everything after the one blank that follows the header
};

// A line is a header path (":A:B" segments of letters, digits, '_' and '%', a segment perhaps
// led by a sign '+' or '-', or a common
// "*WORD"), an optional "?" straight after it, and optionally one blank and the parameters.
// A trailing carriage return is ignored. Anything else gives no command.
std::optional<CommandLine> ParseCommandLine(const std::string& line);

// A whole number written with digits only, no more digits than `highest` has and at most
// `highest`; nothing for another text.
std::optional<int> WholeNumber(std::string_view text, int highest);

// A number as the instrument's queries report it: "1.000e-05".
std::string ExponentForm(double value);
