// Every window and dialog of the program at its designed size, in both languages, opened as a
// user opens it beside the simulated instrument: each caption must fit the room its control
// gives it (labels, buttons, options, check boxes, frame titles, column headers), no list
// may elide an item, and no check box or option button may stand on its frame's top border.
// A window built later adds its row to FitRows. Also the panes' trees, and the page that each
// window kind prints on what File, Page Setup chose.
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QScrollBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "controller/ctrl_list_window.h"
#include "common/frame_hooks.h"
#include "common/program_settings.h"
#include "controller/ctrl_tree.h"
#include "datasheet/add_windows.h"
#include "datasheet/data_sheet_registry.h"
#include "datasheet/data_sheet_tree.h"
#include "file_dialog_answer.h"
#include "fresh_program.h"
#include "link/link_state.h"
#include "measure/measure_window.h"
#include "measure/measure_window_record.h"
#include "memwave/memwave_window.h"
#include "modal_answerer.h"
#include "panel/virtual_keyboard.h"
#include "panel/virtual_panel.h"
#include "page_setup_answer.h"
#include "printed_page.h"
#include "record_files.h"
#include "replay/replay_window.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"
#include "shell/splash_window.h"
#include "shell/system_info.h"
#include "shell/system_info_dialog.h"
#include "simulated_instrument.h"
#include "tree_clicks.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"
#include "waveform/data_window.h"
#include "waveform/data_window_record.h"
#include "waveform/picture_output.h"
#include "waveform/wave_window.h"
#include "waveform/wave_window_record.h"
#include "wfm_fixture.h"
#include "window_text_check.h"

namespace {

// Looks at a window while it is open.
using Look = std::function<void(QWidget*)>;

class WindowFitTest : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        ASSERT_TRUE(files.isValid());
        StartFromNothing(settingsFolder);
        instrument = std::make_unique<SimulatedInstrument>();
        QSettings store;
        store.setValue(QStringLiteral("General_QX4400KM/StartupCheckHardware"), QStringLiteral("True"));
        store.setValue(QStringLiteral("Varnelight_Language_QX4400KM/Language"), QString::number(Language()));
        store.sync();
        StartApplication();
        ASSERT_TRUE(QTest::qWaitFor([] { return MainForm != nullptr && !MainForm->TimerInit.isActive(); }));
        ASSERT_TRUE(ScopeConnected);
    }

    void TearDown() override
    {
        answerer.SetDialogHandler(nullptr);
        SheetModified = CtrlFileModified = false;
        delete MainForm;
        instrument.reset();
        ResetLinkState();
        FrameHooks = {};
    }

