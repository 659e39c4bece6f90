// Command-line grammar of the simulated instrument.
#include "sim/command_line.h"

#include <cctype>
#include <cstdio>

namespace {

// "%" belongs to the header of ":TRIG%50".
bool IsHeaderChar(char c) {
  // The cast is needed because isalnum is undefined for negative char values other than EOF.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '%';
}

// A segment may begin with a sign: ":KEY:+FUNCTION".
bool IsSign(char c) {
  return c == '+' || c == '-';
}

// ":SEG:SEG..." with non-empty segments, or "*WORD".
bool IsHeaderPath(const std::string& header) {
  if (header.size() < 2 || (header[0] != ':' && header[0] != '*')) {
    return false;
  }
  // True until the current segment has a header character: ":A::B" fails at the third colon, and
  // ":KEY:+" fails at the end because a sign does not clear it.
  bool segmentEmpty = true;
  for (std::size_t i = 1; i < header.size(); ++i) {
    const char c = header[i];
    if (c == ':' && header[0] == ':') {
      if (segmentEmpty) {
        return false;
      }
      segmentEmpty = true;
    } else if (IsHeaderChar(c)) {
      segmentEmpty = false;
    } else if (IsSign(c) && header[0] == ':' && header[i - 1] == ':') {
      // A sign alone is no segment yet.
    } else {
      return false;
    }
  }
  return !segmentEmpty;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text.back() == '\r') {
    text.pop_back();
  }
  // Without a blank this is npos and the header is the whole line. Only the first blank separates,
  // so a second one stays at the start of the parameters.
  const std::size_t blank = text.find(' ');
  std::string header = text.substr(0, blank);
  CommandLine command;
  if (blank != std::string::npos) {
    command.parameters = text.substr(blank + 1);
  }
  if (!header.empty() && header.back() == '?') {
    command.query = true;
    header.pop_back();
  }
  if (!IsHeaderPath(header)) {
    return std::nullopt;
  }
  for (char& c : header) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  command.header = header;
  return command;
}

std::optional<int> WholeNumber(std::string_view text, int highest) {
  // Leading zeros count as digits: with `highest` 15, "007" is refused here, while "16" passes and
  // fails the last comparison.
  if (text.empty() || text.size() > std::to_string(highest).size()) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value <= highest ? std::optional<int>(value) : std::nullopt;
}

std::string ExponentForm(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", value);
  return text;
}
