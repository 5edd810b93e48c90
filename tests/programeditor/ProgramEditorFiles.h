#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>
#include <string>

// Files of the program editor's tests: the hand-made fixtures and the bytes of what the model wrote.
inline QString FixturePath(const char *name)
{
    return QStringLiteral(TAVOCOMP_FIXTURE_DIR "/") + QLatin1String(name);
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray("<unreadable>");
    }
    return file.readAll();
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Texts in the tests are written with \r and \n; QString's own printing is unreadable in failure messages.
inline std::string Show(const QString &text)
{
    return text.toStdString();
}

// Failure messages show texts as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
