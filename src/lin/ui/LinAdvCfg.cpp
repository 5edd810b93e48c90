#include "lin/ui/LinAdvCfg.h"

#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CLinAdvCfg::CLinAdvCfg(uint32_t channel, QWidget *parent) : QDialog(parent), m_nChannel(channel < 12 ? channel : 0)
{
    setObjectName(QStringLiteral("CLinAdvCfg"));
    setWindowTitle(tr("Advanced Configuration"));
    m_pBusRate = new QLineEdit(this);
    auto *modeBox = new QGroupBox(tr("Channel Mode"), this);
    m_pAuto = new QRadioButton(tr("Auto"), modeBox);
    m_pSlave = new QRadioButton(tr("Slave"), modeBox);
    m_pMaster = new QRadioButton(tr("Master"), modeBox);
    auto *modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(m_pAuto);
    modeLayout->addWidget(m_pSlave);
    modeLayout->addWidget(m_pMaster);
    auto *form = new QFormLayout;
    form->addRow(tr("Bus Rate (Kbps)"), m_pBusRate);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLinAdvCfg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLinAdvCfg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(modeBox);
    layout->addWidget(buttons);
}

int CLinAdvCfg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CLinAdvCfg::OnInitDialog()
{
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    m_pBusRate->setText(QString::asprintf("%.3f", hw.anLinBaud[m_nChannel] / 1000.0));
    m_nChannelMode = hw.abLinMode[m_nChannel];
    m_pAuto->setChecked(m_nChannelMode == 0);
    m_pSlave->setChecked(m_nChannelMode == 1);
    m_pMaster->setChecked(m_nChannelMode == 2);
}

void CLinAdvCfg::accept()
{
    const QString text = m_pBusRate->text().trimmed();
    bool ok = false;
    const double kbps = text.toDouble(&ok);
    if (!ok || !(kbps >= kLowestKbps && kbps <= kHighestKbps)) {
        platform::MessageService::Show(tr("Enter the Bus Rate within the range 1 - 20 Kbps"));
        m_pBusRate->setFocus();
        return;
    }
    g_fLinBaudRate = float(kbps * 1000.0);
    TheApp().m_aLinEmulation[m_nChannel].BusRate = text;
    if (m_pAuto->isChecked())
        m_nChannelMode = 0;
    else if (m_pSlave->isChecked())
        m_nChannelMode = 1;
    else if (m_pMaster->isChecked())
        m_nChannelMode = 2;
    g_bLinSetupChanged = 1;
    QDialog::accept();
}
