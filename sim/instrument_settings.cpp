// The simulated instrument's setting table. A set command takes the instrument's command
// tokens and numbers with their units ("10.00US", "0.00MV", "0.10div"); the query reports
// words in the instrument's reply spelling ("+LESS THAN", "REAL_TIME", "CH1") and numbers in
// its exponent form ("1.000e-05").
#include "sim/instrument_settings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

// Translates setting commands into the spelling their queries report and keeps the result in the
// instrument's settings map. A constant table gives each header its accepted form and start value;
// StoreStartSettings copies the start values into the map, and must run before queries so that
// each key exists. ExecuteTableSetting then finds the row, lets Report check and convert the
// parameter, and stores the text, so a query only reads it back. Alternate-trigger headers other
// than the source get a key per channel, chosen by the source stored at that moment.
struct Token {
  const char* sent;
  const char* reported;
};

// Selects the branch of Report that checks and converts a parameter; a new form needs a branch
// there.
enum class Form {
  Words,     // one of the row's tokens
  Source,    // a trigger source: the row's tokens, or DIGITALn on the logic-analyser models
  Quantity,  // a number with an optional unit prefix and the row's unit
  Whole,     // a whole decimal number from 0 to the row's highest
  Location,  // two whole numbers of 32 bits, "low,high"
  Threshold, // a logic family word, or a user level in volts
};

// One setting. Which of the middle fields matter depends on `form`; the helpers below fill the
// others with empty values.
struct SettingRow {
  const char* header;
  Form form;
  // A view, not a copy: the token arrays must live as long as the table, which their namespace
  // scope ensures.
  std::span<const Token> tokens;
  // In capitals, because SameLetters raises only the received text to upper case; empty for a
  // number that takes no unit name.
  const char* unit;
  // Read for Form::Whole alone; the other forms carry 0 here without being limited by it.
  unsigned long long highest;
  // Stored without passing through Report, so it must already be in the reported spelling: "Y-T",
  // not "YT".
  const char* start;
};

constexpr Token OnOff[] = {{"ON", "ON"}, {"OFF", "OFF"}};
constexpr Token Formats[] = {{"YT", "Y-T"}, {"XY", "X-Y"}, {"SCANNING", "SCANNING"}};
// The `sent` words have a second use: they are the suffixes of the per-source keys, so they must
// match what AlternateSource returns.
constexpr Token AlternateSources[] = {{"CHANNEL1", "CH1"}, {"CHANNEL2", "CH2"}};
// Words rather than a whole number, so that a factor between the steps, such as 3, is refused.
constexpr Token Probes[] = {{"1", "1"},   {"2", "2"},     {"5", "5"},     {"10", "10"},
                            {"50", "50"}, {"100", "100"}, {"500", "500"}, {"1000", "1000"}};
constexpr Token Couplings[] = {{"AC", "AC"}, {"DC", "DC"}, {"LF", "LF"}, {"HF", "HF"}, {"GND", "GND"}};
constexpr Token Modes[] = {{"EDGE", "EDGE"},   {"PULSE", "PULSE"},     {"VIDEO", "VIDEO"},
                           {"SLOPE", "SLOPE"}, {"ALTERNATION", "ALTERNATION"},
                           {"PATTERN", "PATTERN"}, {"DURATION", "DURATION"}};
// Narrower than Modes: the alternate trigger takes no ALTERNATION, PATTERN or DURATION as the type
// of a channel.
constexpr Token AlternateTypes[] = {{"EDGE", "EDGE"}, {"PULSE", "PULSE"}, {"VIDEO", "VIDEO"}, {"SLOPE", "SLOPE"}};
// The digital lines are not listed here; Report adds them when the model has a logic analyser.
constexpr Token Sources[] = {
    {"CHANNEL1", "CH1"}, {"CHANNEL2", "CH2"}, {"EXT", "EXT"}, {"EXT5", "EXT5"}, {"ACLINE", "ACLINE"}};
