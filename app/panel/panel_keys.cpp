// The key table and the held keys' steps.
#include "panel/panel_keys.h"

#include <algorithm>
#include <cstring>

// Looks up the word a front-panel control sends and builds the command text from it. FindPanelKey
// turns a control's name into its table row, and KeyCommand turns the row into the plain command.
// For a held key that command is then passed to HeldKeyStepCommand, which adds the step. The table
// is constant, so the two open flags are the only state here that changes; the windows raise them
// in Form_Load and drop them in Form_Unload.
bool VirtualKeyboardOpen = false;
bool VirtualPanelOpen = false;

// The two horizontal position buttons send the word opposite to their names: the right-hand
// one moves the picture the instrument calls "decrease".
const std::array<PanelKeyRow, PanelKeyCount> PanelKeyTable{{
    {"VK_Measure", KeyKind::Key, "MEASURE"},
    {"VK_Acquire", KeyKind::Key, "ACQUIRE"},
    {"VK_Storage", KeyKind::Key, "STORAGE"},
    {"VK_Cursor", KeyKind::Key, "CURSOR"},
    {"VK_Display", KeyKind::Key, "DISPLAY"},
    {"VK_Utility", KeyKind::Key, "UTILITY"},
    {"VK_Auto", KeyKind::Key, "AUTO"},
    {"VK_Run", KeyKind::Key, "RUN"},
    {"VK_Menu_Off", KeyKind::Key, "MNUOFF"},
    {"VK_F1", KeyKind::Key, "F1"},
    {"VK_F2", KeyKind::Key, "F2"},
    {"VK_F3", KeyKind::Key, "F3"},
    {"VK_F4", KeyKind::Key, "F4"},
    {"VK_F5", KeyKind::Key, "F5"},
    {"VK_CH1", KeyKind::Key, "CHANNEL1"},
    {"VK_CH2", KeyKind::Key, "CHANNEL2"},
    {"VK_Math", KeyKind::Key, "MATH"},
    {"VK_Ref", KeyKind::Key, "REF"},
    {"VK_La", KeyKind::Key, "LA"},
    {"VK_CH_Off", KeyKind::Key, "OFF"},
    {"VK_TimeMenu", KeyKind::Key, "MNUTIME"},
    {"VK_Trig_Menu", KeyKind::Key, "MNUTRIG"},
    {"VK_Trig_50", KeyKind::Key, "TRIG%50"},
    {"VK_Trig_Force", KeyKind::Key, "FORCE"},
    {"VK_F_F", KeyKind::Button, "FUNCTION"},
    {"VK_P_V_P", KeyKind::Button, "PROMPT_V_POS"},
    {"VK_P_V", KeyKind::Button, "PROMPT_V"},
    {"VK_P_H_P", KeyKind::Button, "PROMPT_H_POS"},
    {"VK_P_H", KeyKind::Button, "PROMPT_H"},
    {"VK_P_L", KeyKind::Button, "PROMPT_TRIG_LVL"},
    {"VK_V_Inc", KeyKind::Button, "V_SCALE_INC"},
    {"VK_V_Dec", KeyKind::Button, "V_SCALE_DEC"},
    {"VK_H_Inc", KeyKind::Button, "H_SCALE_INC"},
    {"VK_H_Dec", KeyKind::Button, "H_SCALE_DEC"},
    {"VK_F_INC", KeyKind::Held, "+FUNCTION"},
    {"VK_F_DEC", KeyKind::Held, "-FUNCTION"},
    {"VK_V_Pos_Inc", KeyKind::Held, "V_POS_INC"},
    {"VK_V_Pos_Dec", KeyKind::Held, "V_POS_DEC"},
    {"VK_H_Pos_Inc", KeyKind::Held, "H_POS_DEC"},
    {"VK_H_Pos_Dec", KeyKind::Held, "H_POS_INC"},
    {"VK_Trig_Lvl_Inc", KeyKind::Held, "TRIG_LVL_INC"},
    {"VK_Trig_Lvl_Dec", KeyKind::Held, "TRIG_LVL_DEC"},
}};

const PanelKeyRow* FindPanelKey(const char* control)
{
    // A linear search with an exact, case-sensitive strcmp, so `control` must not be null. The
    // names in the table are unique, so the first match is the only one.
    const auto row = std::find_if(PanelKeyTable.begin(), PanelKeyTable.end(),
                                  [control](const PanelKeyRow& r) { return std::strcmp(r.control, control) == 0; });
    // The pointer leads into the constant table: it stays valid for the whole run and is not the
    // caller's to delete.
    return row == PanelKeyTable.end() ? nullptr : &*row;
}

QString KeyCommand(const PanelKeyRow& row)
{
    // The row of VK_Run gives ":KEY:RUN", and that of VK_H_Pos_Inc gives ":KEY:H_POS_DEC".
    return QStringLiteral(":KEY:") + QLatin1String(row.word);
}

QString HeldKeyStepCommand(const QString& heldKeyCommand, int step)
{
    // The number is written in plain decimal without digit grouping, whatever the locale. The step
    // is not range-checked here.
    return heldKeyCommand + QLatin1Char(' ') + QString::number(step);
}
