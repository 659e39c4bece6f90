// What the VISA backends share: time-outs, deadline waits, the whole-message reads.
#include "platform/visa/visa_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>

// Turns poll results, errno values and whole messages into the statuses the VISA calls return. A
// backend takes one Deadline from its time-out and passes it to the waits, so repeated waits share
// a single limit. MessageBackend keeps the message last received between reads and asks the
// derived class for another only once it is used up; Clear forgets it before clearing the device.
ViStatus VisaBackend::SetTimeout(int milliseconds)
{
    timeoutMs_ = milliseconds;
    return VI_SUCCESS;
}

ViStatus VisaBackend::SetBaud(ViUInt32)
{
    return VI_ERROR_NSUP_ATTR;
}

std::chrono::steady_clock::time_point VisaBackend::Deadline() const
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
}

WaitResult WaitForDescriptor(int fd, short events, std::chrono::steady_clock::time_point deadline,
                             short* revents)
{
    for (;;) {
        // Rounded up, so 0.4 ms left becomes a wait of 1 ms and not a busy loop of zero waits.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A deadline in the past gives 0, which polls once. The upper bound keeps the value within
        // int; a longer wait simply goes round the loop again.
        const int waitMs = static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, waitMs);
        if (ready > 0) {
            *revents = entry.revents;
            return WaitResult::Ready;
        }
        if (ready == 0) {
            if (waitMs == 0)
                return WaitResult::TimedOut;
            continue;  // poll may wake a little early; the deadline decides
        }
        if (errno != EINTR)
            return WaitResult::Failed;
    }
}

ViStatus WaitWritable(int fd, std::chrono::steady_clock::time_point deadline)
{
    short revents = 0;
    const WaitResult wait = WaitForDescriptor(fd, POLLOUT, deadline, &revents);
    if (wait == WaitResult::TimedOut)
        return VI_ERROR_TMO;
    // poll reports these flags unasked and possibly along with POLLOUT, so Ready alone does not
    // mean the peer is there.
    if (wait == WaitResult::Failed || (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return VI_ERROR_CONN_LOST;
    return VI_SUCCESS;
}

ViStatus MessageBackend::Read(unsigned char* buffer, ViUInt32 count, ViUInt32* returned)
{
    *returned = 0;
    // Returns before ReceiveMessage, so a read of nothing neither waits nor uses up a message.
    if (count == 0)
        return VI_SUCCESS_MAX_CNT;
    if (!holdsMessage_) {
        const ViStatus status = ReceiveMessage(message_);
        if (status != VI_SUCCESS)
            return status;
        offset_ = 0;
        holdsMessage_ = true;
    }
    const std::size_t left = message_.size() - offset_;
    const std::size_t taken = std::min<std::size_t>(left, count);
    if (taken > 0)
        std::memcpy(buffer, message_.data() + offset_, taken);
    offset_ += taken;
    *returned = static_cast<ViUInt32>(taken);
    // A 10-byte message read 4 at a time gives 4, 4 and 2 bytes, the last with VI_SUCCESS. A count
    // that exactly fits the rest also ends the message.
    if (offset_ < message_.size())
        return VI_SUCCESS_MAX_CNT;
    holdsMessage_ = false;
    return VI_SUCCESS;
}

ViStatus MessageBackend::Clear()
{
    holdsMessage_ = false;
    message_.clear();
    offset_ = 0;
    return ClearDevice();
}

ViStatus StatusFromIoErrno(int error)
{
    switch (error) {
    case ETIMEDOUT:
        return VI_ERROR_TMO;
    case ENODEV:
    case ENXIO:
    case ESHUTDOWN:
    case EPIPE:
    case ECONNRESET:
    case ENOTCONN:
    case EIO:
        return VI_ERROR_CONN_LOST;
    default:
        return VI_ERROR_IO;
    }
}

ViStatus StatusFromOpenErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ECONNREFUSED:
    case ENOTDIR:
        return VI_ERROR_RSRC_NFOUND;
    case EAGAIN:
    case ETIMEDOUT:
        return VI_ERROR_TMO;
    default:
        return VI_ERROR_SYSTEM_ERROR;
    }
}
