// The control settings' single instance, its slot table and its reset.
#include "controller/ctrl_settings.h"

#include "common/interface_texts.h"
#include "link/connection.h"

// Holds the shared settings record and describes it by one table, from which the record is both
// listed and reset. Each table row ties a slot to a member of the record by a member pointer, so
// the two functions below walk the same rows without naming fields. One gathers the addresses of
// the texts in table order, the other writes the default of each row. Both work on the record
// passed to them; only the hook for the maths display word writes to this instance directly.
// SettingValueNames must already hold the wanted language when a reset runs, because the words are
// copied out of it.
CtrlSettingsRecord CtrlSettings;

namespace {

// The connection's maths display word lands in the record. The pointer is constant-initialised,
// so setting it here during start-up cannot be undone by the link's own initialisation.
const bool MathDisplayStoreInstalled =
    (StoreMathDisplay = [](const QString& onOffWord) { CtrlSettings.MathDisplay = onOffWord; }, true);

} // namespace

// In each row exactly one of the two member pointers is set: the first for a single text, the
// second for an array. The default's kind decides which of its last two values counts, so the 0 in
// a Text row is only a filler and not a word index. Row order fixes the positions in
// CtrlSavedTexts, so moving a row moves its text in the control file. A new row needs a record
// member and CtrlSlotCount raised by 1, with CtrlSavedTextCount raised by 1 for a single text or
// by 16 for an array.
const std::array<CtrlSlot, CtrlSlotCount> CtrlSlots = {{
    {u"RunState", &CtrlSettingsRecord::RunState, nullptr, {DefaultKind::Word, WordRun, nullptr}},
    {u"Ch1Display", &CtrlSettingsRecord::Ch1Display, nullptr, {DefaultKind::Word, WordOn, nullptr}},
    {u"Ch1VoltDiv", &CtrlSettingsRecord::Ch1VoltDiv, nullptr, {DefaultKind::Text, 0, u"1.00V"}},
    {u"Ch1Offset", &CtrlSettingsRecord::Ch1Offset, nullptr, {DefaultKind::Text, 0, u"0.00mV"}},
    {u"Ch1Coupling", &CtrlSettingsRecord::Ch1Coupling, nullptr, {DefaultKind::Word, WordAcCoupling, nullptr}},
    {u"Ch1BwLimit", &CtrlSettingsRecord::Ch1BwLimit, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"Ch1Probe", &CtrlSettingsRecord::Ch1Probe, nullptr, {DefaultKind::Text, 0, u"1X"}},
    {u"Ch1Invert", &CtrlSettingsRecord::Ch1Invert, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"Ch2Display", &CtrlSettingsRecord::Ch2Display, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"Ch2VoltDiv", &CtrlSettingsRecord::Ch2VoltDiv, nullptr, {DefaultKind::Text, 0, u"1.00V"}},
    {u"Ch2Offset", &CtrlSettingsRecord::Ch2Offset, nullptr, {DefaultKind::Text, 0, u"0.00mV"}},
    {u"Ch2Coupling", &CtrlSettingsRecord::Ch2Coupling, nullptr, {DefaultKind::Word, WordAcCoupling, nullptr}},
    {u"Ch2BwLimit", &CtrlSettingsRecord::Ch2BwLimit, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"Ch2Probe", &CtrlSettingsRecord::Ch2Probe, nullptr, {DefaultKind::Text, 0, u"1X"}},
    {u"Ch2Invert", &CtrlSettingsRecord::Ch2Invert, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"LaDisplay", &CtrlSettingsRecord::LaDisplay, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"LaChannelDisplay", nullptr, &CtrlSettingsRecord::LaChannelDisplay, {DefaultKind::Word, WordOff, nullptr}},
    {u"LaChannelPosition", nullptr, &CtrlSettingsRecord::LaChannelPosition, {DefaultKind::Text, 0, u"0"}},
    {u"LaThreshold", &CtrlSettingsRecord::LaThreshold, nullptr, {DefaultKind::Text, 0, u"TTL"}},
    {u"LaHighByteDisplay", &CtrlSettingsRecord::LaHighByteDisplay, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"LaLowByteDisplay", &CtrlSettingsRecord::LaLowByteDisplay, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"MathDisplay", &CtrlSettingsRecord::MathDisplay, nullptr, {DefaultKind::Keep, 0, nullptr}},
    {u"FftDisplay", &CtrlSettingsRecord::FftDisplay, nullptr, {DefaultKind::Keep, 0, nullptr}},
    {u"TimeDiv", &CtrlSettingsRecord::TimeDiv, nullptr, {DefaultKind::Text, 0, u"10.00us"}},
    {u"AltCh1TimeDiv", &CtrlSettingsRecord::AltCh1TimeDiv, nullptr, {DefaultKind::Text, 0, u"10.00us"}},
    {u"AltCh2TimeDiv", &CtrlSettingsRecord::AltCh2TimeDiv, nullptr, {DefaultKind::Text, 0, u"10.00us"}},
    {u"Delay", &CtrlSettingsRecord::Delay, nullptr, {DefaultKind::Text, 0, u"0.0000s"}},
    {u"AltCh1Delay", &CtrlSettingsRecord::AltCh1Delay, nullptr, {DefaultKind::Text, 0, u"0.0000s"}},
    {u"AltCh2Delay", &CtrlSettingsRecord::AltCh2Delay, nullptr, {DefaultKind::Text, 0, u"0.0000s"}},
    {u"Holdoff", &CtrlSettingsRecord::Holdoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"MemoryDepth", &CtrlSettingsRecord::MemoryDepth, nullptr, {DefaultKind::Text, 0, u"4000"}},
    {u"SpareSwitch", &CtrlSettingsRecord::SpareSwitch, nullptr, {DefaultKind::Keep, 0, nullptr}},
    {u"TimebaseFormat", &CtrlSettingsRecord::TimebaseFormat, nullptr, {DefaultKind::Text, 0, u"Y-T"}},
    {u"TriggerMethod", &CtrlSettingsRecord::TriggerMethod, nullptr, {DefaultKind::Word, WordEdge, nullptr}},
    {u"EdgeSlope", &CtrlSettingsRecord::EdgeSlope, nullptr, {DefaultKind::Word, WordRising, nullptr}},
    {u"EdgeSource", &CtrlSettingsRecord::EdgeSource, nullptr, {DefaultKind::Text, 0, u"CH1"}},
    {u"EdgeSweep", &CtrlSettingsRecord::EdgeSweep, nullptr, {DefaultKind::Word, WordAuto, nullptr}},
    {u"EdgeCoupling", &CtrlSettingsRecord::EdgeCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"EdgeSensitivity", &CtrlSettingsRecord::EdgeSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"EdgeLevel", &CtrlSettingsRecord::EdgeLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"PulseSource", &CtrlSettingsRecord::PulseSource, nullptr, {DefaultKind::Text, 0, u"CH1"}},
    {u"PulseMode", &CtrlSettingsRecord::PulseMode, nullptr, {DefaultKind::Word, WordPulsePlusLessThan, nullptr}},
    {u"PulseWidth", &CtrlSettingsRecord::PulseWidth, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"PulseCoupling", &CtrlSettingsRecord::PulseCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"PulseSensitivity", &CtrlSettingsRecord::PulseSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"PulseLevel", &CtrlSettingsRecord::PulseLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"PulseSweep", &CtrlSettingsRecord::PulseSweep, nullptr, {DefaultKind::Word, WordAuto, nullptr}},
    {u"VideoSource", &CtrlSettingsRecord::VideoSource, nullptr, {DefaultKind::Text, 0, u"CH1"}},
    {u"VideoPolarity", &CtrlSettingsRecord::VideoPolarity, nullptr, {DefaultKind::Word, WordPositive, nullptr}},
    {u"VideoSync", &CtrlSettingsRecord::VideoSync, nullptr, {DefaultKind::Word, WordLine, nullptr}},
    {u"VideoStandard", &CtrlSettingsRecord::VideoStandard, nullptr, {DefaultKind::Text, 0, u"NTSC"}},
    {u"VideoLine", &CtrlSettingsRecord::VideoLine, nullptr, {DefaultKind::Text, 0, u"1"}},
    {u"VideoSensitivity", &CtrlSettingsRecord::VideoSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"VideoLevel", &CtrlSettingsRecord::VideoLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"SlopeSource", &CtrlSettingsRecord::SlopeSource, nullptr, {DefaultKind::Text, 0, u"CH1"}},
    {u"SlopeMode", &CtrlSettingsRecord::SlopeMode, nullptr, {DefaultKind::Word, WordSlopePlusLessThan, nullptr}},
    {u"SlopeTime", &CtrlSettingsRecord::SlopeTime, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"SlopeWindow", &CtrlSettingsRecord::SlopeWindow, nullptr, {DefaultKind::Text, 0, u"PA"}},
    {u"SlopeLevelA", &CtrlSettingsRecord::SlopeLevelA, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"SlopeLevelB", &CtrlSettingsRecord::SlopeLevelB, nullptr, {DefaultKind::Text, 0, u"0.20div"}},
    {u"SlopeCoupling", &CtrlSettingsRecord::SlopeCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"SlopeSensitivity", &CtrlSettingsRecord::SlopeSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"SlopeSweep", &CtrlSettingsRecord::SlopeSweep, nullptr, {DefaultKind::Word, WordAuto, nullptr}},
    {u"AltCh1TrigType", &CtrlSettingsRecord::AltCh1TrigType, nullptr, {DefaultKind::Word, WordVideo, nullptr}},
    {u"AltCh2TrigType", &CtrlSettingsRecord::AltCh2TrigType, nullptr, {DefaultKind::Word, WordPulse, nullptr}},
    {u"AltCh1EdgeSlope", &CtrlSettingsRecord::AltCh1EdgeSlope, nullptr, {DefaultKind::Word, WordRising, nullptr}},
    {u"AltCh1EdgeCoupling", &CtrlSettingsRecord::AltCh1EdgeCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"AltCh1EdgeLevel", &CtrlSettingsRecord::AltCh1EdgeLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh1EdgeSensitivity", &CtrlSettingsRecord::AltCh1EdgeSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh1EdgeHoldoff", &CtrlSettingsRecord::AltCh1EdgeHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh2EdgeSlope", &CtrlSettingsRecord::AltCh2EdgeSlope, nullptr, {DefaultKind::Word, WordRising, nullptr}},
    {u"AltCh2EdgeCoupling", &CtrlSettingsRecord::AltCh2EdgeCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"AltCh2EdgeLevel", &CtrlSettingsRecord::AltCh2EdgeLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh2EdgeSensitivity", &CtrlSettingsRecord::AltCh2EdgeSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh2EdgeHoldoff", &CtrlSettingsRecord::AltCh2EdgeHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh1PulseMode", &CtrlSettingsRecord::AltCh1PulseMode, nullptr, {DefaultKind::Word, WordPulsePlusLessThan, nullptr}},
    {u"AltCh1PulseWidth", &CtrlSettingsRecord::AltCh1PulseWidth, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"AltCh1PulseCoupling", &CtrlSettingsRecord::AltCh1PulseCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"AltCh1PulseLevel", &CtrlSettingsRecord::AltCh1PulseLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh1PulseSensitivity", &CtrlSettingsRecord::AltCh1PulseSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh1PulseHoldoff", &CtrlSettingsRecord::AltCh1PulseHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh2PulseMode", &CtrlSettingsRecord::AltCh2PulseMode, nullptr, {DefaultKind::Word, WordPulsePlusLessThan, nullptr}},
    {u"AltCh2PulseWidth", &CtrlSettingsRecord::AltCh2PulseWidth, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"AltCh2PulseCoupling", &CtrlSettingsRecord::AltCh2PulseCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"AltCh2PulseLevel", &CtrlSettingsRecord::AltCh2PulseLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh2PulseSensitivity", &CtrlSettingsRecord::AltCh2PulseSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh2PulseHoldoff", &CtrlSettingsRecord::AltCh2PulseHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh1VideoPolarity", &CtrlSettingsRecord::AltCh1VideoPolarity, nullptr, {DefaultKind::Word, WordPositive, nullptr}},
    {u"AltCh1VideoSync", &CtrlSettingsRecord::AltCh1VideoSync, nullptr, {DefaultKind::Word, WordLine, nullptr}},
    {u"AltCh1VideoStandard", &CtrlSettingsRecord::AltCh1VideoStandard, nullptr, {DefaultKind::Text, 0, u"NTSC"}},
    {u"AltCh1VideoLine", &CtrlSettingsRecord::AltCh1VideoLine, nullptr, {DefaultKind::Text, 0, u"1"}},
    {u"AltCh1VideoLevel", &CtrlSettingsRecord::AltCh1VideoLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh1VideoSensitivity", &CtrlSettingsRecord::AltCh1VideoSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh1VideoHoldoff", &CtrlSettingsRecord::AltCh1VideoHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh2VideoPolarity", &CtrlSettingsRecord::AltCh2VideoPolarity, nullptr, {DefaultKind::Word, WordPositive, nullptr}},
    {u"AltCh2VideoSync", &CtrlSettingsRecord::AltCh2VideoSync, nullptr, {DefaultKind::Word, WordLine, nullptr}},
    {u"AltCh2VideoStandard", &CtrlSettingsRecord::AltCh2VideoStandard, nullptr, {DefaultKind::Text, 0, u"NTSC"}},
    {u"AltCh2VideoLine", &CtrlSettingsRecord::AltCh2VideoLine, nullptr, {DefaultKind::Text, 0, u"1"}},
    {u"AltCh2VideoLevel", &CtrlSettingsRecord::AltCh2VideoLevel, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh2VideoSensitivity", &CtrlSettingsRecord::AltCh2VideoSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh2VideoHoldoff", &CtrlSettingsRecord::AltCh2VideoHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh1SlopeMode", &CtrlSettingsRecord::AltCh1SlopeMode, nullptr, {DefaultKind::Word, WordSlopePlusLessThan, nullptr}},
    {u"AltCh1SlopeTime", &CtrlSettingsRecord::AltCh1SlopeTime, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"AltCh1SlopeWindow", &CtrlSettingsRecord::AltCh1SlopeWindow, nullptr, {DefaultKind::Text, 0, u"PA"}},
    {u"AltCh1SlopeCoupling", &CtrlSettingsRecord::AltCh1SlopeCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"AltCh1SlopeLevelA", &CtrlSettingsRecord::AltCh1SlopeLevelA, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh1SlopeLevelB", &CtrlSettingsRecord::AltCh1SlopeLevelB, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh1SlopeSensitivity", &CtrlSettingsRecord::AltCh1SlopeSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh1SlopeHoldoff", &CtrlSettingsRecord::AltCh1SlopeHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"AltCh2SlopeMode", &CtrlSettingsRecord::AltCh2SlopeMode, nullptr, {DefaultKind::Word, WordSlopePlusLessThan, nullptr}},
    {u"AltCh2SlopeTime", &CtrlSettingsRecord::AltCh2SlopeTime, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"AltCh2SlopeWindow", &CtrlSettingsRecord::AltCh2SlopeWindow, nullptr, {DefaultKind::Text, 0, u"PA"}},
    {u"AltCh2SlopeCoupling", &CtrlSettingsRecord::AltCh2SlopeCoupling, nullptr, {DefaultKind::Word, WordDc, nullptr}},
    {u"AltCh2SlopeLevelA", &CtrlSettingsRecord::AltCh2SlopeLevelA, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh2SlopeLevelB", &CtrlSettingsRecord::AltCh2SlopeLevelB, nullptr, {DefaultKind::Text, 0, u"0.00div"}},
    {u"AltCh2SlopeSensitivity", &CtrlSettingsRecord::AltCh2SlopeSensitivity, nullptr, {DefaultKind::Text, 0, u"0.10div"}},
    {u"AltCh2SlopeHoldoff", &CtrlSettingsRecord::AltCh2SlopeHoldoff, nullptr, {DefaultKind::Text, 0, u"100ns"}},
    {u"PatternSpare", &CtrlSettingsRecord::PatternSpare, nullptr, {DefaultKind::Text, 0, u"D0"}},
    {u"PatternCode", nullptr, &CtrlSettingsRecord::PatternCode, {DefaultKind::Text, 0, u"H"}},
    {u"PatternSweep", &CtrlSettingsRecord::PatternSweep, nullptr, {DefaultKind::Word, WordAuto, nullptr}},
    {u"DurationQualifier", &CtrlSettingsRecord::DurationQualifier, nullptr, {DefaultKind::Word, WordLessThan, nullptr}},
    {u"DurationCode", nullptr, &CtrlSettingsRecord::DurationCode, {DefaultKind::Text, 0, u"H"}},
    {u"DurationTime", &CtrlSettingsRecord::DurationTime, nullptr, {DefaultKind::Text, 0, u"1us"}},
    {u"DurationSweep", &CtrlSettingsRecord::DurationSweep, nullptr, {DefaultKind::Word, WordAuto, nullptr}},
    {u"DurationSpare", &CtrlSettingsRecord::DurationSpare, nullptr, {DefaultKind::Text, 0, u"H"}},
    {u"AcquireMode", &CtrlSettingsRecord::AcquireMode, nullptr, {DefaultKind::Word, WordRealTime, nullptr}},
    {u"AcquireType", &CtrlSettingsRecord::AcquireType, nullptr, {DefaultKind::Word, WordAcquireNormal, nullptr}},
    {u"AcquireAverages", &CtrlSettingsRecord::AcquireAverages, nullptr, {DefaultKind::Text, 0, u"16"}},
    {u"DisplayIntensity", &CtrlSettingsRecord::DisplayIntensity, nullptr, {DefaultKind::Text, 0, u"3%"}},
    {u"AntiAliasing", &CtrlSettingsRecord::AntiAliasing, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"DisplayType", &CtrlSettingsRecord::DisplayType, nullptr, {DefaultKind::Word, WordVectors, nullptr}},
    {u"DisplayPersist", &CtrlSettingsRecord::DisplayPersist, nullptr, {DefaultKind::Word, WordOff, nullptr}},
    {u"DisplayGrid", &CtrlSettingsRecord::DisplayGrid, nullptr, {DefaultKind::Word, WordFull, nullptr}},
}};

// Flattens the record into one list of pointers by walking the slot table. The pointers lead into
// the caller's record, so writing through them changes that record, and they must not be used
// after it is gone. Because position alone identifies a text, whoever reads and whoever writes
// through this list must use the same table order. The first array, LaChannelDisplay, follows 16
// single texts and so takes positions 16 to 31; LaChannelPosition takes 32 to 47 and LaThreshold
// 48.
std::array<QString*, CtrlSavedTextCount> CtrlSavedTexts(CtrlSettingsRecord& record)
{
    // The braces make every pointer null at first, so a total set larger than the table yields
    // would leave null entries at the end rather than random addresses.
    std::array<QString*, CtrlSavedTextCount> texts{};
    // Counts texts, not rows, since an array row moves it on by 16. It ends at 129 + 4 * 16 = 193,
    // which has to equal CtrlSavedTextCount: the index is not range-checked, and a smaller total
    // would mean writing past the end of the list.
    std::size_t next = 0;
    // Rows are taken strictly from first to last, RunState at position 0 and DisplayGrid at
    // position 192.
    for (const CtrlSlot& slot : CtrlSlots) {
        // A null member pointer tests as false, so this tells a single text from an array. A row
        // with both pointers null would be taken for an array and used through a null member
        // pointer, which is undefined; this is what a row left out after raising CtrlSlotCount
        // would lead to.
        if (slot.single) {
            // The member pointer is applied to the record first and the address taken of the
            // result, so the list holds the field itself and not a copy of its text.
            texts[next++] = &(record.*slot.single);
            // An array pointer is null in a single row, so the array loop must not be reached from
            // here.
            continue;
        }
        // Both bounds are included, giving 16 texts per array. Items 0 and 17 are skipped; taking
        // them in would add two texts per array and shift everything that follows. PatternCode,
        // for instance, fills positions 148 to 163 and PatternSweep comes right after at 164.
        for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
            texts[next++] = &(record.*slot.array)[item];
    }
    // The list is returned by value, so it outlives this call; only the record it points into must
    // be kept alive.
    return texts;
}

// Works out one default text per table row and stores it in the matching field or in all 16 used
// items of an array. Words are stored as text and not as an index, so a later change of language
// does not reach them by itself; TranslateCtrlSettings has to replace them. The record is only
// changed in memory here: nothing is written to a file or sent to the instrument.
void ResetCtrlSettings(CtrlSettingsRecord& record)
{
    // No default depends on another field, so the row order does not matter here as it does in
    // CtrlSavedTexts.
    for (const CtrlSlot& slot : CtrlSlots) {
        // This has to come before the default is worked out. A Keep row has no text, so without
        // the skip it would be handled as a Text row, and a null pointer given to fromUtf16 yields
        // a null string that would wipe the value to be kept.
        if (slot.fallback.kind == DefaultKind::Keep)
            continue;
        // Past the skip only Word and Text remain, so a plain two-way choice is enough. Ch1Display
        // takes the ON word of the current language, while TimeDiv takes "10.00us" in either
        // language. fromUtf16 gets no length and reads up to the terminating zero, which the
        // table's string literals carry.
        const QString value = slot.fallback.kind == DefaultKind::Word
            ? SettingValueNames[slot.fallback.word]
            : QString::fromUtf16(slot.fallback.text);
        // The same test as in CtrlSavedTexts, so a row is treated as single or array alike in both
        // functions.
        if (slot.single) {
            // The old text is overwritten whatever it was, including a value set by the user or
            // read from the instrument.
            record.*slot.single = value;
            // Leaves the row before the array loop, whose member pointer is null for a single
            // text.
            continue;
        }
        // One default serves the whole array: after a reset all 16 LaChannelPosition items read
        // "0" and all 16 PatternCode items read "H". QString shares its data until a copy is
        // modified, so the items can still be changed one by one afterwards.
        for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
            (record.*slot.array)[item] = value;
    }
}
