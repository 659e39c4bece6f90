// The key pad: its layout in pixels, the key faces and the commands.
#include "panel/key_pad.h"

#include "link/command_layer.h"
#include "panel/panel_keys.h"
#include "values/held_steps.h"

#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// Lays out a pad of instrument keys from constant tables and turns presses into commands. The
// constructor creates the group frames, then the labels and keys inside them, and AddKey wires
// each key by its kind. A held key sends a step when pressed and more on each timer tick until its
// release; the other keys send one command when clicked. The held keys share one timer, one
// command and one tick count, so a new press takes over the repeat from an earlier one. PanelKey
// draws the faces and lets any mouse button act as the left one.
constexpr int PadWidth = 612;
// The trigger frame reaches x 606 (496 + 110) and y 284 (4 + 280), which leaves margins of 6 and 4
// pixels. A frame that grows past them needs a larger pad, or it is clipped.
constexpr int PadHeight = 288;

// The values from MenuGroup on are indexes into Groups and into the constructor's frames, so their
// order must match the rows there. NoGroup is no index and must be tested for first.
enum Group { NoGroup = -1, MenuGroup, VerticalGroup, HorizontalGroup, TriggerGroup };

struct GroupPlace {
    const char* name;
    const char* title;
    QRect place;
};

// The places are x, y, width and height within the pad. Rows must stay in the order of the Group
// enumerators; a swapped pair would put keys and labels into the wrong frame.
constexpr std::array<GroupPlace, 4> Groups{{
    {"FrameMenu", "MENU", {142, 4, 192, 108}},
    {"FrameVertical", "Vertical", {142, 116, 192, 168}},
    {"FrameHorizontal", "Horizontal", {340, 116, 150, 168}},
    {"FrameTrigger", "Trigger", {496, 4, 110, 280}},
}};

using Face = PanelKey::Face;

struct KeyPlace {
    // Must be a name that FindPanelKey knows, as the constructor dereferences its result. It also
    // becomes the key's object name, by which Key finds it.
    const char* control;
    // What a screen reader announces: the key's label on the instrument, with its group where
    // the label alone is not the key's own ("MENU", "Position", "Scale").
    const char* accessibleName;
    int group;
    Face face;
    // Relative to the parent: the group's frame, or the pad itself for NoGroup.
    QRect place;
};

constexpr int KeyW = 40;
constexpr int KeyH = 20;
constexpr int ArrowW = 22;
constexpr int ArrowH = 16;
constexpr int DotSize = 16;

