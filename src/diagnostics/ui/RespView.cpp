/*
 * Draws one diagnostic request with its answers at a time, taken from the cursor of the shared
 * request list. A node's bDone flag means that it is due for drawing: opening the view and the
 * Next, Previous and Save buttons set it, Draw clears it, and a repeating timer calls
 * RefreshDisplay to act on it. RefreshDisplay picks the display from the node's own protocol mode
 * and service number, Build turns the node into texts and Show puts them into the controls. The
 * view publishes itself and its two OBD lists through the view manager and withdraws them when
 * destroyed.
 */
#include "diagnostics/ui/RespView.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/GmDtcNames.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/JointListBox.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "platform/MessageService.h"
#include "platform/TimerHost.h"
#include "signals/SignalFormViewCount.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Can be null, so each caller tests the result before using it.
CDiagRequestList *RequestList() { return CDiagGlobalsMgr::GetInstance()->m_pRequestList; }
bool MonitoringStopped() { return g_bOffline != 0; }

// The MDI frame that holds the view, or the view itself when it stands alone.
QWidget *OwnFrame(QWidget *view)
{
    // The cast gives null for a missing parent as well as for one of another class, and both cases
    // fall back to the view.
    auto *frame = qobject_cast<QMdiSubWindow *>(view->parentWidget());
    return frame != nullptr ? static_cast<QWidget *>(frame) : view;
}

