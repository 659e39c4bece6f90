// Checks the value dialog offscreen beside the simulated instrument, opened from the
// controller tree as a user opens it: the number check, the unit buttons, the threshold
// presets, the keys, Cancel, the captions, the modified mark and the clamp box after the
// close.
#include "controller_window_test.h"

#include "settingdlg/channel_settings.h"
#include "settingdlg/setting_dialog_texts.h"

#include "values/reply_parsing.h"

#include <QMessageBox>

#include <algorithm>

namespace {

// Works the value dialog with typed text, clicks and keys, and checks when it closes, what it
// refuses and what reaches the record, the tree and the instrument. A script passed to
// AnswerValueDialog acts while the dialog is open, and the checks after Activate see the state
// once it has closed. A refused text leaves the dialog open, so a script has to follow it with a
// valid number or a Cancel. The caption test differs in building the dialogs directly, without
// showing them.
class CtrlDialogTest : public ControllerWindowTest {};

TEST_F(CtrlDialogTest, ATextThatIsNoNumberIsRefusedAndTheNextNumberApplied)
{
    // The limit is shared state, so one left by an earlier test is dropped before 0.5 is applied.
    OffsetLimit.reset();
    std::vector<std::string> sentAfterRefusal;
    bool openAfterRefusal = false;
    AnswerValueDialog([&](CtrlDialog& dialog) {
        Sent();
        TypeAndConfirm(dialog, QStringLiteral("abc"));
        // Taken between the two confirmations, to separate what the refused text sent from what
        // the number sends.
        sentAfterRefusal = Sent();
        openAfterRefusal = dialog.isVisible();
        // The mark must not be set by a refused text, only once the number is accepted.
        EXPECT_FALSE(CtrlFileModified);
        TypeAndConfirm(dialog, QStringLiteral("0.5"));
    });
    Activate(GroupCh1, 4);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Enter number only!"));
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(sentAfterRefusal.empty());
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(CtrlSettings.Ch1Offset, QStringLiteral("500mV"));
    EXPECT_EQ(NodeText(GroupCh1, 4), QStringLiteral("Offset [500mV]"));
    EXPECT_TRUE(CtrlFileModified);
    EXPECT_EQ(Sent().back(), ":CHANNEL1:OFFSET 0.5");
}

// Blanks around the number, a sign, an exponent and a point at either end are accepted. A decimal
// comma, hexadecimal, "inf", a number too large such as 1e999, an empty text and a second point
// are refused.
TEST_F(CtrlDialogTest, TypedNumbersFollowOneForm)
{
    const struct {
        const char* text;
        bool number;
    } cases[] = {{" -1.5e3 ", true}, {"+.5", true}, {"2.", true}, {"1,5", false}, {"0x10", false},
                 {"inf", false},     {"1e999", false}, {"", false}, {"1.2.3", false}};
    for (const auto& c : cases) {
        answerer.Clear();
        AnswerValueDialog([&](CtrlDialog& dialog) {
            TypeAndConfirm(dialog, QString::fromLatin1(c.text));
            // After a refusal the dialog is still open and has to be cancelled before Activate can
            // return. An accepted number has closed it already.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        });
        Activate(GroupTimeBase, 16);
        // The warning box is the sign of a refusal, so no message means that the text was taken as
        // a number.
        EXPECT_EQ(answerer.Messages().empty(), c.number) << c.text;
    }
}

// A unit button rewrites the text in base units and confirms in the same click. On the offset,
// button 4 turns 5 into 0.005, and on the delay, button 3 turns 5 into 5E-12.
TEST_F(CtrlDialogTest, UnitButtonsScaleTheNumberThenApplyIt)
{
    const struct {
        int group;
        int item;
        // Index into cmdEnter. The factor behind an index depends on the node, so it has meaning
        // only together with the group and the item.
        int button;
        const char* scaled;
        std::string command;
    } cases[] = {
        {GroupCh1, 4, 4, "0.005", ":CHANNEL1:OFFSET 0.005"},
        {GroupTimeBase, 16, 3, "5E-12", ":TIMEBASE:OFFSET " + TimeToCmdTextPoint(5E-12).toUpper().toStdString()},
    };
    for (const auto& c : cases) {
        QString scaled;
        AnswerValueDialog([&](CtrlDialog& dialog) {
            Sent();
            // Passes the unit button as the one that confirms, in place of OK.
            TypeAndConfirm(dialog, QStringLiteral("5"), dialog.cmdEnter[c.button]);
            scaled = dialog.inputTxt->text();
        });
        Activate(c.group, c.item);
        EXPECT_EQ(scaled, QLatin1String(c.scaled));
        const std::vector<std::string> sent = Sent();
        // Searches the list, because queries are sent around the command itself.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.command), sent.end()) << c.command;
    }
}

// A family with a fixed threshold fills in its value and locks the input, 2.5 for CMOS and 1.4 for
// TTL. USER starts at 1.0 and can be edited.
TEST_F(CtrlDialogTest, ThresholdPresetsFollowThePickedFamily)
{
    struct Seen {
        QString text;
        bool enabled;
    };
    std::vector<Seen> seen;
    AnswerValueDialog([&](CtrlDialog& dialog) {
        // USER stands between the two fixed families, so the input has to be unlocked and then
        // locked again within one dialog.
        for (const char* family : {"CMOS", "USER", "TTL"}) {
            Pick(dialog, QLatin1String(family));
            // True only if both the text box and the first unit button are enabled.
            seen.push_back({dialog.inputTxt->text(), dialog.inputTxt->isEnabled() && dialog.cmdEnter[0]->isEnabled()});
        }
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
    Activate(GroupLa, 11);
    EXPECT_EQ(shown.selected, QStringLiteral("TTL"));
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].text, QStringLiteral("2.5"));
    EXPECT_FALSE(seen[0].enabled);
    EXPECT_EQ(seen[1].text, QStringLiteral("1.0"));
    EXPECT_TRUE(seen[1].enabled);
    EXPECT_EQ(seen[2].text, QStringLiteral("1.4"));
    EXPECT_FALSE(seen[2].enabled);
}

// On the list, Enter confirms and Esc cancels. In the text box, Enter does nothing and leaves the
// dialog open, while Esc still cancels.
TEST_F(CtrlDialogTest, EnterAndEscOnTheListAndInTheTextBox)
{
    const struct {
        const char* name;
        int group;
        int item;
        std::function<void(CtrlDialog&)> keys;
        bool applied;
    } cases[] = {
        {"Enter on the list", GroupRunning, 2,
         [](CtrlDialog& d) {
             Pick(d, QStringLiteral("STOP"));
             QTest::keyClick(d.Combo, Qt::Key_Return);
         },
         true},
        {"Esc on the list", GroupRunning, 2,
         [](CtrlDialog& d) {
             Pick(d, QStringLiteral("STOP"));
             QTest::keyClick(d.Combo, Qt::Key_Escape);
         },
         false},
        {"Cancel after another pick", GroupRunning, 2,
         [](CtrlDialog& d) {
             Pick(d, QStringLiteral("STOP"));
             QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
         },
         false},
        {"Enter, then Esc in the text box", GroupCh1, 4,
         [](CtrlDialog& d) {
             // Moves the focus into the text box first, so that the keys are judged there and not
             // on the button or list that held it.
             d.inputTxt->setFocus();
             QTest::keyClick(d.inputTxt, Qt::Key_Return);
             EXPECT_TRUE(d.isVisible());
             QTest::keyClick(d.inputTxt, Qt::Key_Escape);
         },
         false},
    };
    const QString offsetNode = NodeText(GroupCh1, 4);
    for (const auto& c : cases) {
        // Brings the run state back to RUN. Without it the STOP applied by the first row would
        // remain, and the rows that expect RUN would fail.
        window->StartNewCtrlSettings();
        CtrlFileModified = false;
        // Emptied before the dialog opens, so the empty lists expected below also prove that
        // opening it sends nothing.
        Sent();
        AnswerValueDialog(c.keys);
        Activate(c.group, c.item);
        EXPECT_EQ(CtrlFileModified, c.applied) << c.name;
        EXPECT_EQ(CtrlSettings.RunState, QLatin1String(c.applied ? "STOP" : "RUN")) << c.name;
        const std::vector<std::string> sent = Sent();
        EXPECT_EQ(sent, c.applied ? std::vector<std::string>{":STOP"} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(NodeText(GroupCh1, 4), offsetNode) << c.name;
    }
}

// Languages 1 and 2 share the English captions, and 0 has the Chinese ones.
TEST_F(CtrlDialogTest, CaptionsFollowTheLanguage)
{
    const struct {
        int language;
        const char* ok;
        const char* cancel;
        const char* coarse;
        const char* fine;
    } cases[] = {{0, "确定", "取消", "粗调", "微调"}, {1, "OK", "Cancel", "Coarse", "Fine"}, {2, "OK", "Cancel", "Coarse", "Fine"}};
    for (const auto& c : cases) {
        Language = c.language;
        // Built after Language is set, since the captions are checked straight after construction.
        CtrlDialog value;
        EXPECT_EQ(value.cmdOK->text(), QString::fromUtf8(c.ok)) << c.language;
        EXPECT_EQ(value.cmdCancel->text(), QString::fromUtf8(c.cancel)) << c.language;
        CtrlDialogAdjust adjust;
        EXPECT_EQ(adjust.OptVoltDiv[0]->text(), QString::fromUtf8(c.coarse)) << c.language;
        EXPECT_EQ(adjust.OptVoltDiv[1]->text(), QString::fromUtf8(c.fine)) << c.language;
        EXPECT_EQ(adjust.cmdAdjustOK->text(), QString::fromUtf8(c.ok)) << c.language;
        EXPECT_EQ(adjust.cmdCancelAdjust->text(), QString::fromUtf8(c.cancel)) << c.language;
    }
    // Put back because the other tests expect English texts.
    Language = 1;
}

// The link drops at the probe command, so the scale and offset that would follow cannot be read.
// The picked probe is stored all the same, and the old Volt/Div and offset stay as they were, not
// scaled to the new probe.
TEST_F(CtrlDialogTest, ALostLinkStillMarksTheChangeAndKeepsWhatItCouldNotReadBack)
{
    CtrlSettings.Ch1VoltDiv = QStringLiteral("2.00V");
    CtrlSettings.Ch1Offset = QStringLiteral("100mV");
    Rebuild();
    // Set after Rebuild and before the dialog is answered, so the link is lost only when the
    // change itself is sent.
    sim->DropLinkAt(":CHANNEL1:PROBE");
    AnswerValueDialog([](CtrlDialog& dialog) { PickAndConfirm(dialog, QStringLiteral("10X")); });
    Activate(GroupCh1, 7);
    EXPECT_TRUE(CtrlFileModified);
    EXPECT_EQ(CtrlSettings.Ch1Probe, QStringLiteral("10X"));
    EXPECT_EQ(CtrlSettings.Ch1VoltDiv, QStringLiteral("2.00V"));
    EXPECT_EQ(CtrlSettings.Ch1Offset, QStringLiteral("100mV"));
    EXPECT_EQ(NodeText(GroupCh1, 3), QStringLiteral("Volt/Div [2.00V]"));
    EXPECT_EQ(NodeText(GroupCh1, 4), QStringLiteral("Offset [100mV]"));
}

} // namespace
