// The controller's immediate actions and the logic analyser's line commands. The line
// display is the 16-bit word of ":LA:STATUS" (bit n for Dn); the positions are the two
// words of ":LA:LOCATION", four bits per line, D0-D7 in the first and D8-D15 in the second.
#include "sim/controller_action_commands.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim/waveform_job_commands.h"

namespace {

// Carries out commands by rewriting the text values in the instrument's settings map, which is the
// only state they share. The logic analyser commands read a stored decimal word, change bits in it
// and write it back, so lines they do not name keep their state. A command with unsuitable
// parameters returns a default CommandOutcome before anything is changed; otherwise the answer is
// Understood().
constexpr int Lines = 16;
constexpr int LinesPerWord = 8;
constexpr int PositionBits = 4;
constexpr std::uint32_t PositionMask = 0xF;

// Both signals swing evenly about 0 V.
std::optional<double> SignalMiddle(const std::string& source) {
  if (source == "CH1" || source == "CH2") {
    return 0.0;
  }
  return std::nullopt;
}

// Leaves the stored level as it is when the source has no known middle, that is, for anything but
// CH1 and CH2.
void LevelToMiddle(InstrumentState& state, const std::string& source, const std::string& levelKey) {
  if (const auto middle = SignalMiddle(source)) {
    state.settings[levelKey] = ExponentForm(*middle);
  }
}

// A missing setting counts as 0, and so does text that does not start with a number.
std::uint32_t StoredWhole(const InstrumentState& state, const std::string& header) {
  const auto stored = state.settings.find(header);
  return stored == state.settings.end() ? 0 : static_cast<std::uint32_t>(std::strtoul(stored->second.c_str(), nullptr, 10));
}

struct Location {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
};

// The setting reads "low,high" in decimal. strtoul stops at the comma, so the first call yields
// the low word; without a comma the high word stays 0.
Location StoredLocation(const InstrumentState& state) {
  Location location;
  const auto stored = state.settings.find(":LA:LOCATION");
  if (stored != state.settings.end()) {
    const std::string& text = stored->second;
    location.low = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
      location.high = static_cast<std::uint32_t>(std::strtoul(text.c_str() + comma + 1, nullptr, 10));
    }
  }
  return location;
}

void StoreLocation(InstrumentState& state, const Location& location) {
  state.settings[":LA:LOCATION"] = std::to_string(location.low) + "," + std::to_string(location.high);
}

void SetLinePosition(Location& location, int line, std::uint32_t position) {
  std::uint32_t& word = line < LinesPerWord ? location.low : location.high;
  const int shift = PositionBits * (line % LinesPerWord);
  word = (word & ~(PositionMask << shift)) | (position << shift);
}

// With status 5 (D0 and D2 on), switching bits 4 off stores "1"; switching bits 2 on stores "7".
void SetLineBits(InstrumentState& state, std::uint32_t bits, bool on) {
  const std::uint32_t status = StoredWhole(state, ":LA:STATUS");
  state.settings[":LA:STATUS"] = std::to_string(on ? status | bits : status & ~bits);
}

// A line or a position: 0 to 15.
std::optional<int> LineNumber(std::string_view text) {
  return WholeNumber(text, Lines - 1);
}

// Exact upper case only: ParseCommandLine raises the header but not the parameters, so "on" is
// refused.
std::optional<bool> OnOff(const std::string& parameter) {
  if (parameter == "ON") {
    return true;
  }
  if (parameter == "OFF") {
    return false;
  }
  return std::nullopt;
}

}  // namespace

CommandOutcome AutoSet(InstrumentState& state, const CommandLine& command) {
  if (!command.parameters.empty()) {
    return {};
  }
  // Scales of the 1-2-5 steps under which each signal's full swing spans four to five
  // divisions.
  state.settings[":CHANNEL1:DISPLAY"] = "ON";
  state.settings[":CHANNEL2:DISPLAY"] = "ON";
  state.settings[":CHANNEL1:SCALE"] = ExponentForm(1.0);
  state.settings[":CHANNEL2:SCALE"] = ExponentForm(0.2);
  state.settings[":CHANNEL1:OFFSET"] = ExponentForm(0);
  state.settings[":CHANNEL2:OFFSET"] = ExponentForm(0);
  state.settings[":TIMEBASE:FORMAT"] = "Y-T";
  state.settings[":TIMEBASE:SCALE"] = ExponentForm(2e-4);
  state.settings[":TIMEBASE:OFFSET"] = ExponentForm(0);
  state.settings[":TRIGGER:MODE"] = "EDGE";
  state.settings[":TRIGGER:EDGE:SOURCE"] = "CH1";
  // Edge mode, source CH1 and this level are the settings TriggerToHalf reads and writes in its
  // first branch.
  state.settings[":TRIGGER:EDGE:LEVEL"] = ExponentForm(0);
  return Understood();
}

