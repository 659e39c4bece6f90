// The VISA link against the simulator over a real seqpacket socket and pseudo-terminal:
// finding and choosing the instrument, text replies, waveform blocks, the screen image and
// the failure boxes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "link/command_layer.h"
#include "link/dlg_resource.h"
#include "link/link_state.h"
#include "link/visa_transport.h"
#include "modal_answerer.h"
#include "simulated_instrument.h"

namespace {

// Runs the VISA transport against a simulator over USB and serial endpoints and checks what
// reaches the shared globals, such as ResourceName, BusKind, InstrumentSession, ScopeConnected and
// RawBlockData. Tests that expect a dialog or message box keep a ModalAnswerer alive during the
// calls, since a modal window would otherwise wait for a user. QueryCommand sends and reads in one
// call, while a waveform block needs SendCommand first and then a read that takes the waiting
// reply. Several tests end with an *IDN? query, because stale bytes from the exchange before would
// spoil its answer.
const QString CantConnect = "Can't Connect to Device!";
const QString CantRead = "Can't Read data from Device!";

SimConfig WithWaveformPoints(int points)
{
    SimConfig config;
    config.waveformPoints = points;
    return config;
}

TEST(VisaOpen, OneMatchTakesItWithoutDialogAndRemembersTheChoice)
{
    SimulatedInstrument link;
    ModalAnswerer answerer;
    ASSERT_TRUE(link.Open());
    EXPECT_EQ(answerer.DialogsSeen(), 0);
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(ResourceName.toStdString(), link.UsbName());
    EXPECT_EQ(ResourceChosen, 1);
    EXPECT_EQ(BusKind, 1);
    EXPECT_EQ(QueryCommand("*IDN?").left(22), "TAMSK TECHNOLOGIES,QX4");
}

TEST(VisaOpen, OneMatchWithAStoredChoiceOpensTheStoredName)
{
    SimulatedInstrument link;
    ModalAnswerer answerer;
    // With a stored choice the single match is not taken: the stored name is opened as it stands,
    // fails and is kept, where the test above ends up with the found name.
    ResourceChosen = 3;
    ResourceName = "USB0::0x0000::0x0000::GONE::INSTR";
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(ResourceName, "USB0::0x0000::0x0000::GONE::INSTR");
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantConnect);
    EXPECT_EQ(answerer.Messages()[0].title, "Device Init");
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
}

TEST(VisaOpen, NoMatchShowsTheDeviceInitBox)
{
    SimulatedInstrument link;
    link.Sim().Stop();
    setenv("VARNELIGHT_VISA_RESOURCES", "", 1);
    ModalAnswerer answerer;
    EXPECT_FALSE(link.Open());
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantConnect);
    EXPECT_EQ(answerer.Messages()[0].title, "Device Init");
}

// Two matches: the simulator's USB socket and its serial pseudo-terminal.
class TwoMatches : public ::testing::Test {
protected:
    SimulatedInstrument link{SimConfig{}, SimulatedInstrument::Endpoints::UsbAndSerial};
    ModalAnswerer answerer;
    QStringList listed;

    // Registers the answer for the resource dialog and must run before Open, which does not return
    // until the dialog is closed. A row of -1 selects nothing; the listed names are collected
    // while the dialog still exists.
    void AnswerDialog(int row, bool ok)
    {
        answerer.SetDialogHandler([this, row, ok](QDialog* dialog) {
            auto* resources = dialog->findChild<QListWidget*>();
            for (int i = 0; i < resources->count(); ++i)
                listed << resources->item(i)->text();
            if (row >= 0)
                resources->item(row)->setSelected(true);
            auto* dlg = static_cast<DlgResource*>(dialog);
            (ok ? dlg->OKButton : dlg->CancelButton)->click();
        });
    }
};

TEST_F(TwoMatches, DialogListsBothInSearchOrderAndOpensTheChosenOne)
{
    AnswerDialog(1, true);
    ASSERT_TRUE(link.Open());
    // The USB name comes first in the search, so row 1 is the serial one and BusKind turns 0.
    EXPECT_EQ(listed, (QStringList{QString::fromStdString(link.UsbName()), QString::fromStdString(link.SerialName())}));
    EXPECT_EQ(ResourceName.toStdString(), link.SerialName());
    EXPECT_EQ(BusKind, 0);
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "RUN\n");
}

