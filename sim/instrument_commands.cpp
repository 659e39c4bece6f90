// Handlers of the simulated instrument's commands. To add a command, add a row to
// CommandTable; a setting that needs no behaviour of its own is a row of the setting table.
#include "sim/instrument_commands.h"

#include <array>
#include <utility>

#include "sim/command_line.h"
#include "sim/connection_commands.h"
#include "sim/controller_action_commands.h"
#include "sim/instrument_settings.h"
#include "sim/key_commands.h"
#include "sim/measurement_commands.h"
#include "sim/signal_pictures.h"
#include "sim/trigger_pattern_commands.h"
#include "sim/waveform_job_commands.h"

namespace {

using Handler = CommandOutcome (*)(InstrumentState&, const CommandLine&);

int NextPhase(InstrumentState& state, const std::string& source) {
  // Each snapshot moves the picture on, so that refreshes show a live signal.
  return 7 * state.snapshots[source]++;
}

CommandOutcome Identify(InstrumentState& state, const CommandLine&) {
  return TextReply(IdentificationText(state.config));
}

CommandOutcome KeyLock(InstrumentState& state, const CommandLine& command) {
  if (command.parameters != "ENABLE" && command.parameters != "DISABLE") {
    return {};
  }
  state.settings[":KEY:LOCK"] = command.parameters;
  return Understood();
}

// The serial port takes one of its six rates; the query answers the rate in force.
CommandOutcome SerialBaudRate(InstrumentState& state, const CommandLine& command) {
  for (const char* rate : {"300", "2400", "4800", "9600", "19200", "38400"}) {
    if (command.parameters == rate) {
      state.settings[":RS232:BAUD"] = command.parameters;
      return Understood();
    }
  }
  return {};
}

CommandOutcome Run(InstrumentState& state, const CommandLine&) {
  state.settings[":TRIGGER:STATUS"] = "RUN";
  return Understood();
}

CommandOutcome Stop(InstrumentState& state, const CommandLine&) {
  state.settings[":TRIGGER:STATUS"] = "STOP";
  return Understood();
}

// The clear only wipes the picture on the screen; no setting changes.
CommandOutcome ClearDisplay(InstrumentState&, const CommandLine&) {
  return Understood();
}

// The picture moves on between reads while the instrument runs and stands still while it is
// stopped; CH1's trace stands at its position. Bytes stored under ":LCD:DATA" (SetSetting
// from a test) are sent as they stand instead.
CommandOutcome ScreenData(InstrumentState& state, const CommandLine&) {
  if (const auto stored = state.settings.find(":LCD:DATA"); stored != state.settings.end()) {
    return BlockReply(stored->second);
  }
  const int phase = Running(state) ? NextPhase(state, "LCD") : 7 * state.snapshots["LCD"];
  return BlockReply(ScreenImage(phase, Ch1PositionRows(state)));
}

struct CommandRow {
  const char* header;  // with "?" for a query
  Handler handler;
};

constexpr std::array CommandTable{
    CommandRow{"*IDN?", Identify},
    CommandRow{":KEY:LOCK", KeyLock},
    CommandRow{":RS232:BAUD", SerialBaudRate},
    CommandRow{":RUN", Run},
    CommandRow{":STOP", Stop},
    CommandRow{":AUTO", AutoSet},
    CommandRow{":TRIG%50", TriggerToHalf},
    CommandRow{":FORCETRIG", ForceTrigger},
    CommandRow{":LA:POSITION:RESET", ResetLinePositions},
    CommandRow{":LA:GROUP1", SwitchLineGroup},
    CommandRow{":LA:GROUP2", SwitchLineGroup},
    CommandRow{":WAVEFORM:DATA?", FollowingWaveformData},
    CommandRow{":LCD:DATA?", ScreenData},
    CommandRow{":SYSTEM:DATA?", SystemParameterData},
    CommandRow{":TRIGGER:PATTERN:PATTERN", SetTriggerPattern},
    CommandRow{":TRIGGER:PATTERN:PATTERN?", QueryTriggerPattern},
    CommandRow{":TRIGGER:DURATION:PATTERN", SetTriggerPattern},
    CommandRow{":TRIGGER:DURATION:PATTERN?", QueryTriggerPattern},
    CommandRow{":ACQUIRE:SAMP?", SampleRateQuery},
    CommandRow{":MEASURE:VPP?", MeasurementQuery},
    CommandRow{":MEASURE:VMAX?", MeasurementQuery},
    CommandRow{":MEASURE:VMIN?", MeasurementQuery},
    CommandRow{":MEASURE:VAVERAGE?", MeasurementQuery},
    CommandRow{":MEASURE:VTOP?", MeasurementQuery},
    CommandRow{":MEASURE:VBASE?", MeasurementQuery},
    CommandRow{":MEASURE:VRMS?", MeasurementQuery},
    CommandRow{":MEASURE:VAMPLITUDE?", MeasurementQuery},
    CommandRow{":MEASURE:FREQUENCY?", MeasurementQuery},
    CommandRow{":MEASURE:PERIOD?", MeasurementQuery},
    CommandRow{":MEASURE:RISETIME?", MeasurementQuery},
    CommandRow{":MEASURE:FALLTIME?", MeasurementQuery},
    CommandRow{":MEASURE:PWIDTH?", MeasurementQuery},
    CommandRow{":MEASURE:NWIDTH?", MeasurementQuery},
    CommandRow{":MEASURE:PDUTYCYCLE?", MeasurementQuery},
    CommandRow{":MEASURE:NDUTYCYCLE?", MeasurementQuery},
    CommandRow{":MEASURE:OVERSHOOT?", MeasurementQuery},
    CommandRow{":MEASURE:PRESHOOT?", MeasurementQuery},
    CommandRow{":DISPLAY:CLEAR", ClearDisplay},
};

// What a freshly started instrument reports of the settings outside the setting table.
constexpr std::array<std::pair<const char*, const char*>, 7> StartSettings{{
    {":TRIGGER:STATUS", "RUN"},
    {":KEY:LOCK", "DISABLE"},
    {":RS232:BAUD", "9600"},
    {":MATH:DISPLAY", "OFF"},
    {":FFT:DISPLAY", "OFF"},
    {":CHANNEL1:INVERT", "OFF"},
    {":CHANNEL2:INVERT", "OFF"},
}};

}  // namespace

