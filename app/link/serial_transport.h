// The program's own serial transport, beside the VISA link (ScopeIOType 2): it opens the main
// frame's serial port, sends command lines paced by the baud rate, waits for text replies,
// and assembles text replies and length-prefixed binary blocks from the pieces the port's
// receive event delivers.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class QSerialPort;

// The main frame's port; the frame sets it when it loads.
extern QSerialPort* SerialPort;

// A reply is awaited; the receive procedures clear it when the reply is complete.
extern bool SerialReplyPending;
// A binary block is expected (true) or a text reply (false).
extern bool SerialBinaryMode;
// The first piece of the current reply has arrived.
extern bool SerialReplyStarted;
extern QString SerialReplyText;
// The data bytes of the current reply. Neither this nor SerialReplyText grows past its 65537
// bytes: bytes beyond are counted, so a long block still completes, but not stored.
constexpr int SerialBlockLast = 65536;
extern std::array<std::uint8_t, SerialBlockLast + 1> SerialBlockBytes;
// The data length a block's 4-byte little-endian prefix announced.
extern double SerialBlockLength;
// Where the next data byte goes in SerialBlockBytes.
extern std::int32_t SerialBlockOffset;
// Bytes received for the current reply, a block's prefix included.
extern std::int32_t SerialReceivedCount;

// A text reply gives up after 40 ticks (4 s), a block after 100 (10 s), both counted from the
// last piece received.
constexpr int SerialTextTicks = 40;
constexpr int SerialBlockTicks = 100;

// The device of port COMn: /dev/ttyS(n - 1), unless the environment's VARNELIGHT_COM<n>
// names another (an adapter, the simulator's pseudo-terminal). Empty for n below 1.
QString SerialPortDevice(int comPort);

// The blocking pause after a command line of `characters` characters (line feed included):
// max(30000 / baud, 3) ms per character, rounded to the nearest millisecond, halves to even.
int SerialPauseMs(int baud, int characters);

// Closes the port when open, sets "BaudRate,n,8,1" without handshaking on port ComPort and
// opens it. Any failure, a baud rate that is not a positive whole number included, shows
// "Invalid port number!" titled "RS232 Init" and clears LinkOpened.
void SerialOpenPort();

// While connected or connecting: clears the reply state, drops whatever the port holds (the
// late rest of a reply whose wait gave up), writes the line and its line feed, and pauses as
// SerialPauseMs says. A failed write shows the port's error in a box titled "RS232 Send
// Message" and marks the link lost when connected.
void SerialSendCommand(const QString& command);

// Waits for the text reply that SerialReplyPending announces; the reply without its line
// feed, or an empty text when the link is down or 40 ticks passed without a piece.
QString SerialWaitReply();

// Sets SerialReplyPending and SerialBinaryMode and waits for the block whose query the caller
// has sent; true when it completed before 100 ticks passed without a piece.
bool SerialWaitBlock();

// The length the last block announced as a count of data bytes (a length beyond a 32-bit count
// is held to it); of these, only the first 65537 are in SerialBlockBytes.
std::int32_t SerialBlockCount();
// The last block's data into RawBlockData, byte i - 1 at index i, up to index 6200; returns
// SerialBlockCount().
std::int32_t StoreSerialBlock();

// The pieces of a reply, in order, as the port's receive event delivers them.
void SerialReceiveText(const QByteArray& piece);
void SerialReceiveBlock(const QByteArray& piece);
// The receive event's data: to the block or the text receiver by SerialBinaryMode.
void SerialDataReceived(const QByteArray& piece);
