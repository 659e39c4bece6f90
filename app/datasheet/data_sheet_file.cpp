// The data-sheet file's layout, walked by one template for both directions: the writer turns
// each field into its line, the reader each line back into the field, so the two can never
// walk different sequences.
#include "datasheet/data_sheet_file.h"

#include <QStringView>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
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
#include "transfer/transfer_state.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

namespace {

// Names, replies and paths are short; a longer line is not a data sheet's.
constexpr qsizetype SheetLineBytes = 65536;
// The waveform arrays as a block read makes them: indices 0 to 65536.
constexpr std::size_t WaveArraySize = 65537;
constexpr int ChannelSamples = 1024;
constexpr int LaSamples = 2048;
// The memory-waveform sample rule changes at this point count; above it, the LA run holds
// this many words.
constexpr std::int32_t MemWaveInterleaveLimit = 524288;

template <typename Number>
QString ShortestText(Number value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0");
}

template <typename Whole>
std::optional<Whole> WholeOf(QStringView text)
{
    // Read in place: a sample block is millions of these.
    char digits[24];
    if (text.isEmpty() || text.size() > qsizetype{sizeof digits})
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F)
            return std::nullopt;
        digits[i] = static_cast<char>(c);
    }
    long long value = 0;
    const char* end = digits + text.size();
    const auto [stop, error] = std::from_chars(digits, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    if (value < std::numeric_limits<Whole>::min() || value > std::numeric_limits<Whole>::max())
        return std::nullopt;
    return static_cast<Whole>(value);
}

