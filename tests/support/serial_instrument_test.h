// The fixture of tests that talk to the simulated instrument over the program's own serial
// transport: the simulator serves a pseudo-terminal with the length framing, COM3 names it,
// ScopeIOType is 2, and a port of the test's own stands in for the main frame's, its receive
// event feeding the transport as the frame's does.
#pragma once

#include <QSerialPort>

#include <cstdlib>
#include <memory>

#include "common/program_settings.h"
#include "instrument_test.h"
#include "link/connection.h"
#include "link/serial_transport.h"

class SerialInstrumentTest : public InstrumentTest {
protected:
    static constexpr int TestComPort = 3;

    void SetUp() override
    {
        InstrumentTest::SetUp();
        port = std::make_unique<QSerialPort>();
        QObject::connect(port.get(), &QSerialPort::readyRead, port.get(),
                         [this] { SerialDataReceived(port->readAll()); });
        SerialPort = port.get();
        BaudRate = QStringLiteral("38400");
    }

    void TearDown() override
    {
        SerialPort = nullptr;
        port.reset();
        InstrumentTest::TearDown();
        unsetenv("VARNELIGHT_COM3");
        SerialReplyPending = false;
        SerialBinaryMode = false;
    }

    // The simulator on its pseudo-terminal, COM3 pointing at it, the serial link selected.
    void StartSerialSimulator(const SimConfig& config = {})
    {
        StartSimulator(config, SimulatedInstrument::Endpoints::ProgramSerial);
        PointComPortAtSimulator();
    }

    // After a dropped link the simulator serves a new pseudo-terminal at another path.
    void PointComPortAtSimulator()
    {
        setenv("VARNELIGHT_COM3", sim->SerialPath().c_str(), 1);
        ComPort = TestComPort;
        ScopeIOType = SerialLink;
    }

    // Connects as the program does; the simulator's log, the lamps and the boxes then start empty.
    void ConnectSerial(const SimConfig& config = {})
    {
        StartSerialSimulator(config);
        ConnectAgain();
    }

    void ConnectAgain()
    {
        ConnectInstrument();
        ASSERT_TRUE(ScopeConnected);
        sim->ClearReceived();
        lamps.clear();
        answerer.Clear();
    }

    std::unique_ptr<QSerialPort> port;
};
