// The signal editor's frame by identifier, the road from a parameter map to the list, and the Add/Edit rule.
#include "database/ui/EdtParam.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "database/SignalMapGrid.h"
#include "database/PagePattern.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/SimpleLists.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool DpidMode()
{
    return COzmGlobalsMgr::GetInstance()->m_bDpidEditMode != 0;
}

} // namespace

void CEdtParam::FillBitLayoutList(const BitLayoutGrid &grid)
{
    const int order = m_nDbSlot >= 0 && m_nDbSlot < 12 ? int(TheApp().m_anDbByteOrder[m_nDbSlot]) : 0;
    int n = 0;
    for (const BitLayoutCell *cell : BitLayoutRows(grid, BitLayoutWalkFor(m_nProtocolId, order))) {
        m_lstSignals->insertRow(n);
        const QString texts[5] = {cell->strAcronym, cell->strStartByte, cell->strStartBit, cell->strLength,
                                  cell->strDataType};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment((c >= 1 && c <= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m_lstSignals->setItem(n, c, item);
        }
        ++n;
    }
}

bool CEdtParam::LoadSignalGrid(int32_t mapId, BitLayoutGrid &grid)
{
    return ::LoadSignalGrid(m_nDbSlot, mapId, grid) > 0;
}

int CEdtParam::FillEmbeddedIdCombo(uint32_t id, int protocol)
{
    CEmbIdGen *embedded =
        m_nDbSlot >= 0 && m_nDbSlot < CDbMgr::kSlotCount ? CDbMgr::GetInstance()->m_apEmbIdGen[m_nDbSlot] : nullptr;
    if (embedded == nullptr)
        return 0;
    embedded->m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
    embedded->m_filterParams = {qlonglong(id), protocol};
    RequerySet(*embedded);
    int added = 0;
    if (!embedded->IsEOF())
        m_cmbEmbeddedId->setEnabled(true);
    for (; !embedded->IsEOF(); embedded->MoveNext()) {
        m_strEmbeddedId = EmbeddedIdItemText(embedded->m_EmbeddedId, embedded->m_EmbeddedDesc);
        m_cmbEmbeddedId->addItem(m_strEmbeddedId);
        ++added;
    }
    return added;
}

void CEdtParam::OnSelchangeFrameId()
{
    EmptySignalList();
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    const int p = m_nProtocolId;
    m_cmbEmbeddedId->clear();
    m_btnAdd->setEnabled(true);
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apCmdIdGen[m_nDbSlot] == nullptr)
        return;
    CCmdIdGen &frames = *db->m_apCmdIdGen[m_nDbSlot];
    const bool dpid = DpidMode();
    const int sel = m_cmbFrameId->currentIndex();
    bool placed = false;
    bool lookedUp = false;
    uint32_t id = 0;
    if (sel >= 0 && (m_rdoRemote->isChecked() || m_rdoNormal->isChecked())) {
        const bool remoteLookup = m_rdoRemote->isChecked();
        m_cmbFrameId->setEnabled(true);
        const QString t = m_cmbFrameId->itemText(sel);
        lookedUp = !t.trimmed().isEmpty();
        bool accepted = false;
        if (remoteLookup) {
            ScanFrameIdText(t, p, &id);
            SetFrameFilter(frames, FrameOfId(id, p, m_bRemoteFrames == 1, m_bDiagFrames == 1));
            RequerySet(frames);
            accepted = !frames.IsEOF() && uint32_t(frames.m_MsgId) == id && frames.m_RTR_bit &&
                       frames.m_ProtocolId == m_nProtocolId && frames.m_DiagFlag == dpid;
        } else {
            ScanHexText(t, &id);
            SetFrameFilter(frames, FrameOfId(id, p, m_bRemoteFrames == 1, m_bDiagFrames == 1));
            RequerySet(frames);
            accepted = !frames.IsEOF() && FormatFrameIdText(uint32_t(frames.m_MsgId)) == t;
            ScanFrameIdText(t, p, &id);
        }
        if (accepted) {
            const QString name = frames.m_MsgName;
            const bool usesEmbedded = frames.m_EmbeddedIDFlag;
            const int32_t map = frames.m_PrmMapID;
            m_cmbFrameName->setCurrentIndex(m_cmbFrameName->findText(name, Qt::MatchFixedString));
            const int added = FillEmbeddedIdCombo(id, p);
            if (remoteLookup)
                m_btnAdd->setEnabled(added > 0);
            else if (added > 0)
                m_btnAdd->setEnabled(true);
            if (m_cmbEmbeddedId->count() > 0) {
                m_cmbEmbeddedId->setEnabled(true);
                m_cmbEmbeddedId->setCurrentIndex(0);
                OnSelchangeEmbeddedId();
            } else {
                m_cmbEmbeddedId->setEnabled(false);
                if (!usesEmbedded)
                    placed = LoadSignalGrid(map, grid);
            }
        }
    }
    UpdateAddEditButtons();
    frames.m_strFilter = QStringLiteral("[ProtocolId] = ?");
    frames.m_filterParams = {p};
    RequerySet(frames);
    if (sel < 0) {
        m_cmbFrameName->setEnabled(false);
        m_cmbFrameId->setEnabled(false);
        m_cmbEmbeddedId->setEnabled(false);
    }
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    if (placed) {
        EmptySignalList();
        FillBitLayoutList(grid);
    }
    if (lookedUp) {
        SetFrameFilter(frames, FrameOfId(id, p, m_bRemoteFrames == 1, dpid));
        RequerySet(frames);
        if (!frames.IsEOF() && frames.m_DataCount == 0) {
            m_btnAdd->setEnabled(false);
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
        }
    }
}

