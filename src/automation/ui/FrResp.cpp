#include "automation/ui/FrResp.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/TftFrameNode.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

uint32_t g_bFrameResponderDlgOpen = 0;
int g_nFrRespEditRow = 0;
QString g_strFrRespEditMode;
uint32_t g_bFrRespEditExisting = 0;
uint32_t g_nFrRespEditLevel = 0;
CFrResp *g_pFrameResponderDlg = nullptr;
int g_anFrRespColumnWidth[frresp::kColumns] = {};
uint32_t g_bFrRespWidthsSaved = 0;

namespace {

std::unique_ptr<CFrResp> &TheDialog()
{
    static std::unique_ptr<CFrResp> dlg;
    // A widget must go before the application object does: the post routine frees it while the
    // application still exists, where the static's own destructor would run after it.
    static const bool s_bPostRoutine = [] {
        qAddPostRoutine([] { TheDialog().reset(); });
        return true;
    }();
    (void)s_bPostRoutine;
    return dlg;
}

void ResetFrRespGlobals()
{
    TheDialog().reset();
    g_bFrameResponderDlgOpen = 0;
    g_nFrRespEditRow = 0;
    g_strFrRespEditMode.clear();
    g_bFrRespEditExisting = 0;
    g_nFrRespEditLevel = 0;
    g_pFrameResponderDlg = nullptr;
    for (int &w : g_anFrRespColumnWidth)
        w = 0;
    g_bFrRespWidthsSaved = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrRespGlobals);

QString Tr(const char *text)
{
    return QCoreApplication::translate("CFrResp", text);
}

const char *const kTitles[frresp::kColumns] = {"Frame No", "Frame Id",    "Frame Name",     "Data",       "Protocol",
                                               "Channel",  "Link to TFT", "Line/Hot Key  ", "Delay (ms)", "MsgID",
                                               "Data",     "NibData",     "Binary",         "Dec"};
const int kWidths[frresp::kColumns] = {60, 64, 100, 100, 65, 94, 75, 86, 50, 0, 0, 0, 0, 0};

int TableRowCount()
{
    int n = 0;
    for (const TftFrameNode *r = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead; r && r->pNext; r = r->pNext)
        ++n;
    return n;
}

} // namespace

