/*
 * Builds a table of diagnostic services whose two mark columns are the working record of each
 * row's addressing: the cell text is read back when a request is sent and when the view closes.
 * Opening picks a protocol if none is set, fills the rows, lays saved marks over them and then
 * pushes the marks into the service objects, in that order. A launch registers identifiers first
 * and sends either at once or from a one-shot timer. Column widths, marks, channel and addressing
 * live in the diagnostic globals, so they outlast the view.
 */
#include "diagnostics/ui/LaunchServicesView.h"

#include "app/MonitoringFlags.h"
#include "app/AppCoreGlobals.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/DiagUsdtRegistration.h"
#include "diagnostics/LaunchRows.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/DontResize.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "framework/ui/controls/OzmDialog.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kColumns = 5;
// Resource numbers of the headings in column order: hot key, identifier, name, physical mark,
// functional mark. Columns 3 and 4 are addressed by number further down, so a new order here has
// to be carried into those places and into FillRows.
const unsigned kColumnTitles[kColumns] = {63505, 63519, 63520, 63521, 63522};
const Qt::Alignment kColumnAlignment[kColumns] = {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                                  Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignCenter};

// Written into a mark cell and compared with it when the cell is read back, so both sides must
// take the text from here.
QString Mark()
{
    return platform::ResString(63912);
}

CDiagGlobalsMgr *Diag()
{
    return CDiagGlobalsMgr::GetInstance();
}

// Worked out from the globals at each call, so the rows follow the mode and protocol set at that
// moment.
DiagServiceList ListInForce()
{
    return DiagServiceListFor(Diag()->m_nProtocolMode, Diag()->m_strDiagProtocol);
}

} // namespace

CLaunchServicesView::CLaunchServicesView(QWidget *parent) : QWidget(parent), m_pTimers(new platform::TimerHost(this))
{
    setObjectName(QStringLiteral("CLaunchServicesView"));
    setFocusPolicy(Qt::StrongFocus);
    // Form 303: 278 x 223 dialog units, the group box, the list inside it and the button below.
    const QSize base = framework::DialogBaseUnitsOfFont(font());
    // Horizontal dialog units are quarters of the base width, vertical ones eighths of the base
    // height: with a base width of 6, the 278 units of the form become 417 pixels.
    auto x = [&](int v) { return framework::DluToPixel(v, base.width(), 4); };
    auto y = [&](int v) { return framework::DluToPixel(v, base.height(), 8); };
    m_formSize = QSize(x(278), y(223));
    resize(m_formSize);
    m_grpServices = new QGroupBox(tr("List of Services"), this);
    m_grpServices->setGeometry(x(5), y(0), x(268), y(196));
    // The list is a child of the view, not of the group box, so its geometry is in form
    // coordinates and resizeEvent can move both independently.
    m_lcServices = new CDontResize(this);
    m_lcServices->setObjectName(QStringLiteral("launchList"));
    m_lcServices->setGeometry(x(10), y(9), x(258), y(182));
    m_lcServices->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lcServices->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lcServices->setShowGrid(true);
    // The columns keep the widths the user gave them, however narrow.
    m_lcServices->horizontalHeader()->setMinimumSectionSize(1);
    m_btnLaunch = new QPushButton(tr("La&unch Service"), this);
    m_btnLaunch->setGeometry(x(204), y(201), x(64), y(16));
    connect(m_btnLaunch, &QPushButton::clicked, this, [this] { OnLaunchService(); });
    connect(m_lcServices, &QTableWidget::cellDoubleClicked, this, [this] { OnDblclkServiceList(); });
    // Comes last because it fills the table and so needs the controls to exist.
    OnInitialUpdate();
}

// The child widgets still exist here, since Qt deletes them only in the base class destructor, so
// the table can be read. Firing the timer comes first because its handler uses the button and the
// table.
CLaunchServicesView::~CLaunchServicesView()
{
    CDiagGlobalsMgr *diag = Diag();
    // A request still waiting for the device goes out before its view does.
    if (m_pTimers->IsTimerActive(kTimerObdFormWait))
        m_pTimers->Fire(kTimerObdFormWait);
    SaveAddressingMarks();
    CViewMgr::GetInstance()->m_bLaunchServicesViewOpen = 0;
    for (int c = 0; c < kColumns; ++c)
        diag->m_anLaunchColWidths[c] = uint32_t(m_lcServices->columnWidth(c));
}

