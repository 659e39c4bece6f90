// The program's state put back to that of a fresh start.
#include "fresh_program.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

#include "common/frame_hooks.h"
#include "common/program_settings.h"
#include "controller/controller_state.h"
#include "datasheet/data_sheet_registry.h"
#include "measure/measure_window_record.h"
#include "memwave/memwave_record.h"
#include "replay/replay_record.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

#include "simulated_instrument.h"

// Points the settings at the test's own folder first, so that whatever is read or stored later
// lands there, then hides devices through the environment, and last resets by hand the globals
// that outlive a frame. Only the folder's path is handed on, so the caller must keep the folder
// for the whole test.
void StartFromNothing(const QTemporaryDir& settingsFolder)
{
    // The path set below holds for the INI format alone; a QSettings made without arguments uses
    // it only once INI is the default.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    // No device the machine has: the simulator, once started, is the only instrument.
    const QByteArray none = settingsFolder.filePath(QStringLiteral("none")).toLocal8Bit();
    setenv("VARNELIGHT_SYSFS_ROOT", none.constData(), 1);
    setenv("VARNELIGHT_DEV_ROOT", none.constData(), 1);
    unsetenv("VARNELIGHT_VISA_RESOURCES");
    ResetLinkState();
    StartupCheckHardware = StartupLoadSheet = StartupLoadCtrl = false;
    FrameHooks = {};
    SheetModified = CtrlFileModified = false;
    SheetFileName.clear();
    CtrlFileName.clear();
    WaveWin.fill(WaveWindowRecord{});
    MeasureWin.fill(MeasureWindowRecord{});
    DataWin.fill(DataWindowRecord{});
    MemWave.fill(MemWaveRecord{});
    ReplayWin = {};
    for (const SheetKind kind : AllSheetKinds)
        WindowCount(kind) = 0;
    SheetTreeLoadedOnce = CtrlListLoadedOnce = false;
}
