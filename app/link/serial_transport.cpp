// The serial transport over the main frame's QSerialPort. The receive procedures run in the
// port's receive event, nested inside the waits, which let events run; the send pause blocks,
// so the pieces of a reply are delivered after it.
#include "link/serial_transport.h"

#include <QSerialPort>

#include <algorithm>
#include <cmath>
#include <climits>

#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/timeout_tick.h"
#include "link/link_state.h"
#include "link/pause.h"

QSerialPort* SerialPort = nullptr;

bool SerialReplyPending = false;
bool SerialBinaryMode = false;
bool SerialReplyStarted = false;
QString SerialReplyText;
std::array<std::uint8_t, SerialBlockLast + 1> SerialBlockBytes{};
double SerialBlockLength = 0;
std::int32_t SerialBlockOffset = 0;
std::int32_t SerialReceivedCount = 0;

namespace {

constexpr int PrefixBytes = 4;
constexpr int StoredBytes = SerialBlockLast + 1;
constexpr double PauseBaudFactor = 30000.0;
constexpr double ShortestCharacterPauseMs = 3.0;
// The line is on its way well within this beyond its own time on the wire.
constexpr int FlushMarginMs = 1000;

// The first piece of a reply starts the count afresh.
void StartReplyOnFirstPiece()
{
    const bool started = SerialReplyStarted;
    SerialReplyStarted = true;
    if (!started) {
        SerialBlockLength = 0;
        SerialReceivedCount = 0;
        SerialBlockOffset = 0;
    }
}

void StoreDataByte(std::uint8_t byte)
{
    if (SerialBlockOffset < StoredBytes) {
        SerialBlockBytes[static_cast<std::size_t>(SerialBlockOffset)] = byte;
        ++SerialBlockOffset;
    }
}

// Writes the whole line to the port; false when the port refused it or could not send it
// within the bound.
bool WriteLine(const QByteArray& line, int pauseMs)
{
    if (SerialPort == nullptr || !SerialPort->isOpen())
        return false;
    if (SerialPort->write(line) != line.size())
        return false;
    // The pause runs no events, so nothing else would hand the line to the port.
    while (SerialPort->bytesToWrite() > 0) {
        if (!SerialPort->waitForBytesWritten(pauseMs + FlushMarginMs))
            return false;
    }
    return true;
}

} // namespace

QString SerialPortDevice(int comPort)
{
    if (comPort < 1)
        return QString();
    const QByteArray named = qgetenv(QStringLiteral("VARNELIGHT_COM%1").arg(comPort).toLatin1().constData());
    if (!named.isEmpty())
        return QString::fromLocal8Bit(named);
    return QStringLiteral("/dev/ttyS%1").arg(comPort - 1);
}

int SerialPauseMs(int baud, int characters)
{
    const double perCharacter = std::max(PauseBaudFactor / baud, ShortestCharacterPauseMs);
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(perCharacter * characters));
}

void SerialOpenPort()
{
    bool failed = SerialPort == nullptr;
    if (!failed) {
        if (SerialPort->isOpen())
            SerialPort->close();
        bool whole = false;
        const int baud = BaudRate.trimmed().toInt(&whole);
        const QString device = SerialPortDevice(ComPort);
        // A rate of 0 would make the send pause a division by zero.
        failed = !whole || baud <= 0 || device.isEmpty();
        if (!failed) {
            SerialPort->setPortName(device);
            failed = !SerialPort->setBaudRate(baud) || !SerialPort->setDataBits(QSerialPort::Data8)
                     || !SerialPort->setParity(QSerialPort::NoParity)
                     || !SerialPort->setStopBits(QSerialPort::OneStop)
                     || !SerialPort->setFlowControl(QSerialPort::NoFlowControl)
                     || !SerialPort->open(QIODevice::ReadWrite);
        }
    }
    if (failed) {
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgInvalidPort], MessageTexts[MsgTitleSerialInit]);
        LinkOpened = false;
    }
}

