// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the interface
// language: Qt's Chinese translations are installed for Chinese and removed for English.
#pragma once

// Installs Qt's translations for language 0 (Chinese) and removes them for 1 (English); any
// other value changes nothing. Without the translation files Qt keeps its English texts.
void InstallQtTranslations(int language);
