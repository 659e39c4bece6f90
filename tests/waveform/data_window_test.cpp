// The data window against the simulated instrument: the source options and their upkeep, the
// empty and the loaded list, the single and the continuous refresh with what ends it, F5, the
// browser's reopening, the language, and the export through its dialog.
#include "wave_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/text_file.h"
#include "file_dialog_answer.h"
#include "unwritable_folder.h"
#include "waveform/data_window.h"

namespace {

// Icons are compared by cache key, which tells whether they share the same data and not whether
// they look alike. The picture, the button, the record's loop flag and the timer must all have
// returned to rest.
bool Idle(const frmData* window)
{
    return window->cmdRefresh->icon().cacheKey() == RefreshPictures(false).cacheKey()
           && window->cmdRefresh->isEnabled() && !DataWin[window->Slot()].AutoRefreshOn && !window->Timer2.isActive();
}

// Gives the options in the order CH1, CH2, LA. The hidden LA option counts like the others.
std::vector<bool> Selected(const frmData* window)
{
    std::vector<bool> selected;
    for (const QRadioButton* option : window->OptionCH)
        selected.push_back(option->isChecked());
    return selected;
}

} // namespace

class DataWindowTest : public WaveWindowTest {
protected:
    void SetUp() override
    {
        WaveWindowTest::SetUp();
        // The records are shared by all tests, so they are emptied before a window is added.
        DataWin.fill(DataWindowRecord{});
    }

    // A data window added to the sheet, open (its first tick has run).
    frmData* AddDataWindow()
    {
        // Read before the call, since the count is the slot that the new window will take.
        const int slot = DataWinCount;
        AddNewDataForm();
        // The first tick sets InUse. If it doesn't come in time the result is null, so callers
        // assert on the pointer before using it.
        if (!QTest::qWaitFor([slot] { return DataWin[slot].InUse; }))
            return nullptr;
        return frmDataWin[slot];
    }

    // Presses refresh on a window that holds no data and waits until the fetch has ended.
    static bool RefreshOnce(frmData* window)
    {
        // The window must hold no data at first: HasData turning true is what shows that a new
        // fetch delivered, and the old value would hide that.
        const int slot = window->Slot();
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
        return QTest::qWaitFor([&] { return DataWin[slot].HasData && !DataLoading && window->cmdRefresh->isEnabled(); },
                               20000);
    }

    // The columns are number, time and voltage. The item is used unchecked, so the index must be
    // below the row count.
    static std::vector<QString> Row(const frmData* window, int index)
    {
        const QTreeWidgetItem* item = window->MeasureView->topLevelItem(index);
        return {item->text(0), item->text(1), item->text(2)};
    }
};

