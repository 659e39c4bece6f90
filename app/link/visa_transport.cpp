// The VISA link. Every read blocks until the reply is complete or the session's time-out
// (10 s) runs out; no window events run during a read.
#include "link/visa_transport.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

#include "link/command_layer.h"
#include "link/dlg_resource.h"
#include "link/link_state.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"

namespace {

// Finds an instrument through VISA, opens a session to it and carries command lines, text replies
// and binary blocks over that session. DefaultRM has to be opened before a search or an open can
// use it, and the open session is kept in the shared InstrumentSession. Opening also sets BusKind
// from the resource name, which later decides how a waveform block is read. A failed send or reply
// read shows a warning and marks the link lost, and the command, text and waveform calls do
// nothing while the link is not active.
constexpr int ReplyBufferSize = 256;
// A waveform reply over USB: the 10-byte header, 1024 data bytes and the line feed.
constexpr ViUInt32 UsbBlockReadSize = 1035;
// Two leading characters and eight length digits.
constexpr int BlockHeaderSize = 10;
// Room for 10240 data bytes and the line feed after them.
constexpr int BlockBufferSize = 10241;
constexpr int InstrumentTimeoutMs = 10000;

void ShowDeviceInitFailure()
{
    ShowMessage(MessageIcon::Warning, MessageTexts[MsgCantConnect], MessageTexts[MsgTitleDeviceInit]);
}


// Parses the eight length digits of a block header; false when one is not a digit.
bool BlockLength(const unsigned char* header, std::int32_t& length)
{
    length = 0;
    // The digits start at index 2; the two characters before them are not examined. "#800000600"
    // gives 600. Eight digits stay below 100 million, so neither the length nor length + 1 can
    // overflow 32 bits.
    for (int i = 2; i < BlockHeaderSize; ++i) {
        if (header[i] < '0' || header[i] > '9')
            return false;
        length = length * 10 + (header[i] - '0');
    }
    return true;
}

// Reads and discards until VISA reports something other than a filled buffer, which is the end of
// the message or an error. The status stays local, so the caller's own read result is not changed
// by it.
void DropRestOfMessage()
{
    std::vector<unsigned char> rest(BlockBufferSize);
    // Set to the "more to come" status so that the loop makes its first read.
    ViStatus status = VI_SUCCESS_MAX_CNT;
    while (status == VI_SUCCESS_MAX_CNT) {
        ViUInt32 dropped = 0;
        status = viRead(InstrumentSession, rest.data(), BlockBufferSize, &dropped);
    }
}

void StoreBlockData(const unsigned char* data, std::int32_t count)
{
    // Data beyond the last slot of RawBlockData is dropped. Storage starts at slot 1: data[0] goes
    // to slot 1 and slot 0 is not written.
    const std::int32_t stored = std::min(count, static_cast<std::int32_t>(RawBlockLast));
    for (std::int32_t i = 1; i <= stored; ++i)
        RawBlockData[static_cast<size_t>(i)] = data[i - 1];
}

} // namespace

int FindResources(const char* expression)
{
    char name[VI_FIND_BUFLEN] = {};
    ViFindList findList = VI_NULL;
    ViUInt32 matches = 0;
    viFindRsrc(DefaultRM, expression, &findList, &matches, name);
    // The search call itself delivers the first match, so only the others need viFindNext. With no
    // match the slot becomes an empty text and is not counted.
    FoundResources[0] = QString::fromLatin1(name);
    int filled = matches > 0 ? 1 : 0;
    // The slots end at 65: further matches are not listed.
    for (ViUInt32 call = 0; call < matches && filled < FoundResourceSlots; ++call) {
        name[0] = '\0';
        // The loop makes one call more than there are matches left. With 3 matches slot 0 is
        // already filled, two calls fill slots 1 and 2, and the third finds nothing and adds no
        // slot.
        if (viFindNext(findList, name) == VI_SUCCESS)
            FoundResources[filled++] = QString::fromLatin1(name);
    }
    if (findList != VI_NULL)
        viClose(findList);
    return std::min<int>(static_cast<int>(matches), filled);
}

bool VisaReadSucceeded(ViStatus status)
{
    // VI_SUCCESS_MAX_CNT means the requested count was filled before the message ended, which is
    // normal when a block is read in pieces.
    return status == VI_SUCCESS || status == VI_SUCCESS_MAX_CNT;
}

void ReportTransferFailure(int textIndex, ViStatus status)
{
    QString text = MessageTexts[textIndex];
    if (DiagnosticMode == 1)
        text += QString::number(status);
    ShowMessage(MessageIcon::Warning, text, QString());
    MarkLinkLost();
}

