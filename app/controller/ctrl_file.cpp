// The control file's item rule, writer and reader.
#include "controller/ctrl_file.h"

#include "common/text_file.h"
#include "common/trace_colours.h"

namespace {

constexpr qsizetype CtrlFileLines = 1 + CtrlSavedTextCount;
// A saved text is a short setting word or value; a longer line is not a control file's.
constexpr qsizetype CtrlFileLineBytes = 4096;

} // namespace

QString CtrlFileHeader()
{
    return CompanyName + QLatin1Char(' ') + ModelName + QStringLiteral(" Controller");
}

QString CtrlFileText(CtrlSettingsRecord& record)
{
    QString text;
    const auto line = [&text](const QString& item) {
        text += QLatin1Char('"') + QuotableText(item) + QStringLiteral("\"\r\n");
    };
    line(CtrlFileHeader());
    for (const QString* saved : CtrlSavedTexts(record))
        line(*saved);
    return text;
}

CtrlFileReadResult ReadCtrlFileInto(const QString& path, CtrlSettingsRecord& record)
{
    CtrlFileReadResult result;
    const TextFileRead read = ReadTextFileLines(path, CtrlFileLines, CtrlFileLineBytes);
    if (read.outcome == TextFileOutcome::CannotOpen) {
        result.error = read.error;
        return result;
    }
    const QString text = read.lines.join(QLatin1Char('\n'));
    TextItemCursor items(text);
    const TextItem header = items.Next();
    if (read.outcome != TextFileOutcome::Read || !header.ok || header.text != CtrlFileHeader()) {
        result.outcome = CtrlFileReadOutcome::BadHeader;
        return result;
    }
    // A failed or missing item leaves its slot as it was.
    for (QString* saved : CtrlSavedTexts(record)) {
        if (items.AtEnd())
            break;
        if (const TextItem item = items.Next(); item.ok)
            *saved = item.text.toString();
    }
    result.outcome = CtrlFileReadOutcome::Read;
    return result;
}
