#include "channels/ui/J1850AdvCfgHbcc.h"

#include "channels/HexByteText.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kMsgTooManyIds = 63335;
constexpr unsigned kMsgDuplicateId = 63336;
constexpr unsigned kMsgBlankId = 63337;
constexpr unsigned kMsgBlankReadIdAndData = 63338;
constexpr unsigned kMsgBlankReadId = 89;
constexpr unsigned kMsgBlankReadData = 63339;
constexpr unsigned kMsgDuplicateReadId = 63340;
constexpr unsigned kMsgSelectReadId = 63341;
constexpr unsigned kMsgSelectId = 63601;
constexpr unsigned kTitleId = 63599;
constexpr unsigned kTitleData = 63600;

const double kRates[4] = {10.4, 20.8, 41.6, 83.2};

} // namespace

CJ1850AdvCfgHbcc::CJ1850AdvCfgHbcc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CJ1850AdvCfgHbcc"));
    setWindowTitle(tr("Advanced Configuration"));
    auto *rateBox = new QGroupBox(tr("Bus Rate"), this);
    auto *rateLayout = new QVBoxLayout(rateBox);
    const char *const rateTexts[4] = {QT_TR_NOOP("10.4 (Kbps)"), QT_TR_NOOP("20.8 (Kbps)"), QT_TR_NOOP("41.6 (Kbps)"),
                                      QT_TR_NOOP("83.2 (Kbps)")};
    for (int k = 0; k < 4; ++k) {
        m_apRate[k] = new QRadioButton(tr(rateTexts[k]), rateBox);
        rateLayout->addWidget(m_apRate[k]);
    }
    auto *modeBox = new QGroupBox(tr("Channel Mode"), this);
    m_pMonitor = new QRadioButton(tr("Monitor"), modeBox);
    m_pNode = new QRadioButton(tr("Node"), modeBox);
    m_pNodeIdEdit = new CNotifyEdit(modeBox);
    auto *modeLayout = new QGridLayout(modeBox);
    modeLayout->addWidget(m_pMonitor, 0, 0);
    modeLayout->addWidget(m_pNode, 1, 0);
    modeLayout->addWidget(new QLabel(tr("Node Id"), modeBox), 1, 1);
    modeLayout->addWidget(m_pNodeIdEdit, 1, 2);

    auto *idBox = new QGroupBox(tr("Functional ID"), this);
    m_pFuncIdEdit = new CNotifyEdit(idBox);
    m_pAddId = new QPushButton(tr("Add &ID"), idBox);
    m_pFuncIdList = new QListWidget(idBox);
    m_pDeleteId = new QPushButton(tr("&Delete"), idBox);
    auto *idLayout = new QGridLayout(idBox);
    idLayout->addWidget(m_pFuncIdEdit, 0, 0);
    idLayout->addWidget(m_pAddId, 0, 1);
    idLayout->addWidget(m_pFuncIdList, 1, 0);
    idLayout->addWidget(m_pDeleteId, 1, 1, Qt::AlignTop);

    auto *readBox = new QGroupBox(tr("Functional Read "), this);
    m_pReadIdEdit = new CNotifyEdit(readBox);
    m_pReadDataEdit = new CNotifyEdit(readBox);
    m_pAddRead = new QPushButton(tr("&Add"), readBox);
    m_pDeleteRead = new QPushButton(tr("Delete"), readBox);
    m_pFuncReadList = new QTableWidget(0, 2, readBox);
    m_pFuncReadList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pFuncReadList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pFuncReadList->setShowGrid(true);
    m_pFuncReadList->verticalHeader()->hide();
    auto *readLayout = new QGridLayout(readBox);
    readLayout->addWidget(new QLabel(tr("ID"), readBox), 0, 0);
    readLayout->addWidget(m_pReadIdEdit, 0, 1);
    readLayout->addWidget(new QLabel(tr("Data"), readBox), 1, 0);
    readLayout->addWidget(m_pReadDataEdit, 1, 1);
    readLayout->addWidget(m_pAddRead, 0, 2);
    readLayout->addWidget(m_pDeleteRead, 1, 2);
    readLayout->addWidget(m_pFuncReadList, 2, 0, 1, 3);

    for (QPushButton *b : {m_pAddId, m_pDeleteId, m_pAddRead, m_pDeleteRead})
        b->setAutoDefault(false);
    connect(m_pNode, &QRadioButton::clicked, this, &CJ1850AdvCfgHbcc::OnNode);
    connect(m_pMonitor, &QRadioButton::clicked, this, &CJ1850AdvCfgHbcc::OnMonitor);
    connect(m_pNodeIdEdit, &QLineEdit::textEdited, this, &CJ1850AdvCfgHbcc::OnChangeNodeId);
    connect(m_pAddId, &QPushButton::clicked, this, &CJ1850AdvCfgHbcc::OnAddId);
    connect(m_pDeleteId, &QPushButton::clicked, this, &CJ1850AdvCfgHbcc::OnDeleteId);
    connect(m_pAddRead, &QPushButton::clicked, this, &CJ1850AdvCfgHbcc::OnAddFuncRead);
    connect(m_pDeleteRead, &QPushButton::clicked, this, &CJ1850AdvCfgHbcc::OnDeleteFuncRead);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CJ1850AdvCfgHbcc::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CJ1850AdvCfgHbcc::reject);
    auto *top = new QHBoxLayout;
    top->addWidget(rateBox);
    top->addWidget(modeBox);
    auto *lists = new QHBoxLayout;
    lists->addWidget(idBox);
    lists->addWidget(readBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists);
    layout->addWidget(buttons);
}

