// The screen mirror's buffers, translation and composition.
#include "panel/screen_mirror.h"

#include "common/library_loader.h"

#include <utility>

// Holds the mirror's shared buffers and turns an image read from the instrument into a picture.
// Translate fills the colour words from the screen bytes, then ComposeScreen copies those words
// into a picture made by NewScreenPicture.
ScreenImageBuffer ScreenBytes{};
ScreenColourBuffer ScreenColours{};
bool PanelFormLoaded = false;
bool PanelScreenRunning = false;

QImage NewScreenPicture()
{
    // The pixels start uninitialised, so the picture must be filled or composed before it is
    // shown.
    return QImage(ScreenColumns, ScreenRows, QImage::Format_RGB32);
}

void ComposeScreen(const ScreenColourBuffer& colours, QImage& screen)
{
    for (int row = 0; row < ScreenRows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(row));
        // Row 2 starts at word 640; the buffer's one extra word at the end is not drawn.
        const std::uint32_t* words = colours.data() + row * ScreenColumns;
        for (int column = 0; column < ScreenColumns; ++column)
            line[column] = ScreenColourToRgb(words[column]);
    }
}

ScreenTranslation::ScreenTranslation(std::string library) : library(std::move(library)) {}

bool ScreenTranslation::Translate(bool colourModel, const ScreenImageBuffer& bytes, ScreenColourBuffer& colours)
{
    // A reference to the member pointer, so a successful binding is kept for later calls, while a
    // failed one leaves it null and the next call tries again.
    Function*& function = colourModel ? colour : mono;
    if (function == nullptr) {
        function = BindLibraryFunction<Function>(library, colourModel ? "TransClr" : "TransMono");
        if (function == nullptr) {
            failure = LibraryLoaderError();
            return false;
        }
    }
    function(bytes.data(), ScreenPixelCount, colours.data());
    return true;
}
