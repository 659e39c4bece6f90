// The resources a session can open: real usbtmc devices and serial ports, and the extra
// resources named in VARNELIGHT_VISA_RESOURCES ("NAME=PATH" entries separated by ';').
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class ResourceKind { Usbtmc, Serial, Seqpacket };

struct VisaResource
{
    std::string name;  // the VISA resource name
    std::string path;  // device node, tty or socket path
    ResourceKind kind;
};

// sysfs and /dev, movable for tests by VARNELIGHT_SYSFS_ROOT and VARNELIGHT_DEV_ROOT.
std::string SysfsRoot();
std::string DevRoot();

// The extra resources of the environment: a USB0:: name is a seqpacket socket, an ASRL name
// a tty path; entries of any other form are skipped.
std::vector<VisaResource> ListExtraResources();

// Real devices first (usbtmc, then serial ports), then the extra resources; an extra
// resource replaces a real one of the same name.
std::vector<VisaResource> ListResources();

// The resource of that name (letter case ignored). Beyond the listed ones, an
// "ASRL<absolute tty path>::INSTR" name stands for that serial device.
std::optional<VisaResource> FindResource(const std::string& name);

bool SameResourceName(const std::string& a, const std::string& b);
