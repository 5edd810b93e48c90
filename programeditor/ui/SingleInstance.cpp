#include "ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::Name()
{
    const QString name = qEnvironmentVariable("TAVOCOMP_INSTANCE_NAME");
    if (!name.isEmpty()) {
        return name;
    }
    return QStringLiteral("TavoComp-") + QString::number(getuid());
}

bool SingleInstance::Claim()
{
    m_lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(Name() + QStringLiteral(".lock")));
    // A lock of a process that no longer runs is stale and taken over by tryLock.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    QLocalServer::removeServer(Name());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    // Without the server the editor still runs as the only copy; it cannot be asked to close, only found.
    m_server->listen(Name());
    return true;
}

void SingleInstance::SetCloseHandler(std::function<bool()> close)
{
    m_close = std::move(close);
}

void SingleInstance::OnConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnRequest(socket); });
        if (socket->canReadLine()) {
            OnRequest(socket);
        }
    }
}

void SingleInstance::OnRequest(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().trimmed();
        if (request != "close") {
            continue;
        }
        const bool closed = m_close && m_close();
        if (closed) {
            // The copy that the asker starts next must find the user's editor free at once, though this process
            // has still to end: the lock and the server name go first, the answer after them.
            m_server->close();
            m_lock->unlock();
        }
        socket->write(closed ? "closed\n" : "kept\n");
        socket->flush();
        if (closed) {
            // The program ends with the window: the answer must be out before it does.
            socket->waitForBytesWritten(-1);
            socket->disconnectFromServer();
            return;
        }
    }
}
