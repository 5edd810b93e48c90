// db-import SOURCE TARGET.mdb   imports a DBC file (.dbc), a Vector text report (.txt), a UEF file (.uef, one
//                               database per subnet) or a LIN description file (.ldf, Intel) into new signal
//                               databases, with the byte order Import Options would preset and no wizard; exit
//                               status 0 when every frame and signal was taken, 3 when the database was written
//                               without some or every frame was left out (the output names them and says why;
//                               then nothing is written and a database at the target stays as it was), 1 when
//                               the source was refused
// db-import --dump FILE.dbc     prints the parsed model of a DBC file as JSON
// db-import --dump FILE.ldf     prints the parsed model of a LIN description file as JSON, with its problem list
// db-import --dump FILE.mdb     prints where each multiplexed frame of a signal database carries its page, as JSON,
//                               with the frames whose place cannot be told and the rows not read, each with why;
//                               exit status 3 when there is one
// db-import --convert OLD.mdb CHANNEL=TARGET.mdb...
//                               converts an older all-channel database into one database per channel given;
//                               exit status 3 when some frame or row was left out (the output names it; when
//                               every frame was, nothing is written), 1 when the conversion was refused or failed
// db-import --merge TARGET.mdb SOURCE.mdb...
//                               merges signal databases into a new one; repeated frames are left out and
//                               named (the duplicate report is answered with Continue Merge, every question
//                               with No); exit status 3 when some frame or row was left out or a source was
//                               refused (for its byte order, or as no database of this program), also when
//                               for that nothing was merged (the target then stays as it was)
// The template databases come from the folder named by TAVORLIN_TEMPLATE_FOLDER, else the installed ones.
#include "PlaceDump.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/PlainTables.h"
#include "database/TableQuery.h"
#include "database/convert/DbChannelConverter.h"
#include "database/convert/MergeWorker.h"
#include "framework/OzmGlobalsMgr.h"
#include "database/import/DbcDump.h"
#include "database/import/VectorHeadlessImport.h"
#include "lin/LdfDump.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <iterator>