// Example of a place: CH1 at (10, 22) in the Vertical frame at (142, 116) appears at (152, 138) on
// the pad. The row order is also the order of creation, which Qt takes as the default Tab order.
constexpr KeyPlace KeyPlaces[] = {
    {"VK_Menu_Off", "MENU ON/OFF", NoGroup, Face::Key, {10, 36, KeyW, KeyH}},
    {"VK_F1", "F1", NoGroup, Face::Key, {10, 72, KeyW, 24}},
    {"VK_F2", "F2", NoGroup, Face::Key, {10, 114, KeyW, 24}},
    {"VK_F3", "F3", NoGroup, Face::Key, {10, 156, KeyW, 24}},
    {"VK_F4", "F4", NoGroup, Face::Key, {10, 198, KeyW, 24}},
    {"VK_F5", "F5", NoGroup, Face::Key, {10, 240, KeyW, 24}},
    {"VK_F_DEC", "FUNCTION -", NoGroup, Face::Left, {62, 38, ArrowW, ArrowH}},
    {"VK_F_F", "FUNCTION", NoGroup, Face::Dot, {89, 38, DotSize, DotSize}},
    {"VK_F_INC", "FUNCTION +", NoGroup, Face::Right, {110, 38, ArrowW, ArrowH}},
    {"VK_Measure", "MEASURE", MenuGroup, Face::Key, {16, 22, KeyW, KeyH}},
    {"VK_Acquire", "ACQUIRE", MenuGroup, Face::Key, {76, 22, KeyW, KeyH}},
    {"VK_Storage", "STORAGE", MenuGroup, Face::Key, {136, 22, KeyW, KeyH}},
    {"VK_Cursor", "CURSOR", MenuGroup, Face::Key, {16, 64, KeyW, KeyH}},
    {"VK_Display", "DISPLAY", MenuGroup, Face::Key, {76, 64, KeyW, KeyH}},
    {"VK_Utility", "UTILITY", MenuGroup, Face::Key, {136, 64, KeyW, KeyH}},
    {"VK_Auto", "AUTO", NoGroup, Face::Key, {362, 40, KeyW, KeyH}},
    {"VK_Run", "RUN/STOP", NoGroup, Face::Key, {430, 40, KeyW, KeyH}},
    {"VK_CH1", "CH1", VerticalGroup, Face::Key, {10, 22, KeyW, KeyH}},
    {"VK_CH2", "CH2", VerticalGroup, Face::Key, {10, 50, KeyW, KeyH}},
    {"VK_Math", "MATH", VerticalGroup, Face::Key, {10, 78, KeyW, KeyH}},
    {"VK_Ref", "REF", VerticalGroup, Face::Key, {10, 106, KeyW, KeyH}},
    {"VK_La", "LA", VerticalGroup, Face::Key, {10, 134, KeyW, KeyH}},
    {"VK_P_V_P", "V POS", VerticalGroup, Face::Dot, {122, 40, DotSize, DotSize}},
    {"VK_V_Pos_Inc", "V POS +", VerticalGroup, Face::Up, {148, 30, ArrowW, ArrowH}},
    {"VK_V_Pos_Dec", "V POS -", VerticalGroup, Face::Down, {148, 50, ArrowW, ArrowH}},
    {"VK_CH_Off", "OFF", VerticalGroup, Face::Key, {136, 76, KeyW, 18}},
    {"VK_P_V", "V SCALE", VerticalGroup, Face::Dot, {122, 128, DotSize, DotSize}},
    {"VK_V_Inc", "V SCALE +", VerticalGroup, Face::Up, {148, 118, ArrowW, ArrowH}},
    {"VK_V_Dec", "V SCALE -", VerticalGroup, Face::Down, {148, 138, ArrowW, ArrowH}},
    {"VK_H_Pos_Dec", "H POS -", HorizontalGroup, Face::Left, {30, 36, ArrowW, ArrowH}},
    {"VK_P_H_P", "H POS", HorizontalGroup, Face::Dot, {67, 36, DotSize, DotSize}},
    {"VK_H_Pos_Inc", "H POS +", HorizontalGroup, Face::Right, {98, 36, ArrowW, ArrowH}},
    {"VK_TimeMenu", "H MENU", HorizontalGroup, Face::Key, {55, 66, KeyW, KeyH}},
    {"VK_H_Dec", "H SCALE -", HorizontalGroup, Face::Left, {30, 128, ArrowW, ArrowH}},
    {"VK_P_H", "H SCALE", HorizontalGroup, Face::Dot, {67, 128, DotSize, DotSize}},
    {"VK_H_Inc", "H SCALE +", HorizontalGroup, Face::Right, {98, 128, ArrowW, ArrowH}},
    {"VK_P_L", "TRIG LEVEL", TriggerGroup, Face::Dot, {30, 42, DotSize, DotSize}},
    {"VK_Trig_Lvl_Inc", "TRIG LEVEL +", TriggerGroup, Face::Up, {56, 32, ArrowW, ArrowH}},
    {"VK_Trig_Lvl_Dec", "TRIG LEVEL -", TriggerGroup, Face::Down, {56, 52, ArrowW, ArrowH}},
    {"VK_Trig_Menu", "TRIG MENU", TriggerGroup, Face::Key, {35, 90, KeyW, KeyH}},
    {"VK_Trig_50", "TRIG 50%", TriggerGroup, Face::Key, {35, 150, KeyW, KeyH}},
    {"VK_Trig_Force", "FORCE", TriggerGroup, Face::Key, {35, 210, KeyW, KeyH}},
};
// Compares the counts only. A key added to the key table needs a row here, and its name must be
// matched by hand.
static_assert(std::size(KeyPlaces) == PanelKeyCount, "every key of the table has its place");

