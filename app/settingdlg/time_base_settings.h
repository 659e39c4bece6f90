// The value dialog's time-base branches: the main time/div, delay and format, and each
// channel's own time/div and delay under the alternate trigger.
#pragma once

// Reads the main delay and time/div back into the record and their nodes.
void GetTimeBaseParameter();
