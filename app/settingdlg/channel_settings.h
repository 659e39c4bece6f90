// The value dialog's branches for Run|Stop and the two analogue channels' Display, Offset,
// Coupling, BW Limit and Probe.
#pragma once

#include <optional>

// The last offset limit an Offset branch worked out, in volts, single precision; none until
// the instrument reported a scale and a probe with numbers in this run.
extern std::optional<float> OffsetLimit;
