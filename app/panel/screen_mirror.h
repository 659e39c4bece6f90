// The instrument's screen as the virtual panel mirrors it, without widgets: the buffers kept
// between openings, the colour translation bound from QX4400_Mirsket, and the composition of
// the colour words into the off-screen picture.
#pragma once

#include "link/visa_transport.h"

#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <string>

constexpr int ScreenColumns = 320;
constexpr int ScreenRows = 234;

// The last screen image read (pixel bytes, then the block's line feed) and its colour words,
// red in the low byte as the colour library writes them. Both outlive the panel: a later
// opening starts from the previous opening's last read.
using ScreenColourBuffer = std::array<std::uint32_t, ScreenPixelCount + 1>;
extern ScreenImageBuffer ScreenBytes;
extern ScreenColourBuffer ScreenColours;

// Set while the panel is loaded, and while its mirror runs.
extern bool PanelFormLoaded;
extern bool PanelScreenRunning;

// A colour word (red low, green, blue high) as a QRgb (blue low).
inline QRgb ScreenColourToRgb(std::uint32_t word)
{
    return qRgb(static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF), static_cast<int>((word >> 16) & 0xFF));
}

// A 320 by 234 picture for the composition.
QImage NewScreenPicture();
// Sets pixel (column, row) of `screen` from colour word row * 320 + column, for all 74,880.
void ComposeScreen(const ScreenColourBuffer& colours, QImage& screen);

// TransClr and TransMono, each bound from the library at its first use and kept.
class ScreenTranslation {
public:
    explicit ScreenTranslation(std::string library = "QX4400_Mirsket");

    // The 74,880 bytes into their colour words with TransClr (a colour model) or TransMono;
    // false, with nothing written, when that function cannot be bound: Failure() says why.
    bool Translate(bool colourModel, const ScreenImageBuffer& bytes, ScreenColourBuffer& colours);
    const std::string& Failure() const { return failure; }

private:
    using Function = std::uint8_t(const std::uint8_t*, std::int32_t, std::uint32_t*);

    std::string library;
    Function* colour = nullptr;
    Function* mono = nullptr;
    std::string failure;
};
