#include "automation/ui/FrResp.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "filters/ui/ResponderLineTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/InPlaceEdit.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "framework/ui/controls/ListCombo.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/TftFrameNode.h"
#include "transmit/ui/EditListCtrl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

QString g_strFrRespLinkKind;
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
    g_strFrRespLinkKind.clear();
    g_pFrameResponderDlg = nullptr;
    g_nResponderPatternMode = 0;
    g_strResponderNibbleStates.clear();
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
constexpr int kListId = 1112;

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
    framework::SetControlId(m_pEnable, 1335);
    m_pList = new QTableWidget(0, frresp::kColumns, this);
    m_pList->hide(); // holds the cells; the editable list shows them
    QStringList titles;
    for (int c = 0; c < frresp::kColumns; ++c)
        titles << (c == 13 ? QString::fromLatin1(kTitles[c]) : Tr(kTitles[c]));
    m_pList->setHorizontalHeaderLabels(titles);
    m_pEditList = new CEditListCtrl(kListId, this);
    m_pEditList->setModel(m_pList->model());
    m_pEditList->setSelectionModel(m_pList->selectionModel());
    m_pEditList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pEditList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pEditList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pEditList->setShowGrid(true);
    m_pEditList->verticalHeader()->hide();
    m_pEditList->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < frresp::kColumns; ++c) {
        if (kWidths[c] == 0)
            m_pEditList->setColumnHidden(c, true);
        else
            m_pEditList->setColumnWidth(c, framework::FittedColumnWidth(m_pEditList, c, {kWidths[c], {}}));
    }
    m_pEditList->installEventFilter(this);
    m_pEditList->viewport()->installEventFilter(this);
    m_pAdd = new QPushButton(Tr("&Add Frame"), this);
    m_pEdit = new QPushButton(Tr("&Edit Frame"), this);
    m_pResponse = new QPushButton(Tr("&Response Frame"), this);
    m_pDelete = new QPushButton(Tr("Delete Frame"), this);
    auto *ok = new QPushButton(Tr("OK"), this);
    framework::SetControlId(m_pAdd, 2000);
    framework::SetControlId(m_pEdit, 1999);
    framework::SetControlId(m_pResponse, 1997);
    framework::SetControlId(m_pDelete, 1998);
    framework::SetControlId(ok, 1);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pEnable);
    buttons->addStretch(1);
    for (QPushButton *b : {m_pAdd, m_pEdit, m_pResponse, m_pDelete, ok})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pEditList, 1);
    layout->addLayout(buttons);
    resize(820, 360);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAddFrame(); });
    connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEditFrame(); });
    connect(m_pResponse, &QPushButton::clicked, this, [this] { OnResponseFrame(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteFrame(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pEditList, &QAbstractItemView::pressed, this, [this](const QModelIndex &cell) {
        OnClickList();
        OpenLinkedLine(cell);
    });
    connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnItemChangedList(); });
    connect(m_pEditList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { OnContextMenu(m_pEditList->viewport()->mapToGlobal(p)); });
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
                m_pEditList->setColumnWidth(c, g_anFrRespColumnWidth[c]);
    }
    EnableRowButtons(false);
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
    g_bFrameResponderActive = on ? 1 : 0;
    const QVector<frresp::Row> rows = Rows();
    // Both checks come before anything is stored: a refused table leaves the stored image as it was, so that a
    // following Cancel keeps it.
    const char *refusal = nullptr;
    if (on && !rows.isEmpty() && !frresp::RowsComplete(rows)) {
        refusal = QT_TRANSLATE_NOOP("CFrResp", "Frame responder configuration is incomplete.");
        app.m_bResponderEnabled = 0;
    } else if (frresp::FirstDuplicate(rows) >= 0) {
        refusal = QT_TRANSLATE_NOOP("CFrResp", "Frame IDs cannot be repeated.");
    }
    if (refusal != nullptr) {
        platform::MessageService::Show(Tr(refusal), platform::MsgOk);
        if (m_bSilent) {
            // The stored image cannot be applied: no line answers, and the dialog never appears.
            FreeFrRespLines();
            g_bFrameResponderDlgOpen = 0;
            g_pFrameResponderDlg = nullptr;
            EndDialog(IDCANCEL);
        }
        return;
    }
    g_astrFrRespImage = frresp::ImageOfRows(rows);
    g_nFrRespEditRow = 0;
    g_strFrRespEditMode.clear();
    frresp::BuildLines(rows);
    g_bFrameResponderDlgOpen = 0;
    g_pFrameResponderDlg = nullptr;
    if (!m_bSilent) {
        app.m_wChangeMask |= 0x80;
        app.m_bConfigSaved = 0;
    }
    g_bFrRespWidthsSaved = 1;
    for (int c = 0; c < frresp::kColumns; ++c)
        g_anFrRespColumnWidth[c] = m_pEditList->isColumnHidden(c) ? 0 : m_pEditList->columnWidth(c);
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
    QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        platform::MessageService::ShowId(63265, platform::MsgOk);
        return;
    }
    // An editor open over a cell ends cancelled: it writes nothing into the rows about to move.
    if (m_pEditList->m_pListEdit != nullptr) {
        m_pEditList->m_pListEdit->m_bCancel = true;
        m_pEditList->m_pListEdit->hide();
    }
    if (m_pEditList->m_pListCombo != nullptr && m_pEditList->m_pListCombo->isVisible()) {
        m_pEditList->m_pListCombo->m_bCancel = true;
        m_pEditList->m_pListCombo->hide();
    }
    const int lowest = selected.first();
    std::sort(selected.begin(), selected.end(), std::greater<int>());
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
    if (!rows.isEmpty()) {
        m_pList->selectRow(lowest < rows.size() ? lowest : int(rows.size()) - 1);
        m_pEditList->setFocus(Qt::OtherFocusReason);
    }
    EnableRowButtons(false);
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

void InstallResponderLineTable()
{
    SetResponderLineTableProvider(
        []() -> QTableWidget * { return g_pFrameResponderDlg != nullptr ? g_pFrameResponderDlg->m_pList : nullptr; });
}
