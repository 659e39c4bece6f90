// The program's start: the language, the splash window, the main frame's Load, then the
// frame shown.
#pragma once

// `connectAtStart` connects to the instrument during the Load even when the start-up option
// does not ask for it (the option itself is left as it is).
void StartApplication(bool connectAtStart = false);
