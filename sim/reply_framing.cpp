// Reply framing of the simulated instrument.
#include "sim/reply_framing.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::size_t OverLongLength = 300;

char RandomNonDigit(std::minstd_rand& random) {
  for (;;) {
    const char c = static_cast<char>(random() & 0xFF);
    if ((c < '0' || c > '9') && c != '\n') {
      return c;
    }
  }
}

std::string RandomNonDigits(std::size_t count, std::minstd_rand& random) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += RandomNonDigit(random);
  }
  return text;
}

std::string LengthPrefix(std::uint32_t length) {
  std::string prefix;
  for (int i = 0; i < 4; ++i) {
    prefix += static_cast<char>((length >> (8 * i)) & 0xFF);
  }
  return prefix;
}

std::string DefiniteLengthHeader(std::size_t length) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08zu", length);
  return std::string("#8") + digits;
}

}  // namespace

std::string FrameReply(const SimReply& reply, bool lengthPrefixed, Fault fault,
                       std::minstd_rand& random) {
  if (!reply.block) {
    if (fault == Fault::Garble) {
      return RandomNonDigits(reply.data.size() + 8, random) + "\n";
    }
    if (fault == Fault::OverLong && reply.data.size() < OverLongLength) {
      return reply.data + std::string(OverLongLength - reply.data.size(), ' ') + "\n";
    }
    return reply.data + "\n";
  }
  // A garbled block is its header alone, with a length that is no length: non-digits, or a
  // prefix announcing far more than ever follows. Nothing of it is left over after a reader
  // takes the header, so the exchanges after it stay in step.
  if (fault == Fault::Garble) {
    return lengthPrefixed ? LengthPrefix(0xFFFFFFFFu) : "#8" + RandomNonDigits(8, random);
  }
  if (lengthPrefixed) {
    return LengthPrefix(static_cast<std::uint32_t>(reply.data.size())) + reply.data;
  }
  return DefiniteLengthHeader(reply.data.size()) + reply.data + "\n";
}
