#include "transmit/ui/TransmitView.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "framework/ui/controls/ListCombo.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/ui/PopupMenu.h"
#include "transmit/EditListGlobals.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRefresh.h"
#include "transmit/TftTransmit.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/EditListCtrl.h"
#include "transmit/ui/TypeWords.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace tft;

namespace {

struct ColumnSpec {
    unsigned titleId; // 0: the fixed text of column 0
    int width;
    Qt::Alignment align;
};

const ColumnSpec kColumns[kColumnCount] = {
    {0, 30, Qt::AlignLeft},     {63554, 70, Qt::AlignRight}, {62254, 70, Qt::AlignRight}, {63500, 85, Qt::AlignLeft},
    {63501, 70, Qt::AlignLeft}, {63502, 85, Qt::AlignLeft},  {63503, 80, Qt::AlignLeft},  {63504, 70, Qt::AlignLeft},
    {63505, 50, Qt::AlignLeft}, {63506, 60, Qt::AlignLeft},  {63507, 75, Qt::AlignRight}, {63508, 0, Qt::AlignRight},
    {63509, 0, Qt::AlignRight}, {63510, 0, Qt::AlignRight},  {63511, 0, Qt::AlignRight},
};

const char *const kTypeWords[] = {QT_TRANSLATE_NOOP("CTransmitView", "One Shot"),
                                  QT_TRANSLATE_NOOP("CTransmitView", "Periodic")};

class TypeCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString text = value.toString();
        const QString shown = tft::ShownTypeWord(text);
        return shown != text ? shown : QStyledItemDelegate::displayText(value, locale);
    }
};

// The given widths with the cells of a fixed format that each column shows whole.
QList<framework::GivenColumn> TransmitColumns()
{
    using namespace framework;
    QList<GivenColumn> columns;
    for (int c = 0; c < kColumnCount; ++c)
        columns.append(GivenColumn{c < kColFlag ? kColumns[c].width : 0, {}});
    columns[kColFrameId].samples = {QStringLiteral("$$$$$$$$"), QStringLiteral("#########")};
    columns[kColProtocol].samples = {LongestProtocolName()};
    columns[kColData].samples = {EightDataBytesSample()};
    columns[kColChannel].samples = {AllActiveText()};
    for (const char *key : kHotKeyTexts)
        columns[kColHotKey].samples.append(QString::fromLatin1(key));
    return columns;
}

constexpr unsigned kHelpTopic = 22;
constexpr unsigned kMsgHighlightRows = 64918;
constexpr unsigned kMsgOfflineTransmit = 64919;
constexpr unsigned kMsgOnlineDelete = 63752;
constexpr uint32_t kTransmitViewKind = 7;
constexpr int kKeptTransmitSlot = 6;

// The row mark images: 0 blank, 1 paper clip (associated frame), 2 red flag (remote frame), 3 both.
QIcon MarkIcon(int mark)
{
    static QIcon icons[4];
    if (icons[0].isNull()) {
        for (int m = 0; m < 4; ++m) {
            QPixmap pm(20, 14);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            if (m & 1) {
                p.setPen(QPen(QColor(90, 90, 90), 1.4));
                p.drawRoundedRect(QRectF(2.5, 1.5, 5, 11), 2.5, 2.5);
                p.drawLine(QPointF(5, 4), QPointF(5, 10));
            }
            if (m & 2) {
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(QPointF(11.5, 1), QPointF(11.5, 13));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(220, 0, 0));
                p.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(19, 4.5), QPointF(12, 7.5)}));
            }
            icons[m] = QIcon(pm);
        }
    }
    return icons[mark & 3];
}

