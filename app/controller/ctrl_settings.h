// The control settings: the instrument's whole setting set as the texts the controller tree
// shows, in one program-wide record. Words (ON, RUN, EDGE, ...) are entries of
// SettingValueNames of the current interface language; texts ("1.00V", "10.00us", "CH1")
// are the same in both languages. The slot table gives the slots in the record's order,
// which is also the control file's, with the default that a new control file puts in each.
#pragma once

#include <QString>

#include <array>
#include <cstddef>

// The four per-line arrays: items 1 to 16 are used (item 1 stands for D15, item 16 for D0);
// items 0 and 17 exist, stay empty and are never saved.
constexpr int CtrlArrayFirst = 1;
constexpr int CtrlArrayLast = 16;
using CtrlArray = std::array<QString, 18>;

struct CtrlSettingsRecord {
    QString RunState;
    QString Ch1Display;
    QString Ch1VoltDiv;
    QString Ch1Offset;
    QString Ch1Coupling;
    QString Ch1BwLimit;
    QString Ch1Probe;
    QString Ch1Invert;
    QString Ch2Display;
    QString Ch2VoltDiv;
    QString Ch2Offset;
    QString Ch2Coupling;
    QString Ch2BwLimit;
    QString Ch2Probe;
    QString Ch2Invert;
    QString LaDisplay;
    CtrlArray LaChannelDisplay;
    CtrlArray LaChannelPosition;
    QString LaThreshold;
    QString LaHighByteDisplay;
    QString LaLowByteDisplay;
    QString MathDisplay;
    QString FftDisplay;
    QString TimeDiv;
    QString AltCh1TimeDiv;
    QString AltCh2TimeDiv;
    QString Delay;
    QString AltCh1Delay;
    QString AltCh2Delay;
    QString Holdoff;
    QString MemoryDepth;
    QString SpareSwitch;
    QString TimebaseFormat;
    QString TriggerMethod;
    QString EdgeSlope;
    QString EdgeSource;
    QString EdgeSweep;
    QString EdgeCoupling;
    QString EdgeSensitivity;
    QString EdgeLevel;
    QString PulseSource;
    QString PulseMode;
    QString PulseWidth;
    QString PulseCoupling;
    QString PulseSensitivity;
    QString PulseLevel;
    QString PulseSweep;
    QString VideoSource;
    QString VideoPolarity;
    QString VideoSync;
    QString VideoStandard;
    QString VideoLine;
    QString VideoSensitivity;
    QString VideoLevel;
    QString SlopeSource;
    QString SlopeMode;
    QString SlopeTime;
    QString SlopeWindow;
    QString SlopeLevelA;
    QString SlopeLevelB;
    QString SlopeCoupling;
    QString SlopeSensitivity;
    QString SlopeSweep;
    QString AltCh1TrigType;
    QString AltCh2TrigType;
    QString AltCh1EdgeSlope;
    QString AltCh1EdgeCoupling;
    QString AltCh1EdgeLevel;
    QString AltCh1EdgeSensitivity;
    QString AltCh1EdgeHoldoff;
    QString AltCh2EdgeSlope;
    QString AltCh2EdgeCoupling;
    QString AltCh2EdgeLevel;
    QString AltCh2EdgeSensitivity;
    QString AltCh2EdgeHoldoff;
    QString AltCh1PulseMode;
    QString AltCh1PulseWidth;
    QString AltCh1PulseCoupling;
    QString AltCh1PulseLevel;
    QString AltCh1PulseSensitivity;
    QString AltCh1PulseHoldoff;
    QString AltCh2PulseMode;
    QString AltCh2PulseWidth;
    QString AltCh2PulseCoupling;
    QString AltCh2PulseLevel;
    QString AltCh2PulseSensitivity;
    QString AltCh2PulseHoldoff;
    QString AltCh1VideoPolarity;
    QString AltCh1VideoSync;
    QString AltCh1VideoStandard;
    QString AltCh1VideoLine;
    QString AltCh1VideoLevel;
    QString AltCh1VideoSensitivity;
    QString AltCh1VideoHoldoff;
    QString AltCh2VideoPolarity;
    QString AltCh2VideoSync;
    QString AltCh2VideoStandard;
    QString AltCh2VideoLine;
    QString AltCh2VideoLevel;
    QString AltCh2VideoSensitivity;
    QString AltCh2VideoHoldoff;
    QString AltCh1SlopeMode;
    QString AltCh1SlopeTime;
    QString AltCh1SlopeWindow;
    QString AltCh1SlopeCoupling;
    QString AltCh1SlopeLevelA;
    QString AltCh1SlopeLevelB;
    QString AltCh1SlopeSensitivity;
    QString AltCh1SlopeHoldoff;
    QString AltCh2SlopeMode;
    QString AltCh2SlopeTime;
    QString AltCh2SlopeWindow;
    QString AltCh2SlopeCoupling;
    QString AltCh2SlopeLevelA;
    QString AltCh2SlopeLevelB;
    QString AltCh2SlopeSensitivity;
    QString AltCh2SlopeHoldoff;
    QString PatternSpare;
    CtrlArray PatternCode;
    QString PatternSweep;
    QString DurationQualifier;
    CtrlArray DurationCode;
    QString DurationTime;
    QString DurationSweep;
    QString DurationSpare;
    QString AcquireMode;
    QString AcquireType;
    QString AcquireAverages;
    QString DisplayIntensity;
    QString AntiAliasing;
    QString DisplayType;
    QString DisplayPersist;
    QString DisplayGrid;
};

extern CtrlSettingsRecord CtrlSettings;

// How a slot gets its default: a word of SettingValueNames by index, a fixed text, or kept as
// it is (MathDisplay and FftDisplay as last read from the instrument, SpareSwitch).
enum class DefaultKind { Word, Text, Keep };

struct CtrlSlotDefault {
    DefaultKind kind;
    int word;
    const char16_t* text;
};

// One slot of the record: either a single text or one of the four arrays.
struct CtrlSlot {
    const char16_t* name;
    QString CtrlSettingsRecord::*single;
    CtrlArray CtrlSettingsRecord::*array;
    CtrlSlotDefault fallback;
};

// The 133 slots in the record's order: 129 single texts and the four arrays, so 193 saved
// texts in all.
constexpr std::size_t CtrlSlotCount = 133;
extern const std::array<CtrlSlot, CtrlSlotCount> CtrlSlots;
constexpr int CtrlSavedTextCount = 193;

// The texts of the record in slot order, each array as its items 1 to 16: what the control
// file stores.
std::array<QString*, CtrlSavedTextCount> CtrlSavedTexts(CtrlSettingsRecord& record);

// Every slot but MathDisplay, FftDisplay and SpareSwitch set to its default, words taken from
// SettingValueNames as they stand now; array items 0 and 17 are left alone.
void ResetCtrlSettings(CtrlSettingsRecord& record);
