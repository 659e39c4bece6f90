// The adjust dialog's text table.
#include "settingdlg/adjust_dialog_texts.h"

#include "common/window_text_apply.h"

namespace {

// Pairs the adjust dialog's control names with their English and Chinese texts and applies them
// all in one call; the two picture-style step buttons get only an accessible name, the others a
// caption.
constexpr WindowTextRow AdjustRows[] = {
    {u"OptVoltDiv(0)", WindowTextProperty::Caption, 0, u"Coarse", u"粗调"},
    {u"OptVoltDiv(1)", WindowTextProperty::Caption, 0, u"Fine", u"微调"},
    {u"cmdAdjustOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {u"cmdCancelAdjust", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
    {u"DotAddRainBtn", WindowTextProperty::AccessibleName, 0, u"Increase", u"增大"},
    {u"DotSubRainBtn", WindowTextProperty::AccessibleName, 0, u"Decrease", u"减小"},
};

} // namespace

const WindowTextTable AdjustDialogTexts{AdjustRows};

void LoadAdjustDialogLanguage(QWidget* dialog, int language)
{
    // Controls are found by the names in the rows, so renaming one in the dialog means changing
    // its row too.
    ApplyWindowTexts(dialog, AdjustDialogTexts, language);
}
