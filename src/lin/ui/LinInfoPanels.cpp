/*
 * Builds and fills the channel, master and slave panels, whose text fields are all read-only. The
 * form view sets the selection globals first and then calls a panel's fill method, which reads
 * them together with the channel's LDF parser. The master panel also lets the user choose a
 * schedule, which is stored in the application's emulation entry and, when a suitable device is
 * present, sent to it. The slave panel converts its NAD between decimal and hexadecimal, guarded
 * by the shared number-form flag.
 */
#include "lin/ui/LinInfoPanels.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinNodeEmulation.h"
#include "lin/LinViewState.h"
#include "lin/LinViewTree.h"
#include "monitor/MonitoringOperations.h"
#include "platform/CLocaleNumbers.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lin_panels {

// The first call for a group creates its form layout and later calls append rows to it, so fields
// appear in call order. The group must not have a layout of another kind, since a widget holds
// only one.
QLineEdit *AddField(QWidget *group, const QString &label)
{
    auto *form = qobject_cast<QFormLayout *>(group->layout());
    if (form == nullptr)
        form = new QFormLayout(group);
    auto *edit = new QLineEdit(group);
    edit->setReadOnly(true);
    form->addRow(label, edit);
    return edit;
}

// Creates the four channel fields and stores their pointers in the caller's struct; Fill uses them
// unchecked, so this must run first. The group owns the edits and the struct merely points to
// them.
QWidget *ChannelGroup(QWidget *parent, LinChannelFieldEdits *fields)
{
    auto *group = new QGroupBox(QCoreApplication::translate("CChannelInfo", "Channel Information"), parent);
    fields->channel = AddField(group, QCoreApplication::translate("CChannelInfo", "Channel Id :"));
    fields->file = AddField(group, QCoreApplication::translate("CChannelInfo", "LDF File :"));
    fields->path = AddField(group, QCoreApplication::translate("CChannelInfo", "Path :"));
    fields->speed = AddField(group, QCoreApplication::translate("CChannelInfo", "LIN Speed :"));
    return group;
}

} // namespace lin_panels

// The values come from the selected channel index, but the name is passed in because it depends on
// the panel: the channel panel uses the selected item's text, the others the root's.
void LinChannelFieldEdits::Fill(const QString &channelName) const
{
    const lin_view::ChannelFields f = lin_view::ChannelFieldsOf(g_nLinChannel);
    speed->setText(f.speed);
    file->setText(f.file);
    path->setText(f.path);
    channel->setText(channelName);
}

// ---- CChannelInfo

CChannelInfo::CChannelInfo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lin_panels::ChannelGroup(this, &m_Fields));
    layout->addStretch(1);
}

void CChannelInfo::FillChannelFields()
{
    m_Fields.Fill(g_strLinSelText);
}

// ---- CMasterInfo

CMasterInfo::CMasterInfo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lin_panels::ChannelGroup(this, &m_Fields));
    auto *master = new QGroupBox(tr("Master Information"), this);
    m_pMasterNode = lin_panels::AddField(master, tr("Master Node :"));
    m_pProtocolVersion = lin_panels::AddField(master, tr("LIN Protocol Version :  "));
    m_pLanguageVersion = lin_panels::AddField(master, tr("LIN Language Version :"));
    layout->addWidget(master);
    auto *schedule = new QGroupBox(tr("Select Schedule"), this);
    auto *scheduleLayout = new QVBoxLayout(schedule);
    m_pSchedule = new QComboBox(schedule);
    scheduleLayout->addWidget(m_pSchedule);
    layout->addWidget(schedule);
    layout->addStretch(1);
    // Only the user's choice switches the schedule; filling the list does not.
    connect(m_pSchedule, &QComboBox::activated, this, &CMasterInfo::OnSelChangeSchedule);
}

void CMasterInfo::FillChannelFields()
{
    m_Fields.Fill(g_strLinRootText);
}

void CMasterInfo::ShowMasterInfo()
{
    FillChannelFields();
    if (g_nLinChannel >= 0 && g_nLinChannel < 12) {
        const LDFParser &ldf = LdfParserOfChannel(uint32_t(g_nLinChannel));
        m_pMasterNode->setText(ldf.masterNode);
        m_pProtocolVersion->setText(ldf.header.protocolVersion);
        m_pLanguageVersion->setText(ldf.header.languageVersion);
    }
    // The order matters: filling switches the combo box on, and UpdateScheduleCombo then decides
    // whether the user may really choose.
    FillScheduleCombo();
    UpdateScheduleCombo();
}

