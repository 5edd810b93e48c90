/*
 * Runs the dialog that attaches signals of one database slot to a virtual device and detaches
 * them. Protocol, frame type, frame and embedded identifier narrow the choice step by step: each
 * handler refills the lists below it, down to the available signals, and ends by refreshing the
 * two buttons. Database reads go through ForEachRow on the record sets of the slot, which
 * FillFrames renews. Both signal lists carry hidden columns with the numbers by which OnSelect and
 * OnDeselect find the stored rows again, so the lists themselves are the working state between
 * user actions.
 */
#include "signals/ui/VirtualDeviceSignals.h"
#include "database/PagePattern.h"

#include "database/CmdIdGen.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "signals/ui/SignalDatabaseHelpers.h"
#include "signals/ui/VirtualDevice.h"
#include "database/ui/VirtualSignalListCtrl.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace {

void Say(const QString &text)
{
    platform::MessageService::Show(text, platform::MsgOk | platform::MsgIconWarning);
}

// Walks the rows of the set that match the filter, in the order the database returns them, until visit returns
// false; a database fault is told and ends the walk.
template <class Set>
void ForEachRow(Set *set, const QString &filter, const QVariantList &values, const std::function<bool()> &visit)
{
    // A missing set counts as an empty one: visit is not called and no message appears.
    if (set == nullptr)
        return;
    try {
        // The sets belong to the slot and are shared by the methods here, so one may still be open
        // with another filter; the new filter takes effect with the Open below. For the same
        // reason visit must not start a second walk on the set it is being called for.
        if (set->IsOpen())
            set->Close();
        set->m_strFilter = filter;
        set->m_filterParams = values;
        set->Open();
        // visit reads the current row from the fields of the set. When it returns false the set is
        // closed without moving on, which is how callers take just the first match.
        for (; !set->IsEOF(); set->MoveNext()) {
            if (!visit())
                break;
        }
        set->Close();
    } catch (const CDBException &e) {
        if (set->IsOpen())
            set->Close();
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
    }
}

// The caller hands the new item to setItem, which makes the table its owner.
QTableWidgetItem *Cell(const QString &text, Qt::Alignment align)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// Needs one width for each heading. A width of 0 hides the column but keeps its cells, which is
// where the lists store start byte, start bit and PrmId. The first column is aligned left, the
// others right.
void SetUpList(CVirtualSignalListCtrl *list, const QStringList &headings, const QList<int> &widths)
{
    list->setColumnCount(int(headings.size()));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setShowGrid(true);
    list->verticalHeader()->hide();
    for (int c = 0; c < headings.size(); ++c) {
        auto *head = new QTableWidgetItem(headings[c]);
        head->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        list->setHorizontalHeaderItem(c, head);
        if (widths[c] == 0)
            list->setColumnHidden(c, true);
        else
            list->setColumnWidth(c, widths[c]);
    }
}

