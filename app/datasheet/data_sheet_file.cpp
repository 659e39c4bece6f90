// The data-sheet file's layout, walked by one template for both directions: the writer turns
// each field into its line, the reader each line back into the field, so the two can never
// walk different sequences. Both work on the file's bytes: numbers are ASCII and only texts
// go through the code page.
#include "datasheet/data_sheet_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_registry.h"
#include "link/link_state.h"
#include "measure/measure_window_record.h"
#include "memwave/memwave_record.h"
#include "memwave/waveform_file.h"
#include "replay/replay_record.h"
#include "replay/replay_window.h"
#include "transfer/transfer_state.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

namespace {

// The widths of a line, without its CR LF. Names, paths, replies and setting texts are short;
// a longer text line is not a data sheet's.
constexpr qsizetype TextLineBytes = 65536;
// Flags, counts, limits and the data list's number texts: the longest the writer makes is a
// Double's shortest text of 24 characters, or a number text of a dozen between its marks.
constexpr qsizetype ValueLineBytes = 32;
// A sample or frame value: a Long at most, "-2147483648".
constexpr qsizetype SampleLineBytes = 11;
// The waveform arrays as a block read makes them: indices 0 to 65536.
constexpr std::size_t WaveArraySize = 65537;
constexpr int ChannelSamples = 1024;
constexpr int LaSamples = 2048;
// The memory-waveform sample rule changes at this point count; above it, the LA run holds
// this many words.
constexpr std::int32_t MemWaveInterleaveLimit = 524288;

template <typename Number>
void AppendNumber(QByteArray& bytes, Number value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc())
        bytes.append(buffer, end - buffer);
    else
        bytes.append('0');
}

template <typename Whole>
std::optional<Whole> WholeOf(QByteArrayView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (value < std::numeric_limits<Whole>::min() || value > std::numeric_limits<Whole>::max())
        return std::nullopt;
    return static_cast<Whole>(value);
}