void CLaunchServicesView::OnInitialUpdate()
{
    CDiagGlobalsMgr *diag = Diag();
    // Read at every opening; a text that is not a positive number keeps the interval as it was.
    ReadMultiResponseTimeout(&diag->m_nMultiRespTimeout);
    CViewMgr::GetInstance()->m_bLaunchServicesViewOpen = 1;
    diag->m_bLaunchPhysical = 1;

    m_lcServices->setColumnCount(kColumns);
    // The given widths are fitted to the font so that every title shows whole; widths the user dragged (kept
    // in the configuration) stay as they are.
    const bool given = std::equal(std::begin(diag->m_anLaunchColWidths), std::end(diag->m_anLaunchColWidths),
                                  std::begin(CDiagGlobalsMgr::kLaunchColWidths));
    // One stored width that differs from the defaults is enough to make all five count as the
    // user's, and then none of them is fitted.
    for (int c = 0; c < kColumns; ++c) {
        auto *title = new QTableWidgetItem(platform::ResString(kColumnTitles[c]));
        title->setTextAlignment(kColumnAlignment[c]);
        m_lcServices->setHorizontalHeaderItem(c, title);
        const int kept = int(diag->m_anLaunchColWidths[c]);
        m_lcServices->setColumnWidth(c, given ? framework::FittedColumnWidth(m_lcServices, c, {kept, {}}) : kept);
    }
    // The list control's click handling sets the rows' addressing.
    m_lcServices->m_bEnableClick = true;

    // The protocol decides which service list applies, so it is settled before the rows are
    // filled. FillRows writes the starting marks and RestoreAddressingMarks overwrites them; the
    // other way round the restored marks would be lost.
    if (diag->m_strDiagProtocol.isEmpty())
        ChooseDefaultProtocol();
    FillRows();
    RestoreAddressingMarks();
    // What a row shows is what Launch sends: every row's services take the addressing of its mark.
    ApplyMarksToServices();
}

QSize CLaunchServicesView::sizeHint() const
{
    return m_formSize;
}

void CLaunchServicesView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The frame fits the form, growing or shrinking, so that the form never needs scroll bars.
    if (m_bFrameFitted)
        return;
    // Only the first show fits the frame, so a size the user gives it later survives hiding and
    // showing.
    m_bFrameFitted = true;
    // Frame size less inner widget size is the border: a 420 x 360 frame round a 400 x 320 widget
    // has 20 x 40 of it, so a 500 x 400 form needs a 520 x 440 frame. Outside an MDI frame nothing
    // is resized.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->resize(frame->size() - frame->widget()->size() + m_formSize);
}

void CLaunchServicesView::ChooseDefaultProtocol()
{
    CDiagGlobalsMgr *diag = Diag();
    if (diag->m_nProtocolMode <= 1) {
        QStringList channels;
        COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
        if (sfp->FillChannelComboByProtocols(0x19, &channels) > 0 && !channels.isEmpty()) {
            // The channel number counts from 1 while the default protocol is looked up from 0:
            // channel 3 is stored as 3 and asked for as 2.
            const int number = sfp->GetChannelNumber(channels.first());
            diag->m_nDiagChannel = uint8_t(number);
            sfp->GetDefaultProtocolName(number - 1, diag->m_strDiagProtocol);
        }
    }
    // Reached as well when the mode is above 1, no channel fits or the lookup leaves the name
    // empty, so the protocol is never empty after this method.
    if (diag->m_strDiagProtocol.isEmpty())
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
}

