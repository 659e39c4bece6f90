// Settings writes that keep the settings file whole.
#include "common/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>

#include "common/interface_texts.h"
#include "common/regular_file.h"
#include "common/save_failure.h"
#include "common/text_file.h"

namespace {

// Far more than the program's settings take; a larger file is left as it is.
constexpr qsizetype MaxSettingsBytes = 16 << 20;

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

// QSettings reads a file again only when its size or its time (to the millisecond) changed: a
// new file of the same size gets a later time than the one it replaced, so that none is taken
// for the other.
void KeepLaterThan(const QString& path, const QDateTime& replaced)
{
    if (!replaced.isValid() || QFileInfo(path).lastModified() > replaced)
        return;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.setFileTime(replaced.addMSecs(1), QFileDevice::FileModificationTime);
}

// Writes the settings with `change` made on them: nothing when the file holds it all, else the
// failure's reason (empty where there is none to give).
std::optional<QString> WriteThroughCopy(const QString& path, const std::function<void(QSettings&)>& change)
{
    const BinaryFileHead current = ReadBinaryFileHead(path, MaxSettingsBytes);
    if ((current.outcome == RegularFileOpen::CannotOpen && QFileInfo::exists(path))
        || current.outcome == RegularFileOpen::NotRegular || current.bytes.size() == MaxSettingsBytes)
        return current.error;
    const QString folder = QFileInfo(path).path();
    // The first write makes the settings folder, as QSettings would.
    QDir().mkpath(folder);
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return SystemReason(copy);
    copy.close();
    QString reason;
    if (!current.bytes.isEmpty() && !WriteFileWhole(copy.fileName(), current.bytes, reason))
        return reason;
    QSettings staged(copy.fileName(), QSettings::IniFormat);
    change(staged);
    staged.sync();
    const QStringList keys = staged.allKeys();
    const BinaryFileHead written = ReadBinaryFileHead(copy.fileName(), MaxSettingsBytes);
    if (staged.status() != QSettings::NoError || written.outcome != RegularFileOpen::Opened
        || written.bytes.count('\n') != IniLineEnds(keys))
        return ReasonAFileStopsAt(folder, std::max<qint64>(LeastIniBytes(staged, keys), written.bytes.size()));
    const QFileInfo before(path);
    const QDateTime replaced = before.exists() ? before.lastModified() : QDateTime();
    if (!WriteFileWhole(path, written.bytes, reason))
        return reason;
    KeepLaterThan(path, replaced);
    return std::nullopt;
}

} // namespace

bool WriteSettings(const std::function<void(QSettings&)>& change)
{
    const QString path = QSettings().fileName();
    const std::optional<QString> failure = WriteThroughCopy(path, change);
    if (failure && !LastWriteFailed)
        ShowSaveFailure(SavedFile::Settings, path, *failure);
    LastWriteFailed = failure.has_value();
    return !failure;
}
