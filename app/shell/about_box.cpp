// The about box: a fixed dialog of 5865 by 3630 twips without minimize and maximize buttons.
#include "shell/about_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/window_text_apply.h"
#include "link/link_state.h"
#include "shell/logo_picture.h"
#include "shell/program_version.h"
#include "shell/shell_dialog_texts.h"
#include "shell/system_info.h"
#include "shell/system_info_dialog.h"

namespace {

constexpr int AboutWidthTwips = 5865;
constexpr int AboutHeightTwips = 3630;

// The parent owns the label. The object name identifies it when texts are applied:
// LoadAboutLanguage names "lblVersion" to put in the version. Word wrap keeps long texts within
// the given width.
QLabel* AboutLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Builds the box with provisional texts; Form_Load then applies those of the chosen language, so
// it should run before the box is shown.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Varnelight"));
    setFixedSize(TwipsToPixels(AboutWidthTwips), TwipsToPixels(AboutHeightTwips));
    setModal(true);
    QPalette colours = palette();
    // The labels inherit this light text colour, which they need on the dark ground that
    // paintEvent fills.
    colours.setColor(QPalette::WindowText, QColor(236, 240, 246));
    setPalette(colours);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(LogoPicture().scaled(48, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setGeometry(12, 14, 48, 24);
    lblTitle = AboutLabel(this, "lblTitle", QStringLiteral("Varnelight for QX4400KM Series"), {70, 10, 310, 24});
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = AboutLabel(this, "lblVersion", QStringLiteral("Version"), {70, 36, 310, 18});
    lblDescription = AboutLabel(this, "lblDescription", QStringLiteral("lblDescription"), {70, 60, 310, 96});
    lblDisclaimer = AboutLabel(this, "lblDisclaimer", QStringLiteral("Warning: ..."), {12, 166, 250, 66});

    // Measured from the width fixed above, so the size has to be set first. Both buttons are 100
    // pixels wide and end 12 pixels from the right edge.
    const int buttonLeft = width() - 12 - 100;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(buttonLeft, 172, 100, 26);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(buttonLeft, 204, 100, 26);
    // OK is the default and the cancel button: Enter and Esc both close the box.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // A key press goes to the widget with the focus, often a button, so the filter sits on the
    // children as well as on the box. This has to come after all children are created, or later
    // ones would be missed.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmAbout::Form_Load(int language)
{
    LoadAboutLanguage(language);
}

void frmAbout::LoadAboutLanguage(int language)
{
    // The version comes from ProgramVersion rather than from the text table, so it is the same in
    // every language.
    ApplyWindowTexts(this, AboutTexts, language, {{u"lblVersion", ProgramVersion}});
}

void frmAbout::StartSysInfo()
{
    // Uses the global Language at the time of the click, not the number given to Form_Load.
    ShowSystemInformation(this, GatherSystemInformation(Language), Language);
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(28, 44, 72));
    // Set after the fill, so the ground is opaque and only the logo is faint: an opaque logo pixel
    // counts for 35% and the ground for 65%.
    painter.setOpacity(0.35);
    // The whole logo, its border along the box's edges.
    painter.drawPixmap(0, 0, LogoPicture(size()));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        KeyDown(key);
        // The engineering version shows once, not again as the key goes on to the box.
        if (key == Qt::Key_F2)
            return true;
    }
    // Other keys go on to their widgets, so Enter and Esc still work. A key that a child ignores
    // reaches the box and passes through here again, which only sets the same flag once more.
    return QDialog::eventFilter(watched, event);
}

void frmAbout::KeyDown(int key)
{
    if (key == Qt::Key_F2)
        ShowMessage(MessageIcon::Information, EngineeringVersionPrefix + ProgramVersion + EngineeringVersionSuffix,
                    AppTitle);
    // Set by any key pressed in the box; for F2 it follows the message.
    DiagnosticMode = 1;
}
