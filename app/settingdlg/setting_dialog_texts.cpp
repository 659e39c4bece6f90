// The setting dialogs' caption table.
#include "settingdlg/setting_dialog_texts.h"

namespace {

struct CaptionRow {
    SettingDialogText text;
    const char* chinese;
    const char* english;
};

constexpr CaptionRow Captions[] = {
    {SettingDialogText::Ok, "确定", "OK"},
    {SettingDialogText::Cancel, "取消", "Cancel"},
    {SettingDialogText::Coarse, "粗调", "Coarse"},
    {SettingDialogText::Fine, "微调", "Fine"},
};

} // namespace

std::optional<QString> SettingDialogCaption(SettingDialogText text, int language)
{
    if (language != 0 && language != 1)
        return std::nullopt;
    for (const CaptionRow& row : Captions) {
        if (row.text == text)
            return QString::fromUtf8(language == 0 ? row.chinese : row.english);
    }
    return std::nullopt;
}
