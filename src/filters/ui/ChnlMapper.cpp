#include "filters/ui/ChnlMapper.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/CoolListCtrl.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "platform/ResString.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

CChnlMapper::CChnlMapper(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CChnlMapper"));
    setWindowTitle(tr("Map Channels"));
    m_lstMap = new CCoolListCtrl(this);
    framework::SetControlId(m_lstMap, 2293);
    auto *box = new QDialogButtonBox(this);
    m_pOk = box->addButton(QDialogButtonBox::Ok);
    m_pCancel = box->addButton(QDialogButtonBox::Cancel);
    framework::SetControlId(m_pOk, 1);
    framework::SetControlId(m_pCancel, 2);
    connect(box, &QDialogButtonBox::accepted, this, &CChnlMapper::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CChnlMapper::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lstMap);
    layout->addWidget(box);
    resize(340, 260);
}

CChnlMapper::~CChnlMapper() = default;

int CChnlMapper::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? kIdOk : 0;
}

void CChnlMapper::AppendRow(const QString &channel, const QString &protocol)
{
    const int row = m_lstMap->rowCount();
    m_lstMap->insertRow(row);
    m_lstMap->SetCellText(row, 0, channel);
    m_lstMap->SetCellText(row, 1, protocol);
    m_lstMap->SetCellText(row, 2, QString());
}

bool CChnlMapper::OnInitDialog()
{
    // Each column is 9 pixels (of the layout font) wide per character of its title.
    const QString titles[3] = {platform::ResString(63504), platform::ResString(63501), platform::ResString(64039)};
    m_lstMap->clear();
    m_lstMap->setRowCount(0);
    m_lstMap->setColumnCount(3);
    for (int i = 0; i < 3; ++i) {
        auto *head = new QTableWidgetItem(titles[i]);
        head->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_lstMap->setHorizontalHeaderItem(i, head);
        m_lstMap->setColumnWidth(i, framework::FittedColumnWidth(m_lstMap, i, {9 * int(titles[i].size()), {}}));
    }
    // The list is as wide as its columns, so that a click in the last one scrolls nothing sideways.
    int width = 2 * m_lstMap->frameWidth() + m_lstMap->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < 3; ++i)
        width += m_lstMap->columnWidth(i);
    m_lstMap->setMinimumWidth(width);
    m_lstMap->setShowGrid(true);
    m_lstMap->setSelectionBehavior(QAbstractItemView::SelectRows);

    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    m_astrChannelProtocols.clear();
    for (int c = 0; c < kSize; ++c) {
        QStringList names;
        for (int p = 0; p < kSize; ++p) {
            if ((m_abyMap[c][p] & 1) == 0)
                continue;
            const QString name = sfp->GetProtocolName(p);
            AppendRow(QString::asprintf("%d", c), name);
            names << name;
        }
        if (!names.isEmpty())
            m_astrChannelProtocols << names.join(QStringLiteral(", "));
    }

    if (COzmGlobalsMgr::GetInstance()->m_bInFilterTable != 0) {
        for (int r = 0; r < m_lstMap->rowCount(); ++r) {
            const QString channel = m_lstMap->CellText(r, 0);
            if (m_astrRowChannels.isEmpty() || m_astrRowChannels.last() != channel)
                m_astrRowChannels << channel;
        }
        m_lstMap->setRowCount(0);
        for (int k = 0; k < m_astrRowChannels.size() && k < m_astrChannelProtocols.size(); ++k)
            AppendRow(m_astrRowChannels[k], m_astrChannelProtocols[k]);
    }
    return true;
}

void CChnlMapper::OnOK()
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const int channelCount = TheApp().m_nChannelCount;
    for (int r = 0; r < m_lstMap->rowCount(); ++r) {
        bool ok = false;
        const int c = m_lstMap->CellText(r, 0).toInt(&ok, 10);
        const int p = sfp->GetProtocolCode(m_lstMap->CellText(r, 1));
        const QString mapped = m_lstMap->CellText(r, 2);
        m_astrMappedChannels << mapped;
        if (mapped.isEmpty() || !ok || c < 0 || c >= kSize || p < 0 || p >= kSize)
            continue;
        // A name that is not in the channel table maps to no channel (its number would be past the last one).
        const int n = sfp->GetChannelNumber(mapped);
        if (n < 1 || n > channelCount || n > 127)
            continue;
        m_abyMap[c][p] = uint8_t(m_abyMap[c][p] | (n << 1));
    }
    QDialog::accept();
}

void CChnlMapper::accept()
{
    OnOK();
}

bool CChnlMapper::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(m_bFromFilterTable != 0 ? QStringLiteral("45") : QStringLiteral("11"));
    return false;
}

void CChnlMapper::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
