// Checks the data-sheet commands in the browser's frame with the boxes and dialogs answered:
// what is asked, what is written, what a cancel or a failure leaves, and a saved sheet opened
// again with its windows.
#include "datasheet/sheet_commands.h"

#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "common/recent_files.h"
#include "common/trace_colours.h"
#include "link/link_state.h"
#include "measure/measure_window.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "file_dialog_answer.h"
#include "modal_answerer.h"
#include "sheet_fixture.h"
#include "unwritable_folder.h"

namespace {

// Runs the New, Open, Save and Save As commands of the data sheet on the small frame of SheetTest
// and checks the globals, tree nodes, files and message boxes they leave. A test opens windows
// through FrameHooks, queues box answers in the answerer and file paths in choices, then calls a
// command directly; boxes and dialogs are answered while that command runs. The sheet state is
// global, so SetUp resets it before each test, and the files go into a temporary folder. Windows
// come into use only once events run, so the tests wait on the InUse flags before relying on them.
class SheetCommandsTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
        ModelName = QStringLiteral("QX4400KM");
        // The recent list is kept in QSettings and would outlast a test, so it is removed here and
        // again in TearDown. Tests that expect an empty first entry depend on this.
        QSettings().remove(RecentSheetMenu.section);
        recentMenu = std::make_unique<QMenu>();
        RecentSheetMenu.root = recentMenu.get();
        // The entries are global pointers to actions owned by a menu that dies with its fixture,
        // so each test must point them at actions of its own menu.
        for (auto& entry : RecentSheetMenu.entries)
            entry = recentMenu->addAction(QString());
        SheetFileName.clear();
        // Set before any command runs, because a file dialog is modal and the command would wait
        // in it for an answer.
        answerer.SetDialogHandler([this](QDialog* dialog) { AnswerFileDialog(dialog); });
        LoadBrowser(1);
    }
    void TearDown() override
    {
        QSettings().remove(RecentSheetMenu.section);
        SheetTest::TearDown();
    }

    // Answers one file dialog with the next path in choices and notes its title, so a test can
    // tell Save from Save As. An empty path, also used once choices runs out, stands for a
    // cancelled dialog.
    void AnswerFileDialog(QDialog* dialog)
    {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        dialogTitles.push_back(files->windowTitle());
        const QString path = choices.empty() ? QString() : choices.front();
        if (!choices.empty())
            choices.erase(choices.begin());
        AnswerFileDialogWith(*files, path);
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Waits for slots 0 to count - 1, so it suits a sheet with no waveform windows yet; with some
    // already open, the first waits would pass on the old ones. A failed wait returns from this
    // helper only, and the test goes on.
    void AddWaves(int count)
    {
        for (int i = 0; i < count; ++i) {
            FrameHooks.AddNewWaveForm();
            ASSERT_TRUE(WaitUntilOpen(i));
        }
    }

    QTemporaryDir folder;
    // Yes is the answer to a box for which a test has queued nothing.
    ModalAnswerer answerer{QMessageBox::Yes};
    std::unique_ptr<QMenu> recentMenu;
    std::vector<QString> choices;
    std::vector<QString> dialogTitles;
};

TEST_F(SheetCommandsTest, NewOnAnUnmodifiedSheetAsksNothing)
{
    AddWaves(1);
    // Adding a window marks the sheet as modified, so the flag is cleared by hand to reach the
    // path without a question.
    SheetModified = false;
    mnuNewDataSheet_Click();
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(SheetNode->text(0), QStringLiteral("Untitle"));
    EXPECT_EQ(SheetNode->childCount(), 0);
    EXPECT_EQ(WaveWinCount, 0);
    EXPECT_TRUE(Button("AddNewWaveform")->isEnabled());
    // Count and tree are checked straight after the command, the slot's flag only after events
    // have run for a moment, since windows finish their work in the event loop.
    QTest::qWait(10);
    EXPECT_FALSE(WaveWin[0].InUse);
}

TEST_F(SheetCommandsTest, NewOnAModifiedSheetAsksWithThePath)
{
    AddWaves(2);
    SheetFileName = Path("run.vnl");
    // Cancel must stop the command before it touches anything: both windows and both nodes are
    // still there afterwards.
    answerer.QueueAnswers({QMessageBox::Cancel});
    mnuNewDataSheet_Click();
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Save the changes to the Data Sheet File? ") + Path("run.vnl"));
    EXPECT_EQ(WaveWinCount, 2);
    EXPECT_EQ(SheetNode->childCount(), 2);

    answerer.QueueAnswers({QMessageBox::No});
    mnuNewDataSheet_Click();
    EXPECT_EQ(WaveWinCount, 0);
    // After No the flag is still set from the added windows, although the sheet is now empty and
    // its path is gone.
    EXPECT_TRUE(SheetModified);
    EXPECT_TRUE(SheetFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("run.vnl")));
}

