// POSIX plumbing of the simulator's endpoints: waits that a stop signal interrupts, whole
// writes, command-line splitting, the listening socket and the pseudo-terminal.
#pragma once

#include <chrono>
#include <string>
#include <vector>

// Waits until `fd` is ready for `events` (or has an error or hang-up); false when `stopFd`
// became readable first.
bool WaitReady(int fd, short events, int stopFd);

// Sleeps for `pause`; false when `stopFd` became readable first.
bool PauseUnlessStopped(std::chrono::milliseconds pause, int stopFd);

// Writes all of `bytes` to a non-blocking stream; false on a write error or a stop.
bool WriteAll(int fd, const std::string& bytes, int stopFd);

// Sends `bytes` as one packet of a non-blocking seqpacket socket; false on error or stop.
bool SendPacket(int fd, const std::string& bytes, int stopFd);

// Collects received bytes and hands out the complete lines, without their line feeds.
class LineSplitter {
 public:
  std::vector<std::string> Add(const std::string& bytes);
  // The unterminated rest, which a packet's end also ends (one packet, one message).
  std::string TakeRest();

 private:
  std::string pending_;
};

// A bound, listening, non-blocking Unix seqpacket socket at `path`; a stale socket file at
// the path is replaced, anything else there is an error. Throws std::runtime_error.
int ListenSeqpacket(const std::string& path);

struct PseudoTerminal {
  int master = -1;
  int slave = -1;  // held open so that the master never sees a hang-up between clients
  std::string slavePath;
};

// A new pseudo-terminal with its slave in raw mode (no echo, no line editing, no output
// translation) and a non-blocking master. Throws std::runtime_error.
PseudoTerminal OpenPseudoTerminal();
void ClosePseudoTerminal(PseudoTerminal& terminal);
