// The data-sheet file (.vnl): the sheet's name, the five window counts and the stored part of
// every window record, kind after kind and slot after slot, with the samples of the windows
// that hold data. One item a line, CR LF, in the order the writer and the reader share. No
// widgets here: the commands that show dialogs and rebuild windows are in sheet_commands.h.
#pragma once

#include <QString>

// "<CompanyName> <ModelName> Data Sheet" with the texts set at start-up.
QString DataSheetHeader();

// The file's whole text for the sheet as it stands. Line 26 of every waveform record holds
// whether the instrument now connected has the logic analyser.
QString DataSheetText();

enum class DataSheetReadOutcome {
    Read,
    CannotOpen,
    // Another header, a binary file, a count beyond its kind's limit or a point list longer
    // than the list arrays: nothing was taken from the file.
    Refused,
};
struct DataSheetReadResult {
    DataSheetReadOutcome outcome = DataSheetReadOutcome::CannotOpen;
    // The platform's description when the file cannot be opened.
    QString error;
};

// The text of a data-sheet file, already read; see ReadDataSheetFile.
class DataSheetContents {
public:
    // Reads and checks the file whole: nothing of the sheet changes here.
    DataSheetReadResult Load(const QString& path);
    // Puts what was read into the sheet's name, counts and records. An item that does not read
    // leaves its field as it was; a file cut short fills what precedes the cut.
    void Apply() const;

private:
    QString text;
};
