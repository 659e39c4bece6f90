// The memory-waveform window's cursor overlay and the shared graticule cache. Minimal form
// until the overlay is built: the cache is kept, the overlay only shows the picture.
#include "memwave/memwave_grid_cache.h"
#include "memwave/memwave_window.h"

std::optional<QImage> GridCacheDC;
int GridCacheSlot = -1;

void CreateGridCache(int width, int height)
{
    GridCacheDC.reset();
    if (width > 0 && height > 0)
        GridCacheDC = QImage(width, height, QImage::Format_RGB32);
}

void FreeGridCache()
{
    GridCacheDC.reset();
}

void frmOpenWaveform::DrawCursorOverlay()
{
    MemoryWavePic->update();
}

void frmOpenWaveform::DisplayCursorM()
{
}
