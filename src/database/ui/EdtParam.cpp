/*
 * Builds the modal signal editor, fills it for a free or a preset opening and keeps its buttons in
 * step with the signal list. DoModal runs OnInitDialog before the event loop; after that the
 * user's choices reach the handlers, those that use the database mostly through Guarded. Start-up
 * works on record sets shared with other code, and some steps first requery with the filter the
 * opener left, so the order of filter and requery calls matters. While the dialog is open
 * g_pSignalEditor points to it, and done or the destructor clears it.
 */
#include "database/ui/EdtParam.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SignalEditorFrames.h"
#include "database/FrameEditorGlobals.h"
#include "database/ui/SignalWindowHooks.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

CEdtParam *g_pSignalEditor = nullptr;
int g_nPresetMsgId = 0;
int g_nSignalListRow = 0;

namespace {

// Only the pointer is dropped, the dialog it pointed to is not deleted.
void ResetSignalEditorGlobals()
{
    g_pSignalEditor = nullptr;
    g_nPresetMsgId = 0;
    g_nSignalListRow = 0;
}
// The constant exists so that the registration runs during static initialisation; its value is not
// read here.
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalEditorGlobals);

QString Tr(const char *text)
{
    return QCoreApplication::translate("CEdtParam", text);
}

// The texts are compared as well as shown: IsJ1850HeaderRule matches the two 3H entries in full
// and OnDelete tests for the prefix J1850. Changing a text changes those rules.
const char *const kProtocols[] = {
    "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
    "LIN_2x",    "LIN_1x"};
// The short list gives other positions: J1939 is at 2 here and at 5 in the full list.
const char *const kDpidProtocols[] = {"CAN - STD", "CAN - EXT", "J1939"};

bool DpidMode()
{
    return COzmGlobalsMgr::GetInstance()->m_bDpidEditMode != 0;
}

// Trimming makes a name of blanks count as empty, which the callers take as a slot without a
// database.
QString SlotPath(int slot)
{
    return CDbMgr::GetInstance()->m_astrDbFileNames.value(slot).trimmed();
}

} // namespace

