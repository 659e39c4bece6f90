// The simulator's endpoints and its bookkeeping of commands, faults and settings.
#include "sim/simulator.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "sim/reply_framing.h"

namespace {

// Larger than any command line the program sends.
constexpr std::size_t ReceiveRoom = 65536;

// SetSetting and Setting both pass their header through here, so ":channel1:scale" and
// ":CHANNEL1:SCALE" reach the same entry of the settings store.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    // std::toupper is undefined for negative values other than EOF, which a byte above 0x7F would
    // give where char is signed; hence the cast to unsigned char.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

}  // namespace

std::string UsbResourceName(const std::string& serialNumber) {
  return std::string("USB0::") + SimUsbVendorProduct + "::" + serialNumber + "::INSTR";
}

std::string SerialResourceName(const std::string& devicePath) {
  return "ASRL" + devicePath + "::INSTR";
}

Simulator::Simulator(const SimConfig& config) : state_(MakeInstrumentState(config)) {
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
    throw std::runtime_error("simulator: no stop pipe");
  }
  if (!config.logFile.empty()) {
    logFile_ = std::fopen(config.logFile.c_str(), "a");
    if (logFile_ == nullptr) {
      // The destructor does not run for an object whose constructor throws, so both pipe ends must
      // be closed here.
      close(stopPipe_[0]);
      close(stopPipe_[1]);
      throw std::runtime_error("cannot open the command log " + config.logFile);
    }
  }
}

Simulator::~Simulator() {
  // Stop joins the endpoint threads first; they wait on the pipe and write the log, so neither may
  // be closed before it returns.
  Stop();
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  if (logFile_ != nullptr) {
    std::fclose(logFile_);
  }
}

std::string Simulator::ListenUsb(const std::string& socketPath) {
  std::lock_guard lock(mutex_);
  // Nothing resets stopped_, so an endpoint cannot be opened again after Stop.
  if (stopped_ || listenFd_ >= 0) {
    throw std::runtime_error("simulator: the USB endpoint is already open or stopped");
  }
  listenFd_ = ListenSeqpacket(socketPath);
  socketPath_ = socketPath;
  usbName_ = UsbResourceName(state_.config.serialNumber);
  // The thread gets its own copy of the descriptor, so it never reads listenFd_, which Stop
  // resets.
  usbThread_ = std::thread(&Simulator::ServeUsb, this, listenFd_);
  return usbName_;
}

std::string Simulator::OpenSerial(SerialFraming framing) {
  std::lock_guard lock(mutex_);
  if (stopped_ || terminal_.master >= 0) {
    throw std::runtime_error("simulator: the serial endpoint is already open or stopped");
  }
  terminal_ = OpenPseudoTerminal();
  framing_ = framing;
  // Started only after terminal_ is set, because ServeSerial reads the master descriptor from it
  // without the mutex.
  serialThread_ =
      std::thread(&Simulator::ServeSerial, this, framing == SerialFraming::LengthPrefixed);
  return terminal_.slavePath;
}

std::string Simulator::SerialPath() const {
  std::lock_guard lock(mutex_);
  return terminal_.slavePath;
}

std::string Simulator::ResourceEntry() const {
  std::lock_guard lock(mutex_);
  std::string entries;
  if (!usbName_.empty()) {
    entries = usbName_ + "=" + socketPath_;
  }
  if (!terminal_.slavePath.empty() && framing_ == SerialFraming::VisaSerial) {
    // With both endpoints open the text has the form
    // "USB0::...::INSTR=/tmp/sim;ASRL/dev/pts/5::INSTR=/dev/pts/5"; the ';' appears only when a
    // USB entry precedes.
    entries += (entries.empty() ? "" : ";") + SerialResourceName(terminal_.slavePath) + "=" +
               terminal_.slavePath;
  }
  return entries;
}

std::vector<ReceivedCommand> Simulator::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void Simulator::ClearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
}

void Simulator::SetFault(Fault fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
}

Fault Simulator::CurrentFault() const {
  std::lock_guard lock(mutex_);
  return fault_;
}

void Simulator::DropLinkAt(const std::string& commandStart) {
  std::lock_guard lock(mutex_);
  dropAt_ = commandStart;
}

void Simulator::ShapeReply(const std::string& command, const ReplyShape& shape) {
  std::lock_guard lock(mutex_);
  // Entries queue up in order: shaping the same command twice shapes its next two replies, the
  // earlier shape first.
  shapes_.emplace_back(command, shape);
}

