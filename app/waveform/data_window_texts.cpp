// The data window's text table.
#include "waveform/data_window_texts.h"

namespace {

// The fields are all of one type and the rows are filled by position, so a field moved here
// without the same move in both rows would swap texts without a compile error.
struct TextRow {
    const char16_t* Refresh;
    const char16_t* Export;
    const char16_t* NumberHeader;
    const char16_t* TimeHeader;
    const char16_t* VoltageHeader;
    const char16_t* RefreshTip;
    const char16_t* ExportTip;
    const char16_t* ExportTitle;
    // Only the description of the first filter; its final blank separates it from the pattern
    // appended to it.
    const char16_t* ExportFilterName;
};

// Chinese, English. The captions' leading blank makes room for the button's picture, and the
// Chinese " ." endings are part of the captions.
constexpr TextRow Rows[2] = {
    {u" 更新 .", u"导出 .", u"序号", u"时间[S]", u"电压[V]", u"更新数据(F5)", u"输出", u"导出文件", u"微软Excel表格文件 "},
    {u" Refresh", u"Export", u"NO.", u"Time[S]", u"Voltage[V]", u"Refresh Data(F5)", u"Output", u"Export File",
     u"Microsoft Excel Files "},
};

// Starts in the middle of the first pair because the row's name goes before it: English gives
// "Microsoft Excel Files (*.xls)|*.xls|" and then the two other pairs.
constexpr char16_t ExportPatterns[] = u"(*.xls)|*.xls|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

} // namespace

std::optional<DataWindowTexts> DataWindowTextsOf(int language)
{
    // Must come before the table is indexed, which has rows for 0 and 1 only.
    if (language != 0 && language != 1)
        return std::nullopt;
    const TextRow& row = Rows[language];
    const auto text = [](const char16_t* t) { return QString::fromUtf16(t); };
    return DataWindowTexts{text(row.Refresh),       text(row.Export),     text(row.NumberHeader),
                           text(row.TimeHeader),    text(row.VoltageHeader), text(row.RefreshTip),
                           text(row.ExportTip),     text(row.ExportTitle),
                           text(row.ExportFilterName) + text(ExportPatterns)};
}
