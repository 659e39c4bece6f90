// Gathering the system facts from Qt and the kernel's memory summary.
#include "shell/system_info.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

#include "shell/shell_dialog_texts.h"

namespace {

// "MemTotal:  16318640 kB" -> the size in the locale's units; empty when the line is missing.
QString MemoryLine(const QByteArray& summary, const char* key)
{
    // MultilineOption lets ^ and $ match at every line, so the key is found anywhere in the
    // summary. The key goes into the pattern unescaped and must hold no special characters.
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(summary));
    if (!match.hasMatch())
        return {};
    // The kernel's kB are units of 1024 bytes: 16318640 becomes 16710287360 bytes, about 15.56
    // GiB. That exceeds 32 bits, hence toLongLong.
    return QLocale().formattedDataSize(match.captured(1).toLongLong() * 1024);
}

} // namespace

std::vector<SystemFact> GatherSystemInformation(int language, const QString& memoryInfoPath)
{
    std::vector<SystemFact> facts;
    // Every fact passes through here, and a blank value adds no row; an empty result from
    // MemoryLine therefore simply drops that fact.
    const auto add = [&](SystemInfoText name, const QString& value) {
        if (!value.trimmed().isEmpty())
            facts.push_back({SystemInfoWord(name, language), value});
    };
    add(SystemInfoText::OperatingSystem, QSysInfo::prettyProductName());
    // Trimming removes the joining space when either part is empty, and leaves nothing to list
    // when both are.
    add(SystemInfoText::Kernel, (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed());
    add(SystemInfoText::Architecture, QSysInfo::currentCpuArchitecture());
    add(SystemInfoText::QtVersion, QString::fromLatin1(qVersion()));
    // Each screen gets its own row under the same name. The size is in device-independent pixels,
    // so high-DPI scaling can make it smaller than the panel's resolution.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->size();
        add(SystemInfoText::Screen, QStringLiteral("%1: %2 x %3, %4 dpi")
                                        .arg(screen->name())
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(qRound(screen->logicalDotsPerInch())));
    }
    QFile summaryFile(memoryInfoPath);
    if (summaryFile.open(QIODevice::ReadOnly)) {
        // Files under /proc report a size of 0, so the read is bounded by a fixed limit, not by
        // the file's size.
        const QByteArray summary = summaryFile.read(64 * 1024);
        add(SystemInfoText::TotalMemory, MemoryLine(summary, "MemTotal"));
        add(SystemInfoText::AvailableMemory, MemoryLine(summary, "MemAvailable"));
    }
    return facts;
}
