#include "app/TavorlinApp.h"

#include <QApplication>
#include <QWidget>

#include <clocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("VX"));
    QApplication::setApplicationName(QStringLiteral("Tavorlin"));
    if (!TheApp().InitInstance(QApplication::arguments()))
        return 0;
    const int result = app.exec();
    TheApp().ExitInstance();
    delete TheApp().m_pMainWnd;
    TheApp().m_pMainWnd = nullptr;
    return result;
}
