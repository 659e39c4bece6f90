// The program's logo: an instrument screen with its graticule and two traces, shown by the
// splash window and behind the about box.
#pragma once

#include <QPixmap>
#include <QSize>

// The logo as designed, 300 by 150 pixels, or stretched to fill `size` whole, border and all.
QPixmap LogoPicture(QSize size = {300, 150});
