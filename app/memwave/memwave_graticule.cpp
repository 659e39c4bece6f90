// The memory-waveform picture's background.
#include "memwave/memwave_graticule.h"

#include "waveform/wave_screen.h"

// Hands the record's three display flags to the background painter of the waveform screen.
void DrawScrGrid(WaveCanvas& canvas, const MemWaveRecord& record, double zoom)
{
    DrawScreenBackground(canvas, {record.ColorMode, record.GridOn, record.Alternation}, zoom);
}
