// The virtual panel window. Its screen loop is a chain of single-shot timers in the window's
// own event loop: while running each frame follows the last as soon as the events after it
// have run; while stopped, or while an export or print runs, nothing is scheduled and the
// panel idles.
#include "panel/virtual_panel.h"

#include "common/message_box.h"
#include "common/toolbar_icons.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "panel/key_pad.h"
#include "panel/panel_keys.h"
#include "panel/panel_window_texts.h"
#include "panel/panel_windows.h"
#include "waveform/flat_button.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int Margin = 6;
constexpr int FrameTop = 4;
constexpr int FrameHeight = 48;
constexpr int ButtonTop = 18;
constexpr int ButtonHeight = 24;
constexpr QRect ControlFrame{Margin, FrameTop, 116, FrameHeight};
constexpr QRect OutputFrame{128, FrameTop, 198, FrameHeight};
constexpr QRect PicturePlace{Margin, FrameTop + FrameHeight + 6, ScreenColumns, ScreenRows};
constexpr int PadLeft = PicturePlace.x() + ScreenColumns + 8;
constexpr int FirstFrameDelayMs = 10;

FlatButton* NewButton(QWidget* parent, const char* name, int left, int width)
{
    auto* button = new FlatButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, ButtonTop, width, ButtonHeight);
    return button;
}

} // namespace

frmV_Panel::frmV_Panel(QWidget* owner, const std::string& colourLibrary) : QDialog(owner), translation(colourLibrary)
{
    setObjectName(QStringLiteral("frmV_Panel"));
    SetPanelWindowFlags(this);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(ControlFrame);
    cmdRun = NewButton(Frame3, "cmdRun", 6, 50);
    cmdStop = NewButton(Frame3, "cmdStop", 60, 50);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(OutputFrame);
    cmdExport = NewButton(Frame2, "cmdExport", 6, 54);
    cmdPrint = NewButton(Frame2, "cmdPrint", 62, 54);
    cmdPreview = NewButton(Frame2, "cmdPreview", 118, 74);
    // Only the preview's caption leaves room for a picture before it.
    cmdPreview->setIcon(ToolBarIcon(QStringLiteral("Preview")));
    connect(cmdRun, &QToolButton::clicked, this, &frmV_Panel::cmdRun_Click);
    connect(cmdStop, &QToolButton::clicked, this, &frmV_Panel::cmdStop_Click);
    connect(cmdExport, &QToolButton::clicked, this,
            [this] { RunOutput([this] { ExportPicture(this, PanelWavePic->Picture); }); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] {
        RunOutput([this] { PrintPicture(this, PanelWavePic->Picture, PanelReport, PrintCommand::Print); });
    });
    connect(cmdPreview, &QToolButton::clicked, this, [this] {
        RunOutput([this] { PrintPicture(this, PanelWavePic->Picture, PanelReport, PrintCommand::Preview); });
    });

    PanelWavePic = new WavePictureBox(this);
    PanelWavePic->setObjectName(QStringLiteral("PanelWavePic"));
    PanelWavePic->setGeometry(PicturePlace);
    // The window's background colour until the first frame.
    PanelWavePic->Picture = NewScreenPicture();
    PanelWavePic->Picture.fill(PanelWavePic->palette().color(QPalette::Window));

    Keys = new PanelKeyPad(this, PanelForceCommand);
    Keys->move(PadLeft, FrameTop);
    setFixedSize(PadLeft + Keys->width() + Margin,
                 std::max(PicturePlace.bottom() + 1, FrameTop + Keys->height()) + Margin);

    tDrawBmp.setSingleShot(true);
    tDrawBmp.setInterval(FirstFrameDelayMs);
    connect(&tDrawBmp, &QTimer::timeout, this, [this] {
        SetRunButtons();
        ScheduleFrame();
    });
    frameTimer.setSingleShot(true);
    frameTimer.setInterval(0);
    connect(&frameTimer, &QTimer::timeout, this, &frmV_Panel::ScreenLoop);
    // The texts it was designed with, which a language other than the two leaves.
    LoadVPanelLanguage(this, 1);
}

