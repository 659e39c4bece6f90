// The logic analyser's trigger pattern as the control settings hold it, sent to the
// instrument.
#pragma once

#include <cstdint>

// Sends the pattern of CtrlSettings' trigger method: ":TRIGGER:PATTERN:PATTERN" from
// PatternCode for the PATTERN word, ":TRIGGER:DURATION:PATTERN" from DurationCode otherwise.
// An edge code of line `preferredChannel` wins over the other lines' edges.
void SendTriggerPattern(std::uint8_t& preferredChannel);