int CJ1850AdvCfgHbcc::DoModal()
{
    OnInitDialog();
    return exec();
}

void CJ1850AdvCfgHbcc::OnInitDialog()
{
    m_pFuncReadList->setHorizontalHeaderLabels({platform::ResString(kTitleId), platform::ResString(kTitleData)});
    for (int k = 0; k < 2; ++k) {
        m_pFuncReadList->horizontalHeaderItem(k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pFuncReadList->setColumnWidth(k, 45);
    }
    for (QRadioButton *r : m_apRate) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    if (m_nBusRate < 4)
        m_apRate[m_nBusRate]->setChecked(true);
    if (m_nChannelMode != 1) {
        m_pMonitor->setChecked(true);
        EnableIdControls(false);
    } else {
        m_pNode->setChecked(true);
        EnableIdControls(true);
        ShowNodeId();
    }
    for (CNotifyEdit *e : {m_pNodeIdEdit, m_pFuncIdEdit, m_pReadIdEdit, m_pReadDataEdit})
        e->setMaxLength(2);

    // Counts from a stored configuration may exceed the lists: the screen shows at most their room.
    m_nFunctionalIdCount = std::min(m_nFunctionalIdCount, m_pFunctionalIds != nullptr ? kListRoom : 0u);
    m_nFuncReadCount =
        std::min(m_nFuncReadCount, m_pFuncReadIds != nullptr && m_pFuncReadData != nullptr ? kListRoom : 0u);
    m_pFuncIdList->clear();
    for (uint32_t k = 0; k < m_nFunctionalIdCount; ++k)
        m_pFuncIdList->addItem(HexByteText(m_pFunctionalIds[k]));
    m_pFuncReadList->setRowCount(0);
    for (uint32_t k = 0; k < m_nFuncReadCount; ++k)
        AppendReadRow(HexByteText(m_pFuncReadIds[k]), HexByteText(m_pFuncReadData[k]));
    g_bHexEntryMode = 1;
}

void CJ1850AdvCfgHbcc::EnableIdControls(bool enable)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_pNodeIdEdit, m_pFuncIdEdit, m_pReadIdEdit, m_pReadDataEdit, m_pFuncIdList,
                                          m_pFuncReadList, m_pAddId, m_pDeleteId, m_pAddRead, m_pDeleteRead})
        w->setEnabled(enable);
}

void CJ1850AdvCfgHbcc::ShowNodeId()
{
    m_pNodeIdEdit->setText(HexByteText(m_nNodeId));
}

void CJ1850AdvCfgHbcc::AppendReadRow(const QString &id, const QString &data)
{
    const int row = m_pFuncReadList->rowCount();
    m_pFuncReadList->insertRow(row);
    auto *idItem = new QTableWidgetItem(id);
    auto *dataItem = new QTableWidgetItem(data);
    idItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dataItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pFuncReadList->setItem(row, 0, idItem);
    m_pFuncReadList->setItem(row, 1, dataItem);
}

void CJ1850AdvCfgHbcc::OnNode()
{
    m_nChannelMode = 1;
    EnableIdControls(true);
    ShowNodeId();
}

void CJ1850AdvCfgHbcc::OnMonitor()
{
    m_nChannelMode = 0;
    EnableIdControls(false);
}

void CJ1850AdvCfgHbcc::OnChangeNodeId()
{
    const QString text = m_pNodeIdEdit->text();
    if (!text.isEmpty())
        m_nNodeId = HexPrefix(text);
}