void Simulator::PinReply(const std::string& query, const std::string& reply) {
  std::lock_guard lock(mutex_);
  // The key is compared with the whole received line, case included, unlike the headers of
  // SetSetting. Pinning a query again replaces its reply.
  pins_[query] = reply;
}

void Simulator::UnpinReply(const std::string& query) {
  std::lock_guard lock(mutex_);
  pins_.erase(query);
}

void Simulator::SetSetting(const std::string& header, const std::string& value) {
  std::lock_guard lock(mutex_);
  state_.settings[UpperCase(header)] = value;
}

std::optional<std::string> Simulator::Setting(const std::string& header) const {
  std::lock_guard lock(mutex_);
  const auto stored = state_.settings.find(UpperCase(header));
  if (stored == state_.settings.end()) {
    return std::nullopt;
  }
  return stored->second;
}

void Simulator::Stop() {
  {
    // The lock covers only the flag. Holding it through the joins would deadlock, as a thread
    // inside Respond needs the same mutex to finish.
    std::lock_guard lock(mutex_);
    if (stopped_) {
      return;
    }
    stopped_ = true;
  }
  // The pipe stays readable from now on, so every wait of the endpoint threads ends.
  const char stop = 1;
  while (write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
  }
  if (usbThread_.joinable()) {
    usbThread_.join();
  }
  if (serialThread_.joinable()) {
    serialThread_.join();
  }
  std::lock_guard lock(mutex_);
  if (listenFd_ >= 0) {
    close(listenFd_);
    listenFd_ = -1;
    unlink(socketPath_.c_str());
  }
  ClosePseudoTerminal(terminal_);
}

// Both endpoint threads come through here, and the mutex is held throughout, so USB and serial
// commands act one at a time on the same state. The command is executed and recorded before any
// fault is applied, so a dropped or silenced command has still taken effect.
Simulator::Response Simulator::Respond(const std::string& line, bool lengthPrefixed) {
  std::lock_guard lock(mutex_);
  CommandOutcome outcome = ExecuteCommand(state_, line);
  if (const auto pinned = pins_.find(line); pinned != pins_.end()) {
    outcome.understood = true;
    outcome.reply = pinned->second.empty() ? std::nullopt : std::optional<SimReply>(SimReply{false, pinned->second});
  }
  received_.push_back({line, std::chrono::steady_clock::now(), outcome.understood});
  LogToFile(received_.back());
  Response response;
  ReplyShape shape;
  const auto shaped = std::find_if(shapes_.begin(), shapes_.end(),
                                   [&line](const auto& entry) { return entry.first == line; });
  if (shaped != shapes_.end()) {
    // The shape is used up before the drop and silence checks, so it is gone even when this
    // command gets no reply.
    shape = shaped->second;
    shapes_.erase(shaped);
  }
  // A prefix match: ":WAVEFORM" drops the link at ":WAVEFORM:DATA? CHANNEL1". If a DropLink fault
  // is set as well, only dropAt_ is cleared and the fault remains for the next command.
  const bool dropHere = !dropAt_.empty() && line.compare(0, dropAt_.size(), dropAt_) == 0;
  if (fault_ == Fault::DropLink || dropHere) {
    if (dropHere) {
      dropAt_.clear();
    } else {
      fault_ = Fault::None;
    }
    response.hangUp = true;
    return response;
  }
  if (outcome.reply && fault_ != Fault::Silent) {
    response.wire = FrameReply(*outcome.reply, lengthPrefixed, fault_, random_);
    if (!outcome.reply->block && shape.withoutLineFeed && !response.wire.empty()) {
      response.wire.pop_back();
    }
    if (outcome.reply->block) {
      // Added after framing, so the length announced in the block header stays that of the real
      // data.
      response.wire += std::string(shape.extraBytes, '\x55');
    }
  }
  response.cuts = shape.cuts;
  response.gap = shape.gap;
  response.delay = shape.delay;
  return response;
}