public:
    static int Language() { return std::get<1>(GetParam()); }
    static frmMain& Frame() { return *MainForm; }

    // Runs `open`, which opens a modal dialog, and looks at the dialog it opened.
    void InDialog(const std::function<void()>& open, const Look& look)
    {
        bool seen = false;
        answerer.SetDialogHandler([&](QDialog* dialog) {
            if (dialog->property("looked").toBool())
                return;
            dialog->setProperty("looked", true);
            seen = true;
            look(dialog);
            dialog->reject();
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }));
        answerer.SetDialogHandler(nullptr);
    }

    // Clicks `button`, which opens the program's file dialog, and chooses the file `name` of the
    // test's folder holding `bytes` in it.
    void ChooseFile(QWidget* button, const char* name, const QByteArray& bytes)
    {
        const QString path = FilePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ClickAndChoose(button, path);
    }

    // Clicks `button`, which opens the program's file dialog, and chooses `path` in it.
    void ClickAndChoose(QWidget* button, const QString& path)
    {
        answerer.SetDialogHandler([&path](QDialog* dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(dialog))
                AnswerFileDialogWith(*chooser, path);
            else
                dialog->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        answerer.SetDialogHandler(nullptr);
    }

    QString FilePath(const char* name) const { return files.filePath(QLatin1String(name)); }

    // The controller with the instrument's settings downloaded and every group open.
    static frmCtrlList* DownloadedController()
    {
        frmCtrlList* controller = CtrlListWindow();
        controller->cmdDownload_Click();
        EXPECT_TRUE(QTest::qWaitFor([] { return !TransferBusy; }, 20000));
        controller->ExpandAll();
        return controller;
    }

    // A double click on the controller's node as a user gives it.
    static void Activate(int group, int item)
    {
        QTreeWidgetItem* node = CtrlNode(group, item);
        ASSERT_NE(node, nullptr);
        DoubleClickNode(node);
    }

    // A window of the sheet, added as the tool bar adds it, once its set-up has run.
    template <typename Window, typename Records>
    static Window* Added(void (*add)(), const std::array<QPointer<Window>, std::tuple_size_v<Records>>& windows,
                         Records& records, int slot)
    {
        add();
        EXPECT_TRUE(QTest::qWaitFor([&] { return records[slot].InUse; }));
        return windows[slot];
    }

    // The same, refreshed once.
    template <typename Window, typename Records>
    static Window* AddedAndRefreshed(void (*add)(), const std::array<QPointer<Window>, std::tuple_size_v<Records>>& windows,
                                     Records& records, int slot)
    {
        Window* window = Added(add, windows, records, slot);
        if (window == nullptr)
            return nullptr;
        QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return records[slot].HasData && !TransferBusy; }, 20000));
        QCoreApplication::processEvents();
        return window;
    }

    static frmMeasure* JudgedMeasureWindow()
    {
        frmMeasure* window = AddedAndRefreshed(AddNewMeasureForm, frmMeasureWin, MeasureWin, 0);
        if (window == nullptr)
            return nullptr;
        // Every item judged, with limits of the widest forms: half of them below the value
        // ("-100.000mV", "-100.000KHz", "-100.000us", "-100.00%"), so that they fail over
        // their limit, half above it ("900.000V", "900.000MHz", "900.000ms", "900.00%").
        for (int k = 0; k < MeasureItemCount; ++k) {
            std::pair<double, double> limits{-0.1, 900};
            if (MeasureItems[k].Unit == MeasureUnit::Frequency)
                limits = {-1e5, 9e8};
            else if (MeasureItems[k].Unit == MeasureUnit::Time)
                limits = {-1e-4, 0.9};
            else if (MeasureItems[k].Unit == MeasureUnit::Percent)
                limits = {-1, 9};
            PassFailItem& item = MeasureWin[0].Items.Item[k];
            item.Enabled = true;
            item.UnderLimit = item.OverLimit = k % 2 == 0 ? limits.first : limits.second;
        }
        window->DispMeasure(0);
        return window;
    }

protected:
    ModalAnswerer answerer;

private:
    QTemporaryDir settingsFolder;
    // The files a row opens.
    QTemporaryDir files;
    std::unique_ptr<SimulatedInstrument> instrument;
};

struct FitRow {
    const char* name;
    // Opens the window as a user does and looks at it while it is open.
    std::function<void(WindowFitTest&, const Look&)> open;
};