QLabel *Field(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

CRespView::CRespView(QWidget *parent)
    : QWidget(parent), m_pTimers(new platform::TimerHost(this)), m_pObdEcuList(new CObdEcuRespList),
      m_pObdDtcList(new CObdDtcRespList)
{
    setObjectName(QStringLiteral("CRespView"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    auto *top = new QVBoxLayout(this);

    auto *fields = new QGridLayout;
    m_stServiceName = Field(this, "field1134");
    m_stServiceNumber = Field(this, "field1136");
    m_stRequestTime = Field(this, "field1137");
    m_stResponseTime = Field(this, "field1139");
    m_stChannel = Field(this, "fieldChannels");
    fields->addWidget(new QLabel(tr("Service Name  :"), this), 0, 0);
    fields->addWidget(m_stServiceName, 0, 1);
    fields->addWidget(new QLabel(tr("Service Number            :"), this), 0, 2);
    fields->addWidget(m_stServiceNumber, 0, 3);
    fields->addWidget(new QLabel(tr("Request Time Stamp  : "), this), 1, 0);
    fields->addWidget(m_stRequestTime, 1, 1);
    fields->addWidget(new QLabel(tr("Response Time Stamp  :"), this), 1, 2);
    fields->addWidget(m_stResponseTime, 1, 3);
    fields->addWidget(new QLabel(tr("Channels  : "), this), 2, 0);
    fields->addWidget(m_stChannel, 2, 1);
    top->addLayout(fields);

    m_lstFrames = new QTreeWidget(this);
    m_lstFrames->setObjectName(QStringLiteral("list1010"));
    m_lstFrames->setRootIsDecorated(false);
    m_lstFrames->setAllColumnsShowFocus(true);
    m_lstFrames->setHeaderLabels({tr("   Id      "), tr("      Data      "), tr("         Description / Errors")});
    // The Id and Data columns open at least as wide as their headings.
    for (int column : {0, 1})
        m_lstFrames->setColumnWidth(
            column, std::max(m_lstFrames->columnWidth(column), m_lstFrames->header()->sectionSizeHint(column)));
    // Every byte of a frame stays readable: the Id and Data columns widen to what they are given, never cut it.
    connect(m_lstFrames->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                const QFontMetrics metrics(m_lstFrames->font());
                // Room for the cell's own margins: with a style margin of 3 it is 4 * 3 + 8 = 20
                // pixels, so a text 150 pixels wide asks for a column of 170.
                const int margin = 4 * m_lstFrames->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
                for (int column : {0, 1}) {
                    // Starting from the present width means a column only ever grows here; a width
                    // the user dragged larger is kept.
                    int width = m_lstFrames->columnWidth(column);
                    for (int row = first; row <= last; ++row) {
                        // The text is measured at the moment of insertion, so an item must carry
                        // its texts before it is added, as Show does. Text set afterwards would
                        // not widen the column.
                        const QString text = m_lstFrames->model()->index(row, column).data().toString();
                        width = std::max(width, metrics.horizontalAdvance(text) + margin);
                    }
                    m_lstFrames->setColumnWidth(column, width);
                }
            });
    auto *frameRow = new QHBoxLayout;
    auto *frameLabels = new QVBoxLayout;
    frameLabels->addWidget(new QLabel(tr("Request"), this));
    frameLabels->addWidget(new QLabel(tr("Response"), this));
    frameLabels->addStretch();
    frameRow->addLayout(frameLabels);
    frameRow->addWidget(m_lstFrames, 1);
    top->addLayout(frameRow, 1);

    m_pHexList = new CJointListBox(CJointListBox::Hex, this);
    m_pDecList = new CJointListBox(CJointListBox::Dec, this);
    m_pAsciiList = new CJointListBox(CJointListBox::Ascii, this);
    // All three lists must exist by now. They keep the address of the flag array, so it has to
    // live as long as they handle input, which is why it is a member of the view.
    CJointListBox::JoinRing(m_pHexList, m_pDecList, m_pAsciiList, m_anListMirrorFlags);
    m_stAsciiLabel = new QLabel(tr("ASCII"), this);
    m_stAsciiLabel->setObjectName(QStringLiteral("label1184"));
    m_stEcuLabel = new QLabel(tr("&RESP"), this);
    m_stEcuLabel->setObjectName(QStringLiteral("label2708"));
    m_cbEcu = new QComboBox(this);
    m_cbEcu->setObjectName(QStringLiteral("combo2710"));
    m_stEcuLabel->setBuddy(m_cbEcu);
    m_stIdLabel = new QLabel(tr("&ID"), this);
    m_stIdLabel->setObjectName(QStringLiteral("label2709"));
    m_cbId = new QComboBox(this);
    m_cbId->setObjectName(QStringLiteral("combo1970"));
    m_stIdLabel->setBuddy(m_cbId);

    auto *raw = new QGridLayout;
    raw->addWidget(new QLabel(tr("Raw Data"), this), 0, 0);
    raw->addWidget(new QLabel(tr("HEX"), this), 0, 1);
    raw->addWidget(new QLabel(tr("DEC"), this), 0, 2);
    auto *third = new QHBoxLayout; // above the third list: "ASCII", or the combos of the decoded answers
    third->addWidget(m_stAsciiLabel);
    third->addWidget(m_stEcuLabel);
    third->addWidget(m_cbEcu);
    third->addWidget(m_stIdLabel);
    third->addWidget(m_cbId);
    third->addStretch();
    raw->addLayout(third, 0, 3);
    raw->addWidget(m_pHexList, 1, 1);
    raw->addWidget(m_pDecList, 1, 2);
    raw->addWidget(m_pAsciiList, 1, 3);
    raw->setColumnStretch(1, 1);
    raw->setColumnStretch(2, 1);
    raw->setColumnStretch(3, 2);
    top->addLayout(raw, 1);

    auto *buttons = new QHBoxLayout;
    m_pNext = new QPushButton(tr("&Next"), this);
    m_pNext->setObjectName(QStringLiteral("button1515"));
    m_pNext->setDefault(true);
    m_pPrevious = new QPushButton(tr("Pre&vious"), this);
    m_pPrevious->setObjectName(QStringLiteral("button1007"));
    m_pDisplay = new QPushButton(tr("&Display"), this);
    m_pDisplay->setObjectName(QStringLiteral("button1332"));
    m_pSave = new QPushButton(tr("&Save"), this);
    m_pSave->setObjectName(QStringLiteral("button1333"));
    m_pClose = new QPushButton(tr("Close"), this);
    m_pClose->setObjectName(QStringLiteral("button2081"));
    m_pCounter = new QLabel(tr("Response: 0 / 0"), this);
    m_pCounter->setObjectName(QStringLiteral("label1185"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_pNext, m_pPrevious, m_pDisplay, m_pSave, m_pClose, m_pCounter})
        buttons->addWidget(w);
    buttons->addStretch();
    top->addLayout(buttons);
    connect(m_pNext, &QPushButton::clicked, this, &CRespView::OnNext);
    connect(m_pPrevious, &QPushButton::clicked, this, &CRespView::OnPrevious);
    connect(m_pDisplay, &QPushButton::clicked, this, &CRespView::OnDisplay);
    connect(m_pSave, &QPushButton::clicked, this, &CRespView::OnSave);
    connect(m_pClose, &QPushButton::clicked, this, &CRespView::OnCloseButton);
    // OnInitialUpdate sets the refresh timer without a handler of its own, so the ticks arrive
    // through this signal.
    connect(m_pTimers, &platform::TimerHost::timeout, this, &CRespView::OnTimer);
    // The activated signal comes only from a choice of the user, so clearing or filling the combos
    // in code does not call back into the view.
    connect(m_cbEcu, &QComboBox::activated, this, &CRespView::OnSelChangeEcuCombo);
    connect(m_cbId, &QComboBox::activated, this, &CRespView::OnSelChangeIdCombo);

    CViewMgr *views = CViewMgr::GetInstance();
    // The view manager gets plain pointers while the view stays the owner, so the destructor has
    // to take them back before it deletes the lists.
    views->m_pObdEcuList = m_pObdEcuList;
    views->m_pObdDtcList = m_pObdDtcList;
    respobd::SetObdShownLines(this);
    // Draws the first request at once, so it has to follow the creation of the controls and the
    // publishing of the OBD lists.
    OnInitialUpdate();
}

// Each shared pointer is cleared only if it still refers to this view or its lists. If a second
// view has registered itself before this one is destroyed, its entries stay in place.
CRespView::~CRespView()
{
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_pRespView == this) {
        views->m_pRespView = nullptr;
        views->m_bRespViewOpen = 0;
    }
    if (respobd::ObdShownLines() == this)
        respobd::SetObdShownLines(nullptr);
    if (views->m_pObdEcuList == m_pObdEcuList)
        views->m_pObdEcuList = nullptr;
    if (views->m_pObdDtcList == m_pObdDtcList)
        views->m_pObdDtcList = nullptr;
    // Deleted only after the view manager has let go of them, so it holds no pointer to a freed
    // list.
    delete m_pObdEcuList;
    delete m_pObdDtcList;
    m_pObdEcuList = nullptr;
    m_pObdDtcList = nullptr;
}

void CRespView::OnInitialUpdate()
{
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pRespView = this;
    views->m_bRespViewOpen = 1;
    m_pDisplay->setEnabled(false);
    m_pNext->setEnabled(false);
    m_pPrevious->setEnabled(false);
    m_pSave->setEnabled(false);
    // Opening puts the shared cursor back on the first request, wherever it stood before.
    DiagRequestNode *first = RequestList() != nullptr ? RequestList()->MoveFirst() : nullptr;
    if (first != nullptr) {
        // Marks the request as due, since it may have been drawn already by an earlier view and
        // would then be skipped.
        first->bDone = 1;
        // The OBD arrangement is kept for an OBD mode that has answers; the refresh puts the combos back as
        // the mode's display needs them.
        if (first->nSid <= 0x0A && first->pResponseFrames != nullptr) {
            ShowResponseCombos();
            RefreshDisplay();
        } else {
            HideResponseCombos();
            RefreshDisplay();
        }
    } else {
        HideResponseCombos();
    }
    // Keeps running for the life of the view. Requests and answers that come in later, and a stop
    // of monitoring, show up on the next tick without a call from outside.
    m_pTimers->SetTimer(kTimerRefresh, kRefreshMs);
}

// Runs on each tick and after each move of the cursor. The drawing part is skipped unless the
// current node is due, while the counter and the navigation buttons are brought up to date
// whenever there is a list.
void CRespView::RefreshDisplay()
{
    CDiagRequestList *list = RequestList();
    if (list == nullptr)
        return;
    DiagRequestNode *node = list->GetCurrent();
    // Without request frames, with a mode other than 0 or 1, or with a service that has no
    // display, nothing is drawn and the flag stays set, so the next tick tries again.
    if (node != nullptr && node->bDone) {
        // Goes back to the plain arrangement first, so that the combos and their entries from the
        // previous request do not remain; an OBD display brings them back afterwards.
        HideResponseCombos();
        if (node->pRequestFrames != nullptr) {
            // Shown as the family it was sent under, whatever the family is now.
            const uint8_t mode = node->nProtocolMode;
            if (mode == 0) {
                // Only a drawn packet-identifier request offers its signals, and only while stopped.
                if (node->nSid != 0xAA || !MonitoringStopped())
                    m_pDisplay->setEnabled(false);
                // In mode 0 the OBD services share the path of mode 1 and service 0x22 has a
                // display of its own; the others are looked up by service number.
                if (respdispatch::GmlanGoesToIsoObd(node->nSid)) {
                    DisplayIsoObdResponse(node);
                } else if (node->nSid == 0x22) {
                    DisplayGmReadDataByParameterIdentifier(node);
                } else {
                    const respdispatch::Target target = respdispatch::GmlanDisplay(node->nSid);
                    if (target.family != respdispatch::Family::None) {
                        // Draw switches the Display button off through ResetDisplay, so the button
                        // can only be enabled after it.
                        Draw(node, target);
                        if (node->nSid == 0xAA && MonitoringStopped())
                            m_pDisplay->setEnabled(true);
                    }
                }
            } else if (mode == 1) {
                DisplayIsoObdResponse(node);
            }
        }
    }
    // Has to follow the drawing, because ResetDisplay has just disabled Next and Previous. Running
    // it on undrawn ticks too lets the buttons follow a growing list.
    const respdisplay::NavState nav = respdisplay::Navigation(*list, MonitoringStopped());
    if (nav.bCounterWritten)
        m_pCounter->setText(nav.strCounter);
    m_pSave->setEnabled(nav.bSave);
    m_pNext->setEnabled(nav.bNext);
    m_pPrevious->setEnabled(nav.bPrevious);
}

// Serves mode 1 and the OBD services of mode 0. A service without a display returns early and
// leaves the fields as they are.
void CRespView::DisplayIsoObdResponse(DiagRequestNode *node)
{
    if (!MonitoringStopped())
        m_pDisplay->setEnabled(false);
    const respdispatch::Target target = respdispatch::IsoObdDisplay(node->nSid, node->nObdStep);
    if (target.family == respdispatch::Family::None)
        return;
    // Needed here because RefreshDisplay has just hidden the combos; this has to come before the
    // OBD answer is displayed.
    if (target.family == respdispatch::Family::Obd && respdispatch::ShowsCombosFirst(node->nSid, node->nObdStep))
        ShowResponseCombos();
    if (target.family == respdispatch::Family::Obd) {
        DisplayObdResponse(node);
        return;
    }
    Draw(node, target);
}

// Clears the old content, builds the new texts and marks the node as drawn. With bDone at 0 the
// following ticks leave the display alone, so the user's selection and scroll position survive
// until something sets the flag again.
void CRespView::Draw(DiagRequestNode *node, const respdispatch::Target &target)
{
    ResetDisplay();
    Show(respdisplay::Build(*node, target));
    node->bDone = 0;
}

// Appends to the frame list and the raw lists without emptying them, so ResetDisplay has to run
// first or the rows of two requests would mix.
void CRespView::Show(const RespDisplay &d)
{
    m_stServiceName->setText(d.strServiceName);
    m_stServiceNumber->setText(d.strServiceNumber);
    m_stRequestTime->setText(d.strRequestTime);
    m_stResponseTime->setText(d.strResponseTime);
    m_stChannel->setText(d.strChannel);
    QList<QTreeWidgetItem *> items;
    items.reserve(d.aRows.size());
    for (const RespRow &row : d.aRows)
        items.append(new QTreeWidgetItem(QStringList{row.strId, row.strData, row.strDescription}));
    // The tree takes ownership of the items. Adding them in one call also lets the column widths
    // be adjusted for the whole batch instead of row by row.
    m_lstFrames->addTopLevelItems(items);
    m_pHexList->addItems(d.astrHex);
    m_pDecList->addItems(d.astrDec);
    m_pAsciiList->addItems(d.astrAscii);
}

// A null record gives an empty string; otherwise the range is passed on unchanged.
QString CRespView::FormatAsciiBytes(int first, int end, DiagFrameRecord *record)
{
    return record != nullptr ? respiso::FormatAsciiBytes(first, end, *record) : QString();
}

void CRespView::OnNext()
{
    CDiagRequestList *list = RequestList();
    if (list == nullptr)
        return;
    // At the end of the list there is no next node, and the request on show stays as it is.
    if (DiagRequestNode *node = list->MoveNext()) {
        node->bDone = 1;
        RefreshDisplay();
    }
}

void CRespView::OnPrevious()
{
    CDiagRequestList *list = RequestList();
    if (list == nullptr)
        return;
    // The node is marked as due even if it was drawn before, since its content has been replaced
    // by that of another request.
    if (DiagRequestNode *node = list->MovePrev()) {
        node->bDone = 1;
        RefreshDisplay();
    }
}

void CRespView::OnSave()
{
    CDiagRequestList *list = RequestList();
    if (list == nullptr)
        return;
    // After a cancelled save nothing is marked, so the request on show is not drawn again.
    if (resplog::SaveLog(*list) == resplog::SaveResult::Cancelled)
        return;
    // The walk left the cursor on the first request: the next refresh draws the request the counter names.
    if (DiagRequestNode *first = list->GetCurrent())
        first->bDone = 1;
}

void CRespView::OnCloseButton()
{
    // Withdrawn before the close, so code that runs during it no longer finds the view. The
    // destructor then sees that the entry is not its own and leaves it alone; the OBD lists stay
    // published until then.
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_bRespViewOpen = 0;
    views->m_pRespView = nullptr;
    // Only the view's own frame goes: window() of an MDI child is the main window.
    OwnFrame(this)->close();
}

// The timer number makes no difference: every timeout of the view's timers leads to a refresh.
void CRespView::OnTimer(unsigned id)
{
    Q_UNUSED(id);
    RefreshDisplay();
}

bool CRespView::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", 20));
    return false;
}

