// The tick counter of every serial wait: the main frame's 100 ms timer raises it by one;
// a waiter resets it and gives up after its own number of ticks.
#pragma once

extern int TimeOutTick;
