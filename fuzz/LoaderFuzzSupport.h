#pragma once
// Shared part of the buffer file and foreign log fuzz targets: the input becomes a file, the frame store holds three
// known frames before the load, and a load that fails must leave those frames exactly as they were.
#include "FuzzSupport.h"
#include "StoreFuzzSupport.h"

#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <vector>

namespace fuzz_support {

// A headless view: the loaders' view hooks do nothing.
class QuietView : public CTavorlinViewCore {};

// Writes the input to a file named with extension, fills the store, runs load, and checks the store afterwards.
inline void RunLoader(const uint8_t *data, size_t size, const char *extension,
                      const std::function<bool(CTavorlinViewCore &, const QString &)> &load)
{
    // One file per process (each program reads one extension), named once.
    static const QString path = ScratchPath(QStringLiteral("input.") + QString::fromLatin1(extension));
    if (!WriteInput(path, data, size))
        return;
    ResetProgramGlobalsForTest();
    FillStore(64); // small, so full and wrapping stores are reached too
    const std::vector<HeldRecord> before = HeldRecords();

    QuietView view;
    const bool loaded = load(view, path);
    if (!loaded && HeldRecords() != before)
        std::abort(); // a failed load lost or changed frames already held
    FreeStores();
    // Deliver what the input posted (deferred deletes, queued calls) without polling the system for events.
    QCoreApplication::sendPostedEvents();
}

} // namespace fuzz_support
