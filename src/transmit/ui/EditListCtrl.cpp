// The editable list control: hit test, clicks and the editors they open, scrolling and header rules of its three
// owners.
#include "transmit/ui/EditListCtrl.h"
#include "transmit/ui/TypeWords.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespEditState.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/InPlaceEdit.h"
#include "framework/ui/controls/ListCombo.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "transmit/EditListGlobals.h"
#include "transmit/InPlaceChannelChoice.h"
#include "transmit/TftRows.h"
#include "transmit/ui/TransmitView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace {

constexpr unsigned kMsgNoChannels = 63240;
constexpr int kComboId = 10;
constexpr int kNumberEditId = 1011;
constexpr int kAddFrameButton = 2000;
constexpr uint16_t kTftPart = 0x04, kFilterPart = 0x02, kResponderPart = 0x80;

bool TransmitViewOpen()
{
    return CViewMgr::GetInstance()->m_bTransmitViewOpen != 0;
}
bool ResponderOpen()
{
    return g_bFrameResponderDlgOpen != 0;
}

QAbstractButton *ButtonOf(QWidget *window, int id)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (framework::ControlId(b) == id)
            return b;
    return nullptr;
}

CEditListCtrl *ListWithId(int id)
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *list = qobject_cast<CEditListCtrl *>(w); list != nullptr && list->ListId() == id)
            return list;
    return nullptr;
}

} // namespace

QStringList EditListHotKeys()
{
    QStringList keys;
    for (const char *k : tft::kHotKeyTexts)
        keys << QString::fromLatin1(k);
    return keys;
}

CEditListCtrl::CEditListCtrl(int controlId, QWidget *parent) : QTableView(parent), m_nListId(controlId)
{
    framework::SetControlId(this, controlId);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling ends an open edit before the list moves.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { EndEditBeforeScroll(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { EndEditBeforeScroll(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CEditListCtrl::OnHeaderSectionResized);
    horizontalHeader()->viewport()->installEventFilter(this);
}

CEditListCtrl::~CEditListCtrl()
{
    delete m_pListCombo;
}

long CEditListCtrl::Reflect(const NmLvDispInfo &info)
{
    if (info.code != LVN_ENDLABELEDIT)
        return 0;
    if (auto *list = qobject_cast<CEditListCtrl *>(info.hwndFrom))
        return list->OnEndLabelEdit(info);
    return 0;
}

QString CEditListCtrl::CellText(int row, int column) const
{
    return model() != nullptr ? model()->index(row, column).data().toString() : QString();
}

void CEditListCtrl::SetCellText(int row, int column, const QString &text)
{
    if (model() != nullptr)
        model()->setData(model()->index(row, column), text);
}

bool CEditListCtrl::IsTransmitList() const
{
    return TransmitViewOpen() && m_nListId == int(kTransmitListId);
}

void CEditListCtrl::ClearCellFlags()
{
    m_bHotKeyCell = m_bTypeCell = m_bNumberCell = m_bChannelCell = 0;
    m_bPassBlockCell = m_bStateCell = m_bResponderCell = 0;
}

int CEditListCtrl::HitTestEx(const QPoint &point, int *column)
{
    ClearCellFlags();
    if (column != nullptr)
        *column = 0;
    if (model() == nullptr || model()->rowCount() == 0)
        return -1;
    g_nEditListId = uint32_t(m_nListId);
    const int top = std::max(rowAt(0), 0);
    const int perPage = std::max(viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1), 1);
    const int last = std::min(top + perPage, model()->rowCount() - 1);
    const bool transmit = IsTransmitList();
    for (int row = top; row <= last; ++row) {
        const int y = rowViewportPosition(row);
        if (point.y() < y || point.y() >= y + rowHeight(row))
            continue;
        int left = -horizontalOffset();
        for (int c = 0; c < model()->columnCount(); ++c) {
            const int width = isColumnHidden(c) ? 0 : columnWidth(c);
            const bool inside = point.x() >= left && point.x() <= left + width;
            left += width;
            if (!inside)
                continue;
            bool hit = true;
            if (c == 6 && ResponderOpen())
                m_bStateCell = 1;
            else if (c == 2)
                m_bPassBlockCell = 1;
            else if (c == 5 && g_bFilterTableOpen != 0)
                m_bStateCell = 1;
            else if (c == 5 && ResponderOpen())
                m_bResponderCell = 1;
            else if (c == tft::kColChannel && transmit)
                m_bChannelCell = 1;
            else if (c == tft::kColHotKey && transmit)
                m_bHotKeyCell = 1;
            else if (c == tft::kColType && transmit)
                m_bTypeCell = 1;
            else if (c == tft::kColInterval && transmit && CellText(row, tft::kColType) == QLatin1String("Periodic"))
                m_bNumberCell = 1;
            else if (c == 8 && ResponderOpen())
                m_bResponderCell = m_bNumberCell = 1;
            else
                hit = false;
            if (hit) {
                if (column != nullptr)
                    *column = c;
                return row;
            }
        }
    }
    return -1;
}

void CEditListCtrl::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        QTableView::mousePressEvent(e); // the list selects and focuses the row first
        OnClick(e->position().toPoint(), false);
        return;
    }
    if (e->button() == Qt::RightButton) {
        if (g_bSignalViewOpen == 0 && !TransmitViewOpen() && !ResponderOpen())
            return;
        m_bRightButton = 1;
        QTableView::mousePressEvent(e);
        OnClick(e->position().toPoint(), true);
        return;
    }
    QTableView::mousePressEvent(e);
}