void CJ1850AdvCfgHbcc::OnAddId()
{
    if (m_nFunctionalIdCount >= kMaxEntries || m_pFunctionalIds == nullptr) {
        platform::MessageService::ShowId(kMsgTooManyIds);
        return;
    }
    const QString typed = m_pFuncIdEdit->text().trimmed();
    if (typed.isEmpty()) {
        platform::MessageService::ShowId(kMsgBlankId);
        return;
    }
    const uint32_t value = HexPrefix(typed);
    const QString text = HexByteText(value);
    bool duplicate = false;
    for (int k = 0; k < m_pFuncIdList->count(); ++k)
        duplicate = duplicate || m_pFuncIdList->item(k)->text().compare(text, Qt::CaseInsensitive) == 0;
    if (duplicate) {
        platform::MessageService::ShowId(kMsgDuplicateId);
    } else {
        m_pFunctionalIds[m_nFunctionalIdCount++] = value;
        m_pFuncIdList->addItem(text);
    }
    m_pFuncIdEdit->clear();
}

void CJ1850AdvCfgHbcc::OnDeleteId()
{
    const int sel = m_pFuncIdList->currentRow();
    if (sel < 0 || m_pFuncIdList->currentItem() == nullptr || !m_pFuncIdList->currentItem()->isSelected() ||
        uint32_t(sel) >= m_nFunctionalIdCount) {
        platform::MessageService::ShowId(kMsgSelectId);
        return;
    }
    delete m_pFuncIdList->takeItem(sel);
    for (uint32_t k = uint32_t(sel); k + 1 < m_nFunctionalIdCount; ++k)
        m_pFunctionalIds[k] = m_pFunctionalIds[k + 1];
    --m_nFunctionalIdCount;
    m_pFuncIdEdit->clear();
}

void CJ1850AdvCfgHbcc::OnAddFuncRead()
{
    const QString typedId = m_pReadIdEdit->text().trimmed();
    const QString typedData = m_pReadDataEdit->text().trimmed();
    if (typedId.isEmpty() && typedData.isEmpty()) {
        platform::MessageService::ShowId(kMsgBlankReadIdAndData);
        return;
    }
    if (typedId.isEmpty()) {
        platform::MessageService::ShowId(kMsgBlankReadId);
        return;
    }
    if (typedData.isEmpty()) {
        platform::MessageService::ShowId(kMsgBlankReadData);
        return;
    }
    if (m_nFuncReadCount >= kMaxEntries || m_pFuncReadIds == nullptr || m_pFuncReadData == nullptr) {
        platform::MessageService::ShowId(kMsgTooManyIds);
        return;
    }
    const uint32_t id = HexPrefix(typedId);
    const uint32_t data = HexPrefix(typedData);
    const QString idText = HexByteText(id);
    bool duplicate = false;
    for (int r = 0; r < m_pFuncReadList->rowCount(); ++r)
        duplicate = duplicate || m_pFuncReadList->item(r, 0)->text() == idText;
    if (duplicate) {
        platform::MessageService::ShowId(kMsgDuplicateReadId);
    } else {
        m_pFuncReadIds[m_nFuncReadCount] = id;
        m_pFuncReadData[m_nFuncReadCount] = data;
        ++m_nFuncReadCount;
        AppendReadRow(idText, HexByteText(data));
    }
    m_pReadIdEdit->clear();
    m_pReadDataEdit->clear();
}

void CJ1850AdvCfgHbcc::OnDeleteFuncRead()
{
    int first = -1;
    const QList<QTableWidgetSelectionRange> ranges = m_pFuncReadList->selectedRanges();
    for (const QTableWidgetSelectionRange &r : ranges)
        if (first < 0 || r.topRow() < first)
            first = r.topRow();
    if (m_nFuncReadCount == 0 || first < 0 || uint32_t(first) >= m_nFuncReadCount) {
        platform::MessageService::ShowId(kMsgSelectReadId);
        return;
    }
    m_pFuncReadList->removeRow(first);
    for (uint32_t k = uint32_t(first); k + 1 < m_nFuncReadCount; ++k) {
        m_pFuncReadIds[k] = m_pFuncReadIds[k + 1];
        m_pFuncReadData[k] = m_pFuncReadData[k + 1];
    }
    --m_nFuncReadCount;
}

void CJ1850AdvCfgHbcc::accept()
{
    bool chosen = false;
    for (uint32_t k = 0; k < 4; ++k)
        if (m_apRate[k]->isChecked()) {
            m_nBusRate = k;
            m_dBusRate = kRates[k];
            chosen = true;
        }
    if (!chosen) {
        platform::MessageService::Show(tr("Select a Bus Rate."), platform::MsgOk);
        return;
    }
    QDialog::accept();
}

bool CJ1850AdvCfgHbcc::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
    return true;
}

void CJ1850AdvCfgHbcc::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(event);
}
