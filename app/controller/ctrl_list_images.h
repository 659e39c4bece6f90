// The controller window's pictures, drawn once at 16 by 16 pixels: the tree's node pictures
// and those of the Upload and Download buttons.
#pragma once

#include <QIcon>

// The node picture numbered `image` (CtrlTreeImage); a null icon for a number the tree does
// not use.
QIcon CtrlTreeImageIcon(int image);
// An arrow up to the instrument (upload) or down from it (download).
QIcon TransferButtonIcon(bool upload);