void CRespView::focusInEvent(QFocusEvent *event)
{
    g_nActiveViewKind = 10;
    OwnFrame(this)->setWindowTitle(tr("Diagnostic View"));
    QWidget::focusInEvent(event);
}

bool CRespView::event(QEvent *event)
{
    if (event->type() == QEvent::WhatsThis) {
        OnHelpInfo();
        return true;
    }
    // The view is never narrower than its controls need (a longer translation, a larger response count): the
    // least size given stands, or what the layout's rows take when that is more, so that no text is cut.
    if (event->type() == QEvent::LayoutRequest && layout() != nullptr) {
        // Taken width and height apart: with a given least of 600 x 400 and a layout needing 640 x
        // 380, the minimum is 640 x 400. It is worked out from the constants and not from the
        // present minimum, so it shrinks again when the texts get shorter.
        const QSize least = QSize(kMinimumWidth, kMinimumHeight).expandedTo(layout()->totalMinimumSize());
        if (minimumSize() != least)
            setMinimumSize(least);
    }
    return QWidget::event(event);
}

// Empties what Show fills and disables the buttons that depend on the request. Save, the counter,
// the combos and the node's bDone flag are left untouched, so the caller has to see to them.
void CRespView::ResetDisplay()
{
    for (QLabel *field : {m_stServiceName, m_stServiceNumber, m_stRequestTime, m_stResponseTime, m_stChannel})
        field->clear();
    m_lstFrames->clear();
    m_pHexList->clear();
    m_pDecList->clear();
    m_pAsciiList->clear();
    m_pDisplay->setEnabled(false);
    m_pNext->setEnabled(false);
    m_pPrevious->setEnabled(false);
}