template <class F>
void CEdtParam::Guarded(F &&handler)
{
    // Only database errors end here, any other exception passes on. Whatever the handler changed
    // before the throw, such as a filter or a button state, stays changed.
    try {
        handler();
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
}

CEdtParam::CEdtParam(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CEdtParam"));
    setWindowTitle(Tr("Add/Edit Signal"));
    BuildControls();
}

// Covers a dialog destroyed without passing through done. The comparison keeps it from clearing
// the pointer of another editor opened in the meantime.
CEdtParam::~CEdtParam()
{
    if (g_pSignalEditor == this)
        g_pSignalEditor = nullptr;
}

// Makes, places and connects the controls without reading any database. Content and the first real
// enable states come from OnInitDialog.
void CEdtParam::BuildControls()
{
    m_cmbChannel = new QComboBox(this);
    m_cmbProtocol = new QComboBox(this);
    m_stcEmbeddedIdLabel = new QLabel(Tr("Embedded Id - Description"), this);
    m_cmbEmbeddedId = new QComboBox(this);
    auto *typeGroup = new QGroupBox(Tr("Frame Type"), this);
    m_rdoNormal = new QRadioButton(Tr("&Normal"), typeGroup);
    m_rdoRemote = new QRadioButton(Tr("&Remote"), typeGroup);
    m_cmbFrameId = new QComboBox(this);
    m_cmbFrameName = new QComboBox(this);
    m_lstSignals = new CMouseWheelListCntrl(this);
    m_btnAdd = new QPushButton(Tr("&Add"), this);
    m_btnEdit = new QPushButton(Tr("&Edit"), this);
    m_btnDelete = new QPushButton(Tr("&Delete"), this);
    m_btnOk = new QPushButton(Tr("OK"), this);
    const std::pair<QWidget *, int> ids[] = {
        {m_cmbChannel, 1215},    {m_cmbProtocol, 1969},  {m_stcEmbeddedIdLabel, 1267},
        {m_cmbEmbeddedId, 1216}, {m_rdoNormal, 1002},    {m_rdoRemote, 1001},
        {m_cmbFrameId, 1007},    {m_cmbFrameName, 1000}, {m_lstSignals, 1037},
        {m_btnAdd, 1220},        {m_btnEdit, 1245},      {m_btnDelete, 1221},
        {m_btnOk, 1010}};
    for (const auto &[w, id] : ids)
        framework::SetControlId(w, id);
    // The three buttons start disabled because they need a database, and Edit and Delete also a
    // row. Without a database OnInitDialog does not enable them.
    m_btnAdd->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever of these has the
    // focus. Turning that off leaves Enter to the OK button.
    for (QPushButton *b : {m_btnAdd, m_btnEdit, m_btnDelete})
        b->setAutoDefault(false);
    m_btnOk->setDefault(true);

    // The cells only display; changes go through the editors. Whole rows are selected one at a
    // time, which gives Edit and Delete a single row to act on.
    m_lstSignals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstSignals->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstSignals->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstSignals->verticalHeader()->hide();
    m_lstSignals->setShowGrid(true);
    // The filter sees a key press before the list does, and OnKeydownSignalList depends on that to
    // work out the row the key is about to reach.
    m_lstSignals->installEventFilter(this);

    auto *radios = new QHBoxLayout(typeGroup);
    radios->addWidget(m_rdoNormal);
    radios->addWidget(m_rdoRemote);
    auto *grid = new QGridLayout(this);
    auto *channelLabel = new QLabel(Tr("Channel"), this);
    auto *protocolLabel = new QLabel(Tr("Protocol"), this);
    auto *idLabel = new QLabel(Tr("Frame ID"), this);
    auto *nameLabel = new QLabel(Tr("Frame Name"), this);
    auto *listLabel = new QLabel(Tr("Signal Information"), this);
    framework::SetControlId(channelLabel, 1266);
    framework::SetControlId(idLabel, 1072);
    framework::SetControlId(nameLabel, 1023);
    framework::SetControlId(listLabel, 1073);
    grid->addWidget(channelLabel, 0, 0);
    grid->addWidget(protocolLabel, 0, 1);
    grid->addWidget(m_stcEmbeddedIdLabel, 0, 2, 1, 2);
    grid->addWidget(m_cmbChannel, 1, 0);
    grid->addWidget(m_cmbProtocol, 1, 1);
    grid->addWidget(m_cmbEmbeddedId, 1, 2, 1, 2);
    grid->addWidget(idLabel, 2, 0);
    grid->addWidget(nameLabel, 2, 1);
    grid->addWidget(typeGroup, 2, 3, 2, 1);
    grid->addWidget(m_cmbFrameId, 3, 0);
    grid->addWidget(m_cmbFrameName, 3, 1, 1, 2);
    grid->addWidget(listLabel, 4, 0);
    grid->addWidget(m_lstSignals, 5, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {m_btnAdd, m_btnEdit, m_btnDelete, m_btnOk})
        buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 4);
    resize(640, 360);

    // The combos use activated and the radios use clicked, which Qt emits for the user's actions
    // and not for setCurrentIndex or setChecked. Start-up can therefore set the controls without
    // running handlers, and has to call OnNormal, OnRemote or OnSelchangeFrameName itself where
    // their work is wanted.
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { OnAdd(); }); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { Guarded([this] { OnEdit(); }); });
    connect(m_rdoRemote, &QRadioButton::clicked, this, [this] { Guarded([this] { OnRemote(); }); });
    connect(m_rdoNormal, &QRadioButton::clicked, this, [this] { Guarded([this] { OnNormal(); }); });
    connect(m_cmbFrameId, &QComboBox::activated, this, [this] { Guarded([this] { OnSelchangeFrameId(); }); });
    connect(m_cmbFrameName, &QComboBox::activated, this, [this] { Guarded([this] { OnSelchangeFrameName(); }); });
    connect(m_cmbChannel, &QComboBox::activated, this, [this] { Guarded([this] { OnSelchangeChannel(); }); });
    connect(m_cmbEmbeddedId, &QComboBox::activated, this, [this] { Guarded([this] { OnSelchangeEmbeddedId(); }); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnButtonOk(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { Guarded([this] { OnDelete(); }); });
    connect(m_lstSignals->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { OnColumnclickSignalList(); });
    connect(m_lstSignals, &QTableWidget::cellClicked, this, [this] { OnClickSignalList(); });
    connect(m_lstSignals, &QTableWidget::cellDoubleClicked, this,
            [this] { Guarded([this] { OnDblclkSignalList(); }); });
    connect(m_cmbProtocol, &QComboBox::activated, this, [this] { Guarded([this] { OnSelchangeProtocol(); }); });
}

int CEdtParam::DoModal()
{
    bool started = false;
    // A database error during start-up shows its message, and the dialog still opens with the
    // controls as far as they were set. The result of OnInitDialog makes no difference here.
    Guarded([&] { started = OnInitDialog(); });
    (void)started;
    return exec();
}

// Removes the rows and their items; the five columns and their heads stay.
void CEdtParam::EmptySignalList()
{
    m_lstSignals->setRowCount(0);
}

void CEdtParam::SetEmbeddedIdLabelForProtocol()
{
    // Codes 3, 4 and 5 take text 42007, any other code, including 0 for an unresolved protocol,
    // takes 41714.
    const bool j1850 = m_nProtocolId == 3 || m_nProtocolId == 4 || m_nProtocolId == 5;
    m_stcEmbeddedIdLabel->setText(platform::ResString(j1850 ? 42007 : 41714));
}

void CEdtParam::ResolvePresetFromChannel()
{
    // Opened on a frame with only its channel's name: the slot is that channel's, and protocol, frame type and
    // embedded-id use are those of the frame's row as the opener's look-up by name leaves the frame set.
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    // Minus 1 remains when no name matches. OnInitDialog then skips the database check,
    // m_bDbPresent keeps its start value 0 and the editor opens locked except for the channel.
    // With duplicate names the first slot wins.
    m_nDbSlot = -1;
    for (int i = 0; i < count; ++i)
        if (g_astrChannelNames[i] == m_strChannel) {
            m_nDbSlot = i;
            break;
        }
    m_nProtocolId = 0;
    if (m_nDbSlot < 0 || SlotPath(m_nDbSlot).isEmpty())
        return;
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[m_nDbSlot];
    if (frames == nullptr)
        return;
    // No filter is set before this requery, because the row wanted is the one the opener's filter
    // selects. Setting one here would lose that look-up.
    RequerySet(*frames);
    // The identifier is checked too, so a row left over from some other look-up is not taken for
    // the preset frame; the protocol then stays 0.
    if (!frames->IsEOF() && frames->m_MsgId == m_nMsgId) {
        m_nProtocolId = frames->m_ProtocolId;
        // One bit feeds two flags: m_bPresetRemote picks the radio button at start-up,
        // m_bRemoteFrames goes into the frame filter.
        m_bPresetRemote = m_bRemoteFrames = frames->m_RTR_bit ? 1 : 0;
        m_bUsesEmbeddedId = frames->m_EmbeddedIDFlag ? 1 : 0;
    }
}

// Settles slot and protocol, fills the combos, reads the channel's database, then selects a frame
// by identifier, by preset or from all frames. The enable states come last and in layers: later
// blocks override earlier ones, so moving a block changes which controls end up usable.
bool CEdtParam::OnInitDialog()
{
    // Without a preset the editor starts on the first slot with protocol code 1, whatever the
    // members held before.
    if (m_bPresetFrame == 0) {
        m_nDbSlot = 0;
        m_nProtocolId = 1;
    } else if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount) {
        ResolvePresetFromChannel();
    }
    m_cmbChannel->clear();
    // A count of 15 becomes 12 and a negative one becomes 0, which keeps the index within the
    // twelve channel names.
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        m_cmbChannel->addItem(g_astrChannelNames[i]);
    m_cmbProtocol->clear();
    if (DpidMode())
        for (const char *p : kDpidProtocols)
            m_cmbProtocol->addItem(QString::fromLatin1(p));
    else
        for (const char *p : kProtocols)
            m_cmbProtocol->addItem(QString::fromLatin1(p));

    // Title and database state of the slot (a slot outside 0..11 keeps the caption).
    if (m_nDbSlot >= 0 && m_nDbSlot < CDbMgr::kSlotCount) {
        // The file name alone decides m_bDbPresent; ShowChannelDatabase runs either way, so that
        // title and controls match the slot.
        if (SlotPath(m_nDbSlot).isEmpty()) {
            ShowChannelDatabase();
            m_rdoNormal->setChecked(true);
            m_cmbProtocol->setCurrentIndex(0);
            m_bDbPresent = 0;
        } else {
            ShowChannelDatabase();
            m_bDbPresent = 1;
        }
    }

    // Later code reads the cells by position: column 0 is the acronym, 1 the start byte, 2 the
    // start bit and 4 the type code. Reordering the columns would break OnClickSignalList, OnEdit
    // and OnDelete.
    m_lstSignals->setColumnCount(5);
    const unsigned heads[5] = {63512, 63513, 63514, 63515, 62205};
    const int widths[5] = {250, 65, 50, 80, 100};
    for (int c = 0; c < 5; ++c) {
        auto *head = new QTableWidgetItem(platform::ResString(heads[c]));
        head->setTextAlignment((c >= 1 && c <= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_lstSignals->setHorizontalHeaderItem(c, head);
        m_lstSignals->setColumnWidth(c, widths[c]);
    }
    // Setting the count to 1 cuts off further rows of an earlier fill, and the five blank items
    // replace what the remaining row held.
    m_lstSignals->setRowCount(1);
    for (int c = 0; c < 5; ++c)
        m_lstSignals->setItem(0, c, new QTableWidgetItem(QString()));

    // Published only now, when the list has its columns, because other dialogs refill the list
    // through this pointer.
    g_pSignalEditor = this;

    if (m_bDbPresent == 1) {
        // The request is noted in m_bPresetById and g_nPresetMsgId before PresetFrameById sets
        // g_nEditFrameMsgId back to 0. The steps further down still need to know about it.
        m_bPresetById = g_nEditFrameMsgId != 0 ? 1 : 0;
        m_cmbEmbeddedId->setEnabled(m_bUsesEmbeddedId == 1);
        m_btnAdd->setEnabled(true);
        g_nPresetMsgId = int(g_nEditFrameMsgId);
        if (int(g_nEditFrameMsgId) > 0) {
            PresetFrameById();
        } else {
            CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[m_nDbSlot];
            if (m_bPresetFrame == 1) {
                m_cmbChannel->setEnabled(false);
                m_strPresetMsgId = QString::number(m_nMsgId);
                if (frames != nullptr)
                    SetFrameFilter(*frames,
                                   FrameOfId(uint32_t(m_nMsgId), m_nProtocolId, m_bRemoteFrames == 1, DpidMode()));
                m_rdoNormal->setEnabled(false);
                m_rdoRemote->setEnabled(false);
            }
            SetEmbeddedIdLabelForProtocol();
            if (frames != nullptr) {
                // A free opening looks at all frames, so filter and parameters are both cleared;
                // the parameters belong to the placeholders of the filter and must go with it. A
                // preset opening keeps the filter set above.
                if (m_bPresetFrame != 1) {
                    frames->m_strFilter.clear();
                    frames->m_filterParams.clear();
                }
                RequerySet(*frames);
            }
            if (frames != nullptr && !frames->IsEOF()) {
                m_cmbChannel->setCurrentIndex(0);
                // Checking the button does not run its handler, so the frame lists are filled by
                // the direct call.
                if (m_bPresetRemote == 1) {
                    m_rdoRemote->setChecked(true);
                    OnRemote();
                } else {
                    m_rdoNormal->setChecked(true);
                    OnNormal();
                }
                m_bNoFrames = 0;
            } else {
                m_bNoFrames = 1;
            }
        }
        // Has to follow SetEmbeddedIdLabelForProtocol, which would otherwise overwrite the label
        // text 42008.
        if (DpidMode()) {
            m_stcEmbeddedIdLabel->setText(platform::ResString(42008));
            m_rdoNormal->setEnabled(true);
            m_rdoNormal->setChecked(true);
            if (m_bPresetById == 1)
                m_rdoNormal->setEnabled(false);
            m_rdoRemote->setEnabled(false);
        } else if (m_bPresetById == 1) {
            m_rdoNormal->setEnabled(false);
        }
        m_btnEdit->setEnabled(false);
        const bool preset = m_bPresetFrame == 1;
        if (preset) {
            m_cmbProtocol->setCurrentIndex(ProtocolPositionOfCode(m_nProtocolId));
            m_cmbChannel->setCurrentIndex(m_nDbSlot);
        } else {
            m_cmbProtocol->setCurrentIndex(0);
            m_cmbChannel->setCurrentIndex(0);
        }
        // A preset locks all six controls, so the editor stays on the opener's frame. Without a
        // preset the same loop enables them all, undoing what was disabled above.
        for (QWidget *w : std::initializer_list<QWidget *>{m_rdoNormal, m_rdoRemote, m_cmbFrameName, m_cmbFrameId,
                                                           m_cmbProtocol, m_cmbChannel})
            w->setEnabled(!preset);
    } else {
        m_rdoNormal->setEnabled(false);
        m_rdoRemote->setEnabled(false);
        m_cmbFrameName->setEnabled(false);
        m_cmbFrameId->setEnabled(false);
        m_rdoNormal->setChecked(true);
        m_cmbProtocol->setEnabled(false);
        // The channel is the one choice left open, so that the engineer can go to a channel that
        // has a database.
        m_cmbChannel->setEnabled(true);
        m_cmbChannel->setCurrentIndex(0);
    }
    // Repeated because the loop above enables both radio buttons when no frame is preset.
    if (DpidMode()) {
        m_rdoNormal->setChecked(true);
        m_rdoNormal->setEnabled(false);
        m_rdoRemote->setEnabled(false);
    }
    // Runs last so that it overrides everything before it. Without frames there is nothing to add,
    // edit or delete, but both frame types become selectable, even after a preset locked them,
    // because the other type may have frames.
    if (m_bNoFrames == 1) {
        m_cmbEmbeddedId->setEnabled(false);
        m_btnAdd->setEnabled(false);
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        m_rdoNormal->setChecked(true);
        m_rdoNormal->setEnabled(true);
        m_rdoRemote->setEnabled(true);
        m_cmbFrameName->setEnabled(false);
        m_cmbFrameId->setEnabled(false);
        m_cmbEmbeddedId->clear();
        m_cmbFrameName->clear();
        m_cmbFrameId->clear();
        EmptySignalList();
    }
    return true;
}

// Queries twice. The first requery uses the opener's filter and decides m_bNoFrames, the second
// uses the frame's own filter and supplies the row, so SetFrameFilter must not move ahead of the
// first. The slot is used as an index unchecked: OnInitDialog calls this only with m_bDbPresent at
// 1, which it sets for slots in range.
void CEdtParam::PresetFrameById()
{
    EmptySignalList();
    if (m_bRemoteFrames == 1)
        m_rdoRemote->setChecked(true);
    else
        m_rdoNormal->setChecked(true);
    m_rdoNormal->setEnabled(false);
    m_rdoRemote->setEnabled(false);
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[m_nDbSlot];
    if (frames == nullptr) {
        // With this flag set, the last block of OnInitDialog empties the combos and the list and
        // disables the editing buttons.
        m_bNoFrames = 1;
        return;
    }
    // The opener's look-up of the frame (by name) decides whether there are frames at all.
    RequerySet(*frames);
    m_bNoFrames = frames->IsEOF() ? 1 : 0;
    m_strPresetMsgId = QString::number(m_nMsgId);
    SetFrameFilter(*frames, FrameOfId(uint32_t(m_nMsgId), m_nProtocolId, m_bRemoteFrames == 1, DpidMode()));
    RequerySet(*frames);
    // A preset frame that is not stored leaves the frame combos empty.
    if (!frames->IsEOF()) {
        m_strMsgId = FormatFrameIdText(uint32_t(frames->m_MsgId));
        const QString name = frames->m_MsgName;
        m_cmbFrameId->addItem(m_strMsgId);
        AddFrameName(name);
        // Both items are looked up by their text, since the name list is kept sorted and a new
        // name need not be its last item.
        m_cmbFrameId->setCurrentIndex(m_cmbFrameId->findText(m_strMsgId, Qt::MatchStartsWith));
        m_cmbFrameName->setCurrentIndex(m_cmbFrameName->findText(name, Qt::MatchStartsWith));
    }
    SetEmbeddedIdLabelForProtocol();
    // Called directly because setting the combo's index does not emit activated.
    OnSelchangeFrameName();
    // The request is used up, so a later opening does not take it for its own. g_nPresetMsgId
    // keeps the value until OK.
    g_nEditFrameMsgId = 0;
}

// Clears the preset globals and reloads an open monitor before closing with 0. Leaving through
// reject does neither.
void CEdtParam::OnButtonOk()
{
    g_nEditFrameMsgId = 0;
    g_nPresetMsgId = 0;
    // The monitored signals take up the edited definitions and the buffered frames are decoded again.
    if (g_bSignalViewOpen != 0)
        ReloadMonitoredSignals();
    done(0);
}

// Escape and the close box arrive here. Qt's own code for a rejected dialog is 0, which this
// dialog returns for OK, so 2 keeps the two apart.
void CEdtParam::reject()
{
    done(2);
}

// OnButtonOk and reject both pass through here, so the global pointer is gone before exec returns,
// although the dialog object itself lives a little longer.
void CEdtParam::done(int result)
{
    if (g_pSignalEditor == this)
        g_pSignalEditor = nullptr;
    QDialog::done(result);
}

// True for the two 3H protocols while an embedded identifier can be picked. The entry J1850 - 1H
// (VPWM) gives false, and its rows follow the plain selection rule.
bool CEdtParam::IsJ1850HeaderRule() const
{
    const QString protocol = m_cmbProtocol->currentText();
    return (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)")) &&
           m_cmbEmbeddedId->isEnabled();
}

// Only ever enables: with nothing selected both buttons keep their state.
void CEdtParam::OnColumnclickSignalList()
{
    if (!m_lstSignals->selectedItems().isEmpty()) {
        m_btnEdit->setEnabled(true);
        m_btnDelete->setEnabled(true);
    }
}

// Normally the buttons just follow the selection. Under the header rule the focused row decides: Q
// Bit at byte 0, bit 7 can be edited but not deleted, while a signal at byte 2 gets both buttons.
void CEdtParam::OnClickSignalList()
{
    const int selectedRows = m_lstSignals->selectionModel()->selectedRows().size();
    if (!IsJ1850HeaderRule()) {
        m_btnEdit->setEnabled(selectedRows > 0);
        m_btnDelete->setEnabled(selectedRows > 0);
        return;
    }
    const int focused = m_lstSignals->currentRow();
    for (int row = 0; row < m_lstSignals->rowCount(); ++row) {
        if (selectedRows > 1) {
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
            return;
        }
        // Holds the row count until the focused row is reached. In a list of three rows without a
        // focused one it ends as 3; with the second row focused it becomes 1. An empty list leaves
        // the old value.
        g_nSignalListRow = m_lstSignals->rowCount();
        if (row != focused)
            continue;
        g_nSignalListRow = row;
        const auto text = [this, row](int c) {
            const QTableWidgetItem *item = m_lstSignals->item(row, c);
            return item != nullptr ? item->text() : QString();
        };
        if (text(1) == QLatin1String("0") && (text(2) == QLatin1String("7") || text(2) == QLatin1String("6"))) {
            const QString signal = text(0).toUpper();
            if (signal.contains(QLatin1String("C BIT")) || signal.contains(QLatin1String("Q BIT"))) {
                m_btnEdit->setEnabled(true);
                m_btnDelete->setEnabled(false);
                return;
            }
            continue;
        }
        m_btnEdit->setEnabled(true);
        m_btnDelete->setEnabled(true);
        return;
    }
}

void CEdtParam::OnKeydownSignalList(int key)
{
    if (IsJ1850HeaderRule()) {
        // The two header rows of a J1850 frame can be edited, never deleted.
        if (m_lstSignals->rowCount() == 2) {
            m_btnEdit->setEnabled(true);
            m_btnDelete->setEnabled(false);
            return;
        }
        const int selectedRows = m_lstSignals->selectionModel()->selectedRows().size();
        const int focused = m_lstSignals->currentRow();
        for (int row = 0; row < m_lstSignals->rowCount(); ++row) {
            if (selectedRows > 1) {
                m_btnEdit->setEnabled(false);
                m_btnDelete->setEnabled(false);
                return;
            }
            g_nSignalListRow = m_lstSignals->rowCount();
            if (row != focused)
                continue;
            // The list has not handled the key yet, so currentRow is still the row being left.
            // Down from row 1 gives index 2 and enables Delete; Up from row 2 gives 1 and disables
            // it.
            int index = row;
            if (key == Qt::Key_Down)
                ++index;
            else if (key == Qt::Key_Up && index > 0)
                --index;
            m_btnEdit->setEnabled(true);
            // Rows 0 and 1 are taken to be the header bits, which relies on the list being filled
            // in the order of the bit layout.
            m_btnDelete->setEnabled(index > 1);
            break;
        }
    } else if (m_lstSignals->rowCount() > 0) {
        m_btnEdit->setEnabled(true);
        m_btnDelete->setEnabled(true);
    }
    // The Delete key does not look at the button's state, so OnDelete makes its own checks of
    // selection and header bits. The guard is needed because the event filter is not reached
    // through a guarded connection.
    if (key == Qt::Key_Delete)
        Guarded([this] { OnDelete(); });
}

// Finds the slot from the channel shown in the combo, not from m_nDbSlot, and edits only if that
// slot has a database. The first matching name ends the search; no match does nothing.
void CEdtParam::OnDblclkSignalList()
{
    const QString channel = m_cmbChannel->currentText();
    for (int i = 0; i < 12; ++i) {
        if (g_astrChannelNames[i] != channel)
            continue;
        if (!SlotPath(i).isEmpty())
            OnEdit();
        return;
    }
}

bool CEdtParam::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("73"));
    return false;
}

