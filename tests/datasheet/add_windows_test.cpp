// Adding windows: names by language and slot, the limits, the missing sheet, the reused slot
// and a window that cannot be made.
#include "sheet_fixture.h"

#include "controller/ctrl_settings.h"
#include "datasheet/add_windows.h"
#include "datasheet/sheet_windows.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "modal_answerer.h"
#include "common/interface_texts.h"
#include "waveform/wave_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <ostream>

namespace {

// One expected window name. The text is a char16_t literal so that the Chinese names can stand in
// the table as they are.
struct NameCase {
    SheetKind kind;
    int slot;
    int language;
    const char16_t* name;  // null: no name in that language
};

// gtest finds this by argument lookup, so it has to stay in the namespace of NameCase. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << "kind " << static_cast<int>(c.kind) << " slot " << c.slot << " language " << c.language;
}

class SheetWindowNames : public testing::TestWithParam<NameCase> {};

TEST_P(SheetWindowNames, AreTheKindsNameFollowedByTheSlot)
{
    const NameCase& c = GetParam();
    const std::optional<QString> name = SheetWindowName(c.kind, c.slot, c.language);
    // A missing name must come back as an empty optional, not as an empty text, so the two
    // outcomes are checked apart.
    if (c.name == nullptr)
        EXPECT_FALSE(name.has_value());
    else
        EXPECT_EQ(name.value_or(QString()), QString::fromUtf16(c.name));
}

// The slot is appended without a space, counted from 0. Language 2 is neither of the two known
// ones and is the case that yields no name.
INSTANTIATE_TEST_SUITE_P(AllKinds, SheetWindowNames,
                         testing::Values(NameCase{SheetKind::Waveform, 0, 1, u"Wave0"},
                                         NameCase{SheetKind::Waveform, 15, 0, u"波形15"},
                                         NameCase{SheetKind::Measure, 0, 1, u"Measure0"},
                                         NameCase{SheetKind::Measure, 2, 0, u"测量2"},
                                         NameCase{SheetKind::Data, 1, 1, u"Data1"},
                                         NameCase{SheetKind::Data, 0, 0, u"数据0"},
                                         NameCase{SheetKind::Replay, 0, 1, u"Record0"},
                                         NameCase{SheetKind::Replay, 3, 0, u"录制文件3"},
                                         NameCase{SheetKind::MemWave, 0, 1, u"Memory Wave0"},
                                         NameCase{SheetKind::MemWave, 2, 0, u"波形文件2"},
                                         NameCase{SheetKind::Waveform, 0, 2, nullptr}));

// The count passed in is the number of windows already open. With 16 waveform windows allowed, 15
// still leaves room and 16 is full.
TEST(SheetKindLimits, AcceptTheLastWindowAndRefuseOneMore)
{
    const std::pair<SheetKind, int> limits[] = {{SheetKind::Waveform, 16}, {SheetKind::Measure, 16},
                                                {SheetKind::Data, 16},     {SheetKind::Replay, 4},
                                                {SheetKind::MemWave, 3}};
    for (const auto& [kind, most] : limits) {
        EXPECT_FALSE(SheetKindFull(kind, most - 1)) << static_cast<int>(kind);
        EXPECT_TRUE(SheetKindFull(kind, most)) << static_cast<int>(kind);
        // The arrays have at least one slot more than the limit allows, so the slot just past the
        // last window can still be read, as the test of the seventeenth window does.
        EXPECT_LT(most, KindInfo(kind).Slots) << static_cast<int>(kind);
    }
}

TEST_F(SheetTest, WaveformWindowsAreNamedBySlotInEitherLanguage)
{
    const std::pair<int, QStringList> cases[] = {
        {1, {QStringLiteral("Wave0"), QStringLiteral("Wave1"), QStringLiteral("Wave2")}},
        {0, {QStringLiteral("波形0"), QStringLiteral("波形1"), QStringLiteral("波形2")}},
    };
    for (const auto& [language, names] : cases) {
        // gtest has already called SetUp once. Each pass calls the pair again so that the second
        // language starts without windows, which means the fixture must stand being set up and
        // torn down repeatedly.
        SetUp();
        LoadBrowser(language);
        for (int i = 0; i < names.size(); ++i)
            Button("AddNewWaveform")->trigger();
        // Both counts are asserted because the loop below indexes the nodes by slot.
        ASSERT_EQ(WaveWinCount, names.size());
        ASSERT_EQ(WindowNodes().size(), names.size());
        for (int slot = 0; slot < names.size(); ++slot) {
            EXPECT_EQ(WaveWin[slot].Name, names[slot]);
            // A slot number ties together the record, the node under the sheet and the window. All
            // three are checked for the same slot, and the window's Tag carries that number as
            // text.
            EXPECT_EQ(WaveWin[slot].SheetNode, WindowNodes()[slot]);
            EXPECT_EQ(WindowNodes()[slot]->text(0), names[slot]);
            EXPECT_EQ(WindowNodes()[slot]->data(0, NodeImageRole).toInt(), 3);
            ASSERT_NE(frmWaveWin[slot], nullptr);
            EXPECT_EQ(frmWaveWin[slot]->Tag, QString::number(slot));
            EXPECT_EQ(ChildOf(frmWaveWin[slot])->windowTitle(), names[slot]);
        }
        EXPECT_TRUE(SheetModified);
        TearDown();
    }
}

