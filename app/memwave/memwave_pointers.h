// The two mouse pointers of the memory-waveform picture's image list, drawn by the program:
// image 1 while the pointer rests on a trace or LA line that a press would grab, image 2
// while one is held. Both are four-way arrows with the hot spot at their centre; the held
// one is filled.
#pragma once

#include <QCursor>

// `image` 1 or 2.
QCursor MemWavePointerImage(int image);
