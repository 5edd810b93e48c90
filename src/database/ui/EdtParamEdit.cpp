// The signal editor's Add, Edit and Delete.
#include "database/ui/EdtParam.h"

#include "database/DbMgr.h"
#include "database/ParamEditorGlobals.h"
#include "database/SignalDelete.h"
#include "database/SignalEditorFrames.h"
#include "database/ui/AddParamDlg.h"
#include "database/ui/TypeEditorDialogs.h"
#include "database/PagePattern.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalStore.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

bool DpidMode()
{
    return COzmGlobalsMgr::GetInstance()->m_bDpidEditMode != 0;
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor does
// it even when the work in between throws, and copying is disabled because a copy would restore
// once too often.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A cell without an item reads as empty text, which toInt turns into 0.
QString Cell(const QTableWidget *list, int row, int column)
{
    const QTableWidgetItem *item = list->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace

// Rereads the frame from the shared record set, so the result follows what the combos show now. On
// false the caller's map is left untouched, but m_nDataCount may already hold the frame's count
// when only the embedded identifier was missing.
bool CEdtParam::GetSelectedFramePrmMapId(int32_t *mapId)
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apCmdIdGen[m_nDbSlot] == nullptr)
        return false;
    uint32_t id = 0;
    if (!ScanHexText(m_cmbFrameId->currentText(), &id))
        return false;
    CCmdIdGen &frames = *db->m_apCmdIdGen[m_nDbSlot];
    if (m_bRemoteFrames == 1)
        frames.m_strSort = QStringLiteral("[MsgId]");
    SetFrameFilter(frames, FrameOfId(id, m_nProtocolId, m_bRemoteFrames == 1, DpidMode()));
    RequerySet(frames);
    if (frames.IsEOF())
        return false;
    m_nDataCount = frames.m_DataCount;
    // The combo's enabled state is the switch: disabled means the frame has one map of its own,
    // enabled means each embedded identifier brings its own.
    if (!m_cmbEmbeddedId->isEnabled()) {
        *mapId = frames.m_PrmMapID;
        return true;
    }
    uint32_t e = 0;
    EmbeddedIdOfItem(m_cmbEmbeddedId->currentText(), &e);
    CEmbIdGen &embedded = *db->m_apEmbIdGen[m_nDbSlot];
    embedded.m_strFilter = QString::fromLatin1(kFramePageFilter);
    // The order must match the placeholders of the filter. Widening keeps large identifiers
    // positive: 0x80000000 is passed as 2147483648.
    embedded.m_filterParams = {qlonglong(id), m_nProtocolId, PageBound(e)};
    RequerySet(embedded);
    if (embedded.IsEOF())
        return false;
    *mapId = embedded.m_PrmMapId;
    return true;
}

// Gathers the frame's data and the maps first, then hands them all to the Add Signal dialog.
// Nothing is written to the database before that dialog runs.
void CEdtParam::OnAdd()
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_cmbFrameId->count() == 0) {
        platform::MessageService::ShowId(63243);
        return;
    }
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apCmdIdGen[m_nDbSlot] == nullptr)
        return;
    uint32_t id = 0;
    ScanFrameIdText(m_cmbFrameId->currentText(), m_nProtocolId, &id);
    m_nMsgId = int(id);
    // g_nSignalListRow is the row count or focused row left by the list handlers. From 64 on the
    // button is switched off, while this call carries on.
    if (g_nSignalListRow >= 64)
        m_btnAdd->setEnabled(false);
    CCmdIdGen &frames = *db->m_apCmdIdGen[m_nDbSlot];
    CEmbIdGen &embedded = *db->m_apEmbIdGen[m_nDbSlot];
    SetFrameFilter(frames, FrameOfId(id, m_nProtocolId, m_bRemoteFrames == 1, DpidMode()));
    RequerySet(frames);
    // A frame that is not found opens nothing: no dialog on another frame's map or data count.
    if (frames.IsEOF())
        return;
    // Copied out at once, because the record set is shared and may stand on another row after the
    // next query.
    const bool usesEmbedded = frames.m_EmbeddedIDFlag;
    const int32_t frameMap = frames.m_PrmMapID;
    const int dataCount = frames.m_DataCount;
    std::vector<int32_t> maps;
    // The frame's own map is the fallback, kept when no embedded identifier applies or matches.
    int32_t selectedMap = frameMap;
    const bool embeddedEnabled = m_cmbEmbeddedId->isEnabled();
    if (usesEmbedded || embeddedEnabled) {
        embedded.m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
        embedded.m_filterParams = {qlonglong(id), m_nProtocolId};
        RequerySet(embedded);
        // A frame marked as using embedded identifiers but without any stored has no map to add
        // to, so the user is told and the dialog stays closed.
        if (usesEmbedded && embedded.IsEOF()) {
            platform::MessageService::ShowId(63244);
            return;
        }
        if (embeddedEnabled) {
            uint32_t e = 0;
            EmbeddedIdOfItem(m_cmbEmbeddedId->currentText(), &e);
            // Every embedded identifier's map, however many there are.
            for (; !embedded.IsEOF(); embedded.MoveNext()) {
                // With identifiers 1 and 2 on maps 10 and 11 and 2 selected, maps becomes 10, 11
                // and selectedMap becomes 11.
                maps.push_back(embedded.m_PrmMapId);
                if (uint32_t(embedded.m_EmbeddedId) == e)
                    selectedMap = embedded.m_PrmMapId;
            }
        }
    }
    CAddParamDlg dlg;
    dlg.m_add.m_bEmbeddedId = embeddedEnabled ? 1 : 0;
    dlg.m_add.m_nDataCount = dataCount;
    if (embeddedEnabled)
        dlg.m_add.m_anEmbeddedPrmMapIds = maps;
    dlg.m_add.m_nPrmMapId = selectedMap;
    dlg.m_add.m_nDbSlot = m_nDbSlot;
    dlg.m_add.m_nProtocolId = m_nProtocolId;
    // The result is not needed: the dialog refills the list itself through g_pSignalEditor.
    RunAddSignal(dlg);
    setFocus();
}