// The rows of the program-wide list in view form: the view fills itself from it when no image was ever stored.
std::vector<RowTexts> RowsOfList()
{
    std::vector<RowTexts> rows;
    for (const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         n != nullptr && n->pNext != nullptr; n = n->pNext) {
        RowTexts r;
        r[kColLineNo] = QString::number(n->nLineNo);
        r[kColFrameId] = n->strFrameId;
        r[kColHeaderDetails] = n->strHeaderDetails;
        r[kColProtocol] = n->strProtocol;
        r[kColAcronym] = n->strAcronym;
        r[kColData] = n->strData;
        r[kColChannel] = ChannelNameOfNumberText(QString::number(n->nChannel));
        r[kColHotKey] = n->strHotKey;
        r[kColType] = n->strType;
        r[kColInterval] = QString::number(n->nIntervalMs);
        r[kColFlag] = QString::number(n->nFlags);
        r[kColDataCount] = QString::number(n->nDataCount);
        r[kColEditedManually] = QString::number(n->nEditedManually);
        r[kColAssociate] = QString::number(n->nAssociate);
        rows.push_back(r);
    }
    return rows;
}

} // namespace

QString tft::ShownTypeWord(const QString &word)
{
    for (const char *english : kTypeWords)
        if (word == QLatin1String(english))
            return QCoreApplication::translate("CTransmitView", english);
    return word;
}

QIcon TftRowMarkIcon(int mark)
{
    return MarkIcon(mark);
}

CTransmitView::CTransmitView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CTransmitView"));
    setWindowTitle(platform::ResString(64913));
    m_pModel = new QStandardItemModel(0, kColumnCount, this);
    m_pList = new CEditListCtrl(int(kTransmitListId), this);
    m_pList->setObjectName(QStringLiteral("TransmitList"));
    m_pList->setModel(m_pModel);
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->verticalHeader()->hide();
    m_pList->verticalHeader()->setDefaultSectionSize(20);
    m_pList->horizontalHeader()->setHighlightSections(false);
    m_pList->setIconSize(QSize(20, 14));
    m_pList->setItemDelegateForColumn(kColType, new TypeCellDelegate(m_pList));
    m_pList->installEventFilter(this);
    m_pList->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    connect(m_pList, &QAbstractItemView::clicked, this, [this] { OnClickList(); });
    connect(m_pList, &QAbstractItemView::doubleClicked, this, [this] { OnDblClickList(); });
    OnInitialUpdate();
}

CTransmitView::~CTransmitView()
{
    OnDestroy();
}

void CTransmitView::OnInitialUpdate()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppTransmit &tx = TheAppTransmit();
    CViewMgr *views = CViewMgr::GetInstance();
    g_bTftViewOpen = 1;
    views->m_pTransmitView = this;
    SetOpenTransmitTableView(this);
    SetColumnTitles();
    views->m_bTransmitViewOpen = 1;
    InstallChannelCellLookup();
    const QList<framework::GivenColumn> columns = TransmitColumns();
    uint32_t widths[kColumnCount];
    for (int c = 0; c < kColumnCount; ++c)
        widths[c] = uint32_t(framework::FittedColumnWidth(m_pList, c, columns[c]));
    ApplyColumnWidths(widths);
    framework::KeepColumnsReadable(m_pList, columns);

    const bool offline = g_bOffline != 0;
    m_bSelectEnabled = m_bOpenEnabled = m_bRefreshEnabled = offline ? 1 : 0;
    m_bDeleteEnabled = m_bEditManuallyEnabled = m_bEditDbEnabled = m_bSaveEnabled = m_bTransmitEnabled = 0;
    m_bAssociateEnabled = m_bCutCopyEnabled = 0;
    if (offline)
        g_bTftUpdatePending = 0;
    RenewDatabaseRecordsets();

    if (app.m_bLoadingConfiguration != 0)
        ApplyColumnWidths(views->m_anTftColumnWidths);
    if (TheApp().m_bTftDataSaveStatus != 0 && (app.m_nPendingConfigParts & kTftChangeBit) != 0) {
        // The table file a loaded configuration names; a file that does not open leaves the view empty.
        SetViewRows({});
        if (LoadTableFile(app.m_strTftFileName.trimmed(), true))
            m_bLoadedFromFile = 1;
        app.m_nPendingConfigParts &= ~uint32_t(kTftChangeBit);
    } else {
        app.m_nPendingConfigParts &= ~uint32_t(kTftChangeBit);
        if (tx.m_bTftImageValid != 0)
            ApplyColumnWidths(views->m_anTftColumnWidths);
        if (!tx.m_astrTftImage.isEmpty()) {
            std::vector<RowTexts> rows;
            for (const RowTexts &r : FromImage(tx.m_astrTftImage))
                rows.push_back(ToViewForm(r));
            std::array<bool, 12> ready{};
            for (int c = 0; c < 12; ++c)
                ready[size_t(c)] = m_abDbReady[c] != 0;
            LookUpRowAcronyms(rows, ready, true);
            SetViewRows(rows);
            if (RowCount() > 0 && offline)
                OnRefresh();
        } else if (tx.m_bTftImageValid == 0) {
            // No view stored an image yet: the rows a configuration read into the list are shown, not dropped.
            SetViewRows(RowsOfList());
        }
    }
    if (offline)
        RebuildRowList();
    ApplySelectionStyle();
    m_nRowCount = uint32_t(RowCount());
}

