// Any bytes as a transmit frame table file (".tft"): the reader of File > Open and the row reader of a loaded
// configuration. A refused file changes nothing; a table that was read writes a file that reads back as the same rows.
#include "ConfigFuzzSupport.h"

#include "app/TavorlinApp.h"
#include "platform/Archive.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TftFile.h"
#include "transmit/TftRows.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"

#include <QBuffer>

#include <cstdlib>

namespace {

// The view rows after the save writes them (stored form) and the reader reads that file; the reader must take it.
std::vector<tft::RowTexts> SavedAndReadBack(const std::vector<tft::RowTexts> &viewRows)
{
    std::vector<tft::RowTexts> stored;
    for (const tft::RowTexts &r : viewRows)
        stored.push_back(tft::ToStoredForm(r));
    const tft::FileLoad back = tft::ReadTableFile(tft::WriteTableFile(stored, false));
    if (back.status != tft::LoadStatus::Ok)
        std::abort(); // a table the program wrote does not open again
    return back.rows;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzz_support::ScratchPath("table.tft");
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    if (!fuzz_support::WriteBytes(path, bytes))
        return 0;
    ResetProgramGlobalsForTest();
    CTavorlinAppTransmit &tx = TheAppTransmit();
    tx.m_astrTftImage = QStringList{QStringLiteral("held")};
    tx.m_nTftImageRows = 1;

    const tft::FileLoad load = tft::ReadTableFile(bytes);
    const bool loaded = tft::LoadTableFile(path, true);
    if (loaded != (load.status == tft::LoadStatus::Ok))
        std::abort();
    if (!loaded && (tx.m_astrTftImage != QStringList{QStringLiteral("held")} || tx.m_nTftImageRows != 1))
        std::abort(); // a refused file changed the table
    if (loaded) {
        // What the program saves of a table it read opens again with as many rows; from the second save on
        // (the first may lose texts outside the 8-bit code page) the rows read back as they were written.
        const std::vector<tft::RowTexts> once = SavedAndReadBack(load.rows);
        if (once.size() != load.rows.size() || SavedAndReadBack(once) != once)
            std::abort();
    }

    // The rows of a configuration's table file, read as the load reads them.
    // It takes exactly the rows the view's reader takes, or none.
    const bool taken = TheApp().ReadTftRows(bytes);
    if (taken != loaded || tft::ListRowCount() != (taken ? int(load.rows.size()) : 0))
        std::abort();
    return 0;
}
