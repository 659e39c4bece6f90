// Checks the control-file commands with their prompt, dialogs and boxes answered as a user
// would: what is asked and in which order, what is written, and what a cancel or a failure
// leaves as it was.
#include "controller/ctrl_file_commands.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/recent_files.h"
#include "common/trace_colours.h"
#include "controller/ctrl_settings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "file_dialog_answer.h"
#include "modal_answerer.h"
#include "unwritable_folder.h"

namespace {

class CtrlFileCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
        ModelName = QStringLiteral("QX4400KM");
        Language = 1;
        LoadMessageTexts(1);
        LoadSettingValueNames(1);
        // The recent list is stored in the application settings and outlives a test, so its
        // section is removed both here and in TearDown. Otherwise a path saved by one test could
        // turn up in the next.
        QSettings().remove(RecentCtrlMenu.section);
        recentMenu = std::make_unique<QMenu>();
        RecentCtrlMenu.root = recentMenu.get();
        // The entries are created without text, which is the state the failure tests later expect
        // of entry 0. The menu owns them, so they have to be made anew with each menu.
        for (auto& entry : RecentCtrlMenu.entries)
            entry = recentMenu->addAction(QString());
        ResetCtrlSettings(CtrlSettings);
        CtrlFileName.clear();
        CtrlFileModified = false;
        answerer.SetDialogHandler([this](QDialog* dialog) { AnswerFileDialog(dialog); });
    }
    void TearDown() override { QSettings().remove(RecentCtrlMenu.section); }

    // The next file dialogs choose these paths in turn; an empty one cancels.
    void Choose(std::vector<QString> paths, QString filter = QString())
    {
        choices = std::move(paths);
        nameFilter = std::move(filter);
    }
    void AnswerFileDialog(QDialog* dialog)
    {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // The assertion ends only this function, not the test that opened the dialog, but the
        // failure is still recorded.
        ASSERT_NE(files, nullptr);
        dialogTitles.push_back(files->windowTitle());
        // Taken before the dialog is answered: a 1 here means that one box had already been shown
        // when the dialog came up.
        messagesBeforeDialog.push_back(answerer.Messages().size());
        // A dialog with no path left to take is treated like one given an empty path and is
        // cancelled, so an unexpected dialog writes nothing.
        const QString path = choices.empty() ? QString() : choices.front();
        if (!choices.empty())
            choices.erase(choices.begin());
        AnswerFileDialogWith(*files, path, nameFilter);
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    // Yes is the reply whenever a test has queued no other answer.
    ModalAnswerer answerer{QMessageBox::Yes};
    std::unique_ptr<QMenu> recentMenu;
    std::vector<QString> choices;
    QString nameFilter;
    std::vector<QString> dialogTitles;
    std::vector<std::size_t> messagesBeforeDialog;
};

TEST_F(CtrlFileCommandsTest, SaveOfAnUntitledFileAsksForANameAndACancelChangesNothing)
{
    CtrlFileModified = true;
    Choose({QString()});
    EXPECT_FALSE(mnuSaveCtrl_Click());
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Save")});
    EXPECT_TRUE(CtrlFileName.isEmpty());
    EXPECT_TRUE(CtrlFileModified);
    // The folder has to be valid for the second half to prove anything, because a folder that does
    // not exist has no entries either.
    EXPECT_TRUE(folder.isValid() && QDir(folder.path()).isEmpty());

    Choose({Path("first.rmt")});
    EXPECT_TRUE(mnuSaveCtrl_Click());
    EXPECT_EQ(CtrlFileName, Path("first.rmt"));
    EXPECT_FALSE(CtrlFileModified);
    EXPECT_EQ(RecentEntryPath(RecentCtrlMenu.entries[0]), Path("first.rmt"));

    // Saved again with its name: no dialog.
    CtrlFileModified = true;
    EXPECT_TRUE(mnuSaveCtrl_Click());
    // The two dialogs are the cancelled one and the one that chose first.rmt; the last save added
    // none.
    EXPECT_EQ(dialogTitles.size(), 2u);
}

