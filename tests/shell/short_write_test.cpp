// Every save that replaces a file, on a disk that stops taking bytes part way: each writer
// driven in the whole frame through its own command, the write cut well inside the new
// content or only at its last byte, in both interface languages. The old file stays byte for
// byte with nothing left beside it, one critical box names the file and the system's reason
// in the interface language, a document stays modified under its old name and recent list,
// and the same save writes the whole file once the disk takes it.
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <tuple>

#include "common/frame_hooks.h"
#include "common/program_settings.h"
#include "common/recent_files.h"
#include "controller/controller_state.h"
#include "controller/ctrl_file_commands.h"
#include "controller/ctrl_list_window.h"
#include "controller/ctrl_settings.h"
#include "datasheet/data_sheet_registry.h"
#include "datasheet/data_sheet_tree.h"
#include "datasheet/sheet_commands.h"
#include "measure/measure_window.h"
#include "measure/measure_window_record.h"
#include "memwave/memwave_window.h"
#include "replay/replay_record.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"
#include "../measure/judged_items.h"
#include "file_dialog_answer.h"
#include "fresh_program.h"
#include "file_size_limit.h"
#include "modal_answerer.h"
#include "simulated_instrument.h"
#include "wfm_fixture.h"

namespace {

enum class Cut { WellInside, AtTheLastByte };

class WriterOnAShortDisk;

struct Writer {
    const char* name;
    // The box's first line, %1 the file's full path.
    const char16_t* english;
    const char16_t* chinese;
    // The save goes through the file dialog onto a file that is there: its replace question
    // comes before anything the program says.
    bool asksToReplace;
    // The document a failed save leaves as it was; none for the exports and the settings.
    QString* documentName;
    bool* documentModified;
    const RecentFileMenu* recentList;
    // Makes what is to be saved and the old file; gives the path the save writes.
    QString (*prepare)(WriterOnAShortDisk&, Cut);
    // The new content, written as the save writes it, with no limit, where the save under
    // test does not look.
    QByteArray (*wholeContent)(WriterOnAShortDisk&);
    // The user's command that saves onto the path.
    void (*save)(WriterOnAShortDisk&);
};

void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.name;
}

void PrintTo(Cut cut, std::ostream* out)
{
    *out << (cut == Cut::WellInside ? "cut well inside" : "cut at the last byte");
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

// Everything in the folder, hidden files too: a temporary file left beside the target shows.
QStringList Entries(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// Compared without printing megabytes when they differ.
void ExpectSameBytes(const QByteArray& got, const QByteArray& wanted, const char* what)
{
    EXPECT_TRUE(got == wanted) << what << ": " << got.size() << " bytes where " << wanted.size() << " were expected";
}

// What a document shows of itself: the name and flag a failed save must keep, its recent
// list, and the captions of the frame, the sheet's node and the controller's pane.
struct DocumentState {
    QString name;
    bool modified = false;
    QStringList recent;
    QStringList captions;
    bool operator==(const DocumentState&) const = default;
};

void PrintTo(const DocumentState& state, std::ostream* out)
{
    *out << state.name.toStdString() << (state.modified ? " (modified)" : "") << " recent ["
         << state.recent.join(QStringLiteral(", ")).toStdString() << "] captions ["
         << state.captions.join(QStringLiteral(", ")).toStdString() << "]";
}

class WriterOnAShortDisk : public ::testing::TestWithParam<std::tuple<Writer, Cut, int>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid() && folder.isValid() && scratch.isValid());
        // No instrument: nothing but the saves writes.
        StartFromNothing(settingsFolder);
        AnswerFileDialogsOnce(answerer, [this](const QFileDialog& dialog) {
            return dialog.acceptMode() == QFileDialog::AcceptSave ? savePath : openPath;
        });
        Start();
        QAction* language = std::get<2>(GetParam()) == 0 ? Frame().mnuLanguageChinese : Frame().mnuLanguageEnglish;
        language->trigger();
    }

    void TearDown() override
    {
        delete MainForm;
        ResetLinkState();
        FrameHooks = {};
    }

