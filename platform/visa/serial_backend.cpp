// The serial backend: a read ends at the line feed, at the count or at the time-out. Bytes
// that arrive beyond the line feed wait in the backend for the next read.
#include "platform/visa/serial_backend.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Finds serial ports through sysfs and exchanges bytes with them over a non-blocking descriptor,
// where poll does the waiting under a deadline. Opening checks for a terminal, hands the
// descriptor to a backend object and puts the line into raw mode at the default speed before the
// caller receives it. Reading moves whatever the driver has into a pending buffer and serves the
// caller from there, so bytes left by one read come first in the next. Clearing empties that
// buffer together with the driver's queues.
constexpr ViUInt32 kDefaultBaud = 9600;

// termios takes speed constants rather than plain numbers, so a rate needs an entry here before
// SetBaud accepts it.
constexpr std::array<std::pair<ViUInt32, speed_t>, 20> kSpeeds{{
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
    {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
    {460800, B460800}, {921600, B921600},
}};

bool IsSerialPortName(std::string_view name)
{
    for (const std::string_view prefix : {"ttyS", "ttyUSB", "ttyACM"}) {
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix)
            return true;
    }
    return false;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// serial core's "type" attribute is 0 for a port without a UART.
bool HasNoUart(const std::string& ttyFolder)
{
    // A port whose type attribute cannot be read is not taken to lack a UART and so stays in the
    // list.
    const int fd = open((ttyFolder + "/type").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[8] = {};
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    return got > 0 && std::string_view(text, static_cast<std::size_t>(got)).substr(0, 2) == "0\n";
}

class SerialBackend final : public VisaBackend
{
public:
    explicit SerialBackend(int fd) : fd_(fd) {}
    ~SerialBackend() override { close(fd_); }

    ViStatus Write(const unsigned char* buffer, ViUInt32 count, ViUInt32* written) override
    {
        *written = 0;
        // One deadline covers the whole buffer, however many partial writes it takes. On an error
        // or a time-out, *written still tells how many bytes the driver accepted.
        const auto deadline = Deadline();
        while (*written < count) {
            const ssize_t sent = write(fd_, buffer + *written, count - *written);
            if (sent > 0) {
                *written += static_cast<ViUInt32>(sent);
                continue;
            }
            if (sent < 0 && errno != EAGAIN && errno != EINTR)
                return StatusFromIoErrno(errno);
            if (const ViStatus status = WaitWritable(fd_, deadline); status != VI_SUCCESS)
                return status;
        }
        return VI_SUCCESS;
    }

    ViStatus Read(unsigned char* buffer, ViUInt32 count, ViUInt32* returned) override
    {
        *returned = 0;
        const auto deadline = Deadline();
        for (;;) {
            // The search stops at the caller's count. With "AB\nCD" pending, a count of 10 returns
            // "AB\n" and keeps "CD"; a count of 2 returns "AB" with VI_SUCCESS_MAX_CNT and leaves
            // the line feed for the next read.
            const std::size_t window = std::min<std::size_t>(pending_.size(), count);
            const auto lineFeed = std::find(pending_.begin(), pending_.begin() + window, '\n');
            if (lineFeed != pending_.begin() + window)
                return Hand(buffer, static_cast<std::size_t>(lineFeed - pending_.begin()) + 1, returned, VI_SUCCESS);
            // Tested after the line feed, so a line that exactly fills the buffer ends as a
            // complete one. A count of 0 returns here without waiting.
            if (window == count)
                return Hand(buffer, window, returned, VI_SUCCESS_MAX_CNT);

            short revents = 0;
            const WaitResult wait = WaitForDescriptor(fd_, POLLIN, deadline, &revents);
            // What has arrived so far is handed over along with the error, so a caller must look
            // at *returned even when the read fails.
            if (wait == WaitResult::TimedOut)
                return Hand(buffer, window, returned, VI_ERROR_TMO);
            if (wait == WaitResult::Failed)
                return Hand(buffer, window, returned, VI_ERROR_IO);
            unsigned char chunk[4096];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got > 0) {
                pending_.insert(pending_.end(), chunk, chunk + got);
                continue;
            }
            // Readable but nothing to read: the line hung up (a pty whose master closed
            // reports EIO, an unplugged adapter 0).
            const bool retry = got < 0 && (errno == EAGAIN || errno == EINTR);
            // A hang-up flag rules out another try: poll would report it again at once and the
            // loop would spin until the deadline.
            if (retry && (revents & (POLLHUP | POLLERR | POLLNVAL)) == 0)
                continue;
            return Hand(buffer, window, returned, got < 0 && !retry ? StatusFromIoErrno(errno) : VI_ERROR_CONN_LOST);
        }
    }

    ViStatus Clear() override
    {
        // Both places have to be emptied, or the next read would begin with bytes received before
        // the clear.
        pending_.clear();
        return tcflush(fd_, TCIOFLUSH) == 0 ? VI_SUCCESS : StatusFromIoErrno(errno);
    }

    ViStatus SetBaud(ViUInt32 baud) override
    {
        const auto speed = std::find_if(kSpeeds.begin(), kSpeeds.end(), [&](const auto& s) { return s.first == baud; });
        if (speed == kSpeeds.end())
            return VI_ERROR_NSUP_ATTR;
        termios settings{};
        // The current settings are read first so that changing the speed leaves the raw mode and
        // framing as they are.
        if (tcgetattr(fd_, &settings) != 0)
            return StatusFromIoErrno(errno);
        cfsetispeed(&settings, speed->second);
        cfsetospeed(&settings, speed->second);
        return tcsetattr(fd_, TCSANOW, &settings) == 0 ? VI_SUCCESS : StatusFromIoErrno(errno);
    }

    // Raw 8N1, no flow control, reads that never wait in the driver (poll does the waiting).
    bool MakeRaw()
    {
        termios settings{};
        if (tcgetattr(fd_, &settings) != 0)
            return false;
        cfmakeraw(&settings);
        // The size bits form one field, so they are cleared before CS8 is set. Stop bits and
        // hardware flow control are cleared here because cfmakeraw leaves them alone.
        settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
        // CLOCAL ignores the modem control lines, so a cable without carrier detect works; CREAD
        // turns the receiver on.
        settings.c_cflag |= CS8 | CLOCAL | CREAD;
        settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        // The raw settings must be applied before SetBaud, which reads the settings back from the
        // port and would otherwise start from the old ones.
        return tcsetattr(fd_, TCSANOW, &settings) == 0 && SetBaud(kDefaultBaud) == VI_SUCCESS;
    }

private:
    // Hands the first `size` pending bytes to the caller.
    ViStatus Hand(unsigned char* buffer, std::size_t size, ViUInt32* returned, ViStatus status)
    {
        if (size > 0)
            std::memcpy(buffer, pending_.data(), size);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
        *returned = static_cast<ViUInt32>(size);
        return status;
    }

    int fd_;
    // Bytes taken from the driver but not yet handed to the caller, oldest first.
    std::vector<unsigned char> pending_;
};

} // namespace

