#include "automation/ui/RespTransmit.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/RespTransmitState.h"
#include "automation/ui/FrResp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "monitor/InPlaceRows.h"
#include "database/ui/PickedRowTarget.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"
#include "transmit/ui/TransmitView.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMonitorRows = 50;
const char *const kMonitorFull =
    QT_TRANSLATE_NOOP("CRespTransmit", "Cannot add more than 50 frames into Inplace monitor");

struct Column {
    unsigned id; // resource string, 0: the text below
    const char *text;
    int width;
    bool right;
};
// Columns 11 to 14 are hidden.
const Column kColumns[tft::kColumnCount] = {
    {0, "  ", 30, false},   {0, "Line. No.", 70, true}, {62254, "", 70, true},  {63500, "", 85, false},
    {63501, "", 70, false}, {63502, "", 85, false},     {63503, "", 80, false}, {63504, "", 70, false},
    {63505, "", 50, false}, {63506, "", 60, false},     {63507, "", 75, true},  {63508, "", 0, true},
    {63509, "", 0, true},   {63510, "", 0, true},       {63511, "", 0, true},
};

// A table row as the list shows it: the channel's name only for channels 1 to 12, the interval only for a
// periodic row.
tft::RowTexts TextsOf(const TftFrameNode &n)
{
    tft::RowTexts t;
    t[tft::kColLineNo] = QString::number(n.nLineNo);
    t[tft::kColFrameId] = n.strFrameId;
    t[tft::kColHeaderDetails] = n.strHeaderDetails;
    t[tft::kColProtocol] = n.strProtocol;
    t[tft::kColAcronym] = n.strAcronym;
    t[tft::kColData] = n.strData;
    t[tft::kColChannel] = n.nChannel >= 1 && n.nChannel <= 12 ? g_astrChannelNames[n.nChannel - 1] : QString();
    t[tft::kColHotKey] = n.strHotKey;
    t[tft::kColType] = n.strType;
    t[tft::kColInterval] = n.strType == QLatin1String("Periodic") ? QString::number(n.nIntervalMs) : QString();
    t[tft::kColFlag] = QString::number(n.nFlags);
    t[tft::kColDataCount] = QString::number(n.nDataCount);
    t[tft::kColEditedManually] = QString::number(n.nEditedManually);
    t[tft::kColAssociate] = QString::number(n.nAssociate);
    return t;
}

// The cells of a fixed format that a column shows whole: a 29-bit identifier in either base, the longest protocol
// name and eight data bytes, as in the transmit frame table itself.
QStringList FixedFormatCells(int column)
{
    switch (column) {
    case tft::kColFrameId: return {QStringLiteral("$$$$$$$$"), QStringLiteral("#########")};
    case tft::kColProtocol: return {framework::LongestProtocolName()};
    case tft::kColData: return {framework::EightDataBytesSample()};
    default: return {};
    }
}

// "There are no frames present.": the table has no row to link a responder line to.
constexpr unsigned kMsgNoFrames = 63436;

void ShowMonitorFull()
{
    platform::MessageService::Show(QCoreApplication::translate("CRespTransmit", kMonitorFull));
}

} // namespace

CRespTransmit::CRespTransmit(IPickedRowTarget &target, QWidget *parent) : QDialog(parent), m_pTarget(&target)
{
    Build();
}

CRespTransmit::CRespTransmit(QWidget *parent) : QDialog(parent)
{
    Build();
}

