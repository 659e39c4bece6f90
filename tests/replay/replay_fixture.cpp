// The frame the record-replay windows of the tests live in.
#include "replay_fixture.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "datasheet/data_sheet_registry.h"
#include "datasheet/data_sheet_tree.h"
#include "file_dialog_answer.h"
#include "link/link_state.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// Builds a main frame over reset global state for each test, then drives replay windows the way a
// user would. A test calls AddWindow first, then Open, which clicks the window's button and
// answers the file dialog with a path, often one from WriteRecord. Results are read through
// RecordOf, which reaches into the global ReplayWin array, and TakeMessages. TearDown destroys the
// frame before the report record is released, so that nothing queued for deletion outlives its
// test.
void ReplayWindowTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    Language = 1;
    LoadMessageTexts(1);
    ReplayWin = {};
    for (const SheetKind kind : AllSheetKinds)
        WindowCount(kind) = 0;
    SheetTreeLoadedOnce = false;
    SheetModified = false;
    SampleByteOffset = 25;
    frame = std::make_unique<QMainWindow>();
    frame->resize(1100, 800);
    auto* area = new QMdiArea(frame.get());
    frame->setCentralWidget(area);
    auto* pane = new QDockWidget(frame.get());
    pane->setObjectName(QStringLiteral("DataSheet"));
    frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    QToolBar* toolBar = frame->addToolBar(QStringLiteral("tbToolBar"));
    InstallDataBrowser(area, pane, toolBar);
    LoadDataBrowserLanguage(1);
    frame->show();
    // Cleared a second time, so that a test starts with an unmodified sheet whatever installing
    // the browser and showing the frame did to the flag.
    SheetModified = false;
    answerer.SetDialogHandler([](QDialog* dialog) { dialog->reject(); });
}

void ReplayWindowTest::TearDown()
{
    frame.reset();
    // Deferred deletes wait for an event loop, and none runs between tests, so they are delivered
    // by hand here and again after the report is released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReleaseReport(ReportRecord);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString ReplayWindowTest::WriteFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method returns a
    // path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString ReplayWindowTest::WriteRecord(const QString& name, int frames)
{
    // Adding 400, a multiple of 200, keeps the left side of % from going negative without changing
    // the remainder. Frame 3 at point 250 gives 25 + 653 % 200 = 78.
    const QByteArray body = FramesBody(frames, [](int k, int i) { return 25 + (k + i - RecordFirstPoint + 400) % 200; });
    return WriteFile(name, RecordFileBytes(SampleHeader(frames), body));
}

frmRecordPlay* ReplayWindowTest::AddWindow()
{
    const int slot = ReplayWinCount;
    AddNewRecordForm();
    if (ReplayWinCount != slot + 1)
        return nullptr;
    frmRecordPlay* window = frmReplayWin[slot];
    if (window == nullptr)
        return nullptr;
    ReplayWin[slot].IntervalSec = 60;
    window->Timer1_Timer();
    return window;
}

void ReplayWindowTest::Open(frmRecordPlay* window, const QString& path)
{
    // Installed before the click, because the dialog is answered while the click is still being
    // handled.
    answerer.SetDialogHandler([this, path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr) {
            dialog->reject();
            return;
        }
        const auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposedName = name ? name->text() : QString();
        AnswerFileDialogWith(*files, path);
    });
    QTest::mouseClick(window->cmdRun, Qt::LeftButton);
    // Later dialogs are rejected again; a handler the test set before calling Open is lost.
    answerer.SetDialogHandler([](QDialog* dialog) { dialog->reject(); });
}

ReplayWindowState& ReplayWindowTest::RecordOf(const frmRecordPlay* window)
{
    return ReplayWin[static_cast<std::size_t>(window->Slot())];
}

QStringList ReplayWindowTest::TakeMessages()
{
    QStringList texts;
    for (const ShownMessage& message : answerer.Messages())
        texts.append(message.text);
    answerer.Clear();
    return texts;
}
