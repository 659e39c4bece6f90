// A fixture for the transfer tests: the program connected to the simulated instrument as its
// only resource, the texts in English, every waveform slot cleared, the lamps recorded and
// the message boxes answered.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "controller/ctrl_settings.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/system_params.h"
#include "link/visa_transport.h"
#include "modal_answerer.h"
#include "shell/interface_texts.h"
#include "simulated_instrument.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"
#include "waveform/wave_window_record.h"

class ConnectedTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        SystemParams = {};
        CtrlSettings = {};
        WaveWin.fill(WaveWindowRecord{});
        TransferBusy = false;
        TransferDone = false;
        TransferJobCode = 0;
        ShowLinkLamps = [this](bool connected) { lamps.push_back(connected); };
    }

    void TearDown() override
    {
        // The progress window of the last request goes with the events that delete it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        instrument.reset();
        ShowLinkLamps = nullptr;
    }

    void Connect(const SimConfig& config = {},
                 SimulatedInstrument::Endpoints endpoints = SimulatedInstrument::Endpoints::Usb)
    {
        // The old instrument goes first: its end clears the resource list the new one sets.
        instrument.reset();
        instrument = std::make_unique<SimulatedInstrument>(config, endpoints);
        sim = &instrument->Sim();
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

// Block bytes for the simulator's stored-block override.
inline std::string BlockBytes(const std::vector<int>& values)
{
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}