// Leaves the view blank for a new run, with the combos disabled as well as emptied and the counter
// at 0 / 0. It does not touch the request list, so the cursor and the bDone flags stay as they
// were.
void CRespView::PrepareForMonitoringStart()
{
    for (QComboBox *c : {m_cbEcu, m_cbId}) {
        c->setEnabled(false);
        c->clear();
    }
    ResetDisplay();
    SetResponseCounter(0, 0);
}

void CRespView::SetResponseCounter(unsigned shown, unsigned total)
{
    m_pCounter->setText(tr("Response : %1 / %2").arg(shown).arg(total));
}

// Drops the entries of both combos as well as hiding them, so they have to be filled again after a
// later ShowResponseCombos, which changes visibility only.
void CRespView::HideResponseCombos()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_stEcuLabel, m_cbEcu, m_stIdLabel, m_cbId})
        w->setVisible(false);
    m_cbEcu->clear();
    m_cbId->clear();
    m_stAsciiLabel->setVisible(true);
}

void CRespView::ShowResponseCombos()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_stEcuLabel, m_cbEcu, m_stIdLabel, m_cbId})
        w->setVisible(true);
    m_stAsciiLabel->setVisible(false);
}

// Keeps the entries of the first combo and drops those of the second, so no stale identifier can
// be read from the hidden one.
void CRespView::ShowEcuComboOnly()
{
    m_stEcuLabel->setVisible(true);
    m_cbEcu->setVisible(true);
    m_stIdLabel->setVisible(false);
    m_cbId->setVisible(false);
    m_cbId->clear();
    m_stAsciiLabel->setVisible(false);
}

