// The value dialog's text table.
#include "settingdlg/setting_dialog_texts.h"

namespace {

// Gives OK and Cancel their English and Chinese captions, keyed by the names CtrlDialog creates
// them with.
constexpr WindowTextRow CtrlDialogRows[] = {
    {u"cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {u"cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
};

} // namespace

const WindowTextTable CtrlDialogTexts{CtrlDialogRows};
