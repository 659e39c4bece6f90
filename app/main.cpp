// The program's entry: the application, its settings store, and the start-up.
#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#include "common/interface_faces.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"

// Sets up the application, reads the command line, starts the program and runs the event loop
// until it ends. The names and the INI format come before the start-up, since default-constructed
// settings depend on them.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Varnelight"));
    QApplication::setApplicationName(QStringLiteral("Varnelight"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    SetUpInterfaceFaces();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Works beside a QX4400KM oscilloscope."));
    parser.addHelpOption();
    const QCommandLineOption connect(QStringLiteral("connect"),
                                     QStringLiteral("Connect to the instrument at start-up, whatever the start-up option says."));
    parser.addOption(connect);
    // Ends the program here for the help option or an unknown one.
    parser.process(application);

    StartApplication(parser.isSet(connect));
    const int result = QApplication::exec();
    // Widgets must be destroyed while the application object still exists.
    delete MainForm;
    return result;
}
