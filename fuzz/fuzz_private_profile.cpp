// Any bytes as an INI file: every read and one write of each section must work without a fault, and a write must
// leave every other section readable as before.
#include "FuzzSupport.h"

#include "platform/PrivateProfile.h"

#include <cstdint>
#include <cstdlib>

namespace {
QString FilePath()
{
    static const QString path = fuzz_support::ScratchPath(QStringLiteral("input.ini"));
    return path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_support::QuietStart();
    // The driver rewrites one file thousands of times a second; with the default window every read would go back
    // to the disk and the run would measure the file system instead of the parser and writer.
    platform::PrivateProfile::SetRecentWindowForTest(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_support::WriteInput(FilePath(), data, size))
        return 0;
    platform::PrivateProfile::ClearCache();
    platform::PrivateProfile ini(FilePath());
    const QStringList sections = ini.GetSectionNames();
    for (const QString &s : sections) {
        for (const QString &k : ini.GetSectionKeys(s)) {
            (void)ini.GetString(s, k, QStringLiteral(" "), 7);
            (void)ini.GetInt(s, k, -1);
        }
        (void)ini.GetSection(s);
    }
    if (!sections.isEmpty()) {
        // Writing one key must not change what the other sections say.
        QList<QList<platform::ProfileEntry>> before;
        for (const QString &s : sections)
            before.append(ini.GetSection(s));
        if (ini.WriteString(sections.first(), QStringLiteral("FuzzKey"), QStringLiteral("1"))) {
            for (int i = 1; i < sections.size(); ++i) {
                if (sections[i].compare(sections.first(), Qt::CaseInsensitive) == 0)
                    continue;
                const QList<platform::ProfileEntry> after = ini.GetSection(sections[i]);
                if (after.size() != before[i].size())
                    std::abort();
            }
            if (ini.GetString(sections.first(), QStringLiteral("FuzzKey"), QStringLiteral("x")) != QStringLiteral("1"))
                std::abort();
        }
    }
    (void)ini.GetString(QStringLiteral("TCP_IP"), QStringLiteral("IP1"), QStringLiteral("192"));
    return 0;
}
