// The CSV copy, its checks, its lines and the one save that writes them.
#include "memwave/memwave_csv_export.h"

#include "common/text_file.h"
#include "values/format_mask.h"
#include "values/step_ladders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Turns a loaded waveform record into CSV text and saves it. CsvSourceOf checks the record and
// copies what is needed into a MemWaveCsvSource, or returns nothing; the later steps read only
// that copy. WriteMemWaveCsv opens the file, writes the header text, then one data line per row,
// and ends with a commit. Header and data lines pick their columns from the same Written and
// Alternation fields, so a layout change has to be made in both.
const QString CrLf = QStringLiteral("\r\n");

std::int32_t HalfEven(double value)
{
    return static_cast<std::int32_t>(std::nearbyint(value));
}

bool UsableRate(float rate)
{
    return std::isfinite(rate) && rate != 0;
}

// The channel's saved scale and offset, and its samples, when every one of them can be used.
std::optional<CsvChannel> ChannelCopy(const MemorySamples& samples, std::int32_t count, float offset, float voltDiv)
{
    // Having at least count samples keeps the range copied below, and the later indexing in
    // SampleVolts, inside the array.
    if (count < 0 || samples.size() < static_cast<std::size_t>(count))
        return std::nullopt;
    if (!std::isfinite(voltDiv) || voltDiv == 0 || !std::isfinite(offset))
        return std::nullopt;
    // The row value is worked out in double and range-checked before VoltsToPixels supplies the
    // 16-bit one. An offset of 2 V at 0.5 V/div is 2 / 0.5 * 25 = 100 rows.
    const double rows = std::nearbyint(static_cast<double>(offset) / voltDiv * 25.0);
    if (rows < std::numeric_limits<std::int16_t>::min() || rows > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    CsvChannel channel;
    channel.Written = true;
    channel.Count = count;
    channel.Samples.assign(samples.data(), samples.data() + count);
    channel.OffsetRows = VoltsToPixels(offset, voltDiv);
    channel.VoltDiv = voltDiv;
    return channel;
}

// Volts of a stored value: the value counts as a row of the 200-row screen (25 above it),
// 100 is the centre row, the saved offset moves it and 25 rows make a division.
float SampleVolts(const CsvChannel& channel, std::int32_t i)
{
    // With no offset and 1 V/div, sample 125 gives 100 - 100 = 0 rows, so 0 V, and sample 25 gives
    // 100 rows, so 4 V. Smaller samples mean higher voltages.
    const std::int32_t rows = (100 - channel.OffsetRows) - (channel.Samples[static_cast<std::size_t>(i)] - 25);
    return static_cast<float>(rows) * channel.VoltDiv / 25.0F;
}

float PointTime(std::int32_t i, std::int32_t half, double interval, double delay)
{
    // Row half falls on the delay itself and earlier rows lie before it: with half 500, an
    // interval of 1e-6 and no delay, row 0 is at -5e-4. Narrowing to float comes last.
    return static_cast<float>(static_cast<double>(i - half) * interval + delay);
}

} // namespace

std::optional<MemWaveCsvSource> CsvSourceOf(const MemWaveRecord& record)
{
    const DisplayBackup& saved = record.SavedDisplay;
    MemWaveCsvSource source;
    source.Alternation = IsAlternationCapture(record);
    const bool ch1 = record.ScreenParams.Ch1Shown == 1;
    const bool ch2 = record.ScreenParams.Ch2Shown == 1;
    if (!ch1 && !ch2)
        return std::nullopt;
    const std::int32_t count1 = source.Alternation ? record.Ch1Points : record.Points;
    const std::int32_t count2 = source.Alternation ? record.Ch2Points : record.Points;
    const float rate1 = source.Alternation ? record.Ch1SampleRate : record.SampleRate;
    // CH1's rate and count must be valid even when CH1 is not shown, because the leading time
    // column and Half depend on them.
    if (!UsableRate(rate1) || count1 < 0)
        return std::nullopt;
    if (source.Alternation && ch2 && !UsableRate(record.Ch2SampleRate))
        return std::nullopt;
    if (ch1) {
        const auto channel = ChannelCopy(record.Ch1Samples, count1, saved.Ch1OffsetVolts, saved.Ch1VoltDiv);
        if (!channel)
            return std::nullopt;
        source.Ch1 = *channel;
    }
    if (ch2) {
        const auto channel = ChannelCopy(record.Ch2Samples, count2, saved.Ch2OffsetVolts, saved.Ch2VoltDiv);
        if (!channel)
            return std::nullopt;
        source.Ch2 = *channel;
    }
    // Halves go to the even neighbour: 5 points give 2, 7 give 4. In the ALTERNATION layout CH2's
    // times are centred on this same row.
    source.Half = HalfEven(count1 / 2.0);
    source.Interval1 = 1.0 / static_cast<double>(rate1);
    if (source.Alternation) {
        source.Delay1 = record.FileDelay[1];
        source.Delay2 = record.FileDelay[2];
        if (ch2)
            source.Interval2 = 1.0F / record.Ch2SampleRate;
        // A channel that is not written must not lengthen the file, so its count enters as 0.
        source.Rows = std::max(ch1 ? count1 : 0, ch2 ? count2 : 0);
    } else {
        source.Delay1 = record.FileDelay[0];
        source.Rows = count1;
    }
    return source;
}

