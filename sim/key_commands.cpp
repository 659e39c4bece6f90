// The simulated instrument's key commands.
#include "sim/key_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "sim/waveform_job_commands.h"

namespace {

// Looks up the word after the key prefix in a table that also says whether a step may follow it,
// and judges the parameters against that row before anything changes. The run key and the two
// vertical position keys then act by writing the shared settings map; other accepted keys leave
// the state alone. CH1's position has no field of its own: it is worked out in rows from the
// channel view, moved, and written back as an offset in volts.
enum class Step { None, Optional };

struct KeyRow {
  const char* word;
  Step step;
};

// The knob, the position and the level keys repeat while held and then carry a step.
constexpr KeyRow Keys[] = {
    {"MEASURE", Step::None},       {"ACQUIRE", Step::None},          {"STORAGE", Step::None},
    {"CURSOR", Step::None},        {"DISPLAY", Step::None},          {"UTILITY", Step::None},
    {"AUTO", Step::None},          {"RUN", Step::None},              {"MNUOFF", Step::None},
    {"F1", Step::None},            {"F2", Step::None},               {"F3", Step::None},
    {"F4", Step::None},            {"F5", Step::None},               {"CHANNEL1", Step::None},
    {"CHANNEL2", Step::None},      {"MATH", Step::None},             {"REF", Step::None},
    {"LA", Step::None},            {"OFF", Step::None},              {"MNUTIME", Step::None},
    {"MNUTRIG", Step::None},       {"TRIG%50", Step::None},          {"FORCE", Step::None},
    {"FUNCTION", Step::None},      {"PROMPT_V_POS", Step::None},     {"PROMPT_V", Step::None},
    {"PROMPT_H_POS", Step::None},  {"PROMPT_H", Step::None},         {"PROMPT_TRIG_LVL", Step::None},
    {"V_SCALE_INC", Step::None},   {"V_SCALE_DEC", Step::None},      {"H_SCALE_INC", Step::None},
    {"H_SCALE_DEC", Step::None},   {"+FUNCTION", Step::Optional},    {"-FUNCTION", Step::Optional},
    {"V_POS_INC", Step::Optional}, {"V_POS_DEC", Step::Optional},    {"H_POS_INC", Step::Optional},
    {"H_POS_DEC", Step::Optional}, {"TRIG_LVL_INC", Step::Optional}, {"TRIG_LVL_DEC", Step::Optional},
};

constexpr std::string_view KeyPrefix = ":KEY:";
constexpr int RowsPerDivision = 25;
// The position stays within five divisions of the centre either way.
constexpr int PositionLimitRows = 5 * RowsPerDivision;
// The limit handed to WholeNumber. The position spans 250 rows from end to end, so a step this
// large reaches the limit from anywhere.
constexpr int LargestStep = 1000;

double Ch1Scale(const InstrumentState& state) {
  return ViewOf(state, 1).voltsPerDiv;
}

// Step 0 is the finest move, one row; a larger step moves that many rows.
void MoveCh1(InstrumentState& state, int direction, int step) {
  // From row 120, ten rows up would be 130 and stops at 125.
  const int rows = std::clamp(Ch1PositionRows(state) + direction * std::max(step, 1), -PositionLimitRows,
                              PositionLimitRows);
  // The inverse of Ch1PositionRows: 50 rows at 0.5 V per division are stored as 1 V.
  state.settings[":CHANNEL1:OFFSET"] = ExponentForm(rows * Ch1Scale(state) / RowsPerDivision);
}

void ToggleRun(InstrumentState& state) {
  // A missing entry is created empty here, and text other than STOP counts as running, so the
  // first press then stores STOP.
  std::string& status = state.settings[":TRIGGER:STATUS"];
  status = status == "STOP" ? "RUN" : "STOP";
}

}  // namespace

std::optional<CommandOutcome> ExecuteKeyCommand(InstrumentState& state, const CommandLine& command) {
  const std::string_view header = command.header;
  // substr clips a header shorter than the prefix, so the comparison fails without throwing.
  if (header.substr(0, KeyPrefix.size()) != KeyPrefix) {
    return std::nullopt;
  }
  const std::string_view word = header.substr(KeyPrefix.size());
  const auto row = std::find_if(std::begin(Keys), std::end(Keys), [word](const KeyRow& key) { return word == key.word; });
  if (row == std::end(Keys)) {
    return std::nullopt;
  }
  // A key can only be pressed, not asked for; the empty outcome says the key is known but the
  // command is not understood.
  if (command.query || (word == "LA" && !HasLogicAnalyser(state.config))) {
    return CommandOutcome{};
  }
  // Stays 0 when no step is given, which MoveCh1 turns into one row.
  int step = 0;
  if (!command.parameters.empty()) {
    const std::optional<int> value = WholeNumber(command.parameters, LargestStep);
    if (row->step == Step::None || !value) {
      return CommandOutcome{};
    }
    step = *value;
  }
  if (word == "RUN") {
    ToggleRun(state);
  } else if (word == "V_POS_INC" || word == "V_POS_DEC") {
    MoveCh1(state, word == "V_POS_INC" ? 1 : -1, step);
  }
  return Understood();
}

int Ch1PositionRows(const InstrumentState& state) {
  const ChannelView view = ViewOf(state, 1);
  // Rounds to the nearest row: 0.33 V at 1 V per division is 8.25 rows, so 8. The scale divides
  // and must not be zero.
  return static_cast<int>(std::lround(RowsPerDivision * view.offsetVolts / view.voltsPerDiv));
}
