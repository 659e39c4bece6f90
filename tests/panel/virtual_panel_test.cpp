// The virtual panel's screen mirror against the simulated instrument over its socket: the
// colours and places of the pixels, what each frame puts on the wire, Run and Stop, closing
// during a read, the link's loss, a silent instrument, a key press showing on the mirror, and
// the panel's look.
#include "panel_fixture.h"

#include "common/frame_hooks.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "panel/panel_windows.h"

#include <QGroupBox>

namespace {

constexpr int LastPixel = ScreenPixelCount - 1;

// A screen of black pixels with `pixels` set: {index, byte}.
std::string ScreenWith(std::initializer_list<std::pair<int, std::uint8_t>> pixels)
{
    std::string screen(ScreenPixelCount, '\0');
    for (const auto& [index, byte] : pixels)
        screen[static_cast<std::size_t>(index)] = static_cast<char>(byte);
    return screen;
}

QRgb PixelAt(const frmV_Panel* panel, int index)
{
    return panel->PanelWavePic->Picture.pixel(index % ScreenColumns, index / ScreenColumns);
}

// The rows the mirror shows CH1's trace (the instrument's yellow) on.
QRect Ch1Bounds(const QImage& picture)
{
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(192, 224, 0))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

class VirtualPanelTest : public PanelTest {};

TEST_F(VirtualPanelTest, ShowsEachPixelInItsColourAtItsPlace)
{
    Connect();
    sim->SetSetting(":LCD:DATA", ScreenWith({{0, 0xFF}, {1, 0xC0}, {2, 0x38}, {3, 0x07}, {4, 0x00}, {321, 0xC0},
                                             {LastPixel - 1, 0x07}, {LastPixel, 0x38}}));
    frmV_Panel* panel = NewPanel();
    const QRgb background = PixelAt(panel, 4);
    ASSERT_NE(background, qRgb(0, 0, 0));
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(RunUntil([&] { return PixelAt(panel, 0) != background; }));
    const struct {
        int index;
        QRgb colour;
    } cases[] = {{0, qRgb(192, 224, 224)}, {1, qRgb(192, 0, 0)},          {2, qRgb(0, 224, 0)},
                 {3, qRgb(0, 0, 224)},     {4, qRgb(0, 0, 0)},            {321, qRgb(192, 0, 0)},
                 {320, qRgb(0, 0, 0)},     {LastPixel - 1, qRgb(0, 0, 224)}, {LastPixel, qRgb(0, 224, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(panel, c.index), c.colour) << "byte " << c.index;
    EXPECT_EQ(panel->PanelWavePic->Picture.size(), QSize(320, 234));
    // The block's line feed comes after the last pixel and is never drawn.
    EXPECT_EQ(ScreenBytes[ScreenPixelCount], '\n');
}

TEST_F(VirtualPanelTest, EachFrameIsTheScreenExchangeThenTheIdentityExchangeWithKeysOnlyBetween)
{
    Connect();
    frmV_Panel* panel = NewPanel();
    PanelKey* menu = panel->Keys->Key(QStringLiteral("VK_Measure"));
    const QPointer<PanelKey> key(menu);
    // A click that comes while the screen block is read, and one while the identity is asked.
    PostWhenReceived(":LCD:DATA?", 2, [key] {
        if (key)
            key->click();
    });
    // The third identity reply comes late, so that the click surely arrives while it is awaited.
    sim->ShapeReply("*IDN?", {});
    sim->ShapeReply("*IDN?", {});
    ReplyShape late;
    late.delay = std::chrono::milliseconds(150);
    sim->ShapeReply("*IDN?", late);
    PostWhenReceived("*IDN?", 3, [key] {
        if (key)
            key->click();
    });
    ASSERT_TRUE(RunFrames(5));
    QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
    RunUntil([] { return false; }, 400);
    std::vector<std::string> frames;
    std::vector<std::size_t> keyPlaces;
    for (const std::string& text : ReceivedTexts()) {
        if (text == ":KEY:MEASURE")
            keyPlaces.push_back(frames.size());
        else
            frames.push_back(text);
    }
    ASSERT_GE(frames.size(), 10u);
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], i % 2 == 0 ? ":LCD:DATA?" : "*IDN?") << i;
    // The first after the second screen block, before its identity query; the second after
    // the third identity reply, before the next screen query.
    EXPECT_EQ(keyPlaces, (std::vector<std::size_t>{3, 6}));
}

TEST_F(VirtualPanelTest, StopDuringAReadKeepsThePreviousFrameAndRunResumes)
{
    Connect();
    sim->SetSetting(":LCD:DATA", ScreenWith({{0, 0x38}}));
    frmV_Panel* panel = NewPanel();
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(RunUntil([&] { return PixelAt(panel, 0) == qRgb(0, 224, 0); }));
    EXPECT_FALSE(panel->cmdRun->isEnabled());
    EXPECT_TRUE(panel->cmdStop->isEnabled());

    const int screens = CountReceived(":LCD:DATA?");
    const QPointer<frmV_Panel> alive(panel);
    PostWhenReceived(":LCD:DATA?", screens + 1, [alive, this] {
        sim->SetSetting(":LCD:DATA", ScreenWith({{0, 0x07}}));
        if (alive)
            QTest::mouseClick(alive->cmdStop, Qt::LeftButton);
    });
    ASSERT_TRUE(RunUntil([&] { return !panel->cmdStop->isEnabled(); }));
    const int identities = CountReceived("*IDN?");
    // Stopped: nothing reaches the instrument for a second, and the frame stays.
    sim->ClearReceived();
    RunUntil([] { return false; }, 1000);
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_EQ(PixelAt(panel, 0), qRgb(0, 224, 0));
    EXPECT_TRUE(panel->cmdRun->isEnabled());
    EXPECT_TRUE(panel->isVisible());

    QTest::mouseClick(panel->cmdRun, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return PixelAt(panel, 0) == qRgb(0, 0, 224); }));
    EXPECT_GE(identities, 1);
    EXPECT_EQ(ReceivedTexts().front(), ":LCD:DATA?");
}