constexpr Token EdgeSlopes[] = {{"POSITIVE", "POSITIVE"}, {"NEGATIVE", "NEGATIVE"}, {"ALTERNATION", "ALTERNATION"}};
constexpr Token Sweeps[] = {{"AUTO", "AUTO"}, {"NORMAL", "NORMAL"}, {"SINGLE", "SINGLE"}};
constexpr Token Conditions[] = {{"+LESSTHAN", "+LESS THAN"},       {"-LESSTHAN", "-LESS THAN"},
                                {"+GREATERTHAN", "+GREATER THAN"}, {"-GREATERTHAN", "-GREATER THAN"},
                                {"+EQUAL", "+EQUAL"},              {"-EQUAL", "-EQUAL"}};
constexpr Token Polarities[] = {{"POSITIVE", "POSITIVE"}, {"NEGATIVE", "NEGATIVE"}};
constexpr Token Syncs[] = {
    {"ALLLINES", "ALL LINES"}, {"LINE", "LINE"}, {"ODDFIELD", "ODD FIELD"}, {"EVENFIELD", "EVEN FIELD"}};
constexpr Token Standards[] = {{"PALSECAM", "PAL/SECAM"}, {"NTSC", "NTSC"}};
constexpr Token SlopeWindows[] = {{"PA", "PA"}, {"PB", "PB"}, {"PAB", "PAB"}};
constexpr Token Qualifiers[] = {{"LESSTHAN", "LESS THAN"}, {"GREATERTHAN", "GREATER THAN"}, {"EQUAL", "EQUAL"}};
constexpr Token AcquireModes[] = {{"RTIME", "REAL_TIME"}, {"ETIME", "EQUAL_TIME"}};
constexpr Token AcquireTypes[] = {{"NORMAL", "NORMAL"}, {"PEAKDETECT", "PEAKDETECT"}, {"AVERAGE", "AVERAGE"}};
constexpr Token Averages[] = {{"2", "2"},   {"4", "4"},   {"8", "8"},     {"16", "16"},
                              {"32", "32"}, {"64", "64"}, {"128", "128"}, {"256", "256"}};
constexpr Token DisplayTypes[] = {{"VECTORS", "VECTORS"}, {"DOTS", "DOTS"}};
constexpr Token Grids[] = {{"FULL", "FULL"}, {"HALF", "HALF"}, {"NONE", "NONE"}};

constexpr SettingRow Words(const char* header, std::span<const Token> tokens, const char* start) {
  return {header, Form::Words, tokens, "", 0, start};
}
// Each source row starts at CH1 and shares the one token list, so a new source word reaches all
// the trigger methods at once.
constexpr SettingRow Source(const char* header) {
  return {header, Form::Source, Sources, "", 0, "CH1"};
}
// `start` is ready-made text in exponent form; it is not computed from the unit.
constexpr SettingRow Quantity(const char* header, const char* unit, const char* start) {
  return {header, Form::Quantity, {}, unit, 0, start};
}
constexpr SettingRow Seconds(const char* header, const char* start) {
  return Quantity(header, "S", start);
}
constexpr SettingRow Volts(const char* header, const char* start) {
  return Quantity(header, "V", start);
}
// Trigger levels go out in volts without a unit, sensitivities in divisions with theirs.
constexpr SettingRow Level(const char* header) {
  // With an empty unit "1V" is refused, but a lone prefix still scales: "500m" is 0.5.
  return Quantity(header, "", "0.000e+00");
}
constexpr SettingRow Sensitivity(const char* header) {
  return Quantity(header, "DIV", "1.000e-01");
}

