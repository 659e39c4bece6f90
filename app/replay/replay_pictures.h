// The pictures of the record-replay window's buttons, drawn in code: the image list whose
// entries the play controls take by number (the loop button's states, the state buttons'
// pictures while lit and while not), and the pictures of the tool strip, the stepping
// buttons, the interval buttons and the status bar's icon.
#pragma once

#include <QPixmap>

// Image-list entries 1 to 10:
// 1, 9, 10  the loop button with loop off (its first, second and third state picture);
// 2         the loop button with loop on (all three);
// 3, 5, 7   the replay, pause and stop buttons while their state is the current one (lit);
// 4, 6, 8   the same buttons disabled while another state is current.
// A null picture for any other number.
QPixmap ReplayListPicture(int index);

enum class ReplayPicture {
    Open,
    Colour,
    Mono,
    Bitmap,
    Print,
    Preview,
    Play,
    Pause,
    Stop,
    First,
    Last,
    Previous,
    Next,
    DefaultTime,
    Minus,
    Plus,
    StatusIcon,
};

QPixmap ReplayToolPicture(ReplayPicture picture);
