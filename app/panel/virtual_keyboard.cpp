// The virtual keyboard window.
#include "panel/virtual_keyboard.h"

#include "link/link_state.h"
#include "panel/key_pad.h"
#include "panel/panel_keys.h"
#include "panel/panel_window_texts.h"
#include "panel/panel_windows.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Wraps the key pad in a fixed-size dialog and keeps the shared open flag in step with it. The
// constructor builds the pad, Form_Load announces the window, and done() or the destructor unloads
// it.
constexpr int PadMargin = 6;

} // namespace

frmV_Key::frmV_Key(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmV_Key"));
    SetPanelWindowFlags(this);
    // The lookup cannot give null, as the table holds ForceKeyControl. This window's FORCE key
    // thus sends ":KEY:FORCE", unlike the panel's.
    Keys = new PanelKeyPad(this, KeyCommand(*FindPanelKey(ForceKeyControl)));
    Keys->move(PadMargin, PadMargin);
    setFixedSize(Keys->width() + 2 * PadMargin, Keys->height() + 2 * PadMargin);
    // Installed on the application, the filter sees events of every object in its thread; Qt
    // removes it when this window is destroyed.
    QApplication::instance()->installEventFilter(this);
    // The caption it was designed with, which a language other than the two leaves.
    LoadVKeyLanguage(this, 1);
}

frmV_Key::~frmV_Key()
{
    Form_Unload();
}

void frmV_Key::Form_Load(int language)
{
    Keys->ButtonPressTimer.stop();
    Keys->ShowLaKey(ScopeHasLA);
    VirtualKeyboardOpen = true;
    OpenKeyboard = this;
    loaded = true;
    LoadVKeyLanguage(this, language);
    CentreOnScreen(this);
}

void frmV_Key::Form_Unload()
{
    // done() unloads first and the destructor calls this again later. Without the guard, that late
    // call could drop the flag of a keyboard opened in the meantime.
    if (!loaded)
        return;
    loaded = false;
    Keys->ButtonPressTimer.stop();
    VirtualKeyboardOpen = false;
}

void frmV_Key::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

bool frmV_Key::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Limits Esc to this window's own widgets while it is showing. Objects that are not
        // widgets give a null cast and go on to the base class.
        if (widget != nullptr && widget->window() == this && isVisible()) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
