#include "diagnostics/gmlan/ui/ReadDtByPktIdDlg.h"

#include "app/MonitoringFlags.h"
#include "database/DbMgr.h"
#include "database/ui/EdtParam.h"
#include "database/ui/EmbeddedIdEditor.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace {
PacketIdEditorRunner s_runner;
void ResetRunner()
{
    s_runner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRunner);

CReadDtByPktId *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pReadDtByPktId;
}

constexpr int kCanStd = 1;
const QString kMark = QStringLiteral("X");

// The diagnostic frame of the physical address in the slot's frame set: the set is left open on it (false, and
// closed, when there is none).
bool OpenDiagFrame(CCmdIdGen *frames, uint32_t physicalAddress)
{
    if (frames->IsOpen())
        frames->Close();
    frames->m_strFilter = QStringLiteral("MsgId = ? AND ProtocolId = ? AND DiagFlag = ?");
    frames->m_filterParams = {QVariant(qlonglong(physicalAddress)), QVariant(kCanStd), QVariant(1)};
    frames->Open();
    if (frames->GetRecordCount() != 0)
        return true;
    frames->Close();
    return false;
}
} // namespace

void SetPacketIdEditorRunner(PacketIdEditorRunner runner)
{
    s_runner = std::move(runner);
}

CReadDtByPktIdDlg::CReadDtByPktIdDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CReadDtByPktIdDlg"));
    auto *grid = new QGridLayout(this);
    auto *box = new QGroupBox(tr("DPIDs"), this);
    auto *inBox = new QVBoxLayout(box);
    m_lstDpids = new QTableWidget(0, 3, box);
    m_lstDpids->setObjectName(QStringLiteral("list1026"));
    const QString heads[3] = {tr("Frame Acronym"), tr("DPID"), tr("Selected")};
    for (int c = 0; c < 3; ++c) {
        auto *head = new QTableWidgetItem(heads[c]);
        head->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_lstDpids->setHorizontalHeaderItem(c, head);
        // Ten pixels a character of the heading, or the heading's own width where its characters are wider.
        m_lstDpids->setColumnWidth(c, std::max(10 * int(heads[c].size()), framework::HeaderTextWidth(m_lstDpids, c)));
    }
    m_lstDpids->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstDpids->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstDpids->setShowGrid(true);
    m_lstDpids->verticalHeader()->hide();
    inBox->addWidget(m_lstDpids);
    m_btnAddEditDpids = new QPushButton(tr("Add/Edit &DPIDs"), box);
    m_btnAddEditDpids->setObjectName(QStringLiteral("button1390"));
    m_btnAddEditSignals = new QPushButton(tr("&Add/Edit Signals"), box);
    m_btnAddEditSignals->setObjectName(QStringLiteral("button1391"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAddEditDpids);
    buttons->addWidget(m_btnAddEditSignals);
    inBox->addLayout(buttons);
    grid->addWidget(box, 0, 0, 1, 2);
    m_cbUpdateRate = new QComboBox(this);
    m_cbUpdateRate->setObjectName(QStringLiteral("combo1016"));
    grid->addWidget(new QLabel(tr("Update Rate"), this), 1, 0);
    grid->addWidget(m_cbUpdateRate, 1, 1);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    setTabOrder(m_lstDpids, m_btnAddEditDpids);
    setTabOrder(m_btnAddEditDpids, m_btnAddEditSignals);
    setTabOrder(m_btnAddEditSignals, m_cbUpdateRate);
    setTabOrder(m_cbUpdateRate, m_chkTesterPresent);
    // One click activates: the clicked row toggles at once.
    connect(m_lstDpids, &QTableWidget::cellClicked, this, [this] { OnClickDpidList(); });
    connect(m_btnAddEditDpids, &QPushButton::clicked, this, [this] { OnAddEditDpids(); });
    connect(m_btnAddEditSignals, &QPushButton::clicked, this, [this] { OnAddEditSignals(); });
    WatchHandOverControls();
    EnableEditorButtons(false);
    FillPacketIdList();
    FillFromService();
    DisableEditorsWhileOnline();
}

