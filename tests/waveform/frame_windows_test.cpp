// Waveform windows in the real main frame, sized by nothing but the program: a window added
// from the tool bar, one reopened from the browser and all of them after Cascade and Tile
// show their controls and their picture; a continuous refresh against the simulator leaves an
// open menu open and the keyboard where the user typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "controller/ctrl_settings.h"
#include "datasheet/data_sheet_registry.h"
#include "link/link_state.h"
#include "modal_answerer.h"
#include "common/frame_hooks.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"
#include "common/program_settings.h"
#include "simulated_instrument.h"
#include "transfer/transfer_state.h"
#include "waveform/refresh_loop.h"
#include "waveform/wave_screen.h"
#include "waveform/wave_window.h"

namespace {

class FrameWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        FrameHooks = {};
        ForgetSheetWindows();
        instrument = std::make_unique<SimulatedInstrument>();
        StartApplication(true);
        ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->TimerInit.isActive(); }));
        MainForm->resize(1100, 760);
    }

    void TearDown() override
    {
        RefreshType = QStringLiteral("Single");
        SheetModified = false;
        delete MainForm;
        instrument.reset();
        ResetLinkState();
        // The suites that follow in this program start from an empty sheet.
        ForgetSheetWindows();
    }

    static void ForgetSheetWindows()
    {
        WaveWin.fill(WaveWindowRecord{});
        for (const SheetKind kind : AllSheetKinds)
            WindowCount(kind) = 0;
        SheetTreeLoadedOnce = false;
        CtrlSettings = {};
    }

    int Fetches() const
    {
        const auto texts = instrument->ReceivedTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), std::string(":WAVEFORM:DATA? CHANNEL1")));
    }

    std::unique_ptr<SimulatedInstrument> instrument;
    static frmWave* AddFromToolBar(int slot)
    {
        QTest::mouseClick(
            MainForm->tbToolBar->widgetForAction(MainForm->ToolBarButton(QStringLiteral("AddNewWaveform"))),
            Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([slot] { return WaveWin[slot].InUse && frmWaveWin[slot] != nullptr; }));
        return frmWaveWin[slot];
    }

    ModalAnswerer answerer;
};

// The size the window's form was laid out for.
const QSize DesignedSize(480, 432);

// The window shows, inside its child window and the area, every control and a picture with
// its graticule drawn; at its designed size unless an arrangement gave it another.
void ExpectControlsAndPicture(frmWave* window, const std::string& when, bool designed = true)
{
    SCOPED_TRACE(when);
    ASSERT_NE(window, nullptr);
    QTest::qWait(20);
    if (designed) {
        EXPECT_EQ(window->size(), DesignedSize);
    }
    auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(child, nullptr);
    const QRect shown = child->contentsRect().intersected(child->mdiArea()->viewport()->rect().translated(-child->pos()));
    QList<const QWidget*> controls{window->cmdRefresh};
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        controls.append(frame);
    ASSERT_GE(controls.size(), 5);
    for (const QWidget* control : controls) {
        const QRect place(control->mapTo(child, QPoint(0, 0)), control->size());
        EXPECT_TRUE(shown.contains(place)) << control->objectName().toStdString();
    }
    const QRect picture(window->BackPic->mapTo(child, QPoint(0, 0)), window->BackPic->size());
    ASSERT_GE(picture.width(), 100);
    ASSERT_GE(picture.height(), 100);
    const QImage grabbed = child->grab().toImage();
    int graticule = 0;
    for (int y = picture.top(); y <= picture.bottom() && y < grabbed.height(); ++y)
        for (int x = picture.left(); x <= picture.right() && x < grabbed.width(); ++x)
            graticule += grabbed.pixel(x, y) == ScreenColoursFor(true).Graticule ? 1 : 0;
    EXPECT_GT(graticule, 200);
}

