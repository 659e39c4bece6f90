// The control settings' single instance.
#include "controller/ctrl_settings.h"

CtrlSettingsRecord CtrlSettings;
