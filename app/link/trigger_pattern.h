// The logic analyser's pattern and duration triggers: one code per digital line ("H", "L",
// "X" or an edge word) turned into the instrument's value, mask and edge, and back.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Item j holds the code of line D(16 - j): item 1 is D15, item 16 is D0; items 0 and 17 are
// not used.
using PatternCodes = std::array<QString, 18>;

// The set command for the codes of the trigger method: ":TRIGGER:PATTERN:PATTERN value,mask"
// for the PATTERN word, ":TRIGGER:DURATION:PATTERN value,mask" otherwise, followed by
// ",n,1" or ",n,0" for the edge of line n. The edge of `preferredChannel` wins; otherwise the
// highest line with an edge code; further edge codes count as "L".
QString TriggerPatternCommand(const QString& triggerMethod, const PatternCodes& patternCode,
                              const PatternCodes& durationCode, std::uint8_t preferredChannel);

// Turns a pattern reply ("value,mask" or "value,mask,None" or "value,mask,XXXXn,Positive"),
// cut at its line feed, into items 1 to 16 of `codes`. Returns false when the reply cannot be
// read whole (more than four fields, a value or mask beyond 32 bits, a short edge field);
// codes written before that point keep their new texts. An edge line outside D0..D15 is
// ignored. On return `reply` holds the text after its last comma.
bool ParsePatternReply(QString& reply, PatternCodes& codes);
