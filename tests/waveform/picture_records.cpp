// Records and probes shared by the picture tests and the benchmark.
#include "picture_records.h"

#include "sim/instrument_commands.h"

WaveSamples ConstantSamples(int count, std::int32_t value)
{
    // One element more than the count, because index 0 is a filler: ConstantSamples(600, v) has
    // 601 elements, and its samples are 1 to 600.
    return WaveSamples(static_cast<std::size_t>(count) + 1, value);
}

WaveWindowRecord PlainYTRecord()
{
    WaveWindowRecord record;
    record.HasData = true;
    record.YTFormat = true;
    record.ColorMode = true;
    record.GridOn = false;
    record.TriggerMode = QStringLiteral("EDGE");
    // Two samples for each of the 300 columns set below.
    record.Points = 600;
    record.Ch1OffsetText = QStringLiteral("0.00V");
    record.Ch2OffsetText = QStringLiteral("0.00V");
    record.Ch1VoltDivText = QStringLiteral("1.00V");
    record.Ch2VoltDivText = QStringLiteral("1.00V");
    record.TimeDivText = QStringLiteral("500.0us");
    record.DelayText = QStringLiteral("0.000s");
    record.FftDisplayText = QStringLiteral("OFF");
    SystemParamRecord& params = record.ScreenParams;
    params.FirstColumn = 0;
    params.LastColumn = 299;
    params.Ch1Shown = 1;
    params.Ch2Shown = 1;
    params.MathShown = 1;
    params.FftShown = 1;
    params.MathScale = 1.0F;
    return record;
}

namespace {

// The simulator's block of `source`, counted from 1 as the record keeps it.
WaveSamples SimulatedSamples(const char* source, int count)
{
    SimConfig config;
    // The block length is set here, since the query itself names just the source.
    config.waveformPoints = count;
    InstrumentState state = MakeInstrumentState(config);
    const CommandOutcome outcome = ExecuteCommand(state, std::string(":WAVEFORM:DATA? ") + source);
    // The filler for index 0, so that the first byte of the reply lands at index 1. Without a
    // reply this single element is all that is returned.
    WaveSamples samples(1, 0);
    if (outcome.reply) {
        // The cast keeps bytes above 127 positive where char is signed: 200 would otherwise arrive
        // as -56.
        for (const char byte : outcome.reply->data)
            samples.push_back(static_cast<unsigned char>(byte));
    }
    return samples;
}

} // namespace

WaveWindowRecord SineAndSquareRecord(bool colourMode)
{
    WaveWindowRecord record = PlainYTRecord();
    record.ColorMode = colourMode;
    record.GridOn = true;
    // Has to agree with the length of the two blocks fetched below, because the centring of the
    // trace starts from it.
    record.Points = 1024;
    record.ShownCh1 = true;
    record.ShownCh2 = true;
    record.Ch1Data = SimulatedSamples("CHANNEL1", 1024);
    record.Ch2Data = SimulatedSamples("CHANNEL2", 1024);
    record.Ch2OffsetText = QStringLiteral("-1.00V");
    record.Ch2VoltDivText = QStringLiteral("500mV");
    record.DelayText = QStringLiteral("1.000ms");
    return record;
}

QRect ColourBounds(const QImage& picture, const QRect& area, QRgb colour)
{
    // Starts as a null rectangle, which a union ignores, so the first match alone sets the box.
    QRect bounds;
    // pixel() must not be asked for a point outside the picture. If nothing of the area is left,
    // the loops do not run.
    const QRect clipped = area & picture.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (picture.pixel(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int ColourCount(const QImage& picture, const QRect& area, QRgb colour)
{
    // Matches are exact, so a pixel blended with its background does not count.
    int count = 0;
    const QRect clipped = area & picture.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    return count;
}
