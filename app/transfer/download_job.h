// The settings download, job 23 of the progress window: the instrument's whole setting set
// read query by query into the control-settings record, in a fixed order, with the progress
// bar moved after each step, and the controller tree rebuilt at the end.
#pragma once

// The bar's step, worked out when the job starts: 100/76 with the logic analyser, 100/67
// without it. The job makes 73 or 64 steps, so the bar ends short of full.
extern double DownloadStepSize;
// The progress value in single precision, as the bar holds it; the bar shows it rounded.
extern float DownloadProgress;

// Reads the settings into CtrlSettings and rebuilds the controller tree. A field keeps its
// text when its reply cannot be converted; once the link is lost no later field is written.
void DownloadSettingsJob();
