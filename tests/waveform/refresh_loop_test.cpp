// Single and continuous refresh of the waveform window against the simulated instrument: the
// refresh types, the loop and what ends it, one looping kind at a time, F5, and the refusals.
#include "wave_window_fixture.h"

#include "datasheet/data_sheet_tree.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// Compares cache keys, which copies of one QIcon share, so it tells which set of pictures the
// button was given without looking at pixels. This needs RefreshPictures to hand out copies of the
// same icon on each call.
bool ShowsPictures(const QAbstractButton* button, bool stop)
{
    return button->icon().cacheKey() == RefreshPictures(stop).cacheKey();
}

// The state to which a window must return after any refresh: start pictures, a button that can be
// pressed, its record's loop flag cleared and its timer stopped. It reads through the window, so
// it must not be called once the window is deleted.
bool Idle(const frmWave* window)
{
    return ShowsPictures(window->cmdRefresh, false) && window->cmdRefresh->isEnabled()
           && !WaveWin[window->Slot()].AutoRefreshOn && !window->Timer2.isActive();
}

} // namespace

class RefreshLoopTest : public WaveWindowTest {
protected:
    void SetUp() override
    {
        // The base runs first, so that the two settings below are the ones that hold when a test
        // begins. A test that needs another type sets it in its own body, after this.
        WaveWindowTest::SetUp();
        RefreshType = QStringLiteral("Auto");
        RefreshInterval = 20;
    }

    // Presses refresh in a window that holds no data yet and lets the loop run until it
    // ends: the loop runs nested in the first pass of events, and the test acts from inside
    // it through WhenReady.
    static bool RunLoop(frmWave* window)
    {
        // Taken before the press and captured by value: the window may be closed and deleted while
        // the loop runs, and the condition must not touch it then.
        const int slot = window->Slot();
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
        // The two flags are also false before a loop has begun, so HasData is what proves that a
        // fetch took place. A window that already held data would end the wait too early. A loop
        // that does not end within 60 s makes this return false.
        return QTest::qWaitFor([slot] { return WaveWin[slot].HasData && !WaveAutoRefreshOn && !WaveLoading; }, 60000);
    }
};

TEST_F(RefreshLoopTest, AutoRefreshFetchesRepeatedlyUntilTheSecondPress)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    bool stopPictures = false;
    // Three queries show that the loop repeats by itself. Waiting for WaveLoading to clear puts
    // the press between two fetches.
    WhenReady secondPress([this] { return DataQueries("CHANNEL1") >= 3 && !WaveLoading; },
                          [&] {
                              // Sampled just before the press that ends the loop, since the
                              // pictures and the flag are reset by the time RunLoop returns.
                              stopPictures = ShowsPictures(window->cmdRefresh, true) && WaveWin[0].AutoRefreshOn
                                             && window->cmdRefresh->isEnabled();
                              QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
                          });
    ASSERT_TRUE(RunLoop(window));
    EXPECT_TRUE(secondPress.Done());
    EXPECT_TRUE(stopPictures);
    EXPECT_TRUE(Idle(window));
    EXPECT_TRUE(WaveWin[0].HasData);
    // The reference count is taken after the loop has ended. It has to stand still through a pass
    // of events and 100 ms, five times the interval set in SetUp.
    const int fetches = DataQueries("CHANNEL1");
    QCoreApplication::processEvents();
    QTest::qWait(100);
    EXPECT_EQ(DataQueries("CHANNEL1"), fetches);
}

TEST_F(RefreshLoopTest, KeepsFetchingAfterTheIntervalIsChangedInTheOptions)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    int fetchesAtChange = 0;
    WhenReady change([this] { return DataQueries("CHANNEL1") >= 1 && !WaveLoading; },
                     [&] {
                         fetchesAtChange = DataQueries("CHANNEL1");
                         RefreshInterval = 30;
                     });
    // change.Done() comes first because fetchesAtChange is 0 until the change has happened, and
    // two fetches made before it would satisfy the rest. With the change after the first fetch,
    // the stop comes after the third.
    WhenReady stop([&] { return change.Done() && DataQueries("CHANNEL1") >= fetchesAtChange + 2 && !WaveLoading; },
                   [&] { QTest::mouseClick(window->cmdRefresh, Qt::LeftButton); });
    ASSERT_TRUE(RunLoop(window));
    EXPECT_TRUE(stop.Done());
}

