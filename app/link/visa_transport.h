// The VISA link: the resource manager, finding and opening the instrument, command lines,
// text replies, and the three kinds of binary reply (waveform blocks, the system-parameter
// block, the screen image).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "platform/visa/visa.h"

// The screen image: 320 by 234 one-byte pixels, then the block's line feed.
constexpr int ScreenPixelCount = 74880;
using ScreenImageBuffer = std::array<unsigned char, ScreenPixelCount + 1>;

// The search expression for the instruments the program can use.
inline const char* const InstrumentExpression = "(USB0|ASRL)?*INSTR";

// A read that ended at the end of the message or filled its count.
bool VisaReadSucceeded(ViStatus status);
// A send or read failed: the warning box with MessageTexts[textIndex] and no title (with the
// status appended in diagnostic mode), then the link is marked lost.
void ReportTransferFailure(int textIndex, ViStatus status);

void VisaOpenResourceManager();
// Asks DefaultRM for the resources matching `expression` (VISA's syntax) and puts them in
// FoundResources from slot 0; returns how many slots it filled, at most all 65.
int FindResources(const char* expression);
// Finds, chooses and opens the instrument; clears LinkOpened when none could be opened.
void VisaOpenInstrument();
void GetBusKind(const QString& name);
void VisaSendCommand(const QString& command);
QString VisaReadReply();
// Reads one definite-length block into RawBlockData; `count` receives the number of data
// bytes, or is left as it was when the read fails. `expectedLength` is not used: the length
// comes from the block header (serial) or the read (USB).
void ReadWaveformBlock(std::int32_t& count, std::int32_t expectedLength);
ViStatus VisaReadExact(ViSession session, unsigned char* buffer, std::int32_t count);
void ReadScreenImage(ScreenImageBuffer& buffer);
void ReadScreenBlock(std::int32_t& count, ScreenImageBuffer& buffer);
void VisaCloseInstrument();
void VisaCloseAll();
