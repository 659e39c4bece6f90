// The one reader and writer of the program's text files (data sheets, control files, the
// exports). Files are written in GB18030, the Chinese code page the instrument's other tools
// use (ASCII unchanged), whole through QSaveFile, so a failed write leaves the old file as it
// was. A file that is valid UTF-8 is read as UTF-8, any other as GB18030.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QStringView>

QByteArray EncodeGb18030(const QString& text);
// Bytes that are not valid GB18030 become U+FFFD.
QString DecodeGb18030(const QByteArray& bytes);
// UTF-8 when the bytes are valid UTF-8, GB18030 otherwise.
QString DecodeFileText(const QByteArray& bytes);
bool IsValidUtf8(const QByteArray& bytes);

// `text` without double quotation marks and control characters: what a quoted item of the
// program's text files can hold, so that it reads back as written.
QString QuotableText(const QString& text);

// Writes `text` (line ends as the caller puts them) encoded in GB18030. False with the
// platform's error text in `error` when the file could not be written; the old file stays.
bool WriteTextFileWhole(const QString& path, const QString& text, QString& error);

// The same, piece by piece, for a text too large to build whole (a CSV export of a deep
// memory): the pieces are encoded as they come and go to the file in large blocks; the old
// file stays until Commit succeeds, and a writer given up without Commit leaves it too.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& path) : file_(path) {}
    // False with the platform's error text when the file cannot be created.
    bool Open(QString& error);
    void Write(QStringView text);
    // The rest written and the old file replaced; false with the error text, the old file kept.
    bool Commit(QString& error);

private:
    void WriteBlock();

    QSaveFile file_;
    QByteArray block_;
    bool failed_ = false;
};

struct TextFileRead {
    enum class Outcome {
        Read,       // lines holds the file's lines
        CannotOpen, // error holds the platform's error text
        NotText,    // a NUL byte or a line longer than allowed: a binary file
    };
    Outcome outcome = Outcome::CannotOpen;
    // The lines without their line ends (CR LF or LF), at most the number asked for.
    QStringList lines;
    QString error;
};

// Reads at most `maxLines` lines, line by line, so that no file, however large, is read
// further than the caller will use; a line of more than `maxLineBytes` bytes makes it NotText.
TextFileRead ReadTextFileLines(const QString& path, qsizetype maxLines, qsizetype maxLineBytes);

// Reads the whole file as text; NotText for a NUL byte or a line longer than `maxLineBytes`.
// For files whose every line is used, however many there are (the data sheet): the size of
// what is read is the size of the file, never a count the file announces.
struct TextFileWhole {
    TextFileRead::Outcome outcome = TextFileRead::Outcome::CannotOpen;
    QString text;
    QString error;
};
TextFileWhole ReadWholeTextFile(const QString& path, qsizetype maxLineBytes);

// One item of a text file as the program's files are read: leading blanks skipped; a quoted
// item runs to its closing mark, then to the next comma or the line end; an unquoted one to the
// next comma or the line end. An item never runs past its line end (an unclosed mark ends
// there), and one holding a control character is a failed read.
struct TextItem {
    QStringView text;
    bool ok = false;
};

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
