// A fixture for the connection tests: the simulated instrument as the only resource, the
// lamps and the logic-analyser changes recorded, and the message boxes answered.
#pragma once

#include <cstdlib>

#include "instrument_test.h"
#include "link/connection.h"

class SimulatedLink : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        ScopeHasLA = false;
        LogicAnalyzerUIHook = [this](bool) { ++analyzerChanges; };
    }

    void TearDown() override
    {
        InstrumentTest::TearDown();
        LogicAnalyzerUIHook = nullptr;
    }

    // The resource search then finds nothing at all.
    void StartWithoutInstrument()
    {
        StartSimulator();
        unsetenv("VARNELIGHT_VISA_RESOURCES");
    }

    int analyzerChanges = 0;
};
