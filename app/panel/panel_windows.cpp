// Opening the front-panel windows and what they share.
#include "panel/panel_windows.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "panel/key_pad.h"
#include "panel/panel_keys.h"
#include "panel/virtual_keyboard.h"
#include "panel/virtual_panel.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

// Opens the keyboard or the panel over the main frame and lets the analyser switch reach the one
// that is loaded. The installed hook calls ShowModally, whose Form_Load call sets the window's
// pointer and flag before exec() blocks until it closes.
QPointer<frmV_Key> OpenKeyboard;
QPointer<frmV_Panel> OpenPanel;

namespace {

// Made, loaded and shown modally; deleted later, once no code of its own can still be on
// the stack.
template <typename Window>
void ShowModally(QWidget* frame)
{
    // The window is a child of `frame` and may be destroyed with it while exec() runs its event
    // loop; the guarded pointer then turns null and the deletion below is skipped.
    const QPointer<Window> window = new Window(frame);
    window->Form_Load(Language);
    window->exec();
    if (window)
        window->deleteLater();
}

} // namespace

void SetPanelWindowFlags(QDialog* window)
{
    // CustomizeWindowHint turns off the default decorations, so only those listed appear.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SetVirtualPanelAnalyzer(bool hasLA)
{
    // Both tests are needed: a closed window has dropped its flag, but the pointer stays set until
    // the deferred deletion.
    if (VirtualKeyboardOpen && OpenKeyboard)
        OpenKeyboard->Keys->ShowLaKey(hasLA);
    if (VirtualPanelOpen && OpenPanel)
        OpenPanel->Keys->ShowLaKey(hasLA);
}

void InstallVirtualPanel(QWidget* frame)
{
    const QPointer<QWidget> owner(frame);
    FrameHooks.ShowVirtualPanel = [owner](bool frontPanel) {
        if (frontPanel)
            ShowModally<frmV_Panel>(owner);
        else
            ShowModally<frmV_Key>(owner);
    };
}