namespace {

// Messages of the import are printed; every question gets its first answer.
class PrintingResponder : public platform::MessageResponder {
public:
    int Answer(const platform::MessageRequest &request) override
    {
        std::fprintf(stderr, "db-import: %s\n", qPrintable(request.text));
        if (m_bAnswerNo && (request.flags & platform::MsgButtonMask) == platform::MsgYesNo)
            return platform::AnswerNo;
        return platform::AnswersOf(request.flags).value(0, platform::AnswerOk);
    }
    bool m_bAnswerNo = false;
};

// Whether any item of any kind was left out.
bool AnyItem(const int (&items)[kItemKinds])
{
    return std::any_of(std::begin(items), std::end(items), [](int n) { return n > 0; });
}

// The conversion without its dialogs: the older database bound to "Tavorlin", the targets given per channel.
int Convert(const QStringList &args)
{
    QStringList targets(12, QString());
    for (const QString &a : args.mid(2)) {
        const int eq = a.indexOf(QLatin1Char('='));
        bool ok = false;
        const int channel = a.left(eq).toInt(&ok);
        if (eq < 1 || !ok || channel < 1 || channel > 12) {
            std::fprintf(stderr, "db-import: not CHANNEL=TARGET: %s\n", qPrintable(a));
            return 2;
        }
        targets[channel - 1] = a.mid(eq + 1);
    }
    if (!ConversionTargetsDistinct(targets, args[1])) {
        std::fprintf(stderr, "db-import: Database name cannot be duplicated.\n");
        return 1;
    }
    if (!RegisterDataSourceFor(QStringLiteral("Tavorlin"), args[1]))
        return 1;
    if (DatabaseFileInUse(args[1])) {
        platform::MessageService::Show(DatabaseLockedMessage(args[1]));
        return 1;
    }
    try {
        // No row is counted of a table that is no plain table (the conversion refuses such a source too).
        if (!CTableKinds(QStringLiteral("Tavorlin")).NoneOtherThanPlain(AllChannelDatabaseTables())) {
            platform::MessageService::ShowId(63823);
            return 1;
        }
        CTableQuery frames(QStringLiteral("Tavorlin"), QStringLiteral("CommandId"), {QStringLiteral("ChannelNo")});
        frames.ReadAll();
        TheApp().m_nLegacyFrameCount = int(frames.m_aRows.size());
    } catch (const CDBException &) {
        // A table without the columns of this program's older database: the source is not in its format. The
        // database library's own text is not the user's.
        platform::MessageService::ShowId(63823);
        return 1;
    }
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = targets;
    CDbChannelConverter converter;
    if (!converter.Convert())
        return 1;
    // Every frame left out, and named: nothing is written, and the run is one that left something out.
    if (converter.EveryFrameLeftOut()) {
        converter.WriteChannelDatabases();
        return 3;
    }
    if (!converter.WriteChannelDatabases())
        return 1;
    // What the channel databases are without was named as it was met; an item of any kind left out is enough.
    return converter.ItemsLeftOut() > 0 || AnyItem(converter.m_anItemsLeftOut) ? 3 : 0;
}

// What the import left out: the counts, then every entry it named, one a line (the list is the user's only view
// of what the database lacks: none is held back).
void PrintLeftOut(const ImportLeftOutSignals &leftOut)
{
    ImportLeftOutSignals counts = leftOut;
    counts.astrNamed.clear();
    const QString summary = LeftOutSignalsText(counts, false);
    if (!summary.isEmpty())
        std::fprintf(stderr, "db-import: %s\n", qPrintable(summary));
    if (leftOut.astrNamed.isEmpty())
        return;
    std::fprintf(stderr, "db-import: %s\n",
                 qPrintable(platform::ResString(64842).arg(leftOut.astrNamed.size()).arg(QString()).trimmed()));
    for (const QString &entry : leftOut.astrNamed)
        std::fprintf(stderr, "db-import:   %s\n", qPrintable(entry));
}

int Usage()
{
    std::fprintf(stderr, "usage: db-import SOURCE TARGET.mdb\n       db-import --dump FILE.dbc|FILE.ldf|FILE.mdb\n"
                         "       db-import --merge TARGET.mdb SOURCE.mdb...\n"
                         "       db-import --convert OLD.mdb CHANNEL=TARGET.mdb...\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    PrintingResponder responder;
    platform::MessageService::SetResponder(&responder);
    // The names as the system gave them: a byte that is no UTF-8 stays the byte (arguments() would lose it).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << platform::PathFromNative(QByteArray(argv[i]));
    if (args.size() >= 3 && args[0] == QLatin1String("--convert")) {
        responder.m_bAnswerNo = true;
        return Convert(args);
    }
    if (args.size() >= 3 && args[0] == QLatin1String("--merge")) {
        responder.m_bAnswerNo = true;
        int framesLeftOut = 0;
        std::array<int, kItemKinds> items{};
        const MergeOutcome outcome = MergeDatabaseThreadProc(args.mid(2), args[1], nullptr, &framesLeftOut, &items);
        const bool leftOutAny =
            framesLeftOut > 0 || std::any_of(items.begin(), items.end(), [](int n) { return n > 0; });
        // Nothing merged because every source or every frame of them was left out (and named): the target stays
        // as it was, and the run is one that left something out.
        if (outcome == MergeOutcome::NoneMerged && leftOutAny)
            return 3;
        if (outcome != MergeOutcome::Merged)
            return 1;
        // The frames left out were named in the message of the frames not merged.
        return leftOutAny ? 3 : 0;
    }
    if (args.size() != 2)
        return Usage();
    QString error;
    if (args[0] == QLatin1String("--dump")) {
        QByteArray json;
        if (args[1].endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) {
            int named = 0;
            if (!DumpSignalDatabasePlaces(args[1], &json, &error, &named)) {
                std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
                return 1;
            }
            std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
            return named > 0 ? 3 : 0;
        }
        const bool ldf = args[1].endsWith(QLatin1String(".ldf"), Qt::CaseInsensitive);
        if (!(ldf ? DumpLdfFile(args[1], &json, &error) : DumpDbcFile(args[1], &json, &error))) {
            std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
            return 1;
        }
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return 0;
    }
    ImportLeftOutSignals leftOut;
    const int imported = RunHeadlessImport(args[0], args[1], &error, &leftOut);
    if (imported == 0) {
        std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
        return 1;
    }
    if (imported == kImportedNothing) {
        // Nothing was written: what was left out is why.
        std::fprintf(stderr, "db-import: %s\n", qPrintable(error));
        PrintLeftOut(leftOut);
        return 3;
    }
    if (leftOut.Any()) {
        // This tool writes no import error log.
        PrintLeftOut(leftOut);
        return 3;
    }
    return 0;
}
