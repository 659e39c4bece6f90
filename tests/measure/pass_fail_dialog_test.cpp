// The pass/fail limits dialog offscreen: typing and choosing limits with the clamps and the
// entry check, the enabled flag, and OK, Cancel and the close button.
#include "measure/pass_fail_dialog.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "modal_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Index of the record in MeasureWin that every dialog test here uses. The same number goes to the
// dialog as text through Tag, so the record prepared in SetUp and the one the dialog edits must
// stay the same.
constexpr int Slot = 2;

// Replaces the box's text by typing `text` into it, key by key.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    // Emptying the box is a text change of its own, and each key after it is another. Typing 10
    // therefore passes through the empty text and 1, and the dialog has to cope with both.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

class PassFailDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Language = 1;
        LoadMessageTexts(1);
        LoadMeasureNames(1);
        // The whole record is replaced before it is prepared, because MeasureWin is global and
        // limits or results of an earlier test would otherwise remain.
        MeasureWin[Slot] = MeasureWindowRecord{};
        PrepareNewMeasureRecord(MeasureWin[Slot], Slot, 1);
        SheetModified = false;
    }

    // The dialog shown for the slot, filled by its first tick, with list position `type`.
    std::unique_ptr<frmPassFailed> Open(int type = 0)
    {
        auto dialog = std::make_unique<frmPassFailed>();
        // Set before the dialog is shown, since its first tick fills it for the slot named here.
        dialog->Tag = QString::number(Slot);
        dialog->show();
        // Runs the event loop until the tick has filled the list with its 18 types. On a timeout
        // the caller gets null, which each test asserts against before using the dialog.
        if (!QTest::qWaitFor([&] { return dialog->MTypeCombo->count() == 18; }))
            return nullptr;
        // Choosing the position that is already current emits no change signal in Qt, so type 0
        // can leave the dialog just as the tick filled it.
        dialog->MTypeCombo->setCurrentIndex(type);
        return dialog;
    }

    ModalAnswerer answerer;
};

