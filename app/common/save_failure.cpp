// The texts of a failed save, in both languages.
#include "common/save_failure.h"

#include <QDir>

#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/window_texts.h"

namespace {

// In the order of SavedFile.
constexpr Bilingual SaveFailureTexts[] = {
    {u"The data sheet could not be saved to %1.", u"数据表不能保存到 %1。"},
    {u"The control file could not be saved to %1.", u"控制器文件不能保存到 %1。"},
    {u"The export could not be saved to %1.", u"导出文件不能保存到 %1。"},
    {u"The program's settings could not be saved to %1.", u"程序设置不能保存到 %1。"},
};

constexpr Bilingual ShortWrite{u"The disk did not take the whole file.", u"磁盘未能写入整个文件。"};

// Folds every language but 0 into 1, so that the lookups below, whose results are used unchecked,
// are asked only for 0 or 1.
int Shown(int language)
{
    return language == 0 ? 0 : 1;
}

} // namespace

QString ShortWriteText(int language)
{
    return *Pick(ShortWrite, Shown(language));
}

QString SaveFailureText(SavedFile file, int language, const QString& path, const QString& reason)
{
    // The enum value is the table index: Settings is 3 and takes the fourth text. A new SavedFile
    // needs its text at the same place.
    const QString text
        = Pick(SaveFailureTexts[static_cast<int>(file)], Shown(language))->arg(QDir::toNativeSeparators(path));
    // The reason is appended after arg has run, so a "%1" within it stays as it is.
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

void ShowSaveFailure(SavedFile file, const QString& path, const QString& reason)
{
    ShowMessage(MessageIcon::Critical, SaveFailureText(file, Language, path, reason), AppTitle);
}
