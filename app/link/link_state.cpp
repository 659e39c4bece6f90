// The link state's single instances.
#include "link/link_state.h"

bool ScopeConnected = false;
bool ScopeConnecting = false;
bool LinkOpened = false;

QString ScopeModel;
bool ScopeHasLA = false;
int ScopeFamily = 1;
int BandwidthClass = 0;
// Starts at the older firmware's offset; CheckModelAndFirmware sets it again at each
// identification.
int SampleByteOffset = 25;
QString FirmwareVersion;
int MathBlockLength = 5120;
int FftBlockLength = 6144;

unsigned char DiagnosticMode = 0;

ViSession DefaultRM = VI_NULL;
ViSession InstrumentSession = VI_NULL;
std::array<QString, FoundResourceSlots> FoundResources;
QString ResourceName;
int ResourceChosen = 0;
int BusKind = 5;

std::array<std::int32_t, RawBlockLast + 1> RawBlockData{};

std::function<void(bool connected)> ShowLinkLamps;

void SetLinkLamps(bool connected)
{
    // Calling an empty std::function would throw, so without a hook the lamp change is simply
    // dropped.
    if (ShowLinkLamps)
        ShowLinkLamps(connected);
}

void SetNotConnected()
{
    // ScopeConnecting is not touched, so during a connection attempt LinkActive() stays true and
    // the remaining steps still send.
    SetLinkLamps(false);
    ScopeConnected = false;
}

void MarkLinkLost()
{
    SetNotConnected();
}
