#include "diagnostics/obd/ui/J1850DiagSID5DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ObdPageParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

CJ1850DiagSID5 *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pJ1850DiagSID5;
}

using obdpage::J1850Ini;
using obdpage::LeadingByte;
using obdpage::SelectBeginning;

QString GroupLabel(int g)
{
    return obdpage::GroupLabel(J1850Ini(), "Test ID ", "Test ID", g);
}

} // namespace

CJ1850DiagSID5DLG::CJ1850DiagSID5DLG(QWidget *parent) : CObdSetupPage(parent)
{
    QGroupBox *launch = obdpage::MakeStepBox(this, tr("Launch Selected Request"), tr("Step1: &Supported TIDs"),
                                             tr("Step2: &Read TID Values"), &m_rbStep1, &m_rbStep2);
    auto *location = new QGroupBox(tr("Sensor Location"), this);
    m_rbPid1D = new QRadioButton(tr("PID 1&D Supported"), location);
    m_rbPid13 = new QRadioButton(tr("PID 1&3 Supported"), location);
    auto *locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(m_rbPid13);
    locationLayout->addWidget(m_rbPid1D);
    // The sensor layout: a second exclusive group beside the step's.
    auto *layouts = new QButtonGroup(this);
    layouts->addButton(m_rbPid13);
    layouts->addButton(m_rbPid1D);
    m_tab = new QTabBar(this);
    auto *testIdLabel = new QLabel(tr("Test IDs"), this);
    m_cbTestId = new QComboBox(this);
    auto *sensorLabel = new QLabel(tr("O2 Sensor Number"), this);
    m_cbSensor = new QComboBox(this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(launch, 0, 0);
    grid->addWidget(location, 0, 1);
    grid->addWidget(m_tab, 1, 0, 1, 2);
    grid->addWidget(testIdLabel, 2, 0);
    grid->addWidget(m_cbTestId, 2, 1);
    grid->addWidget(sensorLabel, 3, 0);
    grid->addWidget(m_cbSensor, 3, 1);

    for (QWidget *w :
         std::initializer_list<QWidget *>{m_rbStep1, m_rbStep2, m_rbPid1D, m_rbPid13, m_tab, m_cbTestId, m_cbSensor})
        WatchKeys(w);
    connect(m_rbPid13, &QRadioButton::clicked, this, [this] { OnPid13Supported(); });
    connect(m_rbPid1D, &QRadioButton::clicked, this, [this] { OnPid1DSupported(); });

    m_nGroupSel = 0;
    m_nTestIdSel = 0;
    InsertTabs();
    LoadSelectionTexts();
    FillFromService();
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnTabSelChange(); });
}

void CJ1850DiagSID5DLG::InsertTabs()
{
    m_tab->addTab(tr("Supported TIDs"));
    m_tab->addTab(tr("Read TID Values"));
}

void CJ1850DiagSID5DLG::LoadSelectionTexts()
{
    m_astrSupQueryTexts.clear();
    const CJ1850DiagSID5 *s = Service();
    if (s != nullptr && s->m_abSupReq.size() > 1)
        m_astrSupQueryTexts.append(GroupLabel(s->m_abSupReq[1] / 32));
}

void CJ1850DiagSID5DLG::FillGroupCombo()
{
    m_cbTestId->clear();
    for (int g = 0; g < 8; ++g)
        m_cbTestId->addItem(GroupLabel(g));
    m_cbTestId->setCurrentIndex(m_nGroupSel);
}

void CJ1850DiagSID5DLG::FillTestIdCombo()
{
    m_cbTestId->clear();
    const CISODiagSID1 *mode01 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    // Test ids are offered once an ECU answered mode 05 on the channel.
    if (!obdpage::ModeAnswered(mode01 != nullptr ? mode01->m_PhysicalRequest.nChannel : 0, 4))
        return;
    const platform::PrivateProfile ini = J1850Ini();
    const int groups = ini.GetInt(QStringLiteral("Supported TestID definition"), QStringLiteral("NoOfSupHexVal"), 0);
    for (int g = 0; g < std::min(groups, 8); ++g)
        for (int pos = 1; pos <= 31; ++pos)
            m_cbTestId->addItem(diagtext::ReadText(ini, QString::asprintf("Test ID %02X", g * 0x20),
                                                   QString::asprintf("BIT%02d", pos), ""));
    m_cbTestId->setCurrentIndex(m_nTestIdSel);
}