TEST_F(RefreshLoopTest, TheLoopEndsOnADisconnectionOrWhenItsWindowCloses)
{
    const struct {
        const char* name;
        bool closeWindow;
    } cases[] = {{"disconnection", false}, {"window closed", true}};
    for (const auto& c : cases) {
        // Gives each case a fresh fixture, paired with the TearDown at the end of the body.
        // googletest also calls SetUp before the test and TearDown after it, so both must bear
        // running twice in a row.
        SetUp();
        Connect();
        frmWave* window = AddWindow();
        ASSERT_NE(window, nullptr) << c.name;
        // Becomes null by itself when the window is destroyed, unlike the plain pointer beside it.
        const QPointer<frmWave> alive(window);
        // With neither a load nor a transfer under way, the end strikes while the loop waits for
        // its next fetch.
        WhenReady end([this] { return DataQueries("CHANNEL1") >= 2 && !WaveLoading && !TransferBusy; },
                      [&] {
                          if (c.closeWindow)
                              SubWindow(window)->close();
                          else
                              DisconnectInstrument();
                      });
        ASSERT_TRUE(RunLoop(window)) << c.name;
        EXPECT_TRUE(end.Done()) << c.name;
        // Delivers a deletion that is still queued by deleteLater, so that the next check sees the
        // final outcome.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A closed window must be gone, while a disconnection must leave it in place.
        EXPECT_EQ(alive.isNull(), c.closeWindow) << c.name;
        EXPECT_FALSE(WaveWin[0].AutoRefreshOn) << c.name;
        // After a close, `window` points to a deleted object, so only the surviving window is
        // asked.
        if (!c.closeWindow) {
            EXPECT_TRUE(Idle(window)) << c.name;
        }
        TearDown();
    }
}

TEST_F(RefreshLoopTest, AWindowRemovedFromTheSheetWhileItsLoopWaitsIsLeftAlone)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    const QPointer<frmWave> alive(window);
    // Removed between two fetches, from the browser's menu as a user does.
    WhenReady remove([this] { return DataQueries("CHANNEL1") >= 1 && !WaveLoading && !TransferBusy; },
                     [] {
                         // The menu entry acts on the current item of the tree, so the window's
                         // node has to be selected first.
                         DataBrowser()->DataSheetTree->setCurrentItem(WaveWin[0].SheetNode);
                         DataBrowser()->mnuRemove_Click();
                     });
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    // RunLoop does not serve here: it waits for data in the window's slot, and that record leaves
    // the sheet with the removal. remove.Done() takes the place of HasData as the proof that the
    // loop had started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return remove.Done() && !WaveAutoRefreshOn && !WaveLoading; }, 20000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(WaveWinCount, 0);
    EXPECT_FALSE(WaveAutoRefreshOn);
    // A timer that outlived the window would show as a further query within the 300 ms.
    const int queries = DataQueries("CHANNEL1");
    QTest::qWait(300);
    EXPECT_EQ(DataQueries("CHANNEL1"), queries);
}

TEST_F(RefreshLoopTest, APressInAnotherKindOfWindowWhileOneLoopsIsIgnored)
{
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    // A data window as far as the refresh sees one.
    QWidget dataWindow;
    // Owned by dataWindow, which deletes it at the end of the test.
    auto* dataButton = new QToolButton(&dataWindow);
    SetRefreshPictures(dataButton, false);
    QTimer dataTimer;
    bool dataFlag = false;
    int dataLoads = 0;
    // Points at the locals above, so whatever the press changed in the window, the button, the
    // timer or the flag could be checked below. The callback counts loads in place of fetching.
    const RefreshWindow data{RefreshKind::Data, 0, &dataWindow, dataButton, &dataTimer, &dataFlag, [&] { ++dataLoads; }};
    bool waveStillLoops = false;
    WhenReady otherPress([this] { return DataQueries("CHANNEL1") >= 1 && !WaveLoading; },
                         [&] {
                             RefreshPressed(data);
                             // Read straight after the press, before the stop below can end the
                             // waveform loop.
                             waveStillLoops = WaveAutoRefreshOn && WaveWin[0].AutoRefreshOn;
                         });
    // Asks for a further fetch after the ignored press, which proves that the loop went on working
    // and did not merely keep its flags.
    WhenReady stop([&] { return otherPress.Done() && DataQueries("CHANNEL1") >= 2 && !WaveLoading; },
                   [&] { QTest::mouseClick(window->cmdRefresh, Qt::LeftButton); });
    ASSERT_TRUE(RunLoop(window));
    EXPECT_TRUE(waveStillLoops);
    EXPECT_EQ(dataLoads, 0);
    EXPECT_FALSE(DataAutoRefreshOn);
    EXPECT_FALSE(DataRefreshGuard);
    EXPECT_FALSE(dataFlag);
    EXPECT_TRUE(ShowsPictures(dataButton, false));
    EXPECT_TRUE(stop.Done());
}

TEST_F(RefreshLoopTest, ASecondWaveformWindowTakesOverAndBothEndWhenItIsPressedAgain)
{
    Connect();
    frmWave* first = AddWindow(QSize(500, 400));
    frmWave* second = AddWindow(QSize(500, 400));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    bool firstKeptStop = false;
    WhenReady pressSecond([this] { return DataQueries("CHANNEL1") >= 1 && !WaveLoading; },
                          [&] { QTest::mouseClick(second->cmdRefresh, Qt::LeftButton); });
    // The query count covers both windows, so the second window's own record has to show that it
    // has fetched and is looping.
    WhenReady stopSecond(
        [&] { return pressSecond.Done() && WaveWin[1].HasData && WaveWin[1].AutoRefreshOn && !WaveLoading; },
        [&] {
            // The takeover leaves the first window's flag and stop pictures as they were. They are
            // reset when the second window's press ends the loop, which the Idle checks confirm
            // for both.
            firstKeptStop = ShowsPictures(first->cmdRefresh, true) && WaveWin[0].AutoRefreshOn;
            QTest::mouseClick(second->cmdRefresh, Qt::LeftButton);
        });
    ASSERT_TRUE(RunLoop(first));
    EXPECT_TRUE(stopSecond.Done());
    EXPECT_TRUE(firstKeptStop);
    EXPECT_TRUE(Idle(first));
    EXPECT_TRUE(Idle(second));
}

