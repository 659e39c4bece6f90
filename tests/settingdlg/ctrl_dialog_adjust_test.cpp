// Checks the coarse/fine adjust dialog opened from a channel's Volt/Div node: steps at the
// press and every 200 ms while held, coarse and fine ladders with the probe, the modes each
// channel remembers, OK's probe and scale commands, Cancel, and a value it cannot read.
#include "controller_window_test.h"

#include "settingdlg/volt_div_adjust.h"

#include <QRadioButton>
#include <QToolButton>

namespace {

// Runs the adjust dialog through Open, which seeds one channel's Volt/Div and probe, rebuilds the
// tree and activates the node with a script for the dialog. The scripts press the step buttons and
// copy out what they need, and the tests then compare the displayed values, the record, the node
// labels and the commands. The coarse or fine mode lives in Ch1VoltDivFine and Ch2VoltDivFine,
// outside the dialog, so it carries over from one opening to the next.
class CtrlDialogAdjustTest : public ControllerWindowTest {
protected:
    void SetUp() override
    {
        ControllerWindowTest::SetUp();
        // The modes outlive a test, so both are put back here. CH1 starts with no mode chosen at
        // all and CH2 with 0, which is coarse.
        Ch1VoltDivFine.reset();
        Ch2VoltDivFine = 0;
    }

