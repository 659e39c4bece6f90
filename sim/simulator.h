// The QX4400KM stand-in: serves the instrument's command protocol on a Unix seqpacket
// socket (USB behaviour) and on pseudo-terminals (serial behaviour), each on a thread of its
// own, records every command it receives and misbehaves on request.
#pragma once

#include <chrono>
#include <map>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sim/endpoint_io.h"
#include "sim/instrument_commands.h"
#include "sim/sim_config.h"

struct ReceivedCommand {
  std::string text;  // the line without its line feed
  std::chrono::steady_clock::time_point time;
  bool understood = false;  // false: unknown or malformed, answered with nothing
};

// "USB0::0x5345::0x4400::<serial number>::INSTR"
std::string UsbResourceName(const std::string& serialNumber);
// "ASRL<device path>::INSTR"
std::string SerialResourceName(const std::string& devicePath);

class Simulator {
 public:
  explicit Simulator(const SimConfig& config = {});
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Listens at `socketPath` and serves one connection at a time, accepting the next one
  // when it closes. Returns the VISA resource name. Throws std::runtime_error.
  std::string ListenUsb(const std::string& socketPath);
  // Creates a pseudo-terminal and serves its master side; returns the slave path. A
  // DropLink hang-up replaces the pseudo-terminal by a new one at another path (see
  // SerialPath). Throws std::runtime_error.
  std::string OpenSerial(SerialFraming framing);
  // The current slave path of the serial endpoint; empty when none is open.
  std::string SerialPath() const;

  // "NAME=PATH" entries for VARNELIGHT_VISA_RESOURCES, joined by ';': the USB socket and a
  // serial endpoint with VISA serial framing (the program's own framing is no VISA resource).
  std::string ResourceEntry() const;

  std::vector<ReceivedCommand> Received() const;
  void ClearReceived();

  // Applies to every reply from now on; DropLink acts once and then returns to None.
  void SetFault(Fault fault);
  Fault CurrentFault() const;
  // The link drops as with DropLink, once, right after the first command whose text begins
  // with `commandStart`; an empty text drops nothing.
  void DropLinkAt(const std::string& commandStart);

  // The next command line equal to `command` gets its reply shaped so, once. Over the USB
  // socket a reply stays one packet: only its delay and its bytes follow the shape.
  void ShapeReply(const std::string& command, const ReplyShape& shape);

  // Every later command line equal to `query` is answered with `reply` (an empty text: no
  // reply at all), whatever the settings hold, until UnpinReply. Commands still act.
  void PinReply(const std::string& query, const std::string& reply);
  void UnpinReply(const std::string& query);

  // The settings store, keyed by header (upper case, without "?").
  void SetSetting(const std::string& header, const std::string& value);
  std::optional<std::string> Setting(const std::string& header) const;

  // Stops serving, joins the threads, closes every endpoint and removes the socket file.
  // Safe to call more than once.
  void Stop();

 private:
  struct Response {
    std::string wire;      // bytes to send back, empty for no reply
    bool hangUp = false;   // close the link after this command
    std::vector<std::size_t> cuts;
    std::chrono::milliseconds gap{0};
    std::chrono::milliseconds delay{0};
  };

  Response Respond(const std::string& line, bool lengthPrefixed);
  void ServeUsb(int listenFd);
  void ServeUsbConnection(int connectionFd);
  void ServeSerial(bool lengthPrefixed);
  // Writes the reply's pieces to the stream, each gap and the delay waited out; false on a
  // write error or a stop.
  bool SendPieces(int fd, const Response& response);
  void LogToFile(const ReceivedCommand& command);

  mutable std::mutex mutex_;
  InstrumentState state_;
  std::vector<ReceivedCommand> received_;
  std::vector<std::pair<std::string, ReplyShape>> shapes_;
  std::map<std::string, std::string> pins_;
  Fault fault_ = Fault::None;
  std::string dropAt_;
  std::minstd_rand random_{1};
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::FILE* logFile_ = nullptr;

  int stopPipe_[2] = {-1, -1};
  bool stopped_ = false;
  int listenFd_ = -1;
  std::string socketPath_;
  std::string usbName_;
  PseudoTerminal terminal_;  // replaced by the serial thread after a hang-up
  SerialFraming framing_ = SerialFraming::VisaSerial;
  std::thread usbThread_;
  std::thread serialThread_;
};
