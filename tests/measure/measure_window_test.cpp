// The measurement window offscreen: a new window's list, the verdicts in both languages, the
// language switch, the channel options and what a refresh requests at the simulator, the
// pass/fail button, and the refused and the loop-ending closes.
#include "measure_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "measure/measure_item_pictures.h"
#include "measure/pass_fail_dialog.h"

#include <set>

namespace {

// Exercises the measurement window as the user meets it: its list, language, channel options,
// refresh, pass/fail button, closing and reopening. The tests write to MeasureWin, let the window
// draw or refresh, and read the list back with RowTexts; what the simulator received shows what a
// refresh asked for. A refresh runs across timers and events, so the tests wait on MeasureLoading,
// HasData and MeasureAutoRefreshOn, and use WhenReady to act in the middle of it. Tests that
// refresh call Connect first.
bool ShowsPictures(const QAbstractButton* button, bool stop)
{
    // Copies of one QIcon share a cache key, while icons built separately differ even with equal
    // pixels. The comparison therefore needs RefreshPictures to hand out the same icon for a state
    // each time.
    return button->icon().cacheKey() == RefreshPictures(stop).cacheKey();
}

int ReceivedCount(const std::vector<std::string>& texts, const std::string& text)
{
    // Whole texts are compared, so a query for CHANNEL1 does not count for CHANNEL2.
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

} // namespace

TEST_F(MeasureWindowTest, ANewWindowListsTheNamesWithTheirPicturesInRowOrder)
{
    frmMeasure* window = AddMeasureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Measure0"));
    EXPECT_EQ(MeasureWin[0].Name, QStringLiteral("Measure0"));
    ASSERT_NE(MeasureWin[0].SheetNode, nullptr);
    EXPECT_EQ(MeasureWin[0].SheetNode->text(0), QStringLiteral("Measure0"));
    const char* names[] = {"Vpp",       "Vmax",      "Vmin",      "Vavg",   "Vamp",         "Vtop",
                           "Vbase",     "Vrms",      "Vover",     "Vpre",   "Frequency",    "Rise Time",
                           "Fall Time", "Period",    "+Pulse Width", "-Pulse Width", "+Duty", "-Duty"};
    // Picture numbers do not simply follow the rows: Rise Time and Fall Time use 13 and 14, and
    // Period below them uses 12.
    const int images[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 12, 15, 16, 17, 18};
    ASSERT_EQ(window->MeasureView->topLevelItemCount(), 18);
    for (int row = 0; row < 18; ++row) {
        // A new window has no data, so the four columns after the name are empty. A missing row
        // would give an empty list and fail here too.
        EXPECT_EQ(RowTexts(window, row), (QStringList{QLatin1String(names[row]), {}, {}, {}, {}})) << row;
        const QImage shown = window->MeasureView->topLevelItem(row)->icon(0).pixmap(16, 16).toImage();
        EXPECT_EQ(shown, MeasureItemPicture(images[row]).pixmap(16, 16).toImage()) << row;
    }
    EXPECT_TRUE(window->SettingLabel->text().isEmpty());
    // The list drew each row's picture: its red mark shows in the row.
    const QImage drawn = window->MeasureView->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        // visualItemRect gives viewport coordinates, which is why the viewport was grabbed and not
        // the whole list with its header.
        const QRect place = window->MeasureView->visualItemRect(window->MeasureView->topLevelItem(row));
        int marks = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x < place.left() + 30; ++x)
                marks += drawn.pixelColor(x, y) == QColor(210, 30, 30) ? 1 : 0;
        EXPECT_GT(marks, 2) << row;
    }
    const QTreeWidgetItem* header = window->MeasureView->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("Type"));
    EXPECT_EQ(header->text(4), QStringLiteral("Pass&Fail"));
    EXPECT_EQ(window->cmdPassFailed->text(), QStringLiteral("Pass | Fail  "));
    EXPECT_EQ(window->cmdRefresh->toolTip(), QStringLiteral("Refresh Data(F5)"));
    // Each of the 18 pictures is its own.
    std::set<QByteArray> distinct;
    for (int image = 1; image <= 18; ++image) {
        const QImage picture = MeasureItemPicture(image).pixmap(16, 16).toImage();
        // The QByteArray copies the pixels, so the set entry outlives the image. Two equal
        // pictures would leave fewer than 18 entries.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 18u);
}

