// The texts of the waveform window's controls in the two interface languages, in the order
// the window sets them.
#pragma once

#include <QString>

struct WaveWindowTexts {
    const char16_t* Refresh;
    const char16_t* RefreshFrame;
    const char16_t* Display;
    const char16_t* Zoom;
    const char16_t* BestFit;
    const char16_t* Colour;
    const char16_t* BlackAndWhite;
    const char16_t* Grid;
    const char16_t* Cursor;
    const char16_t* CursorX;
    const char16_t* CursorY;
    const char16_t* Output;
    const char16_t* Export;
    const char16_t* Print;
    const char16_t* Preview;
    const char16_t* RefreshTip;
    const char16_t* ExportTip;
    const char16_t* PrintTip;
    const char16_t* PreviewTip;
    // The progress label as a window's own language load sets it.
    const char16_t* Refreshing;
};

// The table of `language` (0 Chinese, 1 English); null for any other value.
const WaveWindowTexts* WaveWindowTextsFor(int language);

// The title and the filter of the picture export's file dialog in `language`: "Export File"
// and "BitMap Files (*.bmp)|*.bmp" in English; any language but 0 and 1 gives an empty title
// and the bare "(*.bmp)|*.bmp".
QString PictureExportTitle(int language);
QString PictureExportFilter(int language);
