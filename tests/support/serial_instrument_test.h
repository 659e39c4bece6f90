// The fixture of tests that talk to the simulated instrument over the program's own serial
// transport: the simulator serves a pseudo-terminal with the length framing and the program's
// port, a stand-in for the main frame's, is pointed at it with the serial link selected.
#pragma once

#include <memory>

#include "instrument_test.h"
#include "link/connection.h"
#include "link/serial_transport.h"
#include "simulated_serial_port.h"

class SerialInstrumentTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        serial = std::make_unique<SimulatedSerialPort>();
        port = &serial->port;
    }

    void TearDown() override
    {
        serial.reset();
        InstrumentTest::TearDown();
    }

    // The simulator on its pseudo-terminal, the port pointed at it.
    void StartSerialSimulator(const SimConfig& config = {})
    {
        StartSimulator(config, SimulatedInstrument::Endpoints::ProgramSerial);
        PointSerialLinkAt(*sim);
    }

    // Connects as the program does; the simulator's log, the lamps and the boxes then start empty.
    void ConnectSerial(const SimConfig& config = {})
    {
        StartSerialSimulator(config);
        ConnectInstrument();
        ASSERT_TRUE(ScopeConnected);
        sim->ClearReceived();
        lamps.clear();
        answerer.Clear();
    }

    std::unique_ptr<SimulatedSerialPort> serial;
    QSerialPort* port = nullptr;
};
