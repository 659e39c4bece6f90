// qx4400-sim: runs the instrument simulator as a program until SIGINT or SIGTERM.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "sim/simulator.h"

namespace {

// The help text, with the defaults taken from SimConfig so that they cannot drift.
std::string HelpText() {
  // Built afresh here, so --help shows the defaults even when options before it have already
  // changed the configuration being parsed.
  const SimConfig defaults;
  // A raw literal ends at its first bracket and quote, so the text is split at each default, and
  // the piece after it starts with the bracket that closes "(default".
  return R"(qx4400-sim: a stand-in for a QX4400KM oscilloscope, for running and testing Varnelight
without an instrument.

Usage:
  qx4400-sim --usb SOCKETPATH [options]
  qx4400-sim --serial LINKPATH [--framing visa|length] [options]

Endpoints:
  --usb SOCKETPATH      listen on a Unix seqpacket socket that behaves as the instrument's
                        USB link (one message per packet)
  --serial LINKPATH     create a pseudo-terminal that behaves as the instrument's serial
                        port and make LINKPATH a symbolic link to it
  --framing visa        serial binary replies as "#8", eight length digits, data, line feed
                        (the VISA serial resource; the default)
  --framing length      serial binary replies as a 4-byte little-endian length and the data
                        (Varnelight's own serial transport)
Options:
  --model M             model field of the identification (default )" +
         defaults.model + R"()
  --firmware V          firmware version aa.bb.cc (default )" +
         defaults.firmware + R"()
  --serial-number S     serial number (default )" +
         defaults.serialNumber + R"()
  --points N            samples per channel block, 600 or 1024 (default )" +
         std::to_string(defaults.waveformPoints) + R"()
  --log FILE            append every received command to FILE
  --fault F             misbehave from the start: silent (log, never answer), garble
                        (invalid replies), overlong (text replies beyond 256 bytes) or
                        droplink (hang up after the first command, then serve again)
  --help                show this text

Pointing Varnelight at it: start the simulator, then start Varnelight with the resource
entry it prints, for example in the source folder, where scripts/run.sh builds both programs
into build/release/bin:
  build/release/bin/qx4400-sim --usb /tmp/qx4400.sock &
  VARNELIGHT_VISA_RESOURCES=")" +
         UsbResourceName(defaults.serialNumber) + R"(=/tmp/qx4400.sock" \
    build/release/bin/Varnelight
Several instruments at once: start one simulator for each, with its own --usb path and
--serial-number, and join their entries with ';' in VARNELIGHT_VISA_RESOURCES.
With --serial and --framing visa the entry is "ASRL<LINKPATH>::INSTR=<LINKPATH>", and
Varnelight connects to it as to a serial instrument. --framing length speaks the framing of
Varnelight's own serial transport, which its tests drive; the program itself always connects
through the VISA resources.
The simulator runs until SIGINT (Ctrl+C) or SIGTERM and then removes its socket or link.
)";
}

// What the command line asked for. Once ParseOptions returns, exactly one of usbPath and
// serialLink is non-empty, and that alone selects the transport. The framing has no effect with a
// USB path.
struct Options {
  SimConfig config;
  std::string usbPath;
  std::string serialLink;
  SerialFraming framing = SerialFraming::VisaSerial;
  Fault fault = Fault::None;
};

// Matches the exact lower-case word. Nothing comes back for an unknown name, which ParseOptions
// then reports like any other bad value.
std::optional<Fault> FaultNamed(const std::string& name) {
  const std::pair<const char*, Fault> names[] = {{"silent", Fault::Silent},
                                                 {"garble", Fault::Garble},
                                                 {"overlong", Fault::OverLong},
                                                 {"droplink", Fault::DropLink}};
  for (const auto& [text, fault] : names) {
    if (name == text) {
      return fault;
    }
  }
  return std::nullopt;
}

// Ends with status 2 for a wrong command line, which a script can tell from status 1, a failure
// while starting or running.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "qx4400-sim: " << message << "\n(see qx4400-sim --help)\n";
  std::exit(2);
}

