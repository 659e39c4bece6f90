// The measurement export in a temporary folder: its 26 lines in row order, what a judged and
// a not judged item carry, the Chinese names in GB18030, the two filters of the file dialog,
// and a target that cannot be written.
#include "judged_items.h"
#include "measure_window_fixture.h"

#include "common/text_file.h"
#include "measure/measure_export.h"
#include "unwritable_folder.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

// Checks the exported measurement list byte by byte and line by line, for direct calls of
// ExportMeasureFileProc and for the export button with its file dialog. The fixture prepares slot
// 0 without a refresh, and the tests read the file back through Bytes, which gives an empty array
// when a file cannot be opened. Failures are seen through the messages that answerer collects.
// Files go to a temporary folder that each test gets anew.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MeasureExportTest : public MeasureWindowTest {
protected:
    void SetUp() override
    {
        MeasureWindowTest::SetUp();
        MeasureWindowRecord& record = MeasureWin[0];
        // Must run before FillJudgedItems: preparing a record switches the judging of its items
        // off and would undo the Enabled flags set there.
        PrepareNewMeasureRecord(record, 0, 1);
        FillJudgedItems(record);
    }

    QTemporaryDir folder;
};

TEST_F(MeasureExportTest, WritesTheListInRowOrderUnderTheChineseHeader)
{
    const QString path = folder.filePath(QStringLiteral("m.xls"));
    ExportMeasureFileProc(path, 0);
    EXPECT_TRUE(answerer.Messages().empty());
    const QStringList lines = DecodeGb18030(Bytes(path)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 27);
    EXPECT_TRUE(lines[26].isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("Tamsk Technologies,Inc. -[Measure]"));
    for (const int empty : {1, 2, 3, 4, 6})
        EXPECT_TRUE(lines[empty].isEmpty()) << empty;
    EXPECT_EQ(lines[5], MeasureWin[0].InfoLine);
    // The header is Chinese even though the names below it are English here.
    EXPECT_EQ(lines[7], QStringLiteral("  类型\t   值\t  下限\t  上限\t通过&失败"));
    const char* names[] = {"Vpp",       "Vmax",      "Vmin",   "Vavg",         "Vamp",         "Vtop",
                           "Vbase",     "Vrms",      "Vover",  "Vpre",         "Frequency",    "Rise Time",
                           "Fall Time", "Period",    "+Pulse Width", "-Pulse Width", "+Duty", "-Duty"};
    for (int row = 0; row < 18; ++row)
        EXPECT_TRUE(lines[8 + row].startsWith(QLatin1Char(' ') + QLatin1String(names[row]) + QLatin1Char('\t'))) << row;
    // Item 0 is not judged, so its limits and verdict stay empty but the tabs remain. The line
    // feed at the end of its value is gone, otherwise the row would break in two.
    EXPECT_EQ(lines[8], QStringLiteral(" Vpp\t4.80V\t\t\t"));
    // Item 3 is judged but has no value: the limits are written, the value and the verdict stay
    // empty.
    EXPECT_EQ(lines[11], QStringLiteral(" Vavg\t\t100.000mV\t200.000mV\t"));
    EXPECT_EQ(lines[18], QStringLiteral(" Frequency\t666.7Hz\t1.000MHz\t2.000MHz\tFail [Under Limit]"));
    EXPECT_EQ(lines[19], QStringLiteral(" Rise Time\t\t1.000us\t2.000us\t"));
    EXPECT_EQ(lines[24], QStringLiteral(" +Duty\t50.0%\t40.00%\t60.00%\tPass"));
}

TEST_F(MeasureExportTest, ChineseNamesAreWrittenInGb18030)
{
    Language = 0;
    // The names come from a loaded table, so setting Language alone would not change them.
    LoadMeasureNames(0);
    const QString path = folder.filePath(QStringLiteral("m.txt"));
    ExportMeasureFileProc(path, 0);
    const QByteArray bytes = Bytes(path);
    EXPECT_EQ(bytes, EncodeGb18030(MeasureExportText(0)));
    // "峰峰值" in the Chinese code page.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n \xB7\xE5\xB7\xE5\xD6\xB5\t4.80V")));
    EXPECT_TRUE(DecodeGb18030(bytes).contains(QStringLiteral("\r\n 频率\t666.7Hz\t1.000MHz")));
}

TEST_F(MeasureExportTest, BothFiltersOfTheExportButtonWriteTheSameText)
{
    frmMeasure* window = AddMeasureWindow();
    ASSERT_NE(window, nullptr);
    QString title;
    QStringList filters;
    QString chosenPath;
    QString chosenFilter;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // Rejecting an unexpected dialog ends its modal loop, so the test fails instead of
        // hanging.
        if (files == nullptr)
            return dialog->reject();
        title = files->windowTitle();
        filters = files->nameFilters();
        files->selectNameFilter(chosenFilter);
        files->selectFile(chosenPath);
        static_cast<QDialog*>(files)->accept();
    });
    QByteArray written[2];
    for (int i = 0; i < 2; ++i) {
        // In the first round filters is still empty and value() falls back to the Excel filter.
        // The handler then fills it, so the second round takes entry 1, the text filter.
        chosenFilter = filters.value(i, QStringLiteral("Microsoft Excel Files (*.xls)"));
        chosenPath = folder.filePath(i == 0 ? QStringLiteral("a.xls") : QStringLiteral("b.txt"));
        QTest::mouseClick(window->cmdExport, Qt::LeftButton);
        written[i] = Bytes(chosenPath);
    }
    EXPECT_EQ(title, QStringLiteral("Export File"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Microsoft Excel Files (*.xls)"), QStringLiteral("Text Files (*.txt)"),
                                    QStringLiteral("All Files (*.*)")}));
    // Bytes also returns an empty array for a missing file, so two failed exports would compare
    // equal below without this check.
    EXPECT_FALSE(written[0].isEmpty());
    EXPECT_EQ(written[0], written[1]);
    EXPECT_EQ(written[0], EncodeGb18030(MeasureExportText(0)));

    // Cancel writes nothing.
    answerer.SetDialogHandler([](QDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    // Still just a.xls and b.txt from the two rounds above.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(MeasureExportTest, ATargetThatCannotBeWrittenKeepsTheOldFileAndSaysSo)
{
    // The folder "missing" does not exist, so the file cannot be created.
    ExportMeasureFileProc(folder.filePath(QStringLiteral("missing/m.xls")), 0);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(answerer.Messages()[0].text.isEmpty());

    const QString path = folder.filePath(QStringLiteral("old.xls"));
    QString error;
    ASSERT_TRUE(WriteTextFileWhole(path, QStringLiteral("old"), error));
    {
        // The inner block ends the lock's lifetime before the old file is read back and the folder
        // is removed.
        const UnwritableFolder locked(folder.path());
        // Permission bits do not stop a privileged user such as root, for example. The skip leaves
        // the test here, so the checks below do not run.
        if (!locked.Active())
            GTEST_SKIP() << "this file system cannot make a folder unwritable";
        ExportMeasureFileProc(path, 0);
    }
    EXPECT_EQ(Bytes(path), QByteArray("old"));
    // The count includes the message from the first failed export.
    ASSERT_EQ(answerer.Messages().size(), 2u);
    EXPECT_EQ(answerer.Messages()[1].icon, QMessageBox::Critical);
}
