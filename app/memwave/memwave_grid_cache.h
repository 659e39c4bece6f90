// The graticule cache that all memory-waveform windows share: the background of the window
// whose slot GridCacheSlot names, at that window's picture size, so that a redraw of the same
// window can start from a copy.
#pragma once

#include <QImage>

#include <optional>

// The cached background; none while nothing is held.
extern std::optional<QImage> GridCacheDC;
// The slot of the window whose background the cache holds; -1 for none.
extern int GridCacheSlot;

// Makes an empty cache of `width` x `height` pixels; none when either is not positive.
void CreateGridCache(int width, int height);
// Lets the cache go; a second call finds nothing.
void FreeGridCache();
