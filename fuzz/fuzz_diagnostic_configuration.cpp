// Any bytes as a diagnostic configuration file (".cfg"): every diagnostic service reads its settings from it as a
// configuration load makes them, and what the services then save reads back.
#include "ConfigFuzzSupport.h"

#include "diagnostics/DiagServiceTable.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    CreateDiagServiceObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString input = fuzz_support::ScratchPath("diag.cfg");
    static const QString saved = fuzz_support::ScratchPath("diag-saved.cfg");
    if (!fuzz_support::WriteBytes(input, fuzz_support::Bytes(data, size)))
        return 0;
    platform::PrivateProfile::ClearCache();
    LoadAllDiagServiceSettings(input);
    // A save writes its keys one by one, so one save per input. (An entry the services could not read is written
    // empty and reads back as its default: the bytes of a second save are no invariant.)
    QFile::remove(saved);
    SaveAllDiagServiceSettings(saved);
    platform::PrivateProfile::ClearCache();
    LoadAllDiagServiceSettings(saved);
    return 0;
}
