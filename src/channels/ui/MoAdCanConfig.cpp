#include "channels/ui/MoAdCanConfig.h"

#include "app/TavorlinApp.h"
#include "channels/AdvancedCanRules.h"
#include "channels/AdvancedCanState.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/AdCanConfig.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kMsgBadEntry = 63209;
constexpr unsigned kMsgNoMatch = 63349;
constexpr unsigned kMsgMaximumBusRate = 63350;
constexpr unsigned kStrEnter = 92;
constexpr unsigned kStrBusRate = 62214;
constexpr int kColumnWidth = 50;

CMoAdCANConfig::ModalRunner s_runner;

} // namespace

void CMoAdCANConfig::SetModalRunner(ModalRunner runner)
{
    s_runner = std::move(runner);
}

CMoAdCANConfig::CMoAdCANConfig(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CMoAdCANConfig"));
    setWindowTitle(tr("Bit Timing Search"));
    m_dClockHz = TheApp().m_nDeviceKind == 1 ? 24000000.0 : 16000000.0;

    m_pLabel = new QLabel(tr("Enter Bus Rate"), this);
    m_pBusRate = new QLineEdit(this);
    m_pTolerance = new QLineEdit(this);
    m_pSearch = new QPushButton(tr("&Search"), this);
    m_pSearch->setAutoDefault(false);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setAllColumnsShowFocus(true);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);

    auto *entries = new QGridLayout;
    entries->addWidget(m_pLabel, 0, 0);
    entries->addWidget(m_pBusRate, 0, 1);
    entries->addWidget(new QLabel(tr("kbps"), this), 0, 2);
    entries->addWidget(new QLabel(tr("Tolerance"), this), 1, 0);
    entries->addWidget(m_pTolerance, 1, 1);
    entries->addWidget(m_pSearch, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entries);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);

    connect(m_pBusRate, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnChangeBusRate();
    });
    connect(m_pTolerance, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnChangeTolerance();
    });
    connect(m_pSearch, &QPushButton::clicked, this, &CMoAdCANConfig::OnSearch);
    connect(m_pOk, &QPushButton::clicked, this, &CMoAdCANConfig::accept);
    connect(cancel, &QPushButton::clicked, this, &CMoAdCANConfig::reject);
}

CMoAdCANConfig::~CMoAdCANConfig()
{
    m_timers.KillAllTimers();
}

void CMoAdCANConfig::DoModal()
{
    if (s_runner)
        s_runner(*this);
    else
        exec();
}

void CMoAdCANConfig::showEvent(QShowEvent *event)
{
    if (!m_bInitialised && !event->spontaneous()) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CMoAdCANConfig::DoDataExchange()
{
    m_bExchanging = true;
    m_pBusRate->setText(SearchNumberText(m_dBusRate));
    m_pTolerance->setText(SearchNumberText(m_dTolerance));
    m_bExchanging = false;
}

bool CMoAdCANConfig::OnInitDialog()
{
    DoDataExchange();
    m_pList->setHeaderLabels({tr("BTR0"), tr("BTR1"), tr("TSEG1"), tr("TSEG2"), tr("BRP"), tr("SJW"), tr("SAMP")});
    for (int c = 0; c < 7; ++c) {
        m_pList->setColumnWidth(c, kColumnWidth);
        m_pList->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    // Setting the two texts runs their change handling: a handed-over rate above the maximum is cut here.
    m_pBusRate->setText(g_strAdvCanBitRate);
    if (auto *advanced = qobject_cast<CADCANCONFIG *>(parentWidget()))
        m_dTolerance = advanced->m_dSearchTolerance;
    m_pTolerance->setText(QString::asprintf("%g", m_dTolerance));
    m_bResultTaken = 0;
    m_bCancelled = 0;
    OnSearch();
    m_timers.SetTimer(kTimerSelectCurrent, 25, [this](unsigned id) { OnTimer(id); });
    ShowEntryLabel();
    return true;
}

void CMoAdCANConfig::ShowEntryLabel()
{
    const int channel = AdvancedChannelOfSlot(g_nAdvancedCanSlot);
    if (channel >= 0)
        m_pLabel->setText(platform::ResString(kStrEnter) + QLatin1Char(' ') + g_astrAdvancedChannelNames[channel] +
                          QLatin1Char(' ') + platform::ResString(kStrBusRate));
    else
        m_pLabel->setText(tr("Enter Bus Rate"));
}

void CMoAdCANConfig::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ShowEntryLabel();
    QDialog::changeEvent(event);
}

void CMoAdCANConfig::OnSearch()
{
    m_pList->setFocus();
    m_pList->setEnabled(true);
    m_dBusRate = ReadSearchNumber(m_pBusRate->text());
    m_dTolerance = ReadSearchNumber(m_pTolerance->text());
    m_pList->clear();
    m_nResultCount = 0;
    const double clock = m_bBitRateEntry != 0 ? 24000000.0 : m_dClockHz;
    m_nResultCount = SearchBtrPairs(clock, m_bBitRateEntry != 0, m_dBusRate, m_dTolerance, m_aResults);
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_nResultCount);
    for (int i = 0; i < m_nResultCount; ++i) {
        const BtrPair &p = m_aResults[i];
        auto *row = new QTreeWidgetItem(
            QStringList{QString::asprintf("%02X", p.nBtr0), QString::asprintf("%02X", p.nBtr1),
                        QString::asprintf("%X", Tseg1Of(p.nBtr1)), QString::asprintf("%X", Tseg2Of(p.nBtr1)),
                        QString::asprintf("%X", BrpOf(p.nBtr0)), QString::asprintf("%X", SjwOf(p.nBtr0)),
                        QString::asprintf("%X", (p.nBtr1 >> 7) & 1)});
        for (int c = 0; c < 7; ++c)
            row->setTextAlignment(c, Qt::AlignCenter);
        rows << row;
    }
    m_pList->addTopLevelItems(rows);
    DoDataExchange();
    if (m_nResultCount > 0) {
        m_pList->setFocus();
        QTreeWidgetItem *first = m_pList->topLevelItem(0);
        m_pList->scrollToItem(first);
        m_pList->setCurrentItem(first);
        m_pList->setEnabled(true);
        m_pOk->setEnabled(true);
    } else {
        m_pList->setEnabled(false);
        platform::MessageService::ShowId(kMsgNoMatch, platform::MsgOk);
    }
}

