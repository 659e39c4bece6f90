// Each dialog is made, loaded and shown modally when asked for and is gone when it closes,
// so that it always opens in the language in force.
#include "shell/shell_dialogs.h"

#include <QPointer>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "shell/about_box.h"
#include "shell/document_chooser.h"
#include "shell/options_dialog.h"

namespace {

// The chooser's answer: the document kind, nothing when it was cancelled.
template <typename Chooser>
std::optional<int> Choose(QWidget* owner)
{
    DialogResultOK = false;
    Chooser chooser(owner);
    chooser.Form_Load(Language);
    chooser.exec();
    if (!DialogResultOK)
        return std::nullopt;
    return NewDocType;
}

} // namespace

void InstallShellDialogs(QWidget* owner)
{
    const QPointer<QWidget> frame(owner);
    FrameHooks.ChooseNewDocument = [frame] { return Choose<frmNewDoc>(frame); };
    FrameHooks.ChooseOpenDocument = [frame] { return Choose<frmOpenDoc>(frame); };
    FrameHooks.ShowOptions = [frame] {
        DialogResultOK = false;
        frmOptions options(frame);
        options.Form_Load();
        options.exec();
    };
    FrameHooks.ShowAbout = [frame] {
        frmAbout about(frame);
        about.Form_Load(Language);
        about.exec();
    };
}
