#include "database/import/ImporterHolder.h"

#include "app/OwnedLists.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorTxtImporter.h"

namespace {
// Plain pointers (constant-initialised, no destructor): the importers live until the application object frees
// its lists, and a DBC importer's end still finds the text importer it may have lent its frames to.
CVectorTxtImporter *s_txt = nullptr;
CDbcImporter *s_dbc = nullptr;

void ReleaseImporters()
{
    delete s_dbc;
    s_dbc = nullptr;
    delete s_txt;
    s_txt = nullptr;
}
const bool s_ownedReg = RegisterOwnedListRelease(&ReleaseImporters);
} // namespace

CVectorTxtImporter &HeldVectorTxtImporter()
{
    if (s_txt == nullptr)
        s_txt = new CVectorTxtImporter;
    return *s_txt;
}

CDbcImporter &HeldDbcImporter()
{
    if (s_dbc == nullptr)
        s_dbc = new CDbcImporter;
    return *s_dbc;
}

CVectorTxtImporter *ExistingVectorTxtImporter()
{
    return s_txt;
}
