// The request protocol: check, caption, job code, show, wait.
#include "transfer/transfer_request.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include "values/value_widgets.h"
#include "common/interface_texts.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"
#include "waveform/wave_window.h"

namespace {

constexpr int WaveformJobCode = 6;
// The wait checks its flag at least this often, whatever events come.
constexpr int WakeIntervalMs = 100;

struct CaptionRow {
    int firstCode;
    int lastCode;
    const char16_t* english;
    const char16_t* chinese;
};

constexpr CaptionRow Captions[] = {
    {1, 2, u"Measure Data Loading...", u"测量数据下载中..."},
    {3, 5, u"Wave Data Data Loading...", u"波形数据的数据下载中..."},
    {6, 6, u"Waveform Data Loading...", u"波形数据数据下载中..."},
    {22, 22, u"Data Uploading...", u"数据上传中..."},
    {23, 23, u"Data Downloading...", u"数据下载中..."},
};

bool IsDataListCode(int code)
{
    return code >= 3 && code <= 5;
}

} // namespace

QString TransferCaption(int jobCode, int language)
{
    if (language != 0 && language != 1)
        return QString();
    for (const CaptionRow& row : Captions) {
        // Both ends count: codes 3, 4 and 5 share the second row.
        if (jobCode >= row.firstCode && jobCode <= row.lastCode)
            return QString::fromUtf16(language == 1 ? row.english : row.chinese);
    }
    return QString();
}

void WaitForTransferDone()
{
    // The window deletes itself after it closes. The guarded pointer then turns null, which ends
    // the loop even if TransferDone was not set.
    const QPointer<frmPrgress> window = LoadedProgressWindow();
    QEventLoop loop;
    QTimer wake;
    wake.start(WakeIntervalMs);
    while (!TransferDone && window)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

bool RequestTransfer(int jobCode, int waveSlot)
{
    // Checked before ProgressWindow() is called, because loading the window sets TransferBusy
    // itself.
    if (TransferBusy)
        return false;
    // Loading arms the 100 ms job timer, but its tick needs running events. The job therefore
    // starts inside the wait below, after the job code, slot and flags are set.
    frmPrgress* window = ProgressWindow();
    const QString caption = TransferCaption(jobCode, Language);
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    TransferJobCode = jobCode;
    if (jobCode == WaveformJobCode)
        TransferWaveIndex = waveSlot;
    // Cleared before the wait, or the true left by the previous request would end it at once.
    TransferDone = false;
    // Moves the bar alone; BarValue stays at the 0 set by the load.
    if (IsDataListCode(jobCode))
        window->ProgressBar1->setValue(1);
    window->show();
    if (jobCode == WaveformJobCode) {
        WaveProgressPercent = 1;
        if (waveSlot >= 0 && waveSlot < WaveSlotCount && frmWaveWin[waveSlot]) {
            frmWaveWin[waveSlot]->picRefreshProgress->show();
            ShowWaveProgress(frmWaveWin[waveSlot]->LblRefreshValue, WaveProgressPercent);
        }
    }
    WaitForTransferDone();
    // True means the request was started and waited for, not that its data arrived: the jobs hand
    // no result back here.
    return true;
}

bool RequestWaveform(int slot)
{
    // The range is checked first because the slot indexes WaveWin below.
    if (slot < 0 || slot >= WaveSlotCount)
        return false;
    const WaveWindowRecord& record = WaveWin[slot];
    if (!record.SelCh1 && !record.SelCh2 && !record.SelMath && !record.SelLa)
        return false;
    return RequestTransfer(WaveformJobCode, slot);
}
