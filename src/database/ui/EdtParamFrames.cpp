// The signal editor's frame selection: channel, protocol, frame type, frame by name and embedded identifier.
#include "database/ui/EdtParam.h"

#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "database/SignalMapGrid.h"
#include "database/PagePattern.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool DpidMode()
{
    return COzmGlobalsMgr::GetInstance()->m_bDpidEditMode != 0;
}

// The wait cursor while a handler reads a map's signals.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

QString CEdtParam::FormatFrameIdText(uint32_t id) const
{
    return ::FormatFrameIdText(id, m_nProtocolId);
}

void CEdtParam::AddFrameName(const QString &name)
{
    // The Frame Name combo keeps its entries sorted (case ignored).
    int at = 0;
    while (at < m_cmbFrameName->count() &&
           QString::compare(m_cmbFrameName->itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    m_cmbFrameName->insertItem(at, name);
}

bool CEdtParam::ShowChannelDatabase()
{
    const QString path = CDbMgr::GetInstance()->m_astrDbFileNames.value(m_nDbSlot).trimmed();
    if (path.isEmpty()) {
        setWindowTitle(platform::ResString(m_bDiagFrames == 1 ? 144 : 143));
        for (QWidget *w : std::initializer_list<QWidget *>{m_cmbProtocol, m_cmbEmbeddedId, m_cmbFrameName, m_cmbFrameId,
                                                           m_btnAdd, m_btnEdit, m_btnDelete, m_rdoNormal, m_rdoRemote})
            w->setEnabled(false);
        m_cmbEmbeddedId->clear();
        m_cmbFrameName->clear();
        m_cmbFrameId->clear();
        EmptySignalList();
        return false;
    }
    setWindowTitle(platform::ResString(m_bDiagFrames == 1 ? 146 : 145) + SignalEditorTitlePath(path) +
                   platform::ResString(42004));
    return true;
}

void CEdtParam::SettleFrameTypeRadios(bool fromProtocol)
{
    if (m_nProtocolId >= 3 && m_nProtocolId <= 8) {
        m_rdoNormal->setChecked(true);
        m_rdoNormal->setEnabled(false);
        m_rdoRemote->setEnabled(false);
    } else if (m_nProtocolId == 1 || m_nProtocolId == 2) {
        m_rdoNormal->setEnabled(true);
        m_rdoRemote->setEnabled(true);
    }
    if (fromProtocol && DpidMode()) {
        m_rdoNormal->setChecked(true);
        m_rdoNormal->setEnabled(false);
        m_rdoRemote->setEnabled(false);
    }
}

void CEdtParam::OnSelchangeProtocol()
{
    m_nProtocolId = ProtocolCodeOfPosition(m_cmbProtocol->currentIndex());
    EmptySignalList();
    SetEmbeddedIdLabelForProtocol();
    SettleFrameTypeRadios(true);
    if (m_rdoRemote->isChecked())
        OnRemote();
    else
        OnNormal();
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
}

void CEdtParam::OnSelchangeChannel()
{
    m_nDbSlot = m_cmbChannel->currentIndex();
    if (!ShowChannelDatabase())
        return;
    EmptySignalList();
    SettleFrameTypeRadios(false);
    if (m_rdoRemote->isChecked())
        OnRemote();
    else
        OnNormal();
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
}

void CEdtParam::OnNormal()
{
    FillFrameLists(false);
}

void CEdtParam::OnRemote()
{
    FillFrameLists(true);
}

void CEdtParam::FillFrameLists(bool remote)
{
    m_bRemoteFrames = remote ? 1 : 0;
    m_cmbFrameId->clear();
    m_cmbFrameName->clear();
    m_cmbEmbeddedId->clear();
    EmptySignalList();
    m_strProtocolId = QString::number(m_nProtocolId);
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apCmdIdGen[m_nDbSlot] == nullptr ||
        db->m_apEmbIdGen[m_nDbSlot] == nullptr)
        return;
    CCmdIdGen &frames = *db->m_apCmdIdGen[m_nDbSlot];
    const bool dpid = DpidMode();
    frames.m_strSort = QStringLiteral("[MsgId]");
    SetFrameFilter(frames, FramesOfProtocol(m_nProtocolId, remote, dpid));
    RequerySet(frames);
    for (; !frames.IsEOF(); frames.MoveNext()) {
        if (frames.m_RTR_bit != remote || frames.m_ProtocolId != m_nProtocolId || frames.m_DiagFlag != dpid)
            continue;
        m_cmbFrameId->addItem(FormatFrameIdText(uint32_t(frames.m_MsgId)));
        AddFrameName(frames.m_MsgName);
    }
    // The radios follow what the protocol allows.
    const bool typesOffered = (m_nProtocolId == 1 || m_nProtocolId == 2) && !dpid;
    uint32_t selectedId = 0;
    const bool selected = m_cmbFrameId->count() > 0;
    if (selected) {
        m_cmbFrameId->setCurrentIndex(0);
        ScanHexText(m_cmbFrameId->itemText(0), &selectedId);
        m_strMsgId = QString::number(selectedId);
        SetFrameFilter(frames, FrameOfId(selectedId, m_nProtocolId, remote, dpid));
        RequerySet(frames);
        if (!frames.IsEOF())
            m_cmbFrameName->setCurrentIndex(m_cmbFrameName->findText(frames.m_MsgName, Qt::MatchStartsWith));
        frames.m_strFilter.clear();
        frames.m_filterParams.clear();
        RequerySet(frames);
        if (FillEmbeddedIdCombo(selectedId, m_nProtocolId) > 0) {
            m_cmbEmbeddedId->setEnabled(true);
            m_cmbEmbeddedId->setCurrentIndex(0);
            OnSelchangeEmbeddedId();
        } else {
            m_cmbEmbeddedId->setEnabled(false);
        }
        m_cmbFrameId->setEnabled(true);
        m_cmbFrameName->setEnabled(true);
        m_cmbProtocol->setEnabled(true);
    } else {
        m_cmbFrameId->setEnabled(false);
        m_cmbFrameName->setEnabled(false);
        m_cmbEmbeddedId->setEnabled(false);
        m_cmbProtocol->setEnabled(true);
    }
    m_rdoNormal->setEnabled(typesOffered);
    m_rdoRemote->setEnabled(typesOffered);
    CEmbIdGen &embedded = *db->m_apEmbIdGen[m_nDbSlot];
    RequerySet(embedded);
    if (embedded.IsEOF())
        OnSelchangeFrameName();
    m_btnAdd->setEnabled(m_cmbFrameId->count() > 0);
    if (selected) {
        SetFrameFilter(frames, FrameOfId(selectedId, m_nProtocolId, remote, dpid));
        RequerySet(frames);
        if (!frames.IsEOF() && frames.m_DataCount == 0) {
            // A frame without data bytes holds no signals.
            m_btnAdd->setEnabled(false);
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
        }
    }
}

void CEdtParam::OnSelchangeFrameName()
{
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apCmdIdGen[m_nDbSlot] == nullptr)
        return;
    CCmdIdGen &frames = *db->m_apCmdIdGen[m_nDbSlot];
    const bool dpid = DpidMode();
    frames.m_strFilter = QStringLiteral("[ProtocolId] = ?");
    frames.m_filterParams = {m_nProtocolId};
    m_btnAdd->setEnabled(true);
    const int sel = m_cmbFrameName->currentIndex();
    EmptySignalList();
    m_cmbEmbeddedId->clear();
    const QString name = sel >= 0 ? m_cmbFrameName->itemText(sel) : QString();
    const bool remoteBranch = sel >= 0 && m_rdoRemote->isChecked();
    const bool normalBranch = sel >= 0 && !remoteBranch && m_rdoNormal->isChecked();
    if (remoteBranch || normalBranch) {
        m_cmbFrameName->setEnabled(true);
        m_cmbFrameId->setEnabled(true);
        SetFrameFilter(frames, FrameOfName(name, m_nProtocolId, m_bRemoteFrames == 1, m_bDiagFrames == 1));
        RequerySet(frames);
        // Only the first row counts, and only when it is this very frame of the branch's type.
        if (!frames.IsEOF() && frames.m_MsgName == name && frames.m_RTR_bit == remoteBranch &&
            frames.m_DiagFlag == dpid) {
            const uint32_t msgId = uint32_t(frames.m_MsgId);
            const int protocol = frames.m_ProtocolId;
            const bool usesEmbedded = frames.m_EmbeddedIDFlag;
            const int32_t map = frames.m_PrmMapID;
            m_cmbFrameId->setCurrentIndex(m_cmbFrameId->findText(FormatFrameIdText(msgId), Qt::MatchStartsWith));
            m_strMsgId = QString::number(msgId);
            m_strProtocolId = QString::number(protocol);
            const int added = FillEmbeddedIdCombo(msgId, protocol);
            if (added > 0)
                m_btnAdd->setEnabled(true);
            else if (remoteBranch)
                m_btnAdd->setEnabled(false);
            if (m_cmbEmbeddedId->count() > 0) {
                m_cmbEmbeddedId->setEnabled(true);
                m_cmbEmbeddedId->setCurrentIndex(0);
                OnSelchangeEmbeddedId();
            } else {
                m_cmbEmbeddedId->setEnabled(false);
                if (!usesEmbedded)
                    LoadSignalGrid(map, grid);
            }
        }
        UpdateAddEditButtons();
    } else if (sel < 0) {
        m_cmbFrameName->setEnabled(false);
        m_cmbFrameId->setEnabled(false);
        m_cmbEmbeddedId->setEnabled(false);
    }
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    FillBitLayoutList(grid);
    if (!name.isEmpty()) {
        SetFrameFilter(frames, FrameOfName(name, m_nProtocolId, m_bRemoteFrames == 1, dpid));
        RequerySet(frames);
        if (!frames.IsEOF() && frames.m_DataCount == 0) {
            m_btnAdd->setEnabled(false);
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
        }
    }
}