long CTransmitView::OnListNotify(int, const NmLvDispInfo &info)
{
    return CEditListCtrl::Reflect(info);
}

void CTransmitView::InstallChannelCellLookup()
{
    // A channel chosen in the list's channel cell looks the row's acronym up in that channel's database.
    TransmitTableLink link;
    link.hasActiveChildView = [] { return true; };
    link.cellText = [this](int row, int column) { return m_pModel->index(row, column).data().toString(); };
    link.setCellText = [this](int row, int column, const QString &text) {
        m_pModel->setData(m_pModel->index(row, column), text);
    };
    link.recordSetsReady = reinterpret_cast<uint32_t *>(m_abDbReady);
    link.rebuildHotKeyFrameList = [this] { RebuildRowList(); };
    CListCombo::SetTransmitTableLink(link);
}

void CTransmitView::ApplyColumnWidths(const uint32_t *widths)
{
    // The columns from Flag on are never shown. A shown column kept as 0 (a configuration that gives no width,
    // or none it can read) opens at its default width: hiding it would leave the table without a column.
    const QList<framework::GivenColumn> columns = TransmitColumns();
    for (int c = 0; c < kColumnCount; ++c) {
        const bool hidden = c >= kColFlag;
        m_pList->setColumnHidden(c, hidden);
        if (!hidden)
            m_pList->setColumnWidth(c, widths[c] != 0 ? int(widths[c])
                                                      : framework::FittedColumnWidth(m_pList, c, columns[c]));
    }
}

void CTransmitView::ApplySelectionStyle()
{
    CTavorlinAppTransmit &tx = TheAppTransmit();
    if (g_bOffline == 0)
        tx.m_dwTftListStyle |= kTftListSingleSelection;
    else
        tx.m_dwTftListStyle &= ~kTftListSingleSelection;
    m_pList->setSelectionMode((tx.m_dwTftListStyle & kTftListSingleSelection) != 0
                                  ? QAbstractItemView::SingleSelection
                                  : QAbstractItemView::ExtendedSelection);
}

int CTransmitView::RowCount() const
{
    return m_pModel->rowCount();
}

std::vector<RowTexts> CTransmitView::ViewRows() const
{
    std::vector<RowTexts> rows(size_t(m_pModel->rowCount()));
    for (int r = 0; r < m_pModel->rowCount(); ++r)
        for (int c = 0; c < kColumnCount; ++c)
            rows[size_t(r)][size_t(c)] = m_pModel->index(r, c).data().toString();
    return rows;
}

