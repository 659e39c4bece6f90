// The front-panel windows' text tables. Texts are exact, blanks included.
#include "panel/panel_window_texts.h"

#include "common/window_text_apply.h"

namespace {

// Keeps the captions and tips of the two windows as constant rows and passes them to
// ApplyWindowTexts together with the window to be labelled. The first column repeats the names the
// windows' constructors set as object names, so a renamed control has to be renamed here too. Each
// window calls its loader twice: in its constructor with 1, then in Form_Load with the chosen
// language.
constexpr WindowTextRow VPanelRows[] = {
    {u"frmV_Panel", WindowTextProperty::Caption, 0, u"Virtual Panel", u"虚拟面板"},
    {u"Frame3", WindowTextProperty::Caption, 0, u"Control", u"控制"},
    {u"cmdRun", WindowTextProperty::Caption, 0, u"Run", u"运行  "},
    {u"cmdStop", WindowTextProperty::Caption, 0, u"Stop", u"停止  "},
    {u"Frame2", WindowTextProperty::Caption, 0, u"Output", u"输出"},
    {u"cmdExport", WindowTextProperty::Caption, 0, u"Export  ", u"导出     "},
    {u"cmdPrint", WindowTextProperty::Caption, 0, u"Print    ", u"  打印    "},
    {u"cmdPreview", WindowTextProperty::Caption, 0, u"      Preview", u"      预览  "},
    {u"cmdRun", WindowTextProperty::ToolTip, 0, u"Run", u"运行"},
    {u"cmdStop", WindowTextProperty::ToolTip, 0, u"Stop", u"停止"},
    {u"cmdExport", WindowTextProperty::ToolTip, 0, u"Export", u"导出"},
    {u"cmdPrint", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {u"cmdPreview", WindowTextProperty::ToolTip, 0, u"Print Preview", u"预览"},
};

constexpr WindowTextRow VKeyRows[] = {
    {u"frmV_Key", WindowTextProperty::Caption, 0, u"Virtual Keyboard", u"虚拟键盘"},
};

} // namespace

// A namespace-scope const is local to its source unless declared extern first; the header's
// declaration is what makes these two tables visible elsewhere.
const WindowTextTable VPanelTexts{VPanelRows};
const WindowTextTable VKeyTexts{VKeyRows};

void LoadVPanelLanguage(QWidget* panel, int language)
{
    ApplyWindowTexts(panel, VPanelTexts, language);
}

void LoadVKeyLanguage(QWidget* keyboard, int language)
{
    ApplyWindowTexts(keyboard, VKeyTexts, language);
}
