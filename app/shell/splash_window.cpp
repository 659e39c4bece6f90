// The splash window: a fixed frameless window without a task-bar entry, 7485 by 5310 twips.
#include "shell/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "common/program_settings.h"
#include "common/window_text_apply.h"
#include "shell/logo_picture.h"
#include "shell/shell_dialog_texts.h"
#include "shell/program_version.h"

namespace {

// Sizes are kept in twips and divided by TwipsPerPixel in the constructor; at 15 twips to a pixel,
// for example, they would give 499 by 354 pixels.
constexpr int SplashWidthTwips = 7485;
constexpr int SplashHeightTwips = 5310;

} // namespace

// Builds a top-level window without a parent, so whoever creates it must also destroy it; the
// labels go with it as its children. The texts set here hold until Form_Load applies a language.
frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(SplashWidthTwips / TwipsPerPixel, SplashHeightTwips / TwipsPerPixel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // Child labels inherit this palette, so WindowText colours the product, version and notice
    // texts without setting each one.
    colours.setColor(QPalette::Window, QColor(28, 44, 72));
    colours.setColor(QPalette::WindowText, QColor(236, 240, 246));
    setPalette(colours);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(LogoPicture());
    logo->setAlignment(Qt::AlignCenter);
    auto* product = new QLabel(QStringLiteral("Varnelight for QX 4400KM Series"), this);
    QFont large = product->font();
    large.setPointSize(17);
    large.setBold(true);
    product->setFont(large);
    product->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(QStringLiteral("Version"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setAlignment(Qt::AlignCenter);
    lblWarning->setWordWrap(true);
    QFont small = lblWarning->font();
    small.setPointSize(8);
    lblWarning->setFont(small);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(logo);
    layout->addSpacing(12);
    layout->addWidget(product);
    layout->addWidget(lblVersion);
    // The stretch takes up the spare height, which keeps the notice at the bottom edge and the
    // rest together at the top.
    layout->addStretch();
    layout->addWidget(lblWarning);
}

void frmSplash::Form_Load(int language)
{
    // Without a primary screen the window keeps its position, but the texts below are still
    // applied.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The screen's own origin is added because a primary screen need not start at 0,0. On a
        // 1920-pixel-wide screen at x 0, a 499-pixel window lands at x 710.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    LoadSplashLanguage(language);
}

void frmSplash::LoadSplashLanguage(int language)
{
    ApplyWindowTexts(this, SplashTexts, language, {{u"lblVersion", ProgramVersion}});
}