bool CEdtParam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lstSignals && event->type() == QEvent::KeyPress)
        OnKeydownSignalList(static_cast<QKeyEvent *>(event)->key());
    // The key is only observed; passing the event on lets the list still move its row.
    return QDialog::eventFilter(watched, event);
}

void CEdtParam::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    // The base class turns Escape into reject and Enter into a press of the default button.
    QDialog::keyPressEvent(event);
}

// Each run builds a new dialog, so the opening members start from their defaults and nothing
// carries over except through the globals.
void RegisterEdtParamDialog()
{
    SetDialogRunner(AppDialog::EdtParam, [] {
        CEdtParam dlg;
        dlg.m_bDiagFrames = g_bDiagSignalEditor != 0 ? 1 : 0;
        if (g_bEditFramePreset != 0) {
            // "&Add \ Edit Signals" of the signal selection dialog: the frame of its channel, slot and protocol
            // taken from the channel's name and the frame's row.
            dlg.m_bPresetFrame = 1;
            dlg.m_strChannel = TheApp().m_strEditChannelName;
            dlg.m_nMsgId = int(g_nEditFrameMsgId);
            // An invalid slot is what makes OnInitDialog resolve slot, protocol and frame type
            // from the channel name.
            dlg.m_nDbSlot = -1;
        }
        return dlg.DoModal();
    });
}