struct LabelPlace {
    const char* name;
    int group;
    const char* text;
    QRect place;
};

// Shared by the label's row and ShowLaKey, so that the lookup there uses the same name.
constexpr const char* LaLabelName = "lblLa";

// A label under a key shares its centre: "Measure" runs from x 6 to 66 and its key from 16 to 56,
// both centred on 36. Move the two together.
constexpr LabelPlace Labels[] = {
    {"lblMenu", NoGroup, "MENU", {4, 4, 52, 14}},
    {"lblOnOff", NoGroup, "ON/OFF", {4, 18, 52, 14}},
    {"lblFunction", NoGroup, "FUNCTION", {58, 20, 78, 14}},
    {"lblMeasure", MenuGroup, "Measure", {6, 44, 60, 14}},
    {"lblAcquire", MenuGroup, "Acquire", {66, 44, 60, 14}},
    {"lblStorage", MenuGroup, "Storage", {126, 44, 60, 14}},
    {"lblCursor", MenuGroup, "Cursor", {6, 86, 60, 14}},
    {"lblDisplay", MenuGroup, "Display", {66, 86, 60, 14}},
    {"lblUtility", MenuGroup, "Utility", {126, 86, 60, 14}},
    {"lblAuto", NoGroup, "AUTO", {352, 62, 60, 14}},
    {"lblRun", NoGroup, "RUN/STOP", {414, 62, 72, 14}},
    {"lblCH1", VerticalGroup, "CH1", {54, 25, 40, 14}},
    {"lblCH2", VerticalGroup, "CH2", {54, 53, 40, 14}},
    {"lblMath", VerticalGroup, "MATH", {54, 81, 40, 14}},
    {"lblRef", VerticalGroup, "REF", {54, 109, 40, 14}},
    {LaLabelName, VerticalGroup, "LA", {54, 137, 40, 14}},
    {"lblVPosition", VerticalGroup, "Position", {100, 14, 88, 14}},
    {"lblOff", VerticalGroup, "OFF", {98, 78, 36, 14}},
    {"lblVScale", VerticalGroup, "Scale", {100, 102, 88, 14}},
    {"lblHPosition", HorizontalGroup, "Position", {6, 18, 138, 14}},
    {"lblTimeMenu", HorizontalGroup, "MENU", {45, 88, 60, 14}},
    {"lblHScale", HorizontalGroup, "Scale", {6, 110, 138, 14}},
    {"lblLevel", TriggerGroup, "Level", {6, 16, 98, 14}},
    {"lblTrigMenu", TriggerGroup, "MENU", {25, 112, 60, 14}},
    {"lblTrig50", TriggerGroup, "50%", {25, 172, 60, 14}},
    {"lblForce", TriggerGroup, "FORCE", {25, 232, 60, 14}},
};

// Hands `event` to `handle` as an event of the left button, which QAbstractButton takes as
// the press.
template <typename Handler>
void AsLeftButton(QMouseEvent* event, const Handler& handle)
{
    // A true left-button event goes through unchanged, so the handler sets its accepted flag
    // directly.
    if (event->button() == Qt::LeftButton) {
        handle(event);
        return;
    }
    // Qt reports the buttons still down after the event, hence none for a release and the left one
    // for a press. Position, modifiers and device are carried over from the real event.
    QMouseEvent left(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                     Qt::LeftButton, event->type() == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                     event->modifiers(), event->pointingDevice());
    handle(&left);
    // Qt looks at the original event to decide whether the parent gets it too, so the handler's
    // verdict on the copy is carried back.
    event->setAccepted(left.isAccepted());
}

} // namespace