public:
    static frmMain& Frame() { return *MainForm; }

    // The program's start-up, up to the one-shot step after the frame is shown.
    static void Start()
    {
        StartApplication();
        ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->TimerInit.isActive(); }));
    }

    // The program started again after File > Exit, for the next save.
    static void StartAgainAfterExit()
    {
        if (Frame().isVisible())
            return;
        delete MainForm;
        Start();
    }

    // Opens `menu` from the menu bar with a click and clicks `entry` in it.
    static void ChooseMenuEntry(QMenu* menu, QAction* entry)
    {
        QMenuBar* bar = Frame().menuBar();
        // After a language switch the bar is laid out again for its new captions: clicked before,
        // the menu it opened would close again.
        ASSERT_TRUE(QTest::qWaitFor(
            [bar, menu] { return bar->rect().contains(bar->actionGeometry(menu->menuAction())); }));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    // A right click in a docked window's tree opens its menu; `entry` is clicked in it.
    static void ChoosePopupEntry(QTreeWidget* tree, QMenu* menu, QAction* entry)
    {
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(4, 4));
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    // The window a tool-bar button adds to the sheet, once its first tick has run.
    template <typename Window, typename Records>
    static Window* Added(const char* button, const std::array<QPointer<Window>, std::tuple_size_v<Records>>& windows,
                         const Records& records)
    {
        QTest::mouseClick(Frame().tbToolBar->widgetForAction(Frame().ToolBarButton(QLatin1String(button))),
                          Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&records] { return records[0].InUse; })) << button;
        return windows[0];
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QString ScratchPath(const char* name) const { return scratch.filePath(QLatin1String(name)); }

    // The bytes of `save` answered with a file of the scratch folder.
    QByteArray SavedElsewhere(void (*save)(WriterOnAShortDisk&), const char* name)
    {
        savePath = ScratchPath(name);
        save(*this);
        EXPECT_TRUE(answerer.Messages().empty()) << answerer.Messages().front().text.toStdString();
        answerer.Clear();
        return Bytes(savePath);
    }

    static DocumentState StateOf(const Writer& writer)
    {
        DocumentState state{*writer.documentName, *writer.documentModified, {}, {Frame().windowTitle()}};
        for (const QPointer<QAction>& entry : writer.recentList->entries)
            state.recent.append(RecentEntryPath(entry));
        state.captions << (SheetNode != nullptr ? SheetNode->text(0) : QString())
                       << Frame().ControllerPane->windowTitle();
        return state;
    }

    // Only the failure's box, after the replace question where the dialog asks it.
    void ExpectTheFailureBox(const Writer& writer, int language, const QString& path) const
    {
        const std::vector<ShownMessage>& shown = answerer.Messages();
        ASSERT_EQ(shown.size(), writer.asksToReplace ? 2U : 1U);
        if (writer.asksToReplace) {
            EXPECT_TRUE(shown[0].text.contains(QFileInfo(path).fileName())) << shown[0].text.toStdString();
        }
        const ShownMessage& box = shown.back();
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Varnelight"));
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << box.text.toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf16(language == 0 ? writer.chinese : writer.english).arg(path));
        // The system's own words for the limit: "File too large".
        EXPECT_EQ(lines[1], QString::fromLocal8Bit(std::strerror(EFBIG)));
    }

    QTemporaryDir settingsFolder;
    // The folder of the files the saves replace; inputs and reference copies go to the scratch.
    QTemporaryDir folder;
    QTemporaryDir scratch;
    // Replacing a file is answered Yes.
    ModalAnswerer answerer{QMessageBox::Yes};
    QString savePath;
    QString openPath;
};

// A list of `points` points, as a refresh leaves it in the window's record.
void FillDataList(DataWindowRecord& record, int points)
{
    record.HasData = true;
    record.Points = points;
    record.InfoLine = QStringLiteral("CH1 1.00V  500.0us 100.0kSa  Size=%1").arg(points);
    record.TimeTexts.assign(points + 1, QString());
    record.VoltTexts.assign(points + 1, QString());
    for (int k = 1; k <= points; ++k) {
        record.TimeTexts[k] = QString::number((k - points / 2) * 5e-6, 'E', 2);
        record.VoltTexts[k] = QString::number(3 * std::sin(k / 50.0), 'E', 2);
    }
}

// An earlier sheet opened from its file, then a data window of 4000 points added: the sheet is
// modified, and its file large. Gives the earlier file.
QString PrepareSheet(WriterOnAShortDisk& test)
{
    const QString earlier = test.Path("bench.vnl");
    EXPECT_TRUE(WriteDataSheetFile(earlier));
    OpenDataSheet(earlier);
    EXPECT_EQ(SheetFileName, earlier);
    if (WriterOnAShortDisk::Added("AddNewData", frmDataWin, DataWin) != nullptr)
        FillDataList(DataWin[0], 4000);
    EXPECT_TRUE(SheetModified);
    return earlier;
}

QByteArray WholeSheet(WriterOnAShortDisk& test)
{
    const QString copy = test.ScratchPath("sheet.vnl");
    EXPECT_TRUE(WriteDataSheetFile(copy));
    return Bytes(copy);
}

