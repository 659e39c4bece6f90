// The control file (.rmt): the whole control-settings record as 194 quoted lines, the header
// "<CompanyName> <ModelName> Controller" followed by the record's 193 saved texts in slot
// order. Reading and writing without windows; the commands that show boxes and dialogs are in
// ctrl_file_commands.h.
#pragma once

#include <QString>

#include "controller/ctrl_settings.h"

// "Tamsk Technologies,Inc. QX4400KM Controller" with the texts set at start-up.
QString CtrlFileHeader();

// The file's text: every item in double quotation marks on its own line, ended by CR LF. A
// double quotation mark or a control character in a slot (an instrument reply can carry one)
// is left out, so that every line reads back as the text that was written.
QString CtrlFileText(CtrlSettingsRecord& record);

enum class CtrlFileReadOutcome { Read, CannotOpen, BadHeader };
struct CtrlFileReadResult {
    CtrlFileReadOutcome outcome = CtrlFileReadOutcome::CannotOpen;
    // The platform's description when the file cannot be opened.
    QString error;
};

// Reads the file into `record` only when its header matches; the slots whose items are missing
// or fail keep their texts. Only a regular file is opened, and reading stops after the lines
// the record uses, line by line and with a bound on each line's length, so that no file,
// however large, exhausts memory; a pipe, a device, a folder or a binary file counts as a
// wrong header.
CtrlFileReadResult ReadCtrlFileInto(const QString& path, CtrlSettingsRecord& record);