void VisaOpenResourceManager()
{
    viOpenDefaultRM(&DefaultRM);
}

void GetBusKind(const QString& name)
{
    // The comparison ignores case and looks only at the start of the name: "USB0::..." gives 1,
    // "ASRL1::INSTR" gives 0, and a name with another start gives 5. ReadWaveformBlock takes its
    // single-read path for 1 alone.
    if (name.left(3).compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0)
        BusKind = 1;
    else if (name.left(4).compare(QLatin1String("ASRL"), Qt::CaseInsensitive) == 0
             || name.left(4).compare(QLatin1String("GPIB"), Qt::CaseInsensitive) == 0)
        BusKind = 0;
    else
        BusKind = 5;
}

void VisaOpenInstrument()
{
    const int count = FindResources(InstrumentExpression);
    if (count > 1) {
        if (!ChooseResource(QStringList(FoundResources.begin(), FoundResources.begin() + count))) {
            LinkOpened = false;
            return;
        }
    } else if (count == 1) {
        LinkOpened = true;
        // With a single match, a resource chosen earlier keeps its name; the match is taken only
        // when nothing has been chosen yet.
        if (ResourceChosen == 0) {
            ResourceChosen = 1;
            ResourceName = FoundResources[0];
        }
    } else {
        ShowDeviceInitFailure();
        LinkOpened = false;
        return;
    }

    GetBusKind(ResourceName);
    // A new connection replaces the session of the last one instead of leaking it.
    if (InstrumentSession != VI_NULL) {
        viClose(InstrumentSession);
        InstrumentSession = VI_NULL;
    }
    if (viOpen(DefaultRM, ResourceName.toLatin1().constData(), 0, 0, &InstrumentSession) != VI_SUCCESS) {
        ShowDeviceInitFailure();
        LinkOpened = false;
    }
    viSetAttribute(InstrumentSession, VI_ATTR_TMO_VALUE, InstrumentTimeoutMs);
    // Text that is not a number converts to 0, and a negative rate is raised to 0, so the cast to
    // VISA's attribute type cannot turn it into a huge value.
    viSetAttribute(InstrumentSession, VI_ATTR_ASRL_BAUD, static_cast<ViAttrState>(std::max(0, BaudRate.toInt())));
    viClear(InstrumentSession);
}

void VisaSendCommand(const QString& command)
{
    if (!LinkActive())
        return;
    // The line feed ends the command for the instrument; callers pass the text without it.
    const QByteArray line = command.toLatin1() + '\n';
    ViUInt32 written = 0;
    const ViStatus status = viWrite(InstrumentSession, reinterpret_cast<const unsigned char*>(line.constData()),
                                    static_cast<ViUInt32>(line.size()), &written);
    if (status != VI_SUCCESS)
        ReportTransferFailure(MsgCantConnect, status);
}

QString VisaReadReply()
{
    if (!LinkActive())
        return QString();
    unsigned char buffer[ReplyBufferSize];
    ViUInt32 returned = 0;
    const ViStatus status = viRead(InstrumentSession, buffer, ReplyBufferSize, &returned);
    // Only a reply that ends within the buffer is accepted. One that fills all 256 bytes with more
    // to come returns VI_SUCCESS_MAX_CNT, which is handled as a failure here, unlike in the block
    // reads.
    if (status != VI_SUCCESS) {
        ReportTransferFailure(MsgCantRead, status);
        return QString();
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(returned));
}

