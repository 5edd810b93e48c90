#include "TestMain.h"

#include <QGuiApplication>

// Without the user interface the logic asks no window: nothing is installed for it.
std::unique_ptr<QCoreApplication> testing_support::MakeTestApplication(int &argc, char **argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}
