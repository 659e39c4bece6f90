// Building and writing the measurement export.
#include "measure/measure_export.h"

#include "common/interface_texts.h"
#include "common/save_failure.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "measure/measure_judging.h"
#include "measure/measure_window_texts.h"
#include "values/reply_parsing.h"

#include <QStringList>

// Builds the export text from the stored record of one measurement window and writes it to a file.
// Values and verdicts are taken as they stand in the record; nothing is measured or judged again
// here.
QString MeasureExportText(int slot)
{
    if (slot < 0 || slot >= MeasureSlotCount)
        return QString();
    const MeasureWindowRecord& record = MeasureWin[slot];
    // Eight lines: the settings line is the sixth, the column header the eighth.
    QStringList lines{CompanyName + QStringLiteral(" -[Measure]"), {}, {}, {}, {}, record.InfoLine, {},
                      MeasureExportHeader()};
    for (int row = 1; row <= MeasureItemCount; ++row) {
        const int k = MeasureItemOfRow(row);
        const PassFailItem& item = record.Items.Item[k];
        const MeasureUnit unit = MeasureItems[k].Unit;
        // An item that is not judged gets empty limits, but its tabs stay, so the columns keep
        // their places.
        const QString under = item.Enabled ? MeasureLimitText(unit, item.UnderLimit) : QString();
        const QString over = item.Enabled ? MeasureLimitText(unit, item.OverLimit) : QString();
        lines.append(QLatin1Char(' ') + MeasureNames[MeasureItems[k].NameEntry] + QLatin1Char('\t')
                     + CutAtLineFeed(item.Value) + QLatin1Char('\t') + under + QLatin1Char('\t') + over
                     + QLatin1Char('\t') + item.Result);
    }
    // The join only separates lines; the last one needs its own ending.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void ExportMeasureFileProc(const QString& path, int slot)
{
    QString error;
    if (!WriteTextFileWhole(path, MeasureExportText(slot), error))
        ShowSaveFailure(SavedFile::Export, path, error);
}
