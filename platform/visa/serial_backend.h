// Serial ports through termios (8N1, raw, no flow control), named ASRL<device path>::INSTR.
#pragma once

#include "platform/visa/resource_list.h"
#include "platform/visa/visa_backend.h"

#include <memory>
#include <string>
#include <vector>

// The serial ports sysfs knows of (ttyS*, ttyUSB*, ttyACM* with a device behind them; a
// ttyS port the kernel found no UART for is left out), in name order.
std::vector<VisaResource> ListSerialResources();

// Opens a tty at `path`; anything that is not a terminal is refused.
ViStatus OpenSerialBackend(const std::string& path, std::unique_ptr<VisaBackend>& backend);