void CMoAdCANConfig::OnTimer(unsigned id)
{
    if (id != kTimerSelectCurrent)
        return;
    m_timers.KillTimer(kTimerSelectCurrent);
    m_pList->setFocus();
    const uint32_t btr0 = ReadRegisterText(g_strAdvCanBtr0, true);
    const uint32_t btr1 = ReadRegisterText(g_strAdvCanBtr1, true);
    for (int i = 0; i < m_nResultCount; ++i) {
        if (m_aResults[i].nBtr0 == btr0 && m_aResults[i].nBtr1 == btr1) {
            QTreeWidgetItem *row = m_pList->topLevelItem(i);
            m_pList->setCurrentItem(row);
            m_pList->scrollToItem(row);
            return;
        }
    }
}

void CMoAdCANConfig::OnChangeEntry(QLineEdit *edit, bool busRate)
{
    m_pList->setEnabled(false);
    m_pOk->setEnabled(false);
    switch (CheckSearchEntry(edit->text(), busRate)) {
    case SearchEntryVerdict::Accepted: break;
    case SearchEntryVerdict::BadCharacter:
        platform::MessageService::ShowId(kMsgBadEntry, platform::MsgOk);
        edit->setText(QStringLiteral("0"));
        break;
    case SearchEntryVerdict::AboveMaximum:
        platform::MessageService::ShowId(kMsgMaximumBusRate, platform::MsgOk);
        edit->setText(QStringLiteral("1000"));
        break;
    }
}

void CMoAdCANConfig::OnChangeBusRate()
{
    OnChangeEntry(m_pBusRate, true);
}

void CMoAdCANConfig::OnChangeTolerance()
{
    OnChangeEntry(m_pTolerance, false);
}

void CMoAdCANConfig::OnOK()
{
    m_dBusRate = ReadSearchNumber(m_pBusRate->text());
    m_dTolerance = ReadSearchNumber(m_pTolerance->text());
    if (auto *advanced = qobject_cast<CADCANCONFIG *>(parentWidget()))
        advanced->m_dSearchTolerance = m_dTolerance;
    const QList<QTreeWidgetItem *> selected = m_pList->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.first());
    if (row >= 0 && row < m_nResultCount) {
        const BtrPair &p = m_aResults[row];
        m_strBtr0 = selected.first()->text(0);
        m_strBtr1 = selected.first()->text(1);
        m_nTseg1 = Tseg1Of(p.nBtr1);
        m_nTseg2 = Tseg2Of(p.nBtr1);
        m_nBrp = BrpOf(p.nBtr0);
        m_nSjw = SjwOf(p.nBtr0);
        m_nSampling = (p.nBtr1 >> 7) & 1;
        m_dResultBitRate = m_dBusRate;
        m_bResultTaken = 1;
    }
    QDialog::accept();
}

void CMoAdCANConfig::OnCancel()
{
    m_bCancelled = 1;
    QDialog::reject();
}

void CMoAdCANConfig::accept()
{
    OnOK();
}

void CMoAdCANConfig::reject()
{
    OnCancel();
}

bool CMoAdCANConfig::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
    return true;
}

void CMoAdCANConfig::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(event);
}
