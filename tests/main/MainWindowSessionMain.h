#pragma once

// The main routine of a test that runs the main window against the simulated
// instrument: the program's start-up around the window (private HOME,
// settings store, application object, launcher end and connection dialog),
// then the test object, made with the launcher's socket. Screen::AsChosen
// keeps the platform the test program chose before.
#include "Application.h"
#include "MainWindowTestProgram.h"
#include "ProcessObjects.h"
#include "Settings.h"
#include "UserIniFolder.h"
#include "connectwidgetForm.h"

#include <QtTest>

template <typename Test>
int runMainWindowSessionTest(int argc, char *argv[],
                             MainWindowTestProgram::Screen screen = MainWindowTestProgram::Screen::Offscreen)
{
    MainWindowTestProgram program(screen);
    Settings::prepareInstance(1);
    UserIniFolder::apply();
    Settings settings;

    int status = 0;
    {
        Application app(argc, argv);
        LauncherEnd launcher;
        auto *dialog = new connectwidgetForm();
        ProcessObjects::setConnectionDialog(dialog);
        Test test(launcher.socket());
        status = QTest::qExec(&test, argc, argv);
        ProcessObjects::setConnectionDialog(nullptr);
        delete dialog;
    }
    return status;
}