TEST_F(VirtualPanelTest, AClosedDuringAReadDrawsNothingAndIsDeletedLater)
{
    Connect();
    BusKind = 1;
    InstallVirtualPanel(nullptr);
    sim->SetSetting(":LCD:DATA", ScreenWith({{0, 0x38}}));
    QPointer<frmV_Panel> shown;
    QImage before;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* panel = qobject_cast<frmV_Panel*>(dialog);
        if (panel == nullptr || shown) {
            if (panel == nullptr)
                dialog->reject();
            return;
        }
        shown = panel;
        before = panel->PanelWavePic->Picture;
        EXPECT_TRUE(panel->isModal());
        PostWhenReceived(":LCD:DATA?", 1, [&shown] {
            if (shown)
                shown->reject();
        });
    });
    FrameHooks.ShowVirtualPanel(true);
    FrameHooks.ShowVirtualPanel = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->PanelWavePic->Picture, before);
    EXPECT_FALSE(VirtualPanelOpen || PanelFormLoaded || PanelScreenRunning);
    EXPECT_EQ(ReceivedTexts(), std::vector<std::string>{":LCD:DATA?"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}

TEST_F(VirtualPanelTest, ClosesItselfWithoutAConnectionAndWhenTheLinkDrops)
{
    StartSimulator();
    frmV_Panel* unconnected = NewPanel();
    ASSERT_TRUE(RunUntil([&] { return !unconnected->isVisible(); }));
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_FALSE(VirtualPanelOpen);

    Connect();
    sim->SetSetting(":LCD:DATA", ScreenWith({{0, 0x38}}));
    frmV_Panel* panel = NewPanel();
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(RunUntil([&] { return PixelAt(panel, 0) == qRgb(0, 224, 0); }));
    sim->DropLinkAt(":LCD:DATA?");
    ASSERT_TRUE(RunUntil([&] { return !panel->isVisible(); }));
    EXPECT_FALSE(ScopeConnected);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);

    // The next opening, without the link, shows the last screen read before it closes.
    sim->ClearReceived();
    frmV_Panel* reopened = NewPanel();
    ASSERT_TRUE(RunUntil([&] { return !reopened->isVisible(); }));
    EXPECT_EQ(PixelAt(reopened, 0), qRgb(0, 224, 0));
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_EQ(answerer.Messages().size(), 1u);
}

