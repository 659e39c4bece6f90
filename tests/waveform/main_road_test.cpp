// The program's main roads on the simulated instrument: start connected, add a waveform window
// from the tool bar and refresh it continuously until the second press; add a data window,
// list CH1 and export the list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "controller/ctrl_settings.h"
#include "datasheet/data_sheet_registry.h"
#include "link/link_state.h"
#include "modal_answerer.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"
#include "common/program_settings.h"
#include "common/trace_colours.h"
#include "simulated_instrument.h"
#include "waveform/refresh_loop.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

namespace {

// Starts the program connected to the simulator, as the README's run command does, from the
// state of a fresh run whatever the suites before did.
bool StartConnected()
{
    // These globals outlive a test, so they are put back before StartApplication; both tests then
    // look for their new window in slot 0 of the emptied records.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    FrameHooks = {};
    CtrlSettings = {};
    WaveWin.fill(WaveWindowRecord{});
    DataWin.fill(DataWindowRecord{});
    SheetTreeLoadedOnce = false;
    for (const SheetKind kind : AllSheetKinds)
        WindowCount(kind) = 0;
    StartApplication(true);
    // A timer still active when qWaitFor gives up, after its default five seconds, counts as a
    // failed start.
    if (!QTest::qWaitFor([] { return !MainForm->TimerInit.isActive(); }))
        return false;
    MainForm->resize(1100, 760);
    // The simulator must exist before this call, or there is nothing to connect to and the
    // callers' ASSERT_TRUE ends the test.
    return ScopeConnected;
}

void ClickToolBarButton(const char* key)
{
    // The click goes to the button widget the tool bar made for the action, so it takes the same
    // way as a user's press.
    QTest::mouseClick(MainForm->tbToolBar->widgetForAction(MainForm->ToolBarButton(QLatin1String(key))),
                      Qt::LeftButton);
}

} // namespace

TEST(MainRoad, AWaveformWindowAddedFromTheToolBarRefreshesContinuouslyUntilTheSecondPress)
{
    // Declared first and so destroyed last: the simulator is still there when the main frame is
    // deleted at the end of the body.
    const auto instrument = std::make_unique<SimulatedInstrument>();
    ModalAnswerer answerer;
    ASSERT_TRUE(StartConnected());
    // The default settings show CH1 only; CH2 is shown as a setting of the instrument would.
    CtrlSettings.Ch2Display = SettingValueNames[WordOn];

    ClickToolBarButton("AddNewWaveform");
    ASSERT_TRUE(QTest::qWaitFor([] { return WaveWin[0].InUse; }));
    frmWave* window = frmWaveWin[0];
    window->parentWidget()->resize(760, 520);
    // ChkCH counts from zero, so index 1 is CH2.
    window->ChkCH[1]->setChecked(true);

    RefreshType = QStringLiteral("Auto");
    RefreshInterval = 100;
    // Counts the CH2 queries received so far; they arrive only if the box ticked above takes
    // effect.
    const auto fetches = [&] {
        const auto texts = instrument->ReceivedTexts();
        return std::count(texts.begin(), texts.end(), std::string(":WAVEFORM:DATA? CHANNEL2"));
    };
    bool pressedAgain = false;
    QTimer poll;
    // The first press may not return until the refresh ends, so the second has to come from a
    // timer. With two queries received the handler returns; from the third on it presses as soon
    // as no load is running.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pressedAgain || WaveLoading || fetches() < 3)
            return;
        // Set before the grab and the click: if either lets the timer fire again, the handler
        // returns at once instead of pressing a third time.
        pressedAgain = true;
        MainForm->grab().save(QStringLiteral("/tmp/main_road_auto_refresh.png"));
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    });
    poll.start(5);
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    // The press alone is not enough: the loop must also have ended and the last load finished
    // before the records and the picture are read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressedAgain && !WaveAutoRefreshOn && !WaveLoading; }, 60000));
    EXPECT_TRUE(WaveWin[0].HasData);
    EXPECT_TRUE(WaveWin[0].ShownCh1);
    EXPECT_TRUE(WaveWin[0].ShownCh2);
    // Both traces are in the picture the window shows.
    const QImage& picture = window->WavePic->Picture;
    // Only pixels of exactly the trace's colour count, so blended or overdrawn ones add nothing to
    // the 300 needed.
    for (const QRgb colour : {Ch1Colour, Ch2Colour}) {
        int pixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                pixels += picture.pixel(x, y) == colour ? 1 : 0;
        EXPECT_GT(pixels, 300) << std::hex << colour;
    }

    // The refresh type is a global that StartConnected does not itself reset, so it is put back
    // here for the tests that follow.
    RefreshType = QStringLiteral("Single");
    SheetModified = false;
    delete MainForm;
    FrameHooks = {};
}

TEST(MainRoad, ADataWindowAddedFromTheToolBarListsCh1AndExportsIt)
{
    const auto instrument = std::make_unique<SimulatedInstrument>();
    ModalAnswerer answerer;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("ch1.xls"));
    // Runs while the export click is still being handled: it picks the path and closes the dialog
    // through done(), which skips the file checks of QFileDialog's accept().
    answerer.SetDialogHandler([&](QDialog* dialog) {
        qobject_cast<QFileDialog*>(dialog)->selectFile(path);
        dialog->done(QDialog::Accepted);
    });
    ASSERT_TRUE(StartConnected());

    ClickToolBarButton("AddNewData");
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].InUse; }));
    frmData* window = frmDataWin[0];
    window->parentWidget()->resize(560, 600);
    // CH1 is never clicked here; the header expected in the export relies on it being chosen from
    // the start.
    ASSERT_TRUE(window->OptionCH[0]->isChecked());
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    // Waits for the load to end as well as for data, so that the export starts from a finished
    // list.
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].HasData && !DataLoading; }, 20000));
    MainForm->grab().save(QStringLiteral("/tmp/main_road_data_list.png"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);

    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    // The file is read without text translation, so this checks the CR LF line ends as well as
    // their number.
    EXPECT_EQ(bytes.count("\r\n"), 609);
    // The leading line end means the header starts a line of its own; the text stops at the date,
    // which differs from run to run.
    EXPECT_TRUE(bytes.contains("\r\nCH1 1.00V  500.0us 100.0kSa  Size=600  [Date:"));
    EXPECT_TRUE(answerer.Messages().empty());

    SheetModified = false;
    delete MainForm;
    FrameHooks = {};
}
