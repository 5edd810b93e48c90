// Any bytes as a diagnostic configuration file (".cfg"): every diagnostic service reads its settings from it as a
// configuration load makes them. (No save per input: a save writes its keys one by one, each through a read and
// rewrite of the whole file, and takes seconds in this build.)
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
    if (!fuzz_support::WriteBytes(input, fuzz_support::Bytes(data, size)))
        return 0;
    platform::PrivateProfile::ClearCache();
    LoadAllDiagServiceSettings(input);
    return 0;
}
