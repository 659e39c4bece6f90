// The program's settings kept in the per-user settings store: start-up options, the link,
// the refresh, the main frame's geometry and the interface language. Every value is stored
// as text ("True"/"False" for flags, decimal numbers, texts as they are) under the sections
// and value names the program has always used.
#pragma once

#include <QString>
#include <QtGlobal>

// Start-up options.
extern bool StartupCheckHardware;
extern bool StartupLoadSheet;
extern bool StartupLoadCtrl;

// The link. ScopeIOType 2 selects the program's own serial transport, every other value the
// VISA link; link/link_state.h includes this header so the transports see it with the rest.
extern int ScopeIOType;
constexpr int SerialLink = 2;
// The value the VISA link is stored as; the jobs' block reads take only this one or 2.
constexpr int VisaLink = 0;
// ComPort is the serial port number 1 to 16; GpibAddress is only shown and kept.
extern int ComPort;
// Serial baud rate as text; also set on every opened VISA session.
extern QString BaudRate;
extern int GpibAddress;

// "Single" or "Auto": one load per refresh click, or continuous refresh every
// RefreshInterval milliseconds.
extern QString RefreshType;
extern int RefreshInterval;

// The main frame's position and size in twips (15 to a pixel).
struct FrameTwips {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};
// The whole number stored under `key` ("section/name"), or `fallback` when there is none.
int StoredInteger(const QString& key, int fallback);

// Window layouts and stored positions are in twips, 15 to a pixel at 96 dpi.
constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(double twips)
{
    return qRound(twips / TwipsPerPixel);
}

// Reads every value but the language; a missing value gives its default, a value that does
// not convert leaves its global (or the geometry field) as it was. A stored serial link kind
// (ScopeIOType 2) is read as the VISA link.
void LoadSoftwareSetting(FrameTwips& frame);
// Writes every value but the language; `frame` is null while the frame is minimized, and the
// geometry stored last time then stays.
void SaveSoftwareSetting(const FrameTwips* frame);

// The interface language; a stored value that is not a number leaves Language as it is,
// a number other than 0 (Chinese) and 1 (English) is taken as English.
void LoadLanguageSetting();
void SaveLanguageSetting();
