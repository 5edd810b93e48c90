#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One copy of TavoComp per user. The copy that runs holds a lock file and a local server of the user's own
// (named "TavoComp-" and the user's numeric id), through which the main program asks it to close: a client writes
// "close" and a line feed; the window closes as by its close box, save prompt included, and the answer is "closed"
// or, when the window stays open, "kept".
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The name of the user's editor; TAVOCOMP_INSTANCE_NAME in the environment names another (the tests' own).
    static QString Name();

    // True when no other copy runs: this one then holds the lock and takes close requests. A lock or a socket
    // left by a copy that was killed is taken over.
    bool Claim();

    // Asked on a close request; true when the window closed.
    void SetCloseHandler(std::function<bool()> close);

private:
    void OnConnection();
    void OnRequest(QLocalSocket *socket);

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<bool()> m_close;
};
