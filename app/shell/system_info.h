// What the program can tell about the machine it runs on, for the about box's
// system-information button: operating system, kernel, architecture, Qt version, screens
// and memory, each fact only when it could be found out.
#pragma once

#include <QString>

#include <vector>

struct SystemFact {
    QString name;
    QString value;
};

// The facts with their names in `language`; empty when nothing could be gathered.
// `memoryInfoPath` is the kernel's memory summary (/proc/meminfo).
std::vector<SystemFact> GatherSystemInformation(int language,
                                                const QString& memoryInfoPath = QStringLiteral("/proc/meminfo"));
