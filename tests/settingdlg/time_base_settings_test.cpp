// Checks the time-base settings applied from the value dialog against the simulated
// instrument: "Roll" both ways, the delays as sent, the read-back after a time/div change,
// and the alternate time bases with their source command first and no main read-back.
#include "controller_window_test.h"

#include "values/number_format.h"

#include <QMessageBox>

namespace {

// Applies time-base settings and compares the full exchange with the instrument, since here the
// queries after a command matter as much as the command. What the record and the nodes finally
// show comes from the replies, not from the pick. The main time base has commands of its own,
// while the two alternate ones share theirs and depend on the source chosen just before.
class TimeBaseSettingsTest : public ControllerWindowTest {};

// The pick "Roll" is sent as SCANNING, and that word in a reply, with or without blanks around it,
// is shown as "Roll" again. A reply of "X-Y" wins over the pick.
TEST_F(TimeBaseSettingsTest, RollGoesOutAsScanningAndComesBackAsRoll)
{
    const struct {
        const char* pinned;
        const char* shown;
    } cases[] = {{nullptr, "Roll"}, {" SCANNING ", "Roll"}, {"X-Y", "X-Y"}};
    for (const auto& c : cases) {
        // A null row pins nothing, so the simulator answers with the format it was just sent.
        if (c.pinned)
            sim->PinReply(":TIMEBASE:FORMAT?", c.pinned);
        AnswerValueDialog([](CtrlDialog& dialog) {
            PickAndConfirm(dialog, QStringLiteral("Roll"));
        });
        // Emptied before the dialog opens, as this script does not do it.
        Sent();
        Activate(GroupTimeBase, 18);
        const std::vector<std::string> sent = Sent();
        // At least two, because only the command and the query right after it are judged, and the
        // next lines index them.
        ASSERT_GE(sent.size(), 2U);
        EXPECT_EQ(sent[0], ":TIMEBASE:FORMAT SCANNING");
        EXPECT_EQ(sent[1], ":TIMEBASE:FORMAT?");
        EXPECT_EQ(CtrlSettings.TimebaseFormat, QLatin1String(c.shown)) << c.pinned;
        EXPECT_EQ(NodeText(GroupTimeBase, 18), QStringLiteral("Format [%1]").arg(QLatin1String(c.shown)));
        // Removes this row's reply so that the next one starts from the simulator's own answer.
        sim->UnpinReply(":TIMEBASE:FORMAT?");
    }
}

// Half a millisecond goes out as 0.5MS, not in microseconds, and 0.002 already goes out in
// seconds, while 0.001 is still 1.0MS. Zero is sent in nanoseconds, and a negative delay takes its
// unit from its size, so -0.0000001 becomes -100.0NS.
TEST_F(TimeBaseSettingsTest, TypedDelaysGoOutInTheUnitOneStepUp)
{
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"0.0005", "0.5MS"}, {"0.001", "1.0MS"}, {"0.002", "0.002S"}, {"0", "0.0NS"}, {"-0.0000001", "-100.0NS"}};
    for (const auto& c : cases) {
        CtrlSettings.TimebaseFormat = QStringLiteral("Y-T");
        Rebuild();
        AnswerValueDialog([&](CtrlDialog& dialog) { TypeAndConfirm(dialog, QLatin1String(c.typed)); });
        Sent();
        Activate(GroupTimeBase, 16);
        const std::vector<std::string> sent = Sent();
        // The scale is asked for before the delay goes out, and the delay and the scale are read
        // back after it.
        EXPECT_EQ(sent, (std::vector<std::string>{":TIMEBASE:SCALE?", std::string(":TIMEBASE:OFFSET ") + c.sent,
                                                  ":TIMEBASE:OFFSET?", ":TIMEBASE:SCALE?"}))
            << c.typed;
    }
    // What the node shows is the instrument's delay.
    EXPECT_EQ(CtrlSettings.Delay, FormatTimeText5(QString::fromStdString(*sim->Setting(":TIMEBASE:OFFSET"))));
}

