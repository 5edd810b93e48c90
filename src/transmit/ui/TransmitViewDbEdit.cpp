// Edit Data W/Database of the transmit frame table view: a row's data, data count and Flag from the database frame
// editor, and the command's state with its own look-up of the selected row's frame.
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "transmit/DbEditRules.h"
#include "transmit/FrameAcronymLookup.h"
#include "transmit/RawEditRules.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/DbEdit.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"
#include "transmit/ui/TransmitViewEditors.h"

#include <QStandardItemModel>
#include <QTableView>

using namespace tft;

namespace {

constexpr unsigned kMsgProtocolMismatch = 63438;
constexpr unsigned kMsgDataEnteredManuallyLost = 63439;
constexpr unsigned kMsgFrameNotFound = 63440;

DbEditorRunner s_editorRunner;

// The database slot of a row's channel: the first channel of that name with an associated database (0 when none),
// and that channel's card (empty when none).
int SlotOfChannelName(const QString &channel, QString *card)
{
    const CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int c = 0; c < count; ++c)
        if (g_astrChannelNames[c] == channel && g->m_abChannelDbAssociated[c] != 0) {
            if (card != nullptr)
                *card = app.m_astrCardTypeName[c];
            return c;
        }
    if (card != nullptr)
        card->clear();
    return 0;
}

void ShowDatabaseError(const CDBException &e)
{
    platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
}

} // namespace

void SetDbEditorRunner(DbEditorRunner runner)
{
    s_editorRunner = std::move(runner);
}

std::optional<DbEditorResult> RunDbEditor(CTransmitView &view, int row)
{
    if (s_editorRunner)
        return s_editorRunner(view, row);
    const DbEditResult r = EditRowWithDatabase(view.ViewRows()[size_t(row)], row);
    if (!r.bProceed || !r.bClosed)
        return std::nullopt;
    return DbEditorResult{r.strData, r.nDataCount, r.strFrameType, r.strEmbeddedId, r.muxPlace};
}

bool CTransmitView::FindRowFrame(int row, int slot, bool *embedded) const
{
    if (slot < 0 || slot >= 12)
        return false;
    const auto cell = [this, row](int c) { return m_pModel->index(row, c).data().toString(); };
    CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[slot];
    const bool found = LookupFrameInSet(set, cell(kColFrameId).trimmed().toUInt(nullptr, 16),
                                        COzmSFPMgr::GetInstance()->GetProtocolCode(cell(kColProtocol)),
                                        (DecimalPrefix(cell(kColFlag)) & 0x40) != 0, nullptr);
    if (embedded != nullptr)
        *embedded = found && set->m_EmbeddedIDFlag;
    return found;
}

void CTransmitView::OnEditDataWithDatabase()
{
    const int r = EditedRow();
    if (r < 0)
        return;
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    RowTexts row = ViewRows()[size_t(r)];
    g_strTftEditFrameId = row[kColFrameId];
    g->m_bRowEditedManually = uint32_t(DecimalPrefix(row[kColEditedManually]));
    const bool editedByHand = g->m_bRowEditedManually != 0;
    QString card;
    const int slot = SlotOfChannelName(row[kColChannel], &card);
    if (!rawedit::ProtocolsOfCard(card, false, 0, 0).contains(row[kColProtocol])) {
        platform::MessageService::ShowId(kMsgProtocolMismatch);
        return;
    }

    m_nDbLookup = 0;
    bool embedded = false;
    try {
        if (m_abDbReady[slot] != 0 && FindRowFrame(r, slot, &embedded))
            m_nDbLookup = 1;
    } catch (const CDBException &e) {
        // The row stays as it is; the user learns why the editor did not open.
        ShowDatabaseError(e);
        return;
    }
    if (m_nDbLookup != 1) {
        platform::MessageService::ShowId(kMsgFrameNotFound);
        if (g_bOffline != 0)
            RebuildRowList();
        return;
    }
    if (editedByHand &&
        platform::MessageService::ShowId(kMsgDataEnteredManuallyLost, platform::MsgYesNo | platform::MsgIconQuestion) ==
            platform::AnswerNo)
        return;

    // Leaving the editor without its close path (Escape) leaves the row as it was.
    const std::optional<DbEditorResult> result = RunDbEditor(*this, r);
    if (result.has_value()) {
        m_strDbEditData = result->strData;
        m_nDbEditDataCount = result->nDataCount;
        row = ViewRows()[size_t(r)];
        if (editedByHand && g->m_bRowEditedManually == 0)
            row[kColEditedManually] = QStringLiteral("0");
        app.m_bTftDataSaveStatus = 1;
        app.m_bTftEdited = 1;
        row[kColData] =
            RowDataFromEditor(m_strDbEditData, embedded, row[kColProtocol], result->strEmbeddedId, result->muxPlace);
        row[kColDataCount] = QString::number(m_nDbEditDataCount);
        row[kColFlag] = QString::number(
            RowFlagFromEditor(row[kColProtocol], uint32_t(DecimalPrefix(row[kColFlag])), result->strFrameType));
        WriteRow(r, row); // the row's mark follows the new Flag
    }
    if (g_bOffline != 0)
        RebuildRowList();
}

void CTransmitView::OnUpdateEditDataWithDatabase(CCmdUI *cmd)
{
    // Every channel's record sets anew, so that a database associated meanwhile is read.
    RenewDatabaseRecordsets();
    int row = -1;
    if (m_pList->selectionModel() != nullptr)
        for (const QModelIndex &i : m_pList->selectionModel()->selectedRows())
            if (row < 0 || i.row() < row)
                row = i.row();
    if (RowCount() > 0) {
        const QString channel = row >= 0 ? m_pModel->index(row, kColChannel).data().toString() : QString();
        if ((row >= 0 && channel.isEmpty()) || g_bOffline == 0) {
            m_bEditDbEnabled = 0;
        } else if (row >= 0) {
            const int slot = SlotOfChannelName(channel, nullptr);
            bool found = false;
            try {
                found =
                    m_abDbReady[slot] != 0 && g_astrChannelNames[slot] == channel && FindRowFrame(row, slot, nullptr);
            } catch (const CDBException &) {
                found = false; // the command itself shows the database's error
            }
            m_bEditDbEnabled = found ? 1 : 0;
        }
    }
    cmd->Enable(m_bEditDbEnabled != 0 && m_bRowSelected != 0);
}
