// The recent-document lists on QSettings and the File menu's entries.
#include "common/recent_files.h"

#include <QSettings>

#include "common/settings_store.h"

// The root and entries start as null pointers and are filled in when the main frame registers its
// menu; only the section is fixed here.
RecentFileMenu RecentCtrlMenu{{}, {}, QStringLiteral("Recent Ctrl_QX4400KM")};
RecentFileMenu RecentSheetMenu{{}, {}, QStringLiteral("Recent Sheet_QX4400KM")};

namespace {

QString KeyOf(const RecentFileMenu& menu, int number)
{
    return menu.section + QStringLiteral("/RecentFile") + QString::number(number);
}

QString Stored(const QSettings& store, const RecentFileMenu& menu, int number)
{
    return store.value(KeyOf(menu, number)).toString();
}

} // namespace

QString RecentEntryPath(const QAction* entry)
{
    return entry ? entry->data().toString() : QString();
}

void StoreRecentFile(const RecentFileMenu& menu, const QString& path)
{
    // Position of the path among the entries, or -1. An empty path never matches, so entries
    // without a path are not mistaken for it.
    int found = -1;
    for (int k = 0; k < static_cast<int>(menu.entries.size()) && found < 0; ++k) {
        if (menu.entries[k] && RecentEntryPath(menu.entries[k]) == path && !path.isEmpty())
            found = k;
    }
    // The whole list in one write of the settings file.
    WriteSettings([&menu, &path, found](QSettings& store) {
        const auto put = [&](int number, const QString& value) { store.setValue(KeyOf(menu, number), value); };
        if (found >= 0) {
            // Runs downwards so that each value is copied before it is overwritten. With A, B, C,
            // D stored and C reopened, found is 2: 3 takes B, 2 takes A, 1 takes C, and D stays.
            for (int number = found + 1; number >= 2; --number)
                put(number, Stored(store, menu, number - 1));
        } else {
            // A new path E turns A, B, C, D into E, A, B, C: D is overwritten first. Empty places
            // are not copied.
            for (int number = 3; number >= 1; --number) {
                const QString value = Stored(store, menu, number);
                if (!value.isEmpty())
                    put(number + 1, value);
            }
        }
        put(1, path);
    });
}

void LoadRecentMenu(const RecentFileMenu& menu)
{
    // Null before registration and after the menu is deleted; the stored list is unaffected.
    if (!menu.root)
        return;
    const QSettings store;
    if (Stored(store, menu, 1).isEmpty()) {
        menu.root->setEnabled(false);
        return;
    }
    menu.root->setEnabled(true);
    for (int k = 0; k < static_cast<int>(menu.entries.size()); ++k) {
        const QString path = Stored(store, menu, k + 1);
        QAction* entry = menu.entries[k];
        if (path.isEmpty() || !entry)
            continue;
        if (menu.entries[0])
            menu.entries[0]->setVisible(true);
        entry->setData(path);
        // Only the caption is doubled: "R&D.dat" becomes "R&&D.dat" and shows as "R&D.dat", while
        // the data keeps the real path for RecentEntryPath.
        entry->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setVisible(true);
    }
}

// The order matters: the refill shows the new list and gives the next StoreRecentFile up-to-date
// entries to search.
void AddRecentFile(const RecentFileMenu& menu, const QString& path)
{
    StoreRecentFile(menu, path);
    LoadRecentMenu(menu);
}
