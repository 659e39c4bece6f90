// The trigger pattern of the control settings.
#include "controller/ctrl_trigger_pattern.h"

#include "controller/ctrl_settings.h"
#include "link/command_layer.h"
#include "link/trigger_pattern.h"

// Hands both code arrays over with the method text and leaves the choice to TriggerPatternCommand;
// the record must be up to date beforehand.
void SendTriggerPattern(std::uint8_t& preferredChannel)
{
    SendCommand(TriggerPatternCommand(CtrlSettings.TriggerMethod, CtrlSettings.PatternCode,
                                      CtrlSettings.DurationCode, preferredChannel));
}
