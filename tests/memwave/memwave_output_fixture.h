// A fixture for the memory-waveform window's cursor and output tests: a main frame with the
// child-window area, English texts, the message boxes answered, and windows opened in their
// slots with a record read from a small waveform file built in the test.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <memory>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "datasheet/sheet_windows.h"
#include "memwave/memwave_window.h"
#include "memwave/waveform_file.h"
#include "file_dialog_answer.h"
#include "modal_answerer.h"
#include "wfm_fixture.h"

#include <QFileDialog>
#include <optional>

// What a small waveform file of these tests holds: by default CH1 alone, flat on the centre
// row, 16,384 points at 1 MSa/s and 1 ms/div, so that the memory spans the screen. Times in
// picoseconds, scales in microvolts, positions in screen units; the samples and LA words
// come from the generators.
struct WfmContent {
    bool alternation = false;
    std::int32_t points = 16384;
    std::int32_t ch2Points = 16384;
    bool ch1 = true;
    bool ch2 = false;
    bool la = false;
    std::int32_t ch1ScaleUv = 1'000'000;
    std::int16_t ch1Offset = 0;
    std::int32_t ch2ScaleUv = 1'000'000;
    std::int16_t ch2Offset = 0;
    std::int64_t timeScalePs = 1'000'000'000;
    std::int64_t delayPs = 0;
    float sampleRate = 1e6F;
    std::int64_t ch2TimeScalePs = 1'000'000'000;
    float ch2SampleRate = 1e6F;
    std::int64_t captureDelayPs = 0;
    std::int64_t ch2CaptureDelayPs = 0;
    std::int16_t laMask = 0x0003;
    std::uint8_t laSelected = 0;
    std::function<std::uint8_t(std::int32_t)> ch1Sample = [](std::int32_t) { return std::uint8_t{125}; };
    std::function<std::uint8_t(std::int32_t)> ch2Sample = [](std::int32_t) { return std::uint8_t{125}; };
    std::function<std::uint16_t(std::int32_t)> laWord = [](std::int32_t) { return std::uint16_t{0}; };
};

// The file of `s`, with the capture's scales, offsets and time base those of the view.
inline QByteArray WfmBytes(const WfmContent& s)
{
    WfmFixture f;
    f.points = s.points;
    f.ch1Enabled = s.ch1 ? 1 : 0;
    f.ch1ScaleMicrovolts = f.ch1CaptureScaleMicrovolts = s.ch1ScaleUv;
    f.ch1Offset = f.ch1CaptureOffset = s.ch1Offset;
    f.ch2Enabled = s.ch2 ? 1 : 0;
    f.ch2ScaleMicrovolts = f.ch2CaptureScaleMicrovolts = s.ch2ScaleUv;
    f.ch2Offset = f.ch2CaptureOffset = s.ch2Offset;
    f.timeScalePs = f.captureTimeScalePs = s.timeScalePs;
    f.delayPs = s.delayPs;
    f.sampleRate = s.sampleRate;
    f.captureDelayPs = s.captureDelayPs;
    f.laEnabled = s.la ? 1 : 0;
    f.laSelectedChannel = s.laSelected;
    f.laChannelMask = s.laMask;
    for (std::uint8_t k = 0; k < 16; ++k)
        f.laChannelPosition[k] = k;
    f.triggerMode = s.alternation ? 4 : 0;
    f.ch2Points = s.ch2Points;
    f.ch2TimeScalePs = s.ch2TimeScalePs;
    f.ch2DelayPs = s.delayPs;
    f.ch2SampleRate = s.ch2SampleRate;
    f.ch2CaptureDelayPs = s.ch2CaptureDelayPs;
    if (s.ch1)
        for (std::int32_t i = 0; i < s.points; ++i)
            f.ch1Block.push_back(s.ch1Sample(i));
    if (s.ch2)
        for (std::int32_t i = 0; i < (s.alternation ? s.ch2Points : s.points); ++i)
            f.ch2Block.push_back(s.ch2Sample(i));
    if (s.la && !s.alternation)
        for (std::int32_t i = 0; i < s.points; ++i) {
            const std::uint16_t word = s.laWord(i);
            f.laBlock.push_back(static_cast<std::uint8_t>(word & 0xFF));
            f.laBlock.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    // The sample the reader keeps past the last block.
    f.tail = {0};
    return f.Bytes();
}

class MemWaveWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Language = 1;
        LoadMessageTexts(1);
        MemWave.fill(MemWaveRecord{});
        SheetModified = false;
        frame = std::make_unique<QMainWindow>();
        frame->resize(1100, 800);
        area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        SetSheetWindowArea(area);
        frame->show();
    }

    void TearDown() override
    {
        for (auto& window : frmMemWave)
            if (window)
                window->close();
        QCoreApplication::processEvents();
        frame.reset();
        SetSheetWindowArea(nullptr);
    }

    // The window of `slot`, open (its set-up has run), at 100% zoom, its child window large
    // enough to show the whole picture.
    frmOpenWaveform* OpenWindow(int slot = 0, const QString& zoom = QStringLiteral("100%"))
    {
        PrepareNewMemWaveRecord(MemWave[slot], slot, 1);
        frmOpenWaveform* w = LoadMemoryWaveWindow(slot);
        if (w == nullptr || !QTest::qWaitFor([slot] { return MemWave[slot].InUse; }))
            return nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->resize(1000, 700);
        SetZoom(w, zoom);
        return w;
    }

    static void SetZoom(frmOpenWaveform* w, const QString& zoom)
    {
        w->ZoomCombo->setCurrentText(zoom);
        w->ZoomCombo_Change();
    }

    // Reads `content` as a waveform file into the window's record, as the File button does.
    static bool Load(frmOpenWaveform* w, const WfmContent& content)
    {
        return w->TakeWaveformFile(*w->Record(), WfmBytes(content), QStringLiteral("test.wfm"));
    }

    // Answers the next file dialogs with `path` (none: cancels them), noting their titles and
    // filters. Each is answered once, from its own loop: the replace question it may ask is then
    // answered by the answerer's next poll.
    void AnswerFileDialogs(std::optional<QString> path)
    {
        AnswerFileDialogsOnce(answerer, [this, path](const QFileDialog& files) {
            dialogTitles.push_back(files.windowTitle());
            dialogFilters = files.nameFilters();
            return path.value_or(QString());
        });
    }

    std::unique_ptr<QMainWindow> frame;
    QMdiArea* area = nullptr;
    // Replacing a file is answered Yes.
    ModalAnswerer answerer{QMessageBox::Yes};
    std::vector<QString> dialogTitles;
    QStringList dialogFilters;
};
