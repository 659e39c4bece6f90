// The export of a data window's list: a tab-separated text file that spreadsheets open, with
// a heading of nine lines and one line per point.
#pragma once

#include <QString>

struct DataWindowRecord;

// The file's whole text, every line ended by CR LF.
QString DataExportText(const DataWindowRecord& record);

// Writes the export of the data window in `slot` to `path` whole; false with the platform's
// error text in `error` when it could not be written, and the old file stays.
bool ExportDataFile(const QString& path, int slot, QString& error);
