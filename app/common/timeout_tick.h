// The tick counter of every serial wait: a 100 ms timer raises it by one while a wait counts,
// each wait resets it first, and every piece a reply brings resets it again, so a limit counts
// from the last piece received.
#pragma once

#include <functional>

extern int TimeOutTick;

constexpr int TimeOutTickMs = 100;

// TimeOutTick := 0, then lets events run, blocked until the next one comes, while `pending`
// holds and TimeOutTick is below `limit`. The tick timer runs for as long as any such wait
// does (also one nested in another's events), so no wait is ever without its bound. True
// when the wait ended before the limit.
bool WaitCountingTicks(const std::function<bool()>& pending, int limit);
