#include <QApplication>
#include <QLabel>

#include <clocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("VX"));
    QApplication::setApplicationName(QStringLiteral("Tavorlin"));
    QLabel window(QStringLiteral("Tavorlin"));
    window.setWindowTitle(QStringLiteral("Tavorlin"));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
