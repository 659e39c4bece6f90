// The growing steps of a button held down: the front panel's held keys and the replay
// interval's plus and minus buttons repeat on a tick and take more at once the longer they
// are held.
#pragma once

// The steps at the `ticks`-th repeat tick: none for the first 5, then 2 (to 10), 5 (to 15),
// 10 (to 20), 20 (to 50) and 50 from the 51st on.
int HeldRepeatSteps(int ticks);
