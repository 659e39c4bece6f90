// A fixture for the transfer tests: the program connected to the simulated instrument as its
// only resource, the texts in English, every waveform slot cleared, the lamps recorded and
// the message boxes answered.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <string>
#include <vector>

#include "controller/ctrl_settings.h"
#include "instrument_test.h"
#include "link/connection.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"
#include "waveform/wave_window_record.h"

class ConnectedTransfer : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        LoadCtrlTreeLabels(1);
        CtrlSettings = {};
        WaveWin.fill(WaveWindowRecord{});
        TransferBusy = false;
        TransferDone = false;
        TransferJobCode = 0;
    }
};

// The date as the settings lines write it.
inline QString Today()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Block bytes for the simulator's stored-block override.
inline std::string BlockBytes(const std::vector<int>& values)
{
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}
