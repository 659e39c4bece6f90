// The File menu's two lists of recent documents, the last four control files and the last four
// data sheets, each kept in the settings store as "RecentFile1" (most recent) to "RecentFile4"
// of its own section. The main frame owns the menus and registers them here; the controller and
// the data browser record their paths through the same procedures.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <array>

struct RecentFileMenu {
    QPointer<QMenu> root;
    std::array<QPointer<QAction>, 4> entries;
    // The settings group, "Recent Ctrl_QX4400KM" or "Recent Sheet_QX4400KM".
    QString section;
};

extern RecentFileMenu RecentCtrlMenu;
extern RecentFileMenu RecentSheetMenu;

// The path an entry opens: the entry keeps it apart from its caption, in which Qt would take
// "&" for a shortcut mark.
QString RecentEntryPath(const QAction* entry);

// Puts `path` at the head of the stored list. The search for it runs over the menu's entries
// (exact, case-sensitive), which mirror the store because the menu is refilled after every
// change; a path not found pushes the others down and the fourth leaves the list.
void StoreRecentFile(const RecentFileMenu& menu, const QString& path);
// Fills the entries from the store: entry k shows "RecentFile" k + 1. With "RecentFile1" empty
// or missing the submenu is disabled and the entries stay as they are; entries are never
// hidden again during a run.
void LoadRecentMenu(const RecentFileMenu& menu);
// StoreRecentFile, then LoadRecentMenu.
void AddRecentFile(const RecentFileMenu& menu, const QString& path);
