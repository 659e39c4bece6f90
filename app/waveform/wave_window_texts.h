// The waveform window's texts in both languages, in the order the window sets them: the
// refresh, display, cursor and output controls, the tips and the refresh-progress label.
// Pure data.
#pragma once

#include "common/window_texts.h"

// The one-slot procedure's texts; its Chinese progress label carries five leading blanks.
extern const WindowTextTable WaveWindowTexts;
// The Chinese progress label as the all-windows procedure sets it, without the blanks.
inline const QString AllWindowsRefreshingChinese = QStringLiteral("更新");
