// What Set Trig to 50% reads back after ":TRIG%50": the active trigger's source and level
// (each alternate channel's level under the alternate trigger) into the control settings
// and their nodes.
#pragma once

void ReadBackTriggerAtHalf();
