// The one reader and writer of the program's text files (data sheets, control files, the
// exports). Files are written in GB18030, the Chinese code page the instrument's other tools
// use (ASCII unchanged), whole through QSaveFile, so a failed write leaves the old file as it
// was; a save counts only when every write, the sync to the disk and the replacing of the old
// file went through. They are read as GB18030 too; only a file that begins with the UTF-8
// byte-order mark is read as UTF-8. Guessing UTF-8 from validity would misread short texts the
// program wrote itself ("全" is C8 AB in GB18030, also valid UTF-8). Reading opens only regular
// files and goes line by line within a bound, so no file can freeze the program or fill its
// memory.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

QByteArray EncodeGb18030(QStringView text);
// Bytes that are not valid GB18030 become U+FFFD.
QString DecodeGb18030(QByteArrayView bytes);

enum class TextEncoding { Gb18030, Utf8 };
// The UTF-8 byte-order mark that makes a file UTF-8.
inline constexpr qsizetype Utf8MarkBytes = 3;
QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// `text` without double quotation marks and control characters: what a quoted item of the
// program's text files can hold, so that it reads back as written.
QString QuotableText(const QString& text);

// The system's reason for the last failure of `device`; empty where it gave none (its error
// text is then the toolkit's "Unknown error", in the interface language or in English).
QString SystemReason(const QIODevice& device);

// Why a file in `folder` stops short at `size` bytes, for a file that the toolkit wrote and
// left short without a reason (the settings file, a PDF page): a trial file of one byte more,
// never kept, meets the same limit and gives the system's reason. The plain short-write text
// when the trial went through.
QString ReasonAFileStopsAt(const QString& folder, qint64 size);

// Writes `bytes` whole, or `text` encoded in GB18030 (line ends as the caller puts them).
// False with the system's reason in `error` (the plain short-write text where it gave none)
// when the file could not be written whole; the old file stays, and nothing is left beside it.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& error);
bool WriteTextFileWhole(const QString& path, const QString& text, QString& error);

// The same, piece by piece, for a text too large to build whole (a CSV export of a deep
// memory): the pieces are encoded as they come and go to the file in large blocks; the old
// file stays until Commit succeeds, and a writer given up without Commit leaves it too.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& path) : file_(path) {}
    // False with the system's reason when the file cannot be created.
    bool Open(QString& error);
    // Text is encoded in GB18030; bytes go as they are.
    void Write(QStringView text);
    void WriteBytes(QByteArrayView bytes);
    // The rest written, synced to the disk and the old file replaced; false with the reason of
    // the first failure, the old file kept.
    bool Commit(QString& error);

private:
    void WriteBlock();
    void Put(QByteArrayView bytes);

    QSaveFile file_;
    QByteArray block_;
    // The first failure's reason; empty while every write went through.
    QString failure_;
};

enum class TextFileOutcome {
    Read,
    CannotOpen, // the error text holds the system's reason
    // Not a text file of the program's: not a regular file (a pipe, a device, a folder), a NUL
    // byte, a line longer than allowed, or more than the reader's bound.
    Refused,
};

// A run of lines as they stand in the file, with their line ends.
struct TextLineRun {
    QByteArrayView bytes;
    qsizetype lines = 0;
    // Every line of the run ends with CR LF, as the program writes them.
    bool crLfEnded = true;
};

// Hands out the lines of a text file one at a time, reading the file in blocks as far as the
// lines asked for need and never past its bound. The first NUL byte or over-long line
// refuses the file, and so does a line that would need a byte past the bound; after that no
// more lines come. The UTF-8 mark, when there, is taken off before the first line.
class TextLineReader {
public:
    // Opens `path` when it names a regular file, without waiting on a pipe; reads nothing yet,
    // and never more than the first `limit` bytes.
    TextLineReader(const QString& path, qsizetype limit);

    TextFileOutcome Outcome() const { return outcome_; }
    const QString& Error() const { return error_; }
    // Known once the first line was asked for.
    TextEncoding Encoding() const { return encoding_; }

    // From now on no more than the file's first `bytes` bytes are read.
    void LimitTo(qsizetype bytes) { limit_ = bytes; }
    // The next line without its line end (LF or CR LF); nothing at the end of the file and
    // once the file is refused. The view holds until the next call.
    std::optional<QByteArrayView> NextLine(qsizetype maxLineBytes);
    // Up to `count` lines more (fewer at the end of the file), each of at most `maxLineBytes`
    // bytes, in one pass over their bytes, for long runs of short lines. The view holds until
    // the next call.
    TextLineRun NextLines(qsizetype count, qsizetype maxLineBytes);

private:
    void Start();
    // Reads the next block into the buffer; false when nothing more came.
    bool Fill();
    void Refuse() { outcome_ = TextFileOutcome::Refused; }

    QFile file_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qsizetype limit_ = 0;
    bool started_ = false;
    TextEncoding encoding_ = TextEncoding::Gb18030;
    TextFileOutcome outcome_ = TextFileOutcome::Read;
    QString error_;
};

struct TextFileRead {
    TextFileOutcome outcome = TextFileOutcome::CannotOpen;
    // The lines without their line ends, at most the number asked for.
    QStringList lines;
    QString error;
};

// Reads at most `maxLines` lines of at most `maxLineBytes` bytes each, so that no file, however
// large, is read further than the caller will use.
TextFileRead ReadTextFileLines(const QString& path, qsizetype maxLines, qsizetype maxLineBytes);

// The first item of a line as the program's files are read: leading blanks skipped; a quoted
// item runs to its closing mark, then to the next comma or the line end; an unquoted one to the
// next comma or the line end; an unclosed mark ends at the line end. Also where the line's next
// item starts, after that comma (-1 when none follows). The mark, the comma and the blank are
// never a byte of a GB18030 or UTF-8 multi-byte sequence, so this works alike on bytes and text.
template <typename View>
std::pair<View, qsizetype> FirstItemOfLine(View line)
{
    const qsizetype size = line.size();
    const auto find = [&line, size](char16_t mark, qsizetype from) {
        for (qsizetype i = from; i < size; ++i) {
            if (line[i] == mark)
                return i;
        }
        return qsizetype{-1};
    };
    qsizetype from = 0;
    while (from < size && line[from] == u' ')
        ++from;
    qsizetype comma = -1;
    View item;
    if (from < size && line[from] == u'"') {
        const qsizetype close = find(u'"', from + 1);
        if (close < 0) {
            item = line.sliced(from + 1);
        } else {
            item = line.sliced(from + 1, close - from - 1);
            comma = find(u',', close + 1);
        }
    } else {
        comma = find(u',', from);
        item = comma < 0 ? line.sliced(from) : line.sliced(from, comma - from);
    }
    return {item, comma < 0 ? -1 : comma + 1};
}

// One item of a text, by the rule above; one holding a control character is a failed read.
struct TextItem {
    QStringView text;
    bool ok = false;
};
bool HoldsControlCharacter(QStringView text);

// Hands out the items of a text one after the other, across its lines (CR LF or LF).
class TextItemCursor {
public:
    explicit TextItemCursor(QStringView text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }
    // The next item; a failed one at the end of the text.
    TextItem Next();

private:
    QStringView text_;
    qsizetype at_ = 0;
};
