// Connecting to the simulated instrument: identification, model letters, firmware gates,
// the refusal, the lamps, the key lock, and the link lost afterwards.
#include <QStringList>
#include <gtest/gtest.h>

#include "controller/ctrl_settings.h"
#include "link/command_layer.h"
#include "values/reply_parsing.h"
#include "simulated_link.h"

namespace {

using Texts = std::vector<std::string>;

// One simulated instrument and the globals expected after a connection to it. Refused rows still
// name a model, analyzer flag, bandwidth class and sample offset, because these hold even when the
// firmware is turned down; only the version text and the two block lengths stay empty or zero
// there.
struct IdentityCase {
    const char* model;
    const char* firmware;
    bool accepted;
    const char* scopeModel;
    bool hasLA;
    // The class does not rise with the digits of the model name: QX4152C shares 2 with QX4062CD,
    // while QX4102CD has 3.
    int bandwidthClass;
    // In these rows 25 goes with firmware up to 03.03.01 and with the unreadable "V3.08", and 0
    // with 03.03.02 and later.
    int sampleOffset;
    const char* firmwareVersion;
    int mathBlock;
    int fftBlock;
};

// A model in lower case is accepted like its upper-case form.
const IdentityCase IdentityCases[] = {
    {"qx4102cd", "03.08.02", true, "QX4102CD", true, 3, 0, "03.08.02", 1024, 1024},
    {"QX4202CM", "03.03.01", true, "QX4202CM", false, 4, 25, "03.03.01", 5120, 6144},
    {"QX4302C", "03.03.02", true, "QX4302C", false, 5, 0, "03.03.02", 5120, 6144},
    {"VR5022MD", "01.02.22", true, "VR5022MD", true, 0, 25, "01.02.22", 5120, 6144},
    {"QX4042C", "03.04.01.SP2", true, "QX4042C", false, 1, 0, "03.04.01.02", 5120, 6144},
    {"QX4062CD", "03.08.01", true, "QX4062CD", true, 2, 0, "03.08.01", 5120, 6144},
    {"QX4152C", "02.00.00", true, "QX4152C", false, 2, 25, "02.00.00", 5120, 6144},
    {"QX4062CD", "01.02.21", false, "QX4062CD", true, 2, 25, "", 0, 0},
    {"QX4062CD", "V3.08", false, "QX4062CD", true, 2, 25, "", 0, 0},
};

// SimulatedLink is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class IdentificationTest : public SimulatedLink, public ::testing::WithParamInterface<IdentityCase> {};

} // namespace