void CEdtParam::UpdateAddEditButtons()
{
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apCmdIdGen[m_nDbSlot] == nullptr ||
        db->m_apEmbIdGen[m_nDbSlot] == nullptr || db->m_apParamMapDetGen[m_nDbSlot] == nullptr)
        return;
    CCmdIdGen &frames = *db->m_apCmdIdGen[m_nDbSlot];
    const int p = m_nProtocolId;
    uint32_t id = 0;
    if (ScanHexText(m_cmbFrameId->currentText(), &id)) {
        SetFrameFilter(frames, FrameOfId(id, p, m_bRemoteFrames == 1, DpidMode()));
        RequerySet(frames);
        if (!frames.IsEOF()) {
            const int dataCount = frames.m_DataCount;
            const bool usesEmbedded = frames.m_EmbeddedIDFlag;
            QString m;
            if (usesEmbedded) {
                uint32_t e = 0;
                EmbeddedIdOfItem(m_cmbEmbeddedId->currentText(), &e);
                CEmbIdGen &embedded = *db->m_apEmbIdGen[m_nDbSlot];
                embedded.m_strFilter = QString::fromLatin1(kFramePageFilter);
                embedded.m_filterParams = {qlonglong(id), p, PageBound(e)};
                RequerySet(embedded);
                if (!embedded.IsEOF())
                    m = QString::number(embedded.m_PrmMapId);
                embedded.m_strFilter.clear();
                embedded.m_filterParams.clear();
                RequerySet(embedded);
            } else {
                m = QString::number(frames.m_PrmMapID);
            }
            if ((dataCount == 0 && !usesEmbedded) || (dataCount <= 1 && usesEmbedded)) {
                m_btnEdit->setEnabled(false);
                m_btnAdd->setEnabled(false);
            } else if (m.isEmpty()) {
                m_btnEdit->setEnabled(false);
            } else {
                CParamMapDetGen &map = *db->m_apParamMapDetGen[m_nDbSlot];
                map.m_strFilter = QStringLiteral("[PrmMapId] = ?");
                map.m_filterParams = {m.toInt()};
                RequerySet(map);
                m_btnEdit->setEnabled(!map.IsEOF());
                m_btnAdd->setEnabled(true);
                map.m_strFilter.clear();
                map.m_filterParams.clear();
                RequerySet(map);
            }
        }
    }
    frames.m_strFilter.clear();
    frames.m_filterParams.clear();
    RequerySet(frames);
}