void CMasterInfo::FillScheduleCombo()
{
    m_pSchedule->clear();
    if (g_nLinChannel < 0 || g_nLinChannel >= 12)
        return;
    m_pSchedule->addItems(lin_view::ScheduleEntries(LdfParserOfChannel(uint32_t(g_nLinChannel))));
    // The first entry is the fallback shown when the stored schedule is not in this list. Showing
    // it does not change the stored choice.
    m_pSchedule->setCurrentIndex(0);
    m_pSchedule->setEnabled(true);
    // findText gives -1 when no entry equals the stored name exactly, including case; the fallback
    // then stays.
    const int selected = m_pSchedule->findText(TheApp().m_aLinEmulation[g_nLinChannel].SelectedSchedule,
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (selected >= 0)
        m_pSchedule->setCurrentIndex(selected);
}

void CMasterInfo::UpdateScheduleCombo()
{
    m_pSchedule->setEnabled(lin_view::ScheduleChoiceEnabled(g_nLinChannel, g_bOffline != 0));
}

// Stores the user's choice, then, if a device channel can be found, stops the running schedules,
// uploads the chosen table and starts it. The early returns below leave the choice stored, so the
// combo box shows it again next time.
void CMasterInfo::OnSelChangeSchedule(int index)
{
    if (index < 0 || g_nLinChannel < 0 || g_nLinChannel >= 12)
        return;
    const int channel = g_nLinChannel;
    // Kept in a local variable because the device calls below take a pointer into its data.
    const QByteArray name = m_pSchedule->itemText(index).toLatin1();
    LinEmulationEntry &entry = TheApp().m_aLinEmulation[channel];
    entry.SelectedSchedule = QString::fromLatin1(name);
    g_strLinRunningSchedule = entry.SelectedSchedule;
    // A master emulated without a chosen channel has none the device knows: nothing is sent.
    if (entry.MasterChannel < 1 || entry.MasterChannel > 12)
        return;
    // The cast gives null both when there is no device and when it is of another type; neither
    // gets a schedule.
    auto *korvane = dynamic_cast<CVXKorvane *>(g_pVXDevice);
    if (korvane == nullptr)
        return;
    const uint8_t *map = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap;
    // Two numberings meet here: channel is the index of the cluster from 0, while MasterChannel
    // counts from 1. A MasterChannel of 3 reads map[2], and the result is the channel number the
    // device is given.
    const uint8_t deviceChannel = map[entry.MasterChannel - 1];
    platform::Clock::Current().sleepMs(1);
    // Each entry's logical channel is mapped as the upload and the start are; an entry without one stops nothing.
    const QVector<LinNodeEmulation> nodes = LinNodeEmulationList(uint32_t(channel));
    for (const LinNodeEmulation &n : nodes) {
        const int logical = platform::AtoI(n.SelectedChannel);
        if (logical >= 1 && logical <= 12)
            korvane->StopLinSchedule(map[logical - 1]);
    }
    // Upload and start come after the loop, so every mapped node channel has been told to stop
    // before the new table arrives.
    korvane->UploadLinScheduleTable(name.constData(), deviceChannel, uint32_t(channel));
    korvane->SendLinScheduleCommand(name.constData(), deviceChannel, uint32_t(channel));
    g_strLinRunningSchedule = QString::fromLatin1(name);
}

// ---- CSlaveInfo

CSlaveInfo::CSlaveInfo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lin_panels::ChannelGroup(this, &m_Fields));
    auto *slave = new QGroupBox(tr("Slave Information"), this);
    m_pSlaveNode = lin_panels::AddField(slave, tr("Slave Node :"));
    m_pNad = lin_panels::AddField(slave, tr("NAD :"));
    m_pProtocol = lin_panels::AddField(slave, tr("LIN Protocol :"));
    layout->addWidget(slave);
    layout->addStretch(1);
}

void CSlaveInfo::FillChannelFields()
{
    m_Fields.Fill(g_strLinRootText);
}

void CSlaveInfo::ShowSlaveInfo()
{
    FillChannelFields();
    m_pSlaveNode->setText(g_strLinSelText);
    m_pProtocol->setText(lin_view::SlaveProtocolText(g_nLinChannel, g_strLinSelText));
    // The text was already made in the current number form when the item was selected, so it is
    // not converted here.
    m_pNad->setText(g_strLinNad);
}

// Rewrites the shown NAD from decimal to hexadecimal, for example 127 to the digits 7F. The flag
// is 1 while decimal is shown; a repeated click finds 0 and returns, so hexadecimal text is not
// scanned as decimal.
void CSlaveInfo::ShowNadHex()
{
    if (g_bLinViewReload != 1)
        return;
    // Switched even if the text below cannot be scanned, because the next selected item takes its
    // number form from this flag.
    g_bLinViewReload = 0;
    uint32_t nad = 0;
    if (lin_view::ScanNumber(m_pNad->text(), true, &nad))
        m_pNad->setText(lin_view::NumberText(nad, false));
}

// The reverse of ShowNadHex, with the opposite guard: it acts only while the flag is 0. Text that
// does not scan as a hexadecimal number stays as it is.
void CSlaveInfo::ShowNadDecimal()
{
    if (g_bLinViewReload != 0)
        return;
    g_bLinViewReload = 1;
    uint32_t nad = 0;
    if (lin_view::ScanNumber(m_pNad->text(), false, &nad))
        m_pNad->setText(lin_view::NumberText(nad, true));
}
