// The fixture of the front-panel tests: the windows made as the main frame makes them but
// shown without a modal loop of their own, the simulated instrument, and actions run on the
// window's thread while it waits for the instrument.
#pragma once

#include "instrument_test.h"

#include "common/interface_texts.h"
#include "panel/key_pad.h"
#include "panel/panel_keys.h"
#include "panel/virtual_keyboard.h"
#include "panel/virtual_panel.h"
#include "waveform/flat_button.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class PanelTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        Language = 1;
    }

    void TearDown() override
    {
        for (std::thread& watcher : watchers)
            watcher.join();
        // Actions still queued run while their windows exist.
        QCoreApplication::processEvents();
        for (const QPointer<QDialog>& window : windows)
            delete window.data();
        InstrumentTest::TearDown();
    }

    frmV_Key* NewKeyboard()
    {
        auto* keyboard = new frmV_Key(nullptr);
        windows.emplace_back(keyboard);
        keyboard->Form_Load(Language);
        keyboard->show();
        return keyboard;
    }

    // The panel loaded and shown; its mirror starts once events run.
    frmV_Panel* NewPanel(const std::string& colourLibrary = "QX4400_Mirsket")
    {
        auto* panel = new frmV_Panel(nullptr, colourLibrary);
        windows.emplace_back(panel);
        panel->Form_Load(Language);
        panel->show();
        return panel;
    }

    int CountReceived(const std::string& command) const
    {
        const std::vector<std::string> texts = ReceivedTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), command));
    }

    // Lets events run until `done` holds, at most `ms`.
    static bool RunUntil(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

    // Frames the simulator has been asked for, counted by their identity queries.
    bool RunFrames(int frames)
    {
        const int target = CountReceived("*IDN?") + frames;
        return RunUntil([&] { return CountReceived("*IDN?") >= target; });
    }

    // Posts `action` to this thread once the simulator has received `command` for the
    // `count`th time: it runs in the first events the program lets run after that, which is
    // while the program waits on that exchange.
    void PostWhenReceived(const std::string& command, int count, std::function<void()> action)
    {
        watchers.emplace_back([this, command, count, action = std::move(action)] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (CountReceived(command) < count && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
        });
    }

    std::vector<QPointer<QDialog>> windows;
    std::vector<std::thread> watchers;
};