const FitRow FitRows[] = {
    {"frame",
     [](WindowFitTest&, const Look& look) { look(MainForm); }},
    {"controller pane",
     [](WindowFitTest&, const Look& look) {
         WindowFitTest::DownloadedController();
         look(WindowFitTest::Frame().ControllerPane);
     }},
    {"data browser pane",
     [](WindowFitTest&, const Look& look) {
         AddNewWaveForm();
         AddNewMeasureForm();
         AddNewDataForm();
         QCoreApplication::processEvents();
         look(WindowFitTest::Frame().DataSheetPane);
     }},
    {"waveform window",
     [](WindowFitTest&, const Look& look) {
         look(WindowFitTest::AddedAndRefreshed(AddNewWaveForm, frmWaveWin, WaveWin, 0));
     }},
    {"measurement window",
     [](WindowFitTest&, const Look& look) { look(WindowFitTest::JudgedMeasureWindow()); }},
    {"data window",
     [](WindowFitTest&, const Look& look) {
         look(WindowFitTest::AddedAndRefreshed(AddNewDataForm, frmDataWin, DataWin, 0));
     }},
    {"pass/fail dialog",
     [](WindowFitTest& test, const Look& look) {
         frmMeasure* window = WindowFitTest::JudgedMeasureWindow();
         ASSERT_NE(window, nullptr);
         test.InDialog([window] { QTest::mouseClick(window->cmdPassFailed, Qt::LeftButton); }, look);
     }},
    {"options dialog",
     [](WindowFitTest& test, const Look& look) {
         test.InDialog([] { WindowFitTest::Frame().mnuToolsOptions->trigger(); },
                           [&](QWidget* dialog) {
                               // Each page of the tab strip in turn.
                               auto* tabs = dialog->findChild<QTabBar*>();
                               for (int page = 0; tabs != nullptr && page < tabs->count(); ++page) {
                                   tabs->setCurrentIndex(page);
                                   look(dialog);
                               }
                           });
     }},
    {"about box",
     [](WindowFitTest& test, const Look& look) {
         test.InDialog([] { WindowFitTest::Frame().mnuHelpAbout->trigger(); }, look);
     }},
    {"system information dialog",
     [](WindowFitTest& test, const Look& look) {
         // As the about box's button opens it.
         test.InDialog(
             [] { ShowSystemInformation(MainForm, GatherSystemInformation(WindowFitTest::Language()), WindowFitTest::Language()); },
             look);
     }},
    {"splash window",
     [](WindowFitTest&, const Look& look) {
         frmSplash splash;
         splash.Form_Load(WindowFitTest::Language());
         splash.show();
         look(&splash);
     }},
    {"new document chooser",
     [](WindowFitTest& test, const Look& look) {
         test.InDialog([] { WindowFitTest::Frame().mnuFileNew->trigger(); }, look);
     }},
    {"open document chooser",
     [](WindowFitTest& test, const Look& look) {
         test.InDialog([] { WindowFitTest::Frame().mnuFileOpen->trigger(); }, look);
     }},
    {"value dialog",
     [](WindowFitTest& test, const Look& look) {
         WindowFitTest::DownloadedController();
         // A typed value with its unit buttons, a list, and the analyser's threshold list.
         for (const auto& [group, item] : {std::pair{GroupCh1, 4}, std::pair{GroupCh1, 7}, std::pair{GroupLa, 11}})
             test.InDialog([group, item] { WindowFitTest::Activate(group, item); }, look);
     }},
    {"adjust dialog",
     [](WindowFitTest& test, const Look& look) {
         WindowFitTest::DownloadedController();
         test.InDialog([] { WindowFitTest::Activate(GroupCh1, 3); }, look);
     }},
    {"progress window",
     [](WindowFitTest&, const Look& look) {
         bool seen = false;
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, [&] {
             frmPrgress* progress = LoadedProgressWindow();
             if (!seen && progress != nullptr && progress->isVisible()) {
                 seen = true;
                 look(progress);
             }
         });
         poll.start(1);
         WindowFitTest::AddedAndRefreshed(AddNewDataForm, frmDataWin, DataWin, 0);
         EXPECT_TRUE(seen);
     }},
    {"record-replay window",
     [](WindowFitTest& test, const Look& look) {
         frmRecordPlay* window = WindowFitTest::Added(AddNewRecordForm, frmReplayWin, ReplayWin, 0);
         ASSERT_NE(window, nullptr);
         const int frames = 20;
         const QByteArray body = FramesBody(frames, [](int k, int i) { return 25 + (k + i) % 200; });
         test.ChooseFile(window->cmdRun, "sample.rcd", RecordFileBytes(SampleHeader(frames), body));
         ASSERT_TRUE(ReplayWin[0].FileLoaded);
         look(window);
     }},
    {"virtual panel",
     [](WindowFitTest& test, const Look& look) {
         // Over the USB link the controller's last node opens the panel, looked at once it
         // mirrors the instrument's screen.
         WindowFitTest::DownloadedController();
         test.InDialog([] { DoubleClickNode(CtrlRootNode->child(CtrlRootNode->childCount() - 1)); },
                       [&](QWidget* dialog) {
                           auto* panel = qobject_cast<frmV_Panel*>(dialog);
                           ASSERT_NE(panel, nullptr);
                           const QImage blank = panel->PanelWavePic->Picture;
                           EXPECT_TRUE(QTest::qWaitFor([&] { return panel->PanelWavePic->Picture != blank; }));
                           look(panel);
                       });
     }},
    {"virtual keyboard",
     [](WindowFitTest& test, const Look& look) {
         // What the same node opens over a serial link.
         test.InDialog([] { FrameHooks.ShowVirtualPanel(false); }, [&](QWidget* dialog) {
             ASSERT_NE(qobject_cast<frmV_Key*>(dialog), nullptr);
             look(dialog);
         });
     }},
    {"page setup dialog",
     [](WindowFitTest& test, const Look& look) {
         test.InDialog([] { WindowFitTest::Frame().mnuFilePageSetup->trigger(); }, look);
     }},
    {"memory-waveform window",
     [](WindowFitTest& test, const Look& look) {
         frmOpenWaveform* window = WindowFitTest::Added(AddNewMemoryWaveForm, frmMemWave, MemWave, 0);
         ASSERT_NE(window, nullptr);
         // Both channels with the analyser, then both channels of an ALTERNATION capture:
         // the two arrangements of the value bar.
         WfmFixture edge;
         edge.points = 16384;
         edge.laEnabled = 1;
         // Its 16 lines one above the other, as the instrument places them.
         edge.laChannelMask = -1;
         for (std::uint8_t k = 0; k < 16; ++k)
             edge.laChannelPosition[k] = k;
         test.ChooseFile(window->FlatBttn1, "edge.wfm", edge.FillBlocks().Bytes());
         ASSERT_TRUE(MemWave[0].LaOn);
         look(window);
         WfmFixture alternation;
         alternation.triggerMode = 4;
         alternation.ch2Points = alternation.points;
         alternation.ch2TimeScalePs = alternation.timeScalePs;
         alternation.ch2SampleRate = alternation.sampleRate;
         test.ChooseFile(window->FlatBttn1, "alternation.wfm", alternation.FillBlocks().Bytes());
         ASSERT_TRUE(MemWave[0].Alternation);
         look(window);
     }},
};

