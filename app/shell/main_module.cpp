// The start-up order: the language first, so that the splash window and any message box of
// a start-up connection already speak it.
#include "shell/main_module.h"

#include <QCoreApplication>

#include <memory>

#include "common/interface_texts.h"
#include "shell/main_frame.h"
#include "common/program_settings.h"
#include "shell/splash_window.h"

void StartApplication(bool connectAtStart)
{
    LoadLanguageSetting();
    const auto splash = std::make_unique<frmSplash>();
    splash->Form_Load(Language);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    MainForm = new frmMain;
    MainForm->ConnectAtStart = connectAtStart;
    MainForm->Form_Load();
    splash->close();
    MainForm->show();
}
