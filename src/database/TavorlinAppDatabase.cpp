/*
 * Looks after the database side of the application object: the conversion and fixed record sets,
 * the legacy frame lists, the statistics samples and the import and merge state. The sets are raw
 * owning pointers, released through Drop, which also nulls them, so the release paths may run one
 * after another. Two hooks registered during static initialisation lead here, one for a full reset
 * and one for freeing owned objects. The UpdateRecord methods store a pending conversion row and
 * turn a database error into false.
 */
#include "app/TavorlinAppDatabase.h"

#include "app/OwnedLists.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"
#include "database/import/ImporterHolder.h"
#include "database/import/VectorTxtImporter.h"
#include "platform/ProgramGlobals.h"

namespace {

// Only kept and handed out here, not deleted; ResetDatabaseState leaves it set.
IDatabaseDialogs *s_pDialogs = nullptr;

void ResetDatabasePart()
{
    TheApp().ResetDatabaseState();
}
// The bool exists only to make the registration run as part of static initialisation.
const bool s_reg = platform::RegisterGlobalsReset(&ResetDatabasePart);

// What the application object's database part holds goes with its owned lists.
void ReleaseDatabasePart()
{
    CTavorlinApp &app = TheApp();
    // Only owned objects go here; the paths and flags that ResetDatabaseState also clears stay as
    // they are.
    app.CloseConversionRecordsets();
    app.DeleteFixedRecordsets();
    app.FreeLegacyFrames();
    app.FreeStatisticsSamples();
}
const bool s_ownedReg = RegisterOwnedListRelease(&ReleaseDatabasePart);

// Takes the pointer by reference, so the owning member itself ends up null and a second call on it
// does nothing. The set is closed before it is deleted.
template <class T>
void Drop(T *&p)
{
    if (p == nullptr)
        return;
    p->Close();
    delete p;
    p = nullptr;
}

const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");

} // namespace

// ---- Updates of the conversion set

bool CSlotRecordset::UpdateConversionRecord(CRecordset *set)
{
    // A closed conversion set leaves a null pointer, which counts as a row not stored.
    if (set == nullptr)
        return false;
    // Update completes the AddNew or Edit the caller has begun. Only CDBException becomes false;
    // any other exception passes on without CancelUpdate.
    try {
        set->Update();
        return true;
    } catch (const CDBException &) {
        // The row is not stored; the caller reports it and goes on with the next one.
        set->CancelUpdate();
        return false;
    }
}

bool CCmdIdGen::UpdateRecord()
{
    // Each UpdateRecord in this group stores the row pending in the application's set of its type,
    // whichever object it is called on; fields filled in another instance are not written.
    return UpdateConversionRecord(TheApp().m_pConvCmdIdGen);
}
bool CDataTypesGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvDataTypesGen);
}
bool CEmbIdGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvEmbIdGen);
}
bool CFunExtDataGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvFunExtDataGen);
}
bool CHeaderDetGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvHeaderDetGen);
}
bool CTvlVerGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvTvlVerGen);
}
bool CInterpListGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvInterpListGen);
}
bool CInterpretationsGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvInterpretationsGen);
}
bool CParamMapDetGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvParamMapDetGen);
}
bool CParamMapGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvParamMapGen);
}
bool CParametersGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvParametersGen);
}
bool CTypAsciiDeLimitGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvTypAsciiDeLimitGen);
}
bool CTypBitMapGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvTypBitMapGen);
}
bool CTypScaledGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvTypScaledGen);
}
bool CTypSfpGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvTypSfpGen);
}
bool CTypStateEncoGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvTypStateEncoGen);
}
bool CUnitsGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvUnitsGen);
}
bool CVirtualDevMapGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvVirtualDevMapGen);
}
bool CVirtualDevSigGen::UpdateRecord()
{
    return UpdateConversionRecord(TheApp().m_pConvVirtualDevSigGen);
}

// ---- The application's part

