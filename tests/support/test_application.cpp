#include "test_application.h"

#include <QSettings>

#include "common/interface_faces.h"

TestApplication::TestApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
    application = std::make_unique<QApplication>(argc, argv);
    QApplication::setOrganizationName("Varnelight");
    QApplication::setApplicationName("Varnelight");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // The program's faces, so that tests see the texts as users do.
    SetUpInterfaceFaces();
}
