// Entry of every test suite: a QApplication on the offscreen platform, so that window tests
// and code that needs an event loop run without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Varnelight");
    QApplication::setApplicationName("Varnelight");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