void ReadWaveformBlock(std::int32_t& count, std::int32_t /*expectedLength*/)
{
    if (!LinkActive())
        return;
    std::vector<unsigned char> buffer(BlockBufferSize);
    ViUInt32 returned = 0;
    ViStatus status = VI_SUCCESS;
    std::int32_t length = 0;
    const unsigned char* data = buffer.data();

    if (BusKind == 1) {
        status = viRead(InstrumentSession, buffer.data(), UsbBlockReadSize, &returned);
        // The length follows from the bytes received, not from the header digits: 611 bytes less
        // the header and the line feed leave 600 data bytes, and a full read of 1035 leaves 1024.
        length = static_cast<std::int32_t>(returned) - (BlockHeaderSize + 1);
        data = buffer.data() + BlockHeaderSize;
        // A block longer than one read keeps its first 1024 bytes; the rest of the message
        // is dropped, or it would be taken for the reply of the next query.
        if (status == VI_SUCCESS_MAX_CNT)
            DropRestOfMessage();
    } else {
        // On the other buses the header is read alone, because its digits tell how many bytes to
        // ask for next.
        status = viRead(InstrumentSession, buffer.data(), BlockHeaderSize, &returned);
        if (!VisaReadSucceeded(status)) {
            ReportTransferFailure(MsgCantRead, status);
            return;
        }
        if (returned < static_cast<ViUInt32>(BlockHeaderSize) || !BlockLength(buffer.data(), length)) {
            // A garbled header gives no data; the rest of the reply is dropped so the next
            // exchange starts clean.
            viClear(InstrumentSession);
            return;
        }
        if (length + 1 > BlockBufferSize) {
            // More than the buffer holds: read what fits, drain the rest, and fail the read.
            std::int32_t remaining = length + 1;
            // A length of 20000 makes 20001 bytes with the line feed, drained as 10241 and then
            // 9760. Each piece overwrites the one before, since none of it is kept.
            while (remaining > 0 && VisaReadSucceeded(status)) {
                const std::int32_t piece = std::min(remaining, BlockBufferSize);
                status = VisaReadExact(InstrumentSession, buffer.data(), piece);
                remaining -= piece;
            }
            // The draining itself may have gone well, so VI_ERROR_IO stands in to give the report
            // an error status.
            ReportTransferFailure(MsgCantRead, VisaReadSucceeded(status) ? VI_ERROR_IO : status);
            return;
        }
        // The extra byte is the line feed; left unread, it would begin the next reply.
        status = VisaReadExact(InstrumentSession, buffer.data(), length + 1);
    }

    if (!VisaReadSucceeded(status)) {
        ReportTransferFailure(MsgCantRead, status);
        return;
    }
    // Set only after a good read, so a failure leaves the caller's count as it was.
    count = length;
    StoreBlockData(data, length);
}

ViStatus VisaReadExact(ViSession session, unsigned char* buffer, std::int32_t count)
{
    ViUInt32 returned = 0;
    ViStatus status = viRead(session, buffer, static_cast<ViUInt32>(count), &returned);
    // A read that fills the count at once returns VI_SUCCESS_MAX_CNT and leaves here as well; the
    // loop below is for a message end that came early.
    if (status != VI_SUCCESS)
        return status;
    std::int32_t position = 0;
    std::int32_t remaining = count;
    while (static_cast<std::int32_t>(returned) < remaining) {
        // For a count of 601 with 400 bytes received, the next read goes to offset 400 and asks
        // for 201.
        position += static_cast<std::int32_t>(returned);
        remaining -= static_cast<std::int32_t>(returned);
        returned = 0;
        status = viRead(session, buffer + position, static_cast<ViUInt32>(remaining), &returned);
        if (!VisaReadSucceeded(status))
            return status;
    }
    return status;
}

void ReadScreenImage(ScreenImageBuffer& buffer)
{
    if (!LinkActive() || ScopeIOType != VisaLink)
        return;
    SendCommand(QStringLiteral(":LCD:DATA?"));
    std::int32_t count = 0;
    ReadScreenBlock(count, buffer);
    // Lets the window events that waited during the blocking reads run.
    QCoreApplication::processEvents();
}

void ReadScreenBlock(std::int32_t& count, ScreenImageBuffer& buffer)
{
    unsigned char header[BlockHeaderSize];
    ViUInt32 returned = 0;
    ViStatus status = viRead(InstrumentSession, header, BlockHeaderSize, &returned);
    // A header that did not come ends the frame: reading the image after it would wait out
    // a second time-out before the same failure.
    if (VisaReadSucceeded(status)) {
        returned = 0;
        status = viRead(InstrumentSession, buffer.data(), static_cast<ViUInt32>(buffer.size()), &returned);
    }
    // Catches a failed header and a failed image alike. The image has to end within the buffer,
    // which has one byte more than the pixels for the line feed.
    if (status != VI_SUCCESS) {
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgCantRead], MessageTexts[MsgTitleDeviceRead]);
        MarkLinkLost();
        return;
    }
    if (returned > 10 && returned < 100000)
        count = ScreenPixelCount;
}

void VisaCloseInstrument()
{
    viClear(InstrumentSession);
    viClose(InstrumentSession);
    // Tells the next VisaOpenInstrument that there is no old session to close.
    InstrumentSession = VI_NULL;
}

void VisaCloseAll()
{
    // The instrument goes first, because closing the resource manager also closes the sessions
    // opened through it.
    VisaCloseInstrument();
    viClose(DefaultRM);
    DefaultRM = VI_NULL;
}
