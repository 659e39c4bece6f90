// The connection to the instrument. From the key lock on, a step that fails is skipped and
// the next one runs: while ScopeConnecting is set the transports still send and read after
// a failure, so the attempt always runs to its end.
#include "link/connection.h"

#include <QStringList>

#include "link/command_layer.h"
#include "values/leading_number.h"
#include "link/link_state.h"
#include "link/pause.h"
#include "values/reply_parsing.h"
#include "link/serial_transport.h"
#include "link/setting_token_maps.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"
#include "common/message_box.h"

std::function<void(bool hasLA)> LogicAnalyzerUIHook;
void (*StoreMathDisplay)(const QString& onOffWord) = nullptr;

namespace {

constexpr int IdentifiedPauseMs = 50;
// Firmware up to 03.03.01 adds 25 to every sample byte; newer firmware sends them as they are.
constexpr int LastOffsetFirmware = 30301;
constexpr int LowestFirmware = 10222;
constexpr int OffsetOfOlderFirmware = 25;
constexpr int ColourLetterIndex = 25;

// The identification reply cut at its line feed, a carriage return before it dropped, and
// upper-cased. Over VISA the reply keeps its line feed, which would otherwise end up in the
// firmware field and spoil every comparison with it.
QString IdentificationReply()
{
    QString reply = CutAtLineFeed(QueryCommand(QStringLiteral("*IDN?")));
    if (reply.endsWith(QLatin1Char('\r')))
        reply.chop(1);
    return reply.toUpper();
}

// An instrument the program does not take gets its front panel back: the keys locked at
// the start of the attempt are unlocked and the VISA session is closed. The serial port
// stays open, as after a disconnection; the next connection reopens it.
void ReleaseInstrument()
{
    SendCommand(QStringLiteral(":KEY:LOCK DISABLE"));
    if (ScopeIOType != SerialLink)
        VisaCloseInstrument();
}

void ShowFirmwareRefusal(const QString& firmware)
{
    const QString text = MessageTexts[MsgVersionTooOld] + LowestFirmwareText + QLatin1Char('\n')
                         + MessageTexts[MsgCurrentVersion] + firmware + QLatin1Char('\n')
                         + MessageTexts[MsgMakerContact];
    ShowMessage(MessageIcon::Warning, text, AppTitle);
}

// Model and firmware of an identification that carries an accepted prefix; true when the
// firmware is accepted.
bool CheckModelAndFirmware(const QString& reply)
{
    ScopeModel = reply.section(QLatin1Char(','), 1, 1);
    SetLogicAnalyzerUI(ScopeModel.endsWith(QLatin1Char('D')));
    ScopeFamily = 1;
    BandwidthClass = BandwidthClassOfModel(ScopeModel);

    const QString firmware = reply.section(QLatin1Char(','), 3);
    const int version = FirmwareVersionNumber(firmware);
    SampleByteOffset = OffsetOfOlderFirmware;
    if (version > LastOffsetFirmware) {
        SampleByteOffset = 0;
        return true;
    }
    if (version >= LowestFirmware)
        return true;
    ShowFirmwareRefusal(firmware);
    return false;
}

} // namespace

void ConnectInstrument()
{
    ScopeConnecting = true;
    LinkOpened = true;
    if (ScopeIOType == SerialLink)
        SerialOpenPort();
    else
        VisaOpenInstrument();

    bool accepted = false;
    QString reply;
    if (LinkOpened) {
        SendCommand(QStringLiteral(":KEY:LOCK ENABLE"));
        reply = IdentificationReply();
        if (!reply.startsWith(IdentityPrefixQx4) && !reply.startsWith(IdentityPrefixVr5)) {
            ReleaseInstrument();
            SetNotConnected();
            ScopeConnecting = false;
            return;
        }
        Sleep(IdentifiedPauseMs);
        accepted = CheckModelAndFirmware(reply);
    }

    if (accepted) {
        SetLinkLamps(true);
        ScopeConnected = true;
        const QString mathWord = OnOffReplyToText(CutAtLineFeed(QueryCommand(QStringLiteral(":MATH:DISPLAY?"))));
        if (StoreMathDisplay)
            StoreMathDisplay(mathWord);
        ExtractFirmwareVersion(reply);
        SetBlockLengths();
    } else {
        if (LinkOpened)
            ReleaseInstrument();
        SetNotConnected();
        if (StoreMathDisplay)
            StoreMathDisplay(SettingValueNames[WordOff]);
    }
    ScopeConnecting = false;
}

void DisconnectInstrument()
{
    if (ScopeConnected)
        SendCommand(QStringLiteral(":KEY:LOCK DISABLE"));
    SetNotConnected();
    VisaCloseInstrument();
}

void SetLogicAnalyzerUI(bool hasLA)
{
    if (hasLA == ScopeHasLA)
        return;
    ScopeHasLA = hasLA;
    if (LogicAnalyzerUIHook)
        LogicAnalyzerUIHook(hasLA);
}

bool IsColorModel()
{
    if (!LinkOpened)
        return false;
    const QString reply = QueryCommand(QStringLiteral("*IDN?"));
    return reply.size() > ColourLetterIndex && reply[ColourLetterIndex] == QLatin1Char('C');
}

double ParsePercentReply(const QString& reply)
{
    if (reply.contains(QLatin1Char('>')) || reply.contains(QLatin1Char('*')) || reply.contains(QLatin1Char('<'))) {
        ValueParseOk = 0;
        return 0;
    }
    const QString text = CutAtLineFeed(reply);
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent < 0) {
        ValueParseOk = 0;
        return 0;
    }
    ValueParseOk = -1;
    return LeadingNumber(QStringView(text).left(percent)) / 100;
}

void InitScopeFamily()
{
    ScopeFamily = 1;
}

void ExtractFirmwareVersion(const QString& reply)
{
    FirmwareVersion = reply.section(QLatin1Char(','), -1).replace(QStringLiteral("SP"), QStringLiteral("0"));
}

void SetBlockLengths()
{
    const bool shortBlocks = FirmwareVersion == QStringLiteral("03.08.02");
    MathBlockLength = shortBlocks ? 1024 : 5120;
    FftBlockLength = shortBlocks ? 1024 : 6144;
}

int FirmwareVersionNumber(const QString& firmware)
{
    int version = 0;
    for (int field = 0; field < 3; ++field) {
        const QString digits = firmware.mid(field * 3, 2);
        const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        if (digits.size() != 2 || !isDigit(digits[0]) || !isDigit(digits[1]))
            return 0;
        version = version * 100 + digits.toInt();
    }
    return version;
}

int BandwidthClassOfModel(const QString& model)
{
    // A field that is not a number reads as 0 and takes the default.
    switch (model.mid(3, 2).toInt()) {
    case 2: return 0;
    case 4: return 1;
    case 6: return 2;
    case 10: return 3;
    case 20: return 4;
    case 30: return 5;
    default: return 2;
    }
}