TEST_F(FrameWindows, OpenReopenCascadeAndTileKeepEveryControlAndThePicture)
{
    frmWave* first = AddFromToolBar(0);
    ExpectControlsAndPicture(first, "added from the tool bar");
    MainForm->grab().save(QStringLiteral("/tmp/frame_new_waveform_window.png"));

    // Closed, then reopened by a double click on its node in the browser.
    first->parentWidget()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return frmWaveWin[0] == nullptr; }));
    QTreeWidgetItem* node = *RecordNode(SheetKind::Waveform, 0);
    SheetTreeView->scrollToItem(node);
    const QPoint centre = SheetTreeView->visualItemRect(node).center();
    QTest::mouseClick(SheetTreeView->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(SheetTreeView->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(QTest::qWaitFor([] { return frmWaveWin[0] != nullptr; }));
    ExpectControlsAndPicture(frmWaveWin[0], "reopened from the browser");

    AddFromToolBar(1);
    AddFromToolBar(2);
    MainForm->MdiArea->cascadeSubWindows();
    for (int slot = 0; slot < 3; ++slot)
        ExpectControlsAndPicture(frmWaveWin[slot], "cascaded, slot " + std::to_string(slot));
    MainForm->mnuWindowTileVertical->trigger();
    for (int slot = 0; slot < 3; ++slot)
        ExpectControlsAndPicture(frmWaveWin[slot], "tiled side by side, slot " + std::to_string(slot), false);
}

TEST_F(FrameWindows, AContinuousRefreshLeavesAnOpenMenuOpenAndTheKeyboardInTheZoomBox)
{
    ASSERT_TRUE(ScopeConnected);
    frmWave* window = AddFromToolBar(0);
    ASSERT_NE(window, nullptr);
    window->BestFitChk->setChecked(false);
    RefreshType = QStringLiteral("Auto");
    RefreshInterval = 100;
    QMenuBar* bar = MainForm->menuBar();
    QMenu* menu = MainForm->mnuWindow;
    QLineEdit* zoomEntry = window->ZoomCombo->lineEdit();

    // The refresh loop runs nested in the event loop until the second press, so the user's
    // steps run from a timer, each once its fetches have been sent and the next one waits.
    bool menuStayedOpen = false;
    bool focusStayed = false;
    QString zoomTyped;
    int step = 0;
    int target = 1;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (Fetches() < target || TransferBusy)
            return;
        target = Fetches() + 3;
        switch (step++) {
        case 0:
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            break;
        case 1:
            menuStayedOpen = menu->isVisible();
            {
                // The menu is a window of its own: it is drawn onto the frame's picture.
                QPixmap shot = MainForm->grab();
                QPainter painter(&shot);
                painter.drawPixmap(MainForm->mapFromGlobal(menu->pos()), menu->grab());
                painter.end();
                shot.save(QStringLiteral("/tmp/frame_refresh_with_menu_open.png"));
            }
            menu->close();
            // The last digit of the zoom is typed again, fetches between the two keys.
            window->ZoomCombo->setEditText(QStringLiteral("125%"));
            QTest::mouseClick(zoomEntry, Qt::LeftButton);
            QTest::keyClick(zoomEntry, Qt::Key_End);
            QTest::keyClick(zoomEntry, Qt::Key_Left);
            QTest::keyClick(zoomEntry, Qt::Key_Backspace);
            break;
        case 2:
            focusStayed = window->ZoomCombo->hasFocus();
            QTest::keyClicks(zoomEntry, QStringLiteral("0"));
            zoomTyped = window->ZoomCombo->currentText();
            QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
            user.stop();
            break;
        }
    });
    user.start(5);
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return step == 3 && !WaveAutoRefreshOn && !WaveLoading; }, 60000));
    EXPECT_TRUE(menuStayedOpen);
    EXPECT_TRUE(focusStayed);
    EXPECT_EQ(zoomTyped, QStringLiteral("120%"));
}

} // namespace