void SerialSendCommand(const QString& command)
{
    if (!LinkActive())
        return;
    SerialReplyText.clear();
    SerialReplyStarted = false;
    // The late rest of a reply whose wait gave up would otherwise start the next reply.
    if (SerialPort != nullptr && SerialPort->isOpen())
        SerialPort->clear(QSerialPort::Input);

    const QByteArray line = command.toLatin1() + '\n';
    const int baud = SerialPort != nullptr ? SerialPort->baudRate() : 0;
    const int pauseMs = baud > 0 ? SerialPauseMs(baud, static_cast<int>(line.size())) : 0;
    if (!WriteLine(line, pauseMs)) {
        ShowMessage(MessageIcon::Warning, SerialPort != nullptr ? SerialPort->errorString() : QString(),
                    MessageTexts[MsgTitleSerialSend]);
        if (ScopeConnected)
            MarkLinkLost();
        return;
    }
    Sleep(pauseMs);
}

QString SerialWaitReply()
{
    if (!LinkActive())
        return QString();
    const bool completed = WaitCountingTicks([] { return SerialReplyPending; }, SerialTextTicks);
    return completed ? SerialReplyText : QString();
}

bool SerialWaitBlock()
{
    SerialReplyPending = true;
    SerialBinaryMode = true;
    // Nothing was sent while the link is down, so nothing can come.
    if (!LinkActive())
        return false;
    return WaitCountingTicks([] { return SerialReplyPending; }, SerialBlockTicks);
}

std::int32_t SerialBlockCount()
{
    return static_cast<std::int32_t>(std::min(SerialBlockLength, static_cast<double>(INT32_MAX)));
}

std::int32_t StoreSerialBlock()
{
    const std::int32_t count = SerialBlockCount();
    const std::int32_t stored = std::min(count, static_cast<std::int32_t>(RawBlockLast));
    for (std::int32_t i = 1; i <= stored; ++i)
        RawBlockData[static_cast<std::size_t>(i)] = SerialBlockBytes[static_cast<std::size_t>(i - 1)];
    return count;
}

void SerialReceiveText(const QByteArray& piece)
{
    StartReplyOnFirstPiece();
    for (const char byte : piece)
        StoreDataByte(static_cast<std::uint8_t>(byte));
    const qsizetype room = StoredBytes - SerialReplyText.size();
    SerialReplyText += QString::fromLatin1(piece.left(room));
    SerialReceivedCount += static_cast<std::int32_t>(piece.size());
    TimeOutTick = 0;

    const qsizetype lineFeed = SerialReplyText.indexOf(QLatin1Char('\n'));
    // A line feed beyond the text's room still ends the reply.
    if (lineFeed >= 0 || piece.mid(room).contains('\n')) {
        SerialReplyPending = false;
        if (lineFeed >= 0)
            SerialReplyText.truncate(lineFeed);
        --SerialReceivedCount;
    }
}

void SerialReceiveBlock(const QByteArray& piece)
{
    StartReplyOnFirstPiece();
    for (const char byte : piece) {
        const auto value = static_cast<std::uint8_t>(byte);
        // A prefix split over two pieces is assembled before the length is used.
        if (SerialReceivedCount < PrefixBytes)
            SerialBlockLength += std::ldexp(static_cast<double>(value), 8 * SerialReceivedCount);
        else
            StoreDataByte(value);
        ++SerialReceivedCount;
    }
    TimeOutTick = 0;
    // More bytes than announced never complete: the wait runs into its limit.
    if (SerialReceivedCount >= PrefixBytes && SerialBlockLength + PrefixBytes == SerialReceivedCount)
        SerialReplyPending = false;
}

void SerialDataReceived(const QByteArray& piece)
{
    if (SerialBinaryMode)
        SerialReceiveBlock(piece);
    else
        SerialReceiveText(piece);
}