void CEditListCtrl::OnLButtonDown(const QPoint &point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, viewport()->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void CEditListCtrl::OnRButtonDown(const QPoint &point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, viewport()->mapToGlobal(point), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void CEditListCtrl::OnClick(const QPoint &point, bool right)
{
    CTavorlinApp &app = TheApp();
    const QModelIndex plain = indexAt(point);
    g_nEditListHitItem = plain.isValid() ? plain.row() : -1;
    g_nEditListId = uint32_t(m_nListId);
    const auto end = [this, &app] {
        app.m_bConfigSaved = 0;
        m_bRightButton = 0;
    };
    int column = 0;
    const int row = HitTestEx(point, &column);
    if (row < 0)
        return end();
    m_strCellText = CellText(row, column);
    g_strLastCellText = m_strCellText;
    g_nLastCellColumn = column;
    g_nLastCellRow = row;
    if (column == tft::kColHotKey)
        m_strOldHotKey = m_strCellText;

    // The channel check: only the transmit table's cells and the responder's channel cell carry a protocol in
    // column 4 that a channel must serve.
    m_strCurrentCard.clear();
    const bool responderChannel = ResponderOpen() && m_nListId == int(kResponderListId) && column == 5 &&
                                  m_bResponderCell != 0 && m_bNumberCell == 0;
    if (IsTransmitList() || responderChannel) {
        if (app.m_nChannelMask == 0) {
            platform::MessageService::ShowId(kMsgNoChannels);
            return end();
        }
        const tft::ChannelAtClick at = tft::ResolveChannelAtClick(m_strCellText, CellText(row, tft::kColProtocol));
        if (at.bRefused) {
            platform::MessageService::Show(at.strMessage);
            return end();
        }
        m_strCellText = at.strCellText;
        m_strCurrentCard = at.strCard;
    }

    if (currentIndex().row() != row || m_bEditLabels == 0) {
        selectRow(row);
        return end();
    }
    const bool transmitEditors = IsTransmitList() && g_bOffline != 0;
    const auto afterTransmit = [this, &app, right](uint32_t &flag) {
        flag = 0;
        app.m_wChangeMask |= kTftPart;
        if (!right)
            app.m_bTftEdited = 1;
    };
    const auto afterFilter = [&app](uint32_t &flag) {
        app.m_wChangeMask |= kFilterPart;
        app.m_bConfigSaved = 0;
        flag = 0;
    };
    const auto afterResponder = [&app](uint32_t &flag) {
        app.m_wChangeMask |= kResponderPart;
        flag = 0;
        app.m_bConfigSaved = 0;
    };
    const QString protocol = CellText(row, tft::kColProtocol);
    if (m_bTypeCell != 0 && transmitEditors) {
        ShowInPlaceList(row, column, {QStringLiteral("One Shot"), QStringLiteral("Periodic")}, 2, tft::ShownTypeWord);
        afterTransmit(m_bTypeCell);
    } else if (m_bHotKeyCell != 0 && transmitEditors) {
        ShowInPlaceList(row, column, EditListHotKeys(), 38);
        afterTransmit(m_bHotKeyCell);
    } else if (m_bChannelCell != 0 && transmitEditors) {
        if (!right)
            ShowInPlaceList(row, column, tft::TransmitChannelListFor(m_strCurrentCard, protocol), 6);
        afterTransmit(m_bChannelCell);
    } else if (m_bNumberCell != 0 && transmitEditors) {
        m_nEditRow = row;
        EditSubLabel(row, column);
        afterTransmit(m_bNumberCell);
    } else if (m_bPassBlockCell != 0 && g_bFilterTableOpen != 0) {
        ShowInPlaceList(row, column, {QStringLiteral("Pass"), QStringLiteral("Block")}, 3);
        afterFilter(m_bPassBlockCell);
    } else if (m_bStateCell != 0 && g_bFilterTableOpen != 0) {
        ShowInPlaceList(row, column, {QStringLiteral("Active"), QStringLiteral("Inactive")}, 5);
        afterFilter(m_bStateCell);
    } else if (m_bResponderCell != 0 && ResponderOpen() && m_bNumberCell == 0) {
        ShowInPlaceList(row, column, tft::ChannelListFor(m_strCurrentCard, protocol), 6);
        afterResponder(m_bResponderCell);
    } else if (ResponderOpen() && m_bResponderCell != 0 && m_bNumberCell != 0) {
        m_nEditRow = row;
        EditSubLabel(row, column);
        m_bResponderCell = m_bNumberCell = 0;
    } else if (m_bStateCell != 0 && ResponderOpen()) {
        ShowInPlaceList(row, column, {QStringLiteral("Line#"), QStringLiteral("HotKey")}, 2);
        afterResponder(m_bStateCell);
    }
    end();
}

QComboBox *CEditListCtrl::ShowInPlaceList(int row, int column, const QStringList &items, int initialIndex,
                                          const std::function<QString(const QString &)> &shown)
{
    if (model() == nullptr || row < 0 || row >= model()->rowCount())
        return nullptr;
    if (column < 0 || column >= horizontalHeader()->count() || isColumnHidden(column) || columnWidth(column) < 10)
        return nullptr;
    const QModelIndex cell = model()->index(row, column);
    scrollTo(cell);
    const QRect r = visualRect(cell);
    const int client = viewport()->width();
    const int left = r.left() + 4;
    const int right = std::min(left + columnWidth(column) - 3, client);
    // The closed list covers its cell; the open list shows six entries at a time.
    const QRect rect(QPoint(left, r.top()), QPoint(right - 1, r.bottom()));
    delete m_pListCombo;
    m_pListCombo = new CListCombo(row, column, &items, initialIndex < items.size() ? initialIndex : -1);
    m_pListCombo->setMaxVisibleItems(6);
    m_pListCombo->SetShownTexts(shown);
    if (!m_pListCombo->Create(rect, this, kComboId))
        return nullptr;
    // The cell's text: the first entry that begins with it (letter case ignored), the entry equal to it first so
    // that "Ctrl F" is not taken for "Ctrl F2".
    int at = items.indexOf(m_strCellText);
    for (int i = 0; at < 0 && !m_strCellText.isEmpty() && i < items.size(); ++i)
        if (items[i].startsWith(m_strCellText, Qt::CaseInsensitive))
            at = i;
    if (at >= 0)
        m_pListCombo->setCurrentIndex(at);
    // The responder's cells open their choices at once, as a drop-down does on its click.
    if (m_nListId == int(kResponderListId))
        m_pListCombo->showPopup();
    return m_pListCombo;
}

QLineEdit *CEditListCtrl::EditSubLabel(int row, int column)
{
    if (model() == nullptr || row < 0 || row >= model()->rowCount())
        return nullptr;
    if (column < 0 || column >= horizontalHeader()->count() || isColumnHidden(column) || columnWidth(column) < 5)
        return nullptr;
    const QModelIndex cell = model()->index(row, column);
    scrollTo(cell);
    const QRect r = visualRect(cell);
    const int left = r.left() + 4;
    const int right = std::min(left + columnWidth(column) - 3, viewport()->width());
    auto *edit = new CListEdit(row, column, CellText(row, column));
    const QVariant align = cell.data(Qt::TextAlignmentRole);
    edit->setAlignment(align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaxLength(5);
    m_pListEdit = edit;
    // The transmit table's interval follows each change at once; the responder's delay only the end of the edit.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        g_nEditListId = uint32_t(m_nListId);
        if (IsTransmitList())
            SetCellText(m_nEditRow, tft::kColInterval, text);
    });
    edit->Create(QRect(QPoint(left, r.top()), QPoint(right - 1, r.bottom())), this, kNumberEditId);
    return edit;
}

void CEditListCtrl::EndEditBeforeScroll()
{
    if (selectionModel() == nullptr || !selectionModel()->hasSelection())
        return;
    CEditListCtrl *target = nullptr;
    if (ResponderOpen()) {
        if (QAbstractButton *add = ButtonOf(window(), kAddFrameButton))
            add->setFocus(Qt::OtherFocusReason);
        target = ListWithId(int(kResponderListId));
    } else if (g_bFilterTableActive != 0) {
        target = ListWithId(int(kFilterListId));
    } else if (TransmitViewOpen()) {
        target = ListWithId(int(kTransmitListId));
    }
    if (target != nullptr)
        target->setFocus(Qt::OtherFocusReason);
}

void CEditListCtrl::OnVScroll(bool down, bool page)
{
    EndEditBeforeScroll();
    verticalScrollBar()->triggerAction(
        page ? (down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub)
             : (down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub));
}

void CEditListCtrl::wheelEvent(QWheelEvent *e)
{
    OnVScroll(e->angleDelta().y() <= 0, TransmitViewOpen());
    e->accept();
}

void CEditListCtrl::keyPressEvent(QKeyEvent *e)
{
    CTransmitView *view = CViewMgr::GetInstance()->m_pTransmitView;
    if (view != nullptr && TransmitViewOpen() && m_nListId == int(kTransmitListId) && model() != nullptr &&
        model()->rowCount() > 0) {
        if (g_bOffline == 0) {
            view->m_bTransmitEnabled = 1;
        } else {
            view->m_bRowSelected = view->m_bEditDbEnabled = view->m_bDeleteEnabled = 1;
            view->m_bSaveEnabled = view->m_bAssociateEnabled = 1;
        }
        view->m_bEditManuallyEnabled = 1;
    }
    QTableView::keyPressEvent(e);
}

bool CEditListCtrl::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != horizontalHeader()->viewport() || e->type() != QEvent::MouseButtonPress)
        return QTableView::eventFilter(watched, e);
    QHeaderView *header = horizontalHeader();
    const int x = static_cast<QMouseEvent *>(e)->position().toPoint().x();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    int tracked = -1;
    for (int c = 0; c < header->count() && tracked < 0; ++c)
        if (!header->isSectionHidden(c) &&
            std::abs(x - (header->sectionViewportPosition(c) + header->sectionSize(c))) <= margin)
            tracked = c;
    if (tracked < 0)
        return QTableView::eventFilter(watched, e);
    bool refused = false;
    if (IsTransmitList())
        refused = tracked >= tft::kColFlag && tracked <= tft::kColAssociate;
    else if (g_bFilterTableActive != 0)
        refused = tracked == 5 || tracked == 6 || (tracked >= 8 && tracked <= 37);
    else if (ResponderOpen())
        refused = tracked >= 9 && tracked <= 13;
    if (refused)
        return true;
    if (g_bFilterTableOpen == 0 && !ResponderOpen())
        g_bConfigModified = 1; // a column width belongs to the configuration
    return QTableView::eventFilter(watched, e);
}

void CEditListCtrl::OnHeaderSectionResized(int column, int, int newSize)
{
    if (m_bResizing || newSize <= 0)
        return;
    // Hidden columns of the owner never widen: one that got a width is set back (after the header is done).
    bool hidden = false;
    if (IsTransmitList())
        hidden = column >= tft::kColFlag && column <= tft::kColAssociate;
    else if (ResponderOpen() && m_nListId == int(kResponderListId))
        hidden = column >= 9 && column <= 13;
    else if (g_bFilterTableActive != 0 && m_nListId == int(kFilterListId))
        hidden = column == 6 || (column >= 8 && column <= 37);
    if (!hidden)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, column] {
            m_bResizing = true;
            setColumnHidden(column, true);
            m_bResizing = false;
        },
        Qt::QueuedConnection);
}
