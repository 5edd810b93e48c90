// Any bytes from the device: fed into the receive ring of a Korvane client in the splits the input chooses, either
// from a fresh connection (login and configuration stages first) or on a configured link with monitoring online.
// The client must never fault, never spin, and keep the frames already stored.
#include "FuzzSupport.h"

#include "device/KorReceiveRing.h"
#include "device/VXKorvane.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::QuietStart();
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    ResetProgramGlobalsForTest();
    const uint8_t mode = data[0];
    const uint8_t split = data[1];
    data += 2;
    size -= 2;

    auto dev = std::make_unique<CVXKorvane>();
    if (mode & 1)
        dev->SetLinkFlags();
    CKorReceiveRing ring;
    // Chunk sizes from 1 to 256 bytes, cycling through the split byte's bits, so headers and bodies are cut anywhere.
    size_t off = 0;
    unsigned turn = 0;
    while (off < size) {
        size_t n = size_t((split >> (turn % 8)) & 0x1F) * 8 + 1 + (turn % 7);
        if (n > size - off)
            n = size - off;
        if (ring.Put(data + off, uint32_t(n)) != 1) {
            // A full ring: the client has to make room first.
            dev->OnReceiveData(&ring);
            if (ring.Put(data + off, uint32_t(n)) != 1)
                break;
        }
        dev->OnReceiveData(&ring);
        off += n;
        ++turn;
    }
    dev->OnReceiveData(&ring);
    dev.reset();
    QCoreApplication::processEvents();
    return 0;
}