TEST_F(MeasureWindowTest, JudgesEachValueAgainstItsLimitsInBothLanguages)
{
    struct Case {
        QString value;
        bool enabled;
        int verdict; // -1 none, 0 pass, 1 under, 2 over, 3 fail
    };
    // Vpp's default limits are 100 mV and 200 mV, and both ends pass. 250mV is over and 50.0mV is
    // under; "*****" is not a number and fails without a direction. An item that is not judged, or
    // has no value, gets no verdict.
    const Case cases[] = {
        {QStringLiteral("150mV"), true, 0},  {QStringLiteral("100mV"), true, 0},   {QStringLiteral("200mV"), true, 0},
        {QStringLiteral("250mV"), true, 2},  {QStringLiteral("50.0mV"), true, 1},  {QStringLiteral("*****"), true, 3},
        {QStringLiteral("150mV"), false, -1}, {QString(), true, -1},
    };
    const QStringList verdicts[2] = {
        {QStringLiteral("通过"), QStringLiteral("失败 [低于下限]"), QStringLiteral("失败 [高于上限]"), QStringLiteral("失败")},
        {QStringLiteral("Pass"), QStringLiteral("Fail [Under Limit]"), QStringLiteral("Fail [Over Limit]"),
         QStringLiteral("Fail")}};
    frmMeasure* window = AddMeasureWindow();
    ASSERT_NE(window, nullptr);
    MeasureWindowRecord& record = MeasureWin[0];
    // The language doubles as the index into verdicts: 0 is Chinese, 1 English.
    for (const int language : {1, 0}) {
        Language = language;
        LoadMeasureNames(language);
        for (const Case& c : cases) {
            PassFailItem& vpp = record.Items.Item[0];
            vpp.Value = c.value;
            vpp.Enabled = c.enabled;
            // A leftover verdict, to show that drawing replaces it and also clears it when there
            // is nothing to judge.
            vpp.Result = QStringLiteral("old");
            // HasData is still false here: DispMeasure draws the values whatever that flag says.
            window->DispMeasure(0);
            const QStringList row = RowTexts(window, 0);
            const QString expected = c.verdict < 0 ? QString() : verdicts[language][c.verdict];
            EXPECT_EQ(row[1], c.value) << c.value.toStdString();
            // Without a verdict the list hides the limits as well. The export differs: it writes
            // them for a judged item that has no value.
            EXPECT_EQ(row[2], c.verdict < 0 ? QString() : QStringLiteral("100.000mV")) << c.value.toStdString();
            EXPECT_EQ(row[3], c.verdict < 0 ? QString() : QStringLiteral("200.000mV")) << c.value.toStdString();
            EXPECT_EQ(row[4], expected) << language << " " << c.value.toStdString();
            EXPECT_EQ(vpp.Result, expected);
        }
    }
}

TEST_F(MeasureWindowTest, ALanguageSwitchRedrawsEveryOpenList)
{
    frmMeasure* first = AddMeasureWindow();
    frmMeasure* second = AddMeasureWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (const int slot : {0, 1}) {
        // Only the first window has data and only it is drawn before the switch, so the second
        // one's row can come from nothing but the redraw.
        MeasureWin[slot].HasData = slot == 0;
        MeasureWin[slot].Items.Item[7].Value = QStringLiteral("1.500MHz");
        MeasureWin[slot].Items.Item[7].Enabled = true;
    }
    first->DispMeasure(0);

    Language = 0;
    LoadMeasureNames(0);
    // The language and the names are set beforehand, since the redraw takes its texts from them.
    ApplySheetWindowsLanguage(0);

    for (frmMeasure* window : {first, second}) {
        // List row 10, counted from 0, is item 7. Its 1.500MHz lies between 1 and 2 MHz and
        // passes.
        const QStringList frequency = RowTexts(window, 10);
        EXPECT_EQ(frequency, (QStringList{QStringLiteral("频率"), QStringLiteral("1.500MHz"), QStringLiteral("1.000MHz"),
                                          QStringLiteral("2.000MHz"), QStringLiteral("通过")}));
        EXPECT_EQ(window->MeasureView->headerItem()->text(2), QStringLiteral("下限"));
        EXPECT_EQ(window->cmdRefresh->text(), QStringLiteral(" 更新 ."));
    }
}