// True when `text` is an optional sign, digits with an optional point and fraction (a digit on
// one side of the point at least) and an optional exponent. The number parser also takes
// "INF", "NaN" and "Infinity" in any case, which no sheet holds and no field may take.
bool IsDecimalNumber(QByteArrayView text)
{
    qsizetype at = 0;
    const auto digits = [&text, &at] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    const auto sign = [&text, &at] {
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
    };
    sign();
    qsizetype mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        sign();
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// A Single or Double line's value; none for any other form, or beyond the type's range.
template <typename Real>
std::optional<Real> RealOf(QByteArrayView number)
{
    if (!IsDecimalNumber(number))
        return std::nullopt;
    // The parser takes a minus but no plus.
    if (number.startsWith('+'))
        number = number.sliced(1);
    Real value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

// Takes the first line off a run of lines and gives it without its line end.
QByteArrayView TakeLine(QByteArrayView& run)
{
    const qsizetype feed = run.indexOf('\n');
    QByteArrayView line = feed < 0 ? run : run.first(feed);
    run = feed < 0 ? QByteArrayView() : run.sliced(feed + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Takes the first line off a run of sample lines and gives its value; a line that does not
// read gives 0. The writer's plain form, an optional minus and digits, is read in place as
// the line is found, as a block holds millions of them; any other line is read as an item.
// A run holds lines of at most SampleLineBytes bytes, so the digits never overflow.
template <typename Whole>
Whole TakeSample(QByteArrayView& run)
{
    const char* const end = run.data() + run.size();
    const bool negative = !run.isEmpty() && run.front() == '-';
    const char* const digits = run.data() + (negative ? 1 : 0);
    const char* at = digits;
    std::int64_t value = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at)
        value = value * 10 + (*at - '0');
    const char* lineEnd = at < end && *at == '\r' ? at + 1 : at;
    if (at > digits && (lineEnd == end || *lineEnd == '\n')) {
        run = QByteArrayView(lineEnd == end ? end : lineEnd + 1, end);
        value = negative ? -value : value;
        const bool fits = value >= std::numeric_limits<Whole>::min() && value <= std::numeric_limits<Whole>::max();
        return fits ? static_cast<Whole>(value) : Whole{0};
    }
    return WholeOf<Whole>(FirstItemOfLine(TakeLine(run)).first).value_or(0);
}

// Writes each field as its line, in GB18030.
class SheetWriter {
public:
    static constexpr bool Reading = false;

    void String(QString& value)
    {
        bytes += '"';
        bytes += EncodeGb18030(QuotableText(value));
        bytes += "\"\r\n";
    }
    void ValueText(QString& value) { String(value); }
    void Boolean(bool& value) { bytes += value ? "#TRUE#\r\n" : "#FALSE#\r\n"; }
    template <typename Value>
    void Number(Value& value)
    {
        AppendNumber(bytes, value);
        bytes += "\r\n";
    }
    // A run of samples: for each index from `first` on, one line for each source in turn.
    // Elements an array does not have are written as 0. A run holds up to millions of lines:
    // they are put together in a block of their own and appended a few hundred at a time, as
    // an append costs far more than the few bytes of one line.
    template <typename Samples>
    void SampleRun(const std::vector<Samples*>& sources, std::size_t first, std::size_t count)
    {
        static_assert(sizeof(typename Samples::value_type) <= 4, "a sample's text fits a sample line");
        char block[4096];
        char* at = block;
        for (std::size_t index = first; index < first + count; ++index) {
            for (const Samples* samples : sources) {
                if (block + sizeof block - at < SampleLineBytes + 2) {
                    bytes.append(block, at - block);
                    at = block;
                }
                at = std::to_chars(at, at + SampleLineBytes,
                                   index < samples->size() ? (*samples)[index] : typename Samples::value_type{0})
                         .ptr;
                *at++ = '\r';
                *at++ = '\n';
            }
        }
        bytes.append(block, at - block);
    }

    QByteArray bytes;
};

// Reads each line into its field; a line that does not read leaves the field as it was. The
// lines come from the file as far as the walk asks for them, each within the width the bound
// below counts for it: String text lines; Boolean, Number and ValueText value lines; Frames
// and SampleRun sample lines.
class SheetReader {
public:
    static constexpr bool Reading = true;

    explicit SheetReader(TextLineReader& lines) : lines_(lines) {}

    void LimitTo(qint64 bytes) { lines_.LimitTo(bytes); }
    void String(QString& value) { Take(value, TextLineBytes); }
    void ValueText(QString& value) { Take(value, ValueLineBytes); }
    void Boolean(bool& value)
    {
        if (const auto item = Item(ValueLineBytes)) {
            if (*item == "#TRUE#")
                value = true;
            else if (*item == "#FALSE#")
                value = false;
        }
    }
    // True when the line read into the field.
    template <typename Value>
    bool Number(Value& value)
    {
        const std::optional<Value> read = NumberOf<Value>(ValueLineBytes);
        if (read)
            value = *read;
        return read.has_value();
    }
    // The rows of a frame block, `count` of them as far as the file goes, and one 0 after
    // them. The array holds what the file held, never what its counts announce: a frame
    // beyond it has no rows to draw, and a save leaves it out.
    void Frames(std::vector<std::int16_t>& frames, std::size_t count)
    {
        const TextLineRun run = lines_.NextLines(static_cast<qsizetype>(count), SampleLineBytes);
        std::vector<std::int16_t> read;
        read.reserve(static_cast<std::size_t>(run.lines) + 1);
        for (QByteArrayView rest = run.bytes; !rest.isEmpty();)
            read.push_back(TakeSample<std::int16_t>(rest));
        read.push_back(0);
        frames = std::move(read);
    }
    // A run of samples as the writer lays it out, its lines taken in one pass; a value that
    // does not read, or that the file ends before, reads as 0.
    template <typename Samples>
    void SampleRun(const std::vector<Samples*>& sources, std::size_t first, std::size_t count)
    {
        using Value = typename Samples::value_type;
        const TextLineRun run = lines_.NextLines(static_cast<qsizetype>(count * sources.size()), SampleLineBytes);
        QByteArrayView rest = run.bytes;
        for (std::size_t index = first; index < first + count; ++index) {
            for (Samples* samples : sources) {
                Value value = 0;
                if (!rest.isEmpty())
                    value = TakeSample<Value>(rest);
                if (index < samples->size())
                    (*samples)[index] = value;
            }
        }
    }

private:
    // The first item of the next line, as bytes.
    std::optional<QByteArrayView> Item(qsizetype maxLineBytes)
    {
        const auto line = lines_.NextLine(maxLineBytes);
        return line ? std::optional<QByteArrayView>(FirstItemOfLine(*line).first) : std::nullopt;
    }
    void Take(QString& value, qsizetype maxLineBytes)
    {
        if (const auto item = Item(maxLineBytes)) {
            QString text = DecodeText(*item, lines_.Encoding());
            if (!HoldsControlCharacter(text))
                value = std::move(text);
        }
    }
    // Numbers are ASCII: a byte of another character fails them as its character would.
    template <typename Value>
    std::optional<Value> NumberOf(qsizetype maxLineBytes)
    {
        const auto item = Item(maxLineBytes);
        if (!item)
            return std::nullopt;
        if constexpr (std::is_floating_point_v<Value>)
            return RealOf<Value>(*item);
        else
            return WholeOf<Value>(*item);
    }

    TextLineReader& lines_;
};

template <typename Io>
void WalkLaScreenParams(Io& io, SystemParamRecord& p)
{
    io.Number(p.LaShown);
    io.Number(p.Reserved72);
    for (std::int16_t& row : p.LaChannelRow)
        io.Number(row);
    io.Number(p.LaSelectedChannel);
    io.Number(p.Reserved107);
    io.Number(p.Reserved108);
}

template <typename Io>
void WalkScreenParams(Io& io, SystemParamRecord& p)
{
    io.Number(p.FirstColumn);
    io.Number(p.LastColumn);
    io.Number(p.AltCh1FirstColumn);
    io.Number(p.AltCh1LastColumn);
    io.Number(p.AltCh2FirstColumn);
    io.Number(p.AltCh2LastColumn);
    io.Number(p.RollActive);
    io.Number(p.Ch1Shown);
    io.Number(p.Ch2Shown);
    io.Number(p.MathShown);
    io.Number(p.MathOperator);
    io.Number(p.Reserved20);
    io.Number(p.MathPosition);
    io.Number(p.MathScale);
    io.Number(p.Reserved32);
    io.Number(p.FftShown);
    io.Number(p.FftLowerHalf);
    io.Number(p.Reserved36);
    io.Number(p.FftFullScreen);
    io.Number(p.FftUnitDb);
    io.Number(p.FftVoltScale);
    io.Number(p.Reserved44);
    io.Number(p.FftDbScale);
    io.Number(p.Reserved48);
    io.Number(p.FftPosition);
    io.Number(p.FftHzScale);
    io.Number(p.FftZoomCode);
    io.Number(p.Reserved64);
    io.Number(p.FftHorizontalPosition);
    WalkLaScreenParams(io, p);
}

// Every element 0, `size` of them: the new life reading gives an array.
void Renew(WaveSamples& samples, std::size_t size)
{
    samples.assign(size, 0);
}
void Renew(MemorySamples& samples, std::size_t size)
{
    samples.Assign(size);
}

// A run of the sources' elements `first` to `first + count - 1`, the sources taking turns at
// each index; reading first renews each source with `size` elements.
template <typename Io, typename Samples>
void WalkSamples(Io& io, const std::vector<Samples*>& sources, std::size_t first, std::size_t count, std::size_t size)
{
    if constexpr (Io::Reading) {
        for (Samples* samples : sources)
            Renew(*samples, size);
    }
    io.SampleRun(sources, first, count);
}

// One block of waveform samples, elements 1 to `count`.
template <typename Io>
void WalkSampleBlock(Io& io, WaveSamples& samples, int count)
{
    WalkSamples(io, std::vector{&samples}, 1, static_cast<std::size_t>(count), WaveArraySize);
}

template <typename Io>
void WalkWaveSamples(Io& io, WaveWindowRecord& r)
{
    std::vector<WaveSamples*> channels;
    if (r.ShownCh1)
        channels.push_back(&r.Ch1Data);
    if (r.ShownCh2)
        channels.push_back(&r.Ch2Data);
    WalkSamples(io, channels, 1, ChannelSamples, WaveArraySize);
    if (r.ShownLa)
        WalkSampleBlock(io, r.LaData, LaSamples);
    // The FFT or the maths trace, by the on word of the language in use now.
    if (r.ShownMath)
        WalkSampleBlock(io, FftDisplayOn(r) ? r.FftData : r.MathData, ChannelSamples);
}

template <typename Io>
void WalkWaveRecord(Io& io, WaveWindowRecord& r)
{
    io.String(r.Name);
    io.Boolean(r.HasData);
    io.String(r.TriggerMode);
    io.Number(r.Points);
    io.Boolean(r.Reserved36);
    io.Boolean(r.YTFormat);
    io.Boolean(r.RollFormat);
    io.Number(r.Reserved42);
    io.Number(r.Reserved44);
    for (QString* text : {&r.Ch1OffsetText, &r.Ch2OffsetText, &r.Ch1VoltDivText, &r.Ch2VoltDivText, &r.TimeDivText,
                          &r.DelayText, &r.AltCh1TimeDivText, &r.AltCh2TimeDivText, &r.AltCh1DelayText,
                          &r.AltCh2DelayText, &r.DateText})
        io.String(*text);
    io.Number(r.LastChannel);
    io.Boolean(r.ColorMode);
    io.Boolean(r.GridOn);
    io.Boolean(r.SplitScreen);
    io.Boolean(r.BestFit);
    // The writer stores whether the instrument has the logic analyser; the reader keeps it
    // beside the record, for the window's trace boxes.
    if constexpr (Io::Reading) {
        io.Boolean(r.SavedHasLA);
    } else {
        bool hasLa = ScopeHasLA;
        io.Boolean(hasLa);
    }
    for (bool* flag : {&r.SelCh1, &r.SelCh2, &r.SelMath, &r.SelLa, &r.ShownCh1, &r.ShownCh2, &r.ShownMath, &r.ShownLa})
        io.Boolean(*flag);
    WalkScreenParams(io, r.ScreenParams);
    io.Boolean(r.XYMode);
    io.String(r.MathDisplayText);
    io.String(r.FftDisplayText);
    if (r.HasData)
        WalkWaveSamples(io, r);
}

// The frame numbers a save stores: the record's own, or, where its rows hold fewer frames than
// those count, numbers that count only the frames held (1 to 0 when it holds none), so that
// no row goes into the file that the record does not hold.
std::pair<std::int16_t, std::int16_t> StoredFrameNumbers(const ReplayWindowState& r)
{
    const int held = ReplayFramesHeld(r);
    if (!r.Started || held >= ReplayFrameCount(r))
        return {r.FirstFrame, r.LastFrame};
    const std::int16_t first = held > 0 ? r.FirstFrame : std::int16_t{1};
    return {first, static_cast<std::int16_t>(first + held - 1)};
}

// A replay record: 17 lines, then (LastFrame - FirstFrame + 1) * 1024 frame rows once its
// replay was started. A running replay is paused before its state is written, so the file
// holds pause.
template <typename Io>
void WalkReplayRecord(Io& io, ReplayWindowState& r, int slot, bool& stateRead)
{
    io.String(r.Name);
    io.Boolean(r.Started);
    io.Boolean(r.FileLoaded);
    io.Boolean(r.ColorMode);
    io.String(r.FilePath);
    io.String(r.Channel);
    io.Boolean(r.Reserved24);
    if constexpr (Io::Reading) {
        io.Number(r.FirstFrame);
        io.Number(r.LastFrame);
    } else {
        auto [first, last] = StoredFrameNumbers(r);
        io.Number(first);
        io.Number(last);
        PauseReplayForSave(slot);
    }
    if constexpr (Io::Reading)
        stateRead = io.Number(r.Status);
    else
        io.Number(r.Status);
    io.Number(r.CurrentFrame);
    io.Boolean(r.LoopPlay);
    for (QString* text : {&r.TimeDivText, &r.DelayText, &r.VoltDivText, &r.OffsetText})
        io.String(*text);
    io.Number(r.IntervalSec);
    if (!r.Started)
        return;
    if constexpr (Io::Reading) {
        const int frames = ReplayFrameCount(r);
        io.Frames(r.Frames, frames > 0 ? static_cast<std::size_t>(frames) * RecordFrameBytes : 0);
    } else {
        io.SampleRun(std::vector{&r.Frames}, 0, static_cast<std::size_t>(ReplayFramesHeld(r)) * RecordFrameBytes);
    }
}

template <typename Io>
void WalkMeasureRecord(Io& io, MeasureWindowRecord& r)
{
    io.String(r.Name);
    io.Boolean(r.HasData);
    io.String(r.InfoLine);
    if (!r.HasData)
        return;
    for (PassFailItem& item : r.Items.Item) {
        io.String(item.Value);
        io.Boolean(item.Enabled);
        io.Number(item.OverLimit);
        io.Number(item.UnderLimit);
    }
}

using ListTexts = std::array<QString, DataTextLast + 1>;

// The point pairs of a data record pass through the list arrays, as a load leaves them, and
// the record takes copies of the whole arrays.
template <typename Io>
void WalkDataRecord(Io& io, DataWindowRecord& r, ListTexts& voltTexts, ListTexts& timeTexts, bool& fits)
{
    io.String(r.Name);
    io.Boolean(r.HasData);
    io.String(r.InfoLine);
    io.Number(r.Points);
    if (r.Points < 0 || r.Points > DataTextLast) {
        fits = false;
        return;
    }
    if (!r.HasData)
        return;
    if constexpr (Io::Reading) {
        for (int k = 0; k <= r.Points; ++k) {
            io.ValueText(voltTexts[k]);
            io.ValueText(timeTexts[k]);
        }
        r.VoltTexts.assign(voltTexts.begin(), voltTexts.end());
        r.TimeTexts.assign(timeTexts.begin(), timeTexts.end());
    } else {
        QString none;
        for (std::size_t k = 0; k <= static_cast<std::size_t>(r.Points); ++k) {
            io.ValueText(k < r.VoltTexts.size() ? r.VoltTexts[k] : none);
            io.ValueText(k < r.TimeTexts.size() ? r.TimeTexts[k] : none);
        }
    }
}

// The vertical display values, in the same order in a memory record and in its backup.
template <typename Io, typename Display>
void WalkVerticalValues(Io& io, Display& d)
{
    for (float* value : {&d.Ch1OffsetVolts, &d.Ch2OffsetVolts, &d.Ch1VoltDiv, &d.Ch2VoltDiv, &d.Ch1FileVoltDiv,
                         &d.Ch2FileVoltDiv})
        io.Number(*value);
    io.Number(d.Ch1Position);
    io.Number(d.Ch2Position);
}

// The time bases and delays, likewise.
template <typename Io, typename Display>
void WalkHorizontalValues(Io& io, Display& d)
{
    io.Number(d.FileTimeDiv);
    for (double& delay : d.FileDelay)
        io.Number(delay);
    for (double* value : {&d.TimeDiv, &d.Delay, &d.AltCh1TimeDiv, &d.AltCh2TimeDiv, &d.AltCh1Delay, &d.AltCh2Delay})
        io.Number(*value);
}

template <typename Io>
void WalkDisplayBackup(Io& io, DisplayBackup& b)
{
    WalkVerticalValues(io, b);
    WalkHorizontalValues(io, b);
    for (std::int16_t& row : b.LaChannelRow)
        io.Number(row);
    io.Number(b.LaSelectedChannel);
}

// The memories a record's sample lines fill: a count that is negative, or whose blocks would
// not fit the waveform file's read length, is not the record of any file the window read.
bool MemWaveCountsFit(const MemWaveRecord& r)
{
    const auto fits = [](std::int64_t bytes) { return bytes < WaveformFileReadBytes - WaveformFileHeaderBytes; };
    if (IsAlternationCapture(r))
        return r.Ch1Points >= 0 && r.Ch2Points >= 0 && fits(std::int64_t{r.Ch1Points} + r.Ch2Points);
    const std::int64_t n = r.Points;
    const std::int64_t la = n <= MemWaveInterleaveLimit ? 2 * n : n;
    return n >= 0 && fits((r.Ch1On ? n : 0) + (r.Ch2On ? n : 0) + (r.LaOn ? la : 0));
}

// Runs of elements 0 to count - 1; reading gives the memories indices 0 to `count`.
template <typename Io>
void WalkMemoryRun(Io& io, const std::vector<MemorySamples*>& sources, std::int32_t count)
{
    WalkSamples(io, sources, 0, count > 0 ? static_cast<std::size_t>(count) : 0, static_cast<std::size_t>(count) + 1);
}

template <typename Io>
void WalkMemWaveSamples(Io& io, MemWaveRecord& r)
{
    if (IsAlternationCapture(r)) {
        if (r.Ch1Points == r.Ch2Points) {
            WalkMemoryRun(io, std::vector{&r.Ch1Samples, &r.Ch2Samples}, r.Ch1Points);
        } else {
            WalkMemoryRun(io, std::vector{&r.Ch1Samples}, r.Ch1Points);
            WalkMemoryRun(io, std::vector{&r.Ch2Samples}, r.Ch2Points);
        }
        return;
    }
    const std::int32_t n = r.Points;
    if (n > MemWaveInterleaveLimit) {
        if (r.Ch1On)
            WalkMemoryRun(io, std::vector{&r.Ch1Samples}, n);
        if (r.Ch2On)
            WalkMemoryRun(io, std::vector{&r.Ch2Samples}, n);
        if (r.LaOn)
            WalkMemoryRun(io, std::vector{&r.LaSamples}, MemWaveInterleaveLimit);
        return;
    }
    std::vector<MemorySamples*> sources;
    for (const auto& [on, samples] : {std::pair{r.Ch1On, &r.Ch1Samples}, std::pair{r.Ch2On, &r.Ch2Samples},
                                      std::pair{r.LaOn, &r.LaSamples}}) {
        if (on)
            sources.push_back(samples);
    }
    WalkMemoryRun(io, sources, n);
}

// 104 lines, then the samples when the record has data. The screen parameters stored are the
// shown bytes and the LA fields; XYMode stands twice, and the second one stays.
template <typename Io>
void WalkMemWaveRecord(Io& io, MemWaveRecord& r, bool& fits)
{
    io.String(r.Name);
    io.String(r.FilePath);
    io.Boolean(r.HasData);
    io.String(r.TriggerMode);
    io.Number(r.ScreenPoints);
    io.Boolean(r.YTDisplay);
    WalkVerticalValues(io, r);
    for (float* rate : {&r.SampleRate, &r.Ch1SampleRate, &r.Ch2SampleRate})
        io.Number(*rate);
    WalkHorizontalValues(io, r);
    for (bool* flag : {&r.ColorMode, &r.GridOn, &r.Alternation, &r.Reserved3774, &r.Ch1On, &r.Ch2On, &r.Reserved3784,
                       &r.LaOn, &r.Reserved3788, &r.Reserved3790, &r.Reserved3792, &r.Reserved3794, &r.XYMode})
        io.Boolean(*flag);
    io.Number(r.ScreenParams.Ch1Shown);
    io.Number(r.ScreenParams.Ch2Shown);
    WalkLaScreenParams(io, r.ScreenParams);
    io.Boolean(r.XYMode);
    io.String(r.Reserved3928);
    io.String(r.FftDisplayText);
    io.Number(r.Points);
    io.Number(r.Ch1Points);
    io.Number(r.Ch2Points);
    WalkDisplayBackup(io, r.SavedDisplay);
    if (!r.HasData)
        return;
    if constexpr (Io::Reading) {
        if (!MemWaveCountsFit(r)) {
            fits = false;
            return;
        }
    }
    WalkMemWaveSamples(io, r);
}

// The counts of lines 3 to 7, in the order of the sections.
struct SheetCounts {
    std::int16_t wave = 0;
    std::int16_t measure = 0;
    std::int16_t data = 0;
    std::int16_t replay = 0;
    std::int16_t memWave = 0;
};

bool CountsFit(const SheetCounts& counts)
{
    const auto fits = [](std::int16_t count, SheetKind kind) {
        return count >= 0 && count <= KindInfo(kind).MostWindows;
    };
    return fits(counts.wave, SheetKind::Waveform) && fits(counts.measure, SheetKind::Measure)
           && fits(counts.data, SheetKind::Data) && fits(counts.replay, SheetKind::Replay)
           && fits(counts.memWave, SheetKind::MemWave);
}

// The bound of the reading. The largest record of each kind is counted in lines of the three
// widths, each line with its CR LF; the largest sheet of some counts is the UTF-8 mark, lines 1
// to 7 and the largest record of every window those counts hold. A file that would need more
// is refused before anything of the sheet changes. The per-kind terms stand here alone, so a
// kind whose record changes changes its term only.
struct RecordLines {
    qint64 text = 0;
    qint64 value = 0;
    qint64 sample = 0;
};

constexpr qint64 BytesOf(const RecordLines& lines)
{
    return lines.text * (TextLineBytes + 2) + lines.value * (ValueLineBytes + 2)
           + lines.sample * (SampleLineBytes + 2);
}

// Lines 1 to 7: the header and the sheet's name, the five counts.
constexpr RecordLines SheetHeadLines{2, 5, 0};
// 15 texts and 72 flags and numbers, then with data the channel block of two channels, the
// analyser block and the maths block.
constexpr RecordLines LargestWaveRecord{15, 72, 2 * ChannelSamples + LaSamples + ChannelSamples};
// The name, the info line and the items' value texts; the data flag and each item's flag and
// two limits.
constexpr RecordLines LargestMeasureRecord{2 + MeasureItemCount, 1 + 3 * MeasureItemCount, 0};
// The name and the info line; the data flag and the point count; the pairs of number texts of
// points 0 to 17000, as far as the list arrays go.
constexpr RecordLines LargestDataRecord{2, 2 + 2 * (DataTextLast + 1), 0};
// A replay record: the name, the file, the channel and the four scale texts; ten flags and
// numbers; then the rows of as many frames as its two 16-bit frame numbers can span, which
// sheets of earlier versions hold in full even where the record file's body held fewer.
constexpr RecordLines LargestReplayRecord{7, 10, 65536LL * RecordFrameBytes};
// A memory-waveform record: the name, the file, the trigger mode and two display texts; 99
// flags and numbers; then at most one sample for each byte of a waveform file's read length
// after its header, which is all the reader lets a record's counts claim (a channel's sample
// is one byte of the file, an analyser word two).
constexpr RecordLines LargestMemWaveRecord{5, 99, WaveformFileReadBytes - WaveformFileHeaderBytes};

// What a walk works on: the registry itself for the writer, a sheet of its own for the reader.
// The data records' points pass through the list arrays; the reader notes for each replay
// record whether the file gave its state.
struct SheetTarget {
    QString& name;
    SheetCounts& counts;
    std::array<WaveWindowRecord, WaveSlotCount>& wave;
    std::array<MeasureWindowRecord, MeasureSlotCount>& measure;
    std::array<DataWindowRecord, DataSlotCount>& data;
    std::array<ReplayWindowState, ReplaySlotCount>& replay;
    std::array<MemWaveRecord, MemWaveSlotCount>& memWave;
    ListTexts& voltTexts;
    ListTexts& timeTexts;
    std::array<bool, ReplaySlotCount>& replayStateRead;
};

// Walks the file after its header. False when a count is beyond its kind's limit (the walk
// then stops before any record) or a point list is longer than the list arrays (it stops
// there).
template <typename Io>
bool WalkSheet(Io& io, SheetTarget& target)
{
    io.String(target.name);
    io.Number(target.counts.wave);
    io.Number(target.counts.measure);
    io.Number(target.counts.data);
    io.Number(target.counts.replay);
    io.Number(target.counts.memWave);
    if (!CountsFit(target.counts))
        return false;
    if constexpr (Io::Reading) {
        const SheetCounts& c = target.counts;
        io.LimitTo(LargestDataSheetBytes(c.wave, c.measure, c.data, c.replay, c.memWave));
    }
    for (int slot = 0; slot < target.counts.wave; ++slot)
        WalkWaveRecord(io, target.wave[slot]);
    for (int slot = 0; slot < target.counts.measure; ++slot)
        WalkMeasureRecord(io, target.measure[slot]);
    bool fits = true;
    for (int slot = 0; slot < target.counts.data && fits; ++slot)
        WalkDataRecord(io, target.data[slot], target.voltTexts, target.timeTexts, fits);
    if (!fits)
        return false;
    for (int slot = 0; slot < target.counts.replay; ++slot)
        WalkReplayRecord(io, target.replay[slot], slot, target.replayStateRead[slot]);
    for (int slot = 0; slot < target.counts.memWave && fits; ++slot)
        WalkMemWaveRecord(io, target.memWave[slot], fits);
    return fits;
}

SheetCounts CurrentCounts()
{
    return {static_cast<std::int16_t>(WaveWinCount), static_cast<std::int16_t>(MeasureWinCount),
            static_cast<std::int16_t>(DataWinCount), static_cast<std::int16_t>(ReplayWinCount),
            static_cast<std::int16_t>(MemWaveWinCount)};
}

// Reads the header line; false when it is missing or differs.
bool HeaderMatches(SheetReader& io)
{
    QString header;
    io.String(header);
    return header == DataSheetHeader();
}

// Calls `each` with each sample array of two records of a kind, the same array of both side by
// side. The arrays are the bulk of a sheet; a read renews each one whole where the file holds
// it, and the renewed array is never empty.
template <typename Each>
void ForEachSampleArray(WaveWindowRecord& a, WaveWindowRecord& b, Each each)
{
    each(a.Ch1Data, b.Ch1Data);
    each(a.Ch2Data, b.Ch2Data);
    each(a.MathData, b.MathData);
    each(a.FftData, b.FftData);
    each(a.LaData, b.LaData);
}
template <typename Each>
void ForEachSampleArray(MeasureWindowRecord&, MeasureWindowRecord&, Each)
{
}
template <typename Each>
void ForEachSampleArray(DataWindowRecord& a, DataWindowRecord& b, Each each)
{
    each(a.VoltTexts, b.VoltTexts);
    each(a.TimeTexts, b.TimeTexts);
}
template <typename Each>
void ForEachSampleArray(ReplayWindowState& a, ReplayWindowState& b, Each each)
{
    each(a.Frames, b.Frames);
}
template <typename Each>
void ForEachSampleArray(MemWaveRecord& a, MemWaveRecord& b, Each each)
{
    each(a.Ch1Samples, b.Ch1Samples);
    each(a.Ch2Samples, b.Ch2Samples);
    each(a.LaSamples, b.LaSamples);
}

// Copies of the records with their sample arrays left empty: the arrays step aside while the
// rest is copied and come back unchanged.
template <typename Record, std::size_t Slots>
std::array<Record, Slots> CopiesWithoutSamples(std::array<Record, Slots>& records)
{
    std::array<Record, Slots> copies;
    const auto swap = [](auto& a, auto& b) { std::swap(a, b); };
    for (std::size_t slot = 0; slot < Slots; ++slot) {
        Record aside;
        ForEachSampleArray(records[slot], aside, swap);
        copies[slot] = records[slot];
        ForEachSampleArray(records[slot], aside, swap);
    }
    return copies;
}

// What closing the old sheet's windows changed in their records and the file does not hold:
// whether the window is open, its auto refresh and a replay window's status-bar text. (Closing
// also pauses a running replay: its state is in the file.)
template <typename Record>
void KeepClosingChanges(Record& read, const Record& closed)
{
    read.InUse = closed.InUse;
    if constexpr (requires { closed.AutoRefreshOn; })
        read.AutoRefreshOn = closed.AutoRefreshOn;
    if constexpr (requires { closed.Message; })
        read.Message = closed.Message;
}

// Puts the records read for slots 0 to count - 1 in place of the registry's, which hand over
// the sample arrays the file did not renew and what closing their windows changed.
template <typename Record, std::size_t Slots>
void TakeRecords(std::array<Record, Slots>& registry, std::array<Record, Slots>& read, int count)
{
    for (int slot = 0; slot < count; ++slot) {
        ForEachSampleArray(read[slot], registry[slot], [](auto& renewed, auto& kept) {
            if (renewed.empty())
                renewed = std::move(kept);
        });
        KeepClosingChanges(read[slot], registry[slot]);
        registry[slot] = std::move(read[slot]);
    }
}

} // namespace

// A sheet read from a file and not yet put in place: the file's values over copies of the
// records as they stood, whose sample arrays the file renews where it holds them; counts the
// file does not give are 0, as closing the old sheet leaves them.
struct LoadedSheet {
    QString name = SheetName;
    SheetCounts counts;
    std::array<WaveWindowRecord, WaveSlotCount> wave = CopiesWithoutSamples(WaveWin);
    std::array<MeasureWindowRecord, MeasureSlotCount> measure = CopiesWithoutSamples(MeasureWin);
    std::array<DataWindowRecord, DataSlotCount> data = CopiesWithoutSamples(DataWin);
    std::array<ReplayWindowState, ReplaySlotCount> replay = CopiesWithoutSamples(ReplayWin);
    std::array<MemWaveRecord, MemWaveSlotCount> memWave = CopiesWithoutSamples(MemWave);
    ListTexts voltTexts = DataVoltTexts;
    ListTexts timeTexts = DataTimeTexts;
    std::array<bool, ReplaySlotCount> replayStateRead{};

    SheetTarget Target()
    {
        return {name, counts, wave, measure, data, replay, memWave, voltTexts, timeTexts, replayStateRead};
    }
};

DataSheetContents::DataSheetContents() = default;
DataSheetContents::~DataSheetContents() = default;

qint64 LargestDataSheetBytes(int wave, int measure, int data, int replay, int memWave)
{
    return Utf8MarkBytes + BytesOf(SheetHeadLines) + wave * BytesOf(LargestWaveRecord)
           + measure * BytesOf(LargestMeasureRecord) + data * BytesOf(LargestDataRecord)
           + replay * BytesOf(LargestReplayRecord) + memWave * BytesOf(LargestMemWaveRecord);
}

QString DataSheetHeader()
{
    return CompanyName + QLatin1Char(' ') + ModelName + QStringLiteral(" Data Sheet");
}

QByteArray DataSheetBytes()
{
    SheetWriter io;
    QString header = DataSheetHeader();
    io.String(header);
    SheetCounts counts = CurrentCounts();
    std::array<bool, ReplaySlotCount> stateRead{};
    SheetTarget target{SheetName, counts, WaveWin, MeasureWin, DataWin, ReplayWin, MemWave,
                       DataVoltTexts, DataTimeTexts, stateRead};
    WalkSheet(io, target);
    return std::move(io.bytes);
}

DataSheetReadResult DataSheetContents::Load(const QString& path)
{
    loaded_.reset();
    DataSheetReadResult result;
    // Until the counts are read, no more than lines 1 to 7 can be.
    TextLineReader lines(path, LargestDataSheetBytes(0, 0, 0, 0, 0));
    if (lines.Outcome() == TextFileOutcome::CannotOpen) {
        result.error = lines.Error();
        return result;
    }
    result.outcome = DataSheetReadOutcome::Refused;
    // The whole walk in a sheet of its own: a count or a point list beyond its room, or a line
    // no sheet holds, refuses the file before anything of the program's sheet changes.
    SheetReader io(lines);
    if (!HeaderMatches(io))
        return result;
    auto sheet = std::make_unique<LoadedSheet>();
    SheetTarget target = sheet->Target();
    const bool fits = WalkSheet(io, target);
    if (lines.Outcome() == TextFileOutcome::CannotOpen) {
        result.outcome = DataSheetReadOutcome::CannotOpen;
        result.error = lines.Error();
        return result;
    }
    if (!fits || lines.Outcome() != TextFileOutcome::Read)
        return result;
    loaded_ = std::move(sheet);
    result.outcome = DataSheetReadOutcome::Read;
    return result;
}

void DataSheetContents::Apply()
{
    if (!loaded_)
        return;
    LoadedSheet& sheet = *loaded_;
    SheetName = std::move(sheet.name);
    WaveWinCount = sheet.counts.wave;
    MeasureWinCount = sheet.counts.measure;
    DataWinCount = sheet.counts.data;
    ReplayWinCount = sheet.counts.replay;
    MemWaveWinCount = sheet.counts.memWave;
    // A state the file did not give stays as closing the window left it.
    for (int slot = 0; slot < ReplayWinCount; ++slot) {
        if (!sheet.replayStateRead[slot])
            sheet.replay[slot].Status = ReplayWin[slot].Status;
    }
    TakeRecords(WaveWin, sheet.wave, WaveWinCount);
    TakeRecords(MeasureWin, sheet.measure, MeasureWinCount);
    TakeRecords(DataWin, sheet.data, DataWinCount);
    TakeRecords(ReplayWin, sheet.replay, ReplayWinCount);
    TakeRecords(MemWave, sheet.memWave, MemWaveWinCount);
    DataVoltTexts = std::move(sheet.voltTexts);
    DataTimeTexts = std::move(sheet.timeTexts);
    loaded_.reset();
}
