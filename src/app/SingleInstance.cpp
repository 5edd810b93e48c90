#include "app/SingleInstance.h"

#include "platform/ResString.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

namespace {
const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "ok\n";
} // namespace

CSingleInstance::CSingleInstance(QObject *parent) : QObject(parent) {}

CSingleInstance::~CSingleInstance()
{
    Release();
}

QString CSingleInstance::InstanceName()
{
    return platform::ResString(128).section(QLatin1Char('\n'), 0, 0) + QStringLiteral(" Class");
}

QString CSingleInstance::PerUserName(const QString &name)
{
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return safe + QStringLiteral("-") + QString::number(uint(::getuid()));
}

CSingleInstance::Result CSingleInstance::Acquire(const QString &name, int waitMs)
{
    Release();
    const QString key = PerUserName(name);
    auto lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(key + QStringLiteral(".lock")));
    lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (lock->tryLock(0)) {
        m_pLock = std::move(lock);
        QLocalServer::removeServer(key); // a socket file left by a copy that died
        m_pServer = new QLocalServer(this);
        m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
        m_pServer->listen(key);
        connect(m_pServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_pServer->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (!s->readAll().contains(kRaise))
                        return;
                    s->write(kRaised);
                    s->flush();
                    emit raiseRequested();
                });
            }
        });
        return First;
    }
    // Another copy holds the lock; it may still be starting its server, so keep trying until the time is up.
    QElapsedTimer timer;
    timer.start();
    auto left = [&timer, waitMs] { return int(std::max<qint64>(1, waitMs - timer.elapsed())); };
    while (timer.elapsed() < waitMs) {
        QLocalSocket socket;
        socket.connectToServer(key);
        if (socket.waitForConnected(left())) {
            socket.write(kRaise);
            socket.waitForBytesWritten(left());
            QByteArray answer;
            while (!answer.contains(kRaised) && timer.elapsed() < waitMs) {
                if (!socket.waitForReadyRead(left()))
                    break;
                answer += socket.readAll();
            }
            return RaisedOther;
        }
        QThread::msleep(20);
    }
    return OtherRunning;
}

void CSingleInstance::Release()
{
    if (m_pServer != nullptr) {
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
    if (m_pLock) {
        m_pLock->unlock();
        m_pLock.reset();
    }
}
