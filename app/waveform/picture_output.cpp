// Export, print and preview of a picture.
#include "waveform/picture_output.h"

#include "common/file_dialog.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/page_printer.h"
#include "waveform/wave_window_texts.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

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

// The failure of a step, empty when it went well.
QString WriteBitmap(QIODevice& device, const QImage& picture)
{
    if (!picture.save(&device, "BMP"))
        return device.errorString().isEmpty() || device.errorString() == QLatin1String("Unknown error")
                   ? QStringLiteral("The picture could not be saved as a bitmap.")
                   : device.errorString();
    return QString();
}

void PaintPage(QPrinter& printer, QPainter& painter, const QImage& picture, double left)
{
    const double dpi = printer.resolution();
    painter.drawImage(QRectF(left * dpi, PictureTop * dpi, PictureWidth * dpi, PictureHeight * dpi), picture);
}

void SetLetterPage(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
}

// The picture through the print file; a null image after a failure that a critical box has
// reported and `failure` holds.
QImage ThroughPrintFile(const QImage& picture, QString& failure)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Varnelight-print-XXXXXX.bmp"));
    if (!file.open()) {
        failure = file.errorString();
    } else {
        failure = WriteBitmap(file, picture);
        if (failure.isEmpty() && !file.flush())
            failure = file.errorString();
    }
    QImage back;
    if (failure.isEmpty() && !back.load(file.fileName(), "BMP"))
        failure = QStringLiteral("The print file %1 could not be read back.").arg(QDir::toNativeSeparators(file.fileName()));
    if (!failure.isEmpty()) {
        ShowMessage(MessageIcon::Critical, failure, AppTitle);
        return QImage();
    }
    return back;
}

void ShowPreview(QWidget* parent, const QImage& picture, PrintReport& report)
{
    auto* preview = new QPrintPreviewDialog(parent ? parent->window() : nullptr);
    preview->setObjectName(QStringLiteral("PrintPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setModal(false);
    SetLetterPage(*preview->printer());
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [picture](QPrinter* printer) {
        QPainter painter;
        if (painter.begin(printer))
            PaintPage(*printer, painter, picture, PreviewLeft);
    });
    report.Preview = preview;
    preview->show();
}

// The failure of the print, empty when the page went out.
QString PrintPage(const QImage& picture)
{
    QPrinter& printer = SharedPagePrinter();
    // The page set-up's own layout comes back afterwards: only this command's page is Letter.
    const QPageLayout chosen = printer.pageLayout();
    const bool chosenFullPage = printer.fullPage();
    SetLetterPage(printer);
    QString failure;
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        failure = QStringLiteral("Printing on %1 could not start.").arg(QDir::toNativeSeparators(target));
    } else {
        PaintPage(printer, painter, picture, PrintLeft);
        if (!painter.end())
            failure = QStringLiteral("The page could not be printed.");
    }
    printer.setFullPage(chosenFullPage);
    printer.setPageLayout(chosen);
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
    QString failure;
    if (!file.open(QIODevice::WriteOnly))
        failure = file.errorString();
    else if (failure = WriteBitmap(file, picture); failure.isEmpty() && !file.commit())
        failure = file.errorString();
    if (!failure.isEmpty())
        ShowMessage(MessageIcon::Critical, failure, AppTitle);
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
