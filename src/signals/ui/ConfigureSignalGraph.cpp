/*
 * Chooses which monitored signals a signal graph shows. The caller hands in the present slots with
 * Fill, Run builds the lists from them, and the channel and protocol boxes filter the source list.
 * The selection lives twice, as rows in m_lstSelected and as nodes in m_aSel, and Add and Remove
 * keep the two in step by position. The application's graph configuration is written on OK alone,
 * so Cancel drops the edits.
 */
#include "signals/ui/ConfigureSignalGraph.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/SignalGraphSampling.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kListExtent = 500;
// A function-local static is built on first use, so a runner can be set at any point of start-up.
ConfigureSignalGraphRunner &Runner()
{
    static ConfigureSignalGraphRunner runner;
    return runner;
}
} // namespace

void SetConfigureSignalGraphRunner(ConfigureSignalGraphRunner runner)
{
    Runner() = std::move(runner);
}

int RunConfigureSignalGraph(CConfigureSignalGraph &dlg)
{
    // An installed runner takes the place of the whole modal run, InitDialog included; with none
    // set the dialog runs itself.
    return Runner() ? Runner()(dlg) : dlg.Run();
}

CConfigureSignalGraph::CConfigureSignalGraph(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Configure Signal Graphs"));
    auto *top = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    top->addWidget(group);
    auto *grid = new QGridLayout(group);
    m_cmbChannel = new QComboBox(this);
    m_cmbProtocol = new QComboBox(this);
    grid->addWidget(new QLabel(tr("Channel"), this), 0, 0);
    grid->addWidget(m_cmbChannel, 0, 1);
    grid->addWidget(new QLabel(tr("Protocol"), this), 0, 2);
    grid->addWidget(m_cmbProtocol, 0, 3);
    m_lstSource = new QListWidget(this);
    m_lstSelected = new QListWidget(this);
    for (QListWidget *list : {m_lstSource, m_lstSelected}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setMinimumWidth(180);
    }
    grid->addWidget(new QLabel(tr("Signal Monitor Signals"), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Selected Signals"), this), 1, 3);
    grid->addWidget(m_lstSource, 2, 0, 1, 2);
    auto *middle = new QVBoxLayout;
    m_pAdd = new QPushButton(QStringLiteral(">>"), this);
    m_pRemove = new QPushButton(QStringLiteral("<<"), this);
    middle->addWidget(new QLabel(tr("Select"), this));
    middle->addWidget(m_pAdd);
    middle->addWidget(new QLabel(tr("Deselect"), this));
    middle->addWidget(m_pRemove);
    middle->addStretch();
    grid->addLayout(middle, 2, 2);
    grid->addWidget(m_lstSelected, 2, 3);
    m_pAutoScale = new QCheckBox(tr("&Auto Scale"), this);
    m_pAutoScale->hide(); // the form carries it hidden
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // activated fires for the user's choices but not for setCurrentIndex, which is why InitDialog
    // fills the protocol box and the source list itself.
    connect(m_cmbChannel, &QComboBox::activated, this, [this](int) { OnSelchangeChannel(); });
    connect(m_cmbProtocol, &QComboBox::activated, this, [this](int) { RefillSourceList(); });
    connect(m_pAdd, &QPushButton::clicked, this, &CConfigureSignalGraph::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &CConfigureSignalGraph::OnRemove);
    connect(m_lstSource, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { OnAdd(); });
    connect(m_lstSelected, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { OnRemove(); });
    connect(m_lstSelected, &QListWidget::itemSelectionChanged, this, [this] { m_pRemove->setEnabled(true); });
    connect(ok, &QPushButton::clicked, this, &CConfigureSignalGraph::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Has to come before Run, as InitDialog reads these members. Both numbers are clamped because they
// later bound a loop over m_aEntries and index the per-graph arrays: a graph index of -1 becomes
// 0, and a count above kSignalGraphSlots becomes kSignalGraphSlots.
void CConfigureSignalGraph::Fill(const GraphSignalSlot (&entries)[kSignalGraphSlots], int count, int graphIndex)
{
    for (int j = 0; j < kSignalGraphSlots; ++j)
        m_aEntries[j] = entries[j];
    m_nGraphCount = std::clamp(count, 0, kSignalGraphSlots);
    m_nGraphIndex = std::clamp(graphIndex, 0, kSignalGraphCount - 1);
}

bool CConfigureSignalGraph::InitDialog()
{
    const CTavorlinApp &app = TheApp();
    m_cmbChannel->clear();
    // Bit i of the mask stands for channel i counted from zero, so a mask of 5 offers the first
    // and third channels, provided the channel count reaches them and their card type is not the
    // excluded one.
    for (int i = 0; i < app.m_nChannelCount && i < 12; ++i)
        if ((app.m_dwChannelMask & (1u << i)) != 0 && app.m_astrCardTypeName[i] != QLatin1String("VX_IO_DIG-PIC"))
            m_cmbChannel->addItem(g_astrChannelNames[i]);
    if (m_cmbChannel->count() == 0) {
        platform::MessageService::Show(tr("None of the channels are configured."));
        return false;
    }
    m_cmbChannel->setCurrentIndex(0);
    // The protocols depend on the channel and the source list on both, so the three are filled in
    // this order.
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_cmbChannel->currentText(), m_cmbProtocol);
    RefillSourceList();
    m_lstSelected->clear();
    m_aSel.clear();
    for (int j = 0; j < m_nGraphCount; ++j) {
        m_lstSelected->addItem(m_aEntries[j].strSignalName);
        // nPosition equals the row just added, the pairing OnRemove relies on to find the node of
        // a row.
        m_aSel.push_back(GraphSelNode{uint32_t(m_aEntries[j].nChannelNo), uint32_t(m_aEntries[j].nProtocolNo),
                                      m_aEntries[j].strSignalName, j});
    }
    m_pRemove->setEnabled(false);
    // Bit 0 of the graph's view state holds auto scale; the hidden box carries it through to OnOK.
    m_bAutoScale = (COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[m_nGraphIndex] & 1u) != 0;
    m_pAutoScale->setChecked(m_bAutoScale);
    // Long signal names scroll sideways rather than being cut.
    for (QListWidget *list : {m_lstSource, m_lstSelected})
        list->setMinimumWidth(std::min(kListExtent, std::max(list->minimumWidth(), list->sizeHintForColumn(0))));
    return true;
}

int CConfigureSignalGraph::Run()
{
    // The 0 returned without a channel equals QDialog::Rejected, so a caller sees the same result
    // as after Cancel.
    if (!InitDialog())
        return 0;
    return exec();
}

// Channel numbers count from one: the name at index 2 gives 3. 0 means that no name matched.
uint32_t CConfigureSignalGraph::ChosenChannel() const
{
    const QString name = m_cmbChannel->currentText();
    for (int i = 0; i < 12; ++i)
        if (g_astrChannelNames[i] == name)
            return uint32_t(i + 1);
    return 0;
}

uint32_t CConfigureSignalGraph::ChosenProtocol() const
{
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(m_cmbProtocol->currentText());
    // Codes outside 1 to 8 become 0, which also keeps a negative code from turning into a huge
    // unsigned number.
    return code >= 1 && code <= 8 ? uint32_t(code) : 0;
}

void CConfigureSignalGraph::OnSelchangeChannel()
{
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_cmbChannel->currentText(), m_cmbProtocol);
    RefillSourceList();
}

void CConfigureSignalGraph::RefillSourceList()
{
    const uint32_t channel = ChosenChannel();
    const uint32_t protocol = ChosenProtocol();
    m_lstSource->clear();
    const CTavorlinApp &app = TheApp();
    for (uint32_t i = 0; i < app.m_nSignalRows && i < CTavorlinApp::kMaxSignalRows; ++i) {
        // A row has to match both channel and protocol; the list then keeps just the name, so
        // OnAdd takes the other two from the boxes again.
        const SignalGraphRow &row = app.m_aSignalGraphRows[i];
        if (row.nChannel == channel && row.nProtocolCode == protocol)
            m_lstSource->addItem(row.strName);
    }
}

void CConfigureSignalGraph::OnAdd()
{
    QList<QListWidgetItem *> chosen;
    // Walking the rows rather than asking for the selected items adds the signals in the order
    // they are listed.
    for (int i = 0; i < m_lstSource->count(); ++i)
        if (m_lstSource->item(i)->isSelected())
            chosen.append(m_lstSource->item(i));
    if (chosen.isEmpty())
        return;
    // The whole choice is refused, not cut to fit. With the five slots the message names, three
    // listed and two chosen pass, while three and three make 6 and are refused. Signals already
    // listed count too, as duplicates are skipped only further down.
    if (chosen.size() + m_lstSelected->count() >= kSignalGraphSlots + 1) {
        platform::MessageService::Show(tr("More than 5 signals cannot be selected."));
        return;
    }
    const uint32_t channel = ChosenChannel();
    const uint32_t protocol = ChosenProtocol();
    for (QListWidgetItem *item : chosen) {
        const QString name = item->text();
        // The same name on another channel or protocol is a different signal and may be added as
        // well, so the selected list can show one name twice.
        const bool known = std::any_of(m_aSel.begin(), m_aSel.end(), [&](const GraphSelNode &n) {
            return n.strName == name && n.nChannel == channel && n.nProtocol == protocol;
        });
        if (known)
            continue;
        // The node goes in before the row, so count() is still the index the new row will get.
        m_aSel.push_back(GraphSelNode{channel, protocol, name, m_lstSelected->count()});
        m_lstSelected->addItem(name);
    }
}

void CConfigureSignalGraph::OnRemove()
{
    const auto firstSelected = [this] {
        for (int i = 0; i < m_lstSelected->count(); ++i)
            if (m_lstSelected->item(i)->isSelected())
                return i;
        return -1;
    };
    if (firstSelected() < 0)
        return;
    // Searches from the top again after each removal because the rows below move up. With rows 1
    // and 3 selected, the first pass takes row 1, the old row 3 becomes row 2, and the second pass
    // finds it there.
    for (int row = firstSelected(); row >= 0; row = firstSelected()) {
        const QString name = m_lstSelected->item(row)->text();
        // The position is compared as well as the name, since equal names can stand for signals of
        // different channels or protocols.
        const auto it = std::find_if(m_aSel.begin(), m_aSel.end(),
                                     [&](const GraphSelNode &n) { return n.strName == name && n.nPosition == row; });
        if (it != m_aSel.end())
            m_aSel.erase(it);
        // Closes the gap in the positions; otherwise the next pass would look for a row number
        // that its node no longer carries.
        for (size_t k = 0; k < m_aSel.size(); ++k)
            m_aSel[k].nPosition = int(k);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete m_lstSelected->takeItem(row);
    }
    // Comes after the loop because taking out a selected row can raise itemSelectionChanged, which
    // enables the button.
    m_pRemove->setEnabled(false);
}

void CConfigureSignalGraph::OnOK()
{
    SignalGraphSignals &config = TheApp().m_aSignalGraphConfig[m_nGraphIndex];
    const int count = std::min(int(m_aSel.size()), kSignalGraphSlots);
    // Slots past the new count keep their former contents, so nSignalCount tells how many are
    // valid.
    for (int j = 0; j < count; ++j)
        config.aSlots[j] = GraphSignalSlot{int32_t(m_aSel[size_t(j)].nChannel), int32_t(m_aSel[size_t(j)].nProtocol),
                                           m_aSel[size_t(j)].strName};
    config.nSignalCount = std::min(m_lstSelected->count(), kSignalGraphSlots);
    m_bAutoScale = m_pAutoScale->isChecked();
    uint32_t &state = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[m_nGraphIndex];
    // Changes bit 0 alone and keeps the other view flags: 6 becomes 7 with auto scale on, and 7
    // becomes 6 with it off.
    state = m_bAutoScale ? (state | 1u) : (state & ~1u);
    signal_graph::KeyGraphRows();
    accept();
}

void CConfigureSignalGraph::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("16"));
        return;
    }
    QDialog::keyPressEvent(event);
}
