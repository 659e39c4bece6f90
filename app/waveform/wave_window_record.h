// The record of one waveform window: its name and state flags, the last snapshot taken from
// the instrument (settings texts, a copy of the system-parameter block, the samples), the
// user's display choices and the trace selection. The records outlive their windows: the
// data sheet keeps them in WaveWin, one per slot, and stores them in its file.
#pragma once

#include "link/system_params.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QTreeWidgetItem;

// Samples counted from 1: element i holds sample i, element 0 holds none. Each writer sizes
// the array itself; readers check the size before every access.
using WaveSamples = std::vector<std::int32_t>;

struct WaveWindowRecord {
    QString Name;
    bool HasData = false;
    // The window is open (from its first timer tick to its unload).
    bool InUse = false;
    bool AutoRefreshOn = false;
    // "ALTERNATION" means one time base per channel.
    QString TriggerMode;
    // Samples as screen rows: 0 at the top of the trace area, 199 at the bottom, centre 100.
    WaveSamples Ch1Data;
    WaveSamples Ch2Data;
    // Points of the snapshot; the arrays may be longer.
    std::int32_t Points = 0;
    bool Reserved36 = false;
    bool YTFormat = false;
    bool RollFormat = false;
    std::int16_t Reserved42 = 0;
    std::int16_t Reserved44 = 0;
    // The instrument's replies as the formatters normalised them ("500mV", "1.000ms").
    QString Ch1OffsetText;
    QString Ch2OffsetText;
    QString Ch1VoltDivText;
    QString Ch2VoltDivText;
    QString TimeDivText;
    QString DelayText;
    QString AltCh1TimeDivText;
    QString AltCh2TimeDivText;
    QString AltCh1DelayText;
    QString AltCh2DelayText;
    QString DateText;
    // 1 or 2: the channel whose scale and offset the last refresh read last.
    std::int32_t LastChannel = 0;
    bool ColorMode = false;
    bool GridOn = false;
    bool SplitScreen = false;
    bool BestFit = false;
    // The window's node in the data browser; the browser tree owns it.
    QTreeWidgetItem* SheetNode = nullptr;
    WaveSamples FftData;
    bool SavedHasLA = false;
    WaveSamples MathData;
    // One value per point holding the 16 digital lines.
    WaveSamples LaData;
    // The selection for the next refresh.
    bool SelCh1 = false;
    bool SelCh2 = false;
    bool SelMath = false;
    bool SelLa = false;
    // The selection the last refresh took: the sources the record holds.
    bool ShownCh1 = false;
    bool ShownCh2 = false;
    bool ShownMath = false;
    bool ShownLa = false;
    SystemParamRecord ScreenParams;
    bool XYMode = false;
    QString MathDisplayText;
    QString FftDisplayText;
};

constexpr int WaveSlotCount = 18;

// One record per waveform slot, 0 to 17; the slot is the window's tag.
extern std::array<WaveWindowRecord, WaveSlotCount> WaveWin;

// The FFT display word of the snapshot is the on word of the current interface language.
bool FftDisplayOn(const WaveWindowRecord& record);

// Program start: no slot runs a continuous refresh, selects or holds a trace.
void ClearWaveStartState();

// Creation of a window in `slot`: its name in `language` ("Wave3" / "波形3"; any other
// language keeps the name), colour, grid and best fit on, whole screen, no data. Every other
// field keeps what the slot held; the caller sets SheetNode.
void PrepareNewWaveRecord(WaveWindowRecord& record, int slot, int language);

// The first steps of a refresh, in the order the waveform job takes them.
void TakeShownFromSelection(WaveWindowRecord& record);
// Split screen for "ALTERNATION" or an FFT sharing the screen with the channels.
void UpdateSplitScreen(WaveWindowRecord& record);
// The screen kind from the reply to the time-base format query, cut at its line feed ("Y-T",
// "X-Y", anything else roll); X-Y selects both channels.
void ApplyTimeBaseFormat(WaveWindowRecord& record, const QString& format);
