// The memory-waveform window's graticule and content, drawn into the picture's back buffer.
#include "memwave/memwave_window.h"

#include "memwave/memwave_graticule.h"
#include "memwave/memwave_traces.h"
#include "waveform/wave_screen.h"

void frmOpenWaveform::DrawScrGrid()
{
    // A window whose tag names no slot shows the background of a new window.
    static const MemWaveRecord newRecord = [] {
        MemWaveRecord record;
        record.ColorMode = true;
        record.GridOn = true;
        return record;
    }();
    const MemWaveRecord* record = Record();
    const MemWaveRecord& shown = record != nullptr ? *record : newRecord;
    QImage& picture = MemoryWavePic->Picture;
    if (picture.size() != MemoryWavePic->size())
        picture = QImage(MemoryWavePic->size(), QImage::Format_RGB32);
    WaveCanvas canvas(picture);
    ::DrawScrGrid(canvas, shown, ZoomFactor);
    QPalette palette = BackPic->palette();
    palette.setColor(QPalette::Window, ScreenColoursFor(shown.ColorMode).Background);
    BackPic->setPalette(palette);
    MemoryWavePic->update();
}

void frmOpenWaveform::DrawOSC()
{
    const MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    WaveCanvas canvas(MemoryWavePic->Picture);
    ::DrawOSC(canvas, *record, ZoomFactor);
    MemoryWavePic->update();
}
