// The memory-waveform window's screen-point build and its whole redraw.
#include "memwave/memwave_window.h"

#include "common/message_box.h"
#include "memwave/memwave_screen_points.h"

#include <string>

void frmOpenWaveform::BuildScreenPoints(std::uint8_t selector)
{
    MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    std::string reason;
    const MemoryViewLibraries* libraries = BindMemoryViewLibraries(reason);
    if (libraries == nullptr) {
        // Without the libraries no trace can be placed: none is drawn, and the reason is
        // given once rather than at every step of a held button.
        MarkNothingOnScreen(*record);
        if (!libraryFailureShown_) {
            libraryFailureShown_ = true;
            ShowMessage(MessageIcon::Warning, QString::fromStdString(reason), AppTitle);
        }
        return;
    }
    ::BuildScreenPoints(*record, selector, *libraries);
}

void frmOpenWaveform::RedrawMemoryView()
{
    if (SetupPending)
        return;
    // Background, content, overlay; the background is painted afresh every time.
    DrawScrGrid();
    DrawOSC();
    DrawCursorOverlay();
}