TEST_F(DataWindowTest, ANewWindowOffersCh1AndCh2AndListsEmptyRows)
{
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Data0"));
    EXPECT_FALSE(window->OptionCH[2]->isVisible());
    EXPECT_FALSE(window->OptionCH[2]->isEnabled());
    EXPECT_EQ(window->OptionCH[1]->x() - window->OptionCH[0]->x(), 60);
    EXPECT_EQ(window->cmdRefresh->text(), QStringLiteral(" Refresh"));
    EXPECT_EQ(window->MeasureView->headerItem()->text(2), QStringLiteral("Voltage[V]"));
    // The upkeep selected the first source on display.
    EXPECT_EQ(Selected(window), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(DataWin[0].Channel, QStringLiteral("CH1"));

    // Without data the list shows 1000 numbered rows with empty texts.
    ASSERT_EQ(window->MeasureView->topLevelItemCount(), 1000);
    EXPECT_EQ(Row(window, 0), (std::vector<QString>{QStringLiteral("1"), QString(), QString()}));
    EXPECT_EQ(Row(window, 999), (std::vector<QString>{QStringLiteral("1000"), QString(), QString()}));
    EXPECT_TRUE(window->SettingLabel->text().isEmpty());
    EXPECT_TRUE(SheetModified);
}

TEST_F(DataWindowTest, TheUpkeepFollowsTheDisplaysAndAnAnalyserOnlyScreenRequestsNothing)
{
    Connect();
    // Set before the window is added, so that its first tick already finds LA as the one source on
    // display.
    CtrlSettings.Ch1Display = SettingValueNames[WordOff];
    CtrlSettings.Ch2Display = SettingValueNames[WordOff];
    CtrlSettings.LaDisplay = SettingValueNames[WordOn];
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Selected(window), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(window->OptionCH[2]->isEnabled());
    // LA is enabled and selected by the upkeep although its option stays hidden.
    EXPECT_FALSE(window->OptionCH[2]->isVisible());
    EXPECT_EQ(DataWin[0].Channel, QStringLiteral("LA"));

    // Given a known value beforehand; finding it unchanged below shows that the key press set up
    // no transfer.
    TransferJobCode = 22;
    QTest::keyClick(window->MeasureView, Qt::Key_F5);
    // Lets pending events run, so that a request sent by mistake would have reached the simulated
    // instrument before the check.
    QTest::qWait(50);
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_FALSE(DataWin[0].HasData);
    EXPECT_EQ(TransferJobCode, 22);
    EXPECT_TRUE(Idle(window));
}

TEST_F(DataWindowTest, ARestoredSourceThatIsOffGivesWayToTheNextOnTheFollowingTick)
{
    // Set before the window exists, which is how it finds a restored source on its first tick.
    DataWin[0].Channel = QStringLiteral("CH2");
    CtrlSettings.Ch2Display = SettingValueNames[WordOff];
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    // CH2 was selected and cleared in the first tick, after CH1 had been passed over.
    EXPECT_EQ(Selected(window), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(DataWin[0].Channel, QStringLiteral("CH2"));
    // One tick goes through the options in order, and CH1 had been passed before CH2 was cleared.
    // Only the following tick can select CH1, and the record keeps CH2 until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->OptionCH[0]->isChecked(); }, 2000));
    EXPECT_EQ(DataWin[0].Channel, QStringLiteral("CH1"));

    // The options stay exclusive, and a click on the selected one keeps it.
    CtrlSettings.Ch2Display = SettingValueNames[WordOn];
    // Gives the upkeep time to see that CH2 is on display again before its option is clicked.
    QTest::qWait(600);
    QTest::mouseClick(window->OptionCH[1], Qt::LeftButton);
    EXPECT_EQ(Selected(window), (std::vector<bool>{false, true, false}));
    QTest::mouseClick(window->OptionCH[1], Qt::LeftButton);
    EXPECT_EQ(Selected(window), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(DataWin[0].Channel, QStringLiteral("CH2"));
}

TEST_F(DataWindowTest, ARefreshListsTheJobsTextsUnderItsSettingsLine)
{
    Connect();
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    SubWindow(window)->resize(520, 560);
    // Adding the window has marked the sheet as modified, so the flag is cleared to see that the
    // refresh sets it again.
    SheetModified = false;
    ASSERT_TRUE(RefreshOnce(window));

    EXPECT_EQ(DataWin[0].Points, 600);
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(window->SettingLabel->text(), SettingsInfoLine);
    EXPECT_TRUE(SettingsInfoLine.startsWith(QStringLiteral("CH1 1.00V  500.0us 100.0kSa  Size=600  [Date:")));
    ASSERT_EQ(window->MeasureView->topLevelItemCount(), 600);
    // The job's texts count from 1 and the rows from 0, so text 301 is in row 300. First, middle
    // and last row are checked.
    for (const int k : {1, 301, 600})
        EXPECT_EQ(Row(window, k - 1), (std::vector<QString>{QString::number(k), DataTimeTexts[k], DataVoltTexts[k]}));
    EXPECT_EQ(Row(window, 0)[1], QStringLiteral("-3.00E-03"));
    EXPECT_EQ(ReceivedTexts().back(), ":WAVEFORM:DATA? CHANNEL1");
    // The columns share the list's width, 1 : 2 : 2.
    const QHeaderView* header = window->MeasureView->header();
    // One pixel is allowed for rounding when the width is divided.
    EXPECT_NEAR(header->sectionSize(1), 2 * header->sectionSize(0), 1);
    EXPECT_EQ(header->sectionSize(1), header->sectionSize(2));

    window->grab().save(QStringLiteral("/tmp/data_window_ch1.png"));
}

TEST_F(DataWindowTest, ASecondPressOrClosingAnotherDataWindowEndsTheLoop)
{
    const struct {
        const char* name;
        bool closeOther;
    } cases[] = {{"second press", false}, {"other window closed", true}};
    for (const auto& c : cases) {
        // Each case starts on a fresh fixture, closed by TearDown at the end of the pass. The
        // refresh settings and the connection follow it because they must apply to the windows of
        // this case.
        SetUp();
        RefreshType = QStringLiteral("Auto");
        RefreshInterval = 20;
        Connect();
        frmData* looping = AddDataWindow();
        frmData* other = AddDataWindow();
        ASSERT_NE(looping, nullptr) << c.name;
        ASSERT_NE(other, nullptr) << c.name;
        bool stopPictures = false;
        // Set up before the click that starts the loop. It waits for two CHANNEL1 queries, which
        // prove that the refresh repeats, and acts only between fetches, when no transfer is
        // running.
        WhenReady end([this] { return DataQueries("CHANNEL1") >= 2 && !DataLoading && !TransferBusy; },
                      [&] {
                          // Noted before the action, because ending the loop changes the button's
                          // picture back.
                          stopPictures = looping->cmdRefresh->icon().cacheKey() == RefreshPictures(true).cacheKey();
                          if (c.closeOther)
                              SubWindow(other)->close();
                          else
                              QTest::mouseClick(looping->cmdRefresh, Qt::LeftButton);
                      });
        QTest::mouseClick(looping->cmdRefresh, Qt::LeftButton);
        // Done() is part of the condition because the loop flag alone could be false before the
        // loop has even been ended by the action.
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.Done() && !DataAutoRefreshOn && !DataLoading; }, 30000)) << c.name;
        QTest::qWait(50);
        EXPECT_TRUE(stopPictures) << c.name;
        EXPECT_TRUE(Idle(looping)) << c.name;
        // The count is taken after the loop has ended. If it stays the same for another 100 ms, no
        // timer is left that fetches again.
        const int fetches = DataQueries("CHANNEL1");
        QTest::qWait(100);
        EXPECT_EQ(DataQueries("CHANNEL1"), fetches) << c.name;
        TearDown();
    }
}

