// Reading the trigger settings back from the instrument after the method or an alternate
// channel's type changed, and the method change itself. The read-backs only query (the
// alternate one also selects its channel) and write no node: the caller rebuilds the tree or
// rewrites the nodes.
#pragma once

#include <QString>

#include <cstdint>

// The items of the method in CtrlSettings.TriggerMethod, then the holdoff.
void GetTriggerMethod();
// The alternate-trigger items of CH1 when `channel` is 1, else of CH2, by the channel's
// stored type.
void GetTriggerAltTrigType(std::uint8_t& channel);

// The value dialog's method change: sends the method, stores the choice, reads the new
// method's settings back, rebuilds the tree keeping its expanded states and shows the new
// Method node.
void ChangeTriggerMethod(const QString& chosen);
