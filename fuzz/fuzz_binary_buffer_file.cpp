// Any bytes as a .bin file for one reader; see LoaderFuzzSupport.h for what must hold.
#include "LoaderFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_support::RunLoader(data, size, "bin", [](CTavorlinViewCore &view, const QString &path) {
        return view.ReadBinaryBufferFile(path);
    });
    return 0;
}