std::vector<VisaResource> ListSerialResources()
{
    const std::string classFolder = SysfsRoot() + "/class/tty";
    std::vector<std::string> ports;
    // A missing class folder yields an empty list, not an error.
    if (DIR* folder = opendir(classFolder.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            const std::string ttyFolder = classFolder + "/" + name;
            if (IsSerialPortName(name) && Exists(ttyFolder + "/device") && !HasNoUart(ttyFolder))
                ports.push_back(name);
        }
        closedir(folder);
    }
    // The order is that of text, so ttyS10 comes before ttyS2.
    std::sort(ports.begin(), ports.end());

    std::vector<VisaResource> resources;
    for (const std::string& port : ports) {
        const std::string path = DevRoot() + "/" + port;
        resources.push_back({"ASRL" + path + "::INSTR", path, ResourceKind::Serial});
    }
    return resources;
}

ViStatus OpenSerialBackend(const std::string& path, std::unique_ptr<VisaBackend>& backend)
{
    // O_NOCTTY keeps the port from becoming the controlling terminal of the process, and
    // O_NONBLOCK keeps open from waiting for a carrier.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return StatusFromOpenErrno(errno);
    if (!isatty(fd)) {
        close(fd);
        return VI_ERROR_RSRC_NFOUND;
    }
    // From here the object owns the descriptor, so a failure in MakeRaw closes it through the
    // destructor; the failed terminal check above has to close it by hand.
    auto serial = std::make_unique<SerialBackend>(fd);
    if (!serial->MakeRaw())
        return VI_ERROR_IO;
    backend = std::move(serial);
    return VI_SUCCESS;
}
