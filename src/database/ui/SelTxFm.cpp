/*
 * Lets the user pick frames from a channel's database and hands them to the in-place monitor or to
 * the transmit table, depending on which constructor was used. DoModal renews the record sets and
 * fills the boxes; a channel choice refills the protocols, and these refill the frame list. OK
 * passes the selected rows on and remembers column widths, channel and protocol for the next
 * opening. The list is read through the record sets CDbMgr holds per channel slot, and a global
 * flag tells the shared list control that the picker is open.
 */
#include "database/ui/SelTxFm.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "database/CmdIdGen.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "framework/ui/controls/NamedItems.h"
#include "monitor/InPlaceRows.h"
#include "database/ui/PickedRowTarget.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/DbEditTables.h"
#include "transmit/PickedFrameData.h"
#include "transmit/PickedFrameRows.h"
#include "transmit/TransmitTableState.h"
#include "transmit/TransmitViewHooks.h"
#include "database/ui/VirtualSignalListCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Once the monitor holds this many rows, OnOK shows a message and adds nothing.
constexpr int kMonitorRows = 50;
constexpr int kColumns = 4;
// Rate and byte count have no column of their own. They travel as data on the item in column 0,
// from FillFrames to AppendToTransmitTable.
constexpr int kRateRole = Qt::UserRole;
constexpr int kDataCountRole = Qt::UserRole + 1;
constexpr unsigned kMsgTableFull = 63421;
// OnOK fills the transmit table only while m_nPickerTarget is 0, so this value keeps that branch
// shut.
constexpr uint32_t kPickerTargetInPlace = 1;

// What the last OK leaves for the next opening (channel, protocol) is g_astrTxFramePickSelection, which the
// hardware configuration's OK empties.
int s_anColumnWidths[kColumns] = {};
// A flag of its own, so that a column the user dragged to width 0 is not mistaken for one never
// saved.
bool s_bColumnWidthsSaved = false;

void ResetPickerMemory()
{
    g_astrTxFramePickSelection[0].clear();
    g_astrTxFramePickSelection[1].clear();
    for (int &w : s_anColumnWidths)
        w = 0;
    s_bColumnWidthsSaved = false;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetPickerMemory);

// The frame type choice applies to these codes alone; FillFrames drops the remote setting for the
// others.
bool IsCanCode(int code)
{
    return code == 1 || code == 2 || code == 6;
}

// Hex, padded with zeros to the protocol's width: 0x1A reads "01A" for code 1, "0000001A" for code
// 2, "00001A" for code 4 and "1A" by default. Longer values are not cut. The text is parsed back
// with base 16 later, so it must stay plain hex.
QString IdText(uint32_t id, int code)
{
    switch (code) {
    case 1: return QString::asprintf("%03X", id);
    case 2:
    case 6: return QString::asprintf("%08X", id);
    case 4:
    case 5: return QString::asprintf("%06X", id);
    default: return QString::asprintf("%02X", id);
    }
}

// Splits the identifier into header fields where the protocol has them. Code 2 shows them in GM
// mode only; codes without such fields get an empty cell.
QString HeaderText(uint32_t id, int code)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    if (code == 2)
        return COzmGlobalsMgr::GetInstance()->m_bGmMode != 0 ? sfp->FormatGmlanIdFields(id) : QString();
    if (code == 6)
        return sfp->FormatJ1939IdFields(id);
    if (code == 4 || code == 5)
        return sfp->FormatJ1850IdFields(id);
    return QString();
}

// The frame type box offers remote frames only on CAN cards that send them.
bool HasRemoteFrameTypes(const QString &card)
{
    return COzmSFPMgr::GetCardFamily(card) == CardFamily::Can && card != QLatin1String("VX-CAN-82527SW") &&
           card != QLatin1String("VX-CAN-82527");
}

} // namespace

