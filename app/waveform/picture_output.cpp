// Export, print and preview of a picture.
#include "waveform/picture_output.h"

#include "common/file_dialog.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/page_printer.h"
#include "common/regular_file.h"
#include "common/text_file.h"
#include "waveform/wave_window_texts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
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

// The largest PDF page read back from its print file: a page holds one picture of a few
// hundred kilobytes.
constexpr qsizetype MaxPrintedPageBytes = 64 << 20;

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

// The picture as a Windows bitmap file holds it.
QByteArray BitmapBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// A print file of its own in the user's temporary folder, named after `suffix`; it goes when
// the object does.
std::unique_ptr<QTemporaryFile> PrintFile(const char* suffix, QString& failure)
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/Varnelight-print-XXXXXX.")
                                                 + QLatin1String(suffix));
    if (file->open())
        file->close();
    else
        failure = OutputFailureText(OutputFailure::PrintFileWrite, Language, Shown(file->fileName()), SystemReason(*file));
    return file;
}

// The picture through the print file; a null image after a failure that a critical box has
// reported and `failure` holds.
QImage ThroughPrintFile(const QImage& picture, QString& failure)
{
    const std::unique_ptr<QTemporaryFile> file = PrintFile("bmp", failure);
    QString error;
    if (failure.isEmpty() && !WriteFileWhole(file->fileName(), BitmapBytes(picture), error))
        failure = OutputFailureText(OutputFailure::PrintFileWrite, Language, Shown(file->fileName()), error);
    QImage back;
    if (failure.isEmpty() && !back.load(file->fileName(), "BMP"))
        failure = OutputFailureText(OutputFailure::PrintFileRead, Language, Shown(file->fileName()));
    if (!failure.isEmpty()) {
        ShowMessage(MessageIcon::Critical, failure, AppTitle);
        return QImage();
    }
    return back;
}

// The page on `printer`; the failure naming `target`, empty when the page went out.
QString PrintOn(QPrinter& printer, const QImage& picture, double left, const QString& target)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return OutputFailureText(OutputFailure::PrintStart, Language, target);
    PaintPage(printer, painter, picture, left);
    if (!painter.end())
        return OutputFailureText(OutputFailure::PagePrint, Language, target);
    return QString();
}

// Whether the chosen PDF file can be written, with the system's reason when not; the printer
// itself gives none. A file that was not there before is not left behind.
bool CanWritePdfFile(const QString& path, QString& reason)
{
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reason = SystemReason(probe);
        return false;
    }
    probe.close();
    if (!existed)
        probe.remove();
    return true;
}

// The page printed into the PDF file `chosen` prints into. The toolkit's PDF writer truncates
// its file at once and says nothing of a full disk, so the page goes into a print file first;
// only a whole page (its last line "%%EOF" written) is then written whole over the chosen file,
// so that a failed print leaves the old file as it was. The page is printed by a printer of its
// own that takes the choice: once a write of the PDF writer failed, every later page of the same
// printer would come out empty. The picture lies `left` inches from the paper's left.
QString PrintIntoPdfFile(const QPrinter& chosen, const QImage& picture, const QString& path, double left)
{
    const QString target = Shown(path);
    QString failure;
    if (!CanWritePdfFile(path, failure))
        return OutputFailureText(OutputFailure::PrintStart, Language, target, failure);
    const std::unique_ptr<QTemporaryFile> file = PrintFile("pdf", failure);
    if (!failure.isEmpty())
        return failure;
    const QString shownFile = Shown(file->fileName());
    QPrinter printer(QPrinter::HighResolution);
    CopyPrintChoice(chosen, printer);
    printer.setDocName(chosen.docName());
    printer.setColorMode(chosen.colorMode());
    printer.setOutputFileName(file->fileName());
    failure = PrintOn(printer, picture, left, target);
    if (!failure.isEmpty())
        return failure;
    const BinaryFileHead page = ReadBinaryFileHead(file->fileName(), MaxPrintedPageBytes);
    if (page.outcome != RegularFileOpen::Opened || page.bytes.size() == MaxPrintedPageBytes)
        return OutputFailureText(OutputFailure::PrintFileRead, Language, shownFile, page.error);
    if (!page.bytes.endsWith("%%EOF\n")) {
        return OutputFailureText(OutputFailure::PrintFileWrite, Language, shownFile,
                                 ReasonAFileStopsAt(QFileInfo(file->fileName()).path(), page.bytes.size()));
    }
    QString error;
    if (!WriteFileWhole(path, page.bytes, error))
        return OutputFailureText(OutputFailure::PagePrint, Language, target, error);
    return QString();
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
        // The preview's own Print into a PDF file (the page shown is painted by the preview's
        // engine, any other print by the printer's own).
        if (printer->paintEngine()->type() == QPaintEngine::Pdf && !printer->outputFileName().isEmpty()) {
            const QString failure = PrintIntoPdfFile(*printer, picture, printer->outputFileName(), PreviewLeft);
            if (!failure.isEmpty())
                ShowMessage(MessageIcon::None, failure, AppTitle);
            return;
        }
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
    const QString file = printer.outputFileName();
    if (!file.isEmpty())
        return PrintIntoPdfFile(printer, picture, file, PrintLeft);
    const QString target = Shown(printer.printerName());
    if (target.isEmpty())
        return OutputFailureText(OutputFailure::NoPrinter, Language);
    return PrintOn(printer, picture, PrintLeft, target);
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
    QString error;
    if (!WriteFileWhole(path, BitmapBytes(picture), error))
        ShowMessage(MessageIcon::Critical, OutputFailureText(OutputFailure::ExportWrite, Language, Shown(path), error),
                    AppTitle);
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
