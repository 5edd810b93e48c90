#include "database/import/VectorHeadlessImport.h"

#include "database/import/DbcImporter.h"
#include "database/import/UefImport.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "platform/WriteTarget.h"

#include <QFileInfo>

QString PresetImportByteOrder()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString order = store->m_strImportByteOrder.toUpper();
    if (store->m_bMixedByteOrder != 0 || order == QLatin1String("INTEL"))
        return QStringLiteral("Intel");
    if (store->m_bDbcImport == 0)
        return order == QLatin1String("MOTOROLA") ? QStringLiteral("Motorola") : QStringLiteral("Intel");
    if (order == QLatin1String("MOTOROLA") && store->m_nMotorolaVariant == 2)
        return QStringLiteral("Motorola");
    return QStringLiteral("DU-Vavezar");
}

namespace {

// Every frame of the source was left out: the database is not written (one already at the target stays as it
// was), and what was left out is the run's.
int ImportedNothing(const QString &source, const ImportLeftOutSignals &parsed, ImportLeftOutSignals &left,
                    QString *error)
{
    if (&left != &parsed)
        left = parsed;
    *error = QStringLiteral("no frame of %1 can be imported: every one was left out, and no database was written")
                 .arg(source);
    return kImportedNothing;
}

} // namespace

int RunHeadlessImport(const QString &source, const QString &target, QString *error, ImportLeftOutSignals *leftOut)
{
    ImportLeftOutSignals none;
    ImportLeftOutSignals &left = leftOut != nullptr ? *leftOut : none;
    left = ImportLeftOutSignals();
    const QString suffix = QFileInfo(source).suffix().toLower();
    // The target is replaced only when it is another file than the source and one that may be written.
    // Both are compared as the write reaches them: a link (also one to a file not there yet) is followed.
    const QFileInfo targetInfo(target);
    if (platform::SameFile(target, source)) {
        *error = QStringLiteral("the target %1 is the source file").arg(target);
        return 0;
    }
    QString why;
    if (target.isEmpty() || platform::ExamineWriteTarget(target, &why) == platform::WriteTargetKind::Refused) {
        // A FIFO or a device is no file to write; a name the system cannot reach (a folder on the way that is not
        // there or may not be searched, a loop of links, a folder as the target) is refused with the system's
        // reason.
        *error = why == QLatin1String("not a regular file") || why.isEmpty()
                     ? QStringLiteral("the target %1 is not a regular file").arg(target)
                     : QStringLiteral("the target %1 cannot be written: %2").arg(target, why);
        return 0;
    }
    // Read-only by its mode: refused whoever runs the import, even one with the rights to write it anyway.
    if (targetInfo.exists() && (!targetInfo.isWritable() || !(targetInfo.permissions() & QFileDevice::WriteOwner))) {
        *error = QStringLiteral("the target %1 is read-only").arg(target);
        return 0;
    }
    if (suffix == QLatin1String("dbc")) {
        CDbcImporter dbc;
        if (!dbc.ParseFile(source, target)) {
            *error = QStringLiteral("the DBC file %1 could not be read").arg(source);
            return 0;
        }
        // Every frame left out: nothing is written. (A file that describes no frame at all gives its empty
        // database, as it says.)
        if (dbc.pFrameHead == nullptr && dbc.ParseLeftOut().Any())
            return ImportedNothing(source, dbc.ParseLeftOut(), left, error);
        dbc.AssignDefaultDataTypes();
        g_strDbByteOrder = PresetImportByteOrder();
        const int written = dbc.RunImport(target);
        left = dbc.LeftOut();
        if (!written) {
            *error = QStringLiteral("the database %1 could not be generated").arg(target);
            return 0;
        }
        return 1;
    }
    if (suffix == QLatin1String("txt")) {
        CVectorTxtImporter txt;
        if (!txt.ParseFile(source, target)) {
            *error = QStringLiteral("the text report %1 could not be read").arg(source);
            return 0;
        }
        if (txt.pFrameHead == nullptr && txt.ParseLeftOut().Any())
            return ImportedNothing(source, txt.ParseLeftOut(), left, error);
        g_strDbByteOrder = PresetImportByteOrder();
        const int written = txt.RunImport(target);
        left = txt.m_leftOut;
        if (!written) {
            *error = QStringLiteral("the database %1 could not be generated").arg(target);
            return 0;
        }
        return 1;
    }
    if (suffix == QLatin1String("uef")) {
        // One database per subnet, named after the target ("<target>_<SUBNET>.mdb").
        CUefImport &uef = CUefImport::Instance();
        if (!uef.ParseFile(source, target)) {
            *error = QStringLiteral("the UEF file %1 could not be read").arg(source);
            return 0;
        }
        g_strDbByteOrder = PresetImportByteOrder();
        const int written = uef.RunImport(target);
        left = uef.m_leftOut;
        if (!written) {
            *error = QStringLiteral("the databases of %1 could not be generated").arg(target);
            return 0;
        }
        if (COzmGlobalsMgr::GetInstance()->m_bDbGenerated != 1) {
            if (left.Any())
                return ImportedNothing(source, left, left, error);
            *error = QStringLiteral("the UEF file %1 holds no subnet with frames: no database was written").arg(source);
            return 0;
        }
        return 1;
    }
    if (suffix == QLatin1String("ldf")) {
        // A LIN description always gives one Intel database; the parser has told what it could not read.
        LDFParser ldf;
        const bool parsed = ldf.Parse(source);
        // A file whose every frame was left out is refused by the parse as one of no frames: nothing is imported,
        // for the reasons it names.
        if (!parsed && ldf.everyFrameLeftOut)
            return ImportedNothing(source, ldf.ParseLeftOut(), left, error);
        if (!parsed) {
            *error = QStringLiteral("the LDF file %1 could not be read").arg(source);
            return 0;
        }
        if (ldf.frames.isEmpty()) {
            const ImportLeftOutSignals parsed = ldf.ParseLeftOut();
            if (parsed.Any())
                return ImportedNothing(source, parsed, left, error);
            *error = QStringLiteral("the LDF file %1 lists no frame a database takes: none was written").arg(source);
            return 0;
        }
        if (!ldf.GenerateDatabase(target, nullptr, &left)) {
            *error = QStringLiteral("the database %1 could not be generated").arg(target);
            return 0;
        }
        if (!QFileInfo::exists(target)) {
            *error = QStringLiteral("the LDF file %1 lists no frame a database takes: none was written").arg(source);
            return 0;
        }
        return 1;
    }
    *error = QStringLiteral("%1: not a DBC file (.dbc), a Vector text report (.txt), a UEF file (.uef) or a LIN "
                            "description file (.ldf)")
                 .arg(source);
    return 0;
}