void CTransmitView::SetRowTexts(int row, const RowTexts &texts)
{
    for (int c = 0; c < kColumnCount; ++c) {
        auto *item = new QStandardItem(texts[size_t(c)]);
        item->setTextAlignment(kColumns[c].align | Qt::AlignVCenter);
        item->setEditable(false);
        m_pModel->setItem(row, c, item);
    }
    UpdateRowMark(row);
}

void CTransmitView::UpdateRowMark(int row)
{
    RowTexts r;
    r[kColFlag] = m_pModel->index(row, kColFlag).data().toString();
    r[kColAssociate] = m_pModel->index(row, kColAssociate).data().toString();
    const int mark = RowMarkImage(r);
    if (QStandardItem *item = m_pModel->item(row, kColMarks))
        item->setData(mark == 0 ? QVariant() : QVariant(MarkIcon(mark)), Qt::DecorationRole);
}

void CTransmitView::SetViewRows(const std::vector<RowTexts> &rows)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_pModel->setRowCount(int(rows.size()));
    {
        // The rows are announced above; a change signal per cell of a full table would keep the user-interface
        // thread busy for tens of milliseconds, so the cells are filled quietly and the view told once.
        const QSignalBlocker quiet(m_pModel);
        for (size_t r = 0; r < rows.size(); ++r)
            SetRowTexts(int(r), rows[r]);
    }
    if (!rows.empty())
        emit m_pModel->dataChanged(m_pModel->index(0, 0), m_pModel->index(int(rows.size()) - 1, kColumnCount - 1));
    m_nRowCount = uint32_t(rows.size());
}

void CTransmitView::FocusList()
{
    m_pList->setFocus();
}

void CTransmitView::RebuildRowList() const
{
    RebuildList(ViewRows());
}

bool CTransmitView::HasSelectedRow() const
{
    return m_pList->selectionModel() != nullptr && m_pList->selectionModel()->hasSelection();
}

int CTransmitView::FirstSelectedRow() const
{
    if (m_pList->selectionModel() == nullptr)
        return -1;
    int first = -1;
    for (const QModelIndex &i : m_pList->selectionModel()->selectedRows())
        if (first < 0 || i.row() < first)
            first = i.row();
    return first;
}

void CTransmitView::OnTransmit()
{
    TransmitSelectedRow();
}

void CTransmitView::TransmitSelectedRow()
{
    m_nRowCount = uint32_t(RowCount());
    const int row = FirstSelectedRow();
    if (row >= 0)
        tft::TransmitRow(ViewRows()[size_t(row)], m_timers);
    else if (m_bTransmitByKey != 0)
        platform::MessageService::ShowId(kMsgHighlightRows);
    m_bTransmitByKey = 0;
}

bool CTransmitView::OnListKey(const QKeyEvent *key)
{
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    if (ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V)) {
        if (key->key() == Qt::Key_V) {
            if (CanPaste())
                OnPaste();
        } else if (!CanCutCopy() || FirstSelectedRow() < 0) {
            EmptyClip();
        } else if (key->key() == Qt::Key_C) {
            OnCopy();
        } else {
            OnCut();
        }
        return true;
    }
    switch (key->key()) {
    case Qt::Key_F5:
        if (g_bOffline == 0)
            return false;
        OnRefresh();
        return true;
    case Qt::Key_F1: COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(kHelpTopic)); return true;
    case Qt::Key_X:
        if (ctrl)
            return false;
        if (g_bOffline == 0) {
            m_bTransmitByKey = 1;
            TransmitSelectedRow();
        } else {
            platform::MessageService::ShowId(kMsgOfflineTransmit);
        }
        return true;
    case Qt::Key_Delete:
        if (ctrl || shift)
            return false;
        if (g_bOffline == 0) {
            platform::MessageService::ShowId(kMsgOnlineDelete);
        } else {
            g_bTftDeleteByKey = 1;
            OnDeleteFrame();
        }
        return true;
    default: return false;
    }
}

