// The data list's export file.
#include "waveform/data_export.h"

#include "common/text_file.h"
#include "common/trace_colours.h"
#include "waveform/data_window_record.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");

} // namespace

QString DataExportText(const DataWindowRecord& record)
{
    // The header words stay English in every interface language.
    QString text = CompanyName + QStringLiteral(" -[Data]") + LineEnd;
    // Title, three blank lines, settings line, two blank lines, column heads and one blank line
    // make the nine heading lines.
    text += LineEnd + LineEnd + LineEnd;
    text += record.InfoLine + LineEnd;
    text += LineEnd + LineEnd;
    text += QStringLiteral("NO.\tTime\tVoltage") + LineEnd;
    text += LineEnd;
    // The count is clamped to what both text arrays hold, so every index below is valid even if
    // Points is larger. Element 0 is not listed.
    const int points = ListedPoints(record);
    for (int i = 1; i <= points; ++i) {
        text += QLatin1Char(' ') + QString::number(i) + QStringLiteral(" \t") + record.TimeTexts[i] + QLatin1Char('\t')
                + record.VoltTexts[i] + LineEnd;
    }
    return text;
}

bool ExportDataFile(const QString& path, int slot, QString& error)
{
    // Checked before DataWin is indexed; the refusal is reported through `error`, just like a
    // failed write.
    if (slot < 0 || slot >= DataSlotCount) {
        error = QStringLiteral("No data window holds slot %1.").arg(slot);
        return false;
    }
    return WriteTextFileWhole(path, DataExportText(DataWin[slot]), error);
}