void SaveSheet(WriterOnAShortDisk&)
{
    WriterOnAShortDisk::ChooseMenuEntry(WriterOnAShortDisk::Frame().mnuFile,
                                        WriterOnAShortDisk::Frame().mnuFileSaveDataSheet);
}

void SaveSheetAs(WriterOnAShortDisk&)
{
    frmDataSheetTree* browser = DataBrowser();
    WriterOnAShortDisk::ChoosePopupEntry(browser->DataSheetTree, browser->pop_mnu1, browser->mnuSaveDataSheetAs);
}

// The control file opened, then a setting changed as a node's dialog changes it; Save As
// replaces another control file of the folder.
QString PrepareControlFile(WriterOnAShortDisk& test, Cut)
{
    const QString current = test.Path("current.rmt");
    const QString other = test.Path("other.rmt");
    EXPECT_TRUE(WriteCtrlFile(current));
    EXPECT_TRUE(WriteCtrlFile(other));
    OpenCtrl(current);
    EXPECT_EQ(CtrlFileName, current);
    CtrlSettings.RunState = QStringLiteral("STOP");
    CtrlFileModified = true;
    return other;
}

QByteArray WholeControlFile(WriterOnAShortDisk& test)
{
    const QString copy = test.ScratchPath("control.rmt");
    EXPECT_TRUE(WriteCtrlFile(copy));
    return Bytes(copy);
}

void SaveControlFileAs(WriterOnAShortDisk&)
{
    frmCtrlList* controller = CtrlListWindow();
    WriterOnAShortDisk::ChoosePopupEntry(controller->CtrlTreeView, controller->popmenu1, controller->mnuSaveAsCtrl);
}

QString PrepareDataExport(WriterOnAShortDisk& test, Cut)
{
    if (WriterOnAShortDisk::Added("AddNewData", frmDataWin, DataWin) == nullptr)
        return QString();
    FillDataList(DataWin[0], 600);
    Put(test.Path("list.xls"), "an earlier list\r\n");
    return test.Path("list.xls");
}

void ExportData(WriterOnAShortDisk&)
{
    QTest::mouseClick(frmDataWin[0]->cmdExport, Qt::LeftButton);
}

QString PrepareMeasureExport(WriterOnAShortDisk& test, Cut)
{
    if (WriterOnAShortDisk::Added("AddNewMeasure", frmMeasureWin, MeasureWin) == nullptr)
        return QString();
    FillJudgedItems(MeasureWin[0]);
    Put(test.Path("measure.xls"), "an earlier measurement\r\n");
    return test.Path("measure.xls");
}

void ExportMeasurements(WriterOnAShortDisk&)
{
    QTest::mouseClick(frmMeasureWin[0]->cmdExport, Qt::LeftButton);
}

// A deep capture of both channels opened through the window's File button: its CSV runs to
// megabytes.
QString PrepareMemoryCsv(WriterOnAShortDisk& test, Cut)
{
    frmOpenWaveform* window = WriterOnAShortDisk::Added("AddNewMemoryWaveform", frmMemWave, MemWave);
    if (window == nullptr)
        return QString();
    WfmFixture capture;
    capture.points = 131072;
    test.openPath = test.ScratchPath("capture.wfm");
    Put(test.openPath, capture.FillBlocks().Bytes());
    QTest::mouseClick(window->FlatBttn1, Qt::LeftButton);
    EXPECT_TRUE(MemWave[0].HasData);
    Put(test.Path("memory.csv"), "X,CH1,CH2\r\nSecond,Voltage,Voltage\r\n");
    return test.Path("memory.csv");
}

void ExportMemoryCsv(WriterOnAShortDisk&)
{
    QTest::mouseClick(frmMemWave[0]->FlatBttn3, Qt::LeftButton);
}

QString PrepareWaveformBitmap(WriterOnAShortDisk& test, Cut)
{
    if (WriterOnAShortDisk::Added("AddNewWaveform", frmWaveWin, WaveWin) == nullptr)
        return QString();
    Put(test.Path("wave.bmp"), "BM an earlier picture");
    return test.Path("wave.bmp");
}

void ExportWaveformBitmap(WriterOnAShortDisk&)
{
    QTest::mouseClick(frmWaveWin[0]->cmdExport, Qt::LeftButton);
}

