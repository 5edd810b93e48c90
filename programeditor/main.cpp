#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VX"));
    QApplication::setApplicationName(QStringLiteral("TavoComp"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TavoComp"));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
