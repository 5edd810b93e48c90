// Any bytes as a diagnostic configuration file (".cfg"): every diagnostic service reads its settings from it as a
// configuration load makes them. What the services then save reads back and saves to the same file.
#include "ConfigFuzzSupport.h"

#include "diagnostics/DiagServiceTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    CreateDiagServiceObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString input = fuzz_support::ScratchPath("diag.cfg");
    static const QString first = fuzz_support::ScratchPath("diag-saved.cfg");
    static const QString second = fuzz_support::ScratchPath("diag-again.cfg");
    if (!fuzz_support::WriteBytes(input, fuzz_support::Bytes(data, size)))
        return 0;
    platform::PrivateProfile::ClearCache();
    LoadAllDiagServiceSettings(input);

    QFile::remove(first);
    QFile::remove(second);
    SaveAllDiagServiceSettings(first);
    LoadAllDiagServiceSettings(first);
    SaveAllDiagServiceSettings(second);
    if (fuzz_support::ReadBytes(first) != fuzz_support::ReadBytes(second))
        std::abort();
    return 0;
}