TEST_F(SheetTest, SeventeenthWaveformWindowIsRefusedWithTheLimitMessage)
{
    LoadBrowser(1);
    // The refusal opens a message box that would wait for a click. The answerer closes it and
    // keeps its text and icon.
    ModalAnswerer answerer;
    for (int i = 0; i < 16; ++i)
        AddNewWaveForm();
    EXPECT_EQ(WaveWinCount, 16);
    // The sixteenth window is the last allowed one and must still open without a message.
    EXPECT_TRUE(answerer.Messages().empty());

    // The sixteen additions have set the flag, so it is cleared here to show that a refused window
    // leaves the sheet unmodified.
    SheetModified = false;
    AddNewWaveForm();
    EXPECT_EQ(WaveWinCount, 16);
    EXPECT_EQ(WindowNodes().size(), 16);
    EXPECT_EQ(frmWaveWin[16], nullptr);
    EXPECT_FALSE(SheetModified);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Exceed maximum file numbers limit!"));
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
}

TEST_F(SheetTest, WithoutASheetNodeAddingIsRefusedAndTheThreeButtonsAreDisabled)
{
    LoadBrowser(1);
    EXPECT_TRUE(Button("AddNewWaveform")->isEnabled());
    // The sheet node leaves the tree as a removal of the sheet takes it.
    std::unique_ptr<QTreeWidgetItem> removed(SheetNode);
    // removeChild hands the item back without deleting it, so `removed` owns it from here on and
    // frees it at the end of the test.
    BrowserRootNode->removeChild(SheetNode);

    ModalAnswerer answerer;
    AddNewWaveForm();
    EXPECT_EQ(WaveWinCount, 0);
    EXPECT_FALSE(SheetModified);
    // The detached node still exists, so its child count shows that no window was hung under it
    // unseen.
    EXPECT_EQ(removed->childCount(), 0);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Please Open or Creat a Data Sheet First!"));
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
    // Waveform, measure and data windows belong to the sheet and need its node. Recordings and
    // memory waveforms do not, so their buttons stay enabled.
    for (const char* key : {"AddNewWaveform", "AddNewMeasure", "AddNewData"})
        EXPECT_FALSE(Button(key)->isEnabled()) << key;
    for (const char* key : {"AddNewRecord", "AddNewMemoryWaveform"})
        EXPECT_TRUE(Button(key)->isEnabled()) << key;
}

TEST_F(SheetTest, BeforeTheBrowserLoadsThereIsNoSheet)
{
    // LoadBrowser is left out on purpose, so there is no sheet node yet.
    EXPECT_FALSE(DataSheetExists());
    EXPECT_FALSE(Button("AddNewWaveform")->isEnabled());
}

TEST_F(SheetTest, AReusedWaveformSlotKeepsItsSnapshotAndResetsTheDisplayChoices)
{
    // With no window open, the next one takes slot 0, so this is the record it will reuse. The
    // display choices are set to the opposite of what a new window starts with, so that a missed
    // reset shows.
    WaveWindowRecord& earlier = WaveWin[0];
    earlier.Name = QStringLiteral("Earlier");
    earlier.HasData = true;
    earlier.ColorMode = false;
    earlier.GridOn = false;
    earlier.BestFit = false;
    earlier.SplitScreen = true;
    earlier.SelCh2 = true;
    earlier.ShownCh2 = true;
    earlier.TriggerMode = QStringLiteral("ALTERNATION");
    earlier.Ch2Data = {0, 10, 20, 30};
    earlier.Ch2VoltDivText = QStringLiteral("500mV");
    LoadBrowser(1);
    CtrlSettings.Ch2Display = SettingValueNames[WordOn];

    AddNewWaveForm();
    // The window finishes opening in the event loop, after AddNewWaveForm has returned, so the
    // record is read once that is done.
    ASSERT_TRUE(WaitUntilOpen(0));
    const WaveWindowRecord& record = WaveWin[0];
    EXPECT_EQ(record.Name, QStringLiteral("Wave0"));
    // HasData and the display choices start afresh, while the trace selection, the trigger mode
    // and the CH2 samples with their scale are kept. HasData is false although the old samples are
    // still in the record.
    EXPECT_FALSE(record.HasData);
    EXPECT_TRUE(record.ColorMode);
    EXPECT_TRUE(record.GridOn);
    EXPECT_TRUE(record.BestFit);
    EXPECT_FALSE(record.SplitScreen);
    EXPECT_TRUE(record.SelCh2);
    EXPECT_TRUE(record.ShownCh2);
    EXPECT_EQ(record.TriggerMode, QStringLiteral("ALTERNATION"));
    EXPECT_EQ(record.Ch2Data, (WaveSamples{0, 10, 20, 30}));
    EXPECT_EQ(record.Ch2VoltDivText, QStringLiteral("500mV"));
    // The kept selection shows in the trace boxes.
    EXPECT_TRUE(frmWaveWin[0]->ChkCH[1]->isChecked());
}

