// The CSV file of a memory-waveform window: every memory point of the loaded waveform file
// as a line of its time and the volts of each channel the file holds, computed from the
// samples as read, the file's sampling rates and capture delays and the volts/div and offset
// the window held right after loading, so the view's later rescaling never shows in it.
// The export writes from a copy of what it needs, taken and checked before the file is
// created; nothing here shows a window.
#pragma once

#include "memwave/memwave_record.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One channel's part of the copy.
struct CsvChannel {
    bool Written = false;
    // Its memory points and their samples as read from the file.
    std::int32_t Count = 0;
    std::vector<std::int16_t> Samples;
    // The saved offset in screen rows and the saved volts/div.
    std::int16_t OffsetRows = 0;
    float VoltDiv = 0;
};

struct MemWaveCsvSource {
    // The two-time-base layout of an ALTERNATION file.
    bool Alternation = false;
    // Lines after the two header lines: the point count of an EDGE file; in the ALTERNATION
    // layout that of the longer channel written.
    std::int32_t Rows = 0;
    // The line whose time is the capture delay: half the (CH1) point count.
    std::int32_t Half = 0;
    double Interval1 = 0;
    double Delay1 = 0;
    // CH2's own time base (ALTERNATION): a single-precision sample interval.
    float Interval2 = 0;
    double Delay2 = 0;
    CsvChannel Ch1;
    CsvChannel Ch2;
};

// The copy of what the export of `record` writes; nothing when the record holds neither
// channel or what it would write cannot be computed: a sampling rate of 0 or one that is not
// finite, a volts/div of 0, an offset beyond the 16-bit row range, a negative point count or
// fewer samples than points, for every channel written and every time base used.
std::optional<MemWaveCsvSource> CsvSourceOf(const MemWaveRecord& record);

// A value as the file writes it: "0.00E+00" from 1 up, "0.00E-00" below (0 gives 0.00E00).
QString CsvNumber(float value);
// The two header lines of the layout, each ended by CR LF.
QString CsvHeaderText(const MemWaveCsvSource& source);
// Data line `i` (0 .. Rows - 1) with its CR LF.
QString CsvDataLine(const MemWaveCsvSource& source, std::int32_t i);

// The lines between which the progress bar moves on by 10: a tenth of the rows, rounded
// halves to even, and every line when there are fewer than six.
std::int32_t CsvProgressStep(std::int32_t rows);

// Writes the whole file through one save: the old file stays until every line is written.
// `opened` runs once the file is created and its header lines are written, `afterLine` after
// each data line with the count written so far. False with the platform's reason in `error`
// when the file cannot be created or written.
bool WriteMemWaveCsv(const QString& path, const MemWaveCsvSource& source, const std::function<void()>& opened,
                     const std::function<void(std::int32_t written)>& afterLine, QString& error);
