#include "monitor/ui/StatusView.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/ViewFrame.h"
#include "framework/ui/ViewRegistry.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"

#include "framework/ui/controls/OzmDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr unsigned kMsgOnline = 63593;
constexpr unsigned kMsgOffline = 63594;
constexpr unsigned kMsgNoError = 63595;
constexpr unsigned kTitleInformationView = 63788;
constexpr uint32_t kKindZna = 1;
constexpr uint32_t kKindKorvane = 3;

struct CategoryColour {
    const char *word;
    uint32_t colour;
};
// First match wins; compared case-sensitively over the word's whole length.
constexpr CategoryColour kCategories[] = {
    {"Logging In", 0x007D00},
    {"Logged Out", 0x007D00},
    {"Transmitting", 0x7D0000},
    {"Trigger", 0x7D0000},
    {"Communication Successful", 0x007D00},
    {"Communication Failed", 0x0000FF},
    {"Program", 0x007D00},
    {"OnStart", 0x007D00},
    {"OnStop", 0x007D00},
    {"Timeout Trigger", 0x7D0000},
    {"Hardware", 0x007D00},
    {"Unknown Host", 0xFF0000},
    {"Bad IP address", 0xFF0000},
};
constexpr uint32_t kDefaultColour = 0x0000FF;

QColor ToColor(uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// Draws a line in its category colour, without background or highlight.
class StatusLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        painter->save();
        painter->setPen(ToColor(CStatusListBox::LineColour(text)));
        painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }
};

// The 1-based channel whose name is text (the lowest such number); 0 when none.
int ChannelOfName(const QString &text)
{
    for (int n = 1; n <= 12; ++n)
        if (g_astrChannelNames[n - 1] == text)
            return n;
    return 0;
}

constexpr int kIdentifierColumnWidth = 110;
constexpr int kMinStatusListHeight = 389 - 193;
constexpr int kDialogFontHeight = 13; // the height of the font the form was laid out in

// The texts the wide fields of the form show at their longest: the error level descriptions and the trigger and
// transmission states.
QStringList LongestFieldTexts()
{
    return {platform::ResString(kMsgNoError),
            QStringLiteral("05 - Rep.. Arbitration Lost, Bus Warn & Error"),
            QStringLiteral("06 - Rep.. Arbitration Lost & Data Over Run"),
            QStringLiteral("03 - Rep.. Data Over Run, Bus Warn & Error"),
            QCoreApplication::translate("CMainFrame", "Program Blocks Trigger has occurred"),
            QStringLiteral("End : Periodic Transmission")};
}

