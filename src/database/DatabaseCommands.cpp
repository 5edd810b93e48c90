// The Convert Database, Merge Database and Virtual Device(s) commands: the checks of a conversion or merge source,
// the reading of an older database's frames per channel and the conversion worker.
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/ConvertDatabaseThread.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseFiles.h"
#include "database/DatabaseInUse.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"
#include "database/PlainTables.h"
#include "database/convert/DbChannelConverter.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QFile>
#include <QFileInfo>

using platform::MessageService;
using platform::ResString;

namespace {

const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");

// Opens a set (closing it first); false when the database layer refuses.
bool Opens(CRecordset &set)
{
    try {
        if (set.IsOpen())
            set.Close();
        set.Open();
        return true;
    } catch (const CDBException &) {
        return false;
    }
}

// Whether no table of the list is anything but a plain table in the data source's file (nothing of a table is
// read before); false too when the file's schema cannot be read.
bool PlainTablesOnly(const QString &source, const QStringList &tables)
{
    try {
        return CTableKinds(source).NoneOtherThanPlain(tables);
    } catch (const CDBException &) {
        return false;
    }
}

// Whether each table of the list is in the data source's file with every column given for it (read from the
// schema, no row); false too when the schema cannot be read.
bool HasColumns(const QString &source, const TableColumns &tables)
{
    try {
        return CTableKinds(source).FirstMissing(tables).isEmpty();
    } catch (const CDBException &) {
        return false;
    }
}

} // namespace

ConvertDatabaseThread::ConvertDatabaseThread(int mode) : m_nMode(mode) {}

void ConvertDatabaseThread::run()
{
    m_bSucceeded = false;
    if (m_nMode == 0)
        return;
    CDbChannelConverter converter;
    m_bSucceeded = converter.Convert() && converter.WriteChannelDatabases();
}

void CTavorlinAppDatabase::OnConvertDatabase()
{
    ResetConversionRecordsets();
    FileRequest request;
    request.bOpen = true;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = kDatabaseDialogFlags;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strTitle = ResString(64077);
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    const QString path = answer.strPathName;
    // The source is only read: its permissions stay as they are, and a read-only file is read read-only.
    QFile probe(path);
    if (probe.exists() && !probe.open(QIODevice::ReadOnly) && probe.error() == QFileDevice::PermissionsError) {
        MessageService::Show(QStringLiteral("File ") + path +
                             QStringLiteral(" authentication failed. Please check user privileges. "));
        return;
    }
    probe.close();
    if (QFileInfo(path).suffix().toUpper() != QLatin1String("MDB")) {
        MessageService::ShowId(63193);
        return;
    }
    TheApp().m_strPresentPath = FolderOfPath(path);
    if (!RegisterDataSourceFor(kConversionDsn, path))
        return;
    if (CheckConvertSource()) {
        try {
            RunConvertDatabaseDialog(path);
        } catch (const CDBException &e) {
            MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        }
    }
}

bool CTavorlinAppDatabase::CheckConvertSource()
{
    ResetConversionRecordsets();
    // A file another program holds locked is intact: named as such, not taken for one of another format.
    const QString path = CDataSourceRegistry::Instance().FilePath(kConversionDsn);
    if (!path.isEmpty() && DatabaseFileInUse(path)) {
        MessageService::Show(DatabaseLockedMessage(path), platform::MsgOk);
        return false;
    }
    bool result = true;
    if (!PlainTablesOnly(kConversionDsn, AllChannelDatabaseTables()) || !Opens(*m_pConvUnitsGen) ||
        !Opens(*m_pConvParametersGen)) {
        MessageService::ShowId(63823);
        result = false;
    } else if (Opens(*m_pConvTvlVerGen) && !m_pConvTvlVerGen->IsEOF() &&
               m_pConvTvlVerGen->m_TvlVersion == QLatin1String("1.0")) {
        // The version is compared exactly, whatever the column's collation.
        MessageService::ShowId(64102);
        result = false;
    }
    CloseConversionRecordsets();
    return result;
}

