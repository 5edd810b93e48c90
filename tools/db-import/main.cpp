// db-import --dump FILE.dbc     prints the parsed model of a DBC file as JSON
#include "database/import/DbcDump.h"

#include <QCoreApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: db-import --dump FILE.dbc\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--dump")) {
        QByteArray json;
        QString error;
        if (!DumpDbcFile(args[1], &json, &error)) {
            std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
            return 1;
        }
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return 0;
    }
    return Usage();
}
