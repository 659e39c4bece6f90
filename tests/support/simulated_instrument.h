// A simulated instrument for tests that talk to it through the program's own link: the
// simulator serves on a seqpacket socket (USB behaviour) and, when asked, a pseudo-terminal
// (VISA serial framing, or the program's own length framing) in a temporary folder; real devices of the machine are hidden from
// the resource search, which then lists only the simulator.
#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "sim/simulator.h"

// The simulator's thread stamps a command when it takes it in, which under load can be a few
// milliseconds after it arrived: a gap between two stamps can look that much shorter than the
// program's pause between the two sends. Tests that check pauses at the simulator allow this.
constexpr std::chrono::milliseconds SimulatorArrivalSlack{15};

class SimulatedInstrument {
public:
    // ProgramSerial: a pseudo-terminal with the program's own framing only, for its serial
    // transport; it is no VISA resource, so the resource search finds nothing.
    enum class Endpoints { Usb, Serial, UsbAndSerial, ProgramSerial };

    explicit SimulatedInstrument(const SimConfig& config = {}, Endpoints endpoints = Endpoints::Usb);
    ~SimulatedInstrument();

    Simulator& Sim() { return *simulator; }
    const std::string& UsbName() const { return usbName; }
    std::string SerialName() const;

    // Opens the resource manager and the instrument as a connection attempt does, then
    // marks the link connected. Returns LinkOpened.
    bool Open();
    // Opens the resource manager and connects as the program does, identification and all;
    // the simulator's log then starts empty. Returns ScopeConnected.
    bool Connect();
    // The commands the simulator received, texts only, in order.
    std::vector<std::string> ReceivedTexts() const;

private:
    QTemporaryDir folder;
    QTemporaryDir emptySysfs;
    std::unique_ptr<Simulator> simulator;
    std::string usbName;
};

// Several simulated instruments at once, each on a socket of its own with its own serial
// number (`serialPrefix` followed by 01, 02, ...), offered to the resource search in that
// order; real devices of the machine are hidden.
class SimulatedInstrumentRack {
public:
    explicit SimulatedInstrumentRack(int count, const std::string& serialPrefix = "QX4400SIM");
    ~SimulatedInstrumentRack();

    Simulator& Sim(int i) { return *simulators.at(i); }
    const std::string& UsbName(int i) const { return usbNames.at(i); }

private:
    QTemporaryDir folder;
    QTemporaryDir emptySysfs;
    std::vector<std::unique_ptr<Simulator>> simulators;
    std::vector<std::string> usbNames;
};

// Resets the link state and closes VISA, so that each test starts disconnected.
void ResetLinkState();
