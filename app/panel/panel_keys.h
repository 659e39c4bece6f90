// The front panel's keys as the virtual keyboard and the virtual panel send them: the key
// table, the held keys' growing steps and the two windows' open flags. No widgets here.
#pragma once

#include <QString>

#include <array>

// A key sends once when clicked, and so does a button; a held key sends on its press and at
// every repeat tick while it stays down, and nothing on its click.
enum class KeyKind { Key, Button, Held };

struct PanelKeyRow {
    const char* control; // the control's name in both windows
    KeyKind kind;
    const char* word;    // the command is ":KEY:" followed by it
};

constexpr int PanelKeyCount = 42;
extern const std::array<PanelKeyRow, PanelKeyCount> PanelKeyTable;

// The row of a control name; null for a name the table does not hold.
const PanelKeyRow* FindPanelKey(const char* control);

// ":KEY:" and the row's word.
QString KeyCommand(const PanelKeyRow& row);

// The FORCE key's control, and the command it sends from the panel instead of its key
// command: the trigger is forced without the ":KEY" prefix.
inline constexpr const char* ForceKeyControl = "VK_Trig_Force";
inline const QString PanelForceCommand = QStringLiteral(":FORCETRIG");

// The repeat of a held key: a tick every 200 ms, counted up to 60000.
constexpr int ButtonPressIntervalMs = 200;
constexpr int HeldKeyTickLimit = 60000;

// A tick sends the step HeldRepeatSteps gives for the tick count after its increment.
// The held key's command with its step: ":KEY:V_POS_INC 20".
QString HeldKeyStepCommand(const QString& heldKeyCommand, int step);

// Set while the keyboard or the panel is loaded: the analyser switch reaches their LA key.
extern bool VirtualKeyboardOpen;
extern bool VirtualPanelOpen;