CFrResp::CFrResp(QWidget *parent) : CEndableDialog(parent)
{
    setWindowTitle(Tr("Frame Responder"));
    m_pEnable = new QCheckBox(Tr("  Enable &Frame      Responder"), this);
    m_pList = new QTableWidget(0, frresp::kColumns, this);
    QStringList titles;
    for (const char *t : kTitles)
        titles << Tr(t);
    m_pList->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < frresp::kColumns; ++c) {
        if (kWidths[c] == 0)
            m_pList->setColumnHidden(c, true);
        else
            m_pList->setColumnWidth(c, framework::FittedColumnWidth(m_pList, c, {kWidths[c], {}}));
    }
    m_pList->verticalHeader()->hide();
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setShowGrid(true);
    m_pDelete = new QPushButton(Tr("Delete Frame"), this);
    auto *ok = new QPushButton(Tr("OK"), this);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pEnable);
    buttons->addStretch(1);
    buttons->addWidget(m_pDelete);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
    resize(780, 360);
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteFrame(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

CFrResp::~CFrResp()
{
    if (g_pFrameResponderDlg == this)
        g_pFrameResponderDlg = nullptr;
}

QVector<frresp::Row> CFrResp::Rows() const
{
    QVector<frresp::Row> rows;
    for (int r = 0; r < m_pList->rowCount(); ++r) {
        frresp::Row row;
        for (int c = 0; c < frresp::kColumns; ++c) {
            const QTableWidgetItem *item = m_pList->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    return rows;
}

void CFrResp::SetRows(const QVector<frresp::Row> &rows)
{
    m_pList->setRowCount(0);
    m_pList->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < frresp::kColumns; ++c)
            m_pList->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
}

int CFrResp::RunModal()
{
    return RunEndable([this] { return OnInitDialog(); });
}

bool CFrResp::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    m_pEnable->setEnabled(false);
    if (g_bFrRespWidthsSaved != 0) {
        for (int c = 0; c < frresp::kColumns; ++c)
            if (kWidths[c] != 0)
                m_pList->setColumnWidth(c, g_anFrRespColumnWidth[c]);
    }
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDbMgr *db = CDbMgr::GetInstance();
    for (int c = 0; c < 12; ++c) {
        if (store->m_abChannelDbAssociated[c] != 0) {
            db->DeleteRecordsets(c);
            db->CreateRecordsets(c);
        }
    }
    QVector<frresp::Row> rows = frresp::RowsOfImage(g_astrFrRespImage);
    // The frame name: the acronym of the frame in the line's channel database, else the identifier text.
    for (frresp::Row &r : rows) {
        r[2] = r[1];
        int channel = -1;
        for (int k = 0; k < 12; ++k) {
            if (g_astrChannelNames[k] == r[5]) {
                channel = k;
                break;
            }
        }
        if (channel < 0 || store->m_abChannelDbAssociated[channel] == 0 || db->m_apCmdIdGen[channel] == nullptr)
            continue;
        uint32_t id = 0;
        if (!platform::ScanHexX(r[1], &id))
            continue;
        CCmdIdGen &frames = *db->m_apCmdIdGen[channel];
        try {
            if (frames.IsOpen())
                frames.Close();
            frames.m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
            frames.m_filterParams = {QVariant(qlonglong(id)),
                                     QVariant(COzmSFPMgr::GetInstance()->GetProtocolCode(r[4]))};
            frames.Open();
            if (!frames.IsEOF())
                r[2] = frames.m_Acronym;
            frames.Close();
        } catch (const CDBException &) {
            // A database that cannot be read leaves the identifier text as the name.
        }
    }
    SetRows(rows);
    const int tableRows = TableRowCount();
    const bool tableExists = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead != nullptr;
    bool missing = false;
    for (const frresp::Row &r : rows) {
        if (tableExists && tableRows == 0) {
            app.m_bResponderAvailable = 0;
            app.m_bResponderEnabled = 0;
            missing = true;
        } else if (r[6] == QLatin1String("Line#") && r[7].trimmed().toInt() <= tableRows) {
            app.m_bResponderAvailable = 1;
        }
    }
    if (missing)
        platform::MessageService::Show(Tr("Linked Line Number is not present in TFT."), platform::MsgOk);
    m_pEnable->setChecked(app.m_bResponderEnabled != 0);
    m_pEnable->setEnabled(app.m_bResponderEnabled != 0 || m_pList->rowCount() > 0);
    g_bFrameResponderDlgOpen = 1;
    g_pFrameResponderDlg = this;
    if (app.m_bApplyResponderSilently != 0) {
        m_bSilent = true;
        OnOK();
        m_bSilent = false;
        app.m_bApplyResponderSilently = 0;
        return IsEnded();
    }
    return false;
}

void CFrResp::OnOK()
{
    CTavorlinApp &app = TheApp();
    const bool on = m_pEnable->isChecked();
    app.m_bResponderEnabled = on ? 1 : 0;
    g_bResponderEnabled = on ? 1 : 0;
    const QVector<frresp::Row> rows = Rows();
    if (on && !rows.isEmpty() && !frresp::RowsComplete(rows)) {
        platform::MessageService::Show(Tr("Frame responder configuration is incomplete."), platform::MsgOk);
        app.m_bResponderEnabled = 0;
        return;
    }
    g_astrFrRespImage = frresp::ImageOfRows(rows);
    g_nFrRespEditRow = 0;
    g_strFrRespEditMode.clear();
    if (frresp::FirstDuplicate(rows) >= 0) {
        platform::MessageService::Show(Tr("Frame IDs cannot be repeated."), platform::MsgOk);
        return;
    }
    frresp::BuildLines(rows);
    g_bFrameResponderDlgOpen = 0;
    g_pFrameResponderDlg = nullptr;
    if (!m_bSilent) {
        app.m_wChangeMask |= 0x80;
        app.m_bConfigSaved = 0;
    }
    g_bFrRespWidthsSaved = 1;
    for (int c = 0; c < frresp::kColumns; ++c)
        g_anFrRespColumnWidth[c] = m_pList->columnWidth(c);
    EndDialog(IDOK);
}

void CFrResp::OnCancel()
{
    g_nFrRespEditRow = 0;
    g_strFrRespEditMode.clear();
    g_bFrameResponderDlgOpen = 0;
    g_pFrameResponderDlg = nullptr;
    TheApp().m_wChangeMask &= uint16_t(~0x80u);
    EndDialog(IDCANCEL);
}

void CFrResp::reject()
{
    OnCancel();
}

void CFrResp::closeEvent(QCloseEvent *event)
{
    OnOK();
    if (!IsEnded())
        event->ignore();
}

void CFrResp::OnDeleteFrame()
{
    if (m_pList->rowCount() == 0) {
        platform::MessageService::Show(Tr("There are no frames to delete."), platform::MsgOk);
        return;
    }
    QList<int> selected;
    for (const QModelIndex &i : m_pList->selectionModel()->selectedRows())
        selected << i.row();
    if (selected.isEmpty()) {
        platform::MessageService::ShowId(63265, platform::MsgOk);
        return;
    }
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    const int lowest = selected.last();
    for (int r : selected)
        m_pList->removeRow(r);
    if (m_pList->rowCount() == 0) {
        m_pEnable->setChecked(false);
        m_pEnable->setEnabled(false);
        m_pDelete->setEnabled(false);
    }
    QVector<frresp::Row> rows = Rows();
    for (int r = 0; r < rows.size(); ++r)
        rows[r][0] = QString::number(r + 1);
    SetRows(rows);
    if (!rows.isEmpty())
        m_pList->selectRow(lowest < rows.size() ? lowest : int(rows.size()) - 1);
}

CFrResp &FrameResponderDialog()
{
    std::unique_ptr<CFrResp> &dlg = TheDialog();
    if (!dlg)
        dlg = std::make_unique<CFrResp>(); // no parent: it outlives the main window
    return *dlg;
}

void RegisterFrameResponderDialog()
{
    SetDialogRunner(AppDialog::FrameResponder, [] {
        if (TheApp().m_bApplyResponderSilently != 0) {
            CFrResp silent;
            return silent.RunModal();
        }
        return FrameResponderDialog().RunModal();
    });
}