struct EdgeCase {
    // Also becomes the test's name in the suite, so it must be unique and hold letters, digits or
    // underscores only.
    const char* name;
    // Dialog position of the type; item index; limits and enabled flag before opening.
    int type;
    // Can differ from the dialog position: position 10 edits item 7, while position 16 edits item
    // 16.
    int k;
    // In base units, whatever unit the box shows: 5e-3 appears as 5.000 mV, and 0.4 as 40.00 %.
    double under, over;
    bool enabled;
    std::function<void(frmPassFailed&)> act;
    // Limits of the working copy afterwards; texts and units of both boxes.
    double underAfter, overAfter;
    // The exact text of the box. A typed number that needs no clamp stays as typed, such as 10,
    // while a clamped one is rewritten with decimals, such as 5.000.
    const char* underText;
    const char* underUnit;
    const char* overText;
    const char* overUnit;
    int messages;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EdgeCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PassFailEdgeCases : public PassFailDialogTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PassFailEdgeCases, StoreClampAndShowTheLimits)
{
    const EdgeCase& c = GetParam();
    PassFailItem& item = MeasureWin[Slot].Items.Item[c.k];
    // The limits go into the record before opening, because the dialog edits its own copy,
    // WorkingItems, and a later change here would not reach it.
    item.UnderLimit = c.under;
    item.OverLimit = c.over;
    item.Enabled = c.enabled;
    const auto dialog = Open(c.type);
    ASSERT_NE(dialog, nullptr);

    c.act(*dialog);

    const PassFailItem& working = dialog->WorkingItems.Item[c.k];
    EXPECT_DOUBLE_EQ(working.UnderLimit, c.underAfter);
    EXPECT_DOUBLE_EQ(working.OverLimit, c.overAfter);
    EXPECT_EQ(dialog->UnderNum->text(), QLatin1String(c.underText));
    EXPECT_EQ(dialog->UnderUnit->currentText(), QLatin1String(c.underUnit));
    EXPECT_EQ(dialog->OverNum->text(), QLatin1String(c.overText));
    EXPECT_EQ(dialog->OverUnit->currentText(), QLatin1String(c.overUnit));
    // An assertion rather than an expectation, so that a missing message ends the test before
    // Messages()[0] is read.
    ASSERT_EQ(static_cast<int>(answerer.Messages().size()), c.messages);
    if (c.messages > 0) {
        EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Invalid Numeric!"));
        EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    }
    // Nothing reaches the record before OK.
    EXPECT_DOUBLE_EQ(MeasureWin[Slot].Items.Item[c.k].UnderLimit, c.under);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PassFailEdgeCases,
    ::testing::Values(
        EdgeCase{"LowerAboveUpperTakesTheUpper", 0, 0, 1, 2, true,
                 [](frmPassFailed& d) { TypeInto(d.UnderNum, QStringLiteral("3")); }, 2, 2, "2.000", "V",
                 "2.000", "V", 0},
        EdgeCase{"UpperIsClampedOnlyWhenItsBoxIsLeft", 0, 0, 5e-3, 20e-3, true,
                 [](frmPassFailed& d) {
                     TypeInto(d.OverNum, QStringLiteral("1"));
                     // The 1 mV is stored at once although the lower limit is 5 mV. Only the focus
                     // change below raises it to 5 mV.
                     EXPECT_DOUBLE_EQ(d.WorkingItems.Item[0].OverLimit, 1e-3);
                     d.UnderNum->setFocus();
                 },
                 5e-3, 5e-3, "5.000", "mV", "5.000", "mV", 0},
        EdgeCase{"TypingOnToTenMillivoltsStoresTen", 0, 0, 5e-3, 20e-3, true,
                 [](frmPassFailed& d) {
                     // After the first key the upper limit is 1 mV, below the lower limit of 5 mV.
                     // A clamp on each key would rewrite the box before the 0 arrives; waiting
                     // lets 10 mV through.
                     TypeInto(d.OverNum, QStringLiteral("10"));
                     d.UnderNum->setFocus();
                 },
                 5e-3, 10e-3, "5.000", "mV", "10", "mV", 0},
        EdgeCase{"ASmallLowerLimitShowsInMicrovoltsAfterASwitch", 0, 0, 0.0005, 0.2, true,
                 [](frmPassFailed& d) {
                     // Leaving the type and coming back refills the boxes from the working copy,
                     // which picks the unit anew: 0.0005 V becomes 500.000 uV.
                     d.MTypeCombo->setCurrentIndex(1);
                     d.MTypeCombo->setCurrentIndex(0);
                 },
                 0.0005, 0.2, "500.000", "uV", "200.000", "mV", 0},
        EdgeCase{"PercentInHundredths", 16, 16, 0.4, 0.6, true,
                 [](frmPassFailed& d) {
                     EXPECT_EQ(d.OverNum->text(), QStringLiteral("60.00"));
                     // The typed percentage is divided by 100 for storing: 45 gives 0.45, still
                     // above the lower limit of 0.4.
                     TypeInto(d.OverNum, QStringLiteral("45"));
                 },
                 0.4, 0.45, "40.00", "%", "45", "%", 0},
        EdgeCase{"LettersAreRefusedOnce", 0, 0, 1, 2, true,
                 [](frmPassFailed& d) { TypeInto(d.UnderNum, QStringLiteral("x")); }, 1, 2, "", "V",
                 "2.000", "V", 1},
        EdgeCase{"ALoneMinusWaitsAndANegativeLimitIsStored", 0, 0, 1, 2, true,
                 [](frmPassFailed& d) {
                     TypeInto(d.UnderNum, QStringLiteral("-"));
                     EXPECT_DOUBLE_EQ(d.WorkingItems.Item[0].UnderLimit, 1);
                     // Typed without TypeInto, so the keys follow the minus already in the box and
                     // complete -0.5.
                     QTest::keyClicks(d.UnderNum, QStringLiteral("0.5"));
                 },
                 -0.5, 2, "-0.5", "V", "2.000", "V", 0},
        EdgeCase{"ExponentsAndBareFractionsAreNumbers", 10, 7, 1e6, 2e6, true,
                 [](frmPassFailed& d) {
                     // The box is in MHz, so 1e3 is stored as 1e3 x 1e6 = 1e9 Hz. On the way the
                     // text is 1e, an unfinished number that must raise no message.
                     TypeInto(d.OverNum, QStringLiteral("1e3"));
                     TypeInto(d.UnderNum, QStringLiteral(".5"));
                 },
                 0.5e6, 1e9, ".5", "MHz", "1e3", "MHz", 0},
        EdgeCase{"ChangingTheUpperUnitRescalesAndClamps", 0, 0, 0.1, 0.2, true,
                 [](frmPassFailed& d) { d.OverUnit->setCurrentIndex(4); }, 0.1, 0.1, "100.000", "mV", "100.000",
                 "mV", 0},
        EdgeCase{"ANegativeFrequencyShowsUnknownInHertz", 10, 7, -5, 2e6, true, [](frmPassFailed&) {}, -5, 2e6,
                 "???.?", "Hz", "2.000", "MHz", 0}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(LimitNumbers, AcceptSignedDecimalsWithFractionAndExponent)
{
    for (const char* number : {"3", "-0.5", ".5", "1e3", "+2.5E-3", "10."})
        EXPECT_TRUE(IsLimitNumber(QLatin1String(number))) << number;
    for (const char* other : {"", " 1", "inf", "nan", "1,5", "1e", "--5", "0x10", "1 2"})
        EXPECT_FALSE(IsLimitNumber(QLatin1String(other))) << other;
    for (const char* start : {"-", "+", ".", "1e", "2.5e-", "-."})
        EXPECT_TRUE(IsLimitNumberStart(QLatin1String(start))) << start;
    // The empty text is neither a number nor the start of one, so the dialog must let it pass
    // separately: clearing a box in TypeInto raises no message.
    for (const char* other : {"", "x", "1x", "e", "--"})
        EXPECT_FALSE(IsLimitNumberStart(QLatin1String(other))) << other;
}

TEST_F(PassFailDialogTest, ADisabledItemShowsItsLimitsInDisabledBoxesUntilTicked)
{
    const auto dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->EnabledChk->isChecked());
    EXPECT_EQ(dialog->UnderNum->text(), QStringLiteral("100.000"));
    // The list type is spelled out because the pointers have different widget types and the
    // element type could not be deduced from them.
    for (QWidget* box : std::initializer_list<QWidget*>{dialog->UnderNum, dialog->UnderUnit, dialog->UnderPic,
                                                        dialog->OverNum, dialog->OverUnit, dialog->OverPic})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // Clicks near the left edge, on the tick mark. A check box reacts only over its mark and text,
    // so the centre of a wide one could miss.
    QTest::mouseClick(dialog->EnabledChk, Qt::LeftButton, {}, QPoint(5, dialog->EnabledChk->height() / 2));
    EXPECT_TRUE(dialog->WorkingItems.Item[0].Enabled);
    EXPECT_TRUE(dialog->UnderNum->isEnabled());
    EXPECT_TRUE(dialog->OverUnit->isEnabled());
    EXPECT_EQ(dialog->EnabledChk->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(dialog->Frame4->title(), QStringLiteral("Under Limit Setting"));
}

TEST_F(PassFailDialogTest, OnlyOKCopiesBackAndMarksTheSheet)
{
    // Filled in so that the comparison would also notice a copy back that loses the measured value
    // or the result.
    MeasureWin[Slot].Items.Item[0].Value = QStringLiteral("150mV");
    MeasureWin[Slot].Items.Item[0].Result = QStringLiteral("Pass");
    const PassFailItemSet before = MeasureWin[Slot].Items;
    // Reads the record afresh at each call and compares exactly, without tolerance, since
    // untouched limits must be identical.
    const auto same = [&before] {
        for (int k = 0; k < MeasureItemCount; ++k) {
            const PassFailItem& a = before.Item[k];
            const PassFailItem& b = MeasureWin[Slot].Items.Item[k];
            if (a.Value != b.Value || a.Enabled != b.Enabled || a.UnderLimit != b.UnderLimit
                || a.OverLimit != b.OverLimit || a.Result != b.Result)
                return false;
        }
        return true;
    };
    for (const bool byCloseButton : {false, true}) {
        // Starts as true, so that false afterwards proves that this way of closing set it.
        DialogResultOK = true;
        auto dialog = Open(0);
        ASSERT_NE(dialog, nullptr);
        // Changes the working copy, so a copy back by mistake would make the comparison fail.
        dialog->EnabledChk->setChecked(true);
        if (byCloseButton)
            dialog->close();
        else
            dialog->CancelButton->click();
        EXPECT_FALSE(DialogResultOK);
        EXPECT_TRUE(same());
        EXPECT_FALSE(SheetModified);
    }

    auto unchanged = Open(0);
    ASSERT_NE(unchanged, nullptr);
    unchanged->OKButton->click();
    EXPECT_TRUE(DialogResultOK);
    // OK marks the sheet as modified even when no limit was changed.
    EXPECT_TRUE(SheetModified);
    EXPECT_TRUE(same());

    // Enter in the upper box accepts with the upper limit clamped as leaving the box would.
    MeasureWin[Slot].Items.Item[0].Enabled = true;
    // Opened after the item is enabled, because the boxes of a disabled item are disabled and take
    // no typing.
    auto entered = Open(0);
    ASSERT_NE(entered, nullptr);
    TypeInto(entered->OverNum, QStringLiteral("1"));
    QTest::keyClick(entered->OverNum, Qt::Key_Return);
    EXPECT_TRUE(DialogResultOK);
    // The upper limit has taken the value of the lower one, 0.1 V, in the record itself and not
    // just in the working copy.
    EXPECT_DOUBLE_EQ(MeasureWin[Slot].Items.Item[0].OverLimit, 0.1);
}

} // namespace