CommandOutcome TriggerToHalf(InstrumentState& state, const CommandLine& command) {
  if (!command.parameters.empty()) {
    return {};
  }
  // The mode picks which keys hold the source and level. An unset or other mode matches no branch,
  // changes no level and is still answered as understood.
  const std::string method = state.settings[":TRIGGER:MODE"];
  if (method == "EDGE" || method == "PULSE" || method == "VIDEO") {
    // The mode's name is part of the key: "PULSE" reads ":TRIGGER:PULSE:SOURCE" and writes
    // ":TRIGGER:PULSE:LEVEL".
    const std::string prefix = ":TRIGGER:" + method;
    LevelToMiddle(state, state.settings[prefix + ":SOURCE"], prefix + ":LEVEL");
  } else if (method == "SLOPE") {
    const std::string source = state.settings[":TRIGGER:SLOPE:SOURCE"];
    LevelToMiddle(state, source, ":TRIGGER:SLOPE:LEVELA");
    LevelToMiddle(state, source, ":TRIGGER:SLOPE:LEVELB");
  } else if (method == "ALTERNATION") {
    // Each channel has its own trigger type here, and its keys end in a blank and the channel
    // name. Type "EDGE" for CHANNEL2 sets ":TRIGGER:ALTERNATION:EDGE:LEVEL CHANNEL2".
    for (const char* channel : {"CHANNEL1", "CHANNEL2"}) {
      const std::string suffix = std::string(" ") + channel;
      const std::string type = state.settings[":TRIGGER:ALTERNATION:TYPE" + suffix];
      // Compared as a std::string so that the text counts and not the pointers.
      const std::string source = channel == std::string("CHANNEL1") ? "CH1" : "CH2";
      const std::string prefix = ":TRIGGER:ALTERNATION:" + type;
      if (type == "SLOPE") {
        LevelToMiddle(state, source, prefix + ":LEVELA" + suffix);
        LevelToMiddle(state, source, prefix + ":LEVELB" + suffix);
      } else {
        LevelToMiddle(state, source, prefix + ":LEVEL" + suffix);
      }
    }
  }
  return Understood();
}

CommandOutcome ForceTrigger(InstrumentState&, const CommandLine& command) {
  // Changes no setting; it only checks that no parameters came along.
  return command.parameters.empty() ? Understood() : CommandOutcome{};
}

CommandOutcome ResetLinePositions(InstrumentState& state, const CommandLine& command) {
  if (!command.parameters.empty()) {
    return {};
  }
  // Starts from zero rather than the stored words, since all sixteen positions are replaced. Line
  // n goes to position n, which gives 0x76543210 and 0xFEDCBA98, stored in decimal.
  Location location;
  for (int line = 0; line < Lines; ++line) {
    SetLinePosition(location, line, static_cast<std::uint32_t>(line));
  }
  StoreLocation(state, location);
  return Understood();
}

CommandOutcome SwitchLineGroup(InstrumentState& state, const CommandLine& command) {
  const auto on = OnOff(command.parameters);
  if (!on) {
    return {};
  }
  // Any header but ":LA:GROUP1" switches D8 to D15, so the caller must send only the two group
  // commands here.
  SetLineBits(state, command.header == ":LA:GROUP1" ? 0x00FFu : 0xFF00u, *on);
  return Understood();
}

// std::nullopt means the header is no digital line command, leaving the caller free to try
// something else; an empty CommandOutcome means it is one but was refused.
std::optional<CommandOutcome> ExecuteDigitalLine(InstrumentState& state, const CommandLine& command) {
  constexpr std::string_view Prefix = ":DIGITAL";
  const std::string_view header = command.header;
  if (header.substr(0, Prefix.size()) != Prefix) {
    return std::nullopt;
  }
  // The search starts after the prefix to pass over the leading colon. In ":DIGITAL10:TURN" it
  // finds index 10, which leaves "10" as the line number.
  const std::size_t colon = header.find(':', Prefix.size());
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view item = header.substr(colon);
  if (item != ":TURN" && item != ":POSITION") {
    return std::nullopt;
  }
  // ":DIGITAL:TURN" gives an empty number and ":DIGITAL16:TURN" one that is too high; both are
  // refused.
  const auto line = LineNumber(header.substr(Prefix.size(), colon - Prefix.size()));
  if (!line || command.query) {
    return CommandOutcome{};
  }
  if (item == ":TURN") {
    const auto on = OnOff(command.parameters);
    if (!on) {
      return CommandOutcome{};
    }
    SetLineBits(state, 1u << *line, *on);
    return Understood();
  }
  const auto position = LineNumber(command.parameters);
  if (!position) {
    return CommandOutcome{};
  }
  // Read first so that the other fifteen positions survive. Nothing stops two lines from having
  // the same position.
  Location location = StoredLocation(state);
  SetLinePosition(location, *line, static_cast<std::uint32_t>(*position));
  StoreLocation(state, location);
  return Understood();
}
