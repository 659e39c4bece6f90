// The requester's side of a transfer: the caption of each request, the progress window
// shown for it, and the wait, with events running, until its job has ended. Every request
// the windows make goes through here; results are then in the shared records.
#pragma once

#include <QString>

// Runs request `jobCode` (for 6 into waveform slot `waveSlot`) and returns when its job has
// ended. False, with nothing done, while another request runs.
bool RequestTransfer(int jobCode, int waveSlot = 0);

// The waveform snapshot of `slot`: false, with nothing done, when the slot's record selects
// no trace or another request runs. The waveform window then marks its record as holding
// data and the data sheet as modified, and redraws.
bool RequestWaveform(int slot);

// The caption of request `jobCode` in `language` (0 Chinese, 1 English); empty for a code
// without one and for other languages, where the window keeps its caption.
QString TransferCaption(int jobCode, int language);

// Lets events run, blocking between them, until TransferDone is set or the progress window
// has gone.
void WaitForTransferDone();
