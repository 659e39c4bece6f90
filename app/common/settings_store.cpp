// Settings writes that keep the settings file whole.
#include "common/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "common/interface_texts.h"
#include "common/regular_file.h"
#include "common/save_failure.h"
#include "common/text_file.h"

namespace {

// Far more than the program's settings take: a larger file is not checked or kept.
constexpr qsizetype MaxSettingsBytes = 4 << 20;

// A failure is said once; a write that succeeds makes the next failure said again.
bool LastWriteFailed = false;

// QSettings writes a line a key, a header line a section and a blank line between sections,
// each ended; a file the disk stopped short lacks at least its last line end.
qsizetype IniLineEnds(const QStringList& keys)
{
    if (keys.isEmpty())
        return 0;
    QSet<QString> sections;
    for (const QString& key : keys) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        sections.insert(slash < 0 ? QString() : key.left(slash));
    }
    return keys.size() + 2 * sections.size() - 1;
}

// A size the written file takes at the least: the keys and values without their escapes.
qint64 LeastIniBytes(const QSettings& store, const QStringList& keys)
{
    qint64 bytes = 0;
    for (const QString& key : keys)
        bytes += key.toUtf8().size() + store.value(key).toString().toUtf8().size() + 2;
    return bytes;
}

} // namespace

bool WriteSettings(const std::function<void(QSettings&)>& change)
{
    QSettings store;
    const QString path = store.fileName();
    const BinaryFileHead before = ReadBinaryFileHead(path, MaxSettingsBytes);
    change(store);
    store.sync();
    // Only the user's own file is written: fallbacks stay out of the count.
    store.setFallbacksEnabled(false);
    const QStringList keys = store.allKeys();
    const BinaryFileHead after = ReadBinaryFileHead(path, MaxSettingsBytes);
    const bool opened = after.outcome == RegularFileOpen::Opened;
    // QSettings says it replaced the file; a file that is not as before must then hold every line.
    const bool replaced = store.status() == QSettings::NoError;
    const bool unchanged = after.outcome == before.outcome && after.bytes == before.bytes;
    const bool whole = replaced
                       && (unchanged
                           || (opened
                               && (after.bytes.size() == MaxSettingsBytes
                                   || after.bytes.count('\n') == IniLineEnds(keys))));
    if (!whole) {
        QString reason;
        if (replaced && !unchanged) {
            if (before.outcome == RegularFileOpen::Opened && before.bytes.size() < MaxSettingsBytes)
                WriteFileWhole(path, before.bytes, reason);
            else if (before.outcome == RegularFileOpen::CannotOpen)
                QFile::remove(path);
        }
        if (reason.isEmpty()) {
            reason = ReasonAFileStopsAt(QFileInfo(path).path(),
                                        std::max<qint64>(LeastIniBytes(store, keys), after.bytes.size()));
        }
        if (!LastWriteFailed)
            ShowSaveFailure(SavedFile::Settings, path, reason);
    }
    LastWriteFailed = !whole;
    return whole;
}
