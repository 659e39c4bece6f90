// A fixture for the settings jobs, started as a user starts them: the controller docked beside
// the frame puts the settings of a new control file into the record when it first loads, the
// test connects, and the controller's Upload or Download button makes the request.
#pragma once

#include <QDockWidget>
#include <QMainWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "common/frame_hooks.h"
#include "connected_transfer.h"
#include "controller/controller_state.h"
#include "controller/ctrl_list_window.h"
#include "transfer/waveform_job.h"
#include "waveform/flat_button.h"

// The two kinds of instrument: with the logic analyser and without it.
inline SimConfig ModelConfig(const char* model)
{
    SimConfig config;
    config.model = model;
    return config;
}

inline const SimConfig WithLa = ModelConfig("QX4202CD");
inline const SimConfig WithoutLa = ModelConfig("QX4202C");

class ControllerTransfer : public ConnectedTransfer {
protected:
    void SetUp() override
    {
        ConnectedTransfer::SetUp();
        CtrlListLoadedOnce = false;
        frame = std::make_unique<QMainWindow>();
        pane = new QDockWidget(frame.get());
        pane->setObjectName(QStringLiteral("Controller"));
        frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
        InstallController(pane);
        LoadCtrlListLanguage(1);
        frame->show();
        controller = CtrlListWindow();
        ASSERT_NE(controller, nullptr);
    }

    void TearDown() override
    {
        frame.reset();
        SetCtrlNodeText = nullptr;
        FrameHooks = {};
        ConnectedTransfer::TearDown();
    }

    // Presses `button`; returns what the instrument received from the job on, without the
    // progress window's own status query before it.
    std::vector<std::string> Press(FlatButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(TransferDone);
        EXPECT_FALSE(TransferBusy);
        std::vector<std::string> received = ReceivedTexts();
        EXPECT_FALSE(received.empty());
        if (!received.empty() && received.front() == ":TRIGGER:STATUS?")
            received.erase(received.begin());
        return received;
    }

    std::unique_ptr<QMainWindow> frame;
    QDockWidget* pane = nullptr;
    frmCtrlList* controller = nullptr;
};
