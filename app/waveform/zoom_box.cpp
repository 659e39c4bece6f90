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
#include <memory>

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

void SetUpZoomBox(QComboBox* box, QObject* context, const std::function<void()>& commit)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    QLineEdit* entry = box->lineEdit();
    // Whether the user has edited the text since it was last taken. It is cleared before the
    // text is taken: the warning box takes the focus from the entry, and that loss of focus
    // must not take the same text a second time.
    auto edited = std::make_shared<bool>(false);
    QObject::connect(entry, &QLineEdit::textEdited, context, [edited] { *edited = true; });
    const auto take = [edited, commit] {
        *edited = false;
        commit();
    };
    // On Enter the box first chooses a list entry that matches the typed text, and that choice
    // takes it; the entry's own end of editing then finds nothing left to take.
    QObject::connect(box, &QComboBox::activated, context, take);
    QObject::connect(entry, &QLineEdit::editingFinished, context, [edited, take] {
        if (*edited)
            take();
    });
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
    if (box->currentText() != text)
        box->setEditText(text);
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
