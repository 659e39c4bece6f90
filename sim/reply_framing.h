// The bytes of a reply on the wire, as each transport frames it, and as a fault spoils it.
#pragma once

#include <random>
#include <string>

#include "sim/instrument_commands.h"
#include "sim/sim_config.h"

// Text: the text and a line feed. Block: "#8", eight decimal digits of the data length, the
// data and a line feed (USB and VISA serial framing), or with `lengthPrefixed` a 4-byte
// little-endian length followed by the data (the program's own serial framing).
// Fault::Garble replaces a text by random bytes that are neither digits nor line feeds
// (line feed kept at the end) and a block by a lone header whose length is no length;
// Fault::OverLong pads a text reply beyond 256 bytes. Other faults leave the reply as it is.
std::string FrameReply(const SimReply& reply, bool lengthPrefixed, Fault fault,
                       std::minstd_rand& random);
