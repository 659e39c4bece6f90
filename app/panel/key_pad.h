// The instrument's front-panel keys as one pad of controls, shared by the virtual keyboard
// and the virtual panel: the keys with faces drawn here, their fixed English labels, the
// group frames, the commands they send and the repeat of a held key.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <QTimer>
#include <QWidget>

struct PanelKeyRow;

// One key of the pad. A graphic key carries no text: the label beside it names it; the
// small buttons show a dot or an arrow.
class PanelKey : public QAbstractButton {
public:
    enum class Face { Key, Dot, Up, Down, Left, Right };

    PanelKey(QWidget* parent, Face face);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A held key repeats for any mouse button, as the instrument's keys do for any finger.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Face face;
};

class PanelKeyPad : public QWidget {
public:
    // `forceCommand` is what the FORCE key sends from this window.
    PanelKeyPad(QWidget* parent, const QString& forceCommand);

    // The size the pad was laid out at.
    static QSize DesignSize();

    // The key of a control name from the key table; null for another name.
    PanelKey* Key(const QString& control) const;

    // Shows and enables the LA key with its label, or hides and disables them.
    void ShowLaKey(bool shown);

    // A tick of ButtonPressTimer: the held key's next step.
    void ButtonPressTimer_Timer();

    // The held key's command (kept after its release) and the ticks since its press.
    QString HeldKeyCommand;
    int HeldKeyTicks = 0;
    QTimer ButtonPressTimer;

private:
    PanelKey* AddKey(const PanelKeyRow& row, QWidget* parent, PanelKey::Face face, const QRect& place);
    void HeldKeyPress(const PanelKeyRow& row);

    QString forceCommand;
};
