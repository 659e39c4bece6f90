// A fixture for the connection tests: the simulated instrument as the only resource, the
// lamps and the logic-analyser changes recorded, and the message boxes answered.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "link/connection.h"
#include "link/link_state.h"
#include "link/system_params.h"
#include "link/visa_transport.h"
#include "modal_answerer.h"
#include "shell/interface_texts.h"
#include "simulated_instrument.h"

class SimulatedLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadSettingValueNames(1);
        ScopeHasLA = false;
        SystemParams = {};
        ShowLinkLamps = [this](bool connected) { lamps.push_back(connected); };
        LogicAnalyzerUIHook = [this](bool) { ++analyzerChanges; };
    }

    void TearDown() override
    {
        instrument.reset();
        ShowLinkLamps = nullptr;
        LogicAnalyzerUIHook = nullptr;
    }

    void StartSimulator(const SimConfig& config = {})
    {
        instrument = std::make_unique<SimulatedInstrument>(config);
        sim = &instrument->Sim();
        VisaOpenResourceManager();
    }

    // The resource search then finds nothing at all.
    void StartWithoutInstrument()
    {
        StartSimulator();
        unsetenv("VARNELIGHT_VISA_RESOURCES");
    }

    void Connect(const SimConfig& config = {})
    {
        StartSimulator(config);
        ASSERT_TRUE(instrument->Connect());
        lamps.clear();
        answerer.Clear();
    }

    std::vector<std::string> ReceivedTexts() const { return instrument->ReceivedTexts(); }

    std::unique_ptr<SimulatedInstrument> instrument;
    Simulator* sim = nullptr;
    ModalAnswerer answerer;
    std::vector<bool> lamps;
    int analyzerChanges = 0;
};
