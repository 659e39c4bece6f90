// The state of the link to the instrument, shared by the transports, the connection and
// every window that talks to the instrument. One instance of each for the whole run.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "common/program_settings.h"
#include "platform/visa/visa.h"

// The transports send and read only while one of these is set.
extern bool ScopeConnected;
extern bool ScopeConnecting;
inline bool LinkActive()
{
    return ScopeConnected || ScopeConnecting;
}
// The transport was opened during the current connection attempt.
extern bool LinkOpened;

// What the last identification found.
extern QString ScopeModel;
extern bool ScopeHasLA;
extern int ScopeFamily;
extern int BandwidthClass;
extern int SampleByteOffset;
extern QString FirmwareVersion;
extern int MathBlockLength;
extern int FftBlockLength;

// Set by the about box: the VISA failure boxes then append the status code.
extern unsigned char DiagnosticMode;

// The VISA choice.
extern ViSession DefaultRM;
extern ViSession InstrumentSession;
constexpr int FoundResourceSlots = 65;
extern std::array<QString, FoundResourceSlots> FoundResources;
extern QString ResourceName;
// 0: no choice held, the next connection takes the first match; otherwise ResourceName holds one.
extern int ResourceChosen;
// 1 USB, 0 serial or GPIB, 5 anything else.
extern int BusKind;

// Every waveform block lands here, data byte i at index i from 1; index 0 is unused.
constexpr int RawBlockLast = 6200;
extern std::array<std::int32_t, RawBlockLast + 1> RawBlockData;

// The main frame's connection lamps; the shell sets the hook, which receives whether
// the connected lamp is the one to show.
extern std::function<void(bool connected)> ShowLinkLamps;

// Shows the connected or the not-connected lamp.
void SetLinkLamps(bool connected);

// The lamps show "not connected" and ScopeConnected is cleared: after a disconnection, a
// refused identification, or a failed transport, so that outside a connection attempt every
// later send and read does nothing.
void SetNotConnected();
// A transport failed.
void MarkLinkLost();
