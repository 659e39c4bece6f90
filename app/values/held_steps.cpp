// The held button's step ladder.
#include "values/held_steps.h"

// Tests ascending upper bounds in order, so the first bound not exceeded decides the step.
int HeldRepeatSteps(int ticks)
{
    if (ticks <= 5)
        return 0;
    if (ticks <= 10)
        return 2;
    if (ticks <= 15)
        return 5;
    if (ticks <= 20)
        return 10;
    if (ticks <= 50)
        return 20;
    return 50;
}
