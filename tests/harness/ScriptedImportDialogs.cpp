/*
 * Answers the dialogs of an import from fields a test sets beforehand, and counts each run. The
 * options and the log choice are written to the shared COzmGlobalsMgr and g_strDbByteOrder, where
 * they outlast this object. Nested instances must end in reverse order, since each puts back the
 * dialogs it found.
 */
#include "ScriptedImportDialogs.h"

#include "database/import/ImportModel.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"

namespace testing_support {

ScriptedImportDialogs::ScriptedImportDialogs() : m_pPrevious(CTavorlinAppDatabase::DatabaseDialogs())
{
    CTavorlinAppDatabase::SetDatabaseDialogs(this);
}

ScriptedImportDialogs::~ScriptedImportDialogs()
{
    CTavorlinAppDatabase::SetDatabaseDialogs(m_pPrevious);
}

bool ScriptedImportDialogs::RunImportPass(const std::function<void(IImportProgress *)> &work)
{
    ++m_nPasses;
    RecordingProgress progress;
    work(&progress);
    m_passTexts.push_back(progress.m_captions + progress.m_statuses);
    // Work that returns without calling End counts as failed.
    return progress.m_bEnded && progress.m_bSucceeded;
}

bool ScriptedImportDialogs::RunImportOptions()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ++m_nOptions;
    m_bFormatOnlySeen = store->m_bFormatOnlyOptions == 1;
    m_bImportIsDbcSeen = store->m_bVectorImportIsDbc;
    // Yes and No both accept the options and store the choices below; Close leaves the byte order
    // and log settings as they were. Only Yes returns true.
    store->m_bImportOptionsAccepted = m_options == Options::Close ? 0 : 1;
    if (m_options != Options::Close) {
        g_strDbByteOrder = m_strChosenOrder;
        store->m_bErrorLogEnabled = m_bLog ? 1 : 0;
        store->m_strErrorLogPath = m_strLogPath;
    }
    return m_options == Options::Yes;
}

bool ScriptedImportDialogs::RunLdfErrorLog()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ++m_nLdfErrorLogs;
    if (m_bLog)
        store->m_strErrorLogPath = m_strLogPath;
    store->m_bLdfErrorLogEnabled = m_bLog ? 1 : 0;
    return m_bLog;
}

bool ScriptedImportDialogs::RunVectorWizard(CVectorTxtImporter &model)
{
    ++m_nWizards;
    m_wizardFrames.clear();
    // The names are collected first, because a terminated wizard frees these nodes.
    for (const VectorFrameNode *f = model.pFrameHead; f; f = f->pNext)
        m_wizardFrames << f->szFrameName.Text();
    if (!m_bWizardFinishes) {
        // A confirmed termination frees the model.
        model.FreeLists();
        return false;
    }
    if (m_nWizardRepetitionRate != 0 && model.pFrameHead != nullptr)
        model.pFrameHead->uiRepetitionRate = m_nWizardRepetitionRate;
    return true;
}

} // namespace testing_support
