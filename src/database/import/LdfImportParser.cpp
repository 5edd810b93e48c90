/*
 * Holds the import's own LDF parser and builds the proposed database name, for which the protocol
 * version is read from the file's header ahead of the full parse.
 */
#include "database/import/LdfImportParser.h"

#include "platform/RegularFile.h"

#include <QFileInfo>

LDFParser g_LdfImportParser;

QString LdfProposedDatabaseName(const QString &ldfPath, const QString &protocolVersion)
{
    QString version = protocolVersion;
    version.replace(QLatin1Char('.'), QLatin1Char('_'));
    // Only the last suffix is cut, so body.v2.ldf with version 2.1 gives body.v2_2_1.mdb; an empty
    // version still leaves the underscore, as in body_.mdb.
    return QFileInfo(ldfPath).completeBaseName() + QLatin1Char('_') + version + QStringLiteral(".mdb");
}

QString LdfFileProtocolVersion(const QString &ldfPath)
{
    QByteArray bytes;
    // A device file or a FIFO is not read; neither is a missing file.
    if (platform::ReadRegularFile(ldfPath, &bytes) != platform::RegularFileStatus::Ok)
        return QString();
    // Copied before CheckLdfFile runs, since the check reports through these globals and not only
    // through the header passed to it.
    const QStringList descriptions = g_LdfErrorDescriptions;
    const QStringList types = g_LdfErrorTypes;
    const int warnings = g_bLdfWarnings;
    const int errors = g_bLdfErrors;
    const uint8_t j2602 = g_bLdfJ2602;
    const float version = g_fLdfProtocolVersion;
    LdfHeader header;
    qsizetype end = 0;
    // LIN description files are plain 8-bit text.
    CheckLdfFile(header, LdfTextWithoutComments(QString::fromLatin1(bytes)), &end);
    g_LdfErrorDescriptions = descriptions;
    g_LdfErrorTypes = types;
    g_bLdfWarnings = warnings;
    g_bLdfErrors = errors;
    g_bLdfJ2602 = j2602;
    g_fLdfProtocolVersion = version;
    return header.protocolVersion;
}
