// USB instruments through the Linux usbtmc driver (/dev/usbtmcN), named from sysfs as
// USB0::0xVVVV::0xPPPP::SERIAL::INSTR.
#pragma once

#include "platform/visa/resource_list.h"
#include "platform/visa/visa_backend.h"

#include <memory>
#include <string>
#include <vector>

// The usbtmc devices under <sysfs>/class/usbmisc, in the order of their numbers.
std::vector<VisaResource> ListUsbtmcResources();

ViStatus OpenUsbtmcBackend(const std::string& node, std::unique_ptr<VisaBackend>& backend);
