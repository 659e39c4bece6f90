// The texts of the shell's own dialogs and windows in both languages: the two document
// choosers, the options dialog, the splash window and the about box, one table per window,
// and the few texts those windows compose or show beside their tables. Pure data.
#pragma once

#include "common/window_texts.h"

extern const WindowTextTable NewDocTexts;
extern const WindowTextTable OpenDocTexts;
// The current-device line (labCurDevice) is followed by the chosen resource name.
extern const WindowTextTable OptionsTexts;
// The version lines (lblVersion) are followed by the program's version.
extern const WindowTextTable SplashTexts;
extern const WindowTextTable AboutTexts;

// The single entry of the device list when no instrument was found: "无设备" for language 0,
// "No Device" for every other value.
QString NoDeviceEntry(int language);
bool IsNoDeviceEntry(const QString& entry);

// The about box's engineering version, in this one language only.
inline const QString EngineeringVersionPrefix = QStringLiteral("当前工程模式版本号为：");
inline const QString EngineeringVersionSuffix = QStringLiteral(".00");

// The system-information dialog: its caption and the names of the facts it lists.
enum class SystemInfoText {
    Caption,
    OperatingSystem,
    Kernel,
    Architecture,
    QtVersion,
    Screen,
    TotalMemory,
    AvailableMemory,
    Close,
};
// The text in language 0 or 1; English for any other value, as the dialog always has words.
QString SystemInfoWord(SystemInfoText text, int language);
