// The measurement window's road through the program on the simulated instrument: start
// connected, add a measurement window from the tool bar, refresh it, set a limit in the
// pass/fail dialog and export the list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

#include "common/frame_hooks.h"
#include "common/text_file.h"
#include "controller/ctrl_settings.h"
#include "link/link_state.h"
#include "measure/measure_window.h"
#include "measure/pass_fail_dialog.h"
#include "modal_answerer.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"
#include "simulated_instrument.h"

// Drives the whole program by mouse clicks against a simulated instrument, so the steps depend on
// one another: the connection lets the refresh fetch values, the dialog judges them, and the
// export writes out the list. State passes through globals such as MeasureWin and MainForm, which
// are reset before the start and cleaned up at the end. ASSERT guards the steps that later lines
// build on.
TEST(MeasureMainRoad, AWindowFromTheToolBarIsRefreshedJudgedAndExported)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    const auto instrument = std::make_unique<SimulatedInstrument>();
    ModalAnswerer answerer;
    QTemporaryDir folder;
    FrameHooks = {};
    CtrlSettings = {};
    MeasureWin.fill(MeasureWindowRecord{});
    StartApplication(true);
    // The start continues on TimerInit after StartApplication returns, so the connection is
    // checked once that timer has stopped.
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->TimerInit.isActive(); }));
    ASSERT_TRUE(ScopeConnected);
    MainForm->resize(1000, 700);

    QTest::mouseClick(MainForm->tbToolBar->widgetForAction(MainForm->ToolBarButton(QStringLiteral("AddNewMeasure"))),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasureWin[0].InUse; }));
    frmMeasure* window = frmMeasureWin[0];
    window->parentWidget()->resize(560, 480);
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    // HasData alone is not enough: the button being enabled again shows that the refresh has
    // ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MeasureWin[0].HasData && window->cmdRefresh->isEnabled(); }, 20000));

    // Vpp judged between 4 V and 5 V.
    answerer.SetDialogHandler([](QDialog* dialog) {
        auto* limits = qobject_cast<frmPassFailed*>(dialog);
        // A dialog of another type, or one whose item list is not filled yet, is left untouched.
        if (limits == nullptr || limits->MTypeCombo->count() != 18)
            return;
        limits->EnabledChk->setChecked(true);
        // Index 2 is volts here: the 5 typed below comes back in the list as 5.000V.
        limits->OverUnit->setCurrentIndex(2);
        limits->OverNum->setText(QStringLiteral("5"));
        limits->UnderUnit->setCurrentIndex(2);
        limits->UnderNum->setText(QStringLiteral("4"));
        limits->OKButton->click();
    });
    QTest::mouseClick(window->cmdPassFailed, Qt::LeftButton);
    const QTreeWidgetItem* vpp = window->MeasureView->topLevelItem(0);
    EXPECT_EQ(vpp->text(1), QStringLiteral("4.80V"));
    EXPECT_EQ(vpp->text(2), QStringLiteral("4.000V"));
    EXPECT_EQ(vpp->text(3), QStringLiteral("5.000V"));
    EXPECT_EQ(vpp->text(4), QStringLiteral("Pass"));
    MainForm->grab().save(QStringLiteral("/tmp/measure_main_road.png"));

    const QString path = folder.filePath(QStringLiteral("measure.xls"));
    answerer.SetDialogHandler([&path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return dialog->reject();
        files->selectFile(path);
        // QFileDialog::accept is protected, so the call goes through the public QDialog::accept
        // and still reaches the override.
        static_cast<QDialog*>(files)->accept();
    });
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = DecodeGb18030(file.readAll()).split(QStringLiteral("\r\n"));
    // 26 lines, each ended by CR LF, split into 27 parts, the last one empty.
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[8], QStringLiteral(" Vpp\t4.80V\t4.000V\t5.000V\tPass"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("CH1 1.00V  500.0us 100.0kSa  [Date:")));

    // The refresh and the dialog's OK mark the sheet as modified; the flag is cleared before the
    // main form goes.
    SheetModified = false;
    delete MainForm;
    FrameHooks = {};
}
