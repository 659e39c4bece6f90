// Reading, limiting and showing the zoom box's text.
#include "waveform/zoom_box.h"

#include "common/interface_texts.h"
#include "common/message_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinZoom = 0.01;
// A bigger picture would take hundreds of megabytes.
constexpr double MaxZoom = 10;

} // namespace

std::optional<double> ParseZoomText(const QString& text)
{
    if (!text.endsWith(QLatin1Char('%')))
        return std::nullopt;
    bool ok = false;
    const double percent = text.chopped(1).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent))
        return std::nullopt;
    return percent / 100;
}

double LimitedZoom(double zoom)
{
    return std::clamp(zoom, MinZoom, MaxZoom);
}

QString ZoomText(double zoom)
{
    return QString::number(std::lround(zoom * 100)) + QLatin1Char('%');
}

double TakeZoomText(QComboBox* box, double current)
{
    double zoom = current;
    if (const std::optional<double> asked = ParseZoomText(box->currentText()))
        zoom = *asked;
    else
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgInvalidZoomFactor], AppTitle);
    zoom = LimitedZoom(zoom);
    ShowZoomText(box, zoom);
    return zoom;
}

void ShowZoomText(QComboBox* box, double zoom)
{
    const QString text = ZoomText(zoom);
    if (box->currentText() != text) {
        QLineEdit* entry = box->lineEdit();
        const int caret = entry->cursorPosition();
        box->setEditText(text);
        entry->setCursorPosition(std::min(caret, static_cast<int>(text.size()) - 1));
    }
}

int ZoomBoxWidthNeeded(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QFontMetrics metrics = box->fontMetrics();
    const QSize content(metrics.horizontalAdvance(ZoomText(MaxZoom)), metrics.height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, box).width();
}