PanelKey::PanelKey(QWidget* parent, Face face) : QAbstractButton(parent), face(face)
{
    // Lets a key take the focus by Tab as well as by click, and so be worked with the space bar.
    setFocusPolicy(Qt::StrongFocus);
}

void PanelKey::mousePressEvent(QMouseEvent* event)
{
    AsLeftButton(event, [this](QMouseEvent* left) { QAbstractButton::mousePressEvent(left); });
}

void PanelKey::mouseReleaseEvent(QMouseEvent* event)
{
    // The release needs the same conversion as the press. QAbstractButton ignores the release of
    // another button, so a held key pressed with the right one would stay down and go on
    // repeating.
    AsLeftButton(event, [this](QMouseEvent* left) { QAbstractButton::mouseReleaseEvent(left); });
}

void PanelKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    // The half pixel puts the one-pixel outline on whole pixels. The extra pixel at the right and
    // bottom leaves room for the pressed shift: a key 40 wide spans 0.5 to 38.5, and 1.5 to 39.5
    // when down.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5).translated(down ? 1 : 0, down ? 1 : 0);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    const QColor light = isEnabled() ? QColor(236, 236, 236) : QColor(245, 245, 245);
    const QColor dark = isEnabled() ? QColor(176, 176, 180) : QColor(220, 220, 220);
    // Swapping the two shades while the key is down makes it look sunken.
    shade.setColorAt(0, down ? dark : light);
    shade.setColorAt(1, down ? light : dark);
    painter.setPen(QPen(isEnabled() ? QColor(80, 80, 88) : QColor(170, 170, 170), 1));
    painter.setBrush(shade);
    const QColor mark = isEnabled() ? QColor(40, 40, 48) : QColor(160, 160, 160);
    switch (face) {
    case Face::Key:
        painter.drawRoundedRect(body, 4, 4);
        break;
    case Face::Dot:
        painter.drawEllipse(body);
        painter.setBrush(mark);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(body.center(), body.width() / 6, body.height() / 6);
        break;
    case Face::Up:
    case Face::Down:
    case Face::Left:
    case Face::Right: {
        painter.drawRoundedRect(body, 3, 3);
        const QPointF c = body.center();
        // Both measures come from the height, and h is half the arrow's length, w half its base.
        // An arrow key 16 high has a body of 14, so its arrow is 7 long and about 9.3 wide. The
        // sideways arrows swap the axes.
        const double h = body.height() / 4;
        const double w = body.height() / 3;
        QPolygonF arrow;
        if (face == Face::Up)
            arrow << QPointF(c.x() - w, c.y() + h) << QPointF(c.x() + w, c.y() + h) << QPointF(c.x(), c.y() - h);
        else if (face == Face::Down)
            arrow << QPointF(c.x() - w, c.y() - h) << QPointF(c.x() + w, c.y() - h) << QPointF(c.x(), c.y() + h);
        else if (face == Face::Left)
            arrow << QPointF(c.x() + h, c.y() - w) << QPointF(c.x() + h, c.y() + w) << QPointF(c.x() - h, c.y());
        else
            arrow << QPointF(c.x() - h, c.y() - w) << QPointF(c.x() - h, c.y() + w) << QPointF(c.x() + h, c.y());
        painter.setBrush(mark);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(arrow);
        break;
    }
    }
    // Drawn last, so that it lies over the face, and without antialiasing, which would blur the
    // dots.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(30, 90, 200), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

