// GB18030 through glibc's iconv, the whole-file writer and the bounded line reader.
#include "common/text_file.h"

#include <QFile>
#include <QSaveFile>

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// Runs one iconv conversion over all of `input`; a byte that cannot be converted is replaced
// by `replacement` and skipped.
QByteArray Convert(const char* to, const char* from, const QByteArray& input, const QByteArray& replacement)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray output;
    output.reserve(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<qsizetype>(out - buffer));
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // An invalid or cut-off sequence: replace one byte and go on.
        output.append(replacement);
        ++in;
        --inLeft;
    }
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<qsizetype>(out - buffer));
    iconv_close(converter);
    return output;
}

} // namespace

bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        int follow = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (end - p <= follow)
            return false;
        for (int i = 1; i <= follow; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t Lowest[] = {0, 0x80, 0x800, 0x10000};
        if (code < Lowest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += follow + 1;
    }
    return true;
}

QByteArray EncodeGb18030(const QString& text)
{
    // Every Unicode character has a GB18030 form, so nothing is replaced in practice.
    return Convert("GB18030", "UTF-8", text.toUtf8(), QByteArrayLiteral("?"));
}

QString DecodeGb18030(const QByteArray& bytes)
{
    return QString::fromUtf8(Convert("UTF-8", "GB18030", bytes, QByteArrayLiteral("\xEF\xBF\xBD")));
}

QString DecodeFileText(const QByteArray& bytes)
{
    return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeGb18030(bytes);
}

QString QuotableText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char('"') && c.category() != QChar::Other_Control)
            kept.append(c);
    }
    return kept;
}

bool WriteTextFileWhole(const QString& path, const QString& text, QString& error)
{
    TextFileWriter writer(path);
    if (!writer.Open(error))
        return false;
    writer.Write(text);
    return writer.Commit(error);
}

namespace {

constexpr qsizetype WriterBlockBytes = 1 << 18;

} // namespace

bool TextFileWriter::Open(QString& error)
{
    if (file_.open(QIODevice::WriteOnly))
        return true;
    error = file_.errorString();
    return false;
}

void TextFileWriter::Write(QStringView text)
{
    // ASCII is the same in GB18030: most pieces need no conversion.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    block_.append(ascii ? text.toLatin1() : EncodeGb18030(text.toString()));
    if (block_.size() >= WriterBlockBytes)
        WriteBlock();
}

void TextFileWriter::WriteBlock()
{
    if (!failed_ && file_.write(block_) != block_.size())
        failed_ = true;
    block_.clear();
}

bool TextFileWriter::Commit(QString& error)
{
    WriteBlock();
    if (!failed_ && file_.commit())
        return true;
    error = file_.errorString();
    file_.cancelWriting();
    return false;
}

TextFileRead ReadTextFileLines(const QString& path, qsizetype maxLines, qsizetype maxLineBytes)
{
    TextFileRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    QList<QByteArray> raw;
    QByteArray all;
    while (raw.size() < maxLines && !file.atEnd()) {
        // Room for the line, its CR LF and one byte more, which tells a line that is too long
        // from one that just fits (readLine counts the terminating zero too).
        QByteArray line = file.readLine(maxLineBytes + 4);
        const bool ended = line.endsWith('\n');
        if (ended)
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > maxLineBytes || (!ended && !file.atEnd()) || line.contains('\0')) {
            result.outcome = TextFileRead::Outcome::NotText;
            return result;
        }
        all.append(line).append('\n');
        raw.append(std::move(line));
    }
    const bool utf8 = IsValidUtf8(all);
    result.lines.reserve(raw.size());
    for (const QByteArray& line : raw)
        result.lines.append(utf8 ? QString::fromUtf8(line) : DecodeGb18030(line));
    result.outcome = TextFileRead::Outcome::Read;
    return result;
}

TextFileWhole ReadWholeTextFile(const QString& path, qsizetype maxLineBytes)
{
    TextFileWhole result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] == '\0') {
            result.outcome = TextFileRead::Outcome::NotText;
            return result;
        }
        if (i == bytes.size() || bytes[i] == '\n') {
            const qsizetype length = i - lineStart - (i > lineStart && bytes[i - 1] == '\r' ? 1 : 0);
            if (length > maxLineBytes) {
                result.outcome = TextFileRead::Outcome::NotText;
                return result;
            }
            lineStart = i + 1;
        }
    }
    result.text = DecodeFileText(bytes);
    result.outcome = TextFileRead::Outcome::Read;
    return result;
}

TextItem TextItemCursor::Next()
{
    if (AtEnd())
        return {};
    const qsizetype feed = text_.indexOf(u'\n', at_);
    const qsizetype end = feed < 0 ? text_.size() : feed;
    // The rest of the item's own line, without its CR.
    QStringView line = text_.sliced(at_, end - at_);
    if (line.endsWith(u'\r'))
        line.chop(1);
    qsizetype from = 0;
    while (from < line.size() && line[from] == u' ')
        ++from;
    TextItem item;
    // Where the next item starts: after the comma that ends this one, or on the next line.
    qsizetype next = end + 1;
    if (from < line.size() && line[from] == u'"') {
        const qsizetype close = line.indexOf(u'"', from + 1);
        if (close < 0) {
            item.text = line.sliced(from + 1);
        } else {
            item.text = line.sliced(from + 1, close - from - 1);
            const qsizetype comma = line.indexOf(u',', close + 1);
            if (comma >= 0)
                next = at_ + comma + 1;
        }
    } else {
        const qsizetype comma = line.indexOf(u',', from);
        item.text = comma < 0 ? line.sliced(from) : line.sliced(from, comma - from);
        if (comma >= 0)
            next = at_ + comma + 1;
    }
    item.ok = std::none_of(item.text.cbegin(), item.text.cend(),
                           [](QChar c) { return c.category() == QChar::Other_Control; });
    at_ = next;
    return item;
}