TEST_F(MeasureWindowTest, OnlyCh2OnOffersCh2AndARefreshRequestsItsMeasurements)
{
    Connect();
    // Switched off before the window is added, so that it opens with CH2 as its only choice.
    CtrlSettings.Ch1Display = SettingValueNames[WordOff];
    frmMeasure* window = AddMeasureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->OptionCH[0]->isEnabled());
    EXPECT_FALSE(window->OptionCH[0]->isChecked());
    EXPECT_TRUE(window->OptionCH[1]->isEnabled());
    EXPECT_TRUE(window->OptionCH[1]->isChecked());

    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    // Waits for the button as well, because the checks below need a refresh that has fully ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MeasureWin[0].HasData && window->cmdRefresh->isEnabled(); }, 20000));
    const auto received = ReceivedTexts();
    // The source is selected once for the whole refresh; a second round would raise the count.
    EXPECT_EQ(ReceivedCount(received, ":MEASURE:SOURCE CHANNEL2"), 1);
    EXPECT_EQ(ReceivedCount(received, ":MEASURE:VPP? CHANNEL2"), 1);
    EXPECT_TRUE(SheetModified);
    EXPECT_TRUE(window->SettingLabel->text().startsWith(QStringLiteral("CH2 500mV  500.0us 100.0kSa  [Date:")));
    // The simulator's CH2 is a 0.8 V square.
    EXPECT_EQ(RowTexts(window, 0)[1], QStringLiteral("1.60V"));
    // The label and the record carry the same settings line, so that a reopened window can show it
    // again.
    EXPECT_EQ(MeasureWin[0].InfoLine, window->SettingLabel->text());

    // Both off: nothing is requested, and the list keeps what it showed.
    CtrlSettings.Ch2Display = SettingValueNames[WordOff];
    // The window follows the channel settings by itself, but not at once, so the click has to wait
    // until the option is disabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->OptionCH[1]->isEnabled(); }));
    EXPECT_FALSE(window->OptionCH[1]->isChecked());
    const std::size_t before = ReceivedTexts().size();
    QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
    // There is no event to wait for when nothing should happen; the pause gives an unwanted
    // request time to arrive.
    QTest::qWait(400);
    EXPECT_EQ(ReceivedTexts().size(), before);
    // The peak-to-peak value of a square from -0.8 V to 0.8 V, left from the refresh above.
    EXPECT_EQ(RowTexts(window, 0)[1], QStringLiteral("1.60V"));
}

TEST_F(MeasureWindowTest, NoWindowClosesWhileOneLoads)
{
    Connect();
    frmMeasure* loading = AddMeasureWindow();
    frmMeasure* other = AddMeasureWindow();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(other, nullptr);
    bool refused = false;
    // Armed before the click, and due only while a transfer is running within the load.
    WhenReady tryClosing([] { return MeasureLoading && TransferBusy; },
                         [&] {
                             SubWindow(other)->close();
                             SubWindow(loading)->close();
                             // Both windows must still be there, the idle one as well as the
                             // loading one: a load blocks the closing of both.
                             refused = frmMeasureWin[0] && frmMeasureWin[1];
                         });
    QTest::mouseClick(loading->cmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasureWin[0].HasData && !MeasureLoading; }, 20000));
    // Shows that the attempt was really made during the load and not skipped.
    EXPECT_TRUE(tryClosing.Done());
    EXPECT_TRUE(refused);
    // Once the load has ended, closing keeps the record and its node.
    SubWindow(other)->close();
    // A closed window is deleted by a deferred event. Sending it now empties the window pointer
    // before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmMeasureWin[1]);
    EXPECT_FALSE(MeasureWin[1].InUse);
    // The node stays in the data browser, from which the window can be opened again.
    EXPECT_NE(MeasureWin[1].SheetNode, nullptr);
}

