#include "channels/ui/CanConfig.h"

#include "app/DeviceAndChannelState.h"
#include "channels/ChannelConfigApply.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/ui/StatusView.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CCANConfig::CCANConfig(CanConfigWork &work, QWidget *parent) : QDialog(parent), m_work(work)
{
    setObjectName(QStringLiteral("CCANConfig"));
    setWindowTitle(platform::ResString(64920));
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(platform::ResString(64921)), 0, 1);
    grid->addWidget(new QLabel(platform::ResString(64922)), 0, 2);
    grid->addWidget(new QLabel(platform::ResString(64923)), 0, 3);
    for (int i = 0; i < 12; ++i) {
        const bool present = (hw.nChannelPresentMask & (1u << i)) != 0;
        const uint8_t card = hw.abCardType[i];
        m_apTick[i] = new QCheckBox(QStringLiteral("CH#%1").arg(i + 1), this);
        m_apTick[i]->setChecked(present && work.m_ChannelWork[i].bEnabled != 0);
        m_apTick[i]->setEnabled(present);
        m_apCard[i] =
            new QLabel(present ? QStringLiteral("0x%1").arg(card, 2, 16, QLatin1Char('0')).toUpper() : QString(), this);
        m_apName[i] =
            new QLineEdit(g_astrChannelNames[i] == DefaultChannelName(i) ? QString() : g_astrChannelNames[i], this);
        m_apName[i]->setMaxLength(12);
        m_apName[i]->setPlaceholderText(DefaultChannelName(i));
        m_apRate[i] = new QLineEdit(QString::asprintf("%.3f", work.m_ChannelWork[i].dCurrentBitRate), this);
        auto *validator = new QDoubleValidator(0.0, 1000.0, 3, m_apRate[i]);
        validator->setLocale(QLocale::c());
        m_apRate[i]->setValidator(validator);
        m_apRate[i]->setEnabled(present && IsCanCard(card));
        grid->addWidget(m_apTick[i], i + 1, 0);
        grid->addWidget(m_apCard[i], i + 1, 1);
        grid->addWidget(m_apName[i], i + 1, 2);
        grid->addWidget(m_apRate[i], i + 1, 3);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCANConfig::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCANConfig::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    m_work.m_bCancelled = 0;
}

void CCANConfig::ReadRows(ChannelConfigInput *in) const
{
    for (int i = 0; i < 12; ++i) {
        in->abTicked[i] = m_apTick[i]->isChecked() ? 1 : 0;
        in->astrNames[i] = m_apName[i]->text();
        in->adBusRate[i] = QLocale::c().toDouble(m_apRate[i]->text());
    }
}

void CCANConfig::accept()
{
    ChannelConfigInput in;
    ReadRows(&in);
    const bool accepted = ApplyChannelConfiguration(in, m_work);
    for (int i = 0; i < 12; ++i)
        if (m_apName[i]->text().trimmed() != in.astrNames[i]) {
            m_apName[i]->setText(in.astrNames[i]);
            if (in.astrNames[i].isEmpty())
                m_apName[i]->setFocus();
        }
    if (!accepted)
        return; // a refused name keeps the dialog open
    if (auto *status = dynamic_cast<CStatusView *>(CViewMgr::GetInstance()->m_pStatusView))
        status->FillChannelCombo();
    m_work.m_bCancelled = 0;
    QDialog::accept();
}

void CCANConfig::reject()
{
    m_work.m_bCancelled = 1;
    QDialog::reject();
}

void RegisterChannelConfiguration()
{
    SetCanConfigRunner([](CanConfigWork &work) {
        CCANConfig dlg(work);
        dlg.exec();
    });
}

bool ApplyChannelConfigurationSilently()
{
    bool applied = false;
    SetCanConfigRunner([&applied](CanConfigWork &work) {
        ChannelConfigInput in;
        for (int i = 0; i < 12; ++i) {
            in.abTicked[i] = work.m_ChannelWork[i].bEnabled;
            in.astrNames[i] = g_astrChannelNames[i] == DefaultChannelName(i) ? QString() : g_astrChannelNames[i];
            in.adBusRate[i] = work.m_ChannelWork[i].dCurrentBitRate;
        }
        applied = ApplyChannelConfiguration(in, work);
        work.m_bCancelled = applied ? 0 : 1;
    });
    OnHardwareConfiguration();
    RegisterChannelConfiguration();
    return applied;
}
