#include "channels/ui/J1850AdvCfgDlc.h"

#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

CJ1850AdvCfgDlc::CJ1850AdvCfgDlc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CJ1850AdvCfgDlc"));
    setWindowTitle(tr("Advanced Configuration"));
    auto *rateBox = new QGroupBox(tr("Bus Rate"), this);
    m_pRate10 = new QRadioButton(tr("10.4 (Kbps)"), rateBox);
    m_pRate41 = new QRadioButton(tr("41.6 (Kbps)"), rateBox);
    auto *rateLayout = new QVBoxLayout(rateBox);
    rateLayout->addWidget(m_pRate10);
    rateLayout->addWidget(m_pRate41);
    auto *protocolBox = new QGroupBox(tr("Protocol"), this);
    m_pProtocol1H = new QRadioButton(tr("J1850 - 1H ( VPWM )"), protocolBox);
    m_pProtocol3H = new QRadioButton(tr("J1850 - 3H ( VPWM )"), protocolBox);
    auto *protocolLayout = new QVBoxLayout(protocolBox);
    protocolLayout->addWidget(m_pProtocol1H);
    protocolLayout->addWidget(m_pProtocol3H);
    auto *groups = new QHBoxLayout;
    groups->addWidget(rateBox);
    groups->addWidget(protocolBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CJ1850AdvCfgDlc::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CJ1850AdvCfgDlc::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

int CJ1850AdvCfgDlc::DoModal()
{
    OnInitDialog();
    return exec();
}

void CJ1850AdvCfgDlc::OnInitDialog()
{
    // Radios of one group box exclude each other; an unknown value leaves them all clear.
    for (QRadioButton *r : {m_pRate10, m_pRate41, m_pProtocol1H, m_pProtocol3H}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    if (m_nBusRate == 0)
        m_pRate10->setChecked(true);
    else if (m_nBusRate == 1)
        m_pRate41->setChecked(true);
    if (m_nProtocol == 1)
        m_pProtocol1H->setChecked(true);
    else if (m_nProtocol == 3)
        m_pProtocol3H->setChecked(true);
}

void CJ1850AdvCfgDlc::accept()
{
    if (!m_pRate10->isChecked() && !m_pRate41->isChecked()) {
        platform::MessageService::Show(tr("Select a Bus Rate."), platform::MsgOk);
        return;
    }
    if (m_pRate10->isChecked()) {
        m_nBusRate = 0;
        m_dBusRate = 10.4;
    } else if (m_pRate41->isChecked()) {
        m_nBusRate = 1;
        m_dBusRate = 41.6;
    }
    if (m_pProtocol1H->isChecked())
        m_nProtocol = 1;
    else if (m_pProtocol3H->isChecked())
        m_nProtocol = 3;
    QDialog::accept();
}

bool CJ1850AdvCfgDlc::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
    return true;
}

void CJ1850AdvCfgDlc::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(event);
}