TEST_F(TimeBaseSettingsTest, ATimeDivChangeReadsTheTimeBaseAndTheDisplayTypeBack)
{
    // Display type and delay are set only in the simulator, so the nodes can show them only
    // through the read-back.
    sim->SetSetting(":DISPLAY:TYPE", "DOTS");
    sim->SetSetting(":TIMEBASE:OFFSET", "2.000e-03");
    AnswerValueDialog([this](CtrlDialog& dialog) {
        Sent();
        PickAndConfirm(dialog, QStringLiteral("1.000ms"));
    });
    Activate(GroupTimeBase, 15);
    // The scale is asked for twice, on either side of the delay, and the display type comes last.
    // The order is part of the check.
    EXPECT_EQ(Sent(), (std::vector<std::string>{":TIMEBASE:SCALE 1.000MS", ":TIMEBASE:SCALE?", ":TIMEBASE:OFFSET?",
                                                ":TIMEBASE:SCALE?", ":DISPLAY:TYPE?"}));
    EXPECT_EQ(NodeText(GroupTimeBase, 15), QStringLiteral("Time/Div [1.000ms]"));
    EXPECT_EQ(NodeText(GroupTimeBase, 16), QStringLiteral("Delay [%1]").arg(FormatTimeText5(u"2.000e-03")));
    EXPECT_EQ(NodeText(GroupDisplay, 2), QStringLiteral("Type [DOTS]"));
}

TEST_F(TimeBaseSettingsTest, AlternateTimeBasesChooseTheirChannelFirstAndReadOnlyThemselvesBack)
{
    // Has to be set before Rebuild, which builds the tree from the record, and the rows used below
    // belong to this trigger method.
    CtrlSettings.TriggerMethod = QStringLiteral("ALTERNATIVE");
    // Kept to show at the end that changing the alternate time bases leaves the main one alone.
    const QString timeDiv = CtrlSettings.TimeDiv;
    const QString delay = CtrlSettings.Delay;
    Rebuild();

    AnswerValueDialog([this](CtrlDialog& dialog) {
        Sent();
        PickAndConfirm(dialog, QStringLiteral("2.000ms"));
    });
    Activate(RowTimeBaseCh1, 15);
    // The TIMESCALE command names no channel, so the source has to be sent first or the value
    // would go to whichever channel was chosen last.
    EXPECT_EQ(Sent(), (std::vector<std::string>{":TRIGGER:ALTERNATION:SOURCE CHANNEL1",
                                                ":TRIGGER:ALTERNATION:TIMESCALE 2.000MS",
                                                ":TRIGGER:ALTERNATION:TIMESCALE?"}));
    EXPECT_EQ(CtrlSettings.AltCh1TimeDiv, QStringLiteral("2.000ms"));
    EXPECT_EQ(NodeText(RowTimeBaseCh1, 15), QStringLiteral("Time/Div [2.000ms]"));

    // Letters for CH2's delay: its source goes out, then the refusal, and the dialog stays.
    std::vector<std::string> sentBeforeBox;
    // ReceivedTexts leaves the log as it is, where Sent() would empty it and the full list below
    // would lose its first command.
    answerer.SetMessageWatcher([&](QMessageBox*) { sentBeforeBox = ReceivedTexts(); });
    AnswerValueDialog([this](CtrlDialog& dialog) {
        Sent();
        TypeAndConfirm(dialog, QStringLiteral("abc"));
        EXPECT_TRUE(dialog.isVisible());
        TypeAndConfirm(dialog, QStringLiteral("0.001"));
    });
    Activate(RowTimeBaseCh2, 16);
    EXPECT_EQ(sentBeforeBox, std::vector<std::string>{":TRIGGER:ALTERNATION:SOURCE CHANNEL2"});
    // The source appears twice, once for the refused text and once for the number. Only the second
    // confirmation goes on to ask for the scale, send the delay and read it back.
    EXPECT_EQ(Sent(), (std::vector<std::string>{":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
                                                ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
                                                ":TRIGGER:ALTERNATION:TIMESCALE?",
                                                ":TRIGGER:ALTERNATION:TIMEOFFSET 1.0MS",
                                                ":TRIGGER:ALTERNATION:TIMEOFFSET?"}));
    EXPECT_EQ(CtrlSettings.AltCh2Delay, FormatTimeText5(u"1.000e-03"));
    // Both main values are unchanged, which fits the lists above holding no main time-base query.
    EXPECT_EQ(CtrlSettings.TimeDiv, timeDiv);
    EXPECT_EQ(CtrlSettings.Delay, delay);
}

} // namespace
