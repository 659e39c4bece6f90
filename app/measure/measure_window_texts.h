// The texts of the measurement window and of its pass/fail limits dialog in the two
// interface languages: the controls' captions and tool tips, the list's column headers, the
// verdicts, the dialog's caption, the export's file dialog and its fixed header line.
#pragma once

#include <QString>

#include <array>

struct MeasureWindowTextSet {
    const char16_t* Refresh;
    const char16_t* RefreshTip;
    const char16_t* Export;
    const char16_t* ExportTip;
    const char16_t* PassFailed;
    const char16_t* PassFailedTip;
    // "Type", "Value", "Under Limit", "Over Limit", "Pass&Fail".
    std::array<const char16_t*, 5> Columns;
    // Pass, below the lower limit, above the upper limit, not a number.
    const char16_t* Pass;
    const char16_t* UnderLimit;
    const char16_t* OverLimit;
    const char16_t* Fail;
    // The export's file dialog: its title and the description of its first filter.
    const char16_t* ExportTitle;
    const char16_t* ExportFilter;
};

struct PassFailedTextSet {
    // Frame1 to Frame5.
    std::array<const char16_t*, 5> Frames;
    const char16_t* Enabled;
    const char16_t* OK;
    const char16_t* Cancel;
    // Caption head; the window's caption and "]" follow.
    const char16_t* CaptionHead;
};

// The texts of language 0 (Chinese) or 1 (English); null for any other language, where the
// controls keep the texts they have.
const MeasureWindowTextSet* MeasureWindowTexts(int language);
const PassFailedTextSet* PassFailedTexts(int language);

// The column header line of the export, in Chinese whatever the interface language.
QString MeasureExportHeader();