// Texts that fit no face of the designed metrics at the designed size: the measurement list
// gives its five columns equal widths (70 pixels at the designed size), too narrow for the
// verdicts and for the longer names beside their pictures. Each shows whole in a wider window.
struct Unfittable {
    const char* control;
    const char16_t* text;
};

constexpr Unfittable Unfittables[] = {
    {"frmMeasure/MeasureView", u"Fail [Under Limit]"},
    {"frmMeasure/MeasureView", u"Fail [Over Limit]"},
    {"frmMeasure/MeasureView", u"失败 [低于下限]"},
    {"frmMeasure/MeasureView", u"失败 [高于上限]"},
    {"frmMeasure/MeasureView", u"Frequency"},
    {"frmMeasure/MeasureView", u"Rise Time"},
    {"frmMeasure/MeasureView", u"Fall Time"},
    {"frmMeasure/MeasureView", u"+Pulse Width"},
    {"frmMeasure/MeasureView", u"-Pulse Width"},
    {"frmMeasure/MeasureView", u"均方根值"},
    {"frmMeasure/MeasureView", u"上升时间"},
    {"frmMeasure/MeasureView", u"下降时间"},
};

bool IsUnfittable(const UnfitText& text)
{
    return std::any_of(std::begin(Unfittables), std::end(Unfittables), [&](const Unfittable& known) {
        return text.control == QLatin1String(known.control) && text.text == QString::fromUtf16(known.text);
    });
}

// The first and last pixel rows of `frame`'s top border as the style draws it, looked for near
// the right edge, where no title stands; {-1, -1} when it draws none there.
std::pair<int, int> TopBorderRows(QGroupBox* frame)
{
    QImage image(frame->size(), QImage::Format_RGB32);
    frame->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const int x = frame->width() - 4;
    const QRgb background = image.pixel(x, frame->height() / 2);
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < frame->height() / 2; ++y) {
        if (image.pixel(x, y) != background)
            rows = {rows.first < 0 ? y : rows.first, y};
        else if (rows.first >= 0)
            break;
    }
    return rows;
}

// The check boxes and option buttons of `window` that stand on the top border of their frame.
std::vector<std::string> BoxesOnFrameBorders(QWidget* window)
{
    std::vector<std::string> found;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->isVisibleTo(window))
            continue;
        const auto [first, last] = TopBorderRows(frame);
        for (QAbstractButton* box : frame->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if ((qobject_cast<QCheckBox*>(box) != nullptr || qobject_cast<QRadioButton*>(box) != nullptr)
                && box->isVisibleTo(window) && first >= 0 && box->y() <= last && box->geometry().bottom() >= first)
                found.push_back((frame->objectName() + QLatin1Char('/') + box->objectName()).toStdString());
        }
    }
    return found;
}

