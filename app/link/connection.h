// Making and ending the connection to the instrument: the key lock, the identification with
// its model and firmware checks, the lamps; and three small services of the same group: the
// colour-screen query, the percent-reply parser and the family selector's start value.
#pragma once

#include <QString>

#include <functional>

// The identification's accepted maker-and-model prefixes (of the upper-cased reply).
inline const QString IdentityPrefixQx4 = QStringLiteral("TAMSK TECHNOLOGIES,QX4");
inline const QString IdentityPrefixVr5 = QStringLiteral("TAMSK TECHNOLOGIES,VR5");
// The oldest firmware accepted, as shown in the refusal.
inline const QString LowestFirmwareText = QStringLiteral("01.02.22");

// Opens the transport, locks the instrument's keys, identifies it and switches the lamps.
// The outcome is ScopeConnected. An instrument that is refused or not recognised gets its
// keys unlocked again and its VISA session closed.
void ConnectInstrument();
// Unlocks the keys when connected, switches the lamps off and closes the VISA session; the
// serial port stays open until the next connection reopens it.
void DisconnectInstrument();

// Records whether the model has the logic analyser; when that changes, LogicAnalyzerUIHook
// lets the windows that show the analyser (controller tree, virtual keyboard and panel,
// waveform windows) follow.
void SetLogicAnalyzerUI(bool hasLA);
extern std::function<void(bool hasLA)> LogicAnalyzerUIHook;

// Where the connection puts the maths display's on/off word it reads (the OFF word when the
// instrument is refused). The control settings keep it: the controller sets this pointer
// when the program starts, so the link needs nothing of the record above it.
extern void (*StoreMathDisplay)(const QString& onOffWord);

// While the transport is open: asks "*IDN?" and tells from character 26 of the reply as
// received whether the screen is colour ("C"). False without a query otherwise.
bool IsColorModel();

// A measurement reply such as "12.5%" as a fraction (0.125); sets ValueParseOk. Replies with
// ">", "*" or "<" (out of range, invalid) and replies without "%" give 0 and false.
double ParsePercentReply(const QString& reply);

void InitScopeFamily();

// Steps of the connection: FirmwareVersion from the identification reply (the field after
// its last comma, "SP" written as "0"), and the maths and FFT block lengths from it.
void ExtractFirmwareVersion(const QString& reply);
void SetBlockLengths();

// The version number aa * 10000 + bb * 100 + cc of a firmware text "aa.bb.cc" (a suffix after
// cc is allowed); 0 when one of the three fields is not two digits.
int FirmwareVersionNumber(const QString& firmware);
// 0 to 5 from a model's bandwidth digits (characters 4 and 5): 02, 04, 06, 10, 20, 30;
// anything else gives 2.
int BandwidthClassOfModel(const QString& model);
