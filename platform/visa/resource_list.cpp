// Gathering the resource list from sysfs and the environment, and looking names up in it.
#include "platform/visa/resource_list.h"

#include "platform/visa/serial_backend.h"
#include "platform/visa/usbtmc_backend.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

// Builds one list of openable resources from the usbtmc scan, the serial scan and the entries of
// an environment variable, and looks names up in it without regard to letter case. Nothing is
// cached: each listing or lookup reads sysfs and the environment again. A variable that is set but
// empty counts as unset, so the fallback applies.
std::string EnvironmentOr(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : fallback;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && SameResourceName(std::string(text.substr(0, prefix.size())), std::string(prefix));
}

} // namespace

std::string SysfsRoot()
{
    return EnvironmentOr("VARNELIGHT_SYSFS_ROOT", "/sys");
}

std::string DevRoot()
{
    return EnvironmentOr("VARNELIGHT_DEV_ROOT", "/dev");
}

bool SameResourceName(const std::string& a, const std::string& b)
{
    // The four-iterator form also compares lengths, so a name that is merely the start of the
    // other is not equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<VisaResource> ListExtraResources()
{
    std::vector<VisaResource> extras;
    const std::string entries = EnvironmentOr("VARNELIGHT_VISA_RESOURCES", "");
    std::size_t start = 0;
    while (start <= entries.size()) {
        std::size_t end = entries.find(';', start);
        if (end == std::string::npos)
            end = entries.size();
        const std::string_view entry = std::string_view(entries).substr(start, end - start);
        const std::size_t equals = entry.find('=');
        // The first '=' divides the entry, so a path may contain further ones; an empty name or an
        // empty path drops the entry.
        if (equals != std::string_view::npos && equals > 0 && equals + 1 < entry.size()) {
            std::string name(entry.substr(0, equals));
            std::string path(entry.substr(equals + 1));
            if (StartsWithNoCase(name, "USB0::"))
                extras.push_back({std::move(name), std::move(path), ResourceKind::Seqpacket});
            else if (StartsWithNoCase(name, "ASRL"))
                extras.push_back({std::move(name), std::move(path), ResourceKind::Serial});
        }
        start = end + 1;
    }
    return extras;
}

std::vector<VisaResource> ListResources()
{
    std::vector<VisaResource> resources = ListUsbtmcResources();
    for (VisaResource& port : ListSerialResources())
        resources.push_back(std::move(port));
    for (VisaResource& extra : ListExtraResources()) {
        // The list already holds the extras added before this one, so of two extras with the same
        // name the later one stays. The replacement goes to the end of the list, not to the place
        // of the erased entry.
        std::erase_if(resources, [&](const VisaResource& real) { return SameResourceName(real.name, extra.name); });
        resources.push_back(std::move(extra));
    }
    return resources;
}

std::optional<VisaResource> FindResource(const std::string& name)
{
    for (const VisaResource& resource : ListResources()) {
        if (SameResourceName(resource.name, name))
            return resource;
    }
    constexpr std::string_view prefix = "ASRL/";
    constexpr std::string_view suffix = "::INSTR";
    // The strict comparison demands at least one character between the slash and the suffix.
    if (name.size() > prefix.size() + suffix.size() && StartsWithNoCase(name, prefix)
        && SameResourceName(name.substr(name.size() - suffix.size()), std::string(suffix))) {
        // The path keeps the slash that ends the prefix: "ASRL/dev/ttyS0::INSTR" has 21
        // characters, so 21 - 7 - 4 = 10 are taken from position 4, giving "/dev/ttyS0".
        return VisaResource{name, name.substr(prefix.size() - 1, name.size() - suffix.size() - (prefix.size() - 1)),
                            ResourceKind::Serial};
    }
    return std::nullopt;
}
