// Any bytes as an archive: the input's own bytes choose the sequence of typed reads, as the table-file readers make
// them. Every read either returns a value or throws ArchiveException; nothing else may happen.
#include "FuzzSupport.h"

#include "platform/Archive.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {
void ReadAll(platform::ArchiveReader &ar)
{
    for (int step = 0; step < 4096 && !ar.AtEnd(); ++step) {
        switch (ar.ReadU8() % 9) {
        case 0: (void)ar.ReadU16(); break;
        case 1: (void)ar.ReadI32(); break;
        case 2: (void)ar.ReadU64(); break;
        case 3: (void)ar.ReadFloat(); break;
        case 4: (void)ar.ReadDouble(); break;
        case 5: (void)ar.ReadBool(); break;
        case 6: (void)ar.ReadBytes(qsizetype(ar.ReadU8())); break;
        default: {
            const QString s = ar.ReadString();
            // What the writer makes of a string must read back as the same 8-bit text.
            platform::ArchiveWriter w;
            w.WriteString(s);
            platform::ArchiveReader back(w.Data());
            const QString again = back.ReadString();
            platform::ArchiveWriter w2;
            w2.WriteString(again);
            if (w2.Data() != w.Data())
                std::abort();
            break;
        }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_support::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    try {
        platform::ArchiveReader ar(bytes);
        ReadAll(ar);
    } catch (const platform::ArchiveException &) {
    }
    // The same bytes through a device (the form the file readers use).
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (buffer.open(QIODevice::ReadOnly)) {
        try {
            platform::ArchiveReader ar(&buffer);
            ReadAll(ar);
        } catch (const platform::ArchiveException &) {
        }
    }
    return 0;
}
