// POSIX plumbing of the simulator's endpoints.
#include "sim/endpoint_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A line longer than this without a line feed is not a command; it is dropped.
constexpr std::size_t MaxPendingLine = 65536;
// Room for the largest reply, the 74891-byte screen block, in one packet.
constexpr int SocketSendBuffer = 512 * 1024;

// Puts the text of the current errno into the exception; it never returns, so callers need no
// return after it.
[[noreturn]] void ThrowSystemError(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

bool WaitReady(int fd, short events, int stopFd) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    // A signal handler ran during the wait; that is not an answer, so the poll starts again.
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // The stop is tested before `fd`, so it wins when both are ready at once. A failed poll counts
    // as a stop too.
    if (ready < 0 || fds[1].revents != 0) {
      return false;
    }
    if (fds[0].revents != 0) {
      return true;
    }
  }
}

bool PauseUnlessStopped(std::chrono::milliseconds pause, int stopFd) {
  // The deadline is fixed once on the steady clock, so interrupted waits and clock changes don't
  // lengthen the pause.
  const auto end = std::chrono::steady_clock::now() + pause;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // The cast drops fractions: with 0.4 ms left the count is 0 and the pause ends.
    if (left.count() <= 0) {
      return true;
    }
    pollfd stop = {stopFd, POLLIN, 0};
    const int ready = poll(&stop, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    if (ready > 0) {
      return false;
    }
  }
}

bool WriteAll(int fd, const std::string& bytes, int stopFd) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A stream may take only part: if 4 of 10 bytes go out, the next round offers the 6 from
    // offset 4.
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    } else if (!WaitReady(fd, POLLOUT, stopFd)) {
      return false;
    }
  }
  return true;
}

bool SendPacket(int fd, const std::string& bytes, int stopFd) {
  for (;;) {
    // A seqpacket send takes the whole packet or nothing, so no offset is kept. MSG_NOSIGNAL turns
    // a departed peer into an error return instead of a SIGPIPE that would end the process.
    if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0) {
      return true;
    }
    if (errno != EAGAIN && errno != EINTR) {
      return false;
    }
    if (!WaitReady(fd, POLLOUT, stopFd)) {
      return false;
    }
  }
}

// After "AB\nCD\nEF" the result is "AB" and "CD", and "EF" waits in `pending_` for the next call.
std::vector<std::string> LineSplitter::Add(const std::string& bytes) {
  pending_ += bytes;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = pending_.find('\n'); end != std::string::npos;
       end = pending_.find('\n', start)) {
    lines.push_back(pending_.substr(start, end - start));
    start = end + 1;
  }
  pending_.erase(0, start);
  // Checked after the complete lines are removed, so the limit applies to the unterminated rest
  // alone; exactly 65536 bytes are still kept.
  if (pending_.size() > MaxPendingLine) {
    pending_.clear();
  }
  return lines;
}

std::string LineSplitter::TakeRest() {
  std::string rest;
  rest.swap(pending_);
  return rest;
}

int ListenSeqpacket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave one byte of sun_path for the terminating zero, which the copy below
  // includes.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    throw std::runtime_error("socket path empty or too long: " + path);
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  struct stat info {};
  // lstat looks at the entry itself, so a symbolic link is refused even when it points to a
  // socket.
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) {
      throw std::runtime_error("not a socket, left alone: " + path);
    }
    // bind fails on an existing path, even when no process listens there any more.
    unlink(path.c_str());
  }
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    ThrowSystemError("socket");
  }
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &SocketSendBuffer, sizeof SocketSendBuffer);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 1) != 0) {
    // close may change errno, so the cause is kept for the message.
    const int error = errno;
    close(fd);
    errno = error;
    ThrowSystemError("listen on " + path);
  }
  return fd;
}

PseudoTerminal OpenPseudoTerminal() {
  PseudoTerminal terminal;
  terminal.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.master < 0) {
    ThrowSystemError("posix_openpt");
  }
  char name[128];
  if (grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0 ||
      ptsname_r(terminal.master, name, sizeof name) != 0) {
    ClosePseudoTerminal(terminal);
    ThrowSystemError("pseudo-terminal set-up");
  }
  terminal.slavePath = name;
  terminal.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode{};
  if (terminal.slave < 0 || tcgetattr(terminal.slave, &mode) != 0) {
    ClosePseudoTerminal(terminal);
    ThrowSystemError("open " + std::string(name));
  }
  cfmakeraw(&mode);
  if (tcsetattr(terminal.slave, TCSANOW, &mode) != 0 ||
      fcntl(terminal.master, F_SETFL, fcntl(terminal.master, F_GETFL) | O_NONBLOCK) != 0) {
    ClosePseudoTerminal(terminal);
    ThrowSystemError("raw mode of " + std::string(name));
  }
  return terminal;
}

// Closes whichever ends are open, so it also serves a half-built terminal; the reset to -1 makes a
// second call do nothing.
void ClosePseudoTerminal(PseudoTerminal& terminal) {
  if (terminal.slave >= 0) {
    close(terminal.slave);
  }
  if (terminal.master >= 0) {
    close(terminal.master);
  }
  terminal.slave = -1;
  terminal.master = -1;
}