// The value of a line as the writer writes a whole number: up to 18 digits with an optional
// minus, nothing else; nothing for any other line.
std::optional<long long> PlainWholeLine(QStringView line)
{
    const bool negative = line.startsWith(u'-');
    const qsizetype from = negative ? 1 : 0;
    if (line.size() <= from || line.size() - from > 18)
        return std::nullopt;
    long long value = 0;
    for (qsizetype i = from; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// An optional sign, digits with an optional point and fraction, an optional exponent.
template <typename Real>
std::optional<Real> RealOf(QStringView text)
{
    QByteArray number = text.toLatin1();
    if (number.startsWith('+'))
        number.remove(0, 1);
    if (number.isEmpty() || number.contains("inf") || number.contains("nan") || number.contains('x'))
        return std::nullopt;
    Real value = 0;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (error != std::errc() || end != number.constData() + number.size())
        return std::nullopt;
    return value;
}

// Writes each field as its line.
class SheetWriter {
public:
    static constexpr bool Reading = false;

    void String(QString& value) { Line(QLatin1Char('"') + QuotableText(value) + QLatin1Char('"')); }
    void Boolean(bool& value) { Line(value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#")); }
    template <typename Value>
    void Number(Value& value)
    {
        if constexpr (std::is_floating_point_v<Value>)
            Line(ShortestText(value));
        else
            WholeLine(value);
    }
    void Kept(KeptSheetRecord& record)
    {
        String(record.Name);
        for (const QString& line : record.Lines)
            Line(line);
    }
    // Values of a sample block; elements the array does not have are written as 0.
    template <typename Samples>
    void Sample(Samples& samples, std::size_t index)
    {
        WholeLine(index < samples.size() ? samples[index] : 0);
    }

    QString text;

private:
    void WholeLine(long long value)
    {
        char line[24];
        char* end = std::to_chars(line, line + sizeof line - 2, value).ptr;
        *end++ = '\r';
        *end++ = '\n';
        text += QLatin1StringView(line, end - line);
    }
    void Line(const QString& line)
    {
        text += line;
        text += QStringLiteral("\r\n");
    }
};

// Reads each line into its field; a line that does not read leaves the field as it was.
class SheetReader {
public:
    static constexpr bool Reading = true;

    explicit SheetReader(QStringView text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    // The next line as it stands, without its line end.
    QStringView RawLine()
    {
        const qsizetype feed = text_.indexOf(u'\n', at_);
        const qsizetype end = feed < 0 ? text_.size() : feed;
        QStringView line = text_.sliced(at_, end - at_);
        at_ = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    }
    std::optional<QStringView> Item()
    {
        if (AtEnd())
            return std::nullopt;
        const QStringView line = RawLine();
        const TextItem item = TextItemCursor(line).Next();
        return item.ok ? std::optional<QStringView>(item.text) : std::nullopt;
    }

    void String(QString& value)
    {
        if (const auto item = Item())
            value = item->toString();
    }
    void Boolean(bool& value)
    {
        if (const auto item = Item()) {
            if (*item == u"#TRUE#")
                value = true;
            else if (*item == u"#FALSE#")
                value = false;
        }
    }
    template <typename Value>
    void Number(Value& value)
    {
        const auto item = Item();
        if (!item)
            return;
        std::optional<Value> read;
        if constexpr (std::is_floating_point_v<Value>)
            read = RealOf<Value>(*item);
        else
            read = WholeOf<Value>(*item);
        if (read)
            value = *read;
    }
    // A value of a sample block: an unreadable line gives 0.
    template <typename Samples>
    void Sample(Samples& samples, std::size_t index)
    {
        using Value = typename Samples::value_type;
        if (AtEnd())
            return;
        const QStringView line = RawLine();
        std::optional<Value> read;
        if (const std::optional<long long> plain = PlainWholeLine(line)) {
            if (*plain >= std::numeric_limits<Value>::min() && *plain <= std::numeric_limits<Value>::max())
                read = static_cast<Value>(*plain);
        } else if (const TextItem item = TextItemCursor(line).Next(); item.ok) {
            read = WholeOf<Value>(item.text);
        }
        if (index < samples.size())
            samples[index] = read.value_or(0);
    }

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// The walk of one kept record's lines: its fixed lines, the guards of its block read from the
// lines they stand on, then the block itself.
struct KeptLayout {
    int fixedLines;
    // Returns the number of block lines from the fixed lines (index 0 is the record's line 2).
    std::size_t (*blockLines)(const QStringList& fixed);
};

template <typename Whole>
Whole KeptNumber(const QStringList& fixed, int line)
{
    const qsizetype index = line - 2;
    if (index < 0 || index >= fixed.size())
        return 0;
    const TextItem item = TextItemCursor(fixed[index]).Next();
    return item.ok ? WholeOf<Whole>(item.text).value_or(0) : 0;
}

bool KeptFlag(const QStringList& fixed, int line)
{
    const qsizetype index = line - 2;
    return index >= 0 && index < fixed.size() && TextItemCursor(fixed[index]).Next().text == u"#TRUE#";
}

QString KeptText(const QStringList& fixed, int line)
{
    const qsizetype index = line - 2;
    return index >= 0 && index < fixed.size() ? TextItemCursor(fixed[index]).Next().text.toString() : QString();
}

// A replay record: 17 lines, then (LastFrame - FirstFrame + 1) * 1024 frame values once started.
std::size_t ReplayBlockLines(const QStringList& fixed)
{
    if (!KeptFlag(fixed, 2))
        return 0;
    const long long frames = static_cast<long long>(KeptNumber<std::int16_t>(fixed, 9))
                             - KeptNumber<std::int16_t>(fixed, 8) + 1;
    return frames > 0 ? static_cast<std::size_t>(frames) * 1024 : 0;
}

constexpr KeptLayout ReplayLayout{17, ReplayBlockLines};

void ReadKept(SheetReader& io, KeptSheetRecord& record, const KeptLayout& layout)
{
    io.String(record.Name);
    QStringList lines;
    for (int line = 2; line <= layout.fixedLines && !io.AtEnd(); ++line)
        lines.append(io.RawLine().toString());
    // The block is read line by line as far as the file goes, never sized by what it announces.
    const std::size_t block = lines.size() == layout.fixedLines - 1 ? layout.blockLines(lines) : 0;
    for (std::size_t i = 0; i < block && !io.AtEnd(); ++i)
        lines.append(io.RawLine().toString());
    record.Lines = std::move(lines);
}

template <typename Io>
void WalkKept(Io& io, KeptSheetRecord& record, const KeptLayout& layout)
{
    if constexpr (Io::Reading)
        ReadKept(io, record, layout);
    else
        io.Kept(record);
}

// The logic analyser's part of the screen parameters, from its shown byte to its last field.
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

// One block of waveform samples, elements 1 to `count`; reading gives the array a new life.
template <typename Io>
void WalkSampleBlock(Io& io, WaveSamples& samples, int count)
{
    if constexpr (Io::Reading)
        samples.assign(WaveArraySize, 0);
    for (int i = 1; i <= count; ++i)
        io.Sample(samples, static_cast<std::size_t>(i));
}

template <typename Io>
void WalkWaveSamples(Io& io, WaveWindowRecord& r)
{
    if (r.ShownCh1 && r.ShownCh2) {
        if constexpr (Io::Reading) {
            r.Ch1Data.assign(WaveArraySize, 0);
            r.Ch2Data.assign(WaveArraySize, 0);
        }
        for (int i = 1; i <= ChannelSamples; ++i) {
            io.Sample(r.Ch1Data, static_cast<std::size_t>(i));
            io.Sample(r.Ch2Data, static_cast<std::size_t>(i));
        }
    } else if (r.ShownCh1) {
        WalkSampleBlock(io, r.Ch1Data, ChannelSamples);
    } else if (r.ShownCh2) {
        WalkSampleBlock(io, r.Ch2Data, ChannelSamples);
    }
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

// The point pairs of a data record pass through the shared list arrays, as a load leaves them,
// and the record takes copies of the whole arrays.
template <typename Io>
void WalkDataRecord(Io& io, DataWindowRecord& r, bool& fits)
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
            io.String(DataVoltTexts[k]);
            io.String(DataTimeTexts[k]);
        }
        r.VoltTexts.assign(DataVoltTexts.begin(), DataVoltTexts.end());
        r.TimeTexts.assign(DataTimeTexts.begin(), DataTimeTexts.end());
    } else {
        QString none;
        for (std::size_t k = 0; k <= static_cast<std::size_t>(r.Points); ++k) {
            io.String(k < r.VoltTexts.size() ? r.VoltTexts[k] : none);
            io.String(k < r.TimeTexts.size() ? r.TimeTexts[k] : none);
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

// A run of elements 0 to count - 1; reading gives the memory indices 0 to `size` - 1.
template <typename Io>
void WalkMemoryRun(Io& io, MemorySamples& samples, std::int32_t count, std::int32_t size)
{
    if constexpr (Io::Reading)
        samples.Assign(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < count; ++i)
        io.Sample(samples, static_cast<std::size_t>(i));
}

template <typename Io>
void WalkMemWaveSamples(Io& io, MemWaveRecord& r)
{
    if (IsAlternationCapture(r)) {
        if (r.Ch1Points == r.Ch2Points) {
            if constexpr (Io::Reading) {
                r.Ch1Samples.Assign(static_cast<std::size_t>(r.Ch1Points) + 1);
                r.Ch2Samples.Assign(static_cast<std::size_t>(r.Ch2Points) + 1);
            }
            for (std::int32_t i = 0; i < r.Ch1Points; ++i) {
                io.Sample(r.Ch1Samples, static_cast<std::size_t>(i));
                io.Sample(r.Ch2Samples, static_cast<std::size_t>(i));
            }
        } else {
            WalkMemoryRun(io, r.Ch1Samples, r.Ch1Points, r.Ch1Points + 1);
            WalkMemoryRun(io, r.Ch2Samples, r.Ch2Points, r.Ch2Points + 1);
        }
        return;
    }
    const std::int32_t n = r.Points;
    if (n > MemWaveInterleaveLimit) {
        if (r.Ch1On)
            WalkMemoryRun(io, r.Ch1Samples, n, n + 1);
        if (r.Ch2On)
            WalkMemoryRun(io, r.Ch2Samples, n, n + 1);
        if (r.LaOn)
            WalkMemoryRun(io, r.LaSamples, MemWaveInterleaveLimit, MemWaveInterleaveLimit + 1);
        return;
    }
    std::vector<MemorySamples*> sources;
    for (const auto& [on, samples] : {std::pair{r.Ch1On, &r.Ch1Samples}, std::pair{r.Ch2On, &r.Ch2Samples},
                                      std::pair{r.LaOn, &r.LaSamples}}) {
        if (!on)
            continue;
        sources.push_back(samples);
        if constexpr (Io::Reading)
            samples->Assign(static_cast<std::size_t>(n) + 1);
    }
    for (std::int32_t i = 0; i < n; ++i) {
        for (MemorySamples* samples : sources)
            io.Sample(*samples, static_cast<std::size_t>(i));
    }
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

// What a walk works on: the registry itself, or copies of it for the check before anything
// changes.
struct SheetTarget {
    QString& name;
    SheetCounts& counts;
    std::array<WaveWindowRecord, WaveSlotCount>& wave;
    std::array<MeasureWindowRecord, MeasureSlotCount>& measure;
    std::array<DataWindowRecord, DataSlotCount>& data;
    std::array<KeptSheetRecord, 5>& replay;
    std::array<MemWaveRecord, MemWaveSlotCount>& memWave;
};

// Walks the file after its header. False when a count is beyond its kind's limit (the walk
// then stops before any record), a point list is longer than the list arrays or a memory
// record's point counts do not fit a waveform file (it stops there).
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
    for (int slot = 0; slot < target.counts.wave; ++slot)
        WalkWaveRecord(io, target.wave[slot]);
    for (int slot = 0; slot < target.counts.measure; ++slot)
        WalkMeasureRecord(io, target.measure[slot]);
    bool fits = true;
    for (int slot = 0; slot < target.counts.data && fits; ++slot)
        WalkDataRecord(io, target.data[slot], fits);
    if (!fits)
        return false;
    for (int slot = 0; slot < target.counts.replay; ++slot)
        WalkKept(io, target.replay[slot], ReplayLayout);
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
    const auto header = io.Item();
    return header && *header == DataSheetHeader();
}

} // namespace

QString DataSheetHeader()
{
    return CompanyName + QLatin1Char(' ') + ModelName + QStringLiteral(" Data Sheet");
}

QString DataSheetText()
{
    SheetWriter io;
    QString header = DataSheetHeader();
    io.String(header);
    SheetCounts counts = CurrentCounts();
    SheetTarget target{SheetName, counts, WaveWin, MeasureWin, DataWin, ReplayKept, MemWave};
    WalkSheet(io, target);
    return io.text;
}

DataSheetReadResult DataSheetContents::Load(const QString& path)
{
    DataSheetReadResult result;
    TextFileWhole file = ReadWholeTextFile(path, SheetLineBytes);
    if (file.outcome == TextFileRead::Outcome::CannotOpen) {
        result.error = file.error;
        return result;
    }
    result.outcome = DataSheetReadOutcome::Refused;
    if (file.outcome != TextFileRead::Outcome::Read)
        return result;
    // The whole walk on copies: a count or a point list beyond its room refuses the file before
    // anything of the sheet changes.
    SheetReader io(file.text);
    if (!HeaderMatches(io))
        return result;
    QString name = SheetName;
    SheetCounts counts = CurrentCounts();
    auto wave = WaveWin;
    auto measure = MeasureWin;
    auto data = DataWin;
    auto replay = ReplayKept;
    auto memWave = MemWave;
    // The data pairs pass through the shared list arrays; the check leaves them as they were.
    const auto voltTexts = DataVoltTexts;
    const auto timeTexts = DataTimeTexts;
    SheetTarget copies{name, counts, wave, measure, data, replay, memWave};
    const bool fits = WalkSheet(io, copies);
    DataVoltTexts = voltTexts;
    DataTimeTexts = timeTexts;
    if (!fits)
        return result;
    text = std::move(file.text);
    result.outcome = DataSheetReadOutcome::Read;
    return result;
}

void DataSheetContents::Apply() const
{
    SheetReader io(text);
    if (!HeaderMatches(io))
        return;
    SheetCounts counts = CurrentCounts();
    SheetTarget sheet{SheetName, counts, WaveWin, MeasureWin, DataWin, ReplayKept, MemWave};
    WalkSheet(io, sheet);
    WaveWinCount = counts.wave;
    MeasureWinCount = counts.measure;
    DataWinCount = counts.data;
    ReplayWinCount = counts.replay;
    MemWaveWinCount = counts.memWave;
}