void CRespTransmit::Build()
{
    setObjectName(QStringLiteral("CRespTransmit"));
    m_pList = new QTableWidget(this);
    framework::SetControlId(m_pList, 1142);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(m_pTarget != nullptr ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    m_pList->verticalHeader()->hide();
    m_pList->setShowGrid(true);
    auto *box = new QDialogButtonBox(this);
    m_pOk = box->addButton(QDialogButtonBox::Ok);
    QPushButton *cancel = box->addButton(QDialogButtonBox::Cancel);
    framework::SetControlId(m_pOk, 1);
    framework::SetControlId(cancel, 2);
    connect(box, &QDialogButtonBox::accepted, this, &CRespTransmit::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CRespTransmit::reject);
    connect(m_pList, &QTableWidget::itemSelectionChanged, this, &CRespTransmit::OnClickList);
    connect(m_pList->horizontalHeader(), &QHeaderView::sectionResized, this, &CRespTransmit::OnSectionResized);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addWidget(box);
    resize(640, 300);
}

int CRespTransmit::DoModal()
{
    OnInitDialog();
    if (m_bEnded)
        return result();
    return exec();
}

bool CRespTransmit::OnInitDialog()
{
    setWindowTitle(QCoreApplication::translate("CRespTransmit", "Select Response Frame"));
    m_pOk->setEnabled(false);
    m_pList->clear();
    m_pList->setRowCount(0);
    m_pList->setColumnCount(tft::kColumnCount);
    for (int c = 0; c < tft::kColumnCount; ++c) {
        const Column &col = kColumns[c];
        auto *head = new QTableWidgetItem(col.id != 0 ? platform::ResString(col.id)
                                                      : QCoreApplication::translate("CRespTransmit", col.text));
        head->setTextAlignment((col.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_pList->setHorizontalHeaderItem(c, head);
        m_pList->setColumnWidth(c, framework::FittedColumnWidth(m_pList, c, {col.width, FixedFormatCells(c)}));
        m_pList->setColumnHidden(c, col.width == 0);
    }

    // The open table's rows are the current ones: the program-wide list is built from them first.
    const CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_bTransmitViewOpen != 0 && views->m_pTransmitView != nullptr)
        tft::RebuildList(views->m_pTransmitView->ViewRows());
    int row = 0;
    for (const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         n != nullptr && n->pNext != nullptr; n = n->pNext, ++row) {
        const tft::RowTexts texts = TextsOf(*n);
        m_pList->insertRow(row);
        for (int c = 0; c < tft::kColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[size_t(c)]);
            item->setTextAlignment((kColumns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m_pList->setItem(row, c, item);
        }
        if (const int mark = tft::RowMarkImage(texts); mark != 0)
            m_pList->item(row, 0)->setIcon(TftRowMarkIcon(mark));
    }

    if (m_pTarget != nullptr)
        setWindowTitle(QCoreApplication::translate("CRespTransmit", "Select Frame"));
    const CTavorlinApp &app = TheApp();
    if (app.m_bAddingInPlaceFrame != 0 && app.m_nNewTftRow >= 0 && app.m_nNewTftRow < m_pList->rowCount()) {
        m_pList->selectRow(app.m_nNewTftRow);
        OnOK();
    }
    // An empty table offers nothing to pick. The in-place monitor then offers a new table row (the flag tells
    // it, for this pick only); the responder's line has nothing to link to, and the user is told so.
    if (!m_bEnded && m_pList->rowCount() == 0) {
        if (m_pTarget != nullptr)
            g_bTftEmptyOnSelect = 1;
        else
            platform::MessageService::ShowId(kMsgNoFrames);
        End(QDialog::Accepted);
    }
    return true;
}

void CRespTransmit::OnClickList()
{
    m_pOk->setEnabled(!m_pList->selectedItems().isEmpty());
}

void CRespTransmit::OnOK()
{
    // The responder's line takes the picked row's line number or hot key.
    for (int r = m_pList->rowCount() - 1; r >= 0; --r) {
        const QTableWidgetItem *first = m_pList->item(r, 0);
        if (first == nullptr || !first->isSelected() || g_bFrameResponderDlgOpen != 1 ||
            g_pFrameResponderDlg == nullptr)
            continue;
        int column = -1;
        if (g_strFrRespLinkKind == QLatin1String("Line"))
            column = tft::kColLineNo;
        else if (g_strFrRespLinkKind == QLatin1String("Ctrl"))
            column = tft::kColHotKey;
        QTableWidget *target = g_pFrameResponderDlg->m_pList;
        if (column < 0 || g_nFrRespEditRow < 0 || g_nFrRespEditRow >= target->rowCount())
            continue;
        const QString text = m_pList->item(r, column) != nullptr ? m_pList->item(r, column)->text() : QString();
        if (QTableWidgetItem *cell = target->item(g_nFrRespEditRow, 7))
            cell->setText(text);
        else
            target->setItem(g_nFrRespEditRow, 7, new QTableWidgetItem(text));
    }
    if (m_pTarget == nullptr) {
        End(QDialog::Accepted);
        return;
    }
    inplace::CInPlaceRowList &rows = m_pTarget->Rows();
    if (rows.Count() >= kMonitorRows) {
        ShowMonitorFull();
        return;
    }
    for (int r = 0; r < m_pList->rowCount(); ++r) {
        const QTableWidgetItem *first = m_pList->item(r, 0);
        if (first == nullptr || !first->isSelected())
            continue;
        auto text = [&](int c) { return m_pList->item(r, c) != nullptr ? m_pList->item(r, c)->text() : QString(); };
        const QString frameId = text(tft::kColFrameId);
        const uint32_t id = frameId.trimmed().toUInt(nullptr, 16);
        const QString channel = text(tft::kColChannel);
        const QString protocol = text(tft::kColProtocol);
        if (m_pTarget->HasRow(id, channel, protocol))
            continue;
        if (rows.Count() >= kMonitorRows) {
            ShowMonitorFull();
            break;
        }
        inplace::ListRow row;
        row.cells[inplace::kColKey] = QString::asprintf("%d", int(id));
        row.cells[inplace::kColChannel] = channel;
        row.cells[inplace::kColFrameId] = frameId;
        row.cells[inplace::kColHeader] = text(tft::kColHeaderDetails);
        row.cells[inplace::kColAcronym] = text(tft::kColAcronym);
        row.cells[inplace::kColProtocol] = protocol;
        m_pTarget->AppendPickedRow(row);
    }
    End(QDialog::Accepted);
}

void CRespTransmit::OnSectionResized(int column, int, int newSize)
{
    if (column >= tft::kColFlag && newSize > 0 && kColumns[column].width == 0)
        QMetaObject::invokeMethod(
            this, [this, column] { m_pList->setColumnHidden(column, true); }, Qt::QueuedConnection);
}

void CRespTransmit::accept()
{
    OnOK();
}

void CRespTransmit::End(int result)
{
    m_bEnded = true;
    done(result);
}

bool CRespTransmit::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("47"));
    return false;
}

void CRespTransmit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PickTransmitRowsForInPlace(IPickedRowTarget &target)
{
    COzmGlobalsMgr::GetInstance()->m_bPickerFromInPlace = 1;
    CRespTransmit dlg(target);
    return dlg.DoModal() == QDialog::Accepted;
}
