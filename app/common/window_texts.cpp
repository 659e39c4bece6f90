// Picking a language's column of a window text row.
#include "common/window_texts.h"

bool IsInterfaceLanguage(int language)
{
    return language == 0 || language == 1;
}

std::optional<QString> WindowRowText(const WindowTextRow& row, int language)
{
    if (!IsInterfaceLanguage(language))
        return std::nullopt;
    return QString::fromUtf16(language == 1 ? row.english : row.chinese);
}