TEST_F(DataWindowTest, F5WithAModifierOrWhileAWaveformWindowLoopsDoesNothing)
{
    Connect();
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    // The events run after each key, so a modifier that wrongly started a refresh would show up in
    // the received texts.
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(window->MeasureView, Qt::Key_F5, modifier);
        QTest::qWait(50);
    }
    WaveAutoRefreshOn = true;
    QTest::keyClick(window->MeasureView, Qt::Key_F5);
    QTest::qWait(50);
    EXPECT_TRUE(ReceivedTexts().empty());
    // An ignored key must not leave the guard set, or the plain F5 below could be held back.
    EXPECT_FALSE(DataRefreshGuard);

    WaveAutoRefreshOn = false;
    // The same key now works, which shows that the silence before came from the modifiers and the
    // waveform loop and not from a key that never arrived.
    QTest::keyClick(window->MeasureView, Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].HasData && !DataLoading; }, 20000));
    EXPECT_EQ(ReceivedTexts().back(), ":WAVEFORM:DATA? CHANNEL1");
}

TEST_F(DataWindowTest, WithoutASelectedSourceNothingIsRequested)
{
    Connect();
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    // Cleared as the upkeep clears a source that went off, without a click.
    window->OptionCH[0]->setChecked(false);
    TransferJobCode = 23;
    // No events run between clearing the option and this call, so the upkeep has no tick in which
    // to select CH1 again.
    window->LoadData();
    QTest::qWait(50);
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_EQ(TransferJobCode, 23);
    EXPECT_FALSE(DataWin[0].HasData);
}

