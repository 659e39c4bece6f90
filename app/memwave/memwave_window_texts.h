// The texts of the memory-waveform window frmOpenWaveform in both languages: frame and
// option captions, the flat buttons' captions and tips. The CSV button's caption and the
// channel labels are the same in both languages and are not among them.
#pragma once

#include "common/window_texts.h"

class QWidget;

extern const WindowTextTable MemoryWaveTexts;

// The texts of one memory-waveform window in language 0 or 1; any other value changes
// nothing. The window kind's one-slot and all-windows procedures use it.
void SetMemoryWaveTexts(QWidget* window, int language);