// Gives every row the same starting mark, physical or functional as the list demands, and sets the
// service objects to match: a functional list row by row, a physical one with a single reset at
// the end.
void CLaunchServicesView::FillRows()
{
    CDiagGlobalsMgr *diag = Diag();
    const DiagServiceList list = ListInForce();
    const int rows = DiagServiceRowCount(list);
    const bool physical = LaunchRowsStartPhysical(list);
    m_lcServices->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const LaunchRowText t = LaunchRowTexts(list, r);
        const QString texts[kColumns] = {t.hotKey, t.id, t.name, physical ? Mark() : QString(),
                                         physical ? QString() : Mark()};
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(kColumnAlignment[c]);
            m_lcServices->setItem(r, c, item);
        }
        if (!physical)
            SetLaunchRowAddressing(diag->m_nProtocolMode, diag->m_strDiagProtocol, r, false);
    }
    if (physical)
        ResetLaunchAddressingFlags(diag->m_nProtocolMode);
}

void CLaunchServicesView::RestoreAddressingMarks()
{
    CDiagGlobalsMgr *diag = Diag();
    if (diag->m_bLaunchMarksValid == 0)
        return;
    // Used up even when the protocol check below fails, so saved marks are tried at one opening
    // only; closing the view sets the flag again.
    diag->m_bLaunchMarksValid = 0;
    if (!LaunchMarksRestorable(diag->m_strLaunchText, diag->m_strDiagProtocol))
        return;
    // On a J1850 protocol the saved marks are dropped, which turns the rows restored below to
    // functional.
    if (IsJ1850DiagProtocol(diag->m_strDiagProtocol))
        std::fill(std::begin(diag->m_abLaunchRowMarked), std::end(diag->m_abLaunchRowMarked), 0u);
    // Table and saved array may differ in length. Rows beyond the array keep the marks FillRows
    // gave them.
    const int rows = std::min<int>(m_lcServices->rowCount(), int(std::size(diag->m_abLaunchRowMarked)));
    for (int r = 0; r < rows; ++r) {
        const bool physical = diag->m_abLaunchRowMarked[r] == 1;
        m_lcServices->item(r, 3)->setText(physical ? Mark() : QStringLiteral(" "));
        m_lcServices->item(r, 4)->setText(physical ? QStringLiteral(" ") : Mark());
    }
}

// A missing cell counts as functional, and so do the empty text from FillRows and the single space
// from RestoreAddressingMarks.
bool CLaunchServicesView::RowIsPhysical(int row) const
{
    const QTableWidgetItem *item = m_lcServices->item(row, 3);
    return item != nullptr && item->text() == Mark();
}

void CLaunchServicesView::ApplyMarksToServices()
{
    CDiagGlobalsMgr *diag = Diag();
    for (int r = 0; r < m_lcServices->rowCount(); ++r)
        SetLaunchRowAddressing(diag->m_nProtocolMode, diag->m_strDiagProtocol, r, RowIsPhysical(r));
}

void CLaunchServicesView::SaveAddressingMarks()
{
    CDiagGlobalsMgr *diag = Diag();
    const int rows = std::min<int>(m_lcServices->rowCount(), int(std::size(diag->m_abLaunchRowMarked)));
    for (int r = 0; r < rows; ++r) {
        const QTableWidgetItem *item = m_lcServices->item(r, 3);
        diag->m_abLaunchRowMarked[r] = item != nullptr && item->text().contains(Mark()) ? 1 : 0;
    }
    diag->m_bLaunchMarksValid = 1;
}