QWidget *CReadDtByPktIdDlg::FirstInputControl() const
{
    return m_lstDpids;
}

QWidget *CReadDtByPktIdDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

int CReadDtByPktIdDlg::DatabaseSlot()
{
    // Every channel with a database slot counts, 7 to 12 as well as 1 to 6.
    const int slot = int(CDiagGlobalsMgr::GetInstance()->m_nDiagChannel) - 1;
    if (slot < 0 || slot >= CDbMgr::kSlotCount || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] == 0 ||
        CDbMgr::GetInstance()->m_apCmdIdGen[slot] == nullptr || CDbMgr::GetInstance()->m_apEmbIdGen[slot] == nullptr)
        return -1;
    return slot;
}

void CReadDtByPktIdDlg::EnableEditorButtons(bool enable)
{
    m_btnAddEditDpids->setEnabled(enable);
    m_btnAddEditSignals->setEnabled(enable);
}

void CReadDtByPktIdDlg::DisableEditorsWhileOnline()
{
    if (g_bOffline == 0)
        EnableEditorButtons(false);
}

QStringList CReadDtByPktIdDlg::MarkedDpids() const
{
    QStringList out;
    for (int row = 0; row < m_lstDpids->rowCount(); ++row) {
        const QTableWidgetItem *mark = m_lstDpids->item(row, kSelectedColumn);
        if (mark != nullptr && mark->text() == kMark)
            out << m_lstDpids->item(row, kDpidColumn)->text();
    }
    return out;
}

void CReadDtByPktIdDlg::Mark(const QStringList &dpids)
{
    for (int row = 0; row < m_lstDpids->rowCount(); ++row) {
        if (dpids.contains(m_lstDpids->item(row, kDpidColumn)->text()))
            m_lstDpids->item(row, kSelectedColumn)->setText(kMark);
    }
}

void CReadDtByPktIdDlg::FillPacketIdList()
{
    const int slot = DatabaseSlot();
    if (slot < 0) {
        EnableEditorButtons(false);
        return;
    }
    EnableEditorButtons(true);
    // The marks are kept by their DPID text, "%02X" as the rows show it.
    QStringList marked;
    for (const QString &text : MarkedDpids()) {
        uint32_t v = 0;
        if (platform::ScanHexX(text, &v))
            marked << QString::asprintf("%02X", v & 0xFF);
    }
    m_lstDpids->setRowCount(0);
    CDbMgr *db = CDbMgr::GetInstance();
    CCmdIdGen *frames = db->m_apCmdIdGen[slot];
    CEmbIdGen *ids = db->m_apEmbIdGen[slot];
    const uint32_t physical = CDiagGlobalsMgr::GetInstance()->m_nPhyslAddr;
    try {
        if (!OpenDiagFrame(frames, physical)) {
            EnableEditorButtons(false);
            return;
        }
        const bool packets = frames->m_DiagFlag && frames->m_EmbeddedIDFlag;
        const QString acronym = frames->m_Acronym;
        frames->Close();
        if (!packets)
            return;
        if (ids->IsOpen())
            ids->Close();
        ids->m_strFilter = QStringLiteral("MsgId = ? AND ProtocolId = ?");
        ids->m_filterParams = {QVariant(qlonglong(physical)), QVariant(kCanStd)};
        ids->Open();
        if (ids->IsEOF()) {
            m_btnAddEditSignals->setEnabled(false);
        } else {
            m_btnAddEditSignals->setEnabled(true);
            for (; !ids->IsEOF(); ids->MoveNext()) {
                if (ids->m_EmbeddedId == 0)
                    continue;
                const int row = m_lstDpids->rowCount();
                m_lstDpids->insertRow(row);
                m_lstDpids->setItem(row, kAcronymColumn, new QTableWidgetItem(acronym));
                m_lstDpids->setItem(row, kDpidColumn,
                                    new QTableWidgetItem(QString::asprintf("%02X", uint32_t(ids->m_EmbeddedId))));
                m_lstDpids->setItem(row, kSelectedColumn, new QTableWidgetItem(QString()));
            }
        }
        ids->Close();
    } catch (const CDBException &e) {
        frames->Close();
        ids->Close();
        EnableEditorButtons(false);
        platform::MessageService::Show(e.m_strError, platform::MsgOk);
    }
    Mark(marked);
}

