// The program's serial port for tests, and the serial link pointed at the simulator.
#include "simulated_serial_port.h"

#include <cstdlib>

#include "common/program_settings.h"
#include "link/serial_transport.h"

SimulatedSerialPort::SimulatedSerialPort()
{
    QObject::connect(&port, &QSerialPort::readyRead, &port, [this] { SerialDataReceived(port.readAll()); });
    SerialPort = &port;
}

SimulatedSerialPort::~SimulatedSerialPort()
{
    // The port is a member and is destroyed after this body, so the program's pointer to it is
    // cleared first.
    SerialPort = nullptr;
    SerialReplyPending = false;
    SerialBinaryMode = false;
    ForgetSerialLink();
}

void PointSerialLinkAt(const Simulator& simulator)
{
    // The path is read at the time of the call, so the call has to be repeated once the
    // pseudo-terminal has moved.
    setenv("VARNELIGHT_COM3", simulator.SerialPath().c_str(), 1);
    ComPort = 3;
    BaudRate = QString::number(SimulatedSerialBaud);
    ScopeIOType = SerialLink;
}

void ForgetSerialLink()
{
    unsetenv("VARNELIGHT_COM3");
}