TEST_F(TwoMatches, CancelEndsTheAttemptWithoutAMessage)
{
    AnswerDialog(0, false);
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(answerer.DialogsSeen(), 1);
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(InstrumentSession, VI_NULL);
}

TEST_F(TwoMatches, OkWithNothingSelectedFailsToOpenTheEmptyName)
{
    AnswerDialog(-1, true);
    EXPECT_FALSE(link.Open());
    EXPECT_TRUE(ResourceName.isEmpty());
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantConnect);
    EXPECT_EQ(answerer.Messages()[0].title, "Device Init");
}

TEST(VisaOpen, TheSearchListsNoMoreThanItsSixtyFiveSlots)
{
    SimulatedInstrument link;
    std::string entries;
    // 70 entries meet 65 slots: indexes 0 to 64 are kept, so EXTRA64 is the last name and EXTRA65
    // to EXTRA69 are dropped.
    for (int i = 0; i < 70; ++i)
        entries += "USB0::0x5345::0x4400::EXTRA" + std::to_string(i) + "::INSTR=/nonexistent;";
    setenv("VARNELIGHT_VISA_RESOURCES", entries.c_str(), 1);
    ModalAnswerer answerer;
    int listed = 0;
    answerer.SetDialogHandler([&listed](QDialog* dialog) {
        listed = dialog->findChild<QListWidget*>()->count();
        dialog->reject();
    });
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(listed, FoundResourceSlots);
    EXPECT_EQ(FoundResources[64], "USB0::0x5345::0x4400::EXTRA64::INSTR");
}

TEST(VisaOpen, ResourceDialogTextsFollowTheLanguage)
{
    DlgResource dialog({"USB0::1::INSTR"});
    dialog.LoadDlgResource(0);
    EXPECT_EQ(dialog.windowTitle(), "当前系统中的资源");
    EXPECT_EQ(dialog.OKButton->text(), "确定");
    dialog.LoadDlgResource(1);
    EXPECT_EQ(dialog.windowTitle(), "Resource ");
    EXPECT_EQ(dialog.lstRsource->text(), "Choose a resource");
    EXPECT_EQ(dialog.CancelButton->text(), "Cancel");
    // The number 2 stands for neither of the languages loaded above and gives the English title as
    // well.
    dialog.LoadDlgResource(2);
    EXPECT_EQ(dialog.windowTitle(), "Resource ");
}

TEST(VisaOpen, BusKindFromTheStartOfTheName)
{
    // The kind follows from the leading letters, in upper or lower case: USB gives 1, ASRL and
    // GPIB give 0, and the other names give 5. US is shorter than a prefix and must fall to 5 too.
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"USB0::0x5345::0x4400::X::INSTR", 1}, {"usb0::0x5345::0x4400::X::INSTR", 1},
        {"ASRL/dev/ttyS0::INSTR", 0},          {"asrl1::INSTR", 0},
        {"GPIB0::7::INSTR", 0},                {"TCPIP0::10.0.0.1::INSTR", 5},
        {"", 5},                               {"US", 5},
    };
    for (const auto& c : cases) {
        GetBusKind(c.name);
        EXPECT_EQ(BusKind, c.kind) << c.name;
    }
}

TEST(VisaOpen, ANewConnectionClosesTheOldSession)
{
    SimulatedInstrument link;
    ASSERT_TRUE(link.Open());
    // Kept because VisaOpenInstrument replaces InstrumentSession; the write to this old handle
    // must fail, which shows that the session was closed and not just forgotten.
    const ViSession first = InstrumentSession;
    ScopeConnecting = true;
    VisaOpenInstrument();
    ScopeConnecting = false;
    EXPECT_NE(InstrumentSession, VI_NULL);
    const unsigned char line[] = "*IDN?\n";
    ViUInt32 written = 0;
    EXPECT_NE(viWrite(first, line, sizeof line - 1, &written), VI_SUCCESS);
    EXPECT_EQ(QueryCommand("*IDN?").left(18), "TAMSK TECHNOLOGIES");
}

class ConnectedUsb : public ::testing::Test {
protected:
    SimulatedInstrument link;
    ModalAnswerer answerer;
    void SetUp() override { ASSERT_TRUE(link.Open()); }
    // The timeout is an attribute of the open session, so this works only after SetUp; 300
    // milliseconds keeps the silent-instrument tests short.
    void ShortenTimeout() { viSetAttribute(InstrumentSession, VI_ATTR_TMO_VALUE, 300); }
};