TEST_F(CtrlFileCommandsTest, SaveAsGivesATypedNameTheExtensionOfTheChosenFilter)
{
    const struct {
        const char* typed;
        const char* filter;
        const char* written;
    } cases[] = {
        {"settings", "Text Files (*.txt)", "settings.txt"},
        {"plain", "All Files (*.*)", "plain"},
        {"named.dat", "Text Files (*.txt)", "named.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Choose({Path(c.typed)}, QLatin1String(c.filter));
        EXPECT_TRUE(mnuSaveAsCtrl_Click());
        EXPECT_TRUE(QFile::exists(Path(c.written)));
        EXPECT_EQ(CtrlFileName, Path(c.written));
    }
    EXPECT_EQ(dialogTitles, std::vector<QString>(3, QStringLiteral("Save As")));
    // Three files for three saves shows that no second file was left under the typed name, such as
    // "settings" beside "settings.txt".
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(CtrlFileCommandsTest, TheOpenPromptComesBeforeTheDialogAndItsCancelShowsNone)
{
    // The modified flag is what brings up the prompt; the file name is set so that its path can be
    // looked for in the text.
    CtrlFileModified = true;
    CtrlFileName = Path("current.rmt");
    answerer.QueueAnswers({QMessageBox::Cancel});
    mnuOpenCtrl_Click();
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, MessageTexts[MsgSaveControlFile] + Path("current.rmt"));
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(dialogTitles.empty());

    // No in the prompt, then the dialog picks a file that opens.
    ASSERT_TRUE(WriteCtrlFile(Path("other.rmt")));
    // The file above was written while RunState was still the default RUN. Changing it afterwards
    // makes the return to RUN proof that the file was loaded.
    CtrlSettings.RunState = QStringLiteral("changed");
    answerer.Clear();
    answerer.QueueAnswers({QMessageBox::No});
    Choose({Path("other.rmt")});
    mnuOpenCtrl_Click();
    EXPECT_EQ(messagesBeforeDialog, std::vector<std::size_t>{1});
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Open")});
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("RUN"));
    EXPECT_EQ(CtrlFileName, Path("other.rmt"));
    EXPECT_FALSE(CtrlFileModified);
}

TEST_F(CtrlFileCommandsTest, YesWithACancelledSaveKeepsTheSettings)
{
    CtrlFileModified = true;
    CtrlSettings.RunState = QStringLiteral("unsaved");
    // No answer is queued, so the prompt gets Yes. The file has no name yet, so the save asks for
    // one, and the empty path cancels it; New must then stop before it resets the record.
    Choose({QString()});
    mnuNewCtrl_Click();
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("unsaved"));
    EXPECT_TRUE(CtrlFileModified);

    // No goes on and gives the defaults, untitled and not modified.
    CtrlFileName = Path("old.rmt");
    answerer.QueueAnswers({QMessageBox::No});
    mnuNewCtrl_Click();
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("RUN"));
    EXPECT_TRUE(CtrlFileName.isEmpty());
    EXPECT_FALSE(CtrlFileModified);
}

TEST_F(CtrlFileCommandsTest, AFailedWriteKeepsTheOldFileTheFlagAndTheRecentList)
{
    ASSERT_TRUE(WriteCtrlFile(Path("kept.rmt")));
    QFile file(Path("kept.rmt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    CtrlFileName = Path("kept.rmt");
    CtrlFileModified = true;
    // The file on disk holds RUN, so a save that got through in spite of the lock would change its
    // bytes and fail the comparison below.
    CtrlSettings.RunState = QStringLiteral("STOP");
    {
        // The lock lasts as long as this object, so the block holds nothing but the save under
        // test.
        const UnwritableFolder locked(folder.path());
        if (!locked.Active())
            GTEST_SKIP() << "this file system cannot make a folder unwritable";
        EXPECT_FALSE(mnuSaveCtrl_Click());
    }
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(CtrlFileModified);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_TRUE(RecentEntryPath(RecentCtrlMenu.entries[0]).isEmpty());
}

TEST_F(CtrlFileCommandsTest, AMissingOrForeignFileReportsItsErrorAndChangesNothing)
{
    CtrlFileName = Path("current.rmt");
    CtrlSettings.RunState = QStringLiteral("STOP");
    OpenCtrl(Path("gone.rmt"));
    QFile foreign(Path("foreign.rmt"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("\"Someone Else Controller\"\r\n");
    foreign.close();
    OpenCtrl(Path("foreign.rmt"));
    // A named pipe that no one writes to gets the format message at once.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.rmt")).constData(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, so a command that did so would hang
    // the test here.
    OpenCtrl(Path("pipe.rmt"));

    ASSERT_EQ(answerer.Messages().size(), 3u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    // Message 0 belongs to the missing file, where just the icon is checked; 1 and 2 are the
    // foreign file and the pipe.
    for (const std::size_t refused : {1u, 2u}) {
        EXPECT_EQ(answerer.Messages()[refused].text, QStringLiteral("File Format is Invaild !"));
        EXPECT_EQ(answerer.Messages()[refused].icon, QMessageBox::Critical);
    }
    EXPECT_EQ(CtrlFileName, Path("current.rmt"));
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("STOP"));
    EXPECT_TRUE(RecentEntryPath(RecentCtrlMenu.entries[0]).isEmpty());
}

TEST_F(CtrlFileCommandsTest, TheChineseDialogsHaveTheirOwnTitlesAndFilters)
{
    Language = 0;
    LoadMessageTexts(0);
    QString filters;
    // This replaces the fixture's handler because the filters must be read while the dialog
    // exists. Rejecting it afterwards keeps the command from writing a file.
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        dialogTitles.push_back(files->windowTitle());
        filters = files->nameFilters().join(QStringLiteral(";;"));
        files->reject();
    });
    mnuSaveAsCtrl_Click();
    Language = 1;
    LoadMessageTexts(1);
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("另存为")});
    EXPECT_EQ(filters, QStringLiteral("控制器文件 (*.rmt);;Text Files (*.txt);;All Files (*.*)"));
}

} // namespace
