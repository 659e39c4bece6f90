// The measurement export: the list of one measurement window as tab-separated text that a
// spreadsheet opens, 26 lines (heading, settings line, column header, one line per row).
#pragma once

#include <QString>

// The file's text for the record of `slot`, every line ended by CR LF. Names follow the
// current language; limits are shown for the judged items, verdicts as the last display
// left them.
QString MeasureExportText(int slot);

// Writes the text of `slot` to `path` whole, in GB18030. A file that cannot be written is
// reported with the critical icon, and an existing file stays as it was.
void ExportMeasureFileProc(const QString& path, int slot);