void CTransmitView::OnMonitoringStarted()
{
    m_bSelectEnabled = m_bDeleteEnabled = m_bEditDbEnabled = m_bOpenEnabled = m_bSaveEnabled = m_bRefreshEnabled = 0;
    ApplySelectionStyle();
    if (RowCount() > 0)
        m_bEditManuallyEnabled = m_bTransmitEnabled = HasSelectedRow() ? 1 : 0;
    RebuildRowList();
}

void CTransmitView::OnMonitoringStopped()
{
    m_bSelectEnabled = m_bDeleteEnabled = m_bEditDbEnabled = m_bOpenEnabled = m_bSaveEnabled = m_bRefreshEnabled = 1;
    m_bEditManuallyEnabled = 1;
    m_bTransmitEnabled = 0;
    ApplySelectionStyle();
}

void CTransmitView::OnClickList()
{
    const bool offline = g_bOffline != 0;
    int row = -1;
    if (m_pList->selectionModel() != nullptr) {
        const QModelIndexList sel = m_pList->selectionModel()->selectedRows();
        if (!sel.isEmpty())
            row = sel.first().row();
        else if (m_pList->currentIndex().isValid())
            row = m_pList->currentIndex().row();
    }
    if (row >= 0 && !m_pModel->index(row, kColLineNo).data().toString().isEmpty()) {
        if (!offline) {
            m_bSelectEnabled = m_bDeleteEnabled = m_bEditDbEnabled = m_bOpenEnabled = m_bSaveEnabled = 0;
            m_bRefreshEnabled = m_bAssociateEnabled = m_bCutCopyEnabled = 0;
            m_bEditManuallyEnabled = m_bTransmitEnabled = 1;
        } else {
            m_bSelectEnabled = m_bDeleteEnabled = m_bEditManuallyEnabled = m_bOpenEnabled = m_bSaveEnabled = 1;
            m_bRefreshEnabled = m_bAssociateEnabled = m_bCutCopyEnabled = 1;
            // The frame's database editor needs the frame in the channel's database.
            LookUpSelectedFrame();
            m_bEditDbEnabled = m_nDbLookup == 2 ? 0 : 1;
        }
        m_bRowSelected = 1;
        return;
    }
    m_bDeleteEnabled = m_bEditManuallyEnabled = m_bEditDbEnabled = m_bTransmitEnabled = 0;
    m_bAssociateEnabled = m_bCutCopyEnabled = 0;
    if (!offline) {
        m_bSelectEnabled = m_bRefreshEnabled = m_bOpenEnabled = m_bSaveEnabled = 0;
    } else {
        m_bSelectEnabled = m_bRefreshEnabled = m_bOpenEnabled = 1;
        m_bSaveEnabled = RowCount() > 0 ? 1 : 0;
    }
}

void CTransmitView::OnOpen()
{
    const QString before = TheAppTransmit().m_strTftOpenedPath;
    const bool sync = OpenTableWithDialog();
    m_nRowCount = uint32_t(RowCount());
    const QString opened = TheAppTransmit().m_strTftOpenedPath;
    if (!opened.isEmpty() && (opened != before || opened == TheApp().m_strTftFileName))
        m_bLoadedFromFile = 1;
    if (sync)
        NotifyTransmitTableChanged();
}

void CTransmitView::OnSave()
{
    bool cancelled = false;
    SaveTableWithDialog(&cancelled);
    m_bSaveCancelled = cancelled ? 1 : 0;
}

void CTransmitView::SaveToCurrentFile()
{
    SaveTableToCurrentFile();
}

