// The tick counter's single instance.
#include "common/timeout_tick.h"

int TimeOutTick = 0;
