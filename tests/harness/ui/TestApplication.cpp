#include "TestMain.h"

#include "shell/ProgramWindows.h"

#include <QApplication>

std::unique_ptr<QCoreApplication> testing_support::MakeTestApplication(int &argc, char **argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    // The windows' answers to the logic, as the program installs them at start-up.
    InstallProgramWindows();
    return app;
}