CVectorTxtImporter &CTavorlinAppDatabase::VectorTxtImporter()
{
    return HeldVectorTxtImporter();
}

void CTavorlinAppDatabase::SetDatabaseDialogs(IDatabaseDialogs *dialogs)
{
    s_pDialogs = dialogs;
}

IDatabaseDialogs *CTavorlinAppDatabase::DatabaseDialogs()
{
    return s_pDialogs;
}

void CTavorlinAppDatabase::ResetDatabaseState()
{
    // These four leave their pointers null, so a reset after ReleaseDatabasePart, or a second
    // reset, finds nothing left to free.
    CloseConversionRecordsets();
    DeleteFixedRecordsets();
    FreeLegacyFrames();
    FreeStatisticsSamples();
    m_nNewDbByteOrder = 0;
    m_strLastDatabasePath.clear();
    m_bDbFilePresent = 0;
    m_strTemplateFolder.clear();
    m_strMergeFormat.clear();
    m_bMergeFormatSet = 0;
    m_bMergeDuplicatesFound = 0;
    m_nMergeTextWidth = 0;
    m_nConvertedFrameCount = 0;
    m_bCancelRequested = 0;
    m_bImportBusy = 0;
    m_strImportSource.clear();
    m_strImportTarget.clear();
    // The importer object stays; only its lists are freed, and without an existing one there is
    // nothing to do.
    if (CVectorTxtImporter *txt = ExistingVectorTxtImporter())
        txt->FreeLists();
}

void CTavorlinAppDatabase::InitDbSlotNames()
{
    CDbMgr::GetInstance()->InitSlotNames(TheApp().m_nChannelCount);
}

// Overwrites the member pointers without looking at them, so the sets of an earlier call must be
// closed first; ResetConversionRecordsets does both in that order.
void CTavorlinAppDatabase::CreateConversionRecordsets()
{
    m_pConvCmdIdGen = new CCmdIdGen;
    m_pConvDataTypesGen = new CDataTypesGen;
    m_pConvEmbIdGen = new CEmbIdGen;
    m_pConvFunExtDataGen = new CFunExtDataGen;
    m_pConvHeaderDetGen = new CHeaderDetGen;
    m_pConvTvlVerGen = new CTvlVerGen;
    m_pConvInterpListGen = new CInterpListGen;
    m_pConvInterpretationsGen = new CInterpretationsGen;
    m_pConvParamMapDetGen = new CParamMapDetGen;
    m_pConvParamMapGen = new CParamMapGen;
    m_pConvParametersGen = new CParametersGen;
    m_pConvTypAsciiDeLimitGen = new CTypAsciiDeLimitGen;
    m_pConvTypBitMapGen = new CTypBitMapGen;
    m_pConvTypScaledGen = new CTypScaledGen;
    m_pConvTypSfpGen = new CTypSfpGen;
    m_pConvTypStateEncoGen = new CTypStateEncoGen;
    m_pConvUnitsGen = new CUnitsGen;
    m_pConvVirtualDevMapGen = new CVirtualDevMapGen;
    m_pConvVirtualDevSigGen = new CVirtualDevSigGen;
    // Gathered through the common base so that every set gets the same data source. A set added
    // above must be listed here as well, or it keeps the m_strDSN it was constructed with, and
    // also in CloseConversionRecordsets, or it is not released there.
    CSlotRecordset *const sets[] = {
        m_pConvCmdIdGen,       m_pConvDataTypesGen,     m_pConvEmbIdGen,        m_pConvFunExtDataGen,
        m_pConvHeaderDetGen,   m_pConvTvlVerGen,        m_pConvInterpListGen,   m_pConvInterpretationsGen,
        m_pConvParamMapDetGen, m_pConvParamMapGen,      m_pConvParametersGen,   m_pConvTypAsciiDeLimitGen,
        m_pConvTypBitMapGen,   m_pConvTypScaledGen,     m_pConvTypSfpGen,       m_pConvTypStateEncoGen,
        m_pConvUnitsGen,       m_pConvVirtualDevMapGen, m_pConvVirtualDevSigGen};
    for (CSlotRecordset *set : sets)
        set->m_strDSN = kConversionDsn;
}

