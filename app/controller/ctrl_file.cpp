// The control file's item rule, writer and reader.
#include "controller/ctrl_file.h"

#include "common/text_file.h"
#include "common/trace_colours.h"

#include <algorithm>

namespace {

constexpr qsizetype CtrlFileLines = 1 + CtrlSavedTextCount;
// A saved text is a short setting word or value; a longer line is not a control file's.
constexpr qsizetype CtrlFileLineBytes = 4096;

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QString Savable(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char('"') && !IsControl(c))
            kept.append(c);
    }
    return kept;
}

} // namespace

QString CtrlFileHeader()
{
    return CompanyName + QLatin1Char(' ') + ModelName + QStringLiteral(" Controller");
}

QString CtrlFileText(CtrlSettingsRecord& record)
{
    QString text;
    const auto line = [&text](const QString& item) {
        text += QLatin1Char('"') + Savable(item) + QStringLiteral("\"\r\n");
    };
    line(CtrlFileHeader());
    for (const QString* saved : CtrlSavedTexts(record))
        line(*saved);
    return text;
}

std::vector<CtrlFileItem> SplitCtrlFileItems(const QStringList& lines)
{
    std::vector<CtrlFileItem> items;
    for (const QString& line : lines) {
        qsizetype at = 0;
        for (;;) {
            while (at < line.size() && line[at] == QLatin1Char(' '))
                ++at;
            CtrlFileItem item;
            // Where the comma that ends this item stands; -1 when the line end does.
            qsizetype comma = -1;
            if (at < line.size() && line[at] == QLatin1Char('"')) {
                const qsizetype close = line.indexOf(QLatin1Char('"'), at + 1);
                item.text = close < 0 ? line.mid(at + 1) : line.mid(at + 1, close - at - 1);
                comma = close < 0 ? -1 : line.indexOf(QLatin1Char(','), close + 1);
            } else {
                comma = line.indexOf(QLatin1Char(','), at);
                item.text = comma < 0 ? line.mid(at) : line.mid(at, comma - at);
            }
            item.ok = std::none_of(item.text.cbegin(), item.text.cend(), IsControl);
            items.push_back(std::move(item));
            if (comma < 0)
                break;
            at = comma + 1;
        }
    }
    return items;
}

CtrlFileReadResult ReadCtrlFileInto(const QString& path, CtrlSettingsRecord& record)
{
    CtrlFileReadResult result;
    const TextFileRead read = ReadTextFileLines(path, CtrlFileLines, CtrlFileLineBytes);
    if (read.outcome == TextFileRead::Outcome::CannotOpen) {
        result.error = read.error;
        return result;
    }
    const std::vector<CtrlFileItem> items
        = read.outcome == TextFileRead::Outcome::Read ? SplitCtrlFileItems(read.lines) : std::vector<CtrlFileItem>{};
    if (items.empty() || !items.front().ok || items.front().text != CtrlFileHeader()) {
        result.outcome = CtrlFileReadOutcome::BadHeader;
        return result;
    }
    const auto texts = CtrlSavedTexts(record);
    for (std::size_t i = 0; i < texts.size() && i + 1 < items.size(); ++i) {
        if (items[i + 1].ok)
            *texts[i] = items[i + 1].text;
    }
    result.outcome = CtrlFileReadOutcome::Read;
    return result;
}
