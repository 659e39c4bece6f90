// Drawing the message line into the window's kept picture.
#include "replay/replay_message_line.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "replay/replay_window_texts.h"

namespace {

constexpr int MessageLeft = 30;
constexpr int LineTop = 8;
constexpr int CounterFromRight = 70;

} // namespace

void DrawReplayMessageLine(QImage& line, const QString& message, int currentFrame, int lastFrame, int language)
{
    line.fill(QGuiApplication::palette().color(QPalette::WindowText));
    QPainter painter(&line);
    // Crisp text, as the window's picture drew it.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    // Text is placed by its top-left corner, as the window's picture does.
    const int baseline = LineTop + painter.fontMetrics().ascent();
    painter.drawText(MessageLeft, baseline, message);
    if (message != ReplayPrompt(language)) {
        painter.setPen(QColor(0, 255, 0));
        painter.drawText(line.width() - CounterFromRight, baseline,
                         QString::number(currentFrame) + QLatin1Char('/') + QString::number(lastFrame));
    }
}
