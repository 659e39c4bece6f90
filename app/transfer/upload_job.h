// The settings upload, job 22 of the progress window: the whole control-settings record
// sent to the instrument as one set command per setting, in a fixed order, with the progress
// bar moved after each group.
#pragma once

#include <cstdint>

#include "controller/ctrl_settings.h"

// The bar's step, worked out when the job starts: 100/32 with the logic analyser (32 steps
// fill the bar), 100/29 without it.
extern double UploadStepSize;
// The progress value in single precision, as the bar holds it; the bar shows it rounded.
extern float UploadProgress;

// Sends CtrlSettings to the instrument. Changes nothing in the record but the blanks around
// TimebaseFormat, which go.
void UploadSettingsJob();

// The logic analyser's line states as one number, bit n set when line Dn is on.
std::uint32_t LaStatusWord(const CtrlArray& lineDisplay);
// The lines' screen positions packed four bits a line: D0 to D7 into the low number, D8 to
// D15 into the high one, line Dn (or D(n + 8)) in bits 4n to 4n + 3. A position that is not
// a whole number from 0 to 15 counts as 0, so it never spills into a neighbour's bits.
struct LaLocation {
    std::uint32_t low;
    std::uint32_t high;
};
LaLocation LaLocationWords(const CtrlArray& linePosition);
