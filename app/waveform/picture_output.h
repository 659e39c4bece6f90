// The three output commands on a window's picture, shared by the waveform, memory-waveform,
// record-replay and panel windows: Export saves the picture as a Windows bitmap the user
// names; Print and Print Preview put it on the paper the Page Setup chose (upright Letter
// unless the user chose another), at the same inches from the paper's corner whatever the
// paper, Print on the printer or PDF file chosen there, Preview in a window that stays open
// after the command returns.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>

class QPrintPreviewDialog;
class QWidget;

// The print document of one window kind: the preview it shows, if any.
struct PrintReport {
    QPointer<QPrintPreviewDialog> Preview;
};

extern PrintReport ReportMemWave;
extern PrintReport ReportWave;
extern PrintReport ReportRecord;
extern PrintReport PanelReport;

// Closes the preview the report holds and lets it go.
void ReleaseReport(PrintReport& report);

// Asks for a bitmap file (title and filter in the current language; replacing a file is
// asked about first) and writes `picture` there whole. A cancelled dialog writes nothing; a
// failed write leaves the old file as it was and says so in a critical box.
void ExportPicture(QWidget* parent, const QImage& picture);

enum class PrintCommand { Print, Preview };

// The picture goes through a bitmap file of the user's own, read back, so the page shows
// exactly what an export would write. Every kind's report is released first, closing any
// preview; a Preview is kept in `report`. Where the print file cannot be written or read
// back, a critical box says so and nothing is printed or previewed. Print ends with a plain
// box holding the last failure, if any; a Preview that fails shows nothing more. A page printed
// into a PDF file, by Print or by the preview's own Print, replaces the file only when it was
// written whole; otherwise the old file stays and a plain box says why.
void PrintPicture(QWidget* parent, const QImage& picture, PrintReport& report, PrintCommand command);
