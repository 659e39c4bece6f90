// The keys of the virtual keyboard and the virtual panel, pressed with the mouse and checked
// at the simulated instrument over its socket: every key's command, the held keys' steps by
// ticks the test gives, the LA key, Esc, and a keyboard without a connection.
#include "panel_fixture.h"

#include "link/connection.h"
#include "link/link_state.h"
#include "panel/panel_windows.h"

#include <QKeyEvent>

namespace {

// The tests press keys with simulated mouse events and compare the full, ordered list of commands
// the simulator received, so a missing, extra or misplaced command fails. The table gives each
// control's command and also fixes the order of clicking. Held keys are stepped by calling the
// timer's handler directly after its interval has been put out of reach, which makes the steps
// depend on the number of ticks and not on elapsed time. Windows come from the fixture, which
// keeps them until its tear-down, so key pointers stay usable after a window is closed.
struct ExpectedKey {
    const char* control;
    const char* command; // a held key: what its press sends
};

// Every key and button of both windows; FORCE is the keyboard's.
constexpr ExpectedKey Expected[] = {
    {"VK_Measure", ":KEY:MEASURE"},
    {"VK_Acquire", ":KEY:ACQUIRE"},
    {"VK_Storage", ":KEY:STORAGE"},
    {"VK_Cursor", ":KEY:CURSOR"},
    {"VK_Display", ":KEY:DISPLAY"},
    {"VK_Utility", ":KEY:UTILITY"},
    {"VK_Auto", ":KEY:AUTO"},
    {"VK_Run", ":KEY:RUN"},
    {"VK_Menu_Off", ":KEY:MNUOFF"},
    {"VK_F1", ":KEY:F1"},
    {"VK_F2", ":KEY:F2"},
    {"VK_F3", ":KEY:F3"},
    {"VK_F4", ":KEY:F4"},
    {"VK_F5", ":KEY:F5"},
    {"VK_CH1", ":KEY:CHANNEL1"},
    {"VK_CH2", ":KEY:CHANNEL2"},
    {"VK_Math", ":KEY:MATH"},
    {"VK_Ref", ":KEY:REF"},
    {"VK_La", ":KEY:LA"},
    {"VK_CH_Off", ":KEY:OFF"},
    {"VK_TimeMenu", ":KEY:MNUTIME"},
    {"VK_Trig_Menu", ":KEY:MNUTRIG"},
    {"VK_Trig_50", ":KEY:TRIG%50"},
    {"VK_Trig_Force", ":KEY:FORCE"},
    {"VK_F_F", ":KEY:FUNCTION"},
    {"VK_P_V_P", ":KEY:PROMPT_V_POS"},
    {"VK_P_V", ":KEY:PROMPT_V"},
    {"VK_P_H_P", ":KEY:PROMPT_H_POS"},
    {"VK_P_H", ":KEY:PROMPT_H"},
    {"VK_P_L", ":KEY:PROMPT_TRIG_LVL"},
    {"VK_V_Inc", ":KEY:V_SCALE_INC"},
    {"VK_V_Dec", ":KEY:V_SCALE_DEC"},
    {"VK_H_Inc", ":KEY:H_SCALE_INC"},
    {"VK_H_Dec", ":KEY:H_SCALE_DEC"},
    {"VK_F_INC", ":KEY:+FUNCTION 0"},
    {"VK_F_DEC", ":KEY:-FUNCTION 0"},
    {"VK_V_Pos_Inc", ":KEY:V_POS_INC 0"},
    {"VK_V_Pos_Dec", ":KEY:V_POS_DEC 0"},
    {"VK_H_Pos_Inc", ":KEY:H_POS_DEC 0"},
    {"VK_H_Pos_Dec", ":KEY:H_POS_INC 0"},
    {"VK_Trig_Lvl_Inc", ":KEY:TRIG_LVL_INC 0"},
    {"VK_Trig_Lvl_Dec", ":KEY:TRIG_LVL_DEC 0"},
};

// Helpers that work on the key pad common to both windows, so one test body can serve the keyboard
// and the panel.
class PanelKeysTest : public PanelTest {
protected:
    // The keys of a new keyboard, or of a new panel stopped before its first frame, so that
    // only the keys reach the instrument.
    PanelKeyPad* NewKeys(bool panelWindow)
    {
        if (!panelWindow)
            return NewKeyboard()->Keys;
        frmV_Panel* panel = NewPanel();
        // No events have been run since the panel was shown, so the click arrives before the
        // mirror can ask for a frame; otherwise its queries would mix with the key commands.
        QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
        return panel->Keys;
    }

    // Ticks come from the test only.
    static void TicksByTest(PanelKeyPad* keys) { keys->ButtonPressTimer.setInterval(24 * 3600 * 1000); }

