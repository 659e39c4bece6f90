// The application every test and benchmark program runs in: Qt's offscreen platform, so that
// windows need no display, the program's faces, and a settings folder of the run's own, never
// the user's.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

class TestApplication {
public:
    TestApplication(int& argc, char** argv);

private:
    QTemporaryDir configFolder;
    // Made after the environment is set, so that Qt reads it.
    std::unique_ptr<QApplication> application;
};
