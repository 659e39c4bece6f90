// The one small interface behind every VISA session, and what its backends share: the
// time-out bookkeeping, waiting on a descriptor against a deadline, and the whole-message
// buffer of the USB-like backends.
#pragma once

#include "platform/visa/visa.h"

#include <chrono>
#include <cstddef>
#include <vector>

// Time-out of a session until VI_ATTR_TMO_VALUE sets one.
constexpr int kDefaultTimeoutMs = 2000;

// Largest message a USB-like backend takes whole (the screen image is 74891 bytes); a longer
// one is reported as an error, never cut silently.
constexpr std::size_t kMaxMessageBytes = 128 * 1024;

class VisaBackend
{
public:
    virtual ~VisaBackend() = default;
    VisaBackend() = default;
    VisaBackend(const VisaBackend&) = delete;
    VisaBackend& operator=(const VisaBackend&) = delete;

    virtual ViStatus Write(const unsigned char* buffer, ViUInt32 count, ViUInt32* written) = 0;
    // Status rule of viRead: 0 at the end of a message or line, VI_SUCCESS_MAX_CNT when the
    // count was filled first, VI_ERROR_TMO, VI_ERROR_CONN_LOST or VI_ERROR_IO.
    virtual ViStatus Read(unsigned char* buffer, ViUInt32 count, ViUInt32* returned) = 0;
    virtual ViStatus Clear() = 0;
    virtual ViStatus SetTimeout(int milliseconds);
    // Only serial ports have a baud rate.
    virtual ViStatus SetBaud(ViUInt32 baud);

protected:
    std::chrono::steady_clock::time_point Deadline() const;

    int timeoutMs_ = kDefaultTimeoutMs;
};

enum class WaitResult { Ready, TimedOut, Failed };

// Polls `fd` for `events` until `deadline`, retrying on signals; `revents` receives what
// poll reported. A deadline already past still checks once without waiting.
WaitResult WaitForDescriptor(int fd, short events, std::chrono::steady_clock::time_point deadline,
                             short* revents);

// Waits until `fd` takes more output: VI_SUCCESS, VI_ERROR_TMO at the deadline, or
// VI_ERROR_CONN_LOST when the other side went away.
ViStatus WaitWritable(int fd, std::chrono::steady_clock::time_point deadline);

// A device that delivers whole messages (usbtmc, a seqpacket socket). The message last
// received is handed out over as many reads as the caller needs; the next one is fetched
// only when it is used up.
class MessageBackend : public VisaBackend
{
public:
    ViStatus Read(unsigned char* buffer, ViUInt32 count, ViUInt32* returned) final;
    ViStatus Clear() final;

protected:
    // Receives the next whole message into `message` within the time-out.
    virtual ViStatus ReceiveMessage(std::vector<unsigned char>& message) = 0;
    // Drops what waits on the device side, without blocking.
    virtual ViStatus ClearDevice() = 0;

private:
    std::vector<unsigned char> message_;
    std::size_t offset_ = 0;
    bool holdsMessage_ = false;
};

// Status for a failed read or write: the device or the peer went away, or another fault.
ViStatus StatusFromIoErrno(int error);
// Status for a failed open.
ViStatus StatusFromOpenErrno(int error);