// For a wire of 10 bytes and cuts {4, 4, 20}, bytes 0-3 go out first; the second 4 is skipped as
// an empty piece, without a gap; 20 is limited to 10, which sends bytes 4-9; the closing round
// finds nothing left.
bool Simulator::SendPieces(int fd, const Response& response) {
  if (response.wire.empty()) {
    return true;
  }
  if (!PauseUnlessStopped(response.delay, stopPipe_[0])) {
    return false;
  }
  std::size_t start = 0;
  // The one round beyond the last cut sends the tail, and the whole reply when there are no cuts.
  for (std::size_t i = 0; i <= response.cuts.size(); ++i) {
    const std::size_t end =
        i < response.cuts.size() ? std::min(response.cuts[i], response.wire.size()) : response.wire.size();
    if (end <= start) {
      continue;
    }
    if (start > 0 && !PauseUnlessStopped(response.gap, stopPipe_[0])) {
      return false;
    }
    if (!WriteAll(fd, response.wire.substr(start, end - start), stopPipe_[0])) {
      return false;
    }
    start = end;
  }
  return true;
}

void Simulator::LogToFile(const ReceivedCommand& command) {
  if (logFile_ == nullptr) {
    return;
  }
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(command.time - started_).count();
  std::fprintf(logFile_, "%10lld ms  %s%s\n", static_cast<long long>(since),
               command.text.c_str(), command.understood ? "" : "   [not understood]");
  // Flushed for each command, so the log holds it even if the process is killed right after.
  std::fflush(logFile_);
}

void Simulator::ServeUsb(int listenFd) {
  while (WaitReady(listenFd, POLLIN, stopPipe_[0])) {
    const int connection = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (connection >= 0) {
      // Served on this same thread, so a further client waits in the listen queue until this
      // connection ends. A failed accept just returns to waiting.
      ServeUsbConnection(connection);
      close(connection);
    }
  }
}

void Simulator::ServeUsbConnection(int connectionFd) {
  // A seqpacket receive discards whatever does not fit the buffer, so it must hold the largest
  // packet expected.
  std::string packet(ReceiveRoom, '\0');
  while (WaitReady(connectionFd, POLLIN, stopPipe_[0])) {
    const ssize_t received = recv(connectionFd, packet.data(), packet.size(), 0);
    if (received < 0 && (errno == EAGAIN || errno == EINTR)) {
      continue;
    }
    if (received <= 0) {
      return;
    }
    // One packet is one message: its end also ends a line without a line feed.
    LineSplitter splitter;
    std::vector<std::string> lines =
        splitter.Add(packet.substr(0, static_cast<std::size_t>(received)));
    if (std::string rest = splitter.TakeRest(); !rest.empty()) {
      lines.push_back(rest);
    }
    for (const std::string& line : lines) {
      const Response response = Respond(line, false);
      if (response.hangUp) {
        // The caller closes the connection; lines left over from the same packet are not executed.
        return;
      }
      // SendPieces is not used here: each piece would become a packet, and so a message, of its
      // own.
      if (!response.wire.empty() && (!PauseUnlessStopped(response.delay, stopPipe_[0]) ||
                                     !SendPacket(connectionFd, response.wire, stopPipe_[0]))) {
        return;
      }
    }
  }
}

void Simulator::ServeSerial(bool lengthPrefixed) {
  // Only this thread replaces the pseudo-terminal; others read its path under the mutex.
  int master = terminal_.master;
  // Kept across reads, since a read from the terminal may end in the middle of a line; the rest
  // joins it on a later round.
  LineSplitter splitter;
  char bytes[4096];
  while (WaitReady(master, POLLIN, stopPipe_[0])) {
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    }
    if (count <= 0) {
      continue;
    }
    const std::string chunk(bytes, static_cast<std::size_t>(count));
    for (const std::string& line : splitter.Add(chunk)) {
      const Response response = Respond(line, lengthPrefixed);
      if (response.hangUp) {
        // The new terminal is opened before the old one closes, so it never takes the old
        // one's number and a client cannot mistake one for the other.
        std::lock_guard lock(mutex_);
        PseudoTerminal fresh;
        try {
          fresh = OpenPseudoTerminal();
        } catch (const std::runtime_error&) {
          // No new terminal: the serial endpoint ends and SerialPath() becomes empty.
        }
        ClosePseudoTerminal(terminal_);
        terminal_ = fresh;
        if (terminal_.master < 0) {
          return;
        }
        master = terminal_.master;
        // An unfinished line from the old terminal must not be joined to the first bytes of the
        // new one. The break also leaves the remaining lines of this chunk unexecuted.
        splitter = LineSplitter();
        break;
      }
      SendPieces(master, response);
    }
  }
}