// Searched from the top by exact header. A header with a row here never reaches the free store at
// the end of ExecuteCommand, so a bad value is refused rather than kept as sent.
constexpr SettingRow SettingTable[] = {
    Words(":TIMEBASE:FORMAT", Formats, "Y-T"),
    Seconds(":TIMEBASE:SCALE", "5.000e-04"),
    Seconds(":TIMEBASE:OFFSET", "0.000e+00"),
    Words(":CHANNEL1:DISPLAY", OnOff, "ON"),
    Words(":CHANNEL1:PROBE", Probes, "1"),
    Volts(":CHANNEL1:SCALE", "1.000e+00"),
    Volts(":CHANNEL1:OFFSET", "0.000e+00"),
    Words(":CHANNEL1:COUPLING", Couplings, "DC"),
    Words(":CHANNEL1:BWLIMIT", OnOff, "OFF"),
    Words(":CHANNEL2:DISPLAY", OnOff, "ON"),
    Words(":CHANNEL2:PROBE", Probes, "1"),
    Volts(":CHANNEL2:SCALE", "5.000e-01"),
    Volts(":CHANNEL2:OFFSET", "0.000e+00"),
    Words(":CHANNEL2:COUPLING", Couplings, "DC"),
    Words(":CHANNEL2:BWLIMIT", OnOff, "OFF"),
    Words(":TRIGGER:MODE", Modes, "EDGE"),
    Seconds(":TRIGGER:HOLDOFF", "1.000e-07"),
    Source(":TRIGGER:EDGE:SOURCE"),
    Words(":TRIGGER:EDGE:SLOPE", EdgeSlopes, "POSITIVE"),
    Words(":TRIGGER:EDGE:SWEEP", Sweeps, "AUTO"),
    Words(":TRIGGER:EDGE:COUPLING", Couplings, "DC"),
    Sensitivity(":TRIGGER:EDGE:SENSITIVITY"),
    Level(":TRIGGER:EDGE:LEVEL"),
    Source(":TRIGGER:PULSE:SOURCE"),
    Words(":TRIGGER:PULSE:MODE", Conditions, "+LESS THAN"),
    Seconds(":TRIGGER:PULSE:WIDTH", "1.000e-06"),
    Words(":TRIGGER:PULSE:SWEEP", Sweeps, "AUTO"),
    Words(":TRIGGER:PULSE:COUPLING", Couplings, "DC"),
    Sensitivity(":TRIGGER:PULSE:SENSITIVITY"),
    Level(":TRIGGER:PULSE:LEVEL"),
    Source(":TRIGGER:VIDEO:SOURCE"),
    Words(":TRIGGER:VIDEO:POLARITY", Polarities, "POSITIVE"),
    Words(":TRIGGER:VIDEO:MODE", Syncs, "LINE"),
    {":TRIGGER:VIDEO:LINE", Form::Whole, {}, "", 625, "1"},
    Words(":TRIGGER:VIDEO:STANDARD", Standards, "NTSC"),
    Sensitivity(":TRIGGER:VIDEO:SENSITIVITY"),
    Level(":TRIGGER:VIDEO:LEVEL"),
    Source(":TRIGGER:SLOPE:SOURCE"),
    Words(":TRIGGER:SLOPE:MODE", Conditions, "+LESS THAN"),
    Seconds(":TRIGGER:SLOPE:TIME", "1.000e-06"),
    Words(":TRIGGER:SLOPE:WINDOW", SlopeWindows, "PA"),
    Words(":TRIGGER:SLOPE:SWEEP", Sweeps, "AUTO"),
    Words(":TRIGGER:SLOPE:COUPLING", Couplings, "DC"),
    Sensitivity(":TRIGGER:SLOPE:SENSITIVITY"),
    Level(":TRIGGER:SLOPE:LEVELA"),
    Level(":TRIGGER:SLOPE:LEVELB"),
    Words(":TRIGGER:ALTERNATION:SOURCE", AlternateSources, "CH1"),
    Seconds(":TRIGGER:ALTERNATION:TIMESCALE", "5.000e-04"),
    Seconds(":TRIGGER:ALTERNATION:TIMEOFFSET", "0.000e+00"),
    Words(":TRIGGER:ALTERNATION:TYPE", AlternateTypes, "EDGE"),
    Words(":TRIGGER:ALTERNATION:EDGE:SLOPE", EdgeSlopes, "POSITIVE"),
    Words(":TRIGGER:ALTERNATION:EDGE:COUPLING", Couplings, "DC"),
    Level(":TRIGGER:ALTERNATION:EDGE:LEVEL"),
    Sensitivity(":TRIGGER:ALTERNATION:EDGE:SENSITIVITY"),
    Seconds(":TRIGGER:ALTERNATION:EDGE:HOLDOFF", "1.000e-07"),
    Words(":TRIGGER:ALTERNATION:PULSE:MODE", Conditions, "+LESS THAN"),
    Seconds(":TRIGGER:ALTERNATION:PULSE:TIME", "1.000e-06"),
    Words(":TRIGGER:ALTERNATION:PULSE:COUPLING", Couplings, "DC"),
    Level(":TRIGGER:ALTERNATION:PULSE:LEVEL"),
    Sensitivity(":TRIGGER:ALTERNATION:PULSE:SENSITIVITY"),
    Seconds(":TRIGGER:ALTERNATION:PULSE:HOLDOFF", "1.000e-07"),
    Words(":TRIGGER:ALTERNATION:VIDEO:POLARITY", Polarities, "POSITIVE"),
    Words(":TRIGGER:ALTERNATION:VIDEO:MODE", Syncs, "LINE"),
    {":TRIGGER:ALTERNATION:VIDEO:LINE", Form::Whole, {}, "", 625, "1"},
    Words(":TRIGGER:ALTERNATION:VIDEO:STANDARD", Standards, "NTSC"),
    Sensitivity(":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY"),
    Seconds(":TRIGGER:ALTERNATION:VIDEO:HOLDOFF", "1.000e-07"),
    Level(":TRIGGER:ALTERNATION:VIDEO:LEVEL"),
    Words(":TRIGGER:ALTERNATION:SLOPE:MODE", Conditions, "+LESS THAN"),
    Seconds(":TRIGGER:ALTERNATION:SLOPE:TIME", "1.000e-06"),
    Level(":TRIGGER:ALTERNATION:SLOPE:LEVELA"),
    Level(":TRIGGER:ALTERNATION:SLOPE:LEVELB"),
    Sensitivity(":TRIGGER:ALTERNATION:SLOPE:SENSITIVITY"),
    Seconds(":TRIGGER:ALTERNATION:SLOPE:HOLDOFF", "1.000e-07"),
    Words(":TRIGGER:ALTERNATION:SLOPE:COUPLING", Couplings, "DC"),
    Words(":TRIGGER:PATTERN:SWEEP", Sweeps, "AUTO"),
    Words(":TRIGGER:DURATION:QUALIFIER", Qualifiers, "LESS THAN"),
    Seconds(":TRIGGER:DURATION:TIME", "1.000e-06"),
    Words(":TRIGGER:DURATION:SWEEP", Sweeps, "AUTO"),
    Words(":LA:DISPLAY", OnOff, "ON"),
    {":LA:STATUS", Form::Whole, {}, "", 65535, "0"},
    {":LA:LOCATION", Form::Location, {}, "", 0, "0,0"},
    {":LA:THRESHOLD", Form::Threshold, {}, "", 0, "TTL"},
    Words(":ACQUIRE:MODE", AcquireModes, "REAL_TIME"),
    Words(":ACQUIRE:TYPE", AcquireTypes, "NORMAL"),
    Words(":ACQUIRE:AVERAGES", Averages, "16"),
    Words(":DISPLAY:TYPE", DisplayTypes, "VECTORS"),
    Words(":DISPLAY:PERSIST", OnOff, "OFF"),
    Words(":DISPLAY:GRID", Grids, "FULL"),
};

