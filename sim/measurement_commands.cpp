// Measurements of the simulated signals, judged against what the screen shows of them.
#include "sim/measurement_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "sim/waveform_job_commands.h"

namespace {

// Answers from formulas, not from samples: each channel has a fixed ideal signal described by a
// few figures, and a table maps each measurement word to a function of them. A query first checks
// the channel and the word, then looks for a stored reply, then whether the channel is displayed,
// and only then whether its scale, offset and time base let the value be read. The sample rate
// comes from the time base alone. Both queries only read the settings.
constexpr double Pi = 3.14159265358979323846;
constexpr double HalfScreenDivisions = 4;
constexpr double ScreenDivisions = 12;
constexpr double MostSampleRate = 1e9;
// A period needs this many samples to be measured.
constexpr double LeastSamplesPerPeriod = 8;
const std::string NoValue = "****";

// Chooses the test a value must pass: a voltage needs an unclipped trace, while times and ratios
// need a measurable period. An overshoot is therefore still reported for a clipped trace.
enum class Kind { Voltage, Time, Ratio };

// One channel's signal in figures.
struct Signal {
  // Half the swing, as the signals are centred on zero volts before the channel's offset is added.
  double peak;
  double period;
  double rms;
  // From 10 % to 90 % of the swing, in seconds; 0 for an edge no sample can resolve.
  double edge;
};

Signal SignalOf(int channel) {
  if (channel == 1) {
    // The sine passes 10 % and 90 % of its swing at -0.8 and 0.8 of its peak. Going from one to
    // the other takes 2 * asin(0.8), about 1.85 radians or 0.295 of a period.
    return {SineVolts, SinePeriod, SineVolts / std::sqrt(2.0), 2.0 * std::asin(0.8) / (2.0 * Pi) * SinePeriod};
  }
  // A square wave is always at plus or minus its peak, so its RMS equals the peak.
  return {SquareVolts, SquarePeriod, SquareVolts, 0};
}

// Four significant digits in exponent form: 0.5 becomes "5.000e-01".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", value);
  return text;
}

// Gives 0 for anything but the two exact names, empty parameters included; callers answer that as
// not understood.
int ChannelOf(const std::string& parameters) {
  if (parameters == "CHANNEL1") {
    return 1;
  }
  return parameters == "CHANNEL2" ? 2 : 0;
}

struct Measurement {
  const char* word;
  Kind kind;
  // A plain function pointer, so the table's lambdas must not capture; what they need comes in as
  // arguments.
  double (*value)(const Signal& signal, double sampleSeconds);
};

const Measurement Measurements[] = {
    {"VPP", Kind::Voltage, [](const Signal& s, double) { return 2 * s.peak; }},
    {"VMAX", Kind::Voltage, [](const Signal& s, double) { return s.peak; }},
    {"VMIN", Kind::Voltage, [](const Signal& s, double) { return -s.peak; }},
    {"VAVERAGE", Kind::Voltage, [](const Signal&, double) { return 0.0; }},
    {"VTOP", Kind::Voltage, [](const Signal& s, double) { return s.peak; }},
    {"VBASE", Kind::Voltage, [](const Signal& s, double) { return -s.peak; }},
    {"VRMS", Kind::Voltage, [](const Signal& s, double) { return s.rms; }},
    {"VAMPLITUDE", Kind::Voltage, [](const Signal& s, double) { return 2 * s.peak; }},
    {"FREQUENCY", Kind::Time, [](const Signal& s, double) { return 1 / s.period; }},
    {"PERIOD", Kind::Time, [](const Signal& s, double) { return s.period; }},
    // An edge sharper than the sampling takes one sample interval.
    {"RISETIME", Kind::Time, [](const Signal& s, double sample) { return std::max(s.edge, sample); }},
    {"FALLTIME", Kind::Time, [](const Signal& s, double sample) { return std::max(s.edge, sample); }},
    {"PWIDTH", Kind::Time, [](const Signal& s, double) { return s.period / 2; }},
    {"NWIDTH", Kind::Time, [](const Signal& s, double) { return s.period / 2; }},
    {"PDUTYCYCLE", Kind::Ratio, [](const Signal&, double) { return 0.5; }},
    {"NDUTYCYCLE", Kind::Ratio, [](const Signal&, double) { return 0.5; }},
    {"OVERSHOOT", Kind::Ratio, [](const Signal&, double) { return 0.0; }},
    {"PRESHOOT", Kind::Ratio, [](const Signal&, double) { return 0.0; }},
};

// A channel without a stored display setting counts as shown; only "OFF" hides it.
bool Shown(const InstrumentState& state, int channel) {
  const auto display = state.settings.find(":CHANNEL" + std::to_string(channel) + ":DISPLAY");
  return display == state.settings.end() || display->second != "OFF";
}

}  // namespace

CommandOutcome SampleRateQuery(InstrumentState& state, const CommandLine& command) {
  const int channel = ChannelOf(command.parameters);
  if (channel == 0) {
    return {};
  }
  const double secondsPerDiv = ViewOf(state, channel).secondsPerDiv;
  // At 1 ms per division, 50 samples make 50 kSa/s. At 10 ns they would make 5 GSa/s, which the
  // reply caps at 1 GSa/s. A time base of zero takes the cap directly and avoids the division.
  const double rate = secondsPerDiv > 0 ? SamplesPerDivision / secondsPerDiv : MostSampleRate;
  return TextReply(Number(std::min(rate, MostSampleRate)));
}

CommandOutcome MeasurementQuery(InstrumentState& state, const CommandLine& command) {
  const int channel = ChannelOf(command.parameters);
  // The header must begin with ":MEASURE:", as the prefix is cut off by length without being
  // compared.
  const std::string word = command.header.substr(std::string(":MEASURE:").size());
  const Measurement* measurement = nullptr;
  for (const Measurement& m : Measurements) {
    if (word == m.word) {
      measurement = &m;
    }
  }
  if (channel == 0 || measurement == nullptr) {
    return {};
  }
  // Looked up before the checks below, so a stored text is sent even for a channel that is off.
  const auto stored = state.settings.find(command.header + " " + command.parameters);
  if (stored != state.settings.end()) {
    return TextReply(stored->second);
  }
  if (!Shown(state, channel)) {
    return TextReply(NoValue);
  }
  const ChannelView view = ViewOf(state, channel);
  const Signal signal = SignalOf(channel);
  const double sampleSeconds = view.secondsPerDiv / SamplesPerDivision;
  const double screenVolts = HalfScreenDivisions * view.voltsPerDiv;
  // The offset shifts both peaks: 3 V with an offset of 2 V at 1 V per division reaches 5 V, past
  // the limit of 4 V. A peak exactly on the edge still counts as shown.
  const bool clipped = std::abs(signal.peak + view.offsetVolts) > screenVolts ||
                       std::abs(-signal.peak + view.offsetVolts) > screenVolts;
  // At 1 ms per division the screen holds 12 ms and a sample takes 20 us, so periods from 160 us
  // to 12 ms can be measured.
  const bool periodShown = ScreenDivisions * view.secondsPerDiv >= signal.period &&
                           signal.period >= LeastSamplesPerPeriod * sampleSeconds;
  if ((measurement->kind == Kind::Voltage && clipped) || (measurement->kind != Kind::Voltage && !periodShown)) {
    return TextReply(NoValue);
  }
  return TextReply(Number(measurement->value(signal, sampleSeconds)));
}
