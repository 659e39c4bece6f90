// The record-replay window tests' frame: a small main frame with the window area and the data
// browser in English, in which record-replay windows are added, opened and driven.
#pragma once

#include "modal_answerer.h"
#include "record_files.h"
#include "replay/replay_window.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class ReplayWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to a file of the test folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    // A record file of `frames` frames whose row of point p (0 to 599) in frame k is
    // (k + p) % 200, raised by the sample offset.
    QString WriteRecord(const QString& name, int frames);
    // Adds a window in the next slot and runs its set-up tick. The interval is set to 60 s, so
    // that no replay tick comes unless a test drives it.
    frmRecordPlay* AddWindow();
    // Opens `path` (none: cancels) through the window's open button and its dialog.
    void Open(frmRecordPlay* window, const QString& path);
    static ReplayWindowState& RecordOf(const frmRecordPlay* window);
    // The texts of the message boxes shown since the last call.
    QStringList TakeMessages();

    std::unique_ptr<QMainWindow> frame;
    QTemporaryDir folder;
    ModalAnswerer answerer;
    // What the last open dialog proposed as its file name.
    QString proposedName;
};
