// Export, print and preview of a picture.
#include "waveform/picture_output.h"

#include "common/file_dialog.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/page_printer.h"
#include "waveform/wave_window_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <memory>

PrintReport ReportMemWave;
PrintReport ReportWave;
PrintReport ReportRecord;
PrintReport PanelReport;

namespace {

// Where the picture lands on the page, in inches from the paper's corner: a 7 : 5 frame, the
// shape of the 700 x 500 pixel picture printed.
constexpr double PreviewLeft = 0.6;
constexpr double PrintLeft = 1.1;
constexpr double PictureTop = 2.0;
constexpr double PictureWidth = 7.28;
constexpr double PictureHeight = 5.2;

// The system's reason for a failed write of `device`, empty when it gives none.
QString DeviceReason(const QIODevice& device)
{
    const QString reason = device.errorString();
    return reason == QLatin1String("Unknown error") ? QString() : reason;
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void PaintPage(QPrinter& printer, QPainter& painter, const QImage& picture, double left)
{
    const double dpi = printer.resolution();
    // Lossless, so that each of the picture's pixels keeps its colour on the page (no JPEG).
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // Scaled smoothly where the page is shown, so that the picture's one-pixel lines stay in a
    // preview at every zoom instead of falling between the pixels sampled; a PDF page keeps
    // the picture's own pixels and leaves the scaling to whoever shows or prints it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The printer paints from the paper's corner, whatever paper and orientation it has.
    painter.drawImage(QRectF(left * dpi, PictureTop * dpi, PictureWidth * dpi, PictureHeight * dpi), picture);
}

// The picture through the print file; a null image after a failure that a critical box has
// reported and `failure` holds.
QImage ThroughPrintFile(const QImage& picture, QString& failure)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Varnelight-print-XXXXXX.bmp"));
    if (!file.open() || !picture.save(&file, "BMP") || !file.flush())
        failure = OutputFailureText(OutputFailure::PrintFileWrite, Language, Shown(file.fileName()), DeviceReason(file));
    QImage back;
    if (failure.isEmpty() && !back.load(file.fileName(), "BMP"))
        failure = OutputFailureText(OutputFailure::PrintFileRead, Language, Shown(file.fileName()));
    if (!failure.isEmpty()) {
        ShowMessage(MessageIcon::Critical, failure, AppTitle);
        return QImage();
    }
    return back;
}

void ShowPreview(QWidget* parent, const QImage& picture, PrintReport& report)
{
    // The preview's own printer, holding the page set-up's choice before the dialog is built,
    // so that its tool bar shows the orientation the page has; its orientation buttons then
    // change this printer, never the choice. The dialog does not own it: the connection below
    // keeps it until the dialog is gone.
    const auto pagePrinter = std::make_shared<QPrinter>();
    TakePageSetupChoice(*pagePrinter);
    auto* preview = new QPrintPreviewDialog(pagePrinter.get(), parent ? parent->window() : nullptr);
    preview->setObjectName(QStringLiteral("PrintPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setModal(false);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [picture, pagePrinter](QPrinter* printer) {
        QPainter painter;
        if (painter.begin(printer))
            PaintPage(*printer, painter, picture, PreviewLeft);
    });
    report.Preview = preview;
    preview->show();
}

// Why a print file cannot be written, as the system says it; the printer itself gives no
// reason. A file that was not there before is not left behind.
QString PrintFileReason(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        probe.close();
        if (!existed)
            probe.remove();
        return QString();
    }
    return DeviceReason(probe);
}

// The failure of the print, empty when the page went out.
QString PrintPage(const QImage& picture)
{
    QPrinter& printer = SharedPagePrinter();
    QString failure;
    QPainter painter;
    const QString file = printer.outputFileName();
    const QString target = Shown(file.isEmpty() ? printer.printerName() : file);
    if (target.isEmpty()) {
        failure = OutputFailureText(OutputFailure::NoPrinter, Language);
    } else if (!painter.begin(&printer)) {
        failure = OutputFailureText(OutputFailure::PrintStart, Language, target, file.isEmpty() ? QString() : PrintFileReason(file));
    } else {
        PaintPage(printer, painter, picture, PrintLeft);
        if (!painter.end())
            failure = OutputFailureText(OutputFailure::PagePrint, Language, target);
    }
    return failure;
}

} // namespace

void ReleaseReport(PrintReport& report)
{
    // The preview deletes itself once closed, later, so that none of its own code is left
    // running in a deleted window.
    if (report.Preview)
        report.Preview->close();
    report.Preview = nullptr;
}

void ExportPicture(QWidget* parent, const QImage& picture)
{
    const QString path = ChooseFileToSave(parent, PictureExportTitle(Language), PictureExportFilter(Language));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit())
        ShowMessage(MessageIcon::Critical,
                    OutputFailureText(OutputFailure::ExportWrite, Language, Shown(path), DeviceReason(file)), AppTitle);
}

void PrintPicture(QWidget* parent, const QImage& picture, PrintReport& report, PrintCommand command)
{
    QString failure;
    const QImage printed = ThroughPrintFile(picture, failure);
    if (printed.isNull()) {
        if (command == PrintCommand::Print)
            ShowMessage(MessageIcon::None, failure, AppTitle);
        return;
    }
    for (PrintReport* held : {&ReportMemWave, &ReportWave, &ReportRecord, &PanelReport, &report})
        ReleaseReport(*held);
    if (command == PrintCommand::Preview) {
        ShowPreview(parent, printed, report);
        return;
    }
    failure = PrintPage(printed);
    if (!failure.isEmpty())
        ShowMessage(MessageIcon::None, failure, AppTitle);
}
