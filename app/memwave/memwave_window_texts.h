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

// The title and the filter of the CSV export's save dialog in `language`: "Save To CSV file"
// and "CSV Files (*.csv)|*.csv" in English; any language but 0 and 1 gives an empty title and
// no description before the pattern.
QString CsvExportTitle(int language);
QString CsvExportFilter(int language);
