// The program's main road on the simulated instrument: start connected, add a waveform window
// from the tool bar, and refresh it continuously until the second press.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSettings>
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
#include "waveform/wave_window.h"

TEST(MainRoad, AWaveformWindowAddedFromTheToolBarRefreshesContinuouslyUntilTheSecondPress)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    const auto instrument = std::make_unique<SimulatedInstrument>();
    ModalAnswerer answerer;
    FrameHooks = {};
    CtrlSettings = {};
    WaveWin.fill(WaveWindowRecord{});
    StartApplication(true);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->TimerInit.isActive(); }));
    ASSERT_TRUE(ScopeConnected);
    // The default settings show CH1 only; CH2 is shown as a setting of the instrument would.
    CtrlSettings.Ch2Display = SettingValueNames[WordOn];
    MainForm->resize(1100, 760);

    QTest::mouseClick(MainForm->tbToolBar->widgetForAction(MainForm->ToolBarButton(QStringLiteral("AddNewWaveform"))),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return WaveWin[0].InUse; }));
    frmWave* window = frmWaveWin[0];
    window->parentWidget()->resize(760, 520);
    window->ChkCH[1]->setChecked(true);

    RefreshType = QStringLiteral("Auto");
    RefreshInterval = 100;
    const auto fetches = [&] {
        const auto texts = instrument->ReceivedTexts();
        return std::count(texts.begin(), texts.end(), std::string(":WAVEFORM:DATA? CHANNEL2"));
    };
    bool pressedAgain = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pressedAgain || WaveLoading || fetches() < 3)
            return;
        pressedAgain = true;
        MainForm->grab().save(QStringLiteral("/tmp/main_road_auto_refresh.png"));
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    });
    poll.start(5);
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressedAgain && !WaveAutoRefreshOn && !WaveLoading; }, 60000));
    EXPECT_TRUE(WaveWin[0].HasData);
    EXPECT_TRUE(WaveWin[0].ShownCh1);
    EXPECT_TRUE(WaveWin[0].ShownCh2);
    // Both traces are in the picture the window shows.
    const QImage& picture = window->WavePic->Picture;
    for (const QRgb colour : {Ch1Colour, Ch2Colour}) {
        int pixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                pixels += picture.pixel(x, y) == colour ? 1 : 0;
        EXPECT_GT(pixels, 300) << std::hex << colour;
    }

    RefreshType = QStringLiteral("Single");
    SheetModified = false;
    delete MainForm;
    FrameHooks = {};
}
