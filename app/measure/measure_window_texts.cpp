// The measurement window's and the pass/fail dialog's text tables.
#include "measure/measure_window_texts.h"

namespace {

// Supplies the interface texts from constant tables indexed directly by the language number, so
// the Chinese set has to stay first. Entries are positional and follow the member order of the
// structs. The tables live as long as the program, so callers may keep the returned pointers.
constexpr MeasureWindowTextSet WindowTexts[2] = {
    {u" 更新 .", u"更新数据(F5)", u"导出 .", u"输出", u"通过 | 失败 .  ", u"通过&失败",
     {u"类型", u"值", u"下限", u"上限", u"通过&失败"},
     u"通过", u"失败 [低于下限]", u"失败 [高于上限]", u"失败", u"导出文件", u"微软Excel表格文件 "},
    {u" Refresh", u"Refresh Data(F5)", u"Export", u"Output", u"Pass | Fail  ", u"Pass&Fail",
     {u"Type", u"Value", u"Under Limit", u"Over Limit", u"Pass&Fail"},
     u"Pass", u"Fail [Under Limit]", u"Fail [Over Limit]", u"Fail", u"Export File", u"Microsoft Excel Files "},
};

constexpr PassFailedTextSet DialogTexts[2] = {
    {{u"通过 | 失败设置", u"选择测量参数", u"通过参数范围设置", u"下限设置     ", u"上限设置"},
     u"使能", u"确定", u"取消", u"通过&失败设置 ["},
    {{u"Pass | Fail Settings", u"Select Measure Type", u"Pass Range Settings", u"Under Limit Setting",
      u"Over Limit Setting"},
     u"Enabled", u"OK", u"Cancel", u"Pass & Fail Setting ["},
};

} // namespace

const MeasureWindowTextSet* MeasureWindowTexts(int language)
{
    // The range test guards the index into a table of two.
    return language == 0 || language == 1 ? &WindowTexts[language] : nullptr;
}

const PassFailedTextSet* PassFailedTexts(int language)
{
    return language == 0 || language == 1 ? &DialogTexts[language] : nullptr;
}

QString MeasureExportHeader()
{
    // Four tabs separate the five columns; the line carries no line break of its own.
    return QStringLiteral("  类型\t   值\t  下限\t  上限\t通过&失败");
}
