// Typing into a waveform picture's zoom box as a user does, key by key over the selected text,
// and the typed zooms that both windows carrying the box must take and show alike.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class ModalAnswerer;
class QComboBox;

// How the user ends a typed zoom: Enter, or leaving the box with Tab.
enum class ZoomCommit { Enter, Leave };

// Selects the box's text and types `text` over it, key by key, without committing it.
void TypeZoomKeys(QComboBox* box, const QString& text);
// Ends the typing as `commit` says.
void CommitZoom(QComboBox* box, ZoomCommit commit);

// Shows each zoom of the box's list, chosen from the list, and then 1000% (typed as
// "100000%" and Enter), and checks that each text shows whole in the box's entry while the
// box has the focus and after the focus has left it. The window at 1000%, the box with the
// focus, is saved as `screenshot`.png in VARNELIGHT_SCREENSHOT_FOLDER when that is set.
void ExpectEveryZoomShownWhole(QComboBox* box, const char* screenshot);

// Types each case into `box` of an active window, from a zoom of 200% held in `zoomFactor`,
// and checks that no key but the commit takes it, that the commit warns once for a text that
// is no percentage and keeps the zoom, and that the picture (`pictureSize`) follows the zoom.
void ExpectTypedZoomsTakenOnCommit(QComboBox* box, double& zoomFactor, const std::function<QSize()>& pictureSize,
                                   ModalAnswerer& answerer);