// Goes to the focused row, picks the editor by the type in column 4 and finds the signal by its
// place in the map. A row with an unknown type or without a stored signal opens nothing. Each way
// out past the first check leaves Edit and Delete disabled once the list has been walked, so a new
// row must be picked first.
void CEdtParam::OnEdit()
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apParamMapDetGen[m_nDbSlot] == nullptr)
        return;
    const bool embedded = m_cmbEmbeddedId->isEnabled();
    int32_t map = 0;
    // Fetched before the walk because it also refreshes m_nDataCount, which the editor is given
    // below.
    const bool mapFound = GetSelectedFramePrmMapId(&map);
    const int selectedRows = m_lstSignals->selectionModel()->selectedRows().size();
    const int focused = m_lstSignals->currentRow();
    for (int row = 0; row < m_lstSignals->rowCount(); ++row) {
        if (selectedRows > 1) {
            platform::MessageService::ShowId(63245);
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
            return;
        }
        g_nSignalListRow = m_lstSignals->rowCount();
        if (row != focused)
            continue;
        g_nSignalListRow = row;
        const QString type = Cell(m_lstSignals, row, 4);
        const int byte = Cell(m_lstSignals, row, 1).toInt();
        const int bit = Cell(m_lstSignals, row, 2).toInt();
        std::unique_ptr<CTypeEditorBase> editor;
        if (type == QLatin1String("ASC"))
            editor = std::make_unique<CASCII>();
        else if (type == QLatin1String("SNM"))
            editor = std::make_unique<CScaleDlg>();
        else if (type == QLatin1String("UNM"))
            editor = std::make_unique<CUnmDlg>();
        else if (type == QLatin1String("SFP"))
            editor = std::make_unique<CSinglePec>();
        else if (type == QLatin1String("BMP"))
            editor = std::make_unique<CSEDBit>();
        else if (type == QLatin1String("ENM") || type == QLatin1String("BLN")) {
            // The enumeration and boolean editors share this global mode, so it is set before
            // either is built.
            g_strStateEditorMode.clear();
            g_strStateEditorMode = QStringLiteral("Main");
            if (type == QLatin1String("ENM")) {
                editor = std::make_unique<CSED>();
            } else {
                auto boolean = std::make_unique<CBOOLEAN>();
                // Codes 3 to 5 are the J1850 ones; for the others the editor keeps its start
                // value.
                if (m_nProtocolId >= 3 && m_nProtocolId <= 5)
                    boolean->m_nJ1850Protocol = m_nProtocolId;
                editor = std::move(boolean);
            }
        } else if (type == QLatin1String("BCD"))
            editor = std::make_unique<CBCD>();
        else
            continue;
        // The signal at the row's place in the frame's map; no row opens nothing.
        CParamMapDetGen &details = *db->m_apParamMapDetGen[m_nDbSlot];
        if (!mapFound)
            break;
        // Map, start byte and start bit together identify a signal. A row showing byte 2 and bit 4
        // on map 11 is looked up with 11, 2, 4, so the cells must match what is stored.
        details.m_strFilter = QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ?");
        details.m_filterParams = {map, byte, bit};
        RequerySet(details);
        if (details.IsEOF())
            break;
        editor->m_nParamId = details.m_ParamId;
        // The old place goes along with the parameter id, since the user may move the signal in
        // the editor.
        editor->m_nOrigStartByte = byte;
        editor->m_nOrigStartBit = bit;
        editor->m_nPrmMapId = map;
        editor->m_nDataCount = m_nDataCount;
        editor->m_bEmbeddedId = embedded ? 1 : 0;
        if (embedded)
            editor->m_anEmbPrmMapIds = {map};
        editor->m_nSlot = m_nDbSlot;
        editor->m_nProtocolId = m_nProtocolId;
        editor->m_strAcronym = Cell(m_lstSignals, row, 0);
        // Taken before Close, because the id is still needed after the editor has returned and the
        // shared set may have been used for something else by then.
        const int32_t paramId = details.m_ParamId;
        details.Close();
        // Result 1 is taken as an accepted edit; any other leaves the monitor flag alone. Slots
        // count from 0 and channels from 1, so slot 0 is channel 1.
        if (editor->DoModal() == 1)
            FlagIfMonitoredSignal(paramId, m_nDbSlot + 1);
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        setFocus();
        return;
    }
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
}

