#pragma once
// The program block editor and compiler is a program of its own. Open Editor starts it on the source of the chosen
// program block; an editor that this program started before is closed first, so only one of ours is open.
#include <QPointer>
#include <QProcess>
#include <QString>

// The source of a program block: the file's own suffix replaced by ".psf" ("rel.2/demo.out" gives
// "rel.2/demo.psf", a name without a suffix gets ".psf" added); an empty path stays empty.
QString PgmBlockSourcePath(const QString &programPath);

class CPgmBlockEditor {
public:
    static CPgmBlockEditor &Instance();

    // The editor's executable; by default "tavocomp" beside this program's own executable.
    QString Program() const;
    // Another executable to start in its place (empty: the default again).
    void SetProgram(const QString &path);

    // Closes the editor this program started, when it still runs, then starts the editor with the source path as
    // its one argument (no argument when it is empty). False when the editor cannot be started.
    bool Open(const QString &sourcePath);
    // The editor this program started last, while that process object exists.
    QProcess *Started() const { return m_pProcess; }

private:
    void CloseStarted();

    QString m_strProgram;
    QPointer<QProcess> m_pProcess;
};
