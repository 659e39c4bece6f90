// The waveform records and the record steps of creation and refresh.
#include "wave_window_record.h"

#include "datasheet/data_sheet_registry.h"
#include "common/interface_texts.h"

// The functions here change a record in place and write only the fields they name, so the rest
// carries over from the slot's earlier use. A refresh copies the selection, then works out the
// split flag and the screen kind. Both later steps can read ScreenParams, so it must be filled
// before them.
std::array<WaveWindowRecord, WaveSlotCount> WaveWin;

bool FftDisplayOn(const WaveWindowRecord& record)
{
    return record.FftDisplayText == SettingValueNames[WordOn];
}

void ClearWaveStartState()
{
    for (WaveWindowRecord& record : WaveWin) {
        record.AutoRefreshOn = false;
        record.SelCh1 = record.SelCh2 = record.SelMath = record.SelLa = false;
        record.ShownCh1 = record.ShownCh2 = record.ShownMath = record.ShownLa = false;
    }
}

void PrepareNewWaveRecord(WaveWindowRecord& record, int slot, int language)
{
    if (const auto name = SheetWindowName(SheetKind::Waveform, slot, language))
        record.Name = *name;
    record.BestFit = true;
    record.ColorMode = true;
    record.GridOn = true;
    record.SplitScreen = false;
    record.HasData = false;
}

void TakeShownFromSelection(WaveWindowRecord& record)
{
    record.ShownCh1 = record.SelCh1;
    record.ShownCh2 = record.SelCh2;
    record.ShownMath = record.SelMath;
    record.ShownLa = record.SelLa;
}

void UpdateSplitScreen(WaveWindowRecord& record)
{
    // FFT on with FftFullScreen 0 splits the screen, with 1 it does not; "ALTERNATION" splits it
    // in either case.
    record.SplitScreen = record.TriggerMode == QLatin1String("ALTERNATION")
        || (FftDisplayOn(record) && record.ScreenParams.FftFullScreen == 0);
}

void ApplyTimeBaseFormat(WaveWindowRecord& record, const QString& format)
{
    if (format == QLatin1String("Y-T")) {
        record.YTFormat = true;
        record.XYMode = false;
        // Y-T alone does not rule out rolling: RollActive 1 leaves YTFormat and RollFormat both
        // true.
        record.RollFormat = record.ScreenParams.RollActive != 0;
    } else if (format == QLatin1String("X-Y")) {
        record.YTFormat = false;
        record.XYMode = true;
        // Sets the selection only; the Shown flags stay as TakeShownFromSelection left them.
        record.SelCh1 = true;
        record.SelCh2 = true;
    } else {
        record.YTFormat = false;
        record.XYMode = false;
        record.RollFormat = true;
    }
}