void CTransmitView::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    CViewMgr *views = CViewMgr::GetInstance();
    CTavorlinAppTransmit &tx = TheAppTransmit();
    g_bTftViewOpen = 0;
    views->m_bTransmitViewOpen = 0;
    m_nRowCount = uint32_t(RowCount());
    tx.m_bTftImageValid = 1;
    g_bConfigModified = 1;
    tx.m_nTftImageRows = m_nRowCount;
    for (int c = 0; c < kColumnCount; ++c)
        views->m_anTftColumnWidths[c] = m_pList->isColumnHidden(c) ? 0u : uint32_t(m_pList->columnWidth(c));
    const std::vector<RowTexts> rows = ViewRows();
    std::vector<RowTexts> stored;
    stored.reserve(rows.size());
    for (const RowTexts &r : rows)
        stored.push_back(ToStoredForm(r));
    tx.m_astrTftImage = ToImage(stored);
    // After the program's end freed the list (the window goes last) nothing is built again.
    if (g_bOffline != 0 && COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead != nullptr)
        RebuildList(rows);
    TheAppFrame().m_KeptPlacements[kKeptTransmitSlot].bKept = 1;
    m_timers.KillAllTimers(); // pending delays end with the view, unsent
    CListCombo::ClearTransmitTableLink();
    if (OpenTransmitTableView() == this)
        SetOpenTransmitTableView(nullptr);
    // The manager's pointer must not outlive the view.
    if (views->m_pTransmitView == this)
        views->m_pTransmitView = nullptr;
}

void CTransmitView::closeEvent(QCloseEvent *event)
{
    CViewMgr::GetInstance()->m_bTransmitViewOpen = 0;
    m_nRowCount = uint32_t(RowCount());
    RebuildRowList();
    QWidget::closeEvent(event);
}

void CTransmitView::focusInEvent(QFocusEvent *event)
{
    g_nActiveViewKind = kTransmitViewKind;
    QWidget::focusInEvent(event);
    m_pList->setFocus();
}

void CTransmitView::SetColumnTitles()
{
    for (int c = 0; c < kColumnCount; ++c) {
        const ColumnSpec &s = kColumns[c];
        auto *header = new QStandardItem(s.titleId == 0 ? QStringLiteral("  ") : platform::ResString(s.titleId));
        header->setTextAlignment(s.align | Qt::AlignVCenter);
        m_pModel->setHorizontalHeaderItem(c, header);
    }
}

void CTransmitView::changeEvent(QEvent *event)
{
    // The titles are taken from their own texts again: several of the program's titles share one translation, so
    // the shown translation alone does not tell which title it was.
    if (event->type() == QEvent::LanguageChange) {
        SetColumnTitles();
        m_pList->viewport()->update();
    }
    QWidget::changeEvent(event);
}

