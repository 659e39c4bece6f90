// Entry of every test suite: a QApplication on the offscreen platform, so that window tests
// and code that needs an event loop run without a display, and settings kept in a folder of
// the test run's own, never the user's.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configFolder;
    qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Varnelight");
    QApplication::setApplicationName("Varnelight");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
