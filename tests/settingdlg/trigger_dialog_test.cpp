// The trigger settings as a user changes them: double click on a node, the value picked in the
// dialog and confirmed. The change to alternate triggering in both languages with the tree it
// leaves, an alternate channel's new type, an acquire setting, and pictures of the level
// ladder, the threshold editor, the code list and the tree after the change.
#include "controller_window_test.h"

#include <QPixmap>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class TriggerDialogTest : public ControllerWindowTest {
protected:
    // The tables are loaded before StartNewCtrlSettings, so the new settings and the words the
    // tests compare with come from one language. CtrlFileModified is cleared last: a true seen
    // later was then set by the change under test, not by this preparation.
    void UseLanguage(int language)
    {
        Language = language;
        LoadMessageTexts(language);
        LoadSettingValueNames(language);
        LoadCtrlTreeLabels(language);
        LoadCtrlListLanguage(language);
        window->StartNewCtrlSettings();
        CtrlFileModified = false;
    }

    // The dialog's picture, saved for a look, then the value picked and confirmed.
    void PictureThenPick(CtrlDialog& dialog, const QString& picture, const QString& text)
    {
        // The grab comes before the pick, so the picture shows the offer as it opened and not the
        // value picked afterwards.
        dialog.grab().save(picture);
        PickAndConfirm(dialog, text);
    }

    void Cancel(CtrlDialog& dialog, const QString& picture)
    {
        dialog.grab().save(picture);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    }
};

TEST_F(TriggerDialogTest, AChangeToAlternateTriggeringReadsBothChannelsAndRebuildsTheTree)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // Each channel's type decides which items are read back for it. Two different types let
        // the texts tell the channels apart: video queries belong to channel 1, pulse queries to
        // channel 2.
        CtrlSettings.AltCh1TrigType = SettingValueNames[WordVideo];
        CtrlSettings.AltCh2TrigType = SettingValueNames[WordPulse];
        Rebuild();
        // One group open and one closed, so the checks after the change can tell a kept state from
        // a tree that was merely opened or closed as a whole.
        SetCtrlNodeExpanded(GroupTrigger, 0, true);
        SetCtrlNodeExpanded(GroupDisplay, 0, false);
        // Empties the list of received texts, so that the next Sent() starts with the change's own
        // command. The exact count of 18 in the second language's round depends on it.
        Sent();
        // The answer must be in place before Activate, which is what opens the dialog.
        AnswerValueDialog([&](CtrlDialog& dialog) { PickAndConfirm(dialog, SettingValueNames[WordAlternative]); });
        Activate(GroupTrigger, 2);
        const Texts sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), ":TRIGGER:MODE ALTERNATION");
        EXPECT_EQ(sent[1], ":CHANNEL1:SCALE?");
        EXPECT_EQ(sent[2], ":TRIGGER:ALTERNATION:SOURCE CHANNEL1");
        EXPECT_EQ(sent[3], ":TRIGGER:ALTERNATION:VIDEO:POLARITY?");
        EXPECT_EQ(sent.back(), ":TRIGGER:ALTERNATION:PULSE:SENSITIVITY?");
        // One mode command, nine texts for channel 1 (its scale, the source choice and seven video
        // queries) and eight for channel 2 (its scale, the source choice and six pulse queries): 1
        // + 9 + 8 = 18.
        EXPECT_EQ(sent.size(), 18u);
        EXPECT_TRUE(CtrlFileModified);
        EXPECT_EQ(CtrlSettings.TriggerMethod, SettingValueNames[WordAlternative]);
        EXPECT_EQ(NodeText(GroupTrigger, 2), CtrlValueText(CtrlTreeLabels[LMethod], SettingValueNames[WordAlternative]));
        EXPECT_TRUE(CtrlNode(GroupTrigger, 0)->isExpanded());
        EXPECT_FALSE(CtrlNode(GroupDisplay, 0)->isExpanded());
        EXPECT_NE(CtrlNode(GroupTrigger, RowTriggerCh1), nullptr);
        EXPECT_EQ(NodeText(RowTriggerCh2, 5), CtrlValueText(CtrlTreeLabels[LTrigType], SettingValueNames[WordPulse]));
        // The channel nodes are opened only now, after the checks, so that the picture shows their
        // items too.
        CtrlNode(GroupTrigger, RowTriggerCh1)->setExpanded(true);
        CtrlNode(GroupTrigger, RowTriggerCh2)->setExpanded(true);
        frame->grab().save(QStringLiteral("/tmp/i27-alternative-tree-%1.png").arg(language));
    }
}

