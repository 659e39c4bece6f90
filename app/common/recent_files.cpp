// The recent-document lists on QSettings and the File menu's entries.
#include "common/recent_files.h"

#include <QSettings>

RecentFileMenu RecentCtrlMenu{{}, {}, QStringLiteral("Recent Ctrl_QX4400KM")};
RecentFileMenu RecentSheetMenu{{}, {}, QStringLiteral("Recent Sheet_QX4400KM")};

namespace {

QString KeyOf(const RecentFileMenu& menu, int number)
{
    return menu.section + QStringLiteral("/RecentFile") + QString::number(number);
}

QString Stored(const RecentFileMenu& menu, int number)
{
    return QSettings().value(KeyOf(menu, number)).toString();
}

void Store(const RecentFileMenu& menu, int number, const QString& path)
{
    QSettings().setValue(KeyOf(menu, number), path);
}

} // namespace

QString RecentEntryPath(const QAction* entry)
{
    return entry ? entry->data().toString() : QString();
}

void StoreRecentFile(const RecentFileMenu& menu, const QString& path)
{
    int found = -1;
    for (int k = 0; k < static_cast<int>(menu.entries.size()) && found < 0; ++k) {
        if (menu.entries[k] && RecentEntryPath(menu.entries[k]) == path && !path.isEmpty())
            found = k;
    }
    if (found >= 0) {
        for (int number = found + 1; number >= 2; --number)
            Store(menu, number, Stored(menu, number - 1));
    } else {
        for (int number = 3; number >= 1; --number) {
            const QString value = Stored(menu, number);
            if (!value.isEmpty())
                Store(menu, number + 1, value);
        }
    }
    Store(menu, 1, path);
}

void LoadRecentMenu(const RecentFileMenu& menu)
{
    if (!menu.root)
        return;
    if (Stored(menu, 1).isEmpty()) {
        menu.root->setEnabled(false);
        return;
    }
    menu.root->setEnabled(true);
    for (int k = 0; k < static_cast<int>(menu.entries.size()); ++k) {
        const QString path = Stored(menu, k + 1);
        QAction* entry = menu.entries[k];
        if (path.isEmpty() || !entry)
            continue;
        if (menu.entries[0])
            menu.entries[0]->setVisible(true);
        entry->setData(path);
        entry->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setVisible(true);
    }
}

void AddRecentFile(const RecentFileMenu& menu, const QString& path)
{
    StoreRecentFile(menu, path);
    LoadRecentMenu(menu);
}
