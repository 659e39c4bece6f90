// GB18030 through glibc's iconv, the whole-file writer that checks every write, and the bounded
// line reader.
#include "common/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/interface_texts.h"
#include "common/regular_file.h"
#include "common/save_failure.h"

namespace {

// Runs one iconv conversion over all of `input`; a byte that cannot be converted is replaced
// by `replacement` and skipped.
QByteArray Convert(const char* to, const char* from, QByteArrayView input, const QByteArray& replacement)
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

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
// Blocks grow from 64 kB, so that a file refused at its first line costs one small read, to
// 1 MB, so that a large file costs few reads.
constexpr qsizetype FirstBlockBytes = 1 << 16;
constexpr qsizetype ReadBlockBytes = 1 << 20;
constexpr qsizetype WriterBlockBytes = 1 << 18;

} // namespace

QByteArray EncodeGb18030(QStringView text)
{
    if (QtPrivate::isAscii(text))
        return text.toLatin1();
    // Every Unicode character has a GB18030 form, so nothing is replaced in practice.
    return Convert("GB18030", "UTF-8", text.toUtf8(), QByteArrayLiteral("?"));
}

QString DecodeGb18030(QByteArrayView bytes)
{
    if (QtPrivate::isAscii(QLatin1StringView(bytes.data(), bytes.size())))
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(Convert("UTF-8", "GB18030", bytes, QByteArrayLiteral("\xEF\xBF\xBD")));
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : DecodeGb18030(bytes);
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

QString SystemReason(const QIODevice& device)
{
    const QString reason = device.errorString();
    const char* const unknown = "Unknown error";
    if (reason == QLatin1String(unknown) || reason == QCoreApplication::translate("QIODevice", unknown))
        return QString();
    return reason;
}

namespace {

// The reason of a failed write: the system's, or the plain statement where it gave none.
QString ReasonOrShortWrite(const QIODevice& device)
{
    const QString reason = SystemReason(device);
    return reason.isEmpty() ? ShortWriteText(Language) : reason;
}

// Writes all of `bytes`. A write the file system cut short sets no errno, so the rest is
// written again: that write fails with the system's reason, or goes on where the room came back.
bool WriteAll(QIODevice& device, QByteArrayView bytes, QString& error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            error = ReasonOrShortWrite(device);
            return false;
        }
        done += written;
    }
    return true;
}

// Unbuffered, so that each write reaches the file at once and answers for itself: this Qt's
// commit() flushes a buffered last part without looking at the result, and would put a short
// file in place of the old one.
constexpr QIODevice::OpenMode WholeFileMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

} // namespace

QString ReasonAFileStopsAt(const QString& folder, qint64 size)
{
    // Never committed: the trial leaves nothing behind.
    QSaveFile trial(QDir(folder).filePath(QStringLiteral(".Varnelight-trial")));
    QString error;
    if (!trial.open(WholeFileMode))
        error = ReasonOrShortWrite(trial);
    else if (WriteAll(trial, QByteArray(size + 1, ' '), error))
        error = ShortWriteText(Language);
    trial.cancelWriting();
    return error;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    TextFileWriter writer(path);
    if (!writer.Open(error))
        return false;
    writer.WriteBytes(bytes);
    return writer.Commit(error);
}

bool WriteTextFileWhole(const QString& path, const QString& text, QString& error)
{
    return WriteFileWhole(path, EncodeGb18030(text), error);
}

bool TextFileWriter::Open(QString& error)
{
    if (file_.open(WholeFileMode))
        return true;
    error = ReasonOrShortWrite(file_);
    return false;
}

void TextFileWriter::Write(QStringView text)
{
    WriteBytes(EncodeGb18030(text));
}

void TextFileWriter::Put(QByteArrayView bytes)
{
    if (failure_.isEmpty())
        WriteAll(file_, bytes, failure_);
}

void TextFileWriter::WriteBytes(QByteArrayView bytes)
{
    // A large piece goes to the file as it stands, without a copy into the block.
    if (block_.isEmpty() && bytes.size() >= WriterBlockBytes) {
        Put(bytes);
        return;
    }
    block_.append(bytes);
    if (block_.size() >= WriterBlockBytes)
        WriteBlock();
}

void TextFileWriter::WriteBlock()
{
    Put(block_);
    block_.clear();
}

bool TextFileWriter::Commit(QString& error)
{
    WriteBlock();
    // commit() syncs too but ignores a failed sync; a disk that reports its failure only here
    // (a quota, a network file system) must fail the save as well.
    if (failure_.isEmpty() && ::fsync(file_.handle()) != 0)
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
    if (failure_.isEmpty() && file_.commit())
        return true;
    error = failure_.isEmpty() ? ReasonOrShortWrite(file_) : failure_;
    file_.cancelWriting();
    return false;
}

TextLineReader::TextLineReader(const QString& path, qsizetype limit) : file_(path), limit_(limit)
{
    switch (OpenRegularFileForReading(file_, error_)) {
    case RegularFileOpen::Opened:
        break;
    case RegularFileOpen::CannotOpen:
        outcome_ = TextFileOutcome::CannotOpen;
        break;
    case RegularFileOpen::NotRegular:
        outcome_ = TextFileOutcome::Refused;
        break;
    }
}

