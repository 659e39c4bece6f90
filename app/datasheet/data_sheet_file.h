// The data-sheet file (.vnl): the sheet's name, the five window counts and the stored part of
// every window record, kind after kind and slot after slot, with the samples of the windows
// that hold data. One item a line, CR LF, in the order the writer and the reader share. No
// widgets here: the commands that show dialogs and rebuild windows are in sheet_commands.h.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// "<CompanyName> <ModelName> Data Sheet" with the texts set at start-up.
QString DataSheetHeader();

// The file's bytes for the sheet as it stands, in GB18030. Line 26 of every waveform record
// holds whether the instrument now connected has the logic analyser.
QByteArray DataSheetBytes();

// The largest file a sheet with these window counts can be, from the largest record of each
// kind; the reader never reads further.
qint64 LargestDataSheetBytes(int wave, int measure, int data, int replay, int memWave);

enum class DataSheetReadOutcome {
    Read,
    CannotOpen,
    // Another header, not a regular file, a NUL byte or an over-long line, a count beyond its
    // kind's limit, a point list longer than the list arrays, or more than the largest sheet
    // of the counts: nothing was taken from the file.
    Refused,
};
struct DataSheetReadResult {
    DataSheetReadOutcome outcome = DataSheetReadOutcome::CannotOpen;
    // The platform's description when the file cannot be opened.
    QString error;
};

struct LoadedSheet;

// A data-sheet file, already read; see ReadDataSheetFile.
class DataSheetContents {
public:
    DataSheetContents();
    ~DataSheetContents();
    // Reads the sheet in one pass, line by line, into a sheet of its own and checks it: nothing
    // of the program's sheet changes here.
    DataSheetReadResult Load(const QString& path);
    // Puts what was read into the sheet's name, counts and records, once the old sheet's windows
    // are closed. An item that does not read leaves its field as it was; a file cut short fills
    // what precedes the cut.
    void Apply();

private:
    std::unique_ptr<LoadedSheet> loaded_;
};
