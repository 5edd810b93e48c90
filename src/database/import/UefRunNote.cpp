/*
 * Ties a database on disk to the import run that wrote it, using a small text file beside the
 * targets. Nothing is cached: each call goes back to the folder, so an answer holds only for that
 * moment. The notice works backwards from a database to the notes in its folder, recovers each
 * base from the note's name, then compares the note's list with the databases present.
 */
#include "database/import/UefRunNote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace uefnote {

namespace {

const QLatin1String kNoteEnd(".subnets-importing");

QString Listed(const QStringList &names)
{
    return names.isEmpty() ? QCoreApplication::translate("CDbImporter", "none") : names.join(QStringLiteral(", "));
}

} // namespace

QString NotePath(const QString &targetBase)
{
    const QFileInfo base(targetBase);
    return base.path() + QStringLiteral("/.") + base.fileName() + kNoteEnd;
}

bool IsOwnOrAbsent(const QString &path)
{
    const QFileInfo info(path);
    // The link test comes first because exists() follows links: a dangling link would otherwise
    // pass as an absent name.
    return !info.isSymLink() && (!info.exists() || info.isFile());
}

std::optional<QStringList> ReadNote(const QString &targetBase)
{
    const QString path = NotePath(targetBase);
    QFile note(path);
    // isFile() turns away the absent name that IsOwnOrAbsent lets through.
    if (!QFileInfo(path).isFile() || !IsOwnOrAbsent(path) || !note.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList names;
    // A closing newline leaves an empty last piece, skipped here; any folder part is dropped so
    // that names compare with those of SubnetDatabases.
    for (const QByteArray &line : note.readAll().split('\n'))
        if (!line.isEmpty())
            names << QFileInfo(QString::fromUtf8(line)).fileName();
    return names;
}

QStringList SubnetDatabases(const QString &targetBase)
{
    const QFileInfo base(targetBase);
    return QDir(base.path()).entryList({base.fileName() + QStringLiteral("_*.mdb")}, QDir::Files, QDir::Name);
}

QString EarlierImportNotice(const QString &path)
{
    const QFileInfo database(path);
    const QDir folder = database.absoluteDir();
    QStringList told;
    // Names with a leading dot count as hidden on Unix, so without QDir::Hidden no note would be
    // listed there.
    for (const QString &noteName :
         folder.entryList({QStringLiteral(".*") + kNoteEnd}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // ".car.subnets-importing" gives "car"; "..subnets-importing" gives an empty base.
        const QString baseName = noteName.mid(1, noteName.size() - 1 - kNoteEnd.size());
        if (baseName.isEmpty())
            continue;
        const QString base = folder.filePath(baseName);
        const std::optional<QStringList> ofThatRun = ReadNote(base);
        const QStringList subnets = SubnetDatabases(base);
        // Several notes can pass: "car_x_CAN.mdb" matches both base "car" and base "car_x".
        if (!ofThatRun || !subnets.contains(database.fileName()))
            continue;
        QStringList before;
        for (const QString &name : subnets)
            if (!ofThatRun->contains(name))
                before << name;
        const QString text =
            ofThatRun->contains(database.fileName())
                ? QCoreApplication::translate("CDbImporter",
                                              "An import of %1 ended part way: its subnet databases (%2) are of that "
                                              "import, the others beside them (%3) of an import before it. This "
                                              "database, %4, is of that import.")
                : QCoreApplication::translate("CDbImporter",
                                              "An import of %1 ended part way: its subnet databases (%2) are of that "
                                              "import, the others beside them (%3) of an import before it. This "
                                              "database, %4, is of the import before it.");
        // One arg() call fills all four places at once, so a "%1" inside a file name stays text.
        told << text.arg(baseName, Listed(*ofThatRun), Listed(before), database.fileName());
    }
    return told.join(QLatin1Char('\n'));
}

} // namespace uefnote