void CJ1850DiagSID5DLG::FillSensorCombo(int layout)
{
    m_cbSensor->clear();
    if (layout != 0x13 && layout != 0x1D)
        return;
    const platform::PrivateProfile ini = J1850Ini();
    const QString section = layout == 0x13 ? QStringLiteral("O2Sensor - If PID$13Supported")
                                           : QStringLiteral("O2Sensor - If PID$1DSupported");
    const int n = ini.GetInt(section, QStringLiteral("NUM_OF_SENSORS"), 0);
    for (int i = 0; i < n; ++i)
        m_cbSensor->addItem(diagtext::ReadText(ini, section, QString::asprintf("BIT%d", i), "").left(254));
    const CJ1850DiagSID5 *s = Service();
    if (s != nullptr && s->m_abSupReq.size() > 2)
        SelectBeginning(m_cbSensor, QString::asprintf("%02X", s->m_abSupReq[2]));
}

void CJ1850DiagSID5DLG::FillFromService()
{
    {
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(0);
    }
    FillGroupCombo();
    if (!m_astrSupQueryTexts.isEmpty())
        SelectBeginning(m_cbTestId, m_astrSupQueryTexts.front());
    const CJ1850DiagSID5 *s = Service();
    const bool step1 = s == nullptr || s->m_nRequestKind == 0;
    m_rbStep1->setChecked(step1);
    m_rbStep2->setChecked(!step1);
    const bool pid13 = s == nullptr || s->m_bPid13Supported != 0;
    m_nO2LocationPid = pid13 ? 0x13 : 0x1D;
    m_rbPid13->setChecked(pid13);
    m_rbPid1D->setChecked(!pid13);
    FillSensorCombo(m_nO2LocationPid);
}

void CJ1850DiagSID5DLG::OnTabSelChange()
{
    if (m_tab->currentIndex() == 0) {
        m_nTestIdSel = m_cbTestId->currentIndex();
        FillGroupCombo();
        m_nGroupSel = m_cbTestId->currentIndex();
    } else {
        m_nGroupSel = m_cbTestId->currentIndex();
        FillTestIdCombo();
        m_nTestIdSel = m_cbTestId->currentIndex();
    }
}

void CJ1850DiagSID5DLG::OnPid13Supported()
{
    m_nO2LocationPid = 0x13;
    FillSensorCombo(0x13);
    m_cbSensor->setCurrentIndex(m_cbSensor->count() > 0 ? 0 : -1);
}

void CJ1850DiagSID5DLG::OnPid1DSupported()
{
    m_nO2LocationPid = 0x1D;
    FillSensorCombo(0x1D);
    m_cbSensor->setCurrentIndex(m_cbSensor->count() > 0 ? 0 : -1);
}

bool CJ1850DiagSID5DLG::StoreToService()
{
    CJ1850DiagSID5 *s = Service();
    if (s == nullptr)
        return true;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    s->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
    s->m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    s->m_PhysicalRequest.nId = diag->m_nPhyslAddr;
    s->m_FunctionalRequest.nId = diag->m_nFunctAddr;
    obdpage::StoreStep(s, m_rbStep1, m_rbStep2);
    if (s->m_abSupReq.empty())
        s->m_abSupReq.assign(1, 0x05);
    s->m_abSupReq[0] = 0x05;
    uint8_t testId = 0;
    if (m_cbTestId->currentIndex() < 0 || !LeadingByte(m_cbTestId->currentText(), &testId))
        return true;
    // The sensor number stays as stored without a sensor, or with a label that does not begin with it.
    uint8_t sensor = s->m_abSupReq.size() > 2 ? s->m_abSupReq[2] : 0;
    if (m_cbSensor->currentIndex() >= 0)
        LeadingByte(m_cbSensor->currentText(), &sensor);
    s->m_abSupReq = {0x05, testId, sensor};
    s->m_abPidReq = {0x05, testId, sensor};
    s->m_bPid13Supported = m_rbPid13->isChecked() ? 1 : 0;
    return true;
}

QWidget *CJ1850DiagSID5DLG::FirstInputControl() const
{
    return m_rbStep1;
}

QWidget *CJ1850DiagSID5DLG::LastInputControl() const
{
    return m_cbSensor;
}
