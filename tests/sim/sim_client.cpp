// Raw POSIX client of a simulator endpoint for the simulator's tests.
#include "sim_client.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Bounds of the waits: long enough for a sanitizer build under load, so a reply that is
// due always arrives; they only keep a broken simulator from hanging the test.
constexpr int ReplyWaitMs = 5000;
// A passing quiet check lasts this whole time, so it is kept far shorter than the reply wait.
constexpr int QuietWaitMs = 300;
// Must exceed the largest packet, because a seqpacket receive drops what does not fit. A screen
// reply takes 74891 bytes.
constexpr std::size_t PacketRoom = 200000;

int ConnectSeqpacket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The copy writes no terminator. It comes from the zeroed address, whose last byte stays
  // untouched.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot connect to " + path);
  }
  return fd;
}

int OpenSlave(const std::string& path) {
  // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal, where a
  // hang-up would signal the process.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + path);
  }
  return fd;
}

}  // namespace

const char* TransportName(Transport transport) {
  switch (transport) {
    case Transport::Usb:
      return "Usb";
    case Transport::VisaSerial:
      return "VisaSerial";
    case Transport::LengthPrefixed:
      return "LengthPrefixed";
  }
  return "";
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/qx4400-sim-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    throw std::runtime_error("no temporary folder");
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The endpoint has to be open before Reconnect can reach it. For a serial transport the given path
// is stored but not used, as the simulator names its own terminal. The client keeps a pointer to
// the simulator, which must outlive any later Reconnect.
SimClient::SimClient(Simulator& simulator, Transport transport, const std::string& socketPath)
    : simulator_(&simulator), transport_(transport), endpointPath_(socketPath) {
  if (transport == Transport::Usb) {
    simulator.ListenUsb(socketPath);
  } else {
    simulator.OpenSerial(transport == Transport::VisaSerial ? SerialFraming::VisaSerial
                                                            : SerialFraming::LengthPrefixed);
  }
  Reconnect();
}

SimClient::SimClient(Transport transport, const std::string& endpointPath)
    : transport_(transport), endpointPath_(endpointPath) {
  Reconnect();
}

SimClient::~SimClient() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

// Asks the simulator for its serial path on each call, because a hang-up can leave it with a new
// terminal. Without a simulator the stored path is opened again.
void SimClient::Reconnect() {
  if (fd_ >= 0) {
    close(fd_);
  }
  if (transport_ == Transport::Usb) {
    fd_ = ConnectSeqpacket(endpointPath_);
  } else {
    fd_ = OpenSlave(simulator_ != nullptr ? simulator_->SerialPath() : endpointPath_);
  }
}

void SimClient::Send(const std::string& line) {
  const std::string bytes = line + "\n";
  if (transport_ == Transport::Usb) {
    // MSG_NOSIGNAL turns a write to a closed socket into an error instead of a SIGPIPE that would
    // end the test program.
    send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  } else if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("short write to the pseudo-terminal");
  }
}

bool SimClient::WaitReadable(int milliseconds) {
  pollfd entry{fd_, POLLIN, 0};
  // A hang-up or error also makes poll return a positive count, so true means that a read will not
  // block, not that data is there.
  return poll(&entry, 1, milliseconds) > 0;
}

std::optional<std::string> SimClient::ReadStream(std::size_t count) {
  std::string bytes;
  while (bytes.size() < count) {
    // The wait starts anew for each chunk, so a long block may take longer in total than one reply
    // wait.
    if (!WaitReadable(ReplyWaitMs)) {
      return std::nullopt;
    }
    char chunk[4096];
    // Asks for no more than is still missing, so the start of a following reply stays in the
    // terminal.
    const ssize_t got = read(fd_, chunk, std::min(sizeof chunk, count - bytes.size()));
    if (got <= 0) {
      return std::nullopt;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Over the socket `count` has no effect, and callers pass 0: one receive takes one packet,
// whatever its size.
std::optional<std::string> SimClient::ReadRaw(std::size_t count) {
  if (transport_ != Transport::Usb) {
    return ReadStream(count);
  }
  if (!WaitReadable(ReplyWaitMs)) {
    return std::nullopt;
  }
  std::string packet(PacketRoom, '\0');
  const ssize_t got = recv(fd_, packet.data(), packet.size(), 0);
  if (got <= 0) {
    return std::nullopt;
  }
  packet.resize(static_cast<std::size_t>(got));
  return packet;
}

std::optional<std::string> SimClient::ReadText() {
  if (transport_ == Transport::Usb) {
    return ReadRaw(0);
  }
  std::string text;
  while (text.empty() || text.back() != '\n') {
    // Reads byte by byte because the length is unknown. A larger read could swallow part of the
    // next reply.
    const std::optional<std::string> byte = ReadStream(1);
    if (!byte) {
      return std::nullopt;
    }
    text += *byte;
  }
  return text;
}

std::optional<std::string> SimClient::ReadBlock() {
  // Takes the length from "#8" and eight digits: "#800000600" gives 600. The search covers the
  // whole string, so a non-digit counts as wrong only before position 10, where the data begins.
  const auto digitsLength = [](const std::string& header) -> std::optional<std::size_t> {
    if (header.size() < 10 || header.compare(0, 2, "#8") != 0 ||
        header.find_first_not_of("0123456789", 2) < 10) {
      return std::nullopt;
    }
    return std::stoul(header.substr(2, 8));
  };
  if (transport_ == Transport::Usb) {
    const std::optional<std::string> packet = ReadRaw(0);
    if (!packet) {
      return std::nullopt;
    }
    const std::optional<std::size_t> length = digitsLength(*packet);
    // Ten header bytes and the closing line feed make 11, so 600 data bytes need a packet of 611.
    if (!length || packet->size() != *length + 11 || packet->back() != '\n') {
      return std::nullopt;
    }
    return packet->substr(10, *length);
  }
  if (transport_ == Transport::VisaSerial) {
    const std::optional<std::string> header = ReadStream(10);
    const std::optional<std::size_t> length = header ? digitsLength(*header) : std::nullopt;
    // Each step runs only if the one before gave a value. The extra byte is the line feed, checked
    // and then cut off.
    const std::optional<std::string> rest = length ? ReadStream(*length + 1) : std::nullopt;
    if (!rest || rest->back() != '\n') {
      return std::nullopt;
    }
    return rest->substr(0, *length);
  }
  const std::optional<std::string> prefix = ReadStream(4);
  if (!prefix) {
    return std::nullopt;
  }
  std::size_t length = 0;
  // The prefix has its lowest byte first, so the loop starts from the last one: 88, 2, 0, 0 gives
  // 2 * 256 + 88 = 600.
  for (int i = 3; i >= 0; --i) {
    length = length * 256 + static_cast<unsigned char>((*prefix)[static_cast<std::size_t>(i)]);
  }
  return ReadStream(length);
}

bool SimClient::StaysQuiet() {
  // A hang-up counts as activity too, so a dropped link is not quiet.
  return !WaitReadable(QuietWaitMs);
}

bool SimClient::SeesHangUp() {
  pollfd entry{fd_, POLLIN, 0};
  if (poll(&entry, 1, ReplyWaitMs) <= 0) {
    return false;
  }
  if ((entry.revents & (POLLHUP | POLLERR)) != 0) {
    return true;
  }
  char byte = 0;
  // A closed peer can show up as readable with nothing to read. If data is pending instead, this
  // takes a byte of it and reports no hang-up.
  return read(fd_, &byte, 1) <= 0;
}