TEST_F(SheetCommandsTest, YesWithACancelledSaveKeepsTheSheet)
{
    AddWaves(1);
    choices = {QString()};
    // Nothing is queued, so the question gets Yes. The sheet has no path yet, so saving opens the
    // Save dialog, and cancelling that must also call off New.
    mnuNewDataSheet_Click();
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Save")});
    EXPECT_EQ(WaveWinCount, 1);
    EXPECT_TRUE(SheetModified);

    // The first Save cancelled, then an Open cancelled: nothing changes.
    choices = {QString()};
    EXPECT_FALSE(mnuSaveDataSheet_Click());
    // No passes the question about the changes, so the command gets as far as its own file dialog,
    // which is then cancelled.
    answerer.QueueAnswers({QMessageBox::No});
    choices = {QString()};
    mnuOpenDataSheet_Click();
    EXPECT_EQ(WaveWinCount, 1);
    EXPECT_TRUE(SheetFileName.isEmpty());
}

TEST_F(SheetCommandsTest, SaveWithAPathWritesAtOnceAndHeadsTheRecentList)
{
    SheetFileName = Path("kept.vnl");
    SheetModified = true;
    // A known path means no dialog. Success shows in four places: the file exists, the flag is
    // cleared, the path is the first recent entry and the recent menu is enabled.
    EXPECT_TRUE(mnuSaveDataSheet_Click());
    EXPECT_TRUE(dialogTitles.empty());
    EXPECT_TRUE(QFile::exists(Path("kept.vnl")));
    EXPECT_FALSE(SheetModified);
    EXPECT_EQ(RecentEntryPath(RecentSheetMenu.entries[0]), Path("kept.vnl"));
    EXPECT_TRUE(recentMenu->isEnabled());
}

