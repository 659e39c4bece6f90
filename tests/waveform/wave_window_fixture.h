// A fixture for the waveform window tests: a small main frame with the window area and the
// data browser in English, the program connected to the simulated instrument, both channels
// displayed in the control settings (as a download of the simulator's settings leaves them),
// single refresh, and the message boxes answered.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "controller/ctrl_settings.h"
#include "datasheet/add_windows.h"
#include "datasheet/data_sheet_tree.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/system_params.h"
#include "link/visa_transport.h"
#include "instrument_test.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "simulated_instrument.h"
#include "transfer/transfer_state.h"
#include "waveform/refresh_loop.h"
#include "waveform/trace_drawing.h"
#include "waveform/wave_canvas.h"
#include "waveform/wave_screen.h"
#include "waveform/wave_window.h"

// Runs `action` once from the event loop as soon as `condition` holds: the way a test acts
// while a refresh runs nested inside the event loop.
class WhenReady {
public:
    WhenReady(std::function<bool()> condition, std::function<void()> action)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, condition = std::move(condition), action = std::move(action)] {
            if (!done && condition()) {
                done = true;
                poll.stop();
                action();
            }
        });
        poll.start(5);
    }
    bool Done() const { return done; }

private:
    QTimer poll;
    bool done = false;
};

class WaveWindowTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        Language = 1;
        LoadMessageTexts(1);
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        LoadMeasureNames(1);
        WaveWin.fill(WaveWindowRecord{});
        for (const SheetKind kind : AllSheetKinds)
            WindowCount(kind) = 0;
        SheetTreeLoadedOnce = false;
        SheetModified = false;
        ScopeHasLA = false;
        SystemParams = {};
        CtrlSettings = {};
        CtrlSettings.Ch1Display = SettingValueNames[WordOn];
        CtrlSettings.Ch2Display = SettingValueNames[WordOn];
        RefreshType = QStringLiteral("Single");
        RefreshInterval = 1000;
        RefreshTick = 0;
        WaveAutoRefreshOn = DataAutoRefreshOn = MeasureAutoRefreshOn = false;
        WaveLoading = DataLoading = MeasureLoading = false;
        WaveRefreshGuard = DataRefreshGuard = MeasureRefreshGuard = false;
        TransferBusy = false;
        TransferDone = false;

        frame = std::make_unique<QMainWindow>();
        frame->resize(1000, 700);
        area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        auto* pane = new QDockWidget(frame.get());
        pane->setObjectName(QStringLiteral("DataSheet"));
        pane->setWidget(new QWidget(pane));
        frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
        auto* toolBar = frame->addToolBar(QStringLiteral("tbToolBar"));
        InstallDataBrowser(area, pane, toolBar);
        LoadDataBrowserLanguage(1);
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        InstrumentTest::TearDown();
    }

    // A waveform window added to the sheet, open (its first tick has run) and sized.
    frmWave* AddWindow(QSize size = QSize(700, 480))
    {
        const int slot = WaveWinCount;
        AddNewWaveForm();
        if (!QTest::qWaitFor([slot] { return WaveWin[slot].InUse; }))
            return nullptr;
        frmWave* window = frmWaveWin[slot];
        SubWindow(window)->resize(size);
        return window;
    }

    static QMdiSubWindow* SubWindow(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

    // Presses the window's refresh button and waits until the single fetch has ended.
    static bool RefreshOnce(frmWave* window)
    {
        const int slot = window->Slot();
        WaveWin[slot].HasData = false;
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
        return QTest::qWaitFor([&] { return WaveWin[slot].HasData && window->cmdRefresh->isEnabled(); }, 20000);
    }

    // How many times the simulator was asked for the data of `source`.
    int DataQueries(const std::string& source) const
    {
        const auto texts = instrument->ReceivedTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), ":WAVEFORM:DATA? " + source));
    }

    // The picture the window should show: its record drawn at its zoom.
    static QImage RecordPicture(const frmWave* window)
    {
        QImage picture = NewWavePicture(window->ZoomFactor);
        WaveCanvas canvas(picture);
        DrawScrGrid(canvas, WaveWin[window->Slot()], window->ZoomFactor);
        DrawOSC(canvas, WaveWin[window->Slot()], window->ZoomFactor);
        return picture;
    }

    std::unique_ptr<QMainWindow> frame;
    QMdiArea* area = nullptr;
};
