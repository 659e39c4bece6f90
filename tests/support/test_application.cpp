#include "test_application.h"

#include <QSettings>

TestApplication::TestApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
    application = std::make_unique<QApplication>(argc, argv);
    QApplication::setOrganizationName("Varnelight");
    QApplication::setApplicationName("Varnelight");
    QSettings::setDefaultFormat(QSettings::IniFormat);
}