TEST_F(RefreshLoopTest, OnlyTheExactTypeSingleFetchesOncePerPress)
{
    // The comparison is exact and sensitive to case: "single" loops just as "Auto" does.
    const struct {
        const char* type;
        bool loops;
    } cases[] = {{"Single", false}, {"single", true}, {"", true}, {"Auto", true}};
    for (const auto& c : cases) {
        SetUp();
        // Must follow SetUp, which sets the type to "Auto".
        RefreshType = QLatin1String(c.type);
        Connect();
        frmWave* window = AddWindow();
        ASSERT_NE(window, nullptr) << c.type;
        bool buttonDisabledDuringFetch = false;
        WhenReady duringFetch([] { return WaveLoading; },
                              [&] { buttonDisabledDuringFetch = !window->cmdRefresh->isEnabled(); });
        // WaveAutoRefreshOn in the condition keeps this from firing for a single refresh, so
        // Done() tells whether a loop ran.
        WhenReady stop([this] { return DataQueries("CHANNEL1") >= 1 && !WaveLoading && WaveAutoRefreshOn; },
                       [&] { QTest::mouseClick(window->cmdRefresh, Qt::LeftButton); });
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return WaveWin[0].HasData && !WaveAutoRefreshOn && !WaveLoading; }, 30000))
            << c.type;
        EXPECT_EQ(stop.Done(), c.loops) << c.type;
        // A single fetch locks the button until it is over. A loop leaves it enabled even while
        // loading, because the second press is what ends it.
        EXPECT_EQ(buttonDisabledDuringFetch, !c.loops) << c.type;
        EXPECT_TRUE(Idle(window)) << c.type;
        if (!c.loops) {
            EXPECT_EQ(DataQueries("CHANNEL1"), 1) << c.type;
        }
        TearDown();
    }
}

TEST_F(RefreshLoopTest, APressWithoutTheInstrumentOrDuringATransferFetchesNothing)
{
    const struct {
        bool connected;
        bool transferBusy;
        bool message;
    } cases[] = {{false, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SetUp();
        Connect();
        if (!c.connected)
            DisconnectInstrument();
        // Clears what connecting and disconnecting have left behind, so that the counts below
        // belong to the press alone.
        sim->ClearReceived();
        answerer.Clear();
        frmWave* window = AddWindow();
        ASSERT_NE(window, nullptr);
        // Raised just around the press and cleared straight after it, so that the checks and
        // TearDown do not run with a transfer marked as busy.
        TransferBusy = c.transferBusy;
        window->cmdRefresh_Click();
        TransferBusy = false;
        // A missing instrument is reported to the user, while a press during a transfer is dropped
        // without a message.
        EXPECT_EQ(answerer.Messages().size(), c.message ? 1U : 0U);
        if (c.message) {
            EXPECT_EQ(answerer.Messages().front().text, QStringLiteral("Please Connect Oscilloscope First!"));
        }
        EXPECT_EQ(DataQueries("CHANNEL1"), 0);
        EXPECT_FALSE(WaveWin[0].HasData);
        EXPECT_FALSE(WaveAutoRefreshOn);
        EXPECT_TRUE(Idle(window));
        TearDown();
    }
}

TEST_F(RefreshLoopTest, F5RefreshesOnlyWithoutShiftCtrlOrAlt)
{
    // One fetch for one accepted key, which makes the final count meaningful.
    RefreshType = QStringLiteral("Single");
    Connect();
    frmWave* window = AddWindow();
    ASSERT_NE(window, nullptr);
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(window->ChkCH[0], Qt::Key_F5, modifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(WaveWin[0].HasData) << modifier;
    }
    EXPECT_EQ(DataQueries("CHANNEL1"), 0);
    // The form sees the key before the control that has the focus.
    for (QWidget* target : {static_cast<QWidget*>(window->ChkCH[0]), static_cast<QWidget*>(window)}) {
        // Cleared so that the wait below sees the fetch of this key press and not the data of the
        // previous one.
        WaveWin[0].HasData = false;
        QTest::keyClick(target, Qt::Key_F5);
        EXPECT_TRUE(QTest::qWaitFor([] { return WaveWin[0].HasData; }, 20000));
        // The data arrive before the refresh has finished, and the next F5 must find the window at
        // rest.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Idle(window); }));
    }
    // One query for each of the two targets: a key sent to the check box must not be handled a
    // second time by the form.
    EXPECT_EQ(DataQueries("CHANNEL1"), 2);
}