TEST_F(MeasureWindowTest, ClosingAnotherWindowEndsAWaitingLoop)
{
    Connect();
    RefreshType = QStringLiteral("Auto");
    // Long enough that the loop is still waiting for its second round when the other window
    // closes; the single source request counted at the end confirms it.
    RefreshInterval = 60000;
    frmMeasure* looping = AddMeasureWindow();
    frmMeasure* other = AddMeasureWindow();
    ASSERT_NE(looping, nullptr);
    ASSERT_NE(other, nullptr);
    bool wasLooping = false;
    // Data there, no load running and the loop still on: the loop is waiting between two rounds,
    // where closing is allowed.
    WhenReady closeOther([] { return MeasureWin[0].HasData && !MeasureLoading && MeasureAutoRefreshOn; },
                         [&] {
                             // Read before the close, because closing the other window resets both
                             // the picture and the flag.
                             wasLooping = ShowsPictures(looping->cmdRefresh, true) && MeasureWin[0].AutoRefreshOn;
                             SubWindow(other)->close();
                         });
    QTest::mouseClick(looping->cmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeOther.Done() && !MeasureAutoRefreshOn; }, 20000));
    // Lets the looping window handle its remaining events before its button is checked.
    QTest::qWait(50);
    EXPECT_TRUE(wasLooping);
    EXPECT_TRUE(ShowsPictures(looping->cmdRefresh, false));
    // The loop ends both in the shared flag and in the window's own record, while the window
    // itself stays open.
    EXPECT_FALSE(MeasureWin[0].AutoRefreshOn);
    EXPECT_TRUE(looping->cmdRefresh->isEnabled());
    EXPECT_EQ(ReceivedCount(ReceivedTexts(), ":MEASURE:SOURCE CHANNEL1"), 1);
}

TEST_F(MeasureWindowTest, ThePassFailButtonRedrawsOnlyAfterOK)
{
    frmMeasure* window = AddMeasureWindow();
    ASSERT_NE(window, nullptr);
    MeasureWin[0].Items.Item[0].Value = QStringLiteral("150mV");
    QString caption;
    bool accept = false;
    // The handler captures accept by reference, so the same one cancels first and confirms later.
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* limits = qobject_cast<frmPassFailed*>(dialog);
        // Acts on the pass/fail dialog only, and only once its 18 items are listed.
        if (limits == nullptr || limits->MTypeCombo->count() != 18)
            return;
        caption = dialog->windowTitle();
        limits->EnabledChk->setChecked(true);
        (accept ? limits->OKButton : limits->CancelButton)->click();
    });
    QTest::mouseClick(window->cmdPassFailed, Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Pass & Fail Setting [Measure0]"));
    // The box was ticked before Cancel, yet the record is unchanged.
    EXPECT_FALSE(MeasureWin[0].Items.Item[0].Enabled);
    // The record holds 150mV, so an empty cell shows that Cancel did not redraw the list.
    EXPECT_TRUE(RowTexts(window, 0)[1].isEmpty());

    // OK without data: the names alone again, the sheet modified.
    accept = true;
    QTest::mouseClick(window->cmdPassFailed, Qt::LeftButton);
    EXPECT_TRUE(MeasureWin[0].Items.Item[0].Enabled);
    EXPECT_TRUE(SheetModified);
    // The item is judged now, but without HasData its limits are not shown.
    EXPECT_TRUE(RowTexts(window, 0)[2].isEmpty());

    // With data the list shows the new verdict.
    MeasureWin[0].HasData = true;
    QTest::mouseClick(window->cmdPassFailed, Qt::LeftButton);
    // 150mV lies within the default 100 to 200 mV.
    EXPECT_EQ(RowTexts(window, 0)[4], QStringLiteral("Pass"));
}

TEST_F(MeasureWindowTest, TheBrowserReopensAClosedWindowFromItsRecord)
{
    frmMeasure* window = AddMeasureWindow();
    ASSERT_NE(window, nullptr);
    // Filled by hand without a refresh, so what the reopened window shows can come from the record
    // alone.
    MeasureWin[0].HasData = true;
    MeasureWin[0].Items.Item[0].Value = QStringLiteral("4.80V");
    MeasureWin[0].InfoLine = QStringLiteral("CH1 1.00V");
    SubWindow(window)->close();
    // The old window has to be gone before the browser is asked, or its pointer would still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmMeasureWin[0]);

    DataBrowser()->DataSheetTree->setCurrentItem(MeasureWin[0].SheetNode);
    // Opens the window of the node selected above, so the selection has to come first.
    DataBrowser()->SetActiveForm();
    // InUse went false with the close and turns true again once the new window has opened.
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasureWin[0].InUse; }));
    frmMeasure* reopened = frmMeasureWin[0];
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->windowTitle(), QStringLiteral("Measure0"));
    EXPECT_EQ(RowTexts(reopened, 0)[1], QStringLiteral("4.80V"));
    EXPECT_EQ(reopened->SettingLabel->text(), QStringLiteral("CH1 1.00V"));
    // A point near the label's corner, sampled for its background colour.
    EXPECT_EQ(reopened->SettingLabel->grab().toImage().pixelColor(3, 3), QColor(0, 128, 128));
    EXPECT_EQ(reopened->cmdExport->text(), QStringLiteral("Export"));
}
