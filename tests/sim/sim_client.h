// A raw POSIX client of one simulator endpoint, for the simulator's tests: it connects to
// the seqpacket socket or opens the pseudo-terminal slave and reads replies as they arrive.
#pragma once

#include <optional>
#include <string>

#include "sim/simulator.h"

enum class Transport { Usb, VisaSerial, LengthPrefixed };

const char* TransportName(Transport transport);

// A fresh folder under /tmp, removed with what it holds when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class SimClient {
 public:
  // Opens `transport`'s endpoint on `simulator` and connects to it.
  SimClient(Simulator& simulator, Transport transport, const std::string& socketPath);
  // Connects to an endpoint that is already there: a socket or a pseudo-terminal path.
  SimClient(Transport transport, const std::string& endpointPath);
  ~SimClient();
  SimClient(const SimClient&) = delete;
  SimClient& operator=(const SimClient&) = delete;

  // Connects again to the same endpoint (after the simulator dropped the link); serial
  // clients of a simulator open its current slave path.
  void Reconnect();

  // Writes `line` and a line feed (one packet over the socket).
  void Send(const std::string& line);

  // One text reply with its line feed; nothing when none came within the reply wait.
  std::optional<std::string> ReadText();
  // The data of one binary block, its framing checked for the transport; nothing when the
  // framing is wrong or the block did not come whole.
  std::optional<std::string> ReadBlock();
  // Over the socket: one whole packet. Over a pseudo-terminal: exactly `count` bytes.
  std::optional<std::string> ReadRaw(std::size_t count);

  // Nothing at all arrives within a short wait.
  bool StaysQuiet();
  // The far end closed the socket or hung up the pseudo-terminal.
  bool SeesHangUp();

  Transport Kind() const { return transport_; }

 private:
  bool WaitReadable(int milliseconds);
  std::optional<std::string> ReadStream(std::size_t count);

  Simulator* simulator_ = nullptr;  // follows its serial path across hang-ups when set
  Transport transport_;
  std::string endpointPath_;
  int fd_ = -1;
};
