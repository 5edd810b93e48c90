// Takes the single instance of the name given as its argument and prints the outcome: "FIRST", "RAISED" or
// "OTHER", a later copy then "WHERE " and the place it was told of the first. As the first copy it tells a later
// copy the place given as its second argument, stays until its standard input closes and prints "RAISE" for
// every request of a later copy.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    CSingleInstance instance;
    const CSingleInstance::Result r = instance.Acquire(QString::fromLocal8Bit(argv[1]));
    if (r != CSingleInstance::First) {
        std::printf(r == CSingleInstance::RaisedOther ? "RAISED\n" : "OTHER\n");
        std::printf("WHERE %s\n", instance.OtherCopyPlace().toLocal8Bit().constData());
        std::fflush(stdout);
        return 0;
    }
    if (argc > 2)
        instance.SetWhere(QString::fromLocal8Bit(argv[2]));
    QObject::connect(&instance, &CSingleInstance::raiseRequested, [] {
        std::printf("RAISE\n");
        std::fflush(stdout);
    });
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(0, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    std::printf("FIRST\n");
    std::fflush(stdout);
    return app.exec();
}
