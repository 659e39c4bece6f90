// The record-replay window's text table and its status-message pairs.
#include "replay/replay_window_texts.h"

#include "common/window_text_apply.h"

namespace {

// Keeps the replay window's wording in constant tables and hands it out by language number, 0 for
// Chinese and 1 for English. The control rows go to the window in one pass through
// ApplyWindowTexts, while the dialog and status texts are picked singly and returned as strings.
// One array of status pairs serves the prompt, the state words and the translation of a message
// already on show, so its order matters to all but the last. No language is remembered here, so a
// switch means calling these functions again.
constexpr WindowTextRow RecordPlayRows[] = {
    {u"cmdRun", WindowTextProperty::ToolTip, 0, u"Open record file", u"打开波形录制文件"},
    {u"FlatBttn4", WindowTextProperty::ToolTip, 0, u"Color", u"彩色显示"},
    {u"FlatBttn5", WindowTextProperty::ToolTip, 0, u"Mono Color", u"单色显示"},
    {u"FlatBttn1", WindowTextProperty::ToolTip, 0, u"Save to bitmap file", u"保存为位图文件"},
    {u"FlatBttn2", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {u"FlatBttn3", WindowTextProperty::ToolTip, 0, u"Print Preview", u"打印预览"},
    {u"AresBtnPlay(0)", WindowTextProperty::ToolTip, 0, u"Replay", u"开始回放"},
    {u"AresBtnPlay(1)", WindowTextProperty::ToolTip, 0, u"Pause", u"暂停"},
    {u"AresBtnPlay(2)", WindowTextProperty::ToolTip, 0, u"Stop", u"停止"},
    {u"AresBtnPlay(3)", WindowTextProperty::ToolTip, 0, u"Go to start", u"指向第一帧"},
    {u"AresBtnPlay(4)", WindowTextProperty::ToolTip, 0, u"Go to end", u"指向最后一帧"},
    {u"AresBtnPlay(6)", WindowTextProperty::ToolTip, 0, u"The last frame", u"前一帧"},
    {u"AresBtnPlay(5)", WindowTextProperty::ToolTip, 0, u"Then next frame", u"后一帧"},
    {u"AresBtnPlay(7)", WindowTextProperty::ToolTip, 0, u"Circulation and single replay", u"循环或单次回放"},
    {u"AresBtnDefaultTime", WindowTextProperty::ToolTip, 0, u"Default Time Interval Setting", u"设置缺省时间间隔"},
    // What a screen reader announces for the buttons, which show only pictures.
    {u"cmdRun", WindowTextProperty::AccessibleName, 0, u"Open record file", u"打开波形录制文件"},
    {u"FlatBttn4", WindowTextProperty::AccessibleName, 0, u"Color", u"彩色显示"},
    {u"FlatBttn5", WindowTextProperty::AccessibleName, 0, u"Mono color", u"单色显示"},
    {u"FlatBttn1", WindowTextProperty::AccessibleName, 0, u"Save to bitmap file", u"保存为位图文件"},
    {u"FlatBttn2", WindowTextProperty::AccessibleName, 0, u"Print", u"打印"},
    {u"FlatBttn3", WindowTextProperty::AccessibleName, 0, u"Print preview", u"打印预览"},
    {u"AresBtnPlay(0)", WindowTextProperty::AccessibleName, 0, u"Replay", u"开始回放"},
    {u"AresBtnPlay(1)", WindowTextProperty::AccessibleName, 0, u"Pause", u"暂停"},
    {u"AresBtnPlay(2)", WindowTextProperty::AccessibleName, 0, u"Stop", u"停止"},
    {u"AresBtnPlay(3)", WindowTextProperty::AccessibleName, 0, u"First frame", u"第一帧"},
    {u"AresBtnPlay(4)", WindowTextProperty::AccessibleName, 0, u"Last frame", u"最后一帧"},
    {u"AresBtnPlay(6)", WindowTextProperty::AccessibleName, 0, u"Previous frame", u"前一帧"},
    {u"AresBtnPlay(5)", WindowTextProperty::AccessibleName, 0, u"Next frame", u"后一帧"},
    {u"AresBtnPlay(7)", WindowTextProperty::AccessibleName, 0, u"Loop or single replay", u"循环或单次回放"},
    {u"AresBtnDefaultTime", WindowTextProperty::AccessibleName, 0, u"Default interval", u"缺省时间间隔"},
    {u"AresBtnSub", WindowTextProperty::AccessibleName, 0, u"Shorter interval", u"减小时间间隔"},
    {u"AresBtnAdd", WindowTextProperty::AccessibleName, 0, u"Longer interval", u"增大时间间隔"},
};

// The first pair is the prompt.
constexpr Bilingual StatusMessages[] = {
    {u"Please open the waveform record file.", u"请打开波形录制文件。"},
    {u"Replaying", u"正在回放"},
    {u"Pause", u"暂停"},
    {u"Stop", u"停止"},
};

constexpr Bilingual OpenTitle{u"Open Record Files", u"打开波形录制文件"};
// The trailing space in both languages separates the words from the pattern that RecordOpenFilter
// appends.
constexpr Bilingual OpenFilterPrefix{u"Record Files ", u"录制文件 "};

} // namespace

// A namespace-scope const has internal linkage by default; the extern declaration in the header is
// what lets other files link to this table.
const WindowTextTable RecordPlayTexts{RecordPlayRows};

void SetRecordPlayTexts(QWidget* window, int language)
{
    ApplyWindowTexts(window, RecordPlayTexts, language);
}

QString ReplayPrompt(int language)
{
    return Pick(StatusMessages[0], language).value_or(QString());
}

QString RecordOpenTitle(int language)
{
    return Pick(OpenTitle, language).value_or(QString());
}

QString RecordOpenFilter(int language)
{
    // The pattern is joined on after the language choice, so it is the same in both languages and
    // survives when no words are picked: language 1 gives "Record Files (*.rcd)|*.rcd", language 5
    // just "(*.rcd)|*.rcd".
    return Pick(OpenFilterPrefix, language).value_or(QString()) + QStringLiteral("(*.rcd)|*.rcd");
}

QString ReplayStateWord(int state, int language)
{
    // This check keeps the index below inside the array: states 0 to 2 map to entries 1 to 3, the
    // last one. A new state needs its pair at the matching place and a higher bound here.
    if (state < 0 || state > 2)
        return QString();
    // The shift by one skips the prompt in entry 0, so state 1 reads entry 2, "Pause".
    return Pick(StatusMessages[state + 1], language).value_or(QString());
}

QString TranslateReplayMessage(const QString& message, int language)
{
    for (const Bilingual& pair : StatusMessages) {
        // Here `language` is the language wanted, so the comparison is made against the opposite
        // one: for 0, "Stop" matches the English side of its pair and comes back as "停止".
        if (language == 0 && message == QString::fromUtf16(pair.english))
            return QString::fromUtf16(pair.chinese);
        if (language == 1 && message == QString::fromUtf16(pair.chinese))
            return QString::fromUtf16(pair.english);
    }
    // A message already in the wanted language also ends here, so translating twice gives the same
    // text as translating once.
    return message;
}
