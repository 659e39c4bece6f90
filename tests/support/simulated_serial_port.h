// The program's serial port for tests without the main frame: a port of the test's own that
// stands in for the frame's, its receive event feeding the serial transport as the frame's
// does, pointed through COM3 at the simulator's pseudo-terminal with the serial link selected.
#pragma once

#include <QSerialPort>

#include "sim/simulator.h"

constexpr int SimulatedSerialBaud = 38400;

// COM3 names the simulator's current pseudo-terminal (a dropped link moves it), ComPort is 3,
// the baud rate 38400 and ScopeIOType 2.
void PointSerialLinkAt(const Simulator& simulator);
// Undoes the environment's COM3.
void ForgetSerialLink();

class SimulatedSerialPort {
public:
    SimulatedSerialPort();
    ~SimulatedSerialPort();
    SimulatedSerialPort(const SimulatedSerialPort&) = delete;
    SimulatedSerialPort& operator=(const SimulatedSerialPort&) = delete;

    QSerialPort port;
};