// Without the analyser three trace boxes stand 24 pixels apart. With it a fourth one is shown and
// the gap shrinks to 16. The third box is at twice the gap, 48 or 32 pixels below the first.
TEST_F(SheetTest, ANewWaveformWindowLaysOutItsTraceBoxesByTheLogicAnalyser)
{
    struct Case {
        bool hasLA;
        const char* mathWord;
        int gap;
        bool laShown;
        bool mathEnabled;
    };
    for (const Case c : {Case{false, "OFF", 24, false, false}, Case{true, "ON", 16, true, true}}) {
        // As in the naming test, each pass needs a fresh fixture because both use slot 0.
        SetUp();
        LoadBrowser(1);
        ScopeHasLA = c.hasLA;
        CtrlSettings.MathDisplay = QLatin1String(c.mathWord);
        AddNewWaveForm();
        const frmWave* window = frmWaveWin[0];
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ChkCH[1]->y() - window->ChkCH[0]->y(), c.gap) << c.hasLA;
        EXPECT_EQ(window->ChkCH[2]->y() - window->ChkCH[0]->y(), 2 * c.gap) << c.hasLA;
        // isVisibleTo asks whether the box would show if its frame did, so the result does not
        // depend on whether the window itself is on screen.
        EXPECT_EQ(window->ChkCH[3]->isVisibleTo(window->Frame1), c.laShown) << c.hasLA;
        EXPECT_EQ(window->ChkCH[3]->isEnabled(), c.hasLA) << c.hasLA;
        EXPECT_EQ(window->ChkCH[2]->isEnabled(), c.mathEnabled) << c.mathWord;
        // Math being on in the settings makes its box available but does not tick it.
        EXPECT_FALSE(window->ChkCH[2]->isChecked());
        EXPECT_EQ(window->picRefreshProgress->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(window->LblRefreshText->palette().color(QPalette::WindowText), QColor(255, 255, 192));
        EXPECT_EQ(window->LblRefreshValue->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        TearDown();
    }
}

TEST_F(SheetTest, OpenWaveformWindowsFollowALogicAnalyserFoundByTheConnection)
{
    LoadBrowser(1);
    AddNewWaveForm();
    AddNewWaveForm();
    // Both windows have to be open before the analyser changes, and qWaitFor keeps the event loop
    // running until then.
    ASSERT_TRUE(QTest::qWaitFor([] { return WaveWin[0].InUse && WaveWin[1].InUse; }));
    // Both directions are tried, since the layout has to come back to the wide gap and hide the
    // fourth box when a scope without the analyser follows.
    for (const bool hasLA : {true, false}) {
        SetLogicAnalyzerUI(hasLA);
        for (int slot = 0; slot < 2; ++slot) {
            const frmWave* window = frmWaveWin[slot];
            EXPECT_EQ(window->ChkCH[1]->y() - window->ChkCH[0]->y(), hasLA ? 16 : 24) << slot;
            EXPECT_EQ(window->ChkCH[3]->isVisibleTo(window->Frame1), hasLA) << slot;
        }
    }
}

TEST_F(SheetTest, AWindowThatCannotBeMadeDoesNotTakeItsSlot)
{
    LoadBrowser(1);
    // A window needs an area to stand in, so taking the area away makes its creation fail.
    SetSheetWindowArea(nullptr);
    ModalAnswerer answerer;
    AddNewWaveForm();
    // Count, node and record are left as if nothing had been added, so the slot stays free. The
    // sheet does count as modified, unlike after a refusal by the limit, and the message has the
    // information icon, not the warning one.
    EXPECT_EQ(WaveWinCount, 0);
    EXPECT_TRUE(WindowNodes().isEmpty());
    EXPECT_EQ(WaveWin[0].SheetNode, nullptr);
    EXPECT_TRUE(SheetModified);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Information);

    // With the area back, the next window gets slot 0 and the name Wave0, which proves that the
    // failed attempt used up no number.
    SetSheetWindowArea(area);
    AddNewWaveForm();
    EXPECT_EQ(WaveWinCount, 1);
    EXPECT_EQ(WindowNodes().size(), 1);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("Wave0"));
}

} // namespace
