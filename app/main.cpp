// The program's entry.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Varnelight");
    QApplication::setApplicationName("Varnelight");
    QMainWindow frame;
    frame.setWindowTitle("Varnelight");
    frame.resize(800, 600);
    frame.show();
    return QApplication::exec();
}