void CTavorlinAppDatabase::RunConvertDatabaseDialog(const QString &path)
{
    RegisterDataSourceFor(QStringLiteral("Tavorlin"), path);
    // The frames are read next, then every table the conversion takes: a source without one of their columns is
    // one of another form, told so before a row is read (not in the database's words for the first read).
    if (!HasColumns(QStringLiteral("Tavorlin"), CDbChannelConverter::SourceColumns())) {
        MessageService::ShowId(63823);
        return;
    }
    CreateFixedRecordsets(true);
    FreeLegacyFrames();
    CTavorlinApp &app = TheApp();
    LegacyFrameNode *tails[kChannelCount] = {};
    for (int n = 1; n <= app.m_nChannelCount && n <= kChannelCount; ++n) {
        CCmdID &frames = *m_pCmdID;
        if (frames.IsOpen())
            frames.Close();
        frames.m_strSort = QStringLiteral("[MsgId]");
        frames.m_strFilter = QStringLiteral("[ChannelNo] = ?");
        frames.m_filterParams = {n};
        frames.Open();
        for (; !frames.IsEOF(); frames.MoveNext()) {
            auto *node = new LegacyFrameNode;
            node->lMsgId = frames.m_MsgId;
            node->bExtendedId = frames.m_ECANFLAG;
            node->lChannelNo = frames.m_ChannelNo;
            node->strMsgName = frames.m_MsgName;
            node->strAcronym = frames.m_Acronym;
            node->bEmbeddedIds = frames.m_EmbeddedIdFlag;
            node->bDiagFrame = frames.m_DiagFlag;
            node->bRtr = frames.m_RTR_bit;
            node->lRepetitionRate = frames.m_RepetitionRate;
            node->strComment = frames.m_Comment;
            node->lPrmMapId = frames.m_PrmMapId;
            node->lDataCount = frames.m_DataCount;
            if (tails[n - 1] == nullptr)
                m_apLegacyFrames[n - 1] = node;
            else
                tails[n - 1]->pNext = node;
            tails[n - 1] = node;
            m_pLegacyFrameCursor = node;
            ++m_nLegacyFrameCount;
        }
        frames.Close();
    }
    IDatabaseDialogs *dialogs = DatabaseDialogs();
    if (dialogs == nullptr || !dialogs->RunConvertDialog())
        return;
    // The two passes run as one import pass beside the progress dialog, which they end as succeeded or failed.
    dialogs->RunImportPass([](IImportProgress *progress) {
        CDbChannelConverter converter;
        const bool converted = converter.Convert(progress) && converter.WriteChannelDatabases(progress);
        if (progress != nullptr)
            progress->End(converted);
    });
}

void CTavorlinAppDatabase::OnUpdateConvertDatabase(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

void CTavorlinAppDatabase::OnMergeDatabase()
{
    m_bCancelRequested = 0;
    IDatabaseDialogs *dialogs = DatabaseDialogs();
    if (dialogs != nullptr && dialogs->RunMergeDialog())
        MessageService::ShowId(63828);
}

bool CTavorlinAppDatabase::ValidateMergeSource(const QString &path)
{
    ResetConversionRecordsets();
    if (!RegisterDataSourceFor(kConversionDsn, path)) {
        CloseConversionRecordsets();
        return false;
    }
    auto notThisProgram = [this, &path] {
        if (COzmGlobalsMgr::GetInstance()->m_bGmMode == 1)
            MessageService::ShowId(63823);
        else
            MessageService::Show(ResString(63818) + QLatin1Char(' ') + path + QLatin1Char(' ') + ResString(63822));
        CloseConversionRecordsets();
        return false;
    };
    if (!PlainTablesOnly(kConversionDsn, ChannelDatabaseTables()) || !Opens(*m_pConvCmdIdGen))
        return notThisProgram();
    CDataTypesGen &types = *m_pConvDataTypesGen;
    if (!Opens(types))
        return notThisProgram();
    int rows = 0;
    for (types.MoveFirst(); !types.IsEOF(); types.MoveNext())
        ++rows;
    QString format;
    if (rows == 10) {
        format = QStringLiteral("DU-Vavezar");
        if (m_strMergeFormat.isEmpty())
            m_strMergeFormat = format;
        m_bMergeFormatSet = 1;
    } else if (rows == 11) {
        types.Close();
        types.m_strFilter = QStringLiteral("[DataTypeID] = ?");
        types.m_filterParams = {10};
        if (!Opens(types))
            return notThisProgram();
        format = types.IsEOF() ? QString() : types.m_Description;
        if (m_bMergeFormatSet == 0) {
            m_strMergeFormat = format;
            m_bMergeFormatSet = 1;
        }
    }
    if (m_strMergeFormat != format) {
        MessageService::Show(ResString(63821) + QLatin1Char(' ') + path + QLatin1Char(' ') + ResString(63820));
        CloseConversionRecordsets();
        return false;
    }
    CloseConversionRecordsets();
    return true;
}

void CTavorlinAppDatabase::OnVirtualDevices()
{
    if (IDatabaseDialogs *dialogs = DatabaseDialogs())
        dialogs->RunVirtualDevice(COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot);
}

void CTavorlinAppDatabase::OnUpdateVirtualDevices(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}