    // Opens channel `group`'s Volt/Div node at `shown`, runs `work` on the open dialog and
    // cancels it if `work` left it open.
    void Open(int group, const char* shown, const char* probe, const std::function<void(CtrlDialogAdjust&)>& work)
    {
        const bool ch1 = group == GroupCh1;
        (ch1 ? CtrlSettings.Ch1VoltDiv : CtrlSettings.Ch2VoltDiv) = QLatin1String(shown);
        (ch1 ? CtrlSettings.Ch1Probe : CtrlSettings.Ch2Probe) = QLatin1String(probe);
        Rebuild();
        AnswerAdjustDialog([&](CtrlDialogAdjust& dialog) {
            // Empties the log after the dialog has opened, so that a later Sent() holds only what
            // `work` and the closing caused.
            Sent();
            work(dialog);
            // A script that pressed OK or Cancel has closed the dialog already. Otherwise Activate
            // would wait on it for ever.
            if (dialog.isVisible())
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        Activate(group, 3);
    }

    static QString Value(const CtrlDialogAdjust& dialog) { return dialog.txtDispValue->text(); }
};

// The press steps 1.00V to 2.00V at once. The repeat at 200 ms gives 5.00V and the one at 400 ms
// gives 10.0V, the top of the ladder at 1X, where further repeats change nothing.
TEST_F(CtrlDialogAdjustTest, HoldingTheIncreaseButtonStepsAtThePressAndEvery200Ms)
{
    QStringList seen;
    Open(GroupCh1, "1.00V", "1X", [&](CtrlDialogAdjust& dialog) {
        EXPECT_EQ(dialog.FrameAdjust->title(), QStringLiteral("Volt/Div"));
        EXPECT_TRUE(dialog.OptVoltDiv[0]->isChecked());
        EXPECT_TRUE(dialog.txtDispValue->isReadOnly());
        QTest::mousePress(dialog.DotAddRainBtn, Qt::LeftButton);
        seen << Value(dialog);
        // Waiting 300 ms lands midway between the repeats at 200 and 400 ms, which leaves 100 ms
        // of room for a late timer on either side. The wait runs the event loop, without which no
        // repeat would fire.
        QTest::qWait(300);
        seen << Value(dialog);
        QTest::qWait(600);
        seen << Value(dialog);
        QTest::mouseRelease(dialog.DotAddRainBtn, Qt::LeftButton);
        QTest::qWait(300);
        seen << Value(dialog);
    });
    EXPECT_EQ(seen, (QStringList{"2.00V", "5.00V", "10.0V", "10.0V"}));
    // Open closed the dialog with Esc, so the steps shown never reached the record.
    EXPECT_EQ(CtrlSettings.Ch1VoltDiv, QStringLiteral("1.00V"));
    EXPECT_FALSE(CtrlFileModified);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CtrlDialogAdjustTest, OneStepFollowsTheModeAndTheProbe)
{
    const struct {
        int group;
        const char* shown;
        const char* probe;
        bool fine;
        bool up;
        const char* stepped;
    } cases[] = {
        {GroupCh1, "5.00V", "10X", false, false, "2.00V"},
        {GroupCh1, "2.00V", "1X", true, true, "2.05V"},
        {GroupCh2, "2.05V", "1X", true, false, "2.00V"},
        {GroupCh2, "2.00V", "1X", true, false, "1.98V"},
        {GroupCh1, "??.?V", "1X", false, true, "1.00mV"},
        {GroupCh1, "??.?V", "1X", true, true, "0.00uV"},
        {GroupCh1, "1.00V", "7X", false, true, "2.00V"},
    };
    for (const auto& c : cases) {
        QString stepped;
        Open(c.group, c.shown, c.probe, [&](CtrlDialogAdjust& dialog) {
            // The mode is clicked for each row because the channel remembers the one used by an
            // earlier row.
            QTest::mouseClick(dialog.OptVoltDiv[c.fine ? 1 : 0], Qt::LeftButton);
            QToolButton* button = c.up ? dialog.DotAddRainBtn : dialog.DotSubRainBtn;
            // Releasing straight after the press gives one step, before the first repeat is due.
            QTest::mousePress(button, Qt::LeftButton);
            QTest::mouseRelease(button, Qt::LeftButton);
            stepped = Value(dialog);
        });
        EXPECT_EQ(stepped, QLatin1String(c.stepped)) << c.shown << " " << c.probe;
    }
}

TEST_F(CtrlDialogAdjustTest, OkKeepsTheValueAndSendsTheProbeAndTheInstrumentsScale)
{
    const struct {
        const char* shown;
        const char* probe;
        std::vector<std::string> sent;
    } cases[] = {
        {"500mV", "1X", {":CHANNEL2:PROBE 1", ":CHANNEL2:SCALE 200MV"}},
        {"5.00V", "10X", {":CHANNEL2:PROBE 10", ":CHANNEL2:SCALE 200MV"}},
        {"500mV", "", {":CHANNEL2:SCALE 200MV"}},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the check below cannot pass on the mark left by the row before.
        CtrlFileModified = false;
        std::vector<std::string> sent;
        Open(GroupCh2, c.shown, c.probe, [&](CtrlDialogAdjust& dialog) {
            QTest::mousePress(dialog.DotSubRainBtn, Qt::LeftButton);
            QTest::mouseRelease(dialog.DotSubRainBtn, Qt::LeftButton);
            QTest::mouseClick(dialog.cmdAdjustOK, Qt::LeftButton);
            // Read right after the click on OK, so both commands must have gone out by the time
            // the click returns.
            sent = Sent();
        });
        EXPECT_EQ(sent, c.sent) << c.shown;
        const QString kept = CtrlSettings.Ch2VoltDiv;
        EXPECT_EQ(NodeText(GroupCh2, 3), QStringLiteral("Volt/Div [%1]").arg(kept));
        EXPECT_TRUE(CtrlFileModified);
    }
    // The last row stepped 500mV down once, with no probe set.
    EXPECT_EQ(CtrlSettings.Ch2VoltDiv, QStringLiteral("200mV"));
}

// Cancel drops the stepped value but not the mode, which is kept as soon as its button is clicked.
TEST_F(CtrlDialogAdjustTest, EachChannelKeepsItsModeAndCancelKeepsEverything)
{
    Open(GroupCh2, "500mV", "1X", [](CtrlDialogAdjust& dialog) {
        QTest::mouseClick(dialog.OptVoltDiv[1], Qt::LeftButton);
        QTest::mouseClick(dialog.cmdCancelAdjust, Qt::LeftButton);
    });
    bool ch1Coarse = false;
    Open(GroupCh1, "1.00V", "1X", [&](CtrlDialogAdjust& dialog) {
        ch1Coarse = dialog.OptVoltDiv[0]->isChecked();
        QTest::mousePress(dialog.DotAddRainBtn, Qt::LeftButton);
        QTest::mouseRelease(dialog.DotAddRainBtn, Qt::LeftButton);
        QTest::mouseClick(dialog.cmdCancelAdjust, Qt::LeftButton);
    });
    EXPECT_TRUE(ch1Coarse);
    // Opening the dialog turned CH1's unset mode into coarse, and CH2's fine mode did not leak
    // into it.
    EXPECT_EQ(Ch1VoltDivFine, 0);
    EXPECT_EQ(CtrlSettings.Ch1VoltDiv, QStringLiteral("1.00V"));
    EXPECT_EQ(NodeText(GroupCh1, 3), QStringLiteral("Volt/Div [1.00V]"));
    EXPECT_FALSE(CtrlFileModified);
    bool ch2Fine = false;
    // The second opening of CH2 shows the mode chosen before Cancel. Open then closes it with Esc.
    Open(GroupCh2, "500mV", "1X", [&](CtrlDialogAdjust& dialog) { ch2Fine = dialog.OptVoltDiv[1]->isChecked(); });
    EXPECT_TRUE(ch2Fine);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
