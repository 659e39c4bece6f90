// The 18 small pictures of the measurement list, one per measurement, numbered 1 to 18 as the
// item table's image column numbers them: a pulse or a sine with the measured feature marked.
#pragma once

#include <QIcon>

// Picture `image` (1 to 18); an empty icon for any other number.
QIcon MeasureItemPicture(int image);
