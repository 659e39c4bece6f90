// The splash window: a fixed frameless window without a task-bar entry, 7485 by 5310 twips.
#include "shell/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "common/program_settings.h"
#include "shell/program_version.h"

namespace {

constexpr int SplashWidthTwips = 7485;
constexpr int SplashHeightTwips = 5310;

// The logo: an instrument screen with its graticule, a sine and a square trace.
QPixmap LogoPicture()
{
    constexpr int Width = 300;
    constexpr int Height = 150;
    QPixmap picture(Width, Height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 140, 160), 2));
    p.setBrush(QColor(12, 22, 30));
    p.drawRoundedRect(QRectF(2, 2, Width - 4, Height - 4), 8, 8);
    p.setPen(QPen(QColor(60, 84, 96), 1, Qt::DotLine));
    for (int x = 1; x < 10; ++x)
        p.drawLine(QPointF(x * Width / 10.0, 8), QPointF(x * Width / 10.0, Height - 8));
    for (int y = 1; y < 6; ++y)
        p.drawLine(QPointF(8, y * Height / 6.0), QPointF(Width - 8, y * Height / 6.0));
    QPainterPath sine;
    for (int x = 10; x <= Width - 10; ++x) {
        const QPointF point(x, Height * 0.42 - 34 * std::sin((x - 10) * 0.045));
        x == 10 ? sine.moveTo(point) : sine.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 226, 40), 2.2));
    p.drawPath(sine);
    QPolygonF square;
    for (int period = 0; period < 5; ++period) {
        const qreal left = 10 + period * 56.0;
        square << QPointF(left, 122) << QPointF(left, 100) << QPointF(left + 28, 100) << QPointF(left + 28, 122);
    }
    p.setPen(QPen(QColor(60, 220, 230), 2));
    p.drawPolyline(square);
    return picture;
}

} // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(SplashWidthTwips / TwipsPerPixel, SplashHeightTwips / TwipsPerPixel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(28, 44, 72));
    colours.setColor(QPalette::WindowText, QColor(236, 240, 246));
    setPalette(colours);

    auto* logo = new QLabel(this);
    logo->setPixmap(LogoPicture());
    logo->setAlignment(Qt::AlignCenter);
    auto* product = new QLabel(QStringLiteral("Varnelight for QX 4400KM Series"), this);
    QFont large = product->font();
    large.setPointSize(17);
    large.setBold(true);
    product->setFont(large);
    product->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(QStringLiteral("Version"), this);
    lblVersion->setAlignment(Qt::AlignCenter);
    lblWarning = new QLabel(this);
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
    layout->addStretch();
    layout->addWidget(lblWarning);
}

void frmSplash::Form_Load(int language)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    LoadSplashLanguage(language);
}

void frmSplash::LoadSplashLanguage(int language)
{
    if (language == 0) {
        lblVersion->setText(QStringLiteral("版本 ") + ProgramVersion);
        lblWarning->setText(QStringLiteral("版权所有 (C) Tamsk Technologies, Inc. 保留所有权利。"));
    } else if (language == 1) {
        lblVersion->setText(QStringLiteral("Version ") + ProgramVersion);
        lblWarning->setText(QStringLiteral("Copyright (C) Tamsk Technologies, Inc. All rights reserved."));
    }
}
