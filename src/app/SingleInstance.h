#pragma once
// One running copy per user. The first copy holds a lock file and a local server under the instance name; a
// second start finds the lock held, asks the first copy (through its server) to bring its main window to the
// front, and ends. A lock left by a copy that died is taken over.
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    enum Result {
        First,       // this copy holds the instance
        RaisedOther, // another copy holds it and was asked to come to the front
        OtherRunning // another copy holds it and could not be reached
    };

    explicit CSingleInstance(QObject *parent = nullptr);
    ~CSingleInstance() override;

    // The instance name: string 128 up to its first line feed, followed by " Class".
    static QString InstanceName();
    // Takes the instance of name (made per user). waitMs bounds the wait for the other copy's answer.
    Result Acquire(const QString &name, int waitMs = 3000);
    // Gives the instance up (the lock and the server go).
    void Release();
    bool IsHeld() const { return m_pLock != nullptr; }

    // What the holder tells a second start about where it runs (its display), one line.
    void SetWhere(const QString &where);
    // After an Acquire that found another copy: where that copy runs as far as it is known: "process 4711 on
    // display :1" (its process from the lock, its display from its answer), "process 4711" when it did not answer.
    QString OtherCopyPlace() const;

signals:
    // A second start asked this copy to come to the front.
    void raiseRequested();

private:
    static QString PerUserName(const QString &name);
    std::unique_ptr<QLockFile> m_pLock;
    QLocalServer *m_pServer = nullptr;
    QString m_strWhere;      // told to a second start
    qint64 m_nOtherPid = 0;  // the other copy's process, from its lock (0: not known)
    QString m_strOtherWhere; // the other copy's answer
};