TEST_F(SheetCommandsTest, ANameTypedWithoutAnExtensionIsSavedAsASheetFileAndReplacedByThatName)
{
    // Answered from the dialog's own loop, where the answerer also answers its replace question.
    answerer.AnswerEachDialogOnce([this](QDialog* dialog) { AnswerFileDialog(dialog); });
    choices = {Path("sheet1")};
    EXPECT_TRUE(mnuSaveDataSheet_Click());
    EXPECT_EQ(SheetFileName, Path("sheet1.vnl"));
    EXPECT_TRUE(QFile::exists(Path("sheet1.vnl")));
    EXPECT_FALSE(QFile::exists(Path("sheet1")));
    // Neither sheet1 nor sheet1.vnl existed before this save, so there was nothing to ask about.
    EXPECT_TRUE(answerer.Messages().empty());

    choices = {Path("sheet1")};
    EXPECT_TRUE(mnuSaveDataSheetAs_Click());
    ASSERT_EQ(answerer.Messages().size(), 1u);
    // The replace question must name the file that will really be written, sheet1.vnl, and not the
    // typed sheet1, which does not exist. The default Yes then lets the save go on.
    EXPECT_TRUE(answerer.Messages()[0].text.startsWith(QLatin1String("sheet1.vnl already exists.")));
    EXPECT_EQ(SheetFileName, Path("sheet1.vnl"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet1.vnl")});
}

TEST_F(SheetCommandsTest, AFailedWriteKeepsTheOldFileTheFlagAndTheList)
{
    SheetFileName = Path("old.vnl");
    // Writes the file directly instead of through the Save command, so the recent list is still
    // empty and the last check can show that the failed save added nothing.
    ASSERT_TRUE(WriteDataSheetFile(SheetFileName));
    QFile file(SheetFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    // The new window sets the modified flag and makes the sheet differ from the file, so a partial
    // or completed write would show in the byte comparison.
    AddWaves(1);
    {
        // The inner block limits the lock to the one save; the file is read again after the block
        // has ended.
        const UnwritableFolder locked(folder.path());
        if (!locked.Active())
            GTEST_SKIP() << "this file system cannot make a folder unwritable";
        EXPECT_FALSE(mnuSaveDataSheet_Click());
    }
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(SheetModified);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_TRUE(RecentEntryPath(RecentSheetMenu.entries[0]).isEmpty());
}

TEST_F(SheetCommandsTest, ARejectedFileChangesNothingAndRecordsNoPath)
{
    AddWaves(1);
    SheetFileName = Path("current.vnl");
    QFile foreign(Path("foreign.vnl"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("\"Someone Else Data Sheet\"\r\n\"S\"\r\n");
    foreign.close();
    // A named pipe that no one writes to gets the same answer at once.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.vnl")).constData(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that simply
    // opened the path would hang here instead of failing.
    for (const char* name : {"foreign.vnl", "pipe.vnl"}) {
        answerer.Clear();
        // The added window left the sheet modified, so each Open asks about saving first. No lets
        // it go on to the file, which makes the refusal the second message, at index 1.
        answerer.QueueAnswers({QMessageBox::No});
        OpenDataSheet(Path(name));
        ASSERT_EQ(answerer.Messages().size(), 2u) << name;
        EXPECT_EQ(answerer.Messages()[1].text, QStringLiteral("Data Sheet File Format is Invaild !")) << name;
        EXPECT_EQ(SheetFileName, Path("current.vnl")) << name;
        // Although No gave up the changes, the window and path survive, so a file has to be
        // accepted before the current sheet is cleared.
        EXPECT_EQ(WaveWinCount, 1) << name;
        EXPECT_TRUE(WaveWin[0].InUse) << name;
        EXPECT_TRUE(RecentEntryPath(RecentSheetMenu.entries[0]).isEmpty()) << name;
    }
}

TEST_F(SheetCommandsTest, ASavedSheetOpensAgainWithEveryWindowAndItsNode)
{
    AddWaves(3);
    WaveWin[1].Name = QStringLiteral("Second");
    // A window closed before the save comes back too.
    ChildOf(frmWaveWin[2])->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !WaveWin[2].InUse; }));
    FrameHooks.AddNewMeasureForm();
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasureWin[0].InUse; }));
    MeasureWin[0].HasData = true;
    MeasureWin[0].Items.Item[0].Value = QStringLiteral("150.000mV");
    MeasureWin[0].Items.Item[0].Enabled = true;
    FrameHooks.AddNewDataForm();
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].InUse; }));
    DataWin[0].HasData = true;
    DataWin[0].Points = 2;
    DataWin[0].InfoLine = QStringLiteral("CH1  Size=2");
    // Element 0 of both text lists is a blank placeholder and the points start at 1, so Points is
    // 2 while each list holds three strings.
    DataWin[0].VoltTexts = {QString(), QStringLiteral("1.00E-01"), QStringLiteral("2.00E-01")};
    DataWin[0].TimeTexts = {QString(), QStringLiteral("0.00E-00"), QStringLiteral("4.00E-06")};
    ScopeHasLA = true;
    SheetName = QStringLiteral("Bench");
    choices = {Path("bench.vnl")};
    ASSERT_TRUE(mnuSaveDataSheetAs_Click());
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Save As")});

    mnuNewDataSheet_Click();
    ASSERT_EQ(WaveWinCount, 0);
    // Cleared between saving and opening, so the LA box checked below must come from the saved
    // sheet and not from the state left over in the program.
    ScopeHasLA = false;
    OpenDataSheet(Path("bench.vnl"));
    EXPECT_EQ(SheetName, QStringLiteral("Bench"));
    EXPECT_EQ(SheetNode->text(0), QStringLiteral("Bench"));
    EXPECT_EQ(SheetFileName, Path("bench.vnl"));
    EXPECT_FALSE(SheetModified);
    ASSERT_EQ(WaveWinCount, 3);
    ASSERT_EQ(MeasureWinCount, 1);
    ASSERT_EQ(DataWinCount, 1);
    // Three waveform nodes, one measure node and one data node. The waveforms take children 0 to 2
    // in slot order, which puts the measure window at child 3.
    ASSERT_EQ(SheetNode->childCount(), 5);
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasureWin[0].InUse; }));
    EXPECT_EQ(MeasureWin[0].SheetNode, SheetNode->child(3));
    // The reopened window shows the saved value with its verdict.
    const QTreeWidget* list = frmMeasureWin[0]->MeasureView;
    ASSERT_GT(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("150.000mV"));
    EXPECT_FALSE(list->topLevelItem(0)->text(4).isEmpty());
    // The data window lists its points, with the CH2 option 900 twips right of CH1.
    ASSERT_TRUE(QTest::qWaitFor([] { return DataWin[0].InUse; }));
    frmData* data = frmDataWin[0];
    EXPECT_EQ(data->OptionCH[1]->x() - data->OptionCH[0]->x(), TwipsToPixels(900));
    EXPECT_FALSE(data->OptionCH[2]->isVisibleTo(data));
    EXPECT_EQ(data->SettingLabel->text(), QStringLiteral("CH1  Size=2"));
    ASSERT_GE(data->MeasureView->topLevelItemCount(), 2);
    // Row 1 is the second point, that is element 2 of the saved lists, because the blank element 0
    // gets no row.
    EXPECT_EQ(data->MeasureView->topLevelItem(1)->text(2), QStringLiteral("2.00E-01"));
    EXPECT_EQ(SheetNode->child(1)->text(0), QStringLiteral("Second"));
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(WaitUntilOpen(slot));
        frmWave* window = frmWaveWin[slot];
        EXPECT_EQ(window->windowTitle(), WaveWin[slot].Name);
        EXPECT_EQ(WaveWin[slot].SheetNode, SheetNode->child(slot));
        // Saved with the logic analyser: the boxes at 180, 420 and 660 twips and LA at 900.
        EXPECT_TRUE(window->ChkCH[3]->isVisibleTo(window));
        // The step between the first two boxes is 420 - 180 = 240 twips. Comparing a difference
        // keeps the check independent of where the group starts.
        EXPECT_EQ(window->ChkCH[1]->y() - window->ChkCH[0]->y(), TwipsToPixels(240));
    }
    // Save As cleared the modified flag, so neither New nor Open had a reason to ask.
    EXPECT_EQ(answerer.Messages().size(), 0u);
}

} // namespace
