// The instrument's waveform file (extension wfm), read only: a header of one of two kinds
// followed by the CH1, CH2 and logic-analyser blocks. The current header (magic A5 A5) is 272
// bytes long; the older one (magic A1 A5) is 492 bytes long, holds no LA fields and is read
// as the current kind after its fields are moved into place, its analogue samples raised by
// 25. Every value is little-endian and read field by field.
#pragma once

#include "memwave/memwave_record.h"

#include <QByteArray>

#include <cstdint>

// The reader takes the file's first bytes up to this count; a shorter file reads as zero
// past its end, and every byte the reader uses lies within this length.
constexpr qsizetype WaveformFileReadBytes = 2'100'001;
// The logic-analyser block is two bytes per point up to this point count, one byte per point
// above it.
constexpr std::int32_t WaveformLaWordPoints = 524'288;

constexpr std::uint16_t WaveformFileMagic = 0xA5A5;
constexpr std::uint16_t OlderWaveformFileMagic = 0xA5A1;
constexpr int WaveformFileHeaderBytes = 272;
constexpr int OlderWaveformFileHeaderBytes = 492;

// Fills `record` from `bytes`, the head of a waveform file, as far as the file's kind and
// blocks say; the fields the file does not deliver keep their values. False for a file that
// is not a waveform file: a wrong magic, a negative point count, a block (with the sample
// the reader keeps past its end) beyond the read length, or a channel present with a
// volts/div below 1 mV. `record` is then partly written and is to be thrown away.
bool ReadWaveformFile(const QByteArray& bytes, MemWaveRecord& record);
