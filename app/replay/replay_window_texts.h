// The texts of the record-replay window frmRecordPlay in both languages: the tips of its
// flat buttons and player keys, its open dialog's title and filter, and the pairs of status
// messages its message line shows.
#pragma once

#include "common/window_texts.h"

class QWidget;

// The tips in the order they are set (the player keys 6 before 5).
extern const WindowTextTable RecordPlayTexts;

// The tips of one record-replay window in language 0 or 1; any other value changes nothing.
void SetRecordPlayTexts(QWidget* window, int language);

// The open dialog's title and its filter ("Record Files (*.rcd)|*.rcd") in language 0 or 1;
// for any other value both lose their words (the filter keeps its pattern).
QString RecordOpenTitle(int language);
QString RecordOpenFilter(int language);

// The status bar's word for a replay state (0 replay, 1 pause, 2 stop) in language 0 or 1;
// empty for any other state or language.
QString ReplayStateWord(int state, int language);

// The prompt to open a record file in language 0 or 1; empty for any other value.
QString ReplayPrompt(int language);
// A stored status message in `language`: an English message of the pairs becomes its Chinese
// text for 0, a Chinese one its English text for 1, compared exactly; any other message, and
// any other language, leaves it as it is.
QString TranslateReplayMessage(const QString& message, int language);