void CEdtParam::OnSelchangeEmbeddedId()
{
    WaitCursor wait;
    EmptySignalList();
    uint32_t embeddedId = 0;
    EmbeddedIdOfItem(m_cmbEmbeddedId->currentText(), &embeddedId);
    m_strEmbeddedId = QString::number(embeddedId);
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    uint32_t msgId = 0;
    ScanHexText(m_cmbFrameId->currentText(), &msgId);
    m_strMsgId = QString::number(msgId);
    m_strProtocolId = QString::number(m_nProtocolId);
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apEmbIdGen[m_nDbSlot] == nullptr ||
        db->m_apParamMapDetGen[m_nDbSlot] == nullptr)
        return;
    CEmbIdGen &embedded = *db->m_apEmbIdGen[m_nDbSlot];
    embedded.m_strFilter = QString::fromLatin1(kFramePageFilter);
    embedded.m_filterParams = {qlonglong(msgId), m_nProtocolId, PageBound(embeddedId)};
    RequerySet(embedded);
    if (!embedded.IsEOF())
        ::LoadSignalGrid(m_nDbSlot, embedded.m_PrmMapId, grid);
    CParamMapDetGen &map = *db->m_apParamMapDetGen[m_nDbSlot];
    map.m_strFilter.clear();
    map.m_filterParams.clear();
    RequerySet(map);
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    FillBitLayoutList(grid);
}