// Cut at the last byte, the settings are made large first: eight recent documents under deep
// folders, as saves and opens leave them. Cut well inside, they stay as small as the language
// switch left them, so that the cut falls inside the lines the exit adds, not in the earlier
// ones the program copies first.
QString PrepareSettings(WriterOnAShortDisk& test, Cut cut)
{
    if (cut == Cut::AtTheLastByte) {
        for (int k = 0; k < 4; ++k) {
            const QString deep
                = test.Path("bench") + QStringLiteral("/campaign-%1-of-the-long-runs").arg(k).repeated(40);
            AddRecentFile(RecentSheetMenu, deep + QStringLiteral("/sheet.vnl"));
            AddRecentFile(RecentCtrlMenu, deep + QStringLiteral("/control.rmt"));
        }
    }
    return QSettings().fileName();
}

void ExitProgram(WriterOnAShortDisk&)
{
    WriterOnAShortDisk::ChooseMenuEntry(WriterOnAShortDisk::Frame().mnuFile, WriterOnAShortDisk::Frame().mnuFileExit);
}

// The settings File > Exit writes, with the earlier file put back for the exit under test.
QByteArray WholeSettings(WriterOnAShortDisk& test)
{
    const QString path = QSettings().fileName();
    const QByteArray earlier = Bytes(path);
    ExitProgram(test);
    const QByteArray whole = Bytes(path);
    Put(path, earlier);
    return whole;
}

const Writer Writers[] = {
    {"SheetSave", u"The data sheet could not be saved to %1.", u"数据表不能保存到 %1。", false, &SheetFileName,
     &SheetModified, &RecentSheetMenu, [](WriterOnAShortDisk& test, Cut) { return PrepareSheet(test); }, WholeSheet,
     SaveSheet},
    {"SheetSaveAsANewName", u"The data sheet could not be saved to %1.", u"数据表不能保存到 %1。", false,
     &SheetFileName, &SheetModified, &RecentSheetMenu,
     [](WriterOnAShortDisk& test, Cut) {
         PrepareSheet(test);
         return test.Path("copy.vnl");
     },
     WholeSheet, SaveSheetAs},
    {"ControlFileSaveAs", u"The control file could not be saved to %1.", u"控制器文件不能保存到 %1。", true,
     &CtrlFileName, &CtrlFileModified, &RecentCtrlMenu, PrepareControlFile, WholeControlFile, SaveControlFileAs},
    {"DataWindowExport", u"The export could not be saved to %1.", u"导出文件不能保存到 %1。", true, nullptr, nullptr,
     nullptr, PrepareDataExport, [](WriterOnAShortDisk& test) { return test.SavedElsewhere(ExportData, "list.xls"); },
     ExportData},
    {"MeasurementWindowExport", u"The export could not be saved to %1.", u"导出文件不能保存到 %1。", true, nullptr,
     nullptr, nullptr, PrepareMeasureExport,
     [](WriterOnAShortDisk& test) { return test.SavedElsewhere(ExportMeasurements, "measure.xls"); },
     ExportMeasurements},
    {"MemoryWaveCsv", u"The export could not be saved to %1.", u"导出文件不能保存到 %1。", true, nullptr, nullptr,
     nullptr, PrepareMemoryCsv,
     [](WriterOnAShortDisk& test) { return test.SavedElsewhere(ExportMemoryCsv, "memory.csv"); }, ExportMemoryCsv},
    {"WaveformBitmapExport", u"The picture could not be saved to %1.", u"图片不能保存到 %1。", true, nullptr, nullptr,
     nullptr, PrepareWaveformBitmap,
     [](WriterOnAShortDisk& test) { return test.SavedElsewhere(ExportWaveformBitmap, "wave.bmp"); },
     ExportWaveformBitmap},
    {"SettingsAtExit", u"The program's settings could not be saved to %1.", u"程序设置不能保存到 %1。", false,
     nullptr, nullptr, nullptr, PrepareSettings, WholeSettings, ExitProgram},
};

} // namespace

