// Any bytes as an XML configuration file: what a load accepts is saved, loaded again from those bytes and saved
// once more; the second save is the first, byte for byte (the configuration the two loads made is the same).
#include "ConfigFuzzSupport.h"

#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/ProgramGlobals.h"

#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray SaveText()
{
    CXMLSaveLoad xml;
    Require(xml.CreateDocument());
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
    CXMLSaveLoad loader;
    if (loader.LoadConfigurationBytes(fuzz_support::Bytes(data, size)) != kConfigLoaded)
        return 0;
    const QByteArray first = SaveText();
    CXMLSaveLoad again;
    Require(again.LoadConfigurationBytes(first) == kConfigLoaded); // what Save wrote loads
    Require(SaveText() == first);                                  // and saves to the same bytes
    return 0;
}
