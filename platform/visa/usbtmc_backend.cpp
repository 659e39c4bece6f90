// The usbtmc backend: the driver returns one message per read and does its own time-out,
// set and cleared through its ioctls.
#include "platform/visa/usbtmc_backend.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/usb/tmc.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The driver refuses time-outs below 100 ms.
constexpr unsigned kDriverMinTimeoutMs = 100;

// A file that is missing or unreadable gives an empty string, which callers treat as an absent
// attribute.
std::string FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

std::optional<unsigned> HexId(const std::string& text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be hexadecimal digits: "00ff" gives 255, while "0x12" is refused because
    // parsing stops at the 'x'. The upper limit keeps an ID within the four digits the resource
    // name gives it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFF)
        return std::nullopt;
    return value;
}

// Number of a "usbtmcN" entry, or nothing for other entries.
std::optional<unsigned> NodeNumber(const std::string& entry)
{
    constexpr std::string_view prefix = "usbtmc";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    unsigned number = 0;
    const char* first = entry.data() + prefix.size();
    const char* last = entry.data() + entry.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // Digits must run to the end of the entry: "usbtmc12" gives 12, "usbtmc1a" gives nothing.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return number;
}

// Owns the descriptor of one device node. It transfers whole messages, while the base class calls
// ReceiveMessage and ClearDevice.
class UsbtmcBackend final : public MessageBackend
{
public:
    explicit UsbtmcBackend(int fd) : fd_(fd) {}
    ~UsbtmcBackend() override { close(fd_); }

    ViStatus Write(const unsigned char* buffer, ViUInt32 count, ViUInt32* written) override
    {
        *written = 0;
        ssize_t sent;
        do
            sent = write(fd_, buffer, count);
        while (sent < 0 && errno == EINTR);
        if (sent < 0)
            return StatusFromIoErrno(errno);
        *written = static_cast<ViUInt32>(sent);
        // A short write is reported as an error and the remainder is not sent by a second call;
        // *written then holds what the driver took.
        return static_cast<ViUInt32>(sent) == count ? VI_SUCCESS : VI_ERROR_IO;
    }

    ViStatus SetTimeout(int milliseconds) override
    {
        // The base class receives the requested value and the driver the raised one, so a request
        // for 20 ms is kept as 20 there but becomes 100 in the driver. The base value stays
        // changed even if the ioctl fails.
        VisaBackend::SetTimeout(milliseconds);
        __u32 driverMs = std::max<unsigned>(static_cast<unsigned>(milliseconds), kDriverMinTimeoutMs);
        return ioctl(fd_, USBTMC_IOCTL_SET_TIMEOUT, &driverMs) == 0 ? VI_SUCCESS : StatusFromIoErrno(errno);
    }

protected:
    ViStatus ReceiveMessage(std::vector<unsigned char>& message) override
    {
        // One byte more than the largest message, so that an overlong one shows itself.
        message.resize(kMaxMessageBytes + 1);
        ssize_t got;
        do
            got = read(fd_, message.data(), message.size());
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            message.clear();
            return StatusFromIoErrno(errno);
        }
        // The buffer was sized for the largest case, so it is cut to the bytes received; a read of
        // 0 bytes gives an empty message with success.
        message.resize(static_cast<std::size_t>(got));
        // Reaching the extra byte means the message was over the limit, so it is dropped whole
        // instead of being passed on cut short.
        if (message.size() > kMaxMessageBytes) {
            message.clear();
            return VI_ERROR_IO;
        }
        return VI_SUCCESS;
    }

    ViStatus ClearDevice() override
    {
        return ioctl(fd_, USBTMC_IOCTL_CLEAR) == 0 ? VI_SUCCESS : StatusFromIoErrno(errno);
    }

private:
    int fd_;
};

} // namespace

std::vector<VisaResource> ListUsbtmcResources()
{
    const std::string classFolder = SysfsRoot() + "/class/usbmisc";
    // Sorting on the number first puts usbtmc2 before usbtmc10, which sorting by text would not.
    std::vector<std::pair<unsigned, std::string>> nodes;
    if (DIR* folder = opendir(classFolder.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            if (const auto number = NodeNumber(entry->d_name))
                nodes.emplace_back(*number, entry->d_name);
        }
        closedir(folder);
    }
    std::sort(nodes.begin(), nodes.end());

    std::vector<VisaResource> resources;
    for (const auto& [number, node] : nodes) {
        // "device" leads to the USB interface; its parent folder is the USB device.
        const std::string usbDevice = classFolder + "/" + node + "/device/../";
        // The path must go to the system as written: "device" is a link, and ".." applies to the
        // folder it leads to. Shortening the text beforehand would end in the class folder's own
        // entry.
        const auto vendor = HexId(FirstLine(usbDevice + "idVendor"));
        const auto product = HexId(FirstLine(usbDevice + "idProduct"));
        // The resource name is built from both IDs, so a node lacking either one is left out.
        if (!vendor || !product)
            continue;
        std::string serial = FirstLine(usbDevice + "serial");
        if (serial.empty())
            serial = node;  // a device without a serial number is told apart by its node
        // The text takes 22 characters and a terminator, since each ID has four digits at most.
        char ids[32];
        std::snprintf(ids, sizeof ids, "USB0::0x%04X::0x%04X::", *vendor, *product);
        resources.push_back({ids + serial + "::INSTR", DevRoot() + "/" + node, ResourceKind::Usbtmc});
    }
    return resources;
}

ViStatus OpenUsbtmcBackend(const std::string& node, std::unique_ptr<VisaBackend>& backend)
{
    // Opened without O_NONBLOCK, unlike the serial port, because here the driver does the waiting
    // and ends it by its own time-out.
    const int fd = open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return StatusFromOpenErrno(errno);
    auto usbtmc = std::make_unique<UsbtmcBackend>(fd);
    // Best effort: the driver's own default stays if it refuses.
    usbtmc->SetTimeout(kDefaultTimeoutMs);
    // The caller's pointer is replaced at this point and not before, so a failed open leaves it as
    // it was.
    backend = std::move(usbtmc);
    return VI_SUCCESS;
}
