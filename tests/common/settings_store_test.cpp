// The settings file on a disk that stops it short: the earlier file kept whole, what was said
// and how often, and the file written whole once the room is back.
#include "common/settings_store.h"

#include "common/interface_texts.h"
#include "common/save_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "file_size_limit.h"
#include "modal_answerer.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        path = QSettings().fileName();
    }
    void TearDown() override { Language = 1; }

    QByteArray FileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // `count` values of `length` characters each, in two groups and the general section.
    static std::function<void(QSettings&)> Values(int count, int length, QChar fill)
    {
        return [=](QSettings& store) {
            for (int k = 0; k < count; ++k) {
                const QString group = k % 3 == 0 ? QString() : QStringLiteral("Group %1/").arg(k % 3);
                store.setValue(group + QStringLiteral("Key %1").arg(k), QString(length, fill));
            }
        };
    }

    QTemporaryDir folder;
    QString path;
    ModalAnswerer answerer{QMessageBox::Ok};
};

} // namespace

// Stopped anywhere short of the new file, by a few bytes or by most of it, in a file that fits
// QSettings' write buffer and in one larger than it, the earlier file stays byte for byte with
// nothing beside it; the box names the file and gives the system's reason, once while the
// writes keep failing; with room again the next write holds every value. The earlier file is
// small, so that past the first limits it is QSettings' own write that the disk stops.
TEST_F(SettingsStoreTest, AWriteTheDiskStopsShortKeepsTheEarlierFileAndSaysWhyOnce)
{
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const auto earlierValues = [](QSettings& store) {
        store.clear();
        Values(2, 10, u'o')(store);
    };
    struct Case {
        const char* name;
        int count;
        int length;
    };
    for (const Case c : {Case{"small", 12, 20}, Case{"beyond the write buffer", 60, 400}}) {
        SCOPED_TRACE(c.name);
        // The new file's size, learnt from writing it once.
        ASSERT_TRUE(WriteSettings(Values(c.count, c.length, u'n')));
        const QByteArray whole = FileBytes();
        ASSERT_TRUE(WriteSettings(earlierValues));
        const QByteArray earlier = FileBytes();
        ASSERT_LT(earlier.size() + 1, whole.size() / 2);

        for (const int language : {1, 0}) {
            Language = language;
            answerer.Clear();
            for (const qsizetype limit : {qsizetype{0}, earlier.size() + 1, whole.size() / 2, whole.size() - 1}) {
                SCOPED_TRACE(testing::Message() << "language " << language << ", stopped at " << limit);
                bool written = true;
                {
                    const FileSizeLimit stop(static_cast<rlim_t>(limit));
                    written = WriteSettings(Values(c.count, c.length, u'n'));
                }
                EXPECT_FALSE(written);
                EXPECT_EQ(FileBytes(), earlier);
                EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                          QStringList{QFileInfo(path).fileName()});
            }
            ASSERT_EQ(answerer.Messages().size(), 1U);
            EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(answerer.Messages()[0].text, SaveFailureText(SavedFile::Settings, language, path, tooLarge));
            EXPECT_TRUE(answerer.Messages()[0].text.startsWith(
                language == 0 ? QStringLiteral("程序设置不能保存到 ") : QStringLiteral("The program's settings")));

            EXPECT_TRUE(WriteSettings(Values(c.count, c.length, u'n')));
            EXPECT_EQ(FileBytes(), whole);
            EXPECT_EQ(QSettings().value(QStringLiteral("Group 1/Key 1")).toString(), QString(c.length, u'n'));
            EXPECT_EQ(answerer.Messages().size(), 1U);
            ASSERT_TRUE(WriteSettings(earlierValues));
            EXPECT_EQ(QSettings().value(QStringLiteral("Group 1/Key 1")).toString(), QStringLiteral("oooooooooo"));
        }
    }
}

// A first write that cannot be made leaves no settings file at all, rather than a cut-off one.
TEST_F(SettingsStoreTest, AFirstWriteThatStopsShortLeavesNoFile)
{
    {
        const FileSizeLimit stop(10);
        EXPECT_FALSE(WriteSettings(Values(5, 20, u'n')));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(answerer.Messages().size(), 1U);
    EXPECT_TRUE(WriteSettings(Values(5, 20, u'n')));
    EXPECT_EQ(QSettings().value(QStringLiteral("Key 0")).toString(), QString(20, u'n'));
}