TEST_P(WindowFitTest, EveryCaptionFitsAndEveryBoxClearsItsFrameAtTheDesignedSize)
{
    const FitRow& row = FitRows[std::get<0>(GetParam())];
    int looked = 0;
    row.open(*this, [&](QWidget* window) {
        ASSERT_NE(window, nullptr);
        ++looked;
        // The frame's panes and child windows have rows of their own.
        std::vector<QWidget*> skipped;
        if (window == MainForm)
            skipped = {Frame().MdiArea, Frame().ControllerPane, Frame().DataSheetPane};
        QWidget* shown = window->parentWidget() != nullptr && qobject_cast<QMdiSubWindow*>(window->parentWidget())
                             ? window->parentWidget()
                             : window;
        if (const char* folder = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER")) {
            QString name = QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('_'))
                               .replace(QLatin1Char('/'), QLatin1Char('_'));
            shown->grab().save(QStringLiteral("%1/%2_%3_%4.png")
                                   .arg(QString::fromLocal8Bit(folder), name, Language() == 0 ? "zh" : "en")
                                   .arg(looked));
        }
        std::vector<UnfitText> unfit = TextsThatDoNotFit(window, skipped);
        std::erase_if(unfit, IsUnfittable);
        EXPECT_TRUE(unfit.empty()) << Described(unfit);
        EXPECT_EQ(BoxesOnFrameBorders(window), std::vector<std::string>{});
    });
    EXPECT_GT(looked, 0);
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    std::string name = FitRows[std::get<0>(info.param)].name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name + (std::get<1>(info.param) == 0 ? "_Chinese" : "_English");
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFitTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(FitRows))),
                                            ::testing::Values(0, 1)),
                         RowName);

class PaneTreeTest : public WindowFitTest {
protected:
    // Every shown node of `tree` is whole: its one column is as wide as its widest node, wider
    // than the pane here, and the sideways scroll reaches the column's end.
    static void ExpectEveryNodeWholeAndReached(QTreeWidget* tree)
    {
        QCoreApplication::processEvents();
        EXPECT_GT(tree->columnWidth(0), tree->viewport()->width());
        const std::vector<UnfitText> unfit = TextsThatDoNotFit(tree);
        EXPECT_TRUE(unfit.empty()) << Described(unfit);
        QScrollBar* sideways = tree->horizontalScrollBar();
        EXPECT_GE(sideways->maximum() + tree->viewport()->width(), tree->columnWidth(0));
        sideways->setValue(sideways->maximum());
        EXPECT_LE(tree->header()->sectionViewportPosition(0) + tree->columnWidth(0), tree->viewport()->width());
    }
};

TEST_P(PaneTreeTest, TheControllerTreeShowsEveryNodeWholeAndScrollsSidewaysToTheWidest)
{
    EXPECT_EQ(Frame().ControllerPane->width(), TwipsToPixels(3000));
    ExpectEveryNodeWholeAndReached(DownloadedController()->CtrlTreeView);
}

TEST_P(PaneTreeTest, TheBrowserTreeShowsALongWindowNameWholeAndScrollsSidewaysToIt)
{
    AddNewWaveForm();
    AddNewDataForm();
    QCoreApplication::processEvents();
    QTreeWidget* tree = DataBrowser()->DataSheetTree;
    QTreeWidgetItem* node = SheetNode->child(0);
    ASSERT_NE(node, nullptr);
    // Renamed as a user renames it: the label edited in place.
    tree->setCurrentItem(node);
    tree->editItem(node, 0);
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Waveform of the second amplifier stage, 10 kHz"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(node->text(0), QStringLiteral("Waveform of the second amplifier stage, 10 kHz"));
    ExpectEveryNodeWholeAndReached(tree);
}

// Suites that run once a language are named by it.
std::string LanguageName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return std::get<1>(info.param) == 0 ? "Chinese" : "English";
}

INSTANTIATE_TEST_SUITE_P(Panes, PaneTreeTest, ::testing::Combine(::testing::Values(0), ::testing::Values(0, 1)),
                         LanguageName);

// The settings lines of the data and the measurement windows at their designed size: the
// longest texts they carry show whole inside the label's frame, a few pixels clear of it.
class SettingsLineTest : public WindowFitTest {};

