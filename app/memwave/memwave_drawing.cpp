// The memory-waveform window's graticule and traces. Minimal form until the drawing is
// built: the background alone, in the record's colour mode, which also fills the cache.
#include "memwave/memwave_window.h"

#include "memwave/memwave_grid_cache.h"

void frmOpenWaveform::DrawScrGrid()
{
    const MemWaveRecord* record = Record();
    QImage picture(MemoryWavePic->size(), QImage::Format_RGB32);
    picture.fill(record == nullptr || record->ColorMode ? Qt::black : Qt::white);
    MemoryWavePic->Picture = picture;
    if (GridCacheDC && GridCacheDC->size() == picture.size()) {
        *GridCacheDC = picture;
        GridCacheSlot = Slot();
    }
    MemoryWavePic->update();
}

void frmOpenWaveform::DrawOSC()
{
}