// Makes one full connection per row. The checks up to the lamp hold for both outcomes; after that
// an accepted row returns early and the rest describes a refusal.
TEST_P(IdentificationTest, DerivesModelAndFirmwareFromTheIdentification)
{
    const IdentityCase& c = GetParam();
    SimConfig config;
    config.model = c.model;
    config.firmware = c.firmware;
    StartSimulator(config);
    // Differs from the OFF expected after a refusal, so MathDisplay shows whether the connection
    // got as far as reading this setting.
    sim->SetSetting(":MATH:DISPLAY", "ON");
    // These globals outlive a test. Emptied here, they prove that a refused row stores neither
    // version nor block lengths, instead of showing what an earlier row left.
    FirmwareVersion.clear();
    MathBlockLength = 0;
    FftBlockLength = 0;

    ConnectInstrument();

    EXPECT_EQ(ScopeConnected, c.accepted);
    EXPECT_FALSE(ScopeConnecting);
    EXPECT_EQ(ScopeModel, QString::fromLatin1(c.scopeModel));
    EXPECT_EQ(ScopeHasLA, c.hasLA);
    EXPECT_EQ(ScopeFamily, 1);
    EXPECT_EQ(BandwidthClass, c.bandwidthClass);
    EXPECT_EQ(SampleByteOffset, c.sampleOffset);
    EXPECT_EQ(FirmwareVersion, QString::fromLatin1(c.firmwareVersion));
    EXPECT_EQ(MathBlockLength, c.mathBlock);
    EXPECT_EQ(FftBlockLength, c.fftBlock);
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(lamps.empty());
    EXPECT_EQ(lamps.back(), c.accepted);

    if (c.accepted) {
        EXPECT_TRUE(answerer.Messages().empty());
        EXPECT_EQ(CtrlSettings.MathDisplay, QStringLiteral("ON"));
        EXPECT_EQ(sim->Setting(":KEY:LOCK"), "ENABLE");
        return;
    }
    // Refused: three lines naming the lowest accepted and the instrument's version, and the
    // instrument gets its keys back.
    ASSERT_EQ(answerer.Messages().size(), 1U);
    const ShownMessage& box = answerer.Messages().front();
    EXPECT_EQ(box.title, QStringLiteral("Varnelight"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("The version of the DSO must be higher than 01.02.22"));
    // The message quotes the firmware as the instrument sent it, so the row with "V3.08" shows
    // exactly that text.
    EXPECT_EQ(lines[1], QStringLiteral("Current Version is ") + QString::fromLatin1(c.firmware));
    EXPECT_EQ(lines[2], MessageTexts[2]);
    EXPECT_EQ(CtrlSettings.MathDisplay, QStringLiteral("OFF"));
    EXPECT_EQ(ReceivedTexts().back(), ":KEY:LOCK DISABLE");
    EXPECT_EQ(sim->Setting(":KEY:LOCK"), "DISABLE");
}

INSTANTIATE_TEST_SUITE_P(ModelsAndFirmware, IdentificationTest, ::testing::ValuesIn(IdentityCases));

TEST_F(SimulatedLink, ConnectionSendsKeyLockIdentityAndMathQueryInOrder)
{
    StartSimulator();
    ConnectInstrument();
    ASSERT_TRUE(ScopeConnected);
    // Comparing the whole list proves the order and also that nothing else was sent. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", "*IDN?", ":MATH:DISPLAY?"}));
    EXPECT_EQ(lamps, std::vector<bool>{true});
    EXPECT_EQ(CtrlSettings.MathDisplay, QStringLiteral("OFF"));
}

TEST_F(SimulatedLink, UnknownIdentificationEndsSilentlyAndUnlocksTheKeys)
{
    SimConfig config;
    config.model = "XR9000";
    StartSimulator(config);
    // Preset to ON so that the check below can tell an untouched setting from one reset to OFF,
    // which a refused firmware ends with.
    CtrlSettings.MathDisplay = QStringLiteral("ON");

    ConnectInstrument();

    EXPECT_FALSE(ScopeConnected);
    EXPECT_FALSE(ScopeConnecting);
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(CtrlSettings.MathDisplay, QStringLiteral("ON"));
    EXPECT_EQ(ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", "*IDN?", ":KEY:LOCK DISABLE"}));
    EXPECT_EQ(sim->Setting(":KEY:LOCK"), "DISABLE");
}

// With nothing to talk to, the attempt must still end cleanly: the connecting flag is down, the
// lamp is reported off once, and one message is shown.
TEST_F(SimulatedLink, NoInstrumentShowsTheDeviceInitWarning)
{
    StartWithoutInstrument();
    ConnectInstrument();

    EXPECT_FALSE(ScopeConnected);
    EXPECT_FALSE(ScopeConnecting);
    EXPECT_EQ(lamps, std::vector<bool>{false});
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Can't Connect to Device!"));
    EXPECT_EQ(answerer.Messages()[0].title, QStringLiteral("Device Init"));
}

// The key unlock belongs to the end of a live connection. A second call finds ScopeConnected false
// and must send nothing, so repeated disconnects are harmless to the instrument.
TEST_F(SimulatedLink, DisconnectUnlocksOnlyWhenConnected)
{
    Connect();
    DisconnectInstrument();
    EXPECT_FALSE(ScopeConnected);
    EXPECT_EQ(lamps, std::vector<bool>{false});
    EXPECT_EQ(ReceivedTexts(), Texts{":KEY:LOCK DISABLE"});

    sim->ClearReceived();
    DisconnectInstrument();
    EXPECT_TRUE(ReceivedTexts().empty());
}

TEST_F(SimulatedLink, LostLinkStopsSendsAndReadsOutsideAConnectionAttempt)
{
    Connect();
    // From here ScopeConnected is false while the simulator still runs, so an empty list of
    // received texts means the program held the commands back.
    MarkLinkLost();
    EXPECT_FALSE(ScopeConnected);
    EXPECT_EQ(lamps, std::vector<bool>{false});

    SendCommand(QStringLiteral(":RUN"));
    EXPECT_TRUE(QueryCommand(QStringLiteral("*IDN?")).isEmpty());
    EXPECT_FALSE(IsColorModel());
    EXPECT_TRUE(ReceivedTexts().empty());

    // During a connection attempt the link still talks.
    ScopeConnecting = true;
    SendCommand(QStringLiteral(":STOP"));
    // Lowered by hand because the flag is global and was raised without a real attempt; left up,
    // it would let later sends through.
    ScopeConnecting = false;
    EXPECT_EQ(ReceivedTexts(), Texts{":STOP"});
}

TEST_F(SimulatedLink, ColourModelIsToldByTheSeventhModelLetter)
{
    // Before a connection the question has the answer false.
    EXPECT_FALSE(IsColorModel());

    SimConfig colour;
    colour.model = "QX4202CD";
    Connect(colour);
    EXPECT_TRUE(IsColorModel());
    // IsColorModel asks the instrument itself: the one *IDN? in the list comes from the call
    // above.
    EXPECT_EQ(ReceivedTexts(), Texts{"*IDN?"});
}

TEST_F(SimulatedLink, MonochromeModelIsNoColourModel)
{
    SimConfig mono;
    // Letter seven of "QX4202MD" is M, and the D after it must not count.
    mono.model = "QX4202MD";
    Connect(mono);
    EXPECT_FALSE(IsColorModel());
}

TEST_F(SimulatedLink, LogicAnalyzerWindowsFollowOnlyAChange)
{
    SetLogicAnalyzerUI(true);
    // The repeated value must not notify again, so the counter stays at 1 until the flag really
    // flips.
    SetLogicAnalyzerUI(true);
    EXPECT_EQ(analyzerChanges, 1);
    EXPECT_TRUE(ScopeHasLA);
    SetLogicAnalyzerUI(false);
    EXPECT_EQ(analyzerChanges, 2);
}

// A reply counts only as a plain number followed by a percent sign, with blanks and a line feed
// tolerated: "12.5%\n" gives 12.5 / 100 = 0.125. Bounds such as "<2%", asterisks and a missing
// sign fail and give 0.
TEST(PercentReply, ReadsPercentValuesAsFractions)
{
    struct Case {
        const char* reply;
        double value;
        bool ok;
    };
    const Case cases[] = {
        {"12.5%\n", 0.125, true},
        {" 45.60 %", 0.456, true},
        {"-3%", -0.03, true},
        {"<2%", 0, false},
        {">99.9%\n", 0, false},
        {"****%", 0, false},
        {"12.5", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ParsePercentReply(QString::fromLatin1(c.reply)), c.value) << c.reply;
        // Success is -1 and failure 0, so the flag, not the value, tells a failed parse from a
        // real zero.
        EXPECT_EQ(ValueParseOk, c.ok ? -1 : 0) << c.reply;
    }
}