TEST_P(WriterOnAShortDisk, KeepsTheOldFileSaysWhyAndWritesItWholeOnceTheDiskTakesIt)
{
    const auto& [writer, cut, language] = GetParam();
    const QString target = writer.prepare(*this, cut);
    ASSERT_FALSE(target.isEmpty());
    const QByteArray whole = writer.wholeContent(*this);
    ASSERT_GT(whole.size(), 1);
    const bool existed = QFileInfo::exists(target);
    const QByteArray old = Bytes(target);
    const QString targetFolder = QFileInfo(target).path();
    const QStringList entries = Entries(targetFolder);
    std::optional<DocumentState> document;
    if (writer.documentName != nullptr) {
        document = StateOf(writer);
        ASSERT_TRUE(document->modified);
    }
    answerer.Clear();
    savePath = target;
    StartAgainAfterExit();
    {
        const FileSizeLimit limit(cut == Cut::WellInside ? whole.size() / 2 : whole.size() - 1);
        writer.save(*this);
    }

    if (existed) {
        ExpectSameBytes(Bytes(target), old, "the old file");
    } else {
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(Entries(targetFolder), entries);
    ExpectTheFailureBox(writer, language, target);
    if (document) {
        EXPECT_EQ(StateOf(writer), *document);
    }

    answerer.Clear();
    StartAgainAfterExit();
    writer.save(*this);
    ExpectSameBytes(Bytes(target), whole, "the saved file");
    QStringList saved = entries;
    if (!existed)
        saved.append(QFileInfo(target).fileName());
    saved.sort();
    EXPECT_EQ(Entries(targetFolder), saved);
    EXPECT_EQ(answerer.Messages().size(), writer.asksToReplace ? 1U : 0U);
    for (const ShownMessage& shown : answerer.Messages())
        EXPECT_NE(shown.icon, QMessageBox::Critical) << shown.text.toStdString();
    if (document) {
        EXPECT_FALSE(*writer.documentModified);
        EXPECT_EQ(*writer.documentName, target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShortWrite, WriterOnAShortDisk,
    ::testing::Combine(::testing::ValuesIn(Writers), ::testing::Values(Cut::WellInside, Cut::AtTheLastByte),
                       ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<WriterOnAShortDisk::ParamType>& info) {
        const Cut cut = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name)
               + (cut == Cut::WellInside ? "_CutWellInside" : "_CutAtTheLastByte")
               + (std::get<2>(info.param) == 0 ? "_Chinese" : "_English");
    });

namespace {

// Both documents modified, then saved together on a disk that takes neither: the session's
// language comes from the parameter, its writer and cut are not used.
class BothDocumentsOnAShortDisk : public WriterOnAShortDisk {};

} // namespace

// Save All says for each file that it failed and why, the control file first as the command
// saves it; Exit's save questions answered Yes meet the same failures, the sheet first as it
// asks, and leave the program open with both documents still modified and their files as
// they were.
TEST_P(BothDocumentsOnAShortDisk, SaveAllAndTheExitQuestionsSayWhichFileFailedAndKeepBoth)
{
    const int language = std::get<2>(GetParam());
    const QString sheet = PrepareSheet(*this);
    PrepareControlFile(*this, Cut::WellInside);
    const QString control = CtrlFileName;
    const QByteArray oldSheet = Bytes(sheet);
    const QByteArray oldControl = Bytes(control);
    const QString reason = QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString controlFailure
        = QString::fromUtf16(language == 0 ? u"控制器文件不能保存到 %1。" : u"The control file could not be saved to %1.")
              .arg(control)
          + reason;
    const QString sheetFailure
        = QString::fromUtf16(language == 0 ? u"数据表不能保存到 %1。" : u"The data sheet could not be saved to %1.")
              .arg(sheet)
          + reason;
    // The command on a disk that takes 200 bytes, then the boxes it showed and what it kept.
    const auto expectOnAShortDisk = [&](QAction* command, const std::vector<QString>& failures) {
        answerer.Clear();
        {
            const FileSizeLimit limit(200);
            ChooseMenuEntry(Frame().mnuFile, command);
        }
        std::vector<QString> shown;
        for (const ShownMessage& message : answerer.Messages()) {
            if (message.icon == QMessageBox::Critical)
                shown.push_back(message.text);
        }
        EXPECT_EQ(shown, failures);
        ExpectSameBytes(Bytes(sheet), oldSheet, "the old sheet");
        ExpectSameBytes(Bytes(control), oldControl, "the old control file");
        EXPECT_TRUE(SheetModified);
        EXPECT_TRUE(CtrlFileModified);
        EXPECT_TRUE(Frame().isVisible());
    };
    expectOnAShortDisk(Frame().mnuFileSaveAll, {controlFailure, sheetFailure});
    expectOnAShortDisk(Frame().mnuFileExit, {sheetFailure, controlFailure});
    // Each question came before its save.
    ASSERT_EQ(answerer.Messages().size(), 4U);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(answerer.Messages()[2].icon, QMessageBox::NoIcon);
}

INSTANTIATE_TEST_SUITE_P(ShortWrite, BothDocumentsOnAShortDisk,
                         ::testing::Combine(::testing::Values(Writers[0]), ::testing::Values(Cut::WellInside),
                                            ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<BothDocumentsOnAShortDisk::ParamType>& info) {
                             return std::string(std::get<2>(info.param) == 0 ? "Chinese" : "English");
                         });