    // Leaves the button down, so a held key goes on repeating until Release is called with the
    // same control and mouse button.
    static void Press(PanelKeyPad* keys, const char* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(keys->Key(QLatin1String(control)), button);
    }
    static void Release(PanelKeyPad* keys, const char* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(keys->Key(QLatin1String(control)), button);
    }
    static void Ticks(PanelKeyPad* keys, int count)
    {
        // Each call stands for one expiry of the timer, and the key pressed last must still be
        // held for it to repeat.
        for (int i = 0; i < count; ++i)
            keys->ButtonPressTimer_Timer();
    }
    static std::vector<std::string> Repeated(const std::string& command, int count)
    {
        return std::vector<std::string>(static_cast<std::size_t>(count), command);
    }
    // Keeps the order of the parts, since the received commands are compared in sequence.
    static std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(PanelKeysTest, EveryKeyOfBothWindowsSendsItsCommandOnce)
{
    Connect();
    // Without the analyser the LA key would be hidden, and the visibility check for VK_La below
    // would fail.
    ASSERT_TRUE(ScopeHasLA);
    for (const bool panelWindow : {false, true}) {
        SCOPED_TRACE(panelWindow ? "panel" : "keyboard");
        PanelKeyPad* keys = NewKeys(panelWindow);
        TicksByTest(keys);
        // Guards the other direction: a key added to a window but not to the table changes this
        // count, though the loop over the table would not notice it.
        EXPECT_EQ(keys->findChildren<PanelKey*>().size(), static_cast<qsizetype>(std::size(Expected)));
        // The second pass must not see the commands of the first.
        sim->ClearReceived();
        std::vector<std::string> expected;
        for (const ExpectedKey& key : Expected) {
            PanelKey* control = keys->Key(QLatin1String(key.control));
            ASSERT_NE(control, nullptr) << key.control;
            ASSERT_TRUE(control->isVisible() && control->isEnabled()) << key.control;
            // A held key also sends just one command here, because the release comes before any
            // tick: VK_F_INC gives its step 0 and nothing more.
            QTest::mouseClick(control, Qt::LeftButton);
            // The one key whose command differs between the windows; the table holds the
            // keyboard's word and the panel's is put in here.
            const bool force = std::string(key.control) == "VK_Trig_Force";
            expected.push_back(force && panelWindow ? ":FORCETRIG" : key.command);
        }
        EXPECT_EQ(ReceivedTexts(), expected);
        // The table ends with a held key, so this shows that its release stopped the timer.
        EXPECT_FALSE(keys->ButtonPressTimer.isActive());
        // The window of this pass is the last in the list. It is closed before the next one opens,
        // but deleted only at tear-down.
        windows.back()->reject();
    }
}

TEST_F(PanelKeysTest, HeldKeysRepeatWithGrowingStepsCountedInTicks)
{
    Connect();
    PanelKeyPad* keys = NewKeyboard()->Keys;
    TicksByTest(keys);

    // Released before the first tick: the press's step 0 only, nothing on release or click.
    Press(keys, "VK_V_Pos_Inc");
    EXPECT_TRUE(keys->ButtonPressTimer.isActive());
    Release(keys, "VK_V_Pos_Inc");
    EXPECT_FALSE(keys->ButtonPressTimer.isActive());
    EXPECT_EQ(ReceivedTexts(), std::vector<std::string>{":KEY:V_POS_INC 0"});

    // Ten ticks, with the right mouse button: five more 0s, then five 2s.
    sim->ClearReceived();
    Press(keys, "VK_V_Pos_Dec", Qt::RightButton);
    Ticks(keys, 10);
    Release(keys, "VK_V_Pos_Dec", Qt::RightButton);
    // The press and ticks 1 to 5 send step 0, six in all; ticks 6 to 10 send step 2, which makes
    // 11 commands.
    EXPECT_EQ(ReceivedTexts(), Joined({Repeated(":KEY:V_POS_DEC 0", 6), Repeated(":KEY:V_POS_DEC 2", 5)}));
    // The release leaves the count as it stood; only the next press sets it back.
    EXPECT_EQ(keys->HeldKeyTicks, 10);

    // From tick 51 the step is 50; the count stops at 60000.
    sim->ClearReceived();
    Press(keys, "VK_Trig_Lvl_Inc");
    // Setting the count spares the test thousands of ticks. The next tick makes it 50, still step
    // 20, and the one after makes it 51, the first with step 50.
    keys->HeldKeyTicks = 49;
    Ticks(keys, 2);
    // The first tick brings the count to 60000 and the second leaves it there, yet both send step
    // 50: the limit stops the counting, not the repeating.
    keys->HeldKeyTicks = 59999;
    Ticks(keys, 2);
    Release(keys, "VK_Trig_Lvl_Inc");
    EXPECT_EQ(keys->HeldKeyTicks, 60000);
    EXPECT_EQ(ReceivedTexts(), (std::vector<std::string>{":KEY:TRIG_LVL_INC 0", ":KEY:TRIG_LVL_INC 20",
                                                         ":KEY:TRIG_LVL_INC 50", ":KEY:TRIG_LVL_INC 50",
                                                         ":KEY:TRIG_LVL_INC 50"}));

    // The horizontal position buttons send the word opposite to their names; a second press
    // starts the steps again at 0.
    sim->ClearReceived();
    Press(keys, "VK_H_Pos_Inc");
    Ticks(keys, 6);
    Release(keys, "VK_H_Pos_Inc");
    Press(keys, "VK_H_Pos_Dec");
    // Had the count of 6 carried over from the other key, this would be tick 7 and send step 2; a
    // 0 shows that the press cleared it.
    Ticks(keys, 1);
    Release(keys, "VK_H_Pos_Dec");
    EXPECT_EQ(ReceivedTexts(), Joined({Repeated(":KEY:H_POS_DEC 0", 6), {":KEY:H_POS_DEC 2"},
                                      Repeated(":KEY:H_POS_INC 0", 2)}));
    // The command is kept without its step, and it outlasts the release.
    EXPECT_EQ(keys->HeldKeyCommand, QStringLiteral(":KEY:H_POS_INC"));
}

TEST_F(PanelKeysTest, TheLaKeyFollowsTheModelAtLoadAndWhileOpen)
{
    SimConfig withoutAnalyser;
    withoutAnalyser.model = "QX4202C";
    Connect(withoutAnalyser);
    ASSERT_FALSE(ScopeHasLA);
    // The hook is global and is cleared at the end of the test, so that later tests do not inherit
    // it.
    LogicAnalyzerUIHook = SetVirtualPanelAnalyzer;
    for (const bool panelWindow : {false, true}) {
        SCOPED_TRACE(panelWindow ? "panel" : "keyboard");
        PanelKeyPad* keys = NewKeys(panelWindow);
        PanelKey* la = keys->Key(QStringLiteral("VK_La"));
        EXPECT_FALSE(la->isVisible());
        EXPECT_FALSE(la->isEnabled());
        sim->ClearReceived();
        // Delivered straight to the hidden, disabled key, the click must still send nothing.
        QTest::mouseClick(la, Qt::LeftButton);
        EXPECT_TRUE(ReceivedTexts().empty());

        // The change is made while the window is open, so the key has to appear without the window
        // being loaded again.
        SetLogicAnalyzerUI(true);
        EXPECT_TRUE(la->isVisible());
        EXPECT_TRUE(la->isEnabled());
        QTest::mouseClick(la, Qt::LeftButton);
        EXPECT_EQ(ReceivedTexts(), std::vector<std::string>{":KEY:LA"});
        SetLogicAnalyzerUI(false);
        EXPECT_FALSE(la->isVisible());
        windows.back()->reject();
    }
    // A closed window is no longer reached.
    EXPECT_FALSE(VirtualKeyboardOpen || VirtualPanelOpen);
    LogicAnalyzerUIHook = nullptr;
}

TEST_F(PanelKeysTest, EscClosesTheKeyboardFromAnyControlButThePanelOnlyFromItself)
{
    Connect();
    frmV_Key* keyboard = NewKeyboard();
    ASSERT_TRUE(VirtualKeyboardOpen);
    PanelKey* key = keyboard->Keys->Key(QStringLiteral("VK_CH1"));
    key->setFocus();
    // Shift is held to show that a modifier does not keep Esc from closing the keyboard.
    QTest::keyClick(key, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_FALSE(VirtualKeyboardOpen);

    frmV_Panel* panel = NewPanel();
    // Stops the mirror, as its queries would break the check at the end that nothing was sent.
    QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
    ASSERT_TRUE(VirtualPanelOpen);
    key = panel->Keys->Key(QStringLiteral("VK_CH1"));
    key->setFocus();
    // Makes sure the Esc below really starts from a focused key; otherwise the panel staying open
    // would prove nothing.
    ASSERT_EQ(panel->focusWidget(), key);
    QTest::keyClick(key, Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(VirtualPanelOpen);
    // Focus moves from the key to the panel itself, the one place from which Esc closes it.
    key->clearFocus();
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(VirtualPanelOpen);
    EXPECT_TRUE(ReceivedTexts().empty());
}

TEST_F(PanelKeysTest, AKeyboardWithoutAConnectionSendsNothingAndStaysOpen)
{
    // The simulator runs but no connection is made, so anything sent by mistake would have a
    // receiver to show up in.
    StartSimulator();
    frmV_Key* keyboard = NewKeyboard();
    TicksByTest(keyboard->Keys);
    QTest::mouseClick(keyboard->Keys->Key(QStringLiteral("VK_Auto")), Qt::LeftButton);
    Press(keyboard->Keys, "VK_V_Pos_Inc");
    // Ticks are included because a held key sends from the timer's handler as well as from its
    // press, and both must stay silent.
    Ticks(keyboard->Keys, 2);
    Release(keyboard->Keys, "VK_V_Pos_Inc");
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_TRUE(ReceivedTexts().empty());
    // The keys raise no message either, so pressing them unconnected has no visible effect.
    EXPECT_TRUE(answerer.Messages().empty());
}

} // namespace
