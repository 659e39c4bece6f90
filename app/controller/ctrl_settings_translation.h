// The control settings' value words carried from one interface language to the other when
// the user switches it, so that the tree, the dialogs, the token maps and the control file go
// on working with the record.
#pragma once

// Replaces every recognised word of `oldLanguage` in CtrlSettings by the word of the same
// meaning in `newLanguage`, whose words SettingValueNames and CtrlTreeLabels already hold.
// Texts that are the same in both languages stay as they are. Nothing happens when the two
// languages are the same or the old one is neither 0 (Chinese) nor 1 (English). The control
// file is not marked modified and nothing is sent.
void TranslateCtrlSettings(int newLanguage, int oldLanguage);
