// The captions of the two setting dialogs in the interface languages: the value dialog's
// OK and Cancel, the adjust dialog's step options, OK and Cancel.
#pragma once

#include <QString>

#include <optional>

enum class SettingDialogText { Ok, Cancel, Coarse, Fine };

// The caption in `language` (0 Chinese, 1 English); none for another language.
std::optional<QString> SettingDialogCaption(SettingDialogText text, int language);
