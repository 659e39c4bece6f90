// The waveform window's text table and the picture export's dialog texts.
#include "waveform/wave_window_texts.h"

namespace {

constexpr WaveWindowTexts ChineseTexts{
    u"  更新 .", u"更新",   u"显示",   u"缩放",         u"适合",         u"彩色",     u"黑白",
    u"网格",     u"光标",   u"光标X",  u"光标Y",        u"输出",         u"导出 .",   u"打印 .",
    u"         预览 .",     u"更新数据(F5)", u"输出", u"打印", u"打印预览", u"     更新",
};
constexpr WaveWindowTexts EnglishTexts{
    u"     Refresh", u"Refresh", u"Display", u"Zoom",    u"Best Fit", u"Color",          u"B&&W",
    u"Grid",         u"Cursor",  u"CursorX", u"CursorY", u"Output",   u"Export",         u"Print",
    u"     Preview", u"Refresh Data(F5)",    u"Output",  u"Print",    u"Print Preview",  u"Refreshing",
};

struct ExportDialogTexts {
    const char16_t* Title;
    const char16_t* FilterPrefix;
};

constexpr ExportDialogTexts ExportTexts[] = {{u"导出文件", u"位图文件 "}, {u"Export File", u"BitMap Files "}};

const ExportDialogTexts* ExportTextsFor(int language)
{
    return language == 0 || language == 1 ? &ExportTexts[language] : nullptr;
}

} // namespace

const WaveWindowTexts* WaveWindowTextsFor(int language)
{
    if (language == 0)
        return &ChineseTexts;
    if (language == 1)
        return &EnglishTexts;
    return nullptr;
}

QString PictureExportTitle(int language)
{
    const ExportDialogTexts* texts = ExportTextsFor(language);
    return texts ? QString::fromUtf16(texts->Title) : QString();
}

QString PictureExportFilter(int language)
{
    const ExportDialogTexts* texts = ExportTextsFor(language);
    return (texts ? QString::fromUtf16(texts->FilterPrefix) : QString()) + QStringLiteral("(*.bmp)|*.bmp");
}
