// Runs part of a test under one of the program's languages: the translator of an embedded translation file
// (":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm") is installed for the object's life. For test
// executables with the user interface (the registration of the embedded files lives in the shell).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <memory>

void InitTranslationResources();

namespace testing_support {

class ScopedLanguage {
public:
    explicit ScopedLanguage(const char *qmFile)
    {
        if (qmFile == nullptr)
            return;
        InitTranslationResources();
        m_pTranslator = std::make_unique<QTranslator>();
        m_bLoaded = m_pTranslator->load(QString::fromLatin1(qmFile));
        if (m_bLoaded)
            QCoreApplication::installTranslator(m_pTranslator.get());
    }
    ~ScopedLanguage()
    {
        if (m_bLoaded)
            QCoreApplication::removeTranslator(m_pTranslator.get());
    }
    ScopedLanguage(const ScopedLanguage &) = delete;
    ScopedLanguage &operator=(const ScopedLanguage &) = delete;
    bool Loaded() const { return m_pTranslator == nullptr || m_bLoaded; }

private:
    std::unique_ptr<QTranslator> m_pTranslator;
    bool m_bLoaded = false;
};

} // namespace testing_support
