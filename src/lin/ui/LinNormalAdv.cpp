#include "lin/ui/LinNormalAdv.h"

#include "framework/OzmSFPMgr.h"
#include "lin/LinBusRates.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ClinNormalAdv::ClinNormalAdv(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClinNormalAdv"));
    setWindowTitle(tr("Advanced Configuration"));
    m_pBaudRate = new QComboBox(this);
    for (const LinBusRate &rate : kLinBusRates)
        m_pBaudRate->addItem(QString::fromLatin1(rate.text), rate.bitsPerSecond);
    auto *modeBox = new QGroupBox(tr("Channel Mode"), this);
    m_pAuto = new QRadioButton(tr("&Auto"), modeBox);
    m_pSlave = new QRadioButton(tr("&Slave"), modeBox);
    m_pMaster = new QRadioButton(tr("&Master"), modeBox);
    auto *modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(m_pAuto);
    modeLayout->addWidget(m_pSlave);
    modeLayout->addWidget(m_pMaster);
    connect(m_pBaudRate, &QComboBox::currentIndexChanged, this, &ClinNormalAdv::OnSelchangeBaudRate);

    auto *form = new QFormLayout;
    form->addRow(tr("Bus Rate (Kbps)"), m_pBaudRate);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClinNormalAdv::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ClinNormalAdv::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(modeBox);
    layout->addWidget(buttons);
}

int ClinNormalAdv::DoModal()
{
    OnInitDialog();
    return exec();
}

void ClinNormalAdv::OnInitDialog()
{
    {
        const QSignalBlocker quiet(m_pBaudRate);
        m_pBaudRate->setCurrentIndex(m_pBaudRate->findData(int32_t(m_nBaudRate)));
    }
    for (QRadioButton *r : {m_pAuto, m_pSlave, m_pMaster}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Only Auto can be chosen; a stored Slave or Master mode is shown as it is.
    m_pSlave->setEnabled(false);
    m_pMaster->setEnabled(false);
    switch (m_nChannelMode) {
    case 0: m_pAuto->setChecked(true); break;
    case 1:
    case 3: m_pSlave->setChecked(true); break;
    case 2:
    case 4: m_pMaster->setChecked(true); break;
    default: break;
    }
}

void ClinNormalAdv::OnSelchangeBaudRate()
{
    const int sel = m_pBaudRate->currentIndex();
    if (sel >= 0)
        m_nBaudRate = uint32_t(m_pBaudRate->itemData(sel).toInt());
}

void ClinNormalAdv::accept()
{
    if (m_pAuto->isChecked())
        m_nChannelMode = 0;
    else if (m_pSlave->isChecked())
        m_nChannelMode = 1;
    else if (m_pMaster->isChecked())
        m_nChannelMode = 2;
    QDialog::accept();
}

bool ClinNormalAdv::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", kHelpTopic));
    return false;
}

void ClinNormalAdv::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
