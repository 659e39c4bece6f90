// The single instances of the transfer request state.
#include "transfer/transfer_state.h"

// Defines the one copy of each shared transfer variable, idle at start with a job code that names
// no job.
int TransferJobCode = 0;
bool TransferDone = false;
bool TransferBusy = false;
int TransferWaveIndex = 0;

int ProgressStep = 1;
double ProgressCeiling = 0;
int WaveProgressPercent = 0;

PassFailItemSet MeasureResults;
QString SettingsInfoLine;
std::array<QString, DataTextLast + 1> DataTimeTexts;
std::array<QString, DataTextLast + 1> DataVoltTexts;
int DataPointCount = 0;
