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
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "datasheet/sheet_windows.h"
#include "memwave/memwave_window.h"
#include "memwave/waveform_file.h"
#include "file_dialog_answer.h"
#include "modal_answerer.h"

#include <QFileDialog>
#include <optional>

// What a small waveform file holds. Times in picoseconds, scales in microvolts, positions in
// screen units; the samples come from the generators, the LA words too.
struct WfmSpec {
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

inline QByteArray WfmBytes(const WfmSpec& s)
{
    QByteArray bytes(WaveformFileHeaderBytes, '\0');
    const auto put = [&bytes](int at, auto value) { std::memcpy(bytes.data() + at, &value, sizeof value); };
    put(0, WaveformFileMagic);
    put(28, s.points);
    put(36, s.ch1ScaleUv);
    put(40, s.ch1Offset);
    put(49, std::uint8_t{s.ch1 ? 1U : 0U});
    put(52, s.ch1ScaleUv);
    put(56, s.ch1Offset);
    put(60, s.ch2ScaleUv);
    put(64, s.ch2Offset);
    put(73, std::uint8_t{s.ch2 ? 1U : 0U});
    put(76, s.ch2ScaleUv);
    put(80, s.ch2Offset);
    put(84, s.timeScalePs);
    put(92, s.delayPs);
    put(100, s.sampleRate);
    put(104, s.timeScalePs);
    put(112, s.captureDelayPs);
    put(120, std::uint8_t{s.la ? 1U : 0U});
    put(121, s.laSelected);
    put(122, s.laMask);
    for (int k = 0; k < 16; ++k)
        put(124 + k, static_cast<std::uint8_t>(k));
    put(142, std::uint8_t{s.alternation ? 4U : 0U});
    put(232, s.ch2Points);
    put(236, s.ch2TimeScalePs);
    put(244, s.delayPs);
    put(252, s.ch2SampleRate);
    put(264, s.ch2CaptureDelayPs);
    if (s.ch1)
        for (std::int32_t i = 0; i < s.points; ++i)
            bytes.append(static_cast<char>(s.ch1Sample(i)));
    if (s.ch2)
        for (std::int32_t i = 0; i < (s.alternation ? s.ch2Points : s.points); ++i)
            bytes.append(static_cast<char>(s.ch2Sample(i)));
    if (s.la && !s.alternation)
        for (std::int32_t i = 0; i < s.points; ++i) {
            const std::uint16_t word = s.laWord(i);
            bytes.append(reinterpret_cast<const char*>(&word), 2);
        }
    // The sample the reader keeps past the last block.
    bytes.append('\0');
    return bytes;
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
        w->ZoomCombo_Click();
    }

    // Reads `spec` as a waveform file into the window's record, as the File button does.
    static bool Load(frmOpenWaveform* w, const WfmSpec& spec)
    {
        MemWaveRecord& record = *w->Record();
        MemWaveRecord read = record;
        if (!ReadWaveformFile(WfmBytes(spec), read))
            return false;
        w->ScaleCursorYForSplit(read.Alternation, record.Alternation);
        record = std::move(read);
        SaveDisplayBackup(record);
        w->LayoutValueBar();
        w->BuildScreenPoints(3);
        w->Form_Resize();
        return true;
    }

    // Answers the next file dialogs with `path` (none: cancels them), noting their titles and
    // filters.
    void AnswerFileDialogs(std::optional<QString> path)
    {
        answerer.SetDialogHandler([this, path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (files == nullptr) {
                dialog->reject();
                return;
            }
            dialogTitles.push_back(files->windowTitle());
            dialogFilters = files->nameFilters();
            // Answered from the dialog's own loop: the replace question it may ask is then
            // answered by the answerer's next poll.
            QTimer::singleShot(0, files, [files, path] { AnswerFileDialogWith(*files, path.value_or(QString())); });
        });
    }

    std::unique_ptr<QMainWindow> frame;
    QMdiArea* area = nullptr;
    // Replacing a file is answered Yes.
    ModalAnswerer answerer{QMessageBox::Yes};
    std::vector<QString> dialogTitles;
    QStringList dialogFilters;
};
