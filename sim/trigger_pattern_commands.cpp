// The pattern and duration trigger settings of the simulated instrument. The set command
// takes the edge as "line,1|0"; the query names it as a channel word and a polarity word.
#include "sim/trigger_pattern_commands.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) {
      return fields;
    }
    start = comma + 1;
  }
}

// A whole decimal field without sign or blanks, within `highest`.
std::optional<unsigned> Number(const std::string& field, unsigned highest) {
  unsigned value = 0;
  const char* end = field.data() + field.size();
  const auto [last, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || last != end || value > highest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

CommandOutcome SetTriggerPattern(InstrumentState& state, const CommandLine& command) {
  const std::vector<std::string> fields = SplitAtCommas(command.parameters);
  if (fields.size() != 2 && fields.size() != 4) {
    return {};
  }
  const std::optional<unsigned> value = Number(fields[0], 65535);
  const std::optional<unsigned> mask = Number(fields[1], 65535);
  if (!value || !mask) {
    return {};
  }
  std::string reply = std::to_string(*value) + "," + std::to_string(*mask);
  if (fields.size() == 2) {
    reply += ",None";
  } else {
    const std::optional<unsigned> line = Number(fields[2], 15);
    const std::optional<unsigned> rising = Number(fields[3], 1);
    if (!line || !rising) {
      return {};
    }
    reply += ",CHAN" + std::to_string(*line) + (*rising == 1 ? ",Positive" : ",Negative");
  }
  state.settings[command.header] = reply;
  return Understood();
}

CommandOutcome QueryTriggerPattern(InstrumentState& state, const CommandLine& command) {
  const auto stored = state.settings.find(command.header);
  const std::string reply = stored != state.settings.end() ? stored->second : "65535,65535,None";
  return TextReply(reply);
}