void CLaunchServicesView::OnLaunchService()
{
    CDiagGlobalsMgr *diag = Diag();
    // Cleared before the offline test, so a launch refused there resets them too.
    diag->m_bResponseSeen = 0;
    diag->m_bFinalResponseSeen = 0;
    if (g_bOffline != 0) {
        platform::MessageService::ShowId(63342, platform::MsgOk);
        return;
    }
    const QList<QTableWidgetSelectionRange> ranges = m_lcServices->selectedRanges();
    // With nothing selected the row is -1, which SendSelectedRow takes as outside the list: it
    // sets channel and addressing but sends nothing.
    m_nSelectedRow = ranges.isEmpty() ? -1 : ranges.first().topRow();
    // After a GMLAN registration of the OBD form the device needs a moment before the request: the send follows
    // from a timer, and Launch waits for it.
    if (RegisterUsdtIds(IsLaunchObdRow(m_nSelectedRow), true)) {
        // The row is kept apart from the selection, so choosing another row during the wait does
        // not change what is sent. Its addressing is read only when the timer fires, so a mark
        // changed in the meantime does count.
        m_nWaitingRow = m_nSelectedRow;
        m_btnLaunch->setEnabled(false);
        m_pTimers->SetTimer(kTimerObdFormWait, kUsdtObdFormWaitMs, [this](unsigned id) {
            m_pTimers->KillTimer(id);
            m_btnLaunch->setEnabled(true);
            SendSelectedRow(m_nWaitingRow);
        });
        return;
    }
    SendSelectedRow(m_nSelectedRow);
}

void CLaunchServicesView::SendSelectedRow(int row)
{
    CDiagGlobalsMgr *diag = Diag();
    // Only the low byte of the active channel is kept: 0x0103 becomes 3.
    diag->m_nDiagChannel = uint8_t(diag->m_nActiveDiagChannel & 0xFF);
    // The request goes out with the addressing its row shows.
    const bool inList = row >= 0 && row < m_lcServices->rowCount();
    diag->m_bPhysicalRequest = inList ? (RowIsPhysical(row) ? 1 : 0) : diag->m_bLaunchPhysical;
    if (!inList)
        return;
    // Brings the service object into line with the mark just before the send, so the two cannot
    // differ in the request.
    SetLaunchRowAddressing(diag->m_nProtocolMode, diag->m_strDiagProtocol, row, diag->m_bPhysicalRequest != 0);
    SendLaunchRow(diag->m_nProtocolMode, diag->m_strDiagProtocol, row);
}

void CLaunchServicesView::OnDblclkServiceList()
{
    // A double click launches the row exactly like the button; while a launch waits the button is disabled and
    // so is this.
    if (m_btnLaunch->isEnabled())
        OnLaunchService();
}

bool CLaunchServicesView::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("61"));
    return false;
}

void CLaunchServicesView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int cx = e->size().width();
    const int cy = e->size().height();
    // The list keeps its top left corner and the button hangs from its lower right one, so the
    // list is resized before its geometry is read. In a 600 x 500 view the list becomes 560 x 405;
    // with its corner at 15, 15 and a button 100 wide, the button lands at 475, 440.
    m_lcServices->resize(cx - 40, cy - 95);
    const QRect list = m_lcServices->geometry();
    m_btnLaunch->move(list.left() + list.width() - m_btnLaunch->width(), list.top() + list.height() + 20);
    m_grpServices->resize(cx - 25, cy - 75);
}

void CLaunchServicesView::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    g_nCurrentViewKind = 12;
}

bool CLaunchServicesView::event(QEvent *e)
{
    if (e->type() == QEvent::WhatsThis) {
        OnHelpInfo();
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void RegisterLaunchServicesView()
{
    // The view is created without a parent, so its frame is unknown to the constructor and is
    // fitted in showEvent.
    RegisterViewFactory(QStringLiteral("LaunchServicesView"),
                        [](CTavorlinDoc *) -> QWidget * { return new CLaunchServicesView; });
    // These functions read the globals when they are called, so a later change of mode or protocol
    // reaches the list control without a new link.
    DiagAddressingLink link;
    link.protocolMode = [] { return uint8_t(Diag()->m_nProtocolMode); };
    link.diagProtocol = [] { return Diag()->m_strDiagProtocol; };
    link.setCurrentAddressing = [](uint32_t physical) { Diag()->m_bLaunchPhysical = physical; };
    // A reference for which no service object is found is ignored.
    link.setServicePhysical = [](framework::DiagServiceRef ref, uint32_t physical) {
        if (CCanDiagServs *s = LaunchServiceObject(ref))
            s->m_bPhysicalAddressing = physical;
    };
    CDontResize::SetDiagAddressingLink(link);
}