// Only sets the flag, so a hit from an earlier edit survives a later miss. Channels outside 1 to
// 12 are ignored, which keeps the array index in range.
void CEdtParam::FlagIfMonitoredSignal(int32_t paramId, int channel)
{
    if (channel < 1 || channel > 12)
        return;
    // Every record before the channel's spare, which the monitor keeps empty at the end of its list.
    const DbSignalRecord *spare = g_apDbSignalSpare[channel - 1];
    for (const DbSignalRecord *r = g_apDbSignalHead[channel - 1]; r != nullptr && r != spare; r = r->pNext)
        if (r->nParamId == uint32_t(paramId)) {
            g_bMonitoredSignalEdited = 1;
            return;
        }
}

// Checks frame type, selection, row and header bits before touching the database, and drops the
// row from the list only after the database reports the deletion.
void CEdtParam::OnDelete()
{
    if (!m_rdoRemote->isChecked() && !m_rdoNormal->isChecked()) {
        platform::MessageService::ShowId(63673);
        return;
    }
    if (m_lstSignals->selectionModel()->selectedRows().isEmpty()) {
        platform::MessageService::ShowId(41703);
        return;
    }
    const int row = m_lstSignals->currentRow();
    // Qt keeps the current row apart from the selection, so a selected row does not guarantee a
    // valid current one.
    if (row < 0 || row >= m_lstSignals->rowCount()) {
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        return;
    }
    const QString protocol = m_cmbProtocol->currentText();
    const QString acronym = Cell(m_lstSignals, row, 0);
    const int byte = Cell(m_lstSignals, row, 1).toInt();
    const int bit = Cell(m_lstSignals, row, 2).toInt();
    if (protocol.startsWith(QLatin1String("J1850"))) {
        // The J1850 header bits stay.
        const QString upper = acronym.toUpper();
        // Name and place must both fit, in any letter case: a C Bit at byte 0, bit 6 is kept, the
        // same name at bit 5 can be deleted. This covers all J1850 entries, including the 1H one
        // that IsJ1850HeaderRule leaves out.
        if ((upper.contains(QLatin1String("C BIT")) && byte == 0 && bit == 6) ||
            (upper.contains(QLatin1String("Q BIT")) && byte == 0 && bit == 7))
            return;
    }
    int32_t map = 0;
    if (!GetSelectedFramePrmMapId(&map)) {
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        return;
    }
    QString error;
    SignalDeleteResult result;
    int32_t paramId = 0;
    {
        // The inner block ends the wait cursor before a message box can open, and also when the
        // deletion throws.
        WaitCursor wait;
        result = DeleteSignalRows(m_nDbSlot, map, byte, bit, acronym, &error, &paramId);
    }
    if (result == SignalDeleteResult::Failed) {
        platform::MessageService::Show(error);
    } else if (result == SignalDeleteResult::Deleted) {
        // The row is removed directly instead of refilling the list; with any other result the
        // list stays as it was.
        m_lstSignals->removeRow(row);
        // A deleted signal the open monitor shows makes the frame dialog reload the monitor, as an edited one does.
        FlagIfMonitoredSignal(paramId, m_nDbSlot + 1);
    }
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
}

namespace {

// The local static is built on first use, so it is ready even if another file's static
// initialisation calls in early.
std::function<int(CAddParamDlg &)> &AddSignalRunner()
{
    static std::function<int(CAddParamDlg &)> runner;
    return runner;
}

void ResetAddSignalRunner()
{
    AddSignalRunner() = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAddSignalRunner);

} // namespace

void SetAddSignalRunner(std::function<int(CAddParamDlg &)> runner)
{
    AddSignalRunner() = std::move(runner);
}

int CEdtParam::RunAddSignal(CAddParamDlg &dlg)
{
    // An empty runner tests false, so after a reset, or when none was ever set, the real dialog is
    // shown.
    if (AddSignalRunner())
        return AddSignalRunner()(dlg);
    return dlg.DoModal();
}