TEST_F(VirtualPanelTest, ASilentInstrumentClosesThePanelAfterOneTimeOut)
{
    Connect();
    constexpr int TimeoutMs = 2000;
    viSetAttribute(InstrumentSession, VI_ATTR_TMO_VALUE, TimeoutMs);
    sim->PinReply(":LCD:DATA?", "");
    std::chrono::steady_clock::time_point boxShown;
    answerer.SetMessageWatcher([&](QMessageBox*) { boxShown = std::chrono::steady_clock::now(); });
    frmV_Panel* panel = NewPanel();
    ASSERT_TRUE(RunUntil([&] { return !panel->isVisible(); }));
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, MessageTexts[MsgCantRead]);
    EXPECT_EQ(answerer.Messages()[0].title, MessageTexts[MsgTitleDeviceRead]);
    EXPECT_FALSE(ScopeConnected);
    const std::vector<ReceivedCommand> received = sim->Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, ":LCD:DATA?");
    // The pause after the query and the header's time-out: a read of the image after the
    // header would wait out a second time-out.
    EXPECT_LT(boxShown - received[0].time, std::chrono::milliseconds(CommandPauseMs + TimeoutMs * 3 / 2));
}

TEST_F(VirtualPanelTest, AKeyPressShowsOnTheMirroredScreen)
{
    Connect();
    frmV_Panel* panel = NewPanel();
    panel->Keys->ButtonPressTimer.setInterval(24 * 3600 * 1000);
    ASSERT_TRUE(RunFrames(1));
    // RUN/STOP stops the instrument: its screen stands still.
    QTest::mouseClick(panel->Keys->Key(QStringLiteral("VK_Run")), Qt::LeftButton);
    ASSERT_TRUE(RunFrames(2));
    const QRect still = Ch1Bounds(panel->PanelWavePic->Picture);
    ASSERT_FALSE(still.isEmpty());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Ch1Bounds(panel->PanelWavePic->Picture), still);

    // Five rows up: the press's step 0 moves CH1 one row, ticks 6 and 7 send step 2 each.
    PanelKey* up = panel->Keys->Key(QStringLiteral("VK_V_Pos_Inc"));
    QTest::mousePress(up, Qt::LeftButton);
    panel->Keys->HeldKeyTicks = 5;
    panel->Keys->ButtonPressTimer_Timer();
    panel->Keys->ButtonPressTimer_Timer();
    QTest::mouseRelease(up, Qt::LeftButton);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Ch1Bounds(panel->PanelWavePic->Picture), still.translated(0, -5));
}

TEST_F(VirtualPanelTest, AColourLibraryThatCannotBeBoundStopsTheMirrorOnceWithTheReason)
{
    Connect();
    frmV_Panel* panel = NewPanel("NoSuchColourLibrary");
    ASSERT_TRUE(RunUntil([&] { return !answerer.Messages().empty(); }));
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QStringLiteral("NoSuchColourLibrary")));
    EXPECT_TRUE(panel->cmdRun->isEnabled());
    EXPECT_FALSE(panel->cmdStop->isEnabled());
    sim->ClearReceived();
    RunUntil([] { return false; }, 500);
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_EQ(answerer.Messages().size(), 1u);
    // The keys still work.
    QTest::mouseClick(panel->Keys->Key(QStringLiteral("VK_Auto")), Qt::LeftButton);
    EXPECT_EQ(ReceivedTexts(), std::vector<std::string>{":KEY:AUTO"});
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(VirtualPanelTest, LooksWholeInBothLanguages)
{
    Connect();
    for (const int language : {1, 0}) {
        Language = language;
        frmV_Panel* panel = NewPanel();
        ASSERT_TRUE(RunFrames(2));
        QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
        RunUntil([] { return false; }, 300);
        EXPECT_EQ(panel->windowTitle(), language == 1 ? QStringLiteral("Virtual Panel") : QStringLiteral("虚拟面板"));
        EXPECT_EQ(panel->Frame3->title(), language == 1 ? QStringLiteral("Control") : QStringLiteral("控制"));
        // Every caption fits its button.
        for (const FlatButton* button : {panel->cmdRun, panel->cmdStop, panel->cmdExport, panel->cmdPrint, panel->cmdPreview})
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().trimmed()) +
                          (button->icon().isNull() ? 0 : 19),
                      button->width() - 4)
                << button->objectName().toStdString();
        panel->grab().save(QStringLiteral("/tmp/virtual_panel_%1.png").arg(language == 1 ? "en" : "zh"));
        frmV_Key* keyboard = NewKeyboard();
        keyboard->grab().save(QStringLiteral("/tmp/virtual_keyboard_%1.png").arg(language == 1 ? "en" : "zh"));
        EXPECT_EQ(keyboard->windowTitle(), language == 1 ? QStringLiteral("Virtual Keyboard") : QStringLiteral("虚拟键盘"));
        keyboard->reject();
        panel->reject();
    }
}

} // namespace
