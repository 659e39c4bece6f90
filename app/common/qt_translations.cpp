// Qt's Chinese translations, loaded from Qt's translation folder (Debian's
// qt6-translations-l10n) the first time Chinese is chosen.
#include "common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> chineseQt;

} // namespace

void InstallQtTranslations(int language)
{
    if (language == 1) {
        if (chineseQt)
            QCoreApplication::removeTranslator(chineseQt.get());
        return;
    }
    if (language != 0)
        return;
    if (!chineseQt) {
        auto translator = std::make_unique<QTranslator>();
        // "qt" names the files of every Qt module; a missing file leaves Qt's English texts.
        if (!translator->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        chineseQt = std::move(translator);
    }
    QCoreApplication::installTranslator(chineseQt.get());
}
