// The flat push button of the waveform, data and measurement windows: its picture at the
// left with the caption drawn over the blanks that lead it (the captions carry those blanks
// to make room for it), and a raised panel only while the mouse is over it or it is pressed.
#pragma once

#include <QToolButton>

class FlatButton : public QToolButton {
public:
    explicit FlatButton(QWidget* parent = nullptr);

    // Where the caption is drawn, unpressed: from its left end to its last character shown.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
