// A fixture for the transfer tests: the program connected to the simulated instrument as its
// only resource (or over its own serial transport), the texts in English, every waveform slot
// cleared, the lamps recorded and the message boxes answered.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <string>
#include <vector>

#include "controller/ctrl_settings.h"
#include "instrument_test.h"
#include "serial_instrument_test.h"
#include "link/connection.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"
#include "waveform/wave_window_record.h"

template <typename Base>
class ConnectedTransferOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        LoadCtrlTreeLabels(1);
        CtrlSettings = {};
        WaveWin.fill(WaveWindowRecord{});
        TransferBusy = false;
        TransferDone = false;
        TransferJobCode = 0;
    }
};

using ConnectedTransfer = ConnectedTransferOn<InstrumentTest>;
// The same over the program's own serial transport.
using SerialTransfer = ConnectedTransferOn<SerialInstrumentTest>;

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
