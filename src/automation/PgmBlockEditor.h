#pragma once
// The program block editor and compiler is a program of its own, one copy per user. Open Editor starts it on the
// source of the chosen program block; an editor that runs already, whoever started it, is asked to close first
// (through its own save prompt), and the new one is started only when it did.
#include <QPointer>
#include <QProcess>
#include <QString>

#include <functional>

class QLocalSocket;

// The source of a program block: the file's own suffix replaced by ".psf" ("rel.2/demo.out" gives
// "rel.2/demo.psf", a name without a suffix gets ".psf" added); an empty path stays empty.
QString PgmBlockSourcePath(const QString &programPath);

class CPgmBlockEditor {
public:
    enum class Outcome {
        Started,    // the editor runs on the source
        Kept,       // the running editor stayed open (its user cancelled the save prompt): nothing was started
        NotStarted, // the editor cannot be started
    };

    static CPgmBlockEditor &Instance();

    // The editor's executable; by default "tavocomp" beside this program's own executable.
    QString Program() const;
    // Another executable to start in its place (empty: the default again).
    void SetProgram(const QString &path);

    // The name under which the user's running editor takes requests: "TavoComp-" and the user's numeric id
    // (TAVOCOMP_INSTANCE_NAME in the environment names another).
    static QString EditorName();

    // Asks the running editor to close, then starts the editor with the source path as its one argument (no
    // argument when it is empty). Returns at once: the answer comes after the editor's save prompt, and Done is
    // called with the outcome on this thread.
    void Open(const QString &sourcePath, std::function<void(Outcome)> done);
    // The editor this program started last, while that process object exists.
    QProcess *Started() const { return m_pProcess; }

private:
    Outcome Start(const QString &sourcePath);

    QString m_strProgram;
    QPointer<QProcess> m_pProcess;
    QPointer<QLocalSocket> m_pAsking;
};