// The width a line edit needs to show each text whole: the widest text and the edit's own margins.
int FieldWidthFor(const QLineEdit *edit, const QStringList &texts)
{
    const QFontMetrics fm(edit->font());
    int widest = 0;
    for (const QString &t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    // A line edit's size hint is 17 'x' and its margins.
    const int margins = std::max(0, edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')));
    return widest + margins;
}

// A field shows the start of its text when it is narrower than the text.
void SetFieldText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

CStatusListBox::CStatusListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new StatusLineDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

uint32_t CStatusListBox::LineColour(const QString &text)
{
    for (const CategoryColour &c : kCategories)
        if (text.startsWith(QLatin1String(c.word), Qt::CaseSensitive))
            return c.colour;
    return kDefaultColour;
}

void CStatusListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CStatusListBox::wheelEvent(QWheelEvent *event)
{
    verticalScrollBar()->triggerAction(event->angleDelta().y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                                   : QAbstractSlider::SliderSingleStepAdd);
    QListWidget::wheelEvent(event);
}

CStatusView::CStatusView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusDisplayArea"));
    BuildForm();

    CViewMgr *vm = CViewMgr::GetInstance();
    vm->m_bStatusViewOpen = 1;
    vm->m_pStatusView = this;
    g_bInfoViewOpen = 1;
    SetNetworkIdListSink(this);
    m_bRegistered = true;

    ApplyDeviceLayout();
    for (uint32_t &p : m_abChannelPresent)
        p = 0;
    SetFieldText(m_pCurrentStatus, platform::ResString(g_bOffline == 1 ? kMsgOffline : kMsgOnline));
    SetFieldText(m_pTriggerStatus, g_bTriggerOccurred == 1 ? QStringLiteral("Trigger Occurred") : QString());

    AddPresentChannels();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    m_pChannel->setEnabled(m_pChannel->count() > 0);
    if (m_pChannel->count() > 0) {
        m_pChannel->setCurrentIndex(0);
        if (const int n = ChannelOfName(m_pChannel->currentText()); n != 0)
            g->m_nStatusViewChannel = uint32_t(n - 1);
    }
    if (TheApp().m_nDeviceKind == kKindKorvane) {
        // A part that is no address part shows as "?", as the message about the address names it.
        SetFieldText(m_pIpAddress, AddressPartsText(g->m_DeviceAddress));
    }
    OnSelchangeChannel();

    // The messages posted before the view opened, in order.
    CTavorlinApp &app = TheApp();
    if (app.m_pInfoLineHead != nullptr) {
        for (StringListNode *n = app.m_pInfoLineHead->pNext; n != nullptr; n = n->pNext) {
            if (n->strText == QLatin1String("Transmitting Frames"))
                SetFieldText(m_pTransmission, n->strText);
            else
                m_pStatus->addItem(n->strText);
        }
    }
    if (m_pStatus->count() > 0)
        m_pStatus->scrollToItem(m_pStatus->item(m_pStatus->count() - 1), QAbstractItemView::PositionAtTop);
}

CStatusView::~CStatusView()
{
    Deregister();
}

void CStatusView::BuildForm()
{
    // The controls sit on a form that the view scrolls when its window is smaller than the form, as a form view
    // does; the view's own size is what its resize handling sees.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    m_pForm = new QWidget;
    m_pForm->setObjectName(QStringLiteral("StatusDisplayForm"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    QWidget *form = m_pForm;
    auto readOnly = [form] {
        auto *e = new QLineEdit(form);
        e->setReadOnly(true);
        return e;
    };
    // A label remembers its source text, so a language switch gives it the new language's text.
    auto Label = [form](const char *source) {
        auto *label = new QLabel(tr(source), form);
        label->setProperty("trSource", QByteArray(source));
        return label;
    };
    m_pIpLabel = Label(QT_TR_NOOP("IP Address"));
    m_pTxLabel = Label(QT_TR_NOOP("Tx count"));
    m_pRxLabel = Label(QT_TR_NOOP("Rx count"));
    m_pIpAddress = readOnly();
    m_pTxCount = readOnly();
    m_pRxCount = readOnly();
    m_pCurrentStatus = readOnly();
    m_pTriggerStatus = readOnly();
    m_pTransmission = readOnly();
    m_pErrorLevel = readOnly();
    m_pErrorLevelLabel = Label(QT_TR_NOOP("Error Report Level"));
    m_pErrorReportLabel = Label(QT_TR_NOOP("Error Report "));
    m_pStatus = new CStatusListBox(form);
    m_pChannel = new QComboBox(form);
    m_pFrameIds = new QListWidget(form);
    m_pFrameIds->setSortingEnabled(true);
    connect(m_pChannel, &QComboBox::activated, this, [this](int) { OnSelchangeChannel(); });

    auto *grid = new QGridLayout(form);
    int r = 0;
    grid->addWidget(m_pIpLabel, r, 0);
    grid->addWidget(m_pTxLabel, r, 0);
    grid->addWidget(m_pRxLabel, r, 1);
    grid->addWidget(Label(QT_TR_NOOP("Channel")), r++, 2);
    grid->addWidget(m_pIpAddress, r, 0, 1, 2);
    grid->addWidget(m_pTxCount, r, 0);
    grid->addWidget(m_pRxCount, r, 1);
    grid->addWidget(m_pChannel, r++, 2);
    grid->addWidget(Label(QT_TR_NOOP("Current Status")), r, 0, 1, 2);
    auto *frameIdsLabel = Label(QT_TR_NOOP("Frame Id's on Network"));
    grid->addWidget(frameIdsLabel, r++, 2);
    grid->addWidget(m_pCurrentStatus, r, 0, 1, 2);
    grid->addWidget(m_pFrameIds, r, 2, 7, 1);
    ++r;
    grid->addWidget(Label(QT_TR_NOOP("Trigger Status")), r++, 0, 1, 2);
    grid->addWidget(m_pTriggerStatus, r++, 0, 1, 2);
    grid->addWidget(Label(QT_TR_NOOP("Transmission Status")), r++, 0, 1, 2);
    grid->addWidget(m_pTransmission, r++, 0, 1, 2);
    grid->addWidget(m_pErrorLevelLabel, r, 0, 1, 2);
    grid->addWidget(m_pErrorReportLabel, r++, 0, 1, 2);
    grid->addWidget(m_pErrorLevel, r++, 0, 1, 2);
    grid->addWidget(m_pStatus, r++, 0, 1, 3);
    // The message list takes the height that the fields leave.
    grid->setRowStretch(r - 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Every field wide enough for the longest text it is given, the identifier column at least its 110 pixels,
    // and the message list at least the height it has at the smallest laid-out window (389 - 193 pixels of the
    // dialog font, scaled by the running font).
    m_pErrorLevel->setMinimumWidth(FieldWidthFor(m_pErrorLevel, LongestFieldTexts()));
    const int rightWidth =
        std::max({kIdentifierColumnWidth, frameIdsLabel->sizeHint().width(), m_pChannel->minimumSizeHint().width()});
    m_pFrameIds->setFixedWidth(rightWidth);
    m_pChannel->setFixedWidth(rightWidth);
    const int fontHeight = framework::DialogBaseUnitsOfFont(font()).height();
    m_pStatus->setMinimumHeight(kMinStatusListHeight * std::max(fontHeight, kDialogFontHeight) / kDialogFontHeight);

    scroll->setWidget(m_pForm);
    resize(m_pForm->sizeHint());
}

void CStatusView::ApplyDeviceLayout()
{
    const uint32_t kind = TheApp().m_nDeviceKind;
    if (kind != kKindKorvane && kind != kKindZna)
        return;
    const bool korvane = kind == kKindKorvane;
    m_pIpLabel->setVisible(korvane);
    m_pIpAddress->setVisible(korvane);
    m_pErrorLevelLabel->setVisible(korvane);
    m_pTxLabel->setVisible(!korvane);
    m_pRxLabel->setVisible(!korvane);
    m_pTxCount->setVisible(!korvane);
    m_pRxCount->setVisible(!korvane);
    m_pErrorReportLabel->setVisible(!korvane);
}

void CStatusView::AddPresentChannels()
{
    const uint32_t mask = TheApp().m_nChannelMask;
    for (int c = 0; c < 12; ++c)
        if ((mask >> c) & 1)
            m_abChannelPresent[c] = 1;
    for (int c = 0; c < 12; ++c)
        if (m_abChannelPresent[c] != 0)
            m_pChannel->addItem(g_astrChannelNames[c]);
}

QString CStatusView::LevelTextOfChannel(int index)
{
    if (index < 0 || index >= 12)
        return QString();
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    switch (hw.abCardType[index]) {
    case 0x22:
    case 0x2D:
    case 0x2F:
    case 0x25:
    case 0x28:
    case 0x26:
    case 0x27: return QString::asprintf("%02d", int(hw.abSjaErrRepLev[index]));
    case 0x21:
    case 0x23: return QString::asprintf("%02d", int(hw.abCanErrRepLev[index]));
    default: return QString();
    }
}

void CStatusView::ShowSelectedChannelErrorLevel()
{
    if (m_pChannel->currentIndex() < 0)
        return;
    const int n = ChannelOfName(m_pChannel->currentText());
    if (n == 0)
        return;
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    switch (hw.abCardType[n - 1]) {
    case 0x22:
    case 0x2D:
    case 0x2F:
    case 0x25:
    case 0x28:
    case 0x26:
    case 0x27: SetFieldText(m_pErrorLevel, QString::asprintf("%02X ", unsigned(hw.abSjaErrRepLev[n - 1]))); break;
    case 0x21:
    case 0x23: SetFieldText(m_pErrorLevel, QString::asprintf("%02X ", unsigned(hw.abCanErrRepLev[n - 1]))); break;
    default: break;
    }
}

QString CStatusView::ErrorLevelFieldText(uint32_t deviceKind, const QString &levelText)
{
    if (deviceKind == kKindZna)
        return levelText.trimmed() == QLatin1String("01") ? QStringLiteral("On") : QStringLiteral("Off");
    static const char *const kDescriptions[] = {
        nullptr,
        " - Rep.. Bus Warn & Bus Error",
        " - Rep.. Data Over Run",
        " - Rep.. Data Over Run, Bus Warn & Error",
        " - Rep.. Arbitration Lost",
        " - Rep.. Arbitration Lost, Bus Warn & Error",
        " - Rep.. Arbitration Lost & Data Over Run",
        " - Report All Error",
    };
    if (levelText == QLatin1String("00"))
        return platform::ResString(kMsgNoError);
    for (int i = 1; i <= 7; ++i)
        if (levelText == QString::asprintf("%02d", i))
            return levelText + QLatin1String(kDescriptions[i]);
    return levelText;
}

void CStatusView::OnSelchangeChannel()
{
    const QString text = m_pChannel->currentText();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t kind = TheApp().m_nDeviceKind;
    if (kind == kKindZna) {
        for (int n = 1; n <= 4; ++n) {
            if (g_astrChannelNames[n - 1] == text) {
                g->m_nStatusViewChannel = uint32_t(n - 1);
                // The counts of the chosen channel; the receive store is the object the counts go through.
                if (CFrameStoreNode *node = g->m_FrameStoreList.GetHead())
                    node->m_BufferA.ShowChannelCounts(uint32_t(n));
                else
                    SetChannelCounts(QStringLiteral("0"), QStringLiteral("0"));
                break;
            }
        }
    }
    if (const int n = ChannelOfName(text); n != 0)
        g->m_nStatusViewChannel = uint32_t(n - 1);

    const QString level = LevelTextOfChannel(int(g->m_nStatusViewChannel));
    if (kind == kKindKorvane || kind == kKindZna)
        SetFieldText(m_pErrorLevel, ErrorLevelFieldText(kind, level));

    m_pFrameIds->clear();
    if (g->m_nStatusViewChannel < 12) {
        for (NetworkFrameIdNode *n = g->m_apNetworkIdHead[g->m_nStatusViewChannel]; n != nullptr; n = n->pNext)
            m_pFrameIds->addItem(NetworkFrameIdText(n->nFrameId, n->nProtocolCode));
    }
}

void CStatusView::FillChannelCombo()
{
    const QString remembered = m_pChannel->currentText();
    for (uint32_t &p : m_abChannelPresent)
        p = 0;
    m_pChannel->clear();
    AddPresentChannels();
    if (m_pChannel->count() == 0) {
        m_pChannel->setEnabled(false);
        return;
    }
    m_pChannel->setEnabled(true);
    const int found = m_pChannel->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_pChannel->setCurrentIndex(found >= 0 ? found : 0);
    OnSelchangeChannel();
}

void CStatusView::OnHelp()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("13"));
}

void CStatusView::AppendInfoLine(const QString &text)
{
    m_pStatus->addItem(text);
    QTimer::singleShot(0, m_pStatus, [list = m_pStatus] { list->scrollToBottom(); });
}

void CStatusView::SetChannelCounts(const QString &transmitCount, const QString &receiveCount)
{
    SetFieldText(m_pTxCount, transmitCount);
    SetFieldText(m_pRxCount, receiveCount);
}

void CStatusView::SetTriggerStatus(const QString &text)
{
    SetFieldText(m_pTriggerStatus, text);
}

void CStatusView::SetTransmitStatus(const QString &text)
{
    SetFieldText(m_pTransmission, text);
}

void CStatusView::SetDeviceAddressText(const QString &text)
{
    SetFieldText(m_pIpAddress, text);
}

void CStatusView::SetCurrentStatus(const QString &text)
{
    SetFieldText(m_pCurrentStatus, text);
}

void CStatusView::ClearNetworkFrameIds()
{
    m_pFrameIds->clear();
}

void CStatusView::AppendNetworkFrameId(const QString &text)
{
    // Inserted at the end as it arrives; a refill sorts the list again.
    m_pFrameIds->setSortingEnabled(false);
    m_pFrameIds->addItem(text);
    m_pFrameIds->setSortingEnabled(true);
}

void CStatusView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    g_nActiveViewKind = 5;
    if (parentWidget() != nullptr)
        parentWidget()->setWindowTitle(platform::ResString(kTitleInformationView));
    m_pTxCount->setFocus();
}

void CStatusView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CStatusView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (TheApp().m_bLoadingConfiguration == 0 && event->size().width() != 0 && event->size().height() != 0)
        g_bConfigModified = 1;
}