TEST_F(ConnectedUsb, TextRepliesKeepTheirLineFeedAndCommandsArriveInOrder)
{
    link.Sim().SetSetting(":TRIGGER:STATUS", "STOP");
    SendCommand(":KEY:LOCK ENABLE");
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "STOP\n");
    SendCommand(":TIMEBASE:FORMAT YT");
    EXPECT_EQ(QueryCommand(":TIMEBASE:FORMAT?"), "Y-T\n");
    EXPECT_EQ(link.ReceivedTexts(),
              (std::vector<std::string>{":KEY:LOCK ENABLE", ":TRIGGER:STATUS?", ":TIMEBASE:FORMAT YT", ":TIMEBASE:FORMAT?"}));
}

TEST_F(ConnectedUsb, EveryCommandIsFollowedByTheFixedPauseAlsoWhenTheLinkIsDown)
{
    // The flag is changed by hand while the simulator stays attached, so an empty list shows that
    // SendCommand itself held the command back. The pause is checked as a lower bound in both
    // cases.
    for (const bool connected : {true, false}) {
        ScopeConnected = connected;
        link.Sim().ClearReceived();
        const auto start = std::chrono::steady_clock::now();
        SendCommand(":RUN");
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(CommandPauseMs));
        EXPECT_EQ(link.ReceivedTexts().size(), connected ? 1u : 0u);
    }
    EXPECT_EQ(QueryCommand("*IDN?"), "");
}

TEST_F(ConnectedUsb, UsbBlockCountComesFromTheReadLength)
{
    const struct {
        int points;
        std::int32_t count;
    } cases[] = {{600, 600}, {1024, 1024}};
    for (const auto& c : cases) {
        SimulatedInstrument sized(WithWaveformPoints(c.points));
        ASSERT_TRUE(sized.Open());
        // Minus one marks untouched cells, as data bytes come out as 0 or more. Data starts at
        // index 1: 600 points fill 1 to 600, and cells 0 and 601 must keep the mark.
        RawBlockData.fill(-1);
        std::int32_t count = -99;
        SendCommand(":WAVEFORM:DATA? CHANNEL1");
        // Both sizes are asked for with 1024, so a count of 600 can only come from the reply's
        // length.
        ReadWaveformBlock(count, 1024);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(RawBlockData[0], -1);
        EXPECT_GE(RawBlockData[1], 0);
        EXPECT_GE(RawBlockData[static_cast<size_t>(c.count)], 0);
        EXPECT_EQ(RawBlockData[static_cast<size_t>(c.count) + 1], -1);
    }
}

TEST_F(ConnectedUsb, AShortUsbReplyGivesNoData)
{
    RawBlockData.fill(-1);
    std::int32_t count = 0;
    SendCommand(":TRIGGER:STATUS?");
    ReadWaveformBlock(count, 600);
    EXPECT_LT(count, 1);
    EXPECT_EQ(RawBlockData[1], -1);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(ConnectedUsb, SilentInstrumentEndsInTheReadBoxWithinTheTimeout)
{
    ShortenTimeout();
    link.Sim().SetFault(Fault::Silent);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantRead);
    EXPECT_EQ(answerer.Messages()[0].title, "");
    EXPECT_FALSE(ScopeConnected);
    // The link is lost: nothing more goes out until the next connection.
    link.Sim().ClearReceived();
    EXPECT_EQ(QueryCommand("*IDN?"), "");
    EXPECT_TRUE(link.Sim().Received().empty());
}

TEST_F(ConnectedUsb, DiagnosticModeAppendsTheStatusToTheReadBox)
{
    ShortenTimeout();
    DiagnosticMode = 1;
    link.Sim().SetFault(Fault::Silent);
    QueryCommand(":TRIGGER:STATUS?");
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantRead + "-1073807339");
}

TEST_F(ConnectedUsb, OverLongTextReplyFails)
{
    // A reply that does not fit is an error and not a shortened text: the read box appears and the
    // link is marked lost.
    link.Sim().SetFault(Fault::OverLong);
    EXPECT_EQ(QueryCommand("*IDN?"), "");
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantRead);
    EXPECT_FALSE(ScopeConnected);
}

