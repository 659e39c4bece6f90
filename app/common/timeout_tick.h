// The tick counter of every serial wait: a waiter resets it, raises it with a 100 ms timer
// of its own while it waits, and gives up after its own number of ticks.
#pragma once

extern int TimeOutTick;
