// The fixture of tests that talk to the simulated instrument through the program: English
// value words, the lamps recorded, the message boxes answered, and the simulator offered as
// the only resource once a test starts it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "link/link_state.h"
#include "link/system_params.h"
#include "link/visa_transport.h"
#include "modal_answerer.h"
#include "common/interface_texts.h"
#include "simulated_instrument.h"

class InstrumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadSettingValueNames(1);
        SystemParams = {};
        ShowLinkLamps = [this](bool connected) { lamps.push_back(connected); };
    }

    void TearDown() override
    {
        // Windows of the test go with the events that delete them, before the link closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        instrument.reset();
        ShowLinkLamps = nullptr;
    }

    void StartSimulator(const SimConfig& config = {},
                        SimulatedInstrument::Endpoints endpoints = SimulatedInstrument::Endpoints::Usb)
    {
        // The old instrument goes first: its end clears the resource list the new one sets.
        instrument.reset();
        instrument = std::make_unique<SimulatedInstrument>(config, endpoints);
        sim = &instrument->Sim();
        VisaOpenResourceManager();
    }

    // Connects as the program does; the simulator's log, the lamps and the boxes then start empty.
    void Connect(const SimConfig& config = {},
                 SimulatedInstrument::Endpoints endpoints = SimulatedInstrument::Endpoints::Usb)
    {
        StartSimulator(config, endpoints);
        ASSERT_TRUE(instrument->Connect());
        lamps.clear();
        answerer.Clear();
    }

    std::vector<std::string> ReceivedTexts() const { return instrument->ReceivedTexts(); }

    std::unique_ptr<SimulatedInstrument> instrument;
    Simulator* sim = nullptr;
    ModalAnswerer answerer;
    std::vector<bool> lamps;
};
