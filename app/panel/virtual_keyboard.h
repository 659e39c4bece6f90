// frmV_Key, the virtual keyboard: the instrument's front-panel keys in a fixed-size modal
// window over the main frame, for an instrument that is not attached over USB.
#pragma once

#include <QDialog>

class PanelKeyPad;

class frmV_Key : public QDialog {
    Q_OBJECT

public:
    explicit frmV_Key(QWidget* owner);
    ~frmV_Key() override;

    // The repeat off, the LA key after ScopeHasLA, the open flag set, the caption in
    // `language`; centred on the screen.
    void Form_Load(int language);

    PanelKeyPad* Keys = nullptr;

    // Unloads on every way the window closes: Esc, the close box.
    void done(int result) override;

protected:
    // The keyboard sees every key press of its controls before they do: Esc closes it
    // whatever has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Unload();

    bool loaded = false;
};
