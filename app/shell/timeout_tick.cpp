// The tick counter's single instance.
#include "shell/timeout_tick.h"

int TimeOutTick = 0;