// Reads the arguments as pairs of option and value, with --help as the exception. A repeated
// option overrides the earlier one.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Tested before the value is fetched, since --help takes none and may be the last argument.
    if (option == "--help") {
      std::cout << HelpText();
      std::exit(0);
    }
    if (i + 1 >= argc) {
      Fail("missing value after " + option);
    }
    // Steps past the value so that the loop does not read it as an option. The value is taken as
    // it stands, even when it begins with dashes.
    const std::string value = argv[++i];
    if (option == "--usb") {
      options.usbPath = value;
    } else if (option == "--serial") {
      options.serialLink = value;
    } else if (option == "--framing" && (value == "visa" || value == "length")) {
      options.framing = value == "visa" ? SerialFraming::VisaSerial : SerialFraming::LengthPrefixed;
    } else if (option == "--model") {
      options.config.model = value;
    } else if (option == "--firmware") {
      options.config.firmware = value;
    } else if (option == "--serial-number") {
      options.config.serialNumber = value;
    } else if (option == "--points" && (value == "600" || value == "1024")) {
      // The condition has admitted only 600 or 1024, so stoi cannot throw.
      options.config.waveformPoints = std::stoi(value);
    } else if (option == "--log") {
      options.config.logFile = value;
    } else if (option == "--fault" && FaultNamed(value)) {
      options.fault = *FaultNamed(value);
    } else {
      // A known option with a value it does not take, such as --points 800, ends up here too.
      Fail("unknown option or value: " + option + " " + value);
    }
  }
  // The two sides are equal when both paths are missing or both are given. An empty path counts as
  // missing.
  if (options.usbPath.empty() == options.serialLink.empty()) {
    Fail("give exactly one of --usb SOCKETPATH and --serial LINKPATH");
  }
  return options;
}

// Points `link` at `target`, replacing an old symbolic link but nothing else.
void PointLink(const std::string& link, const std::string& target) {
  struct stat info {};
  // lstat looks at the link itself, so a link left over from an earlier run is found even when its
  // target is gone; stat would follow it and report nothing there.
  if (lstat(link.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode)) {
      throw std::runtime_error("not a symbolic link, left alone: " + link);
    }
    // symlink fails on a path that exists, so the old link has to go first.
    unlink(link.c_str());
  }
  if (symlink(target.c_str(), link.c_str()) != 0) {
    throw std::runtime_error("cannot create the link " + link + ": " + std::strerror(errno));
  }
}

void PrintEndpoint(const Options& options, const Simulator& simulator) {
  if (!options.usbPath.empty()) {
    // endl flushes, so a script reading through a pipe gets the entry while the simulator goes on
    // running.
    std::cout << "VARNELIGHT_VISA_RESOURCES=" << simulator.ResourceEntry() << std::endl;
  } else if (options.framing == SerialFraming::VisaSerial) {
    // Names the link rather than the pseudo-terminal behind it, so the printed entry stays valid
    // when a hang-up changes the terminal.
    std::cout << "VARNELIGHT_VISA_RESOURCES=" << SerialResourceName(options.serialLink) << "="
              << options.serialLink << std::endl;
  } else {
    std::cout << "serial port (Varnelight's own framing): " << options.serialLink << std::endl;
  }
}

}  // namespace

// Parses the options, blocks the stop signals, opens the one chosen endpoint, prints its entry and
// then waits for a signal, keeping the serial link up to date meanwhile. The entry is printed only
// once the endpoint is open, so whoever reads it can connect.
int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  // Block the stop signals before the simulator's threads start, so they inherit the mask
  // and only the wait below takes the signal.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    Simulator simulator(options.config);
    // Set before an endpoint opens, so that the first command already meets the fault.
    simulator.SetFault(options.fault);
    std::string linkedPath;
    if (!options.usbPath.empty()) {
      simulator.ListenUsb(options.usbPath);
    } else {
      // Remembers which terminal the link points to. With USB it stays empty, which turns off the
      // link handling in the loop below.
      linkedPath = simulator.OpenSerial(options.framing);
      PointLink(options.serialLink, linkedPath);
    }
    PrintEndpoint(options, simulator);
    // A fifth of a second, which is about how long the link may still point to the old terminal
    // after a hang-up.
    const timespec poll{0, 200'000'000};
    // Returns the signal's number when a stop signal arrives and -1 on a timeout, so each timeout
    // runs the body once. The signals must stay blocked for this wait to receive them.
    while (sigtimedwait(&stopSignals, nullptr, &poll) < 0) {
      // A hang-up gives the serial endpoint a new pseudo-terminal: follow it with the link.
      if (!linkedPath.empty() && simulator.SerialPath() != linkedPath) {
        linkedPath = simulator.SerialPath();
        if (linkedPath.empty()) {
          // Removed before the throw, because the clean-up after the loop is skipped and the link
          // would be left pointing nowhere.
          unlink(options.serialLink.c_str());
          throw std::runtime_error("the serial endpoint ended: no new pseudo-terminal");
        }
        PointLink(options.serialLink, linkedPath);
      }
    }
    simulator.Stop();
    if (!options.serialLink.empty()) {
      unlink(options.serialLink.c_str());
    }
  } catch (const std::exception& error) {
    std::cerr << "qx4400-sim: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