// The closing colon keeps the prefix from matching a longer word in the same place.
constexpr std::string_view AlternatePrefix = ":TRIGGER:ALTERNATION:";
constexpr std::string_view AlternateSourceHeader = ":TRIGGER:ALTERNATION:SOURCE";
constexpr int DigitalLines = 16;

// substr shortens the count to the text's length, so a text shorter than the prefix compares
// unequal and nothing throws.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The alternate trigger keeps these per source; the source itself is one setting.
bool KeptPerAlternateSource(std::string_view header) {
  return StartsWith(header, AlternatePrefix) && header != AlternateSourceHeader;
}

// Returns a pointer into the constant table, valid for the whole run, or null for a header without
// a row.
const SettingRow* RowOf(const std::string& header) {
  for (const SettingRow& row : SettingTable) {
    if (header == row.header) {
      return &row;
    }
  }
  return nullptr;
}

// With CH2 as the source, ":TRIGGER:ALTERNATION:EDGE:LEVEL" becomes
// ":TRIGGER:ALTERNATION:EDGE:LEVEL CHANNEL2". Changing the source therefore switches to the other
// channel's values without copying or losing any.
std::string KeyOf(const InstrumentState& state, const std::string& header) {
  return KeptPerAlternateSource(header) ? header + " " + AlternateSource(state) : header;
}

