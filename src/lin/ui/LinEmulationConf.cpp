/*
 * Lets the user choose which LDF nodes of one LIN channel are emulated and on which channel each
 * runs. The constructor builds the rows, OnInitDialog fills them from the parser and the stored
 * entries, and SaveEmulation writes them back on OK. Whether a row counts as emulated is decided
 * by the enabled state of its channel list, which a click on the tick box changes. Row 0 stands
 * for the master, whose channel is also kept in LinSetup().
 */
#include "lin/ui/LinEmulationConf.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmSFPMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinEmulationSetup.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

LinNodeEmulation DefaultEntry()
{
    LinNodeEmulation e;
    e.IPAddress = TheApp().m_strDeviceAddress;
    return e;
}

LinEmuDeviceEntry DefaultDevice()
{
    LinEmuDeviceEntry d;
    d.strDeviceAddress = TheApp().m_strDeviceAddress;
    return d;
}

// The channel number of a list text ("3" gives 3); 0 when it is none.
int ChannelNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

CLinEmulationConf::CLinEmulationConf(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CLinEmulationConf"));
    setWindowTitle(tr("LIN Emulation Configuration"));
    m_pGroup = new QGroupBox(this);
    m_pGroup->setObjectName(QStringLiteral("2899"));
    auto *grid = new QGridLayout(m_pGroup);
    const QString headings[] = {tr("Node         Name"), tr("Emulate On Korvane"), tr("IP Address"),
                                tr("Channel  Scan"), tr("Channel")};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(headings[c], m_pGroup), 0, c);
    auto *line = new QFrame(m_pGroup);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 1, 0, 1, 5);
    // All sixteen rows are made here, whatever the LDF holds; LayoutNodeRows later hides those
    // without a node. The object names run with the row: row 2 has label 2902 and list 1972.
    for (int i = 0; i < kRows; ++i) {
        m_apLabel[i] = new QLabel(tr("NODE %1").arg(i + 1), m_pGroup);
        m_apLabel[i]->setObjectName(QString::number(2900 + i));
        m_apEmulate[i] = new QCheckBox(tr("Yes"), m_pGroup);
        m_apEmulate[i]->setObjectName(QString::number(2916 + i));
        m_apAddress[i] = new QLineEdit(m_pGroup);
        m_apAddress[i]->setObjectName(QString::number(2932 + i));
        m_apAddress[i]->setEnabled(false);
        m_apScan[i] = new QPushButton(tr("Scan"), m_pGroup);
        m_apScan[i]->setObjectName(QString::number(2948 + i));
        m_apScan[i]->setEnabled(false);
        m_apChannels[i] = new QComboBox(m_pGroup);
        m_apChannels[i]->setObjectName(QString::number(1970 + i));
        grid->addWidget(m_apLabel[i], i + 2, 0);
        grid->addWidget(m_apEmulate[i], i + 2, 1);
        grid->addWidget(m_apAddress[i], i + 2, 2);
        grid->addWidget(m_apScan[i], i + 2, 3);
        grid->addWidget(m_apChannels[i], i + 2, 4);
        // clicked is emitted for a user's click but not for setChecked(), so OnInitDialog can tick
        // the boxes without OnEmulateNode refilling the lists and replacing the stored channel.
        connect(m_apEmulate[i], &QCheckBox::clicked, this, [this, i] { OnEmulateNode(i); });
    }
    // activated likewise reports a user's choice and not setCurrentIndex(), so filling row 0
    // leaves the master channel in the settings alone.
    connect(m_apChannels[0], &QComboBox::activated, this, &CLinEmulationConf::OnSelchangeMasterChannel);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setEnabled(false);
    m_pOk->setDefault(true);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    connect(m_pOk, &QPushButton::clicked, this, &CLinEmulationConf::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CLinEmulationConf::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pGroup);
    layout->addLayout(buttons);
}

int CLinEmulationConf::Channel() const
{
    // The result indexes arrays of twelve channels, so 12 and above fall back to the last index,
    // 11.
    return g_nAdvancedChannel < 12 ? int(g_nAdvancedChannel) : 11;
}

// OnInitDialog has to run before exec(), because the constructor leaves the rows without node
// names and OK disabled.
int CLinEmulationConf::DoModal()
{
    OnInitDialog();
    return exec();
}