TEST_F(ConnectedUsb, DroppedLinkFailsTheNextExchange)
{
    link.Sim().SetFault(Fault::DropLink);
    SendCommand(":RUN");
    QueryCommand("*IDN?");
    // Either call may be the one that notices the lost link, so the number of boxes is left open.
    EXPECT_FALSE(answerer.Messages().empty());
    EXPECT_FALSE(ScopeConnected);
}

TEST_F(ConnectedUsb, ScreenImageFillsTheBuffer)
{
    auto buffer = std::make_unique<ScreenImageBuffer>();
    buffer->fill(0);
    // ReadScreenImage sends its own query, while ReadScreenBlock below needs :LCD:DATA? sent
    // first. The line feed after the pixels is stored in the buffer, at index ScreenPixelCount,
    // but is not part of the count.
    ReadScreenImage(*buffer);
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ((*buffer)[ScreenPixelCount], '\n');
    EXPECT_TRUE(std::any_of(buffer->begin(), buffer->end() - 1, [](unsigned char p) { return p != 0; }));
    std::int32_t count = 0;
    SendCommand(":LCD:DATA?");
    ReadScreenBlock(count, *buffer);
    EXPECT_EQ(count, ScreenPixelCount);
}

class ConnectedSerial : public ::testing::Test {
protected:
    SimulatedInstrument link{SimConfig{}, SimulatedInstrument::Endpoints::Serial};
    ModalAnswerer answerer;
    void SetUp() override { ASSERT_TRUE(link.Open()); }
};

TEST_F(ConnectedSerial, BlockLengthComesFromTheHeaderAndLineFeedsInsideTheDataAreData)
{
    EXPECT_EQ(BusKind, 0);
    RawBlockData.fill(-1);
    std::int32_t count = 0;
    // The spectrum's floor is the byte 10, a line feed.
    SendCommand(":WAVEFORM:DATA? FFT");
    ReadWaveformBlock(count, 600);
    EXPECT_EQ(count, 600);
    // If the read stopped at a line feed, as text replies do, the block would be cut at the first
    // floor byte; the full count and the tens found among the data show that it ran to the
    // header's length.
    EXPECT_TRUE(std::count(RawBlockData.begin() + 1, RawBlockData.begin() + 601, 10) > 0);
    EXPECT_EQ(RawBlockData[601], -1);
    EXPECT_TRUE(answerer.Messages().empty());
    // The block was read whole: the next exchange gets its own reply.
    EXPECT_EQ(QueryCommand("*IDN?").left(18), "TAMSK TECHNOLOGIES");
}

TEST_F(ConnectedSerial, GarbledHeaderGivesNoDataAndKeepsTheLink)
{
    link.Sim().SetFault(Fault::Garble);
    RawBlockData.fill(-1);
    std::int32_t count = 77;
    SendCommand(":WAVEFORM:DATA? CHANNEL1");
    ReadWaveformBlock(count, 600);
    // A header that cannot be read leaves both count and buffer as they were, so a caller has to
    // preset the count to notice it. Unlike an oversized block, it does not end the link.
    EXPECT_EQ(count, 77);
    EXPECT_EQ(RawBlockData[1], -1);
    link.Sim().SetFault(Fault::None);
    EXPECT_EQ(QueryCommand("*IDN?").left(18), "TAMSK TECHNOLOGIES");
}

TEST(SerialBlock, ABlockLargerThanTheBufferIsDrainedAndFails)
{
    SimulatedInstrument link(WithWaveformPoints(20000), SimulatedInstrument::Endpoints::Serial);
    ModalAnswerer answerer;
    ASSERT_TRUE(link.Open());
    RawBlockData.fill(-1);
    std::int32_t count = 5;
    SendCommand(":WAVEFORM:DATA? CHANNEL1");
    ReadWaveformBlock(count, 600);
    // The 20000 points exceed the buffer, so nothing is stored and the count keeps its preset 5.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(RawBlockData[1], -1);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, CantRead);
    EXPECT_FALSE(ScopeConnected);
    // Nothing of the block is left behind for the next exchange.
    ScopeConnected = true;
    // The session is still open, so raising the flag by hand is enough to talk again; a block that
    // had not been drained would answer this query with waveform bytes.
    EXPECT_EQ(QueryCommand("*IDN?").left(18), "TAMSK TECHNOLOGIES");
}

TEST_F(ConnectedSerial, TextRepliesEndAtTheLineFeed)
{
    // The line feed both completes a serial text reply and stays in the returned text, the same
    // form that USB replies have.
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "RUN\n");
}

} // namespace