// Qt promises no order for selectedRows, so the rows are sorted upwards; OnDeselect relies on that
// when it walks them backwards.
QList<int> SelectedRows(const QTableWidget *list)
{
    QList<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A cell without an item reads as empty text, which for the PrmId column means the same as a row
// that was not stored.
QString CellText(const QTableWidget *list, int row, int column)
{
    const QTableWidgetItem *item = list->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace

CVirtualDeviceSignals::CVirtualDeviceSignals(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CVirtualDeviceSignals"));
    setWindowTitle(tr("Add / Edit Signal(s)"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    m_pDevice = new QLineEdit(this);
    m_pChannel = new QLineEdit(this);
    m_pDevice->setReadOnly(true);
    m_pChannel->setReadOnly(true);
    framework::SetControlId(m_pDevice, 1994);
    framework::SetControlId(m_pChannel, 1995);
    top->addWidget(new QLabel(tr("Virtual Device"), this), 0, 0);
    top->addWidget(m_pDevice, 0, 1);
    top->addWidget(new QLabel(tr("Channel"), this), 1, 0);
    top->addWidget(m_pChannel, 1, 1);
    m_pProtocol = new QComboBox(this);
    framework::SetControlId(m_pProtocol, 1996);
    m_pProtocol->addItems({QStringLiteral("CAN - STD"), QStringLiteral("CAN - EXT")});
    top->addWidget(new QLabel(tr("Protocol"), this), 2, 0);
    top->addWidget(m_pProtocol, 2, 1);
    auto *type = new QGroupBox(tr("Frame Type"), this);
    auto *typeLayout = new QHBoxLayout(type);
    m_pDiag = new QRadioButton(tr("D&iag Frame"), type);
    m_pNonDiag = new QRadioButton(tr("&Non - Diag Frame"), type);
    framework::SetControlId(m_pDiag, 1997);
    framework::SetControlId(m_pNonDiag, 1998);
    typeLayout->addWidget(m_pDiag);
    typeLayout->addWidget(m_pNonDiag);
    top->addWidget(type, 0, 2, 3, 1);
    m_pFrameId = new QComboBox(this);
    m_pEmbeddedId = new QComboBox(this);
    framework::SetControlId(m_pFrameId, 1008);
    framework::SetControlId(m_pEmbeddedId, 1009);
    top->addWidget(new QLabel(tr("Frame ID"), this), 3, 0);
    top->addWidget(m_pFrameId, 3, 1);
    top->addWidget(new QLabel(tr("Embedded ID"), this), 4, 0);
    top->addWidget(m_pEmbeddedId, 4, 1);
    layout->addLayout(top);

    auto *lists = new QHBoxLayout;
    m_pAvailable = new CVirtualSignalListCtrl(this);
    m_pAttached = new CVirtualSignalListCtrl(this);
    framework::SetControlId(m_pAvailable, 2020);
    framework::SetControlId(m_pAttached, 2021);
    m_pSelect = new QPushButton(tr("&Select >>"), this);
    m_pDeselect = new QPushButton(tr("<< &Deselect"), this);
    framework::SetControlId(m_pSelect, 2001);
    framework::SetControlId(m_pDeselect, 2002);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take the Enter key before keyPressEvent of the dialog sees it.
    m_pSelect->setAutoDefault(false);
    m_pDeselect->setAutoDefault(false);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_pSelect);
    middle->addWidget(m_pDeselect);
    middle->addStretch();
    lists->addWidget(m_pAvailable);
    lists->addLayout(middle);
    lists->addWidget(m_pAttached);
    layout->addLayout(lists);

    // The visible OK carries the cancel command; the Enter key reaches the hidden default OK (keyPressEvent).
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    framework::SetControlId(ok, 2);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated and clicked are emitted for user actions only. The setCurrentIndex and setChecked
    // calls made in code do not come back through these connections, so that code has to call the
    // handlers itself.
    connect(m_pProtocol, &QComboBox::activated, this, [this] { OnSelChangeProtocol(); });
    connect(m_pDiag, &QRadioButton::clicked, this, [this] { OnDiagFrame(); });
    connect(m_pNonDiag, &QRadioButton::clicked, this, [this] { OnNonDiagFrame(); });
    connect(m_pFrameId, &QComboBox::activated, this, [this] { OnSelChangeFrameId(); });
    connect(m_pEmbeddedId, &QComboBox::activated, this, [this] { OnSelChangeEmbeddedId(); });
    connect(m_pSelect, &QPushButton::clicked, this, [this] { OnSelect(); });
    connect(m_pDeselect, &QPushButton::clicked, this, [this] { OnDeselect(); });
    // The press that begins a double click has already selected the row, so both slots can work on
    // the selection and ignore the cell position.
    connect(m_pAvailable, &QTableWidget::cellDoubleClicked, this, [this] { OnSelect(); });
    connect(m_pAttached, &QTableWidget::cellDoubleClicked, this, [this] { OnDeselect(); });
    resize(760, 440);
}

// Covers a dialog that was initialised but destroyed without passing through done; clearing the
// flag twice does no harm.
CVirtualDeviceSignals::~CVirtualDeviceSignals()
{
    COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen = 0;
}

int CVirtualDeviceSignals::Run()
{
    OnInitDialog();
    return exec();
}

// Expects the public fields to be set already. The order matters: OnNonDiagFrame renews the record
// sets of the slot, FillAttachedSignals then reads through the new ones, and the buttons come last
// because they depend on the row counts of both lists.
void CVirtualDeviceSignals::OnInitDialog()
{
    SetUpList(m_pAvailable, {tr("Available Signal(s) (Signal Acronym)"), tr("Start Byte"), tr("Start Bit")},
              {283, 0, 0});
    SetUpList(m_pAttached, {tr("Attached Signal(s) (Frame Acronym _ Signal Acronym)"), tr("PrmId")}, {283, 0});
    COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen = 1;
    const QString path = m_nDbSlot >= 0 ? CDbMgr::GetInstance()->m_astrDbFileNames.value(m_nDbSlot) : QString();
    setWindowTitle(tr("Add / Edit Signal(s) - [DB =") + ShortDatabasePath(path, 50) + QLatin1Char(']'));
    m_pDevice->setText(m_strDeviceName);
    m_pChannel->setText(m_strChannelName);
    m_pAvailable->setRowCount(0);
    m_pAttached->setRowCount(0);
    m_pProtocol->setCurrentIndex(0);
    m_pNonDiag->setChecked(true);
    m_pDiag->setChecked(false);
    OnNonDiagFrame();
    FillAttachedSignals();
    UpdateSelectButtons();
}

// Index 0 gives 1 and index 1 gives 2; with nothing chosen the index is -1 and the result 0.
int32_t CVirtualDeviceSignals::ProtocolId() const
{
    return m_pProtocol->currentIndex() + 1;
}

void CVirtualDeviceSignals::OnSelChangeProtocol()
{
    if (m_pDiag->isChecked())
        FillFrames(true);
    else if (m_pNonDiag->isChecked())
        FillFrames(false);
    // FillFrames calls this itself only when it found frames. After an empty result this call
    // takes the branch for no chosen frame; otherwise it rebuilds the same lists from scratch.
    OnSelChangeFrameId();
}

void CVirtualDeviceSignals::OnDiagFrame()
{
    FillFrames(true);
    UpdateSelectButtons();
}

void CVirtualDeviceSignals::OnNonDiagFrame()
{
    FillFrames(false);
    UpdateSelectButtons();
}

// Sets the radio buttons first, because QueryFrame later reads the frame type from m_pDiag and
// must see the same value as the filter used here.
void CVirtualDeviceSignals::FillFrames(bool diagnostic)
{
    m_pDiag->setChecked(diagnostic);
    m_pNonDiag->setChecked(!diagnostic);
    // With a slot out of range the frame list stays empty, and for that reason OnSelChangeFrameId
    // and QueryFrame return before they index the arrays of the slot.
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount)
        return;
    CDbMgr *db = CDbMgr::GetInstance();
    // The pair replaces the record sets of the slot, so set pointers must be fetched after it, as
    // the line for frames does, and not kept across a call of FillFrames.
    db->DeleteRecordsets(m_nDbSlot);
    db->CreateRecordsets(m_nDbSlot);
    m_pFrameId->clear();
    CCmdIdGen *frames = db->m_apCmdIdGen[m_nDbSlot];
    const int32_t protocol = ProtocolId();
    ForEachRow(frames, QStringLiteral("[ProtocolId] = ? AND [DiagFlag] = ?"), {protocol, diagnostic ? 1 : 0}, [&] {
        // Identifier 291 is listed as "123" under protocol 1 and as "00000123" under protocol 2.
        // The text is the only place the identifier is kept; QueryFrame converts it back from
        // hexadecimal.
        signal_select::AddSorted(m_pFrameId, protocol == 1 ? QString::asprintf("%03X", uint32_t(frames->m_MsgId))
                                                           : QString::asprintf("%08X", uint32_t(frames->m_MsgId)));
        return true;
    });
    if (m_pFrameId->count() > 0) {
        m_pFrameId->setEnabled(true);
        // Qt selects the first item put into an empty combo box and keeps it selected when others
        // are inserted before it, so the top entry has to be chosen explicitly before the handler
        // reads the current text.
        m_pFrameId->setCurrentIndex(0);
        OnSelChangeFrameId();
        return;
    }
    // Without frames nothing below the frame list can be valid, so the identifiers and signals of
    // the previous choice are removed too.
    m_pFrameId->setEnabled(false);
    m_pEmbeddedId->clear();
    m_pEmbeddedId->setEnabled(false);
    m_pAvailable->setRowCount(0);
    UpdateSelectButtons();
}

// Looks the frame up again by identifier, protocol and frame type and takes the first match. msgId
// is written as soon as an entry is chosen, even if the lookup then finds nothing; acronym and
// prmMapId keep the values of the caller in that case.
bool CVirtualDeviceSignals::QueryFrame(int32_t *msgId, QString *acronym, int32_t *prmMapId)
{
    if (m_pFrameId->currentIndex() < 0)
        return false;
    *msgId = int32_t(signal_select::HexValue(m_pFrameId->currentText()));
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[m_nDbSlot];
    bool found = false;
    ForEachRow(frames, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND [DiagFlag] = ?"),
               {*msgId, ProtocolId(), m_pDiag->isChecked() ? 1 : 0}, [&] {
                   *acronym = frames->m_Acronym;
                   *prmMapId = frames->m_PrmMapID;
                   found = true;
                   return false;
               });
    return found;
}

bool CVirtualDeviceSignals::ChosenMap(int32_t *map)
{
    int32_t msgId = 0;
    int32_t frameMap = 0;
    QString acronym;
    if (!QueryFrame(&msgId, &acronym, &frameMap))
        return false;
    // A frame with a map of its own has one fixed layout and the embedded identifier plays no
    // part. A map of 0 means that the layout depends on the embedded identifier, which is looked
    // up below.
    if (frameMap != 0) {
        *map = frameMap;
        return true;
    }
    if (m_pEmbeddedId->currentIndex() < 0)
        return false;
    CEmbIdGen *embedded = CDbMgr::GetInstance()->m_apEmbIdGen[m_nDbSlot];
    bool found = false;
    ForEachRow(embedded, QString::fromLatin1(kFramePageFilter),
               {msgId, ProtocolId(), PageBound(signal_select::HexValue(m_pEmbeddedId->currentText()))}, [&] {
                   *map = embedded->m_PrmMapId;
                   found = true;
                   return false;
               });
    return found;
}

void CVirtualDeviceSignals::OnSelChangeFrameId()
{
    m_pAvailable->setRowCount(0);
    m_pEmbeddedId->clear();
    if (m_pFrameId->currentIndex() < 0) {
        // No frame chosen: nothing is read for a frame the list does not show.
        m_pFrameId->setEnabled(false);
        m_pEmbeddedId->setEnabled(false);
        UpdateSelectButtons();
        return;
    }
    m_pFrameId->setEnabled(true);
    int32_t msgId = 0;
    int32_t frameMap = 0;
    // QueryFrame leaves the acronym alone when it finds no frame, so without this the prefix of
    // the previous frame would end up in rows added by OnSelect.
    m_strFrameAcronym.clear();
    QueryFrame(&msgId, &m_strFrameAcronym, &frameMap);
    CEmbIdGen *embedded = CDbMgr::GetInstance()->m_apEmbIdGen[m_nDbSlot];
    ForEachRow(embedded, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {msgId, ProtocolId()}, [&] {
        signal_select::AddSorted(m_pEmbeddedId, QString::asprintf("%X", uint32_t(embedded->m_EmbeddedId)));
        return true;
    });
    m_pEmbeddedId->setEnabled(m_pEmbeddedId->count() > 0);
    // Must come before ChosenMap, which reads the current embedded entry when the frame has no map
    // of its own.
    if (m_pEmbeddedId->count() > 0)
        m_pEmbeddedId->setCurrentIndex(0);
    int32_t map = 0;
    if (ChosenMap(&map))
        FillAvailable(map);
    UpdateSelectButtons();
}

void CVirtualDeviceSignals::OnSelChangeEmbeddedId()
{
    int32_t msgId = 0;
    int32_t frameMap = 0;
    QString acronym;
    // For a frame with its own map the embedded identifier changes nothing, so the available list
    // and its selection are left as they are.
    if (QueryFrame(&msgId, &acronym, &frameMap) && frameMap == 0) {
        m_pAvailable->setRowCount(0);
        int32_t map = 0;
        if (ChosenMap(&map))
            FillAvailable(map);
    }
    UpdateSelectButtons();
}

// Appends only; the callers empty the list first. The placements of the map are collected before
// the parameters are looked up, and each placement whose parameter is stored gives one row, in the
// order the placements were returned.
void CVirtualDeviceSignals::FillAvailable(int32_t map)
{
    CDbMgr *db = CDbMgr::GetInstance();
    CParamMapDetGen *details = db->m_apParamMapDetGen[m_nDbSlot];
    CParametersGen *params = db->m_apParametersGen[m_nDbSlot];
    struct Placed {
        int32_t byte, bit, id;
    };
    std::vector<Placed> placed;
    ForEachRow(details, QStringLiteral("[PrmMapId] = ?"), {map}, [&] {
        placed.push_back({details->m_StartByte, details->m_StartBit, details->m_ParamId});
        return true;
    });
    for (const Placed &p : placed) {
        ForEachRow(params, QStringLiteral("[ParamId] = ?"), {p.id}, [&] {
            const int row = m_pAvailable->rowCount();
            m_pAvailable->insertRow(row);
            m_pAvailable->setItem(row, 0, Cell(params->m_ParameterAcronym, Qt::AlignLeft));
            // These two hidden cells are what OnSelect uses, together with the map, to find the
            // placement again; the acronym alone would not identify it.
            m_pAvailable->setItem(row, 1, Cell(QString::number(p.byte), Qt::AlignRight));
            m_pAvailable->setItem(row, 2, Cell(QString::number(p.bit), Qt::AlignRight));
            return false;
        });
    }
}

void CVirtualDeviceSignals::AddAttachedRow(const QString &text, const QString &paramId)
{
    const int row = m_pAttached->rowCount();
    m_pAttached->insertRow(row);
    m_pAttached->setItem(row, 0, Cell(text, Qt::AlignLeft));
    m_pAttached->setItem(row, 1, Cell(paramId, Qt::AlignRight));
    // OnSelect writes the PrmId into this row once the database has accepted it.
    m_nNewAttachedRow = row;
}

// Handles each selected row in three steps: show it, trace it back to a parameter, store it. With
// frame "ENG", signal "RPM" at byte 2, bit 0 and map 17, the row "ENG_RPM" appears, the placement
// yields, say, ParamId 42, the pair of device and 42 is stored, and "42" goes into the hidden
// cell. A row that fails on the way does not stop the rest.
void CVirtualDeviceSignals::OnSelect()
{
    const QList<int> rows = SelectedRows(m_pAvailable);
    if (rows.isEmpty()) {
        Say(tr("Select signal(s) to attach."));
        return;
    }
    CDbMgr *db = CDbMgr::GetInstance();
    CParamMapDetGen *details = db->m_apParamMapDetGen[m_nDbSlot];
    CParametersGen *params = db->m_apParametersGen[m_nDbSlot];
    CVirtualDevSigGen *attached = db->m_apVirtualDevSigGen[m_nDbSlot];
    for (int r : rows) {
        const QString acronym = CellText(m_pAvailable, r, 0);
        // The PrmId starts empty and is filled only after the insert succeeded, so an empty one
        // marks a row that exists in the list but not in the database.
        AddAttachedRow(m_strFrameAcronym + QLatin1Char('_') + acronym, QString());
        int32_t map = 0;
        if (!ChosenMap(&map))
            continue;
        bool placed = false;
        int32_t paramId = 0;
        ForEachRow(details, QStringLiteral("[StartByte] = ? AND [StartBit] = ? AND [PrmMapId] = ?"),
                   {CellText(m_pAvailable, r, 1).toInt(), CellText(m_pAvailable, r, 2).toInt(), map}, [&] {
                       paramId = details->m_ParamId;
                       placed = true;
                       return false;
                   });
        bool confirmed = false;
        if (placed) {
            // The parameter found by position must also carry the acronym the list showed;
            // otherwise nothing is stored for this row.
            ForEachRow(params, QStringLiteral("[ParameterAcronym] = ? AND [ParamId] = ?"), {acronym, paramId}, [&] {
                confirmed = true;
                return false;
            });
        }
        if (!confirmed || attached == nullptr)
            continue;
        try {
            if (attached->IsOpen())
                attached->Close();
            // The set may still hold the filter of an earlier walk, such as that of OnDeselect, so
            // filter and values are cleared together before it is opened for the insert.
            attached->m_strFilter.clear();
            attached->m_filterParams.clear();
            attached->Open();
            attached->AddNew();
            attached->m_VirtualDevId = m_nVirtualDevId;
            attached->m_ParamId = paramId;
            attached->Update();
            attached->Close();
        } catch (const CDBException &e) {
            // The set is closed again so that the next row starts clean; the list row stays, still
            // without a PrmId.
            if (attached->IsOpen())
                attached->Close();
            platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
            continue;
        }
        m_pAttached->item(m_nNewAttachedRow, 1)->setText(QString::number(paramId));
    }
    UpdateSelectButtons();
}

void CVirtualDeviceSignals::OnDeselect()
{
    const QList<int> rows = SelectedRows(m_pAttached);
    if (rows.isEmpty()) {
        Say(tr("Select attached signal(s) to deselect."));
        return;
    }
    CVirtualDevSigGen *attached = CDbMgr::GetInstance()->m_apVirtualDevSigGen[m_nDbSlot];
    // Goes from the bottom up because removeRow shifts the rows beneath it. With rows 1 and 4
    // selected, removing 4 first leaves 1 in place; the other way round, 4 would have become 3.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const QString paramId = CellText(m_pAttached, *it, 1);
        // A row without a PrmId was never stored.
        if (!paramId.isEmpty()) {
            bool deleted = true;
            ForEachRow(attached, QStringLiteral("[VirtualDevId] = ? AND [ParamId] = ?"),
                       {m_nVirtualDevId, paramId.toInt()}, [&] {
                           // Caught here and not left to ForEachRow, which would report the fault
                           // but not tell this loop about it; the flag keeps the list row when the
                           // stored one could not be deleted.
                           try {
                               attached->Delete();
                           } catch (const CDBException &e) {
                               platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
                               deleted = false;
                           }
                           return false;
                       });
            if (!deleted)
                continue;
        }
        m_pAttached->removeRow(*it);
    }
    UpdateSelectButtons();
}

// Rebuilds the right list from the stored rows of the device. Each ParamId is followed to the
// first map that places it and from there to a frame, either one that has this map itself or one
// reached through an embedded identifier.
void CVirtualDeviceSignals::FillAttachedSignals()
{
    m_pAttached->setRowCount(0);
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount)
        return;
    CDbMgr *db = CDbMgr::GetInstance();
    CVirtualDevSigGen *attached = db->m_apVirtualDevSigGen[m_nDbSlot];
    CParametersGen *params = db->m_apParametersGen[m_nDbSlot];
    CParamMapDetGen *details = db->m_apParamMapDetGen[m_nDbSlot];
    CCmdIdGen *frames = db->m_apCmdIdGen[m_nDbSlot];
    CEmbIdGen *embedded = db->m_apEmbIdGen[m_nDbSlot];
    std::vector<int32_t> ids;
    ForEachRow(attached, QStringLiteral("[VirtualDevId] = ?"), {m_nVirtualDevId}, [&] {
        ids.push_back(attached->m_ParamId);
        return true;
    });
    for (const int32_t id : ids) {
        QString acronym;
        ForEachRow(params, QStringLiteral("[ParamId] = ?"), {id}, [&] {
            acronym = params->m_ParameterAcronym;
            return false;
        });
        bool mapped = false;
        int32_t map = 0;
        ForEachRow(details, QStringLiteral("[ParamId] = ?"), {id}, [&] {
            map = details->m_PrmMapId;
            mapped = true;
            return false;
        });
        // A parameter that no map places leads to no frame and gets no row.
        if (!mapped)
            continue;
        const QString paramId = QString::number(id);
        ForEachRow(frames, QStringLiteral("[PrmMapID] = ?"), {map}, [&] {
            AddAttachedRow(frames->m_Acronym + QLatin1Char('_') + acronym, paramId);
            return false;
        });
        bool viaEmbedded = false;
        int32_t msgId = 0;
        int32_t protocol = 0;
        // The embedded identifier names its frame by MsgId and protocol, so a second lookup
        // fetches the acronym. This runs even when a frame was found directly, so a map used in
        // both ways gives two rows with the same PrmId.
        ForEachRow(embedded, QStringLiteral("[PrmMapId] = ?"), {map}, [&] {
            msgId = embedded->m_MsgId;
            protocol = embedded->m_ProtocolId;
            viaEmbedded = true;
            return false;
        });
        if (!viaEmbedded)
            continue;
        ForEachRow(frames, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {msgId, protocol}, [&] {
            AddAttachedRow(frames->m_Acronym + QLatin1Char('_') + acronym, paramId);
            return false;
        });
    }
}

// Follows the row counts and not the selection, so an enabled button can be pressed with nothing
// selected; OnSelect and OnDeselect answer that with a message.
void CVirtualDeviceSignals::UpdateSelectButtons()
{
    m_pSelect->setEnabled(m_pAvailable->rowCount() > 0);
    m_pDeselect->setEnabled(m_pAttached->rowCount() > 0);
}

void CVirtualDeviceSignals::done(int result)
{
    // However the dialog closes, the shared list control shows every column again elsewhere.
    COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen = 0;
    QDialog::done(result);
}

// Enter closes with Accepted from any control that does not use the key itself. Other keys go to
// QDialog, whose Escape handling ends in reject and so also in done.
void CVirtualDeviceSignals::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F1: COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("80")); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The hidden default OK.
        done(QDialog::Accepted);
        return;
    default: QDialog::keyPressEvent(e);
    }
}