bool TextLineReader::Fill()
{
    if (!file_.isOpen() || outcome_ != TextFileOutcome::Read)
        return false;
    const qsizetype room = limit_ - buffer_.size();
    if (room <= 0) {
        // The bound is reached: more of the file would be more than any file of its kind.
        if (!file_.atEnd())
            Refuse();
        return false;
    }
    const qsizetype block = std::min({room, ReadBlockBytes, std::max(FirstBlockBytes, buffer_.size())});
    const qsizetype before = buffer_.size();
    // A regular file's size is known: one allocation for all of it that the bound lets in.
    if (buffer_.capacity() < before + block)
        buffer_.reserve(std::min(limit_, std::max({before + block, 2 * buffer_.capacity(), file_.size()})));
    buffer_.resize(before + block);
    const qint64 got = file_.read(buffer_.data() + before, block);
    buffer_.resize(before + std::max<qint64>(got, 0));
    if (got < 0) {
        outcome_ = TextFileOutcome::CannotOpen;
        error_ = file_.errorString();
    }
    return got > 0;
}

void TextLineReader::Start()
{
    started_ = true;
    while (buffer_.size() < Utf8MarkBytes && Fill()) {
    }
    if (QByteArrayView(buffer_).startsWith(Utf8Mark)) {
        encoding_ = TextEncoding::Utf8;
        at_ = Utf8MarkBytes;
    }
}

std::optional<QByteArrayView> TextLineReader::NextLine(qsizetype maxLineBytes)
{
    if (!started_)
        Start();
    if (outcome_ != TextFileOutcome::Read)
        return std::nullopt;
    // Room for the line and its CR LF: a line feed further on makes the line too long.
    const qsizetype room = maxLineBytes + 2;
    qsizetype searched = at_;
    qsizetype end = -1;
    while (end < 0) {
        const qsizetype window = std::min(buffer_.size(), at_ + room);
        const char* from = buffer_.constData() + searched;
        if (const void* feed = std::memchr(from, '\n', static_cast<std::size_t>(window - searched))) {
            end = static_cast<const char*>(feed) - buffer_.constData();
            break;
        }
        searched = window;
        if (window == at_ + room) {
            Refuse();
            return std::nullopt;
        }
        if (!Fill()) {
            if (outcome_ != TextFileOutcome::Read || at_ == buffer_.size())
                return std::nullopt;
            end = buffer_.size();
        }
    }
    QByteArrayView line(buffer_.constData() + at_, end - at_);
    at_ = std::min(end + 1, buffer_.size());
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > maxLineBytes || std::memchr(line.data(), '\0', static_cast<std::size_t>(line.size()))) {
        Refuse();
        return std::nullopt;
    }
    return line;
}

TextLineRun TextLineReader::NextLines(qsizetype count, qsizetype maxLineBytes)
{
    if (!started_)
        Start();
    TextLineRun run;
    const qsizetype first = at_;
    qsizetype lineStart = at_;
    qsizetype i = at_;
    while (run.lines < count && outcome_ == TextFileOutcome::Read) {
        // One tight pass over what the buffer holds; Fill may move the buffer, the positions stay.
        const char* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        for (; i < size && run.lines < count; ++i) {
            const char c = data[i];
            if (c == '\n') {
                const bool cr = i > lineStart && data[i - 1] == '\r';
                if (i - lineStart - cr > maxLineBytes)
                    break;
                run.crLfEnded = run.crLfEnded && cr;
                ++run.lines;
                lineStart = i + 1;
            } else if (c == '\0') {
                break;
            }
        }
        at_ = lineStart;
        if (run.lines == count)
            break;
        // A NUL byte or an over-long line, found without reading the rest of a huge line.
        if (i < size || i - lineStart > maxLineBytes + 1) {
            Refuse();
            break;
        }
        if (Fill())
            continue;
        if (outcome_ == TextFileOutcome::Read && i > lineStart) {
            // The file's last line, without a line end.
            run.crLfEnded = false;
            ++run.lines;
            at_ = i;
            if (i - lineStart - (buffer_.at(i - 1) == '\r') > maxLineBytes)
                Refuse();
        }
        break;
    }
    if (outcome_ != TextFileOutcome::Read)
        return {};
    run.bytes = QByteArrayView(buffer_.constData() + first, at_ - first);
    return run;
}

TextFileRead ReadTextFileLines(const QString& path, qsizetype maxLines, qsizetype maxLineBytes)
{
    TextFileRead result;
    TextLineReader reader(path, Utf8MarkBytes + maxLines * (maxLineBytes + 2));
    while (result.lines.size() < maxLines) {
        const std::optional<QByteArrayView> line = reader.NextLine(maxLineBytes);
        if (!line)
            break;
        result.lines.append(DecodeText(*line, reader.Encoding()));
    }
    result.outcome = reader.Outcome();
    result.error = reader.Error();
    if (result.outcome != TextFileOutcome::Read)
        result.lines.clear();
    return result;
}

bool HoldsControlCharacter(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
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
    const auto [text, next] = FirstItemOfLine(line);
    // The next item starts after the comma that ends this one, or on the next line.
    at_ = next < 0 ? end + 1 : at_ + next;
    return {text, !HoldsControlCharacter(text)};
}