PanelKeyPad::PanelKeyPad(QWidget* parent, const QString& forceCommand) : QWidget(parent), forceCommand(forceCommand)
{
    setObjectName(QStringLiteral("KeyPad"));
    resize(DesignSize());
    ButtonPressTimer.setInterval(ButtonPressIntervalMs);
    connect(&ButtonPressTimer, &QTimer::timeout, this, &PanelKeyPad::ButtonPressTimer_Timer);

    // Filled before any label or key is made, because parentOf hands out these pointers.
    std::array<QGroupBox*, Groups.size()> frames{};
    for (std::size_t g = 0; g < Groups.size(); ++g) {
        frames[g] = new QGroupBox(QLatin1String(Groups[g].title), this);
        frames[g]->setObjectName(QLatin1String(Groups[g].name));
        frames[g]->setGeometry(Groups[g].place);
    }
    const auto parentOf = [this, &frames](int group) -> QWidget* {
        return group == NoGroup ? static_cast<QWidget*>(this) : frames[static_cast<std::size_t>(group)];
    };
    for (const LabelPlace& l : Labels) {
        auto* label = new QLabel(QLatin1String(l.text), parentOf(l.group));
        label->setObjectName(QLatin1String(l.name));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(l.place);
    }
    // AddKey takes the table row by reference and a held key's connection keeps that reference, so
    // the rows must outlive the pad.
    for (const KeyPlace& k : KeyPlaces)
        AddKey(*FindPanelKey(k.control), parentOf(k.group), k.face, k.place)
            ->setAccessibleName(QLatin1String(k.accessibleName));
}

QSize PanelKeyPad::DesignSize()
{
    return {PadWidth, PadHeight};
}

PanelKey* PanelKeyPad::AddKey(const PanelKeyRow& row, QWidget* parent, PanelKey::Face face, const QRect& place)
{
    auto* key = new PanelKey(parent, face);
    key->setObjectName(QLatin1String(row.control));
    key->setGeometry(place);
    // A held key acts on pressed and released rather than clicked, so its first step goes out at
    // once. The release only stops the timer; the command and the tick count stay as they are
    // until the next press.
    if (row.kind == KeyKind::Held) {
        connect(key, &QAbstractButton::pressed, this, [this, &row] { HeldKeyPress(row); });
        connect(key, &QAbstractButton::released, &ButtonPressTimer, &QTimer::stop);
        return key;
    }
    // The text is fixed when the pad is built and copied into the connection. The FORCE key gets
    // the owner window's command in place of the table's; qstrcmp compares the characters, not the
    // pointers.
    const QString command = qstrcmp(row.control, ForceKeyControl) == 0 ? forceCommand : KeyCommand(row);
    // clicked comes only when the button is released over the key, so dragging off it before the
    // release sends nothing.
    connect(key, &QAbstractButton::clicked, this, [command] { SendCommand(command); });
    return key;
}

PanelKey* PanelKeyPad::Key(const QString& control) const
{
    // The search is recursive, so it also finds the keys that sit inside the group frames.
    return findChild<PanelKey*>(control);
}

void PanelKeyPad::ShowLaKey(bool shown)
{
    // The constructor creates both widgets from the tables, so neither lookup is tested for null.
    // The casts give the list a single element type.
    for (QWidget* widget : {static_cast<QWidget*>(Key(QStringLiteral("VK_La"))),
                            static_cast<QWidget*>(findChild<QLabel*>(QLatin1String(LaLabelName)))}) {
        widget->setVisible(shown);
        widget->setEnabled(shown);
    }
}

void PanelKeyPad::HeldKeyPress(const PanelKeyRow& row)
{
    HeldKeyCommand = KeyCommand(row);
    // Reset on every press, so that the repeat begins anew instead of going on from the last
    // hold's count.
    HeldKeyTicks = 0;
    SendCommand(HeldKeyStepCommand(HeldKeyCommand, 0));
    // Restarts a timer that is already running, so the first repeat comes a full interval after
    // this press.
    ButtonPressTimer.start();
}

void PanelKeyPad::ButtonPressTimer_Timer()
{
    // Counted before sending, so the first tick passes 1 to HeldRepeatSteps and the third passes
    // 3. The cap keeps the count from growing during a long hold; from there on each tick passes
    // the limit itself.
    HeldKeyTicks = std::min(HeldKeyTicks + 1, HeldKeyTickLimit);
    SendCommand(HeldKeyStepCommand(HeldKeyCommand, HeldRepeatSteps(HeldKeyTicks)));
}