CommandOutcome Understood() {
  return {true, std::nullopt};
}

CommandOutcome TextReply(std::string text) {
  return {true, SimReply{false, std::move(text)}};
}

CommandOutcome BlockReply(std::string bytes) {
  return {true, SimReply{true, std::move(bytes)}};
}

CommandOutcome BlockReply(const std::vector<std::uint8_t>& bytes) {
  return BlockReply(std::string(bytes.begin(), bytes.end()));
}

InstrumentState MakeInstrumentState(const SimConfig& config) {
  InstrumentState state;
  state.config = config;
  for (const auto& [header, value] : StartSettings) {
    state.settings[header] = value;
  }
  StoreStartSettings(state);
  return state;
}

CommandOutcome ExecuteCommand(InstrumentState& state, const std::string& line) {
  const std::optional<CommandLine> command = ParseCommandLine(line);
  if (!command) {
    return {};
  }
  if (RefusedWithoutLogicAnalyser(state, *command)) {
    return {};
  }
  const std::string key = command->header + (command->query ? "?" : "");
  for (const CommandRow& row : CommandTable) {
    if (key == row.header) {
      return row.handler(state, *command);
    }
  }
  if (std::optional<CommandOutcome> outcome = ExecuteKeyCommand(state, *command)) {
    return *outcome;
  }
  if (std::optional<CommandOutcome> outcome = ExecuteDigitalLine(state, *command)) {
    return *outcome;
  }
  if (std::optional<CommandOutcome> outcome = ExecuteTableSetting(state, *command)) {
    return *outcome;
  }
  if (command->query) {
    const auto stored = state.settings.find(command->header);
    if (stored == state.settings.end()) {
      return {};
    }
    return TextReply(stored->second);
  }
  if (command->parameters.empty()) {
    return {};
  }
  state.settings[command->header] = command->parameters;
  return Understood();
}

std::string IdentificationText(const SimConfig& config) {
  return "TAMSK TECHNOLOGIES," + config.model + "," + config.serialNumber + "," + config.firmware;
}
