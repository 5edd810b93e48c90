#pragma once
// Runs a test body under a German numeric locale (decimal comma). The locale is built into a temporary folder
// with localedef when the system has none; without the locale sources the test is skipped.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>

namespace testing_support {

class GermanNumericLocale {
public:
    GermanNumericLocale()
    {
        if (Try("de_DE.UTF-8") || Try("de_DE.utf8") || Try("de_DE"))
            return;
        static std::unique_ptr<QTemporaryDir> dir;
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), dir->path() + QStringLiteral("/de_DE.UTF-8")});
            qputenv("LOCPATH", dir->path().toLocal8Bit());
        }
        Try("de_DE.UTF-8");
    }
    ~GermanNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
    GermanNumericLocale(const GermanNumericLocale &) = delete;
    GermanNumericLocale &operator=(const GermanNumericLocale &) = delete;

    // True when the process now formats numbers with a decimal comma.
    bool active() const { return m_active; }

private:
    bool Try(const char *name)
    {
        if (std::setlocale(LC_NUMERIC, name) == nullptr)
            return false;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        m_active = buf[1] == ',';
        return m_active;
    }
    bool m_active = false;
};

} // namespace testing_support