TEST_F(DataWindowTest, TheBrowserReopensAClosedWindowWithItsListAndTheLanguageReachesIt)
{
    Connect();
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RefreshOnce(window));
    // Kept as a copy, because the window is deleted below and must not be used after that.
    const QString line = window->SettingLabel->text();
    SubWindow(window)->close();
    // A widget deleted later goes only when its deferred delete event is handled, so these events
    // are sent here before the slot is checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmDataWin[0], nullptr);
    EXPECT_FALSE(DataWin[0].InUse);

    frmDataSheetTree* browser = DataBrowser();
    ASSERT_NE(browser, nullptr);
    // The record keeps its node in the browser after the window has closed. SetActiveForm works on
    // the current item, so the node is selected first.
    browser->DataSheetTree->setCurrentItem(DataWin[0].SheetNode);
    browser->SetActiveForm();
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].InUse; }));
    frmData* reopened = frmDataWin[0];
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->windowTitle(), QStringLiteral("Data0"));
    EXPECT_FALSE(reopened->OptionCH[2]->isVisible());
    // The line and the 600 rows come from DataWin[0], which outlived the deleted window.
    EXPECT_EQ(reopened->SettingLabel->text(), line);
    EXPECT_EQ(reopened->MeasureView->topLevelItemCount(), 600);

    // Switches the language while the reopened window is on screen; its header, button and tool
    // tip must follow without reopening it.
    ApplySheetWindowsLanguage(0);
    EXPECT_EQ(reopened->MeasureView->headerItem()->text(0), QStringLiteral("序号"));
    EXPECT_EQ(reopened->cmdExport->text(), QStringLiteral("导出 ."));
    EXPECT_EQ(reopened->cmdRefresh->toolTip(), QStringLiteral("更新数据(F5)"));
}

TEST_F(DataWindowTest, ExportGivesATypedNameTheExtensionOfTheChosenFilterAndAsksByThatName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    // One point, with its texts at index 1, is enough to give the export something to write.
    DataWin[0].Points = 1;
    DataWin[0].TimeTexts = {QString(), QStringLiteral("t1")};
    DataWin[0].VoltTexts = {QString(), QStringLiteral("v1")};
    QString filter;
    // Answered from the dialog's own loop, where the answerer also answers its replace question;
    // a dialog left open by a No is cancelled.
    answerer.AnswerEachDialogOnce([&](QDialog* dialog) {
        // The filter is captured by reference, so changing it between clicks changes the next
        // answer. Left empty, it ends in list.xls; the text filter ends in list.txt.
        AnswerFileDialogWith(*qobject_cast<QFileDialog*>(dialog), folder.filePath(QStringLiteral("list")), filter);
    });

    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    filter = QStringLiteral("Text Files (*.txt)");
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"list.txt", "list.xls"}));
    EXPECT_TRUE(answerer.Messages().empty());

    filter.clear();
    // Queued before the click, because the replace question comes up while the click is still
    // being handled.
    answerer.QueueAnswers({QMessageBox::Yes});
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    // The typed name was "list", so the question must be asked about the name with its extension,
    // the file that would really be replaced.
    EXPECT_TRUE(answerer.Messages()[0].text.startsWith(QLatin1String("list.xls already exists.")));
    // Still two files: the third export replaced list.xls and added nothing.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(DataWindowTest, ExportWritesTheListThroughTheDialogAndReportsAFailedWrite)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("list.xls"));
    frmData* window = AddDataWindow();
    ASSERT_NE(window, nullptr);
    DataWin[0].Points = 2;
    DataWin[0].InfoLine = QStringLiteral("CH1 line");
    DataWin[0].TimeTexts = {QString(), QStringLiteral("t1"), QStringLiteral("t2")};
    DataWin[0].VoltTexts = {QString(), QStringLiteral("v1"), QStringLiteral("v2")};
    QString title, filters;
    // Runs while the dialog is open and notes its title and filters, then picks the path and
    // accepts. It stays in place for the second export below.
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        title = dialog->windowTitle();
        filters = files->nameFilters().join(QStringLiteral(";;"));
        files->selectFile(path);
        dialog->done(QDialog::Accepted);
    });

    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Export File"));
    EXPECT_EQ(filters, QStringLiteral("Microsoft Excel Files (*.xls);;Text Files (*.txt);;All Files (*.*)"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    written.close();
    // Both points were written, the last line ended like the others.
    EXPECT_TRUE(bytes.endsWith("\r\n 2 \tt2\tv2\r\n"));

    // Declared after the folder and therefore destroyed before it.
    UnwritableFolder guard(folder.path());
    // Some users, root among them, can write in spite of the permissions, and then the failure
    // can't be provoked.
    if (!guard.Active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    // One point fewer makes this export differ from the first. The final comparison can then tell
    // an untouched file from one that was written again.
    DataWin[0].Points = 1;
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    // The failed write must be reported by exactly one message, shown as an error.
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
}