void CLinEmulationConf::OnInitDialog()
{
    const int ch = Channel();
    const LDFParser &ldf = LdfParserOfChannel(uint32_t(ch));
    const uint32_t nodes = uint32_t(ldf.nodeIndex.size());
    g_nLinNodeCount = g_anLinNodeCount[ch] = nodes;
    // The dialog has sixteen rows: nodes beyond them get neither a row nor an entry.
    m_nRows = int(std::min<uint32_t>(nodes, kRows));
    LayoutNodeRows();
    QVector<LinNodeEmulation> &entries = LinNodeEmulationList(uint32_t(ch));
    // Entries made for the former LDF belong to other nodes, so they are dropped. Resetting the
    // flag lets the next opening keep what has been saved since.
    if (g_abLinLdfChanged[ch] != 0) {
        entries.clear();
        g_aLinEmuDevices.clear();
        g_abLinLdfChanged[ch] = 0;
    }
    if (entries.isEmpty())
        entries = QVector<LinNodeEmulation>(m_nRows, DefaultEntry());
    if (g_aLinEmuDevices.isEmpty())
        g_aLinEmuDevices = QVector<LinEmuDeviceEntry>(m_nRows, DefaultDevice());
    for (int i = 0; i < m_nRows; ++i) {
        // The stored list can be shorter than the number of rows; a row without an entry starts
        // from the default one.
        const LinNodeEmulation e = i < entries.size() ? entries[i] : DefaultEntry();
        QComboBox *list = m_apChannels[i];
        list->clear();
        list->setEnabled(e.EmulateOnKorvane != 0);
        m_apEmulate[i]->setChecked(e.EmulateOnKorvane != 0);
        if (e.EmulateOnKorvane != 0) {
            // An emulated node without scanned channels keeps its tick but gets a disabled list;
            // accept() asks about such rows.
            if (e.bScanned == 0) {
                list->setEnabled(false);
            } else {
                // The flags count from 0 and the texts from 1: k = 2 is offered as "3".
                for (int k = 0; k < 12; ++k)
                    if (g_abLinChannelChecked[k] == 1)
                        AddSorted(list, QString::asprintf("%d", k + 1));
                // The stored channel by its exact text ("1" never finds "10"), else the first entry.
                const int found = e.SelectedChannel.isEmpty() ? -1 : list->findText(e.SelectedChannel);
                list->setCurrentIndex(found >= 0 ? found : (list->count() > 0 ? 0 : -1));
            }
        }
        m_apAddress[i]->setText(TheApp().m_strDeviceAddress);
    }
    UpdateOk();
}

// Row 0 takes the master's name straight from the parser. The loop then skips the node with index
// 1, the master, so that it does not appear twice. With a master and two slaves m_nRows is 3 and
// the slaves get rows 1 and 2.
void CLinEmulationConf::LayoutNodeRows()
{
    const LDFParser &ldf = LdfParserOfChannel(uint32_t(Channel()));
    if (m_nRows > 0)
        m_apLabel[0]->setText(ldf.masterNode + QLatin1String(kMasterSuffix));
    int row = 1;
    for (auto n = ldf.nodeIndex.cbegin(); n != ldf.nodeIndex.cend() && row < m_nRows; ++n) {
        if (n.value() == 1)
            continue;
        m_apLabel[row++]->setText(n.key());
    }
    for (int i = 0; i < kRows; ++i) {
        const bool shown = i < m_nRows;
        for (QWidget *w : std::initializer_list<QWidget *>{m_apLabel[i], m_apEmulate[i], m_apAddress[i], m_apScan[i],
                                                           m_apChannels[i]})
            w->setVisible(shown);
    }
    adjustSize();
}

