#include "app/SingleInstance.h"

#include "platform/ResString.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <unistd.h>

namespace {
const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "ok\n";
// After "ok", the holder's place: "where " and one line. An older holder answers "ok" alone.
const QByteArray kWhere = "where ";

// The place line of an answer, once it is whole; empty while it is not (or when the answer has none).
bool ReadWhere(const QByteArray &answer, QString *where)
{
    const qsizetype at = answer.indexOf(kRaised);
    if (at < 0)
        return false;
    const QByteArray rest = answer.mid(at + kRaised.size());
    if (!rest.startsWith(kWhere))
        return false;
    const qsizetype end = rest.indexOf('\n');
    if (end < 0)
        return false;
    *where = QString::fromUtf8(rest.mid(kWhere.size(), end - kWhere.size())).trimmed();
    return true;
}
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
                    QString where = m_strWhere;
                    where.replace(QLatin1Char('\n'), QLatin1Char(' '));
                    s->write(kRaised + kWhere + where.toUtf8() + '\n');
                    s->flush();
                    emit raiseRequested();
                });
            }
        });
        return First;
    }
    // Another copy holds the lock; it may still be starting its server, so keep trying until the time is up.
    m_nOtherPid = 0;
    m_strOtherWhere.clear();
    QString host, application;
    if (!lock->getLockInfo(&m_nOtherPid, &host, &application))
        m_nOtherPid = 0;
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
            QString where;
            // The answer is read until its place line is whole, or the holder closes or the time is up (an
            // older holder sends "ok" alone and closes).
            while (!ReadWhere(answer, &where) && timer.elapsed() < waitMs) {
                if (!socket.waitForReadyRead(left()))
                    break;
                answer += socket.readAll();
            }
            m_strOtherWhere = where;
            return RaisedOther;
        }
        QThread::msleep(20);
    }
    return OtherRunning;
}

void CSingleInstance::SetWhere(const QString &where)
{
    m_strWhere = where;
}

QString CSingleInstance::OtherCopyPlace() const
{
    QStringList parts;
    if (m_nOtherPid > 0)
        parts << QStringLiteral("process %1").arg(m_nOtherPid);
    if (!m_strOtherWhere.isEmpty())
        parts << QStringLiteral("on ") + m_strOtherWhere;
    return parts.join(QLatin1Char(' '));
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