bool CTransmitView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == m_pList)
        g_nActiveViewKind = kTransmitViewKind;
    if (event->type() == QEvent::KeyPress && watched == m_pList && OnListKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && watched == m_pList->viewport())
        OnClickList();
    // A double click below the rows reaches the view too (the list reports double clicks on rows only). It is a
    // press on no row, which takes the selection away (as the list itself does with it, after this filter).
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_pList->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pList->indexAt(mouse->position().toPoint()).isValid()) {
            if ((mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == 0 &&
                m_pList->selectionModel() != nullptr)
                m_pList->selectionModel()->clearSelection();
            OnDblClickList();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QMenu *CTransmitView::BuildContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(platform::ResString(64913), parent);
    FillCommandMenu(menu);
    return menu;
}

void CTransmitView::FillCommandMenu(QMenu *menu)
{
    // The key of a command shows after a tab; the view's own key handling answers it (a real shortcut would
    // fire in every other window too). A command's prompt shows in the main window's status bar while the pointer
    // rests on it.
    const auto add = [this, menu](const QString &text, const char *key, bool enabled, const char *prompt,
                                  auto handler) {
        QAction *a = menu->addAction(key != nullptr ? text + QLatin1Char('\t') + QLatin1String(key) : text);
        connect(a, &QAction::triggered, this, handler);
        a->setEnabled(enabled);
        if (prompt != nullptr)
            a->setStatusTip(tr(prompt));
        return a;
    };
    const auto state = [](auto update) {
        CCmdUI cmd;
        update(&cmd);
        return cmd.enabled.value_or(false);
    };
    OnClickList();
    add(platform::ResString(95), nullptr, state([this](CCmdUI *c) { OnUpdateAddNewFrame(c); }),
        QT_TR_NOOP("Adds a new frame"), [this] { OnAddNewFrame(); });
    add(tr("Select Frame"), nullptr, state([this](CCmdUI *c) { OnUpdateSelectFrame(c); }),
        QT_TR_NOOP("Select Frames from the Database."), [this] { OnSelectFrame(); });
    add(platform::ResString(64929), nullptr, state([this](CCmdUI *c) { OnUpdateDeleteFrame(c); }),
        QT_TR_NOOP("Deselects frames from the Transmit Frame Table."), [this] { OnDeleteFrame(); });
    add(tr("Edit Data W/Database"), nullptr, state([this](CCmdUI *c) { OnUpdateEditDataWithDatabase(c); }),
        QT_TR_NOOP("Editing Frames using Database."), [this] { OnEditDataWithDatabase(); });
    add(platform::ResString(64957), nullptr, state([this](CCmdUI *c) { OnUpdateEditDataManually(c); }),
        QT_TR_NOOP("Editing Frames without using Database."), [this] { OnEditDataManually(); });
    add(platform::ResString(64928), "X", state([this](CCmdUI *c) { OnUpdateTransmit(c); }),
        QT_TR_NOOP("Transmit the selected frame once in Online Mode"), [this] { OnTransmit(); });
    add(platform::ResString(64958), nullptr, state([this](CCmdUI *c) { OnUpdateConfigureAssociateFrame(c); }),
        QT_TR_NOOP("Configures Associate frames."), [this] { OnConfigureAssociateFrame(); });
    CCmdUI associateState;
    OnUpdateDeleteFrame(&associateState); // records the clicked row and its Associate value
    OnUpdateAssociateFrame(&associateState);
    QAction *associate = add(platform::ResString(64934), nullptr, associateState.enabled.value_or(false),
                             QT_TR_NOOP("Associates frames."), [this] { OnAssociateFrame(); });
    associate->setCheckable(true);
    associate->setChecked(associateState.checked.value_or(false));
    menu->addSeparator();
    add(platform::ResString(63783), nullptr, state([this](CCmdUI *c) { OnUpdateOpen(c); }),
        QT_TR_NOOP("Open a Saved .tft File."), [this] { OnOpen(); });
    add(platform::ResString(64915), nullptr, state([this](CCmdUI *c) { OnUpdateSave(c); }),
        QT_TR_NOOP("Saves the File."), [this] { OnSave(); });
    add(platform::ResString(64930), nullptr, state([this](CCmdUI *c) { OnUpdateClear(c); }),
        QT_TR_NOOP("Clears the Transmit Frame Table"), [this] { OnClear(); });
    add(platform::ResString(64914), nullptr, state([this](CCmdUI *c) { OnUpdateUpdateSchedulers(c); }), nullptr,
        [this] { OnUpdateSchedulers(); });
    add(tr("&Refresh"), "F5", state([this](CCmdUI *c) { OnUpdateRefresh(c); }) && g_bOffline != 0,
        QT_TR_NOOP("Refresh."), [this] { OnRefresh(); });
    menu->addSeparator();
    add(platform::ResString(64931), "Ctrl+X", CanCutCopy(), nullptr, [this] { OnCut(); });
    add(platform::ResString(64932), "Ctrl+C", CanCutCopy(), nullptr, [this] { OnCopy(); });
    add(platform::ResString(64933), "Ctrl+V", CanPaste(), nullptr, [this] { OnPaste(); });
}

void CTransmitView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = BuildContextMenu(this);
    platform::PopupMenu(menu, event->globalPos());
}

void RegisterTransmitView()
{
    RegisterViewFactory(QStringLiteral("TransmitView"), [](CTavorlinDoc *) -> QWidget * { return new CTransmitView; });
}