// The cast is needed because isdigit is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A whole decimal number of digits only, no more than `highest`.
std::optional<unsigned long long> WholeNumber(std::string_view text, unsigned long long highest) {
  // The largest 64-bit number has 20 digits. Leading zeros count towards that length, but are
  // otherwise accepted: "007" gives 7.
  if (text.empty() || text.size() > 20) {
    return std::nullopt;
  }
  unsigned long long value = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Tests the next step before taking it, so `value` can't overflow. With a highest of 625,
    // "625" passes its last digit because 62 is not above (625 - 5) / 10 = 62, while "626" fails
    // because 62 is above (625 - 6) / 10 = 61. Testing `digit > highest` first keeps the
    // subtraction from wrapping below zero.
    if (!IsDigit(c) || digit > highest || value > (highest - digit) / 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return value;
}

// Upper and lower case mean the same, so "M" is milli, never mega. The 0 for other letters tells
// the caller that there is no prefix.
double PrefixFactor(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'k':
      return 1e3;
    case 'm':
      return 1e-3;
    case 'u':
      return 1e-6;
    case 'n':
      return 1e-9;
    case 'p':
      return 1e-12;
    default:
      return 0;
  }
}

// Ignores case in `text` only; two empty strings match.
bool SameLetters(std::string_view text, std::string_view unit) {
  if (text.size() != unit.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != unit[i]) {
      return false;
    }
  }
  return true;
}

// "[sign]digits[.digits][e[sign]digits]", then an optional unit prefix, then `unit` or nothing.
std::optional<double> QuantityValue(const std::string& text, std::string_view unit) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
  }
  // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "+" are
  // not.
  std::size_t digits = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
  }
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
    }
  }
  if (digits == 0) {
    return std::nullopt;
  }
  // The exponent is taken only when a digit follows it. Otherwise `at` stays on the "e", which
  // then counts as part of the unit and gets the text refused.
  if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (text[exponent] == '+' || text[exponent] == '-') {
      ++exponent;
    }
    if (exponent < text.size() && IsDigit(text[exponent])) {
      for (at = exponent; at < text.size() && IsDigit(text[at]); ++at) {
      }
    }
  }
  const double number = std::strtod(text.substr(0, at).c_str(), nullptr);
  const std::string_view rest = std::string_view(text).substr(at);
  // The full unit is tried before a prefix, so a unit that begins with a prefix letter would still
  // be read as the unit.
  if (rest.empty() || SameLetters(rest, unit)) {
    return number;
  }
  const double factor = PrefixFactor(rest.front());
  // The unit may be left out after a prefix: "10u" equals "10us".
  if (factor != 0 && (rest.size() == 1 || SameLetters(rest.substr(1), unit))) {
    return number * factor;
  }
  return std::nullopt;
}

// The comparison is exact, case included, unlike that of units. Null means that no token matches.
const char* TokenReport(std::span<const Token> tokens, const std::string& sent) {
  for (const Token& token : tokens) {
    if (sent == token.sent) {
      return token.reported;
    }
  }
  return nullptr;
}