void CTavorlinAppDatabase::CloseConversionRecordsets()
{
    Drop(m_pConvCmdIdGen);
    Drop(m_pConvDataTypesGen);
    Drop(m_pConvEmbIdGen);
    Drop(m_pConvFunExtDataGen);
    Drop(m_pConvHeaderDetGen);
    Drop(m_pConvTvlVerGen);
    Drop(m_pConvInterpListGen);
    Drop(m_pConvInterpretationsGen);
    Drop(m_pConvParamMapDetGen);
    Drop(m_pConvParamMapGen);
    Drop(m_pConvParametersGen);
    Drop(m_pConvTypAsciiDeLimitGen);
    Drop(m_pConvTypBitMapGen);
    Drop(m_pConvTypScaledGen);
    Drop(m_pConvTypSfpGen);
    Drop(m_pConvTypStateEncoGen);
    Drop(m_pConvUnitsGen);
    Drop(m_pConvVirtualDevMapGen);
    Drop(m_pConvVirtualDevSigGen);
}

void CTavorlinAppDatabase::ResetConversionRecordsets()
{
    CloseConversionRecordsets();
    CreateConversionRecordsets();
}

void CTavorlinAppDatabase::DeleteFixedRecordsets()
{
    Drop(m_pCmdID);
    Drop(m_pEmbedId);
    Drop(m_pPrmMapDs);
    Drop(m_pParams);
    Drop(m_pTyScaled);
    Drop(m_pTySFP);
    Drop(m_pTyBitMap);
    Drop(m_pTyStEcd);
    Drop(m_pIntps);
    Drop(m_pUnits);
    Drop(m_pTyAsDltd);
    Drop(m_pChannel);
    Drop(m_pDatType);
}

void CTavorlinAppDatabase::CreateFixedRecordsets(bool embeddedFirst)
{
    // The old sets go first, since the assignments below would lose the pointers to them.
    DeleteFixedRecordsets();
    // Only the creation order of these two depends on the flag; either way the same thirteen sets
    // exist at the end.
    if (embeddedFirst) {
        m_pEmbedId = new CEmbedId;
        m_pCmdID = new CCmdID;
    } else {
        m_pCmdID = new CCmdID;
        m_pEmbedId = new CEmbedId;
    }
    m_pPrmMapDs = new CPrmMapDs;
    m_pParams = new CParams;
    m_pTyScaled = new CTyScaled;
    m_pTySFP = new CTySFP;
    m_pTyBitMap = new CTyBitMap;
    m_pTyStEcd = new CTyStEcd;
    m_pIntps = new CIntps;
    m_pUnits = new CUnits;
    m_pTyAsDltd = new CTyAsDltd;
    m_pChannel = new CChannel;
    m_pDatType = new CDatType;
}

void CTavorlinAppDatabase::FreeLegacyFrames()
{
    // Each array entry heads its own list. The loop variable is a reference to the entry, so the
    // entry itself is null once its list is freed.
    for (LegacyFrameNode *&head : m_apLegacyFrames) {
        while (head != nullptr) {
            // Read before the delete, because the node is gone afterwards.
            LegacyFrameNode *next = head->pNext;
            delete head;
            head = next;
        }
    }
    // The cursor could still point to a freed node.
    m_pLegacyFrameCursor = nullptr;
    m_nLegacyFrameCount = 0;
}

void CTavorlinAppDatabase::FreeStatisticsSamples()
{
    m_pStatisticsCursor = nullptr;
    while (m_pStatisticsSamples != nullptr) {
        StatisticsSampleNode *next = m_pStatisticsSamples->pNext;
        delete m_pStatisticsSamples;
        m_pStatisticsSamples = next;
    }
}