// Only remembers the size and shows the combos; the Qt layout places the controls, so no geometry
// is computed from the values.
void CRespView::LayoutDecodedPanes(unsigned type, int cx, int cy)
{
    m_nSizeType = type;
    m_cxView = uint32_t(cx);
    m_cyView = uint32_t(cy);
    ShowResponseCombos();
}

// Brings the ASCII label back and nothing more: the combos keep their state and the stored size is
// not updated.
void CRespView::LayoutRawPanes(unsigned type, int cx, int cy)
{
    Q_UNUSED(type);
    Q_UNUSED(cx);
    Q_UNUSED(cy);
    m_stAsciiLabel->setVisible(true);
}

QString CRespView::GetGmDtcName(const QString &code) { return gmdtc::GetGmDtcName(code); }

QString CRespView::GetGmDtcNameFromRecord(const DiagFrameRecord *record)
{
    return gmdtc::GetGmDtcNameFromRecord(record);
}

void CRespView::OnDisplay()
{
    const CDiagRequestList *list = RequestList();
    const DiagRequestNode *request = list != nullptr ? list->GetCurrent() : nullptr;
    if (request == nullptr)
        return;
    // Every channel with an associated database is served, 7 to 12 as 1 to 6.
    const int channel = request->nChannel;
    // Channels count from 1 and the table from 0, so channel 12 reads entry 11. The range is
    // tested first, which keeps 0 or 13 from indexing outside the table; both get the same message
    // as a channel without a database.
    if (channel < 1 || channel > 12 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[channel - 1] == 0) {
        platform::MessageService::Show(tr("No database associated"), platform::MsgOk);
        return;
    }
    // While a signal form is open the request is dropped without a message, so that no second one
    // is opened.
    if (g_nSignalFormViews > 0)
        return;
    OpenNamedView(QStringLiteral("SignalDisplay"));
}

void RegisterRespView()
{
    // The view is built without a parent and draws its first request before it is put into a
    // frame, so the constructor must not rely on one.
    RegisterViewFactory(QStringLiteral("DiagnosticView"), [](CTavorlinDoc *) -> QWidget * { return new CRespView; });
}
