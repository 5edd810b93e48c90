// db-import SOURCE TARGET.mdb   imports a DBC file (.dbc), a Vector text report (.txt), a UEF file (.uef, one
//                               database per subnet) or a LIN description file (.ldf, Intel) into new signal
//                               databases, with the byte order Import Options would preset and no wizard
// db-import --dump FILE.dbc     prints the parsed model of a DBC file as JSON
// db-import --dump FILE.ldf     prints the parsed model of a LIN description file as JSON, with its problem list
// The template databases come from the folder named by TAVORLIN_TEMPLATE_FOLDER, else the installed ones.
#include "database/import/DbcDump.h"
#include "database/import/VectorHeadlessImport.h"
#include "lin/LdfDump.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>

namespace {

// Messages of the import are printed; every question gets its first answer.
class PrintingResponder : public platform::MessageResponder {
public:
    int Answer(const platform::MessageRequest &request) override
    {
        std::fprintf(stderr, "db-import: %s\n", qPrintable(request.text));
        return platform::AnswersOf(request.flags).value(0, platform::AnswerOk);
    }
};

int Usage()
{
    std::fprintf(stderr, "usage: db-import SOURCE TARGET.mdb\n       db-import --dump FILE.dbc|FILE.ldf\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    PrintingResponder responder;
    platform::MessageService::SetResponder(&responder);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2)
        return Usage();
    QString error;
    if (args[0] == QLatin1String("--dump")) {
        QByteArray json;
        const bool ldf = args[1].endsWith(QLatin1String(".ldf"), Qt::CaseInsensitive);
        if (!(ldf ? DumpLdfFile(args[1], &json, &error) : DumpDbcFile(args[1], &json, &error))) {
            std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
            return 1;
        }
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return 0;
    }
    if (!RunHeadlessImport(args[0], args[1], &error)) {
        std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
