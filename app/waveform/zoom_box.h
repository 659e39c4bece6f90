// The zoom box of the waveform pictures: an editable list of percentages whose text is read
// as the picture's zoom when the user commits it, kept within what a picture can be drawn at
// and shown back as a whole percentage. The waveform window and the memory-waveform window
// share it.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QObject;

// The zoom a text of the zoom box asks for: a number followed by "%", as a factor; nothing
// for any other text.
std::optional<double> ParseZoomText(const QString& text);
// The zoom kept within what the picture can be drawn at: 1% to 1000%.
double LimitedZoom(double zoom);
// The zoom as a whole percentage, "150%".
QString ZoomText(double zoom);

// Makes `box` an editable zoom list that runs `commit` (for the lifetime of `context`) when the
// user commits its text: Enter or leaving the box after an edit, or a choice from the list.
// The keys typed before change nothing: a zoom is typed whole, not checked digit by digit,
// and the box completes nothing, so that the text taken is the text typed.
void SetUpZoomBox(QComboBox* box, QObject* context, const std::function<void()>& commit);
// The zoom the box's text asks for, kept within the limits, or `current` after the invalid
// zoom warning when the text asks for none; the box then shows the zoom taken.
double TakeZoomText(QComboBox* box, double current);
// Shows `zoom` in the box.
void ShowZoomText(QComboBox* box, double zoom);
// The width the box needs to show the longest zoom text, "1000%", in its face and style.
int ZoomBoxWidthNeeded(const QComboBox* box);