void CLinEmulationConf::AddSorted(QComboBox *list, const QString &text)
{
    int at = 0;
    // The comparison is by text and not by number: adding "10" to "1", "2" passes "1" and stops at
    // "2", which gives 1, 10, 2. An equal text goes behind the one already there.
    while (at < list->count() && QString::compare(list->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    list->insertItem(at, text);
}

// A tick fills the row's list anew with the channels flagged in g_abLinChannelChecked and
// preselects the edited channel; an untick empties and disables the list, which takes the row out
// of the emulation.
void CLinEmulationConf::OnEmulateNode(int row)
{
    if (row < 0 || row >= m_nRows)
        return;
    QComboBox *list = m_apChannels[row];
    if (m_apEmulate[row]->isChecked()) {
        list->setEnabled(true);
        list->clear();
        for (const QString &t : g_astrLinChannelNumbers) {
            const int n = ChannelNumber(t);
            if (n >= 1 && n <= 12 && g_abLinChannelChecked[n - 1] == 1)
                AddSorted(list, t);
        }
        // findText gives -1 when the edited channel is not in the list. The list then stays
        // enabled with nothing chosen, and SaveEmulation marks the row as emulated but leaves its
        // channel and scan mark at their defaults.
        list->setCurrentIndex(list->findText(QString::asprintf("%d", Channel() + 1)));
    } else {
        list->clear();
        list->setEnabled(false);
        if (row == 0)
            LinSetup().m_strLinMasterChannel.clear();
    }
    UpdateOk();
}

// OK needs at least one shown row with an enabled list, so it stays disabled for an LDF without
// nodes.
void CLinEmulationConf::UpdateOk()
{
    bool any = false;
    for (int i = 0; i < m_nRows && !any; ++i)
        any = m_apChannels[i]->isEnabled();
    m_pOk->setEnabled(any);
}

void CLinEmulationConf::OnSelchangeMasterChannel()
{
    LinSetup().m_strLinMasterChannel = m_apChannels[0]->currentText();
}

// Rebuilds the channel's entries and g_aLinEmuDevices from the rows. Both get one element per row,
// even where nothing is emulated, so that element i belongs to row i when OnInitDialog reads the
// entries again.
void CLinEmulationConf::SaveEmulation()
{
    const int ch = Channel();
    CTavorlinApp &app = TheApp();
    QVector<LinNodeEmulation> &entries = LinNodeEmulationList(uint32_t(ch));
    // Without this reset the names of earlier saves stay, and the contains() checks below add just
    // the new ones.
    if (g_bLinEmuNamesLoaded == 0 || g_abLinLdfChanged[ch] != 0) {
        g_aLinSelectedNodes[ch].clear();
        g_aLinEmuAllNodeNames.clear();
    }
    g_aLinEmuDevices.clear();
    entries.clear();
    for (int i = 0; i < m_nRows; ++i) {
        LinNodeEmulation n = DefaultEntry();
        LinEmuDeviceEntry d = DefaultDevice();
        QComboBox *list = m_apChannels[i];
        // A row counts as emulated when its channel list is enabled, whatever its box shows.
        if (list->isEnabled()) {
            const QString label = m_apLabel[i]->text();
            if (!g_aLinSelectedNodes[ch].contains(label))
                g_aLinSelectedNodes[ch] << label;
            if (!g_aLinEmuAllNodeNames.contains(label))
                g_aLinEmuAllNodeNames << label;
            g_bLinEmulationConfigured = 1;
            app.m_aLinEmulation[ch].EmulationConfigured = 1;
            n.EmulateOnKorvane = d.bEmulate = 1;
            n.IPAddress = d.strDeviceAddress = m_apAddress[i]->text();
            const int count = list->count();
            g_anLinNodeChannelCount[ch][i] = count;
            g_anLinSavedChannelCount[i] = uint32_t(count);
            if (!list->currentText().isEmpty()) {
                n.SelectedChannel = list->currentText();
                n.NodeName = label;
                for (int k = 0; k < count && k < kLinNodeChannels; ++k)
                    n.anChannels[k] = d.anChannels[k] = ChannelNumber(list->itemText(k));
                n.bScanned = d.bScanned = 1;
            }
        }
        entries << n;
        g_aLinEmuDevices << d;
    }
    g_bLinEmuNamesLoaded = 0;
}

void CLinEmulationConf::accept()
{
    // The questions come first: a No leaves the settings as they were before OK.
    if (m_nRows > 0 && !m_apChannels[0]->isEnabled()) {
        const QString label = m_apLabel[0]->text();
        // Cuts the suffix off for the question: in "ECU1      (Master)" the bracket is at index
        // 10, and trimming the ten characters before it leaves "ECU1".
        const QString master = label.left(label.indexOf(QLatin1Char('('))).trimmed();
        const int answer = platform::MessageService::Show(
            QStringLiteral("The Master Channel \"%1\" is not selected, Do you still want to continue?").arg(master),
            platform::MsgYesNo | platform::MsgIconQuestion);
        if (answer != platform::AnswerYes)
            return;
    }
    for (int i = 1; i < m_nRows; ++i) {
        if (m_apChannels[i]->isEnabled() || !m_apEmulate[i]->isChecked())
            continue;
        const int answer = platform::MessageService::Show(
            QStringLiteral("Node \"%1\"  is not scanned for channels,Do you still want to continue?")
                .arg(m_apLabel[i]->text()),
            platform::MsgYesNo | platform::MsgIconQuestion);
        if (answer != platform::AnswerYes)
            return;
        // One Yes covers the remaining rows too: SaveEmulation goes by the list, so ticked rows
        // with a disabled list are saved as not emulated.
        m_apEmulate[i]->setChecked(false);
        break;
    }
    SaveEmulation();
    LinSetupSettings &setup = LinSetup();
    if (m_nRows > 0 && m_apChannels[0]->isEnabled()) {
        if (m_apChannels[0]->currentIndex() >= 0)
            setup.m_strLinMasterChannel = m_apChannels[0]->currentText();
    } else {
        setup.m_strLinMasterChannel.clear();
    }
    // A cleared text becomes 0, while "3" becomes 3, counted from 1 like the list.
    TheApp().m_aLinEmulation[Channel()].MasterChannel = uint32_t(ChannelNumber(setup.m_strLinMasterChannel));
    QDialog::accept();
}

bool CLinEmulationConf::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", kHelpTopic));
    return false;
}

void CLinEmulationConf::keyPressEvent(QKeyEvent *event)
{
    // F1 is accepted here so that it goes no further; other keys, Escape and Enter among them,
    // keep QDialog's handling.
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
