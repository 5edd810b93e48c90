/*
 * Edits one event trigger record: exec loads it into the controls, and OnOK writes it back once
 * the input passes. The selected channel gives the card type, the card type gives the event table,
 * and the table gives the rows of the event list, so these steps run in that order. Beyond the
 * listed events the table has an "other" row, which needs a hexadecimal event number, and directly
 * after it an "any" row. The row position alone decides which of the three cases applies.
 */
#include "automation/ui/TrigOnEvent.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/BusEventCodes.h"
#include "framework/TriggerRecord.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {
// The name edit stays well inside the record's name field.
constexpr int kMaxNameLength = 32;

TriggerRecord &Record(int index)
{
    // An index outside the ten records is moved to the nearest one: -1 gives record 0 and 12 gives
    // record 9.
    return COzmGlobalsMgr::GetInstance()->m_aTriggers[std::clamp(index, 0, 9)];
}
} // namespace

CTrigOnEvent::CTrigOnEvent(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTrigOnEvent"));
    setWindowTitle(tr("Trigger On Event"));
    auto *top = new QVBoxLayout(this);
    auto *nameBox = new QGroupBox(tr("Name"), this);
    auto *nameLayout = new QVBoxLayout(nameBox);
    m_pName = new QLineEdit(nameBox);
    m_pName->setObjectName(QStringLiteral("edit1739"));
    m_pName->setMaxLength(kMaxNameLength);
    nameLayout->addWidget(m_pName);
    top->addWidget(nameBox);
    auto *eventBox = new QGroupBox(tr("Event To Trigger On"), this);
    auto *form = new QFormLayout(eventBox);
    m_pEvents = new QComboBox(eventBox);
    m_pEvents->setObjectName(QStringLiteral("combo1740"));
    form->addRow(tr("Event Name"), m_pEvents);
    m_pChannels = new QComboBox(eventBox);
    m_pChannels->setObjectName(QStringLiteral("combo1741"));
    form->addRow(tr("Channel"), m_pChannels);
    m_pEventNo = new CNotifyEdit(eventBox);
    m_pEventNo->setObjectName(QStringLiteral("edit1022"));
    m_pEventNo->setMaxLength(2);
    form->addRow(tr("Event No"), m_pEventNo);
    top->addWidget(eventBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTrigOnEvent::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
    // The activated signal comes from user picks only, so filling the lists or setting their index
    // in code doesn't run these handlers.
    connect(m_pChannels, &QComboBox::activated, this, [this] { OnSelchangeChannel(); });
    connect(m_pEvents, &QComboBox::activated, this, [this] { OnSelchangeEvent(); });
}

QLineEdit *CTrigOnEvent::EventNoEdit() const
{
    return m_pEventNo;
}

// The controls are loaded here rather than in the constructor, because the caller sets
// m_nTrigIndex between the two.
int CTrigOnEvent::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// Goes by name because the list leaves out some channels, so a row number isn't a slot number:
// with slots 0 and 2 offered, row 1 is slot 2. An empty list or an unknown name gives slot 0.
int CTrigOnEvent::SlotOfSelectedChannel() const
{
    const QString text = m_pChannels->currentText();
    for (int c = 0; c < 12; ++c)
        if (g_astrChannelNames[c] == text)
            return c;
    return 0;
}

int CTrigOnEvent::SelectedTable() const
{
    return COzmGlobalsMgr::BusEventTableOfCard(m_strCardType, nullptr);
}

void CTrigOnEvent::OnInitDialog()
{
    const TriggerRecord &r = Record(m_nTrigIndex);
    m_pEventNo->setEnabled(false);
    m_pChannels->clear();
    const CTavorlinApp &app = TheApp();
    // A channel is offered when its mask bit is set and its card isn't the digital I/O type
    // excluded here. The count is held to the 12 slots that the channel names are searched in.
    for (int c = 0; c < std::clamp<int>(app.m_nChannelCount, 0, 12); ++c)
        if ((app.m_nChannelMask & (1u << c)) != 0 && app.m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC"))
            m_pChannels->addItem(g_astrChannelNames[c]);
    // ChannelId counts from 1, so 3 means slot 2. A value outside 1 to 12 falls back to the first
    // channel name, and if that isn't in the list, row 0 is chosen below.
    const QString wanted = g_astrChannelNames[r.ChannelId >= 1 && r.ChannelId <= 12 ? r.ChannelId - 1 : 0];
    int chosen = 0;
    for (int i = 0; i < m_pChannels->count(); ++i) {
        if (m_pChannels->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
            chosen = i;
            break;
        }
    }
    m_pChannels->setCurrentIndex(m_pChannels->count() > 0 ? chosen : -1);
    m_strName = QString::fromUtf8(r.TriggerName);
    if (m_strName.isEmpty())
        m_strName = QStringLiteral("Event Trigger %1").arg(m_nTrigIndex + 1);
    // Must be set before OnSelchangeEvent, which finds its event table through m_strCardType.
    m_strCardType = app.m_astrCardTypeName[SlotOfSelectedChannel()];
    FillEventList();
    // Two uppercase hexadecimal digits: an id of 10 shows as 0A. OnOK reads the text back in base
    // 16.
    m_strEventNo = QStringLiteral("%1").arg(r.OtherEventId, 2, 16, QLatin1Char('0')).toUpper();
    // Setting the index in FillEventList sends no activated signal, so the state and the number
    // edit are brought into line by this call.
    OnSelchangeEvent();
    m_pName->setText(m_strName.left(kMaxNameLength));
    m_pEventNo->setText(m_strEventNo);
    setWindowTitle(tr("Trigger On Event"));
}

// Selects the row of the event stored in the record, not the row last picked. A card without an
// event table leaves the list empty.
void CTrigOnEvent::FillEventList()
{
    const TriggerRecord &r = Record(m_nTrigIndex);
    m_pEvents->clear();
    const QString card = TheApp().m_astrCardTypeName[SlotOfSelectedChannel()];
    const int table = COzmGlobalsMgr::BusEventTableOfCard(card, nullptr);
    if (table < 0)
        return;
    m_pEvents->addItems(COzmGlobalsMgr::GetInstance()->BusEventNamesOfCard(card));
    // A code that isn't in the table selects the "other" row, or the row after it when the record
    // has AnyEvent set. Should the list be shorter than that, its last row is taken.
    int row = bus_events::RowOfCode(table, r.EventId);
    if (row < 0)
        row = bus_events::OtherRow(table) + (r.AnyEvent == 1 ? 1 : 0);
    m_pEvents->setCurrentIndex(std::min(row, m_pEvents->count() - 1));
}

void CTrigOnEvent::OnSelchangeChannel()
{
    m_strCardType = TheApp().m_astrCardTypeName[SlotOfSelectedChannel()];
    FillEventList();
}

void CTrigOnEvent::OnSelchangeEvent()
{
    // The test for a negative row keeps an empty selection, whose index is -1, from matching a
    // table that has no such row.
    const int other = bus_events::OtherRow(SelectedTable());
    const int row = m_pEvents->currentIndex();
    if (other >= 0 && row == other)
        m_state = EventState::Other;
    else if (other >= 0 && row == other + 1)
        m_state = EventState::Any;
    else
        m_state = EventState::Listed;
    m_pEventNo->setEnabled(m_state == EventState::Other);
}

int CTrigOnEvent::ValidateInput()
{
    m_strName = m_pName->text();
    m_strEventNo = m_pEventNo->text();
    if (m_strName.isEmpty()) {
        m_pName->setFocus();
        return 0;
    }
    const int other = bus_events::OtherRow(SelectedTable());
    // The number is required for the "other" row alone; with another row selected the edit may
    // stay empty.
    if (other >= 0 && m_pEvents->currentIndex() == other && m_strEventNo.isEmpty()) {
        m_pEventNo->setFocus();
        return 0;
    }
    return 1;
}

void CTrigOnEvent::OnOK()
{
    if (ValidateInput() == 0)
        return;
    TriggerRecord &r = Record(m_nTrigIndex);
    r.ChannelId = uint8_t(COzmSFPMgr::GetInstance()->GetChannelNumber(m_pChannels->currentText()));
    // Cut to one byte less than the field, so that after the memset at least one zero ends the
    // name. The limit is in bytes, whereas the edit's limit counts characters.
    const QByteArray name = m_strName.toUtf8().left(int(sizeof r.TriggerName) - 1);
    std::memset(r.TriggerName, 0, sizeof r.TriggerName);
    std::memcpy(r.TriggerName, name.constData(), size_t(name.size()));
    // Without a table no code can be looked up, and the record keeps its former EventId.
    const int table = SelectedTable();
    if (table >= 0)
        r.EventId = bus_events::CodeOfRow(table, m_pEvents->currentIndex());
    r.OtherEvent = m_state == EventState::Other ? 1 : 0;
    r.AnyEvent = m_state == EventState::Any ? 1 : 0;
    // The edit takes two characters, so the largest value is FF, or 255, which fits the byte. Text
    // that isn't hexadecimal leaves the stored id as it was.
    if (r.OtherEvent == 1) {
        bool ok = false;
        const uint32_t v = m_strEventNo.trimmed().toUInt(&ok, 16);
        if (ok)
            r.OtherEventId = uint8_t(v);
    }
    r.TriggerType = 3;
    // The base method is named explicitly because this class's accept calls OnOK, which would
    // otherwise call itself without end.
    QDialog::accept();
}

bool CTrigOnEvent::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("33"));
    return false;
}

void CTrigOnEvent::keyPressEvent(QKeyEvent *event)
{
    // F1 is used up here; other keys go on to QDialog, which handles Enter and Escape.
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
