#pragma once
// A language in which every text of the named windows differs from its English source: the source between two
// marks. Installed for the object's life; the English "language" installs nothing.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace testing_support {

class MarkedLanguage : public QTranslator {
public:
    MarkedLanguage(const char *open, const char *close, QStringList contexts)
        : m_open(QString::fromUtf8(open)), m_close(QString::fromUtf8(close)), m_contexts(std::move(contexts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~MarkedLanguage() override { QCoreApplication::removeTranslator(this); }
    MarkedLanguage(const MarkedLanguage &) = delete;
    MarkedLanguage &operator=(const MarkedLanguage &) = delete;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (context == nullptr || sourceText == nullptr || !m_contexts.contains(QString::fromUtf8(context)))
            return {};
        return m_open + QString::fromUtf8(sourceText) + m_close;
    }

private:
    QString m_open, m_close;
    QStringList m_contexts;
};

struct Language {
    const char *name;
    const char *open, *close; // nullptr: English
    std::unique_ptr<MarkedLanguage> Install(const QStringList &contexts) const
    {
        return open == nullptr ? nullptr : std::make_unique<MarkedLanguage>(open, close, contexts);
    }
    QString Shown(const QString &english) const
    {
        return open == nullptr ? english : QString::fromUtf8(open) + english + QString::fromUtf8(close);
    }
};

inline const Language kLanguages[] = {
    {"English", nullptr, nullptr}, {"German", "«", "» (de)"}, {"Japanese", "「", "」"}};

} // namespace testing_support