frmV_Panel::~frmV_Panel()
{
    Form_Unload();
}

void frmV_Panel::Form_Load(int language)
{
    ReleaseReport(PanelReport);
    ScreenBitmap = QImage();
    InitResource();
    PanelFormLoaded = true;
    PanelScreenRunning = true;
    loaded = true;
    tDrawBmp.start();
    Keys->ButtonPressTimer.stop();
    Keys->ShowLaKey(ScopeHasLA);
    VirtualPanelOpen = true;
    OpenPanel = this;
    LoadVPanelLanguage(this, language);
    CentreOnScreen(this);
}

void frmV_Panel::Form_Unload()
{
    if (!loaded)
        return;
    loaded = false;
    PanelScreenRunning = false;
    PanelFormLoaded = false;
    tDrawBmp.stop();
    frameTimer.stop();
    FreeResource();
    ReleaseReport(PanelReport);
    Keys->ButtonPressTimer.stop();
    VirtualPanelOpen = false;
}

void frmV_Panel::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmV_Panel::keyPressEvent(QKeyEvent* event)
{
    const QWidget* focused = focusWidget();
    if (event->key() == Qt::Key_Escape && (focused == nullptr || focused == this)) {
        reject();
        return;
    }
    // No other key is the window's own: not Enter, and not Esc on a focused control.
    event->ignore();
}

void frmV_Panel::InitResource()
{
    if (ScreenBitmap.isNull())
        ScreenBitmap = NewScreenPicture();
}

void frmV_Panel::FreeResource()
{
    ScreenBitmap = QImage();
}

void frmV_Panel::cmdRun_Click()
{
    PanelScreenRunning = true;
    SetRunButtons();
    ScheduleFrame();
}

void frmV_Panel::cmdStop_Click()
{
    PanelScreenRunning = false;
    SetRunButtons();
}

void frmV_Panel::SetRunButtons()
{
    cmdRun->setEnabled(!PanelScreenRunning);
    cmdStop->setEnabled(PanelScreenRunning);
}

void frmV_Panel::ScheduleFrame()
{
    // A frame under way schedules what follows it itself.
    if (inFrame || !PanelFormLoaded || outputsRunning > 0)
        return;
    if (PanelScreenRunning || linkTestDue)
        frameTimer.start();
}

void frmV_Panel::ScreenLoop()
{
    if (!PanelFormLoaded || outputsRunning > 0)
        return;
    if (linkTestDue) {
        linkTestDue = false;
        if (!ScopeConnected) {
            reject();
            return;
        }
    }
    if (!PanelScreenRunning)
        return;
    const QPointer<frmV_Panel> alive(this);
    inFrame = true;
    DrawBulkWave();
    if (!alive)
        return;
    inFrame = false;
    if (!PanelFormLoaded)
        return;
    // The link is tested once the events that follow the frame have run.
    linkTestDue = true;
    frameTimer.start();
}

void frmV_Panel::DrawBulkWave()
{
    const QPointer<frmV_Panel> alive(this);
    ReadScreenImage(ScreenBytes);
    // Stop or a close may have come in the events after the read.
    if (!alive || !PanelScreenRunning || !PanelFormLoaded)
        return;
    const bool colourModel = IsColorModel();
    if (!alive || !PanelScreenRunning || !PanelFormLoaded)
        return;
    if (!translation.Translate(colourModel, ScreenBytes, ScreenColours)) {
        // The mirror stops; the keys and the export go on, and Run tries the library again.
        PanelScreenRunning = false;
        SetRunButtons();
        ShowMessage(MessageIcon::Critical, QString::fromStdString(translation.Failure()), AppTitle);
        return;
    }
    ComposeScreen(ScreenColours, ScreenBitmap);
    QPainter painter(&PanelWavePic->Picture);
    painter.drawImage(0, 0, ScreenBitmap);
    painter.end();
    PanelWavePic->update();
}

void frmV_Panel::RunOutput(const std::function<void()>& output)
{
    const QPointer<frmV_Panel> alive(this);
    ++outputsRunning;
    output();
    if (!alive)
        return;
    --outputsRunning;
    ScheduleFrame();
}