TEST_P(SettingsLineTest, TheLongestSettingsLinesShowWholeInsideTheirLabels)
{
    constexpr int Clearance = 3;
    struct Line {
        QLabel* label;
        QString text;
    };
    frmData* data = Added(AddNewDataForm, frmDataWin, DataWin, 0);
    frmMeasure* measure = Added(AddNewMeasureForm, frmMeasureWin, MeasureWin, 0);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(measure, nullptr);
    // The C locale's short date is the longest; "May" is its widest month. The widest line
    // comes last, and stays on the label for the screenshots.
    std::vector<Line> lines;
    for (const char* date : {"24 Dec 2026", "28 May 2026"}) {
        const QString tail = QStringLiteral("  [Date:%1]").arg(QLatin1String(date));
        for (const char* head : {"CH1 5.00mV  50.00ns 1.000GSa", "CH2 10.0mV  500.0us 250.0MSa"}) {
            lines.push_back({data->SettingLabel, QLatin1String(head) + QStringLiteral("  Size=600") + tail});
            lines.push_back({measure->SettingLabel, QLatin1String(head) + tail});
        }
    }
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text.toStdString());
        line.label->setText(line.text);
        QWidget* window = line.label->parentWidget();
        ASSERT_TRUE(window->rect().contains(line.label->geometry()));
        const QRect room = LabelTextRoom(*line.label);
        const int textEnd = room.left() + line.label->fontMetrics().horizontalAdvance(line.text);
        EXPECT_LE(textEnd + Clearance, room.right()) << window->objectName().toStdString();
    }
    if (const char* folder = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER")) {
        for (QWidget* window : {static_cast<QWidget*>(data), static_cast<QWidget*>(measure)})
            window->parentWidget()->grab().save(QStringLiteral("%1/settings_line_%2_%3.png")
                                                    .arg(QString::fromLocal8Bit(folder), window->objectName(),
                                                         Language() == 0 ? "zh" : "en"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsLineTest, ::testing::Combine(::testing::Values(0), ::testing::Values(0, 1)),
                         LanguageName);

// Every window kind prints on what File, Page Setup chose through the dialog's own controls:
// a PDF file here. Each page holds the one picture the window exports at the print size, pixel
// for pixel, at its place in inches from the paper's corner, on the paper and orientation
// chosen.
class PrintedPageTest : public WindowFitTest {
protected:
    void SetUp() override
    {
        WindowFitTest::SetUp();
        ChoosePage({.pdf = Pdf()});
    }

    void TearDown() override
    {
        RestoreLetterPaper();
        WindowFitTest::TearDown();
    }

    QString Pdf() const { return FilePath("page.pdf"); }

    void ChoosePage(const PageSetupChoice& choice)
    {
        ASSERT_TRUE(AnswerPageSetup(answerer, choice, [] { Frame().mnuFilePageSetup->trigger(); }).answered);
    }

    // The bitmap that `exportButton` saves, after which `printButton` prints the page anew.
    QImage ExportedThenPrinted(QWidget* exportButton, QWidget* printButton)
    {
        const QString bitmap = FilePath("exported.bmp");
        QFile::remove(bitmap);
        QFile::remove(Pdf());
        ClickAndChoose(exportButton, bitmap);
        QTest::mouseClick(printButton, Qt::LeftButton);
        return QImage(bitmap);
    }

    // The same at the print zoom, 200% chosen from the zoom box's list: a 700 x 500 bitmap.
    QImage ExportedThenPrintedAtZoomTwo(QComboBox* zoom, QWidget* exportButton, QWidget* printButton)
    {
        const int item = zoom->findText(QStringLiteral("200%"));
        zoom->setCurrentIndex(item);
        emit zoom->activated(item);
        const QImage bitmap = ExportedThenPrinted(exportButton, printButton);
        EXPECT_EQ(bitmap.size(), QSize(700, 500));
        return bitmap;
    }
};

TEST_P(PrintedPageTest, EveryWindowPrintsOnThePageSetupsChoiceThePictureItExportsAtThePrintSize)
{
    frmWave* wave = AddedAndRefreshed(AddNewWaveForm, frmWaveWin, WaveWin, 0);
    ASSERT_NE(wave, nullptr);
    if (wave->BestFitChk->isChecked())
        wave->BestFitChk->click();
    const QImage waveBitmap = ExportedThenPrintedAtZoomTwo(wave->ZoomCombo, wave->cmdExport, wave->cmdPrint);
    EXPECT_TRUE(PrintedPicture(Pdf(), waveBitmap, 1.1)) << "waveform window";

    frmOpenWaveform* memory = Added(AddNewMemoryWaveForm, frmMemWave, MemWave, 0);
    ASSERT_NE(memory, nullptr);
    WfmFixture both;
    both.ch2Points = both.points;
    ChooseFile(memory->FlatBttn1, "both.wfm", both.FillBlocks().Bytes());
    const QImage memoryBitmap = ExportedThenPrintedAtZoomTwo(memory->ZoomCombo, memory->FlatBttn4, memory->cmdPrint);
    EXPECT_TRUE(PrintedPicture(Pdf(), memoryBitmap, 1.1)) << "memory-waveform window";

    frmRecordPlay* replay = Added(AddNewRecordForm, frmReplayWin, ReplayWin, 0);
    ASSERT_NE(replay, nullptr);
    const int frames = 20;
    const QByteArray body = FramesBody(frames, [](int k, int i) { return 25 + (k + i) % 200; });
    ChooseFile(replay->cmdRun, "sample.rcd", RecordFileBytes(SampleHeader(frames), body));
    // The replay has no zoom: its window sized so that the picture shows at the print size.
    QWidget* child = replay->parentWidget();
    child->resize(child->size() + QSize(700, 500) - replay->RecordWavePic->size());
    QCoreApplication::processEvents();
    ASSERT_EQ(replay->RecordWavePic->size(), QSize(700, 500));
    const QImage replayBitmap = ExportedThenPrinted(replay->FlatBttn1, replay->FlatBttn2);
    EXPECT_TRUE(PrintedPicture(Pdf(), replayBitmap, 1.1)) << "record-replay window";

    // The panel is modal: it mirrors a frame, stops, exports and prints from its own loop.
    QImage panelBitmap;
    bool panelShown = false;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* panel = qobject_cast<frmV_Panel*>(dialog);
        if (panel == nullptr || panelShown)
            return;
        panelShown = true;
        QTimer::singleShot(0, panel, [&, panel] {
            const QImage blank = panel->PanelWavePic->Picture;
            EXPECT_TRUE(QTest::qWaitFor([&] { return panel->PanelWavePic->Picture != blank; }));
            QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
            QTest::qWait(300);
            panelBitmap = ExportedThenPrinted(panel->cmdExport, panel->cmdPrint);
            panel->reject();
        });
    });
    FrameHooks.ShowVirtualPanel(true);
    answerer.SetDialogHandler(nullptr);
    ASSERT_TRUE(panelShown);
    EXPECT_EQ(panelBitmap.size(), QSize(320, 234));
    EXPECT_TRUE(PrintedPicture(Pdf(), panelBitmap, 1.1)) << "virtual panel";

    // Another paper and orientation: the print and the preview take them, the picture at the
    // same inches from the paper's corner.
    const QSizeF a4Landscape = QPageSize(QPageSize::A4).size(QPageSize::Inch).transposed();
    const QString a4 = FilePath("a4.pdf");
    ChoosePage({.pdf = a4, .paper = QPageSize::A4, .orientation = QPageLayout::Landscape});
    QTest::mouseClick(wave->cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(PrintedPicture(a4, waveBitmap, 1.1, a4Landscape));
    QTest::mouseClick(wave->cmdPreview, Qt::LeftButton);
    QPrintPreviewDialog* preview = ShownPreview();
    ASSERT_NE(preview, nullptr);
    // Its tool bar shows the page as it is, in the toolkit's words of the language in use.
    QAbstractButton* landscape = PreviewOrientationButton(*preview, QPageLayout::Landscape);
    ASSERT_NE(landscape, nullptr);
    EXPECT_TRUE(landscape->isChecked());
    const QString previewed = FilePath("preview.pdf");
    PrintPreviewTo(*preview, previewed);
    EXPECT_TRUE(PrintedPicture(previewed, waveBitmap, 0.6, a4Landscape));
    ReleaseReport(ReportWave);
    if (const char* folder = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER"))
        RenderedPage(a4, 100).save(QStringLiteral("%1/printed_a4_landscape_%2.png")
                                       .arg(QString::fromLocal8Bit(folder), Language() == 0 ? "zh" : "en"));
    EXPECT_TRUE(answerer.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Printing, PrintedPageTest, ::testing::Combine(::testing::Values(0), ::testing::Values(0, 1)),
                         LanguageName);

} // namespace
