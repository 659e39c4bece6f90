// The seqpacket backend: each write goes out as one packet, each read takes one whole
// packet, which is handed out over as many reads as the caller needs.
#include "platform/visa/seqpacket_backend.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class SeqpacketBackend final : public MessageBackend
{
public:
    explicit SeqpacketBackend(int fd) : fd_(fd) {}
    ~SeqpacketBackend() override { close(fd_); }

    ViStatus Write(const unsigned char* buffer, ViUInt32 count, ViUInt32* written) override
    {
        *written = 0;
        const auto deadline = Deadline();
        for (;;) {
            const ssize_t sent = send(fd_, buffer, count, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent >= 0) {
                *written = static_cast<ViUInt32>(sent);
                return VI_SUCCESS;
            }
            if (errno != EAGAIN && errno != EINTR)
                return StatusFromIoErrno(errno);
            if (const ViStatus status = WaitWritable(fd_, deadline); status != VI_SUCCESS)
                return status;
        }
    }

protected:
    ViStatus ReceiveMessage(std::vector<unsigned char>& message) override
    {
        const auto deadline = Deadline();
        for (;;) {
            short revents = 0;
            const WaitResult wait = WaitForDescriptor(fd_, POLLIN, deadline, &revents);
            if (wait == WaitResult::TimedOut)
                return VI_ERROR_TMO;
            if (wait == WaitResult::Failed)
                return VI_ERROR_IO;
            // The size of the waiting packet, whatever room is offered.
            const ssize_t size = recv(fd_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
            if (size < 0) {
                if (errno == EAGAIN || errno == EINTR)
                    continue;
                return StatusFromIoErrno(errno);
            }
            // An empty read with the peer gone is the end of the connection; with the peer
            // still there it is an empty message.
            if (size == 0 && (revents & (POLLHUP | POLLERR)) != 0)
                return VI_ERROR_CONN_LOST;
            if (static_cast<std::size_t>(size) > kMaxMessageBytes) {
                unsigned char discard;
                recv(fd_, &discard, 1, MSG_DONTWAIT);  // drops the whole packet
                message.clear();
                return VI_ERROR_IO;
            }
            message.resize(static_cast<std::size_t>(size));
            const ssize_t got = recv(fd_, message.data(), message.size(), MSG_DONTWAIT);
            if (got < 0) {
                message.clear();
                return StatusFromIoErrno(errno);
            }
            message.resize(static_cast<std::size_t>(got));
            return VI_SUCCESS;
        }
    }

    ViStatus ClearDevice() override
    {
        unsigned char discard;
        while (recv(fd_, &discard, 1, MSG_DONTWAIT) > 0) {
        }
        return VI_SUCCESS;
    }

private:
    int fd_;
};

} // namespace

ViStatus OpenSeqpacketBackend(const std::string& path, int connectTimeoutMs, std::unique_ptr<VisaBackend>& backend)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return VI_ERROR_RSRC_NFOUND;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return StatusFromOpenErrno(errno);
    // A listener with a full backlog makes connect wait; the send time-out bounds that wait
    // (a zero time-out would mean no bound).
    if (connectTimeoutMs <= 0)
        connectTimeoutMs = kDefaultTimeoutMs;
    const timeval limit{connectTimeoutMs / 1000, (connectTimeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int connected;
    do
        connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected != 0) {
        const int error = errno;
        close(fd);
        return StatusFromOpenErrno(error);
    }
    backend = std::make_unique<SeqpacketBackend>(fd);
    return VI_SUCCESS;
}
