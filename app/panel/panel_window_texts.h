// The texts of the virtual front panel and the virtual keyboard in both languages, and the
// procedures that put them on those windows as the last step of their loading.
#pragma once

#include "common/window_texts.h"

class QWidget;

// frmV_Panel: caption, the two frames, the flat buttons' captions (their blanks differ
// between the languages) and their tips.
extern const WindowTextTable VPanelTexts;
// frmV_Key: its caption only.
extern const WindowTextTable VKeyTexts;

// Language 0 or 1; any other value leaves the designed texts.
void LoadVPanelLanguage(QWidget* panel, int language);
void LoadVKeyLanguage(QWidget* keyboard, int language);