TEST_F(TriggerDialogTest, AChannelsNewTypeComesThroughTheDialog)
{
    // The method is written straight into the settings and the tree rebuilt, which gives channel 2
    // its row without a change of method going through the dialog.
    CtrlSettings.TriggerMethod = SettingValueNames[WordAlternative];
    Rebuild();
    Sent();
    AnswerValueDialog([&](CtrlDialog& dialog) { PickAndConfirm(dialog, SettingValueNames[WordSlope]); });
    Activate(RowTriggerCh2, 5);
    EXPECT_EQ(shown.key, QStringLiteral("TriggerCH2Trig type"));
    const Texts sent = Sent();
    ASSERT_GE(sent.size(), 3u);
    // The channel's scale is asked first and the type command goes out last, so the items are read
    // before the instrument is told the new type.
    EXPECT_EQ(sent.front(), ":CHANNEL2:SCALE?");
    EXPECT_EQ(sent.back(), ":TRIGGER:ALTERNATION:TYPE SLOPE");
    EXPECT_EQ(NodeText(RowTriggerCh2, 5), CtrlValueText(CtrlTreeLabels[LTrigType], SettingValueNames[WordSlope]));
    EXPECT_TRUE(CtrlFileModified);
}

TEST_F(TriggerDialogTest, TheOffersAsTheyLook)
{
    for (const int language : {0, 1}) {
        UseLanguage(language);
        // The same trigger row 7 is used twice in this test: with this source it offers the level
        // ladder, and with a digital source further down the threshold editor.
        CtrlSettings.TriggerMethod = SettingValueNames[WordEdge];
        Rebuild();
        AnswerValueDialog([&](CtrlDialog& dialog) {
            PictureThenPick(dialog, QStringLiteral("/tmp/i27-level-ladder-%1.png").arg(language), QStringLiteral("1.20div"));
        });
        Activate(GroupTrigger, 7);
        EXPECT_EQ(CtrlSettings.EdgeLevel, QStringLiteral("1.20div"));
        // 1.20 divisions go out as 1.2 volts, which is the level at a source scale of one volt per
        // division.
        EXPECT_EQ(Sent().back(), ":TRIGGER:EDGE:LEVEL 1.2");

        CtrlSettings.EdgeSource = QStringLiteral("D3");
        CtrlSettings.EdgeLevel = QStringLiteral("1.40V");
        Rebuild();
        AnswerValueDialog([&](CtrlDialog& dialog) {
            // Left by Cancel, since only the picture and the key of the offer are wanted here.
            Cancel(dialog, QStringLiteral("/tmp/i27-threshold-editor-%1.png").arg(language));
        });
        Activate(GroupTrigger, 7);
        EXPECT_EQ(shown.key, CtrlTreeLabels[LLa] + CtrlTreeLabels[LThreshold]);

        CtrlSettings.TriggerMethod = SettingValueNames[WordPattern];
        Rebuild();
        AnswerValueDialog([&](CtrlDialog& dialog) {
            Cancel(dialog, QStringLiteral("/tmp/i27-code-list-%1.png").arg(language));
        });
        Activate(RowTriggerCode, 13);
        EXPECT_EQ(shown.entries.size(), 5);
    }
}

}  // namespace
