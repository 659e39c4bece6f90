// The instrument's system-parameter block: how its screen is laid out (the columns that hold
// trace data, which traces are shown, the maths and FFT scales and positions, the logic
// analyser's rows). SystemParamRecord is the 116-byte form the program keeps, stores in its
// files and receives over its own serial transport; SystemParamWire is the 84-byte form
// taken from the reply to ":SYSTEM:DATA?" over VISA. Both are read and written field by field,
// little-endian, at fixed offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t SystemParamRecordSize = 116;
constexpr std::size_t SystemParamWireSize = 84;
using SystemParamRecordBytes = std::array<std::uint8_t, SystemParamRecordSize>;
using SystemParamWireBytes = std::array<std::uint8_t, SystemParamWireSize>;

// Offsets 0 to 73, the same in both forms. Columns are screen columns 0 to 299, two samples
// each; flags are 1 for on and 0 for off.
struct SystemParamScreen {
    std::int16_t FirstColumn = 0;
    std::int16_t LastColumn = 0;
    std::int16_t AltCh1FirstColumn = 0;
    std::int16_t AltCh1LastColumn = 0;
    std::int16_t AltCh2FirstColumn = 0;
    std::int16_t AltCh2LastColumn = 0;
    std::uint8_t RollActive = 0;
    std::uint8_t Ch1Shown = 0;
    std::uint8_t Ch2Shown = 0;
    std::uint8_t MathShown = 0;
    // 3 FFT, 2 a squared-volts result, other values volts.
    std::uint8_t MathOperator = 0;
    float Reserved20 = 0;
    // The marker row of a position is 100 - value on the 200-row screen.
    std::int16_t MathPosition = 0;
    float MathScale = 0;
    std::int16_t Reserved32 = 0;
    std::uint8_t FftShown = 0;
    std::uint8_t FftLowerHalf = 0;
    std::uint8_t Reserved36 = 0;
    std::uint8_t FftFullScreen = 0;
    std::uint8_t FftUnitDb = 0;
    float FftVoltScale = 0;
    std::int16_t Reserved44 = 0;
    std::int16_t FftDbScale = 0;
    float Reserved48 = 0;
    std::int16_t FftPosition = 0;
    float FftHzScale = 0;
    // Visible span: 1 -> 5000 points, 2 -> 2500, 3 -> 1000, 5 -> 250, 6 -> 100, 7 -> 25, else 500.
    std::int16_t FftZoomCode = 0;
    float Reserved64 = 0;
    std::int16_t FftHorizontalPosition = 0;
    std::uint8_t LaShown = 0;
    std::int16_t Reserved72 = 0;

    bool operator==(const SystemParamScreen&) const = default;
};

struct SystemParamRecord : SystemParamScreen {
    std::array<std::int16_t, 16> LaChannelRow{};
    std::uint8_t LaSelectedChannel = 0;
    std::uint8_t Reserved107 = 0;
    std::uint8_t Reserved108 = 0;
    std::int16_t LaFirstColumn = 0;
    std::int16_t LaLastColumn = 0;

    bool operator==(const SystemParamRecord&) const = default;
};

struct SystemParamWire : SystemParamScreen {
    std::uint8_t LaSelectedChannel = 0;
    std::uint8_t Reserved75 = 0;
    std::uint8_t Reserved76 = 0;
    std::int16_t LaFirstColumn = 0;
    // Over VISA its low byte is the reply's line feed and its high byte 0: it reads 10.
    std::int16_t LaLastColumn = 0;

    bool operator==(const SystemParamWire&) const = default;
};

// The last block read; starts zeroed.
extern SystemParamRecord SystemParams;

// The byte forms. Gaps read as nothing and are written as zeros.
SystemParamRecord SystemParamRecordFromBytes(const SystemParamRecordBytes& bytes);
SystemParamRecordBytes SystemParamRecordToBytes(const SystemParamRecord& record);
SystemParamWire SystemParamWireFromBytes(const SystemParamWireBytes& bytes);
SystemParamWireBytes SystemParamWireToBytes(const SystemParamWire& wire);

// Offsets 0 to 73 value for value, the logic-analyser rows 0, and the wire's last
// logic-analyser fields into the record's.
void CopySystemParameters(const SystemParamWire& source, SystemParamRecord& destination);

// Reads the pending reply to ":SYSTEM:DATA?" over VISA into SystemParams (the caller has
// sent the query). A failed read shows "Can't Read data from Device!" and marks the link lost.
void ReadSystemBlock();

// The block as the serial transport delivers it, in the record's own layout: `length` data
// bytes go into the record from offset 0, at most the record's 116; the bytes beyond the
// block keep their values.
void CopySerialSystemBlock(const std::uint8_t* data, std::size_t length, SystemParamRecord& record);
