// The program's logo: an instrument screen with its graticule and two traces, shown by the
// splash window and behind the about box.
#pragma once

#include <QPixmap>

QPixmap LogoPicture();
