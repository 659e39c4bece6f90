// The waveform window's texts in both languages, in the order the window sets them: the
// refresh, display, cursor and output controls, the tips and the refresh-progress label.
// Pure data; also the picture export's dialog texts.
#pragma once

#include "common/window_texts.h"

// The one-slot procedure's texts; its Chinese progress label carries five leading blanks.
extern const WindowTextTable WaveWindowTexts;
// The Chinese progress label as the all-windows procedure sets it, without the blanks.
inline const QString AllWindowsRefreshingChinese = QStringLiteral("更新");

// The title and the filter of the picture export's file dialog in `language`: "Export File"
// and "BitMap Files (*.bmp)|*.bmp" in English; any language but 0 and 1 gives an empty title
// and the bare "(*.bmp)|*.bmp".
QString PictureExportTitle(int language);
QString PictureExportFilter(int language);