// Each constructor sets one of the two target pointers and OnOK branches on m_pTable. The target
// is held by address and must outlive the dialog.
CSelTxFm::CSelTxFm(IPickedRowTarget &target, QWidget *parent) : QDialog(parent), m_pInPlace(&target)
{
    BuildControls();
}

CSelTxFm::CSelTxFm(ITransmitTableView &table, QWidget *parent) : QDialog(parent), m_pTable(&table)
{
    BuildControls();
}

// Creates and wires the controls but leaves them empty; filling is the work of OnInitDialog.
void CSelTxFm::BuildControls()
{
    setObjectName(QStringLiteral("CSelTxFm"));
    setWindowTitle(tr("Select Frames"));
    m_cbChannel = new QComboBox(this);
    m_cbProtocol = new QComboBox(this);
    m_cbFrameType = new QComboBox(this);
    m_stFrameTypeLabel = new QLabel(QCoreApplication::translate("CSelTxFm", "Frame Type"), this);
    m_lstFrames = new CVirtualSignalListCtrl(this);
    framework::SetControlId(m_cbChannel, 1215);
    framework::SetControlId(m_cbProtocol, 1653);
    framework::SetControlId(m_cbFrameType, 1652);
    framework::SetControlId(m_lstFrames, 1000);
    m_lstFrames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstFrames->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstFrames->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstFrames->verticalHeader()->hide();
    m_lstFrames->setShowGrid(true);
    auto *box = new QDialogButtonBox(this);
    m_btnOK = box->addButton(QDialogButtonBox::Ok);
    QPushButton *cancel = box->addButton(QDialogButtonBox::Cancel);
    framework::SetControlId(m_btnOK, 1);
    framework::SetControlId(cancel, 2);
    connect(box, &QDialogButtonBox::accepted, this, &CSelTxFm::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CSelTxFm::reject);
    // activated fires for user choices only. Code that calls setCurrentIndex must therefore refill
    // the dependent controls itself.
    connect(m_cbChannel, &QComboBox::activated, this, &CSelTxFm::OnSelchangeChannelCombo);
    connect(m_cbProtocol, &QComboBox::activated, this, &CSelTxFm::OnSelchangeProtocolCombo);
    connect(m_cbFrameType, &QComboBox::activated, this, &CSelTxFm::OnSelchangeFrameTypeCombo);
    // A double click acts as OK on the whole selection, so the cell coordinates are dropped.
    connect(m_lstFrames, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OnOK(); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QCoreApplication::translate("CSelTxFm", "Channel"), this), 0, 0);
    layout->addWidget(m_cbChannel, 0, 1);
    layout->addWidget(new QLabel(QCoreApplication::translate("CSelTxFm", "Protocol"), this), 1, 0);
    layout->addWidget(m_cbProtocol, 1, 1);
    layout->addWidget(m_stFrameTypeLabel, 2, 0);
    layout->addWidget(m_cbFrameType, 2, 1);
    layout->addWidget(new QLabel(QCoreApplication::translate("CSelTxFm", "Frame"), this), 3, 0, 1, 2);
    layout->addWidget(m_lstFrames, 4, 0, 1, 2);
    layout->addWidget(box, 5, 0, 1, 2);
    resize(420, 420);
}

CSelTxFm::~CSelTxFm()
{
    // Covers a dialog destroyed without passing through done.
    COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen = 0;
}

void CSelTxFm::done(int result)
{
    // However the picker closes, the shared list control shows every column again elsewhere.
    COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen = 0;
    QDialog::done(result);
}

// Opening can already end the dialog when there is nothing to pick from. exec would show it again,
// so the result stored by done is returned instead.
int CSelTxFm::DoModal()
{
    OnInitDialog();
    if (m_bEnded)
        return result();
    return exec();
}

void CSelTxFm::End(int result)
{
    // Set before closing, so that OnOK does nothing if it is called again.
    m_bEnded = true;
    done(result);
}

