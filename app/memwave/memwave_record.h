// The record of one memory-waveform window: what the last waveform file delivered (the
// memories of CH1, CH2 and the logic analyser with their capture settings), the view's
// display values, the visible window and screen points built from them, and the display
// backup that Reset restores. Records outlive their windows: the data sheet keeps them in
// MemWave, one per slot, and stores them in its file.
#pragma once

#include "link/system_params.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class QTreeWidgetItem;

// A sample memory with indices 0 to size() - 1 and one spare zero element on each side: the
// zoom library reads the word before the first visible logic word (its fill value) and the
// sample after the last visible analogue sample (its tail slope), also when those lie at the
// ends of the memory. Files and data sheets see only indices 0 to size() - 1.
class MemorySamples {
public:
    using value_type = std::int16_t;

    // `count` elements, all zero; the old contents go.
    void Assign(std::size_t count) { storage_.assign(count + 2, 0); }
    void Clear() { storage_.clear(); }
    std::size_t size() const { return storage_.empty() ? 0 : storage_.size() - 2; }
    bool empty() const { return storage_.empty(); }
    // Element 0; its neighbours before and after the range are the spares. Null when empty.
    std::int16_t* data() { return storage_.empty() ? nullptr : storage_.data() + 1; }
    const std::int16_t* data() const { return storage_.empty() ? nullptr : storage_.data() + 1; }
    std::int16_t& operator[](std::size_t index) { return storage_[index + 1]; }
    std::int16_t operator[](std::size_t index) const { return storage_[index + 1]; }

    bool operator==(const MemorySamples&) const = default;

private:
    std::vector<std::int16_t> storage_;
};

// The display values as the last file delivered them: what Reset puts back.
struct DisplayBackup {
    float Ch1OffsetVolts = 0;
    float Ch2OffsetVolts = 0;
    float Ch1VoltDiv = 0;
    float Ch2VoltDiv = 0;
    float Ch1FileVoltDiv = 0;
    float Ch2FileVoltDiv = 0;
    std::int16_t Ch1Position = 0;
    std::int16_t Ch2Position = 0;
    double FileTimeDiv = 0;
    std::array<double, 3> FileDelay{};
    double TimeDiv = 0;
    double Delay = 0;
    double AltCh1TimeDiv = 0;
    double AltCh2TimeDiv = 0;
    double AltCh1Delay = 0;
    double AltCh2Delay = 0;
    std::array<std::int16_t, 16> LaChannelRow{};
    std::uint8_t LaSelectedChannel = 0;

    bool operator==(const DisplayBackup&) const = default;
};

// Screen points of one trace: two per column of the trace's column range, from index 0.
constexpr std::size_t ChannelScreenSize = 601;
constexpr std::size_t LaScreenSize = 602;

// Times in seconds, rates in samples per second, volts/div and offsets in volts, positions
// in screen units (25 per division). "ALTERNATION" captures keep one time base per channel.
struct MemWaveRecord {
    QString Name;
    QString FilePath;
    bool HasData = false;
    // The window is open: from its first timer tick to its unload.
    bool InUse = false;
    // "EDGE" or "ALTERNATION"; empty before the first file.
    QString TriggerMode;
    // The analogue memories hold indices 0 to points: the reader keeps one sample past the
    // block, which the screen build may reach. The logic memory holds 16-bit words, bit k =
    // digital channel k.
    MemorySamples Ch1Samples;
    MemorySamples Ch2Samples;
    MemorySamples LaSamples;
    // Screen rows 0 (top) to 199 (bottom); the LA points are words.
    std::array<std::int16_t, ChannelScreenSize> Ch1Screen{};
    std::array<std::int16_t, ChannelScreenSize> Ch2Screen{};
    std::array<std::int16_t, LaScreenSize> LaScreen{};
    std::int32_t ScreenPoints = 0;
    bool YTDisplay = false;
    float Ch1OffsetVolts = 0;
    float Ch2OffsetVolts = 0;
    float Ch1VoltDiv = 0;
    float Ch2VoltDiv = 0;
    float Ch1FileVoltDiv = 0;
    float Ch2FileVoltDiv = 0;
    std::int16_t Ch1Position = 0;
    std::int16_t Ch2Position = 0;
    float SampleRate = 0;
    float Ch1SampleRate = 0;
    float Ch2SampleRate = 0;
    double FileTimeDiv = 0;
    // At capture: (0) an EDGE file, (1) CH1 and (2) CH2 of an ALTERNATION file.
    std::array<double, 3> FileDelay{};
    double TimeDiv = 0;
    double Delay = 0;
    double AltCh1TimeDiv = 0;
    double AltCh2TimeDiv = 0;
    double AltCh1Delay = 0;
    double AltCh2Delay = 0;
    bool ColorMode = false;
    bool GridOn = false;
    // An ALTERNATION capture: the split screen.
    bool Alternation = false;
    bool Reserved3774 = false;
    // The window's node in the data browser; the browser tree owns it.
    QTreeWidgetItem* SheetNode = nullptr;
    bool Ch1On = false;
    bool Ch2On = false;
    bool Reserved3784 = false;
    bool LaOn = false;
    bool Reserved3788 = false;
    bool Reserved3790 = false;
    bool Reserved3792 = false;
    bool Reserved3794 = false;
    // Drawn only while YTDisplay is false; only a data sheet sets it.
    bool XYMode = false;
    // The window's own screen state: the column fields of the visible window, the shown
    // bytes, the LA rows, mask (Reserved72) and selected channel.
    SystemParamRecord ScreenParams;
    std::int32_t Points = 0;
    std::int32_t Ch1Points = 0;
    std::int32_t Ch2Points = 0;
    QString Reserved3928;
    QString FftDisplayText;
    // The visible window: memory indices and pixel columns of the first and last samples on
    // screen (EDGE, or CH1 of an ALTERNATION capture; the Ch2 fields for its CH2).
    std::int32_t FirstSample = 0;
    std::int32_t LastSample = 0;
    std::int32_t Ch2FirstSample = 0;
    std::int32_t Ch2LastSample = 0;
    std::int16_t FirstSampleX = 0;
    std::int16_t LastSampleX = 0;
    std::int16_t Ch2FirstSampleX = 0;
    std::int16_t Ch2LastSampleX = 0;
    DisplayBackup SavedDisplay;
    std::int32_t LaFirstSample = 0;
    std::int32_t LaLastSample = 0;
    std::int16_t LaFirstSampleX = 0;
    std::int16_t LaLastSampleX = 0;

    bool operator==(const MemWaveRecord&) const = default;
};

constexpr int MemWaveSlotCount = 4;

// One record per memory-waveform slot, 0 to 3 (at most three windows); the slot is the
// window's tag.
extern std::array<MemWaveRecord, MemWaveSlotCount> MemWave;

// The record's trigger mode selects the two per-channel time bases.
bool IsAlternationCapture(const MemWaveRecord& record);

// Creation of a window in `slot`: its name in `language` ("Memory Wave2" / "波形文件2"; any
// other language keeps the name), no file, no data, colour and grid on, every On flag and the
// reserved flags of creation cleared. Every other field keeps what the slot held.
void PrepareNewMemWaveRecord(MemWaveRecord& record, int slot, int language);

// A memory-waveform window's caption: `name`, followed by two blanks and the file's path in
// parentheses while the record holds a file.
QString MemoryWaveCaption(const MemWaveRecord& record, const QString& name);

// Copies the display values into SavedDisplay, and back.
void SaveDisplayBackup(MemWaveRecord& record);
void RestoreDisplayBackup(MemWaveRecord& record);
