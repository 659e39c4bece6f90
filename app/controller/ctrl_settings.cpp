// The control settings' single instance.
#include "controller/ctrl_settings.h"

#include "link/connection.h"

CtrlSettingsRecord CtrlSettings;

namespace {

// The connection's maths display word lands in the record. The pointer is constant-initialised,
// so setting it here during start-up cannot be undone by the link's own initialisation.
const bool MathDisplayStoreInstalled =
    (StoreMathDisplay = [](const QString& onOffWord) { CtrlSettings.MathDisplay = onOffWord; }, true);

} // namespace
