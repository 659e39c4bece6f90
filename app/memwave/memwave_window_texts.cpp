// The memory-waveform window's text table. Texts are exact: the Chinese flat-button captions
// end in " .", and leading blanks make room for the buttons' pictures.
#include "memwave/memwave_window_texts.h"

#include "common/window_text_apply.h"

namespace {

// Supplies this window's texts in two languages by two paths. The rows pair a control name and a
// property with an English and a Chinese text, and SetMemoryWaveTexts hands the whole table to the
// shared ApplyWindowTexts. The CSV dialog's title and filter have no control to name, so they
// stand apart and are picked by language when asked for. One control may have several rows, one
// per property: FlatBttn1 has a caption, a tip and an accessible name. In "B&&W" the doubled
// ampersand is Qt's way to show one, since a single one would mark a shortcut letter.
constexpr WindowTextRow MemoryWaveRows[] = {
    {u"Frame1", WindowTextProperty::Caption, 0, u"Open", u"打开"},
    {u"FlatBttn1", WindowTextProperty::Caption, 0, u" File", u"文件 ."},
    {u"Frame2(0)", WindowTextProperty::Caption, 0, u"Display", u"显示"},
    {u"Frame6", WindowTextProperty::Caption, 0, u"Zoom", u"缩放"},
    {u"OptionColor(0)", WindowTextProperty::Caption, 0, u"Color", u"彩色"},
    {u"OptionColor(1)", WindowTextProperty::Caption, 0, u"B&&W", u"黑白"},
    {u"GridCheck", WindowTextProperty::Caption, 0, u"Grid", u"网格"},
    {u"Frame2(2)", WindowTextProperty::Caption, 0, u"Cursor", u"光标"},
    {u"ChkCursorX", WindowTextProperty::Caption, 0, u"CursorX", u"光标X"},
    {u"ChkCursorY", WindowTextProperty::Caption, 0, u"CursorY", u"光标Y"},
    {u"Frame2(1)", WindowTextProperty::Caption, 0, u"Output", u"输出"},
    {u"FlatBttn4", WindowTextProperty::Caption, 0, u"       Bitmap", u"       位图 ."},
    {u"cmdPrint", WindowTextProperty::Caption, 0, u"       Print", u"       打印 ."},
    {u"cmdPreview", WindowTextProperty::Caption, 0, u"     Preview", u"  预览 ."},
    {u"Reset", WindowTextProperty::Caption, 0, u"Reset", u"复位"},
    {u"Label4", WindowTextProperty::Caption, 0, u"Time/Div", u"时基"},
    {u"FlatBttn1", WindowTextProperty::ToolTip, 0, u"Open waveform File", u"打开波形文件"},
    {u"FlatBttn3", WindowTextProperty::ToolTip, 0, u"Output CSV", u"输出CSV文件"},
    {u"FlatBttn4", WindowTextProperty::ToolTip, 0, u"Output Bitmap", u"输出位图文件"},
    {u"cmdPrint", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {u"cmdPreview", WindowTextProperty::ToolTip, 0, u"Print Preview", u"打印预览"},
    // What a screen reader announces: the step buttons show only arrows, and the captions of
    // the output buttons carry blanks and dots for their pictures.
    {u"FlatBttn1", WindowTextProperty::AccessibleName, 0, u"Open waveform file", u"打开波形文件"},
    {u"FlatBttn3", WindowTextProperty::AccessibleName, 0, u"Output CSV", u"输出CSV文件"},
    {u"FlatBttn4", WindowTextProperty::AccessibleName, 0, u"Output bitmap", u"输出位图文件"},
    {u"cmdPrint", WindowTextProperty::AccessibleName, 0, u"Print", u"打印"},
    {u"cmdPreview", WindowTextProperty::AccessibleName, 0, u"Print preview", u"打印预览"},
    {u"abtnCH1DivDec", WindowTextProperty::AccessibleName, 0, u"CH1 Volts/Div down", u"CH1 档位 减小"},
    {u"abtnCH1DivInc", WindowTextProperty::AccessibleName, 0, u"CH1 Volts/Div up", u"CH1 档位 增大"},
    {u"abtnCH2DivDec", WindowTextProperty::AccessibleName, 0, u"CH2 Volts/Div down", u"CH2 档位 减小"},
    {u"abtnCH2DivInc", WindowTextProperty::AccessibleName, 0, u"CH2 Volts/Div up", u"CH2 档位 增大"},
    {u"abtnTimeDivDec", WindowTextProperty::AccessibleName, 0, u"Time/Div down", u"时基 减小"},
    {u"abtnTimeDivInc", WindowTextProperty::AccessibleName, 0, u"Time/Div up", u"时基 增大"},
    {u"abtnCH1TimeDivDec", WindowTextProperty::AccessibleName, 0, u"CH1 Time/Div down", u"CH1 时基 减小"},
    {u"abtnCH1TimeDivInc", WindowTextProperty::AccessibleName, 0, u"CH1 Time/Div up", u"CH1 时基 增大"},
    {u"abtnCH2TimeDivDec", WindowTextProperty::AccessibleName, 0, u"CH2 Time/Div down", u"CH2 时基 减小"},
    {u"abtnCH2TimeDivInc", WindowTextProperty::AccessibleName, 0, u"CH2 Time/Div up", u"CH2 时基 增大"},
};

} // namespace

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what makes this table visible elsewhere.
const WindowTextTable MemoryWaveTexts{MemoryWaveRows};

// Captions, tips and accessible names change together, because they are applied from one table in
// one call.
void SetMemoryWaveTexts(QWidget* window, int language)
{
    ApplyWindowTexts(window, MemoryWaveTexts, language);
}

namespace {

constexpr Bilingual CsvTitle{u"Save To CSV file", u"保存到CSV文件"};
// The closing blank belongs to the text: CsvExportFilter joins the pattern directly behind it.
constexpr Bilingual CsvFilterPrefix{u"CSV Files ", u"CSV文件 "};

} // namespace

QString CsvExportTitle(int language)
{
    // Pick yields no text for a language outside 0 and 1, which becomes an empty title here.
    return Pick(CsvTitle, language).value_or(QString());
}

QString CsvExportFilter(int language)
{
    // Only the description depends on the language. Language 0 gives "CSV Files (*.csv)|*.csv",
    // while language 5 gives "(*.csv)|*.csv", so the pattern is there in either case.
    return Pick(CsvFilterPrefix, language).value_or(QString()) + QStringLiteral("(*.csv)|*.csv");
}
