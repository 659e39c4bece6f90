// The CSV export behind a memory-waveform window's CSV button, and its progress window
// frmPrgressSave: a small fixed tool window "Progress" in the middle of the screen whose bar
// moves on by a tenth about ten times while the lines are written, and which cannot be
// closed while they are.
#pragma once

#include "memwave/memwave_record.h"

#include <QWidget>

class QProgressBar;

// Set while an export writes its lines; a second export is refused meanwhile, and the CSV
// buttons of the memory-waveform windows are disabled.
extern bool CsvExportBusy;

class frmPrgressSave : public QWidget {
public:
    explicit frmPrgressSave(QWidget* owner);

    QProgressBar* ProgressBar;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Centres the window on the screen and sets the bar to 0.
    void Form_Load();
};

// The whole export of the CSV button of `window`, whose record is `record`: message 28 for a
// record it cannot write, the save dialog, then the lines written from a copy of the record
// taken before the file is created, with events running between them. A file that cannot be
// created or written is reported with the system's reason; the old file then stays.
void ExportMemWaveCsv(QWidget* window, const MemWaveRecord& record);