bool CReadDtByPktIdDlg::HasDiagFrame()
{
    const int slot = DatabaseSlot();
    if (slot < 0) {
        EnableEditorButtons(false);
        return false;
    }
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[slot];
    try {
        const bool found = OpenDiagFrame(frames, CDiagGlobalsMgr::GetInstance()->m_nPhyslAddr);
        frames->Close();
        return found;
    } catch (const CDBException &e) {
        frames->Close();
        platform::MessageService::Show(e.m_strError, platform::MsgOk);
        return false;
    }
}

void CReadDtByPktIdDlg::FillFromService()
{
    CReadDtByPktId *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
    m_cbUpdateRate->clear();
    m_cbUpdateRate->addItems(s->m_astrSubFunctions);
    SelectSubFunction(m_cbUpdateRate, s->SubFunction());
    QStringList dpids;
    for (uint8_t id : s->PacketIds())
        dpids << QString::asprintf("%02X", id);
    Mark(dpids);
    DisableEditorsWhileOnline();
}

bool CReadDtByPktIdDlg::StoreToService()
{
    CReadDtByPktId *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    s->SetSubFunctionText(m_cbUpdateRate->currentIndex() >= 0 ? m_cbUpdateRate->currentText() : QString());
    std::vector<uint8_t> ids;
    for (const QString &text : MarkedDpids()) {
        uint32_t v = 0;
        if (!platform::ScanHexX(text, &v))
            v = 0;
        ids.push_back(uint8_t(v));
    }
    s->SetPacketIds(ids);
    return true;
}

void CReadDtByPktIdDlg::OnClickDpidList()
{
    for (int row = 0; row < m_lstDpids->rowCount(); ++row) {
        QTableWidgetItem *mark = m_lstDpids->item(row, kSelectedColumn);
        if (mark != nullptr && m_lstDpids->item(row, kDpidColumn)->isSelected())
            mark->setText(mark->text() == kMark ? QString() : kMark);
    }
}

int CReadDtByPktIdDlg::RunEditor(QDialog &editor, const std::function<int()> &modal)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bDpidEditMode = 1;
    window()->setEnabled(false);
    setEnabled(false);
    const int result = s_runner ? s_runner(editor) : modal();
    store->m_bDpidEditMode = 0;
    window()->setEnabled(true);
    setEnabled(true);
    return result;
}

void CReadDtByPktIdDlg::OnAddEditDpids()
{
    if (!HasDiagFrame())
        return;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CAddEditEId editor;
    editor.m_strProtocol = QStringLiteral("CAN - STD");
    editor.m_nFrameId = long(diag->m_nPhyslAddr);
    editor.m_strFrameIdHex = QString::asprintf("%X", diag->m_nPhyslAddr);
    editor.m_nProtocolCode = kCanStd;
    editor.m_nDbSlot = int(diag->m_nDiagChannel) - 1;
    // The editor writes every change at once and ends as cancelled: the list shows what it wrote.
    if (RunEditor(editor, [&editor] { return editor.DoModal(); }) == QDialog::Rejected)
        FillPacketIdList();
}

void CReadDtByPktIdDlg::OnAddEditSignals()
{
    if (!HasDiagFrame())
        return;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CEdtParam editor;
    editor.m_bPresetFrame = 1;
    editor.m_nDbSlot = int(diag->m_nDiagChannel) - 1;
    editor.m_nProtocolId = kCanStd;
    editor.m_nMsgId = int(diag->m_nPhyslAddr);
    editor.m_strMsgId = QString::asprintf("%X", diag->m_nPhyslAddr);
    editor.m_bPresetRemote = 0;
    editor.m_bRemoteFrames = 0;
    editor.m_bUsesEmbeddedId = 1;
    editor.m_bDiagFrames = 1;
    RunEditor(editor, [&editor] { return editor.DoModal(); });
}
