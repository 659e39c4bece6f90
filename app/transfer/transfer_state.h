// The shared state of a transfer request: what the requester asks for, the flags that tell
// a running request and its end, the progress figures the jobs move, and the result areas
// the measurement and data-list jobs fill for their requester to take.
#pragma once

#include <QString>

#include <array>

#include "measure/measure_window_record.h"

// The job of the request: 1, 2 measurements of CH1, CH2; 3, 4, 5 the data list of CH1, CH2,
// LA; 6 a waveform snapshot; 22 the settings upload; 23 the settings download.
extern int TransferJobCode;
// Set when the job has ended; the requester clears it before it shows the progress window.
extern bool TransferDone;
// Set while the progress window exists: no other request starts and the data windows and
// the progress window refuse to close.
extern bool TransferBusy;
// The waveform slot that job 6 fills, 0 to 17.
extern int TransferWaveIndex;

// How far each tick of the progress pump moves the bar (1 or 3).
extern int ProgressStep;
// During job 6, how far the waveform window's own percentage may run ahead while a trace
// arrives.
extern double ProgressCeiling;
// The percentage shown in the requesting waveform window, 0 to 100.
extern int WaveProgressPercent;

// Results of the measurement and data-list jobs. The text arrays hold point k at index k
// from 1.
constexpr int DataTextLast = 17000;
extern PassFailItemSet MeasureResults;
extern QString SettingsInfoLine;
extern std::array<QString, DataTextLast + 1> DataTimeTexts;
extern std::array<QString, DataTextLast + 1> DataVoltTexts;
extern int DataPointCount;
