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

// The failures of the picture's output. Each names its file or printer; the system's reason,
// where it gives one, follows on a line of its own.
enum class OutputFailure {
    ExportWrite,       // the bitmap file the user named
    PrintFileWrite,    // the bitmap file a print or preview goes through
    PrintFileRead,
    NoPrinter,         // no printer and no PDF file chosen: names where they are chosen
    PrintStart,        // the printer or print file
    PagePrint,
};

// The failure's text in `language` (English for any language but 0), with `target` in its
// place (NoPrinter names the page set-up's menu entry instead) and `reason`, when not
// empty, after it.
QString OutputFailureText(OutputFailure failure, int language, const QString& target = QString(),
                          const QString& reason = QString());
