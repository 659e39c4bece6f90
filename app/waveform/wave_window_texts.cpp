// The waveform window's text table and the picture export's dialog texts. Texts are exact:
// the Chinese flat-button captions end in " .", and leading blanks make room for the
// buttons' pictures.
#include "waveform/wave_window_texts.h"

#include "common/main_window_texts.h"

namespace {

// Each row names a control, the property to set and its text, English before Chinese. A control
// with a caption and a tip has two rows, as cmdRefresh does. The doubled ampersand in "B&&W" shows
// as one, since Qt takes a single one in a button's text as a shortcut mark.
constexpr WindowTextRow WaveRows[] = {
    {u"cmdRefresh", WindowTextProperty::Caption, 0, u"     Refresh", u"  更新 ."},
    {u"Frame1", WindowTextProperty::Caption, 0, u"Refresh", u"更新"},
    {u"Frame2(0)", WindowTextProperty::Caption, 0, u"Display", u"显示"},
    {u"Frame6", WindowTextProperty::Caption, 0, u"Zoom", u"缩放"},
    {u"BestFitChk", WindowTextProperty::Caption, 0, u"Best Fit", u"适合"},
    {u"OptionColor(0)", WindowTextProperty::Caption, 0, u"Color", u"彩色"},
    {u"OptionColor(1)", WindowTextProperty::Caption, 0, u"B&&W", u"黑白"},
    {u"GridCheck", WindowTextProperty::Caption, 0, u"Grid", u"网格"},
    {u"Frame2(2)", WindowTextProperty::Caption, 0, u"Cursor", u"光标"},
    {u"ChkCursorX", WindowTextProperty::Caption, 0, u"CursorX", u"光标X"},
    {u"ChkCursorY", WindowTextProperty::Caption, 0, u"CursorY", u"光标Y"},
    {u"Frame2(1)", WindowTextProperty::Caption, 0, u"Output", u"输出"},
    {u"cmdExport", WindowTextProperty::Caption, 0, u"Export", u"导出 ."},
    {u"cmdPrint", WindowTextProperty::Caption, 0, u"Print", u"打印 ."},
    {u"cmdPreview", WindowTextProperty::Caption, 0, u"     Preview", u"         预览 ."},
    {u"cmdRefresh", WindowTextProperty::ToolTip, 0, u"Refresh Data(F5)", u"更新数据(F5)"},
    {u"cmdExport", WindowTextProperty::ToolTip, 0, u"Output", u"输出"},
    {u"cmdPrint", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {u"cmdPreview", WindowTextProperty::ToolTip, 0, u"Print Preview", u"打印预览"},
    {u"LblRefreshText", WindowTextProperty::Caption, 0, u"Refreshing", u"     更新"},
};

struct ExportDialogTexts {
    const char16_t* Title;
    const char16_t* FilterPrefix;
};

// Indexed by language, so Chinese (0) comes first, the reverse of the column order in WaveRows.
constexpr ExportDialogTexts ExportTexts[] = {{u"导出文件", u"位图文件 "}, {u"Export File", u"BitMap Files "}};

// Returns null for a language outside 0 and 1, which keeps the index inside the table; both
// callers test for it.
const ExportDialogTexts* ExportTextsFor(int language)
{
    return language == 0 || language == 1 ? &ExportTexts[language] : nullptr;
}

// In the order of OutputFailure.
constexpr Bilingual OutputFailureTexts[] = {
    {u"The picture could not be saved to %1.", u"图片不能保存到 %1。"},
    {u"The print file %1 could not be written.", u"打印文件 %1 不能写入。"},
    {u"The print file %1 could not be read back.", u"打印文件 %1 不能读回。"},
    {u"No printer is chosen. Choose a printer, or a PDF file to print into, in \"%1\".",
     u"没有选择打印机。请在“%1”中选择打印机，或选择要打印到的 PDF 文件。"},
    {u"Printing on %1 could not start.", u"无法在 %1 上开始打印。"},
    {u"The page could not be printed on %1.", u"页面不能在 %1 上打印。"},
};

} // namespace

const WindowTextTable WaveWindowTexts{WaveRows};

QString OutputFailureText(OutputFailure failure, int language, const QString& target, const QString& reason)
{
    // Narrowed to 0 or 1 before use, because the results of MenuPath and Pick are dereferenced
    // unchecked; language 5 gives 1, English.
    const int shown = language == 0 ? 0 : 1;
    const QString named =
        failure == OutputFailure::NoPrinter ? *MenuPath(MenuEntry::File, MenuEntry::FilePageSetup, shown) : target;
    // The enum value is the index, so a new OutputFailure needs its text at the same position in
    // OutputFailureTexts.
    const QString text = Pick(OutputFailureTexts[static_cast<int>(failure)], shown)->arg(named);
    // The reason is joined on after arg has run, so a "%1" inside it stays as it is. ExportWrite
    // in English with target "a.bmp" and reason "Disk full" gives "The picture could not be saved
    // to a.bmp." with "Disk full" on the next line.
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

QString PictureExportTitle(int language)
{
    const ExportDialogTexts* texts = ExportTextsFor(language);
    return texts ? QString::fromUtf16(texts->Title) : QString();
}

QString PictureExportFilter(int language)
{
    const ExportDialogTexts* texts = ExportTextsFor(language);
    // The prefix brings its own trailing blank, so none is added here; the part after the bar is
    // the bare pattern and is the same in every language.
    return (texts ? QString::fromUtf16(texts->FilterPrefix) : QString()) + QStringLiteral("(*.bmp)|*.bmp");
}
