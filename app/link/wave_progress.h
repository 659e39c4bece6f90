// The refresh progress of a waveform request, shown in its waveform window's progress label.
#pragma once

#include <QString>

class QLabel;

// A whole percentage with a percent sign: 57 gives "57%".
QString WaveProgressText(int percent);

// Sets the label to the percentage and repaints it at once, so the progress shows while the
// request keeps the program busy. The transfer engine passes the label of the requesting
// window's slot; a null label is left alone.
void ShowWaveProgress(QLabel* progressLabel, int percent);
