// Any bytes as an older binary configuration file, loaded as the start-up and File > Load load it: the whole file
// is read first, so a file that is refused must leave the working configuration exactly as it was; one that is
// loaded saves as an XML configuration that loads again.
#include "ConfigFuzzSupport.h"

#include "config/BinaryConfigLoad.h"
#include "config/XMLSaveLoad.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "mainframe/ConfigFilePath.h"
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
    static const QString path = fuzz_support::ScratchPath("config.tvl");
    if (!fuzz_support::WriteBytes(path, fuzz_support::Bytes(data, size)))
        return 0;
    ResetProgramGlobalsForTest();
    CDbMgr::GetInstance()->InitSlotNames(12);
    g_pszConfigFilePath = path;

    const QByteArray before = SaveText();
    const BinaryLoadResult r = LoadBinaryConfiguration(path);
    if (r != BinaryLoadResult::Loaded && r != BinaryLoadResult::ViewMissing) {
        if (SaveText() != before)
            std::abort(); // a refused file changed the working configuration
        return 0;
    }
    CXMLSaveLoad again;
    if (again.LoadConfigurationBytes(SaveText()) != kConfigLoaded)
        std::abort(); // what the loaded file saves is no configuration
    return 0;
}
