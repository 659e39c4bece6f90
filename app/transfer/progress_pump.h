// What a job moves in the progress window while it runs: the bar, the pump that raises it
// at every event pause, and the requesting waveform window's percentage. Each call acts on
// the loaded progress window and does nothing while none is loaded.
#pragma once

// The bar runs from 0 to this.
constexpr int ProgressBarMaximum = 100;
// While a block arrives over the serial transport the pump ticks this often: the wait may
// last seconds, and a faster pump would only wake the thread more.
constexpr int SerialPumpIntervalMs = 200;

// The pump ticks every `intervalMs` from now on, whenever events run.
void StartProgressPump(int intervalMs);
void StopProgressPump();
// The bar at `value` rounded; a value beyond the bar's range is refused and the bar stays.
void SetProgressBar(double value);
// Adds `step` to the bar's value, kept in single precision with its fraction (the bar shows
// it rounded); an advance that would carry it past the maximum is not made.
void AdvanceProgressBar(double step);
// One step of a settings job: `progress` (single precision, as the bar holds it) plus
// `step`, unless that would pass the bar's end; the bar shows it rounded and is redrawn, and
// pending events run.
void AdvanceJobProgress(float& progress, double step);
// WaveProgressPercent in the progress label of the waveform window of TransferWaveIndex.
void ShowTransferWaveProgress();
