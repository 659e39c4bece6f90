// Picking a language's text of a pair or of a window text row.
#include "common/window_texts.h"

bool IsInterfaceLanguage(int language)
{
    return language == 0 || language == 1;
}

std::optional<QString> Pick(const Bilingual& text, int language)
{
    if (!IsInterfaceLanguage(language))
        return std::nullopt;
    return QString::fromUtf16(language == 1 ? text.english : text.chinese);
}

std::optional<QString> WindowRowText(const WindowTextRow& row, int language)
{
    return Pick({row.english, row.chinese}, language);
}