// What the query reports after `parameter` was set, or nothing when the row does not take it.
std::optional<std::string> Report(const InstrumentState& state, const SettingRow& row, const std::string& parameter) {
  switch (row.form) {
    // Both forms try the row's words first; only a source goes on to the digital lines.
    case Form::Words:
    case Form::Source: {
      if (const char* reported = TokenReport(row.tokens, parameter)) {
        return reported;
      }
      constexpr std::string_view Digital = "DIGITAL";
      if (row.form == Form::Source && HasLogicAnalyser(state.config) && StartsWith(parameter, Digital)) {
        // "DIGITAL15" is reported as "D15". "DIGITAL16" is above the limit and a bare "DIGITAL"
        // leaves an empty number, so both are refused.
        if (const auto line = WholeNumber(std::string_view(parameter).substr(Digital.size()), DigitalLines - 1)) {
          return "D" + std::to_string(*line);
        }
      }
      return std::nullopt;
    }
    case Form::Quantity:
      if (const auto value = QuantityValue(parameter, row.unit)) {
        return ExponentForm(*value);
      }
      return std::nullopt;
    case Form::Whole:
      if (const auto value = WholeNumber(parameter, row.highest)) {
        // Written anew from the value, so leading zeros disappear: "0100" is reported as "100".
        return std::to_string(*value);
      }
      return std::nullopt;
    case Form::Location: {
      constexpr unsigned long long Highest = 0xFFFFFFFFull;
      // Splits at the first comma. A second comma or a space lands in one of the halves, where
      // WholeNumber refuses it as a non-digit.
      const std::size_t comma = parameter.find(',');
      if (comma == std::string::npos) {
        return std::nullopt;
      }
      const auto low = WholeNumber(std::string_view(parameter).substr(0, comma), Highest);
      const auto high = WholeNumber(std::string_view(parameter).substr(comma + 1), Highest);
      if (!low || !high) {
        return std::nullopt;
      }
      return std::to_string(*low) + "," + std::to_string(*high);
    }
    case Form::Threshold:
      // The family words come first; other text must be a voltage, so "1.5V" and "1.5" both set a
      // user level.
      if (parameter == "TTL" || parameter == "CMOS" || parameter == "ECL") {
        return parameter;
      }
      if (const auto volts = QuantityValue(parameter, "V")) {
        return "User " + ExponentForm(*volts);
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// ExecuteCommand asks this before any table lookup, so it also covers headers with handlers of
// their own. Reading the threshold is the one exception and works on each model; setting it is
// refused like the rest.
bool RefusedWithoutLogicAnalyser(const InstrumentState& state, const CommandLine& command) {
  const std::string& header = command.header;
  if (command.query && header == ":LA:THRESHOLD") {
    return false;
  }
  // ":DIGITAL" has no closing colon because the line number follows it directly, as in
  // ":DIGITAL3:TURN".
  const bool logicAnalyserHeader = StartsWith(header, ":LA:") || StartsWith(header, ":DIGITAL") ||
                                   StartsWith(header, ":TRIGGER:PATTERN:") ||
                                   StartsWith(header, ":TRIGGER:DURATION:");
  return logicAnalyserHeader && !HasLogicAnalyser(state.config);
}

// The map holds the reported word "CH2", while keys use the sent word "CHANNEL2". A missing or
// different value falls back to channel 1.
std::string AlternateSource(const InstrumentState& state) {
  const auto stored = state.settings.find(std::string(AlternateSourceHeader));
  return stored != state.settings.end() && stored->second == "CH2" ? "CHANNEL2" : "CHANNEL1";
}

void StoreStartSettings(InstrumentState& state) {
  for (const SettingRow& row : SettingTable) {
    // Both channels get their own copy, whichever source is active, so a query after a change of
    // source finds a value.
    if (KeptPerAlternateSource(row.header)) {
      for (const Token& source : AlternateSources) {
        state.settings[std::string(row.header) + " " + source.sent] = row.start;
      }
    } else {
      state.settings[row.header] = row.start;
    }
  }
}

// Nothing means that the header has no row and the caller may try further; an outcome that is not
// understood means that the row exists but refuses the parameter, and the search ends there.
std::optional<CommandOutcome> ExecuteTableSetting(InstrumentState& state, const CommandLine& command) {
  const SettingRow* row = RowOf(command.header);
  if (row == nullptr) {
    return std::nullopt;
  }
  // Built from the source in force before this command. The source's own header has a plain key,
  // so setting it doesn't affect where it is stored.
  const std::string key = KeyOf(state, command.header);
  if (command.query) {
    return TextReply(state.settings[key]);
  }
  const std::optional<std::string> reported = Report(state, *row, command.parameters);
  if (!reported) {
    return CommandOutcome{};
  }
  state.settings[key] = *reported;
  return Understood();
}
