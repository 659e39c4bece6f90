// The waveform refresh progress label.
#include "link/wave_progress.h"

#include "link/format_mask.h"

#include <QLabel>

// Turns a whole percentage into text through the shared mask formatter and paints it on a progress
// label.
QString WaveProgressText(int percent)
{
    return FormatMasked(percent / 100.0, u"0%");
}

void ShowWaveProgress(QLabel* progressLabel, int percent)
{
    if (!progressLabel)
        return;
    progressLabel->setText(WaveProgressText(percent));
    progressLabel->repaint();
}
