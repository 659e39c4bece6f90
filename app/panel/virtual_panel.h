// frmV_Panel, the virtual panel: for an instrument attached over USB, a live copy of its
// screen beside the front-panel keys, with Run and Stop, and the screen's export and print.
// A fixed-size modal window over the main frame.
#pragma once

#include "panel/screen_mirror.h"
#include "waveform/picture_output.h"
#include "waveform/wave_window.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

class FlatButton;
class PanelKeyPad;
class QGroupBox;

class frmV_Panel : public QDialog {
    Q_OBJECT

public:
    // `colourLibrary` is the library the colour translation is bound from.
    explicit frmV_Panel(QWidget* owner, const std::string& colourLibrary = "QX4400_Mirsket");
    ~frmV_Panel() override;

    // The off-screen picture made, the mirror running, its first frame 10 ms on; the keys'
    // load; the texts of `language`; centred on the screen.
    void Form_Load(int language);

    // Unloads on every way the window closes: Esc, the close box, a lost link.
    void done(int result) override;

    PanelKeyPad* Keys = nullptr;
    // The picture area: it keeps what is drawn into it and is what the export and the print
    // save.
    WavePictureBox* PanelWavePic = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    FlatButton* cmdRun = nullptr;
    FlatButton* cmdStop = nullptr;
    FlatButton* cmdExport = nullptr;
    FlatButton* cmdPrint = nullptr;
    FlatButton* cmdPreview = nullptr;

protected:
    // Esc closes the panel only when the window itself holds the focus, none of its controls.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Unload();
    void InitResource();
    void FreeResource();
    void cmdRun_Click();
    void cmdStop_Click();
    void SetRunButtons();
    // One frame: the screen read, the flags after its events, the colour query, the
    // translation and the picture.
    void DrawBulkWave();
    // The screen loop, one pass per shot of frameTimer: the link test that follows a frame's
    // events, then the next frame while running.
    void ScreenLoop();
    void ScheduleFrame();
    // An export, print or preview, with the screen loop held until it ends.
    void RunOutput(const std::function<void()>& output);

    QTimer tDrawBmp;
    QTimer frameTimer;
    QImage ScreenBitmap;
    ScreenTranslation translation;
    bool loaded = false;
    bool inFrame = false;
    bool linkTestDue = false;
    int outputsRunning = 0;
};
