// Checks the recent-document lists: the shifts of the stored paths, the menu that mirrors them,
// and the keys read by name.
#include "common/recent_files.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the recent-file functions on a real QMenu with its entries and on a settings section of its
// own, which is emptied before and after each test. Seed fills the store and loads the menu from
// it, a test then adds a path, and Stored and RecentEntryPath show whether store and menu still
// agree. Entry k mirrors the key RecentFile(k+1).
class RecentFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        QSettings().remove(section);
        // On a repeated SetUp this deletes the earlier menu with its actions, so the root and
        // every entry pointer must be set again below.
        menu = std::make_unique<QMenu>();
        list.root = menu.get();
        list.section = section;
        for (std::size_t k = 0; k < list.entries.size(); ++k) {
            list.entries[k] = menu->addAction(QString());
            list.entries[k]->setVisible(k == 0);
        }
    }
    void TearDown() override { QSettings().remove(section); }

    QStringList Stored() const
    {
        QStringList values;
        for (int n = 1; n <= 4; ++n)
            values.append(QSettings().value(section + QStringLiteral("/RecentFile%1").arg(n)).toString());
        return values;
    }
    void Seed(const QStringList& values)
    {
        for (int n = 1; n <= values.size(); ++n) {
            // Empty values are left out, so their keys stay absent as in a store never written.
            if (!values[n - 1].isEmpty())
                QSettings().setValue(section + QStringLiteral("/RecentFile%1").arg(n), values[n - 1]);
        }
        LoadRecentMenu(list);
    }

    const QString section = QStringLiteral("Recent Test_QX4400KM");
    std::unique_ptr<QMenu> menu;
    RecentFileMenu list;
};

TEST_F(RecentFilesTest, PathsMoveToTheHeadAndTheFourthDropsOut)
{
    const struct {
        const char* name;
        QStringList before;
        QString path;
        QStringList after;
    } cases[] = {
        {"first save", {}, "/a.rmt", {"/a.rmt", "", "", ""}},
        {"already first", {"/a.rmt", "/b.rmt"}, "/a.rmt", {"/a.rmt", "/b.rmt", "", ""}},
        {"entry 2 opened", {"/a", "/b", "/c", "/d"}, "/c", {"/c", "/a", "/b", "/d"}},
        {"a fifth path", {"/a", "/b", "/c", "/d"}, "/e", {"/e", "/a", "/b", "/c"}},
        {"only the case differs", {"/A.rmt"}, "/a.rmt", {"/a.rmt", "/A.rmt", "", ""}},
    };
    for (const auto& c : cases) {
        // Clears the previous case: the last one seeds only RecentFile1 and would otherwise find
        // /a, /b and /c still in keys 2 to 4.
        SetUp();
        Seed(c.before);
        AddRecentFile(list, c.path);
        EXPECT_EQ(Stored(), c.after) << c.name;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(RecentEntryPath(list.entries[k]), c.after[k]) << c.name << " entry " << k;
            // The first entry stays visible even without a path; the others show only when they
            // hold one.
            EXPECT_EQ(list.entries[k]->isVisible(), k == 0 || !c.after[k].isEmpty()) << c.name << " entry " << k;
        }
        EXPECT_TRUE(menu->isEnabled()) << c.name;
    }
}

TEST_F(RecentFilesTest, AnEmptyStoreDisablesTheSubmenuAndCaptionsShowAmpersands)
{
    LoadRecentMenu(list);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_TRUE(list.entries[0]->isVisible());
    EXPECT_TRUE(list.entries[0]->text().isEmpty());
    EXPECT_FALSE(list.entries[1]->isVisible());

    Seed({"/tmp/R&D.rmt"});
    EXPECT_TRUE(menu->isEnabled());
    // Qt takes a single "&" in a caption as a shortcut mark, so it is doubled for display, while
    // the entry's path keeps the single one.
    EXPECT_EQ(list.entries[0]->text(), QStringLiteral("/tmp/R&&D.rmt"));
    EXPECT_EQ(RecentEntryPath(list.entries[0]), QStringLiteral("/tmp/R&D.rmt"));
}

} // namespace
