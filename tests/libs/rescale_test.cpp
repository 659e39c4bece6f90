// Vertical rescaling of screen samples between two volts/div and offset settings,
// through the loader.
#include "bound_export.h"
#include "libs/rescale/pelvane.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// One side of the conversion. The tests pass two of them, display first and capture second, the
// same order as the arguments of the call.
struct Setting {
    float voltsPerDiv, offset;
};

class RescaleTest : public testing::Test {
protected:
    void SetUp() override { BindExport(rescale, "Pelvane", "WaveZoomV"); }

    // The output of one sample, or `untouched` when nothing was written.
    std::int16_t One(std::uint8_t sample, Setting display, Setting capture, std::uint8_t invert = 0,
        std::int16_t height = 200)
    {
        // Priming the output is what makes a refused call visible, since the function reports
        // nothing the test could check.
        std::int16_t output = untouched;
        rescale(&sample, &output, invert, height, 1, display.voltsPerDiv, display.offset, capture.voltsPerDiv,
            capture.offset);
        return output;
    }

    decltype(WaveZoomV)* rescale = nullptr;
};

TEST_F(RescaleTest, EqualSettingsKeepEverySample)
{
    std::vector<std::uint8_t> samples(256);
    // One element more than the count, to show that the call stops after 256.
    std::vector<std::int16_t> output(257, untouched);
    for (int s = 0; s < 256; ++s)
        samples[s] = static_cast<std::uint8_t>(s);
    rescale(samples.data(), output.data(), 0, 200, 256, 1.0f, 0.0f, 1.0f, 0.0f);
    for (int s = 0; s < 256; ++s)
        EXPECT_EQ(output[s], s);
    EXPECT_EQ(output[256], untouched);
}

// Volts per division become whole millivolts by truncation before the ratio is taken. Sample 225
// is 100 above the centre of 125; at 9/19 that becomes 47, so 172. A division is 25 counts at
// height 200, so a capture offset of 0.2 V at 1 V per division adds 5. Height 100 halves centre
// and distance: 62 + 50 = 112.
TEST_F(RescaleTest, ScalesByTheTruncatedMillivoltRatio)
{
    struct Case {
        const char* name;
        std::uint8_t sample;
        Setting display, capture;
        std::uint8_t invert;
        std::int16_t height;
        std::int16_t expected;
    };
    const Case cases[] = {
        { "0.01 V shown at 0.02 V: 9/19, not 1/2", 225, { 0.02f, 0 }, { 0.01f, 0 }, 0, 200, 172 },
        { "0.005 V shown at 0.01 V: 4/9", 225, { 0.01f, 0 }, { 0.005f, 0 }, 0, 200, 169 },
        { "0.002 V shown at 0.005 V: 2/4", 225, { 0.005f, 0 }, { 0.002f, 0 }, 0, 200, 175 },
        { "0.05 V shown at 0.1 V: exact", 225, { 0.1f, 0 }, { 0.05f, 0 }, 0, 200, 175 },
        { "centre stays whatever the scales", 125, { 0.02f, 0 }, { 5.0f, 0 }, 0, 200, 125 },
        { "inverted about the centre", 150, { 1, 0 }, { 1, 0 }, 1, 200, 100 },
        { "any other invert value does not invert", 150, { 1, 0 }, { 1, 0 }, 2, 200, 150 },
        { "limited to 255 above", 225, { 0.5f, 0 }, { 1, 0 }, 0, 200, 255 },
        { "limited to 0 below", 0, { 0.5f, 0 }, { 1, 0 }, 0, 200, 0 },
        { "capture offset raises the trace", 125, { 1, 0 }, { 1, 0.2f }, 0, 200, 130 },
        { "display offset lowers it", 125, { 1, 0.4f }, { 1, 0 }, 0, 200, 115 },
        { "half height: centre 62, top 127", 225, { 1, 0 }, { 1, 0 }, 0, 100, 112 },
        { "half height limits to its top", 255, { 0.1f, 0 }, { 1, 0 }, 0, 100, 127 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(One(c.sample, c.display, c.capture, c.invert, c.height), c.expected) << c.name;
}

// A display scale of 0.0005 V truncates to 0 mV and would be a zero divisor. Each case must leave
// the output alone, not write a limited value.
TEST_F(RescaleTest, WritesNothingWithoutARatioOrAnyCount)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Setting display, capture;
    };
    const Case cases[] = {
        { "display below 1 mV per division", { 0.0005f, 0 }, { 1, 0 } },
        { "display 0 V per division", { 0, 0 }, { 1, 0 } },
        { "capture 0 V per division", { 1, 0 }, { 0, 0 } },
        { "offset not a number", { 1, nan }, { 1, 0 } },
        { "offset beyond any count", { 1e-3f, 1e30f }, { 1, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(One(200, c.display, c.capture), untouched) << c.name;

    // One passes a count of 1, so a count of 0 needs its own call.
    std::uint8_t sample = 200;
    std::int16_t output = untouched;
    rescale(&sample, &output, 0, 200, 0, 1, 0, 1, 0);
    EXPECT_EQ(output, untouched) << "count 0";
}

// The offset of 1.6e14 V at 2e6 V per division is 8e7 divisions, or 2e9 counts. Times a ratio of
// about 2e9 and the height of 400 this is about 1.6e21, while a signed 64-bit number ends near
// 9.2e18. At height 400 the top is 510, and inverting turns it into 0.
TEST_F(RescaleTest, ExtremeSettingsStayInsideTheWindow)
{
    // Offset and scale ratio so large that the sample's distance times the height would
    // overflow 64 bits: the result is still the window's top or bottom.
    EXPECT_EQ(One(255, { 1e-3f, 0 }, { 2e6f, 1.6e14f }, 0, 400), 510);
    EXPECT_EQ(One(0, { 1e-3f, 0 }, { 2e6f, -1.6e14f }, 0, 400), 0);
    EXPECT_EQ(One(255, { 1e-3f, 0 }, { 2e6f, 1.6e14f }, 1, 400), 0);
}

} // namespace