QString CsvNumber(float value)
{
    // The choice goes by signed value, so -5 takes the second mask just as 0.5 does.
    return FormatMaskedSingle(value, value >= 1 ? u"0.00E+00" : u"0.00E-00");
}

QString CsvHeaderText(const MemWaveCsvSource& source)
{
    const bool ch1 = source.Ch1.Written;
    const bool ch2 = source.Ch2.Written;
    QString names;
    QString units;
    if (!source.Alternation) {
        names = QStringLiteral("X");
        units = QStringLiteral("Second");
        for (const auto& [written, name] : {std::pair{ch1, "CH1"}, std::pair{ch2, "CH2"}}) {
            if (written) {
                names += QLatin1Char(',') + QLatin1String(name);
                units += QStringLiteral(",Voltage");
            }
        }
    } else {
        // The CH1 time column always leads, also without CH1.
        names = QStringLiteral("X(CH1)");
        units = QStringLiteral("Second[S]");
        if (ch1) {
            names += QStringLiteral(",CH1");
            units += QStringLiteral(",Voltage[V]");
        }
        if (ch2) {
            names += QStringLiteral(",X(CH2),CH2");
            units += QStringLiteral(",Second[S],Voltage[V]");
        }
    }
    return names + CrLf + units + CrLf;
}

QString CsvDataLine(const MemWaveCsvSource& source, std::int32_t i)
{
    QString line = CsvNumber(PointTime(i, source.Half, source.Interval1, source.Delay1));
    // Past a channel's own points (the shorter channel of an ALTERNATION file) its fields
    // stay empty, so the columns keep their places.
    const auto within = [i](const CsvChannel& channel) { return i < channel.Count; };
    if (source.Ch1.Written) {
        line += QLatin1Char(',');
        // With 400 CH1 and 800 CH2 points, row 500 holds the CH1 time, an empty field, the CH2
        // time and the CH2 volts. The test also keeps SampleVolts from indexing past Samples.
        if (within(source.Ch1))
            line += CsvNumber(SampleVolts(source.Ch1, i));
    }
    if (source.Ch2.Written) {
        if (source.Alternation) {
            line += QLatin1Char(',');
            if (within(source.Ch2))
                line += CsvNumber(PointTime(i, source.Half, source.Interval2, source.Delay2));
        }
        line += QLatin1Char(',');
        if (within(source.Ch2))
            line += CsvNumber(SampleVolts(source.Ch2, i));
    }
    return line + CrLf;
}

std::int32_t CsvProgressStep(std::int32_t rows)
{
    // 25 rows give 2.5, so 2; 4 rows give 0.4, so 0, which the maximum lifts to 1 because the
    // export takes a remainder by this step.
    return std::max(HalfEven(rows / 10.0), 1);
}

bool WriteMemWaveCsv(const QString& path, const MemWaveCsvSource& source, const std::function<void()>& opened,
                     const std::function<void(std::int32_t written)>& afterLine, QString& error)
{
    TextFileWriter writer(path);
    // On this return neither callback has run, so the caller has no progress window to take down.
    if (!writer.Open(error))
        return false;
    writer.Write(CsvHeaderText(source));
    opened();
    for (std::int32_t i = 0; i < source.Rows; ++i) {
        writer.Write(CsvDataLine(source, i));
        afterLine(i + 1);
    }
    return writer.Commit(error);
}
