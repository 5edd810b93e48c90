// Any bytes as a transmit frame table file (".tft"): what a load accepts is saved (rows and associated frames),
// loaded again and compared; the two loads give the same rows, the second holds the whole associated-frame block,
// and saving the second gives the bytes of the first save.
#include "ConfigFuzzSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "platform/ProgramGlobals.h"
#include "platform/Windows1252.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFile.h"
#include "transmit/TftRows.h"

#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The file the program writes of a loaded table: its rows in stored form and the associations the load gave.
QByteArray Save(const tft::FileLoad &load)
{
    tft::ApplyAssociations(load);
    std::vector<tft::RowTexts> stored;
    for (const tft::RowTexts &r : load.rows)
        stored.push_back(tft::ToStoredForm(r));
    return tft::WriteTableFile(stored, true);
}

// The file's strings are 8-bit; one read in the archive's wide form may hold characters the writer cannot write.
bool FitsTheFile(const tft::FileLoad &load)
{
    for (const tft::RowTexts &r : load.rows)
        for (const QString &t : r)
            if (!platform::FitsWindows1252(t))
                return false;
    for (const tft::AssocChannelData &ch : load.assoc)
        for (const tft::AssocEntryData &e : ch.aEntries)
            for (const QString *t : {&e.strData, &e.strReserved, &e.strFrameId, &e.strFrameName, &e.strProtocol})
                if (!platform::FitsWindows1252(*t))
                    return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    std::atexit([] { AssocFrameList::FreeAll(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AssocFrameList::FreeAll(); // before the reset forgets the lists
    ResetProgramGlobalsForTest();
    TheApp().m_nChannelCount = 12;
    for (int c = 0; c < 12; ++c)
        g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
    AssocFrameList::BuildAll();

    const tft::FileLoad loaded = tft::ReadTableFile(fuzz_support::Bytes(data, size));
    if (loaded.status != tft::LoadStatus::Ok)
        return 0;
    const QByteArray first = Save(loaded);
    const tft::FileLoad again = tft::ReadTableFile(first);
    Require(again.status == tft::LoadStatus::Ok); // what Save wrote opens
    Require(again.form == tft::FileForm::Ver301 && again.bAssocComplete);
    Require(again.rows.size() == loaded.rows.size());
    // The same rows, unless a text held a character the 8-bit file cannot: that one is written as "?" once.
    if (FitsTheFile(loaded))
        Require(again.rows == loaded.rows);
    Require(Save(again) == first); // and saves to the same bytes
    return 0;
}