void CStatusView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The frame grows to fit the form once, when the view first appears; it never shrinks for it.
    if (m_bFittedToForm)
        return;
    m_bFittedToForm = true;
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (frame == nullptr || frame->isMaximized() || frame->isMinimized())
        return;
    // A placement the frame was given, kept from an earlier opening or read from a configuration, stands; the
    // form scrolls inside it when it is smaller.
    if (g_bOpenViewFromMenu == 0)
        return;
    if (auto *persistent = dynamic_cast<IViewFrame *>(frame)) {
        const KeptPlacement *kept = KeptPlacementOfKind(persistent->ViewKind());
        if (kept != nullptr && kept->bKept == 1)
            return;
    }
    const QSize extra = frame->size() - size();
    frame->resize(frame->size().expandedTo(m_pForm->sizeHint() + extra));
}

void CStatusView::contextMenuEvent(QContextMenuEvent *event)
{
    // The view has no context menu, and the main frame's must not open in its place.
    event->accept();
}

void CStatusView::closeEvent(QCloseEvent *event)
{
    g_bConfigModified = 1;
    Deregister();
    QWidget::closeEvent(event);
}

void CStatusView::Deregister()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    CViewMgr *vm = CViewMgr::GetInstance();
    if (vm->m_pStatusView == this) {
        vm->m_pStatusView = nullptr;
        vm->m_bStatusViewOpen = 0;
    }
    g_bInfoViewOpen = 0;
    if (GetNetworkIdListSink() == this)
        SetNetworkIdListSink(nullptr);
}

void RegisterStatusView()
{
    RegisterViewFactory(QStringLiteral("StatusView"), [](CTavorlinDoc *) -> QWidget * { return new CStatusView; });
}

void CStatusView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_pForm != nullptr)
        for (QLabel *label : m_pForm->findChildren<QLabel *>()) {
            const QByteArray source = label->property("trSource").toByteArray();
            if (!source.isEmpty())
                label->setText(tr(source.constData()));
        }
    QWidget::changeEvent(event);
}