// Finds the first slot with this name that also has a database; -1 means none. The count is
// clamped to the 12 slots, which keeps the index within the tables whatever the application
// reports.
int CSelTxFm::SlotOfChannel(const QString &channel) const
{
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        if (g_astrChannelNames[i] == channel && COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[i] != 0)
            return i;
    return -1;
}

void CSelTxFm::SetTitle()
{
    // A channel without a slot leaves the name empty and the title ends in "[DB = ]".
    const int slot = SlotOfChannel(m_cbChannel->currentText());
    const QStringList &dsn = CDbMgr::GetInstance()->m_astrDsnNames;
    setWindowTitle(platform::ResString(63732) + QStringLiteral(" [DB = ") +
                   (slot >= 0 && slot < dsn.size() ? dsn[slot] : QString()) + QStringLiteral("]"));
}

// Sets up the columns, renews the record sets of every channel with a database, then offers the
// usable channels. With no active channel or no database it shows a message and ends at once with
// Accepted, so that result does not prove that frames were picked.
bool CSelTxFm::OnInitDialog()
{
    m_bRemoteFrames = 0;
    const unsigned titles[3] = {63519, 63500, 62737};
    const int widths[kColumns] = {75, 75, 205, 0};
    m_lstFrames->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        auto *head = new QTableWidgetItem(c < 3 ? platform::ResString(titles[c]) : QStringLiteral(" "));
        head->setTextAlignment((c == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_lstFrames->setHorizontalHeaderItem(c, head);
        // The hidden fourth column has no title and takes no saved width, hence the tests for c <
        // 3.
        m_lstFrames->setColumnWidth(c, s_bColumnWidthsSaved && c < 3
                                           ? s_anColumnWidths[c]
                                           : framework::FittedColumnWidth(m_lstFrames, c, {widths[c], {}}));
    }
    // The frame type value; the list control keeps it hidden while the flag is set.
    m_lstFrames->setColumnHidden(3, true);
    COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen = 1;

    const CTavorlinApp &app = TheApp();
    if (app.m_nChannelMask == 0) {
        platform::MessageService::ShowId(63159);
        End(QDialog::Accepted);
        return true;
    }
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CDbMgr *db = CDbMgr::GetInstance();
    // Marks the slots whose record sets were renewed in this opening; the channel box offers no
    // others.
    bool rebuilt[12] = {};
    int count = 0;
    // While the record sets of a channel are renewed the transmit view must not count them as ready.
    ITransmitTableView *view = OpenTransmitTableView();
    for (int i = 0; i < 12; ++i) {
        if (g->m_abChannelDbAssociated[i] == 0)
            continue;
        if (view != nullptr)
            view->SetDbReady(i, false);
        db->DeleteRecordsets(i);
        db->CreateRecordsets(i);
        rebuilt[i] = true;
        ++count;
        if (view != nullptr)
            view->SetDbReady(i, true);
    }
    if (count == 0) {
        platform::MessageService::ShowId(63650);
        End(QDialog::Accepted);
        return true;
    }
    const int channels = std::clamp<int>(app.m_nChannelCount, 0, 12);
    // A channel must pass three tests: its card is not the excluded type, its mask bit is set and
    // its record sets were renewed. A mask of 5, binary 101, allows slots 0 and 2.
    for (int i = 0; i < channels; ++i)
        if (app.m_astrCardTypeName[i] != QLatin1String("VX_IO_DIG-PIC") && (app.m_nChannelMask & (1u << i)) != 0 &&
            rebuilt[i])
            m_cbChannel->addItem(g_astrChannelNames[i]);
    if (m_cbChannel->count() > 0)
        m_cbChannel->setCurrentIndex(0);
    // The match is by prefix and takes the first hit. The remembered protocol is restored only if
    // the remembered channel was found, so it is not applied to a different one.
    if (!g_astrTxFramePickSelection[0].isEmpty()) {
        const int found = m_cbChannel->findText(g_astrTxFramePickSelection[0], Qt::MatchStartsWith);
        if (found >= 0) {
            m_cbChannel->setCurrentIndex(found);
            m_bRestoreSelection = true;
        }
    }
    // setCurrentIndex above runs no handler, so the dependent boxes are filled by hand.
    FillProtocolsForChannel(m_cbChannel->currentText());
    SetTitle();
    return true;
}

// Empties protocols and frames first, so a channel without a slot leaves nothing behind from the
// previous one. It then fills the protocols, sets up the frame type box and lists the frames of
// the selected protocol.
void CSelTxFm::FillProtocolsForChannel(const QString &channel)
{
    m_cbProtocol->clear();
    m_lstFrames->setRowCount(0);
    const int slot = SlotOfChannel(channel);
    if (slot >= 0) {
        const QString &card = TheApp().m_astrCardTypeName[slot];
        FillProtocolBox(slot, channel);
        if (m_cbProtocol->count() > 0 && COzmSFPMgr::GetCardFamily(card) == CardFamily::Can) {
            m_cbFrameType->clear();
            const bool remote = HasRemoteFrameTypes(card);
            if (remote) {
                // Shown in the running language; the frames are filtered by the English name each item keeps.
                for (const char *type : {QT_TR_NOOP("Normal"), QT_TR_NOOP("Remote Response"),
                                         QT_TR_NOOP("Remote Request")})
                    framework::AddNamedItem(m_cbFrameType, QLatin1String(type), tr(type));
                m_cbFrameType->setCurrentIndex(0);
            }
            // On CAN cards without remote frames the box stays empty and its index is -1.
            // FillFrames then leaves column 3 empty, which AppendToTransmitTable reads as 0.
            m_cbFrameType->setVisible(remote);
            m_stFrameTypeLabel->setVisible(remote);
            m_bRemoteFrames = 0;
        } else if (m_cbProtocol->count() > 0) {
            m_cbFrameType->setVisible(false);
            m_stFrameTypeLabel->setVisible(false);
        }
        if (m_cbProtocol->count() > 0)
            FillFrames(slot, m_cbProtocol->currentText());
    }
    // The list was just filled for the first protocol; finding the remembered one fills it again
    // through the handler.
    if (m_bRestoreSelection && !g_astrTxFramePickSelection[1].isEmpty()) {
        const int found = m_cbProtocol->findText(g_astrTxFramePickSelection[1], Qt::MatchStartsWith);
        if (found >= 0) {
            m_cbProtocol->setCurrentIndex(found);
            OnSelchangeProtocolCombo();
        }
    }
    // Restoring is done once per opening. After later channel changes the first protocol stays
    // selected.
    m_bRestoreSelection = false;
}

void CSelTxFm::FillProtocolBox(int slot, const QString &channel)
{
    const QString &card = TheApp().m_astrCardTypeName[slot];
    const bool dcx = card == QLatin1String("VX-DCX");
    // Every card type other than these three takes the manager's protocol list for the channel.
    if (!dcx && card != QLatin1String("VX-DLC") && card != QLatin1String("VN-BDLC")) {
        COzmSFPMgr::GetInstance()->FillProtocolCombo(channel, m_cbProtocol);
        return;
    }
    // The J1850 cards list the protocol of their header mode, and none in any other mode; the one item added
    // becomes the selected one.
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t mode = dcx ? g->m_anDcxHeaderMode[slot] : g->m_anVpwmHeaderMode[slot];
    if (mode == 1)
        m_cbProtocol->addItem(QStringLiteral("J1850 - 1H (VPWM)"));
    else if (mode == 3)
        m_cbProtocol->addItem(QStringLiteral("J1850 - 3H (VPWM)"));
}

void CSelTxFm::OnSelchangeChannelCombo()
{
    FillProtocolsForChannel(m_cbChannel->currentText());
    SetTitle();
}

// Takes over the frame type and lists the frames again. It does nothing while no channel slot or
// protocol is selected.
void CSelTxFm::OnSelchangeProtocolCombo()
{
    const int slot = SlotOfChannel(m_cbChannel->currentText());
    if (slot < 0 || m_cbProtocol->currentIndex() < 0)
        return;
    // Both remote types list the same frames and differ only in the value FillFrames puts into
    // column 3. An empty box leaves the flag as it was.
    if (m_cbFrameType->currentIndex() >= 0)
        m_bRemoteFrames = framework::CurrentName(m_cbFrameType) == QLatin1String("Normal") ? 0 : 1;
    FillFrames(slot, m_cbProtocol->currentText());
}

void CSelTxFm::OnSelchangeFrameTypeCombo()
{
    if (IsCanCode(COzmSFPMgr::GetInstance()->GetProtocolCode(m_cbProtocol->currentText())))
        OnSelchangeProtocolCombo();
}

// Column 2 sorts by acronym, any other column by identifier. The order holds for later fills too,
// since FillFrames reads the member.
void CSelTxFm::SetTargetAndFill(int column)
{
    m_nSortColumn = column;
    OnSelchangeProtocolCombo();
}

// Lists the frames of one protocol from the slot's record set. An unknown protocol code or a
// missing record set leaves the list empty.
void CSelTxFm::FillFrames(int slot, const QString &protocol)
{
    m_lstFrames->setRowCount(0);
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(protocol);
    if (code < 1 || code > 8)
        return;
    // A hidden frame type box can still hold the choice made for an earlier CAN channel, and
    // OnSelchangeProtocolCombo reads it. Without this reset a non-CAN protocol could be filtered
    // for remote frames.
    if (!IsCanCode(code))
        m_bRemoteFrames = 0;
    CCmdIdGen *set = slot >= 0 && slot < 12 ? CDbMgr::GetInstance()->m_apCmdIdGen[slot] : nullptr;
    if (set == nullptr)
        return;
    // Kept as decimal text in the hidden column, unlike the identifiers, which are hex.
    // AppendToTransmitTable converts it back.
    QString typeValue;
    if (IsCanCode(code) && m_cbFrameType->currentIndex() >= 0) {
        const QString type = framework::CurrentName(m_cbFrameType);
        typeValue = type == QLatin1String("Remote Response")  ? QStringLiteral("64")
                    : type == QLatin1String("Remote Request") ? QStringLiteral("32832")
                                                              : QStringLiteral("0");
    }
    try {
        // The set may still be open from another query. Sort and filter are set while it is
        // closed, because Open runs the query with them.
        if (set->IsOpen())
            set->Close();
        set->m_strSort = m_nSortColumn == 2 ? QStringLiteral("[Acronym]") : QStringLiteral("[MsgId]");
        // Any nonzero RTR_bit counts as remote. The parameters fill the question marks in order:
        // protocol code first, then the remote flag.
        set->m_strFilter = QStringLiteral("[ProtocolId] = ? AND ([RTR_bit] <> 0) = ?");
        set->m_filterParams = {QVariant(code), QVariant(m_bRemoteFrames != 0)};
        set->Open();
        for (int row = 0; !set->IsEOF(); set->MoveNext(), ++row) {
            const uint32_t id = uint32_t(set->m_MsgId);
            // The cell order is fixed: OnOK and AppendToTransmitTable read identifier, header,
            // acronym and frame type by column number.
            const QString cells[kColumns] = {IdText(id, code), HeaderText(id, code), set->m_Acronym, typeValue};
            m_lstFrames->insertRow(row);
            for (int c = 0; c < kColumns; ++c) {
                auto *item = new QTableWidgetItem(cells[c]);
                item->setTextAlignment((c == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                m_lstFrames->setItem(row, c, item);
            }
            // The transmit table's rows take the frame's rate and byte count.
            m_lstFrames->item(row, 0)->setData(kRateRole, set->m_RepetationRate);
            m_lstFrames->item(row, 0)->setData(kDataCountRole, set->m_DataCount);
        }
        set->Close();
    } catch (const CDBException &e) {
        // A damaged database lists what was read before the fault.
        platform::MessageService::Show(e.m_strError);
    }
}

// Reached by the OK button through accept and directly by a double click. It hands the selected
// rows to the target, then stores the choice; Cancel goes through reject and stores nothing.
void CSelTxFm::OnOK()
{
    // A second call would append the same rows again.
    if (m_bEnded)
        return;
    s_bColumnWidthsSaved = true;
    for (int c = 0; c < kColumns; ++c)
        s_anColumnWidths[c] = m_lstFrames->columnWidth(c);
    const QString protocol = m_cbProtocol->currentText();
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(protocol);
    const QString channel = m_cbChannel->currentText();

    if (m_pTable != nullptr) {
        // With the transmit view closed or another picker target set, no rows are added, but the
        // dialog still closes as accepted.
        if (CViewMgr::GetInstance()->m_bTransmitViewOpen != 0 && COzmGlobalsMgr::GetInstance()->m_nPickerTarget == 0)
            AppendToTransmitTable(channel, protocol);
    } else if (m_pInPlace->Rows().Count() >= kMonitorRows) {
        platform::MessageService::ShowId(63422);
    } else if (code >= 1 && code <= 8) {
        for (int r = 0; r < m_lstFrames->rowCount(); ++r) {
            // Rows are selected whole, so the item in column 0 speaks for its row.
            const QTableWidgetItem *first = m_lstFrames->item(r, 0);
            if (first == nullptr || !first->isSelected())
                continue;
            const uint32_t id = first->text().toUInt(nullptr, 16);
            inplace::ListRow row;
            // The key is the identifier in decimal: a cell "01A" gives the key "26".
            row.cells[inplace::kColKey] = QString::number(id);
            row.cells[inplace::kColChannel] = channel;
            row.cells[inplace::kColFrameId] = code == 8 ? first->text() : IdText(id, code);
            row.cells[inplace::kColHeader] = m_lstFrames->item(r, 1) ? m_lstFrames->item(r, 1)->text() : QString();
            row.cells[inplace::kColAcronym] = m_lstFrames->item(r, 2) ? m_lstFrames->item(r, 2)->text() : QString();
            row.cells[inplace::kColProtocol] = protocol;
            // Rows past 50 and keys the monitor shows already are dropped.
            m_pInPlace->AppendPickedRow(row);
        }
    }
    g_astrTxFramePickSelection[0] = channel;
    g_astrTxFramePickSelection[1] = protocol;
    TheApp().m_bConfigSaved = 0;
    End(QDialog::Accepted);
}

// Works on a copy of the table's rows: the picked frames are added to the copy and only the new
// tail goes back to the view.
void CSelTxFm::AppendToTransmitTable(const QString &channel, const QString &protocol)
{
    CTavorlinApp &app = TheApp();
    g_bTftChanged = 1;
    std::vector<tft::RowTexts> rows = m_pTable->ViewRows();
    // Marks where the new rows begin. With 3 rows before and 2 added, the view receives those at
    // index 3 and 4.
    const size_t before = rows.size();
    if (before >= size_t(tft::kMaxRows)) {
        platform::MessageService::ShowId(kMsgTableFull);
    } else {
        std::vector<tft::PickedFrame> picked;
        for (int r = 0; r < m_lstFrames->rowCount(); ++r) {
            const QTableWidgetItem *first = m_lstFrames->item(r, 0);
            if (first == nullptr || !first->isSelected())
                continue;
            const auto text = [this, r](int c) {
                const QTableWidgetItem *item = m_lstFrames->item(r, c);
                return item != nullptr ? item->text() : QString();
            };
            tft::PickedFrame f;
            f.strFrameId = first->text();
            f.strHeaderDetails = text(1);
            f.strAcronym = text(2);
            // Decimal text; an empty cell converts to 0.
            f.nFrameTypeBits = text(3).toUInt();
            f.nRepetitionRate = first->data(kRateRole).toInt();
            f.nDataCount = first->data(kDataCountRole).toInt();
            picked.push_back(f);
        }
        const int slot = SlotOfChannel(channel);
        const QString card = slot >= 0 ? app.m_astrCardTypeName[slot] : QString();
        // Has to come before the append, since it fills in the data and byte count that the new
        // rows are made from.
        BuildFrameData(slot, protocol, card, &picked);
        if (tft::AppendPickedFrames(rows, picked, protocol, channel, card) > 0)
            m_pTable->AppendRows(std::vector<tft::RowTexts>(rows.begin() + qsizetype(before), rows.end()));
    }
    app.m_bTftDataSaveStatus = 1;
    app.m_wChangeMask |= kTftChangeBit;
}

// Fills in each picked frame's data bytes from the channel's database. Without a ready slot the
// data is empty, while the byte count read from the list stays.
void CSelTxFm::BuildFrameData(int slot, const QString &protocol, const QString &card,
                              std::vector<tft::PickedFrame> *picked)
{
    // Only record sets the table counts as ready are read; otherwise the rows get no data.
    const bool ready = slot >= 0 && slot < 12 && m_pTable->DbReady(slot);
    tft::DbEditTables tables;
    if (ready) {
        try {
            // The slot's record set object is used without a null test, so a slot reported as
            // ready must have one.
            tables.Load(CDbMgr::GetInstance()->m_apCmdIdGen[slot]->m_strDSN);
        } catch (const CDBException &e) {
            platform::MessageService::Show(e.m_strError);
            // Drops whatever was loaded before the error, so the frames are built from empty
            // tables and not from half-read ones.
            tables = tft::DbEditTables();
        }
    }
    // The slot can be -1 when not ready, so the byte order is looked up only behind that test.
    const int order = ready ? int(TheApp().m_anDbByteOrder[slot]) : 0;
    for (tft::PickedFrame &f : *picked) {
        f.bDataBuilt = true;
        if (!ready) {
            f.strData.clear();
            continue;
        }
        const uint32_t flags = tft::PickedFrameFlag(protocol, card, f.nFrameTypeBits);
        const tft::PickedFrameData data =
            tft::BuildPickedFrameData(tables, f.strFrameId.toUInt(nullptr, 16), protocol, order, flags);
        f.bFound = data.bFound;
        // Replaces the byte count taken from the list with the one that belongs to the built data.
        f.nDataCount = data.nDataCount;
        f.strData = data.strData;
    }
}

// Replaces the default closing: the rows are handed over first, and End then closes through done.
void CSelTxFm::accept()
{
    OnOK();
}

// The help topic depends on who opened the picker, which the opener sets after construction.
bool CSelTxFm::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(m_bFromTransmitTable != 0 ? QStringLiteral("24") : QStringLiteral("5"));
    return false;
}

void CSelTxFm::keyPressEvent(QKeyEvent *event)
{
    // F1 is consumed here; other keys go on to QDialog, which handles Esc and Return.
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs the picker for the monitor and returns once it has closed. True means accepted, which
// includes OK with no row selected.
bool PickDatabaseFramesForInPlace(IPickedRowTarget &target)
{
    // The value stays after the dialog has closed. A caller that wants rows in the transmit table
    // has to put 0 there first.
    COzmGlobalsMgr::GetInstance()->m_nPickerTarget = kPickerTargetInPlace;
    CSelTxFm dlg(target);
    dlg.m_bFromTransmitTable = 0;
    return dlg.DoModal() == QDialog::Accepted;
}
