// Any bytes as an XML configuration file: the load as File > Load makes it (with the opening of its views), the
// reading of every saved view and its placement, and the save. A refused file must leave the working configuration
// exactly as it was; what the save writes must load again.
#include "ConfigFuzzSupport.h"

#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/FramePlacement.h"
#include "mainframe/MainFrameState.h"
#include "platform/ProgramGlobals.h"

#include <cstdlib>

namespace {

QByteArray SaveText()
{
    CXMLSaveLoad xml;
    if (!xml.CreateDocument())
        std::abort();
    xml.WriteAllElements();
    xml.WriteOpenedViews();
    return xml.DocumentText().toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    CreateDiagServiceObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzz_support::ScratchPath("config.xml");
    if (!fuzz_support::WriteBytes(path, fuzz_support::Bytes(data, size)))
        return 0;
    ResetProgramGlobalsForTest();
    CDbMgr::GetInstance()->InitSlotNames(12);
    g_pszConfigFilePath = path;
    CTavorlinApp &app = TheApp();

    const QByteArray before = SaveText();
    const int r = app.LoadXmlConfiguration(path);
    // A file whose view could not open is loaded all the same; any other refusal changes nothing.
    if (r != kConfigLoaded && r != kConfigViewMissing) {
        if (SaveText() != before)
            std::abort(); // a refused file changed the working configuration
    }

    // The views a usable document names, read as the load reads them before each view opens.
    CXMLSaveLoad views;
    const bool usable =
        views.ReadConfigurationDocument(path) == kConfigLoaded && views.ApplyConfigurationDocument() == kConfigLoaded;
    // Only a document that loads can leave a view unopened; it then names at least one view.
    if (r == kConfigViewMissing && (!usable || views.CountOpenedViews() == 0))
        std::abort();
    if (usable) {
        const int n = views.CountOpenedViews();
        for (int i = 0; i < n && i < 64; ++i) {
            views.ReadOpenedView(i);
            (void)frame_placement::ParsePendingPlacement(g_strPendingPlacement);
        }
        const SavedPlacement &sp = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpStatisticsGraph;
        (void)frame_placement::PlacementRect(sp.nLeft, sp.nTop, sp.nRight, sp.nBottom, frame_placement::DefaultRect());
    }

    // What the save writes is a configuration: it loads again. (Its bytes are no invariant: the load relocates
    // the files a configuration names by what exists on the disk at that moment.)
    const QByteArray saved = SaveText();
    CXMLSaveLoad again;
    if (again.LoadConfigurationBytes(saved) != kConfigLoaded)
        std::abort();
    (void)SaveText();
    return 0;
}
