// The rules of the replay controls that need no window: the frame limit with loop on and off,
// the interval steps of the plus and minus buttons with the ladder of a held button, the
// interval's text and its replay timer period.
#pragma once

#include <QString>

#include <cstdint>

inline constexpr double LeastReplayInterval = 0.001;
inline constexpr double MostReplayInterval = 60;
// Ticks of the held-button timer are counted to this at most.
inline constexpr int MostSpeedTicks = 60000;

// Frame `frame` kept within 1 to `lastFrame`: beyond the last it wraps to 1 with loop on and
// stays on the last with loop off; below 1 it is 1 either way. Never below 1.
int LimitedFrame(int frame, int lastFrame, bool loop);

// One press of plus (`up`) or minus: 0.01 s above 1 s, else 0.001 s, within 0.001 to 60 s.
double SteppedInterval(double interval, bool up);
// The interval after the `ticks`-th tick of 100 ms of a held button, which takes the steps
// HeldRepeatSteps gives: none for half a second, then 2, 5, 10, 20 and from the 51st tick 50.
double HeldInterval(double interval, bool up, int ticks);

// The interval as the label shows it, four significant digits with a unit ("50.00ms").
QString IntervalText(double interval);
// The replay timer's period: the interval in whole milliseconds, a half to the even one,
// within 1 to 60000.
int IntervalMilliseconds(double interval);
