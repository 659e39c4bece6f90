// The CSV export's dialog, progress window and line loop.
#include "memwave/memwave_csv_progress.h"

#include "common/file_dialog.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/save_failure.h"
#include "memwave/memwave_csv_export.h"
#include "memwave/memwave_window.h"
#include "memwave/memwave_window_texts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <cmath>

// Runs the CSV export on the calling thread and shows its progress. ExportMemWaveCsv takes the
// checked copy, asks for a path, then hands WriteMemWaveCsv two callbacks: opened creates the
// progress window and sets the busy state, afterLine moves the bar and lets events run. Because
// those events can reach other handlers, CsvExportBusy blocks a second export and keeps the
// progress window from closing, and it must be cleared before that window is closed.
bool CsvExportBusy = false;

namespace {

constexpr int WidthTwips = 4485;
constexpr int HeightTwips = 615;
constexpr int FallbackLeftTwips = 400;
constexpr int FallbackTopTwips = 600;
constexpr int BarMaximum = 100;
constexpr int BarStep = 10;

void SetBusy(bool busy)
{
    CsvExportBusy = busy;
    // The list holds guarded pointers, so an entry whose window is gone reads as null and is
    // skipped.
    for (const QPointer<frmOpenWaveform>& window : frmMemWave)
        if (window)
            window->FlatBttn3->setEnabled(!busy);
}

} // namespace

frmPrgressSave::frmPrgressSave(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrgressSave"));
    setWindowTitle(QStringLiteral("Progress"));
    // An accepted close deletes the window, which is why the exporter holds it in a QPointer
    // rather than a plain pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(WidthTwips), TwipsToPixels(HeightTwips));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, BarMaximum);
    ProgressBar->setTextVisible(false);
    ProgressBar->setGeometry(TwipsToPixels(270), TwipsToPixels(120), TwipsToPixels(3975), TwipsToPixels(345));
}

void frmPrgressSave::Form_Load()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenTwips = screen ? screen->geometry().size() * TwipsPerPixel : QSize(0, 0);
    // A screen 28800 twips wide gives (28800 - 4485) / 2 = 12157.5, rounded to the even 12158.
    int left = static_cast<int>(std::nearbyint((screenTwips.width() - WidthTwips) / 2.0));
    int top = static_cast<int>(std::nearbyint((screenTwips.height() - HeightTwips) / 2.0));
    if (left > screenTwips.width() || left < -WidthTwips)
        left = FallbackLeftTwips;
    if (top > screenTwips.height() || top < -HeightTwips)
        top = FallbackTopTwips;
    move(TwipsToPixels(left), TwipsToPixels(top));
    repaint();
    ProgressBar->setValue(0);
}

void frmPrgressSave::showEvent(QShowEvent* event)
{
    Form_Load();
    QWidget::showEvent(event);
}

void frmPrgressSave::closeEvent(QCloseEvent* event)
{
    if (CsvExportBusy)
        event->ignore();
    else
        event->accept();
}

void ExportMemWaveCsv(QWidget* window, const MemWaveRecord& record)
{
    // This can be reached while an export runs, since afterLine processes events from inside the
    // write loop.
    if (CsvExportBusy)
        return;
    // The copy is taken, and checked, before anything is asked or created: what a close, a
    // removal or a new sheet does to the record meanwhile cannot reach the file.
    const std::optional<MemWaveCsvSource> source = CsvSourceOf(record);
    if (!source) {
        ShowMessage(MessageIcon::None, MessageTexts[MsgInvalidWaveform], AppTitle);
        return;
    }
    const QString path = ChooseFileToSave(window, CsvExportTitle(Language), CsvExportFilter(Language));
    if (path.isEmpty())
        return;
    window->repaint();

    // The progress window belongs to the main frame and outlives the memory window if that
    // closes meanwhile; nothing below touches the memory window again.
    QPointer<frmPrgressSave> progress;
    const QPointer<QWidget> owner = window->window();
    const std::int32_t step = CsvProgressStep(source->Rows);
    int value = 0;
    const auto opened = [&] {
        progress = new frmPrgressSave(owner);
        progress->show();
        progress->ProgressBar->setValue(0);
        progress->repaint();
        SetBusy(true);
    };
    const auto afterLine = [&](std::int32_t written) {
        if (written % step == 0 && progress) {
            // The step is rounded, so the bar can be due more than ten times: 25 rows give step 2
            // and 12 moves, which the minimum holds at 100. With 27 rows, step 3 gives 9 moves and
            // the bar ends at 90.
            value = std::min(value + BarStep, BarMaximum);
            progress->ProgressBar->setValue(value);
            progress->repaint();
        }
        QCoreApplication::processEvents();
    };
    QString error;
    const bool written = WriteMemWaveCsv(path, *source, opened, afterLine, error);
    // closeEvent ignores a close while the flag is set, so clearing it has to come first. This
    // also runs after a failed open, where opened was not called and there is no window to close.
    SetBusy(false);
    if (progress)
        progress->close();
    if (!written)
        ShowSaveFailure(SavedFile::Export, path, error);
}

void frmOpenWaveform::FlatBttn3_Click()
{
    if (const MemWaveRecord* record = Record())
        ExportMemWaveCsv(this, *record);
}
