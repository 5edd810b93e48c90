#include "diagnostics/iso/ui/IsoDtcPages.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace {
CDiagGlobalsMgr *Diag()
{
    return CDiagGlobalsMgr::GetInstance();
}

// The list's lines in the order of a sorted drop-down list.
void FillSorted(QComboBox *list, const QStringList &lines)
{
    QStringList sorted = lines;
    sorted.sort(Qt::CaseInsensitive);
    list->clear();
    list->addItems(sorted);
}

constexpr uint32_t kParamSets = CISODiagSID19::kReportTypes;
} // namespace

// ---- ReadDTCInformation

CISODiagSID19DLG::CISODiagSID19DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("Response Required"));
    Place(m_chkResponseRequired, 3, 10, 90, 10);
    auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Sub-&Function"), this);
    Place(label, 3, 30, 50, 8);
    m_cbSubFunction = new QComboBox(this);
    Place(m_cbSubFunction, 60, 28, 160, 80);
    label->setBuddy(m_cbSubFunction);
    QWidget *previous = m_cbSubFunction;
    setTabOrder(m_chkResponseRequired, m_cbSubFunction);
    for (int k = 0; k < 4; ++k) {
        m_astParameter[k] = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Parameter%1").arg(k + 1), this);
        Place(m_astParameter[k], 20, 55 + 20 * k, 120, 8);
        // The boxes keep their rejected-key message and take the entry mode the setup dialog set.
        m_aedParameter[k] = MakeByteBox(2);
        Place(m_aedParameter[k], 150, 53 + 20 * k, 30, 12);
        setTabOrder(previous, m_aedParameter[k]);
        previous = m_aedParameter[k];
    }
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    setTabOrder(previous, m_chkTesterPresent);
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    FillFromService();
    connect(m_cbSubFunction, &QComboBox::activated, this, [this](int) { OnSelchangeSubFunction(); });
}

void CISODiagSID19DLG::FillFromService()
{
    CISODiagSID19 *s = Diag()->m_pISODiagSID19;
    if (s == nullptr)
        return;
    for (uint32_t ss = 0; ss < kParamSets; ++ss)
        for (int pp = 0; pp < 4; ++pp)
            m_astrValues[ss][pp] = s->m_aParamSets[ss].astrValue[pp];
    m_chkResponseRequired->setChecked(s->m_bResponseRequired != 0);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    FillSorted(m_cbSubFunction, s->m_astrSubFunctions);
    const uint32_t type = s->m_bySubFunction & 0x7F;
    SelectLine(m_cbSubFunction, type);
    m_nShownSubFunction = type;
    ShowSubFunctionParameters(type);
}

void CISODiagSID19DLG::ShowParameterControls(uint32_t subFunction, bool hideFirst)
{
    CISODiagSID19 *s = Diag()->m_pISODiagSID19;
    if (hideFirst) {
        for (int k = 0; k < 4; ++k) {
            m_astParameter[k]->setVisible(false);
            m_aedParameter[k]->setVisible(false);
        }
    }
    if (subFunction == 0 || subFunction >= kParamSets || s == nullptr)
        return;
    for (uint32_t k = 0; k < s->m_aParamSets[subFunction].nCount; ++k) {
        m_astParameter[k]->setVisible(true);
        m_aedParameter[k]->setVisible(true);
    }
}

void CISODiagSID19DLG::ShowSubFunctionParameters(uint32_t subFunction)
{
    ShowParameterControls(subFunction, true);
    CISODiagSID19 *s = Diag()->m_pISODiagSID19;
    if (subFunction >= kParamSets || s == nullptr)
        return;
    const SubFunctionParamSet &set = s->m_aParamSets[subFunction];
    for (uint32_t k = 0; k < set.nCount; ++k) {
        m_astParameter[k]->setText(set.astrName[k]);
        m_aedParameter[k]->setText(m_astrValues[subFunction][k]);
    }
}

void CISODiagSID19DLG::KeepParameterValues(uint32_t subFunction)
{
    CISODiagSID19 *s = Diag()->m_pISODiagSID19;
    if (subFunction >= kParamSets || s == nullptr)
        return;
    for (uint32_t k = 0; k < s->m_aParamSets[subFunction].nCount; ++k)
        m_astrValues[subFunction][k] = m_aedParameter[k]->text();
}

void CISODiagSID19DLG::OnSelchangeSubFunction()
{
    KeepParameterValues(m_nShownSubFunction);
    uint32_t type = 0;
    if (!SelectedCode(m_cbSubFunction, &type))
        type = 0;
    ShowSubFunctionParameters(type);
    m_nShownSubFunction = type;
}

bool CISODiagSID19DLG::StoreToService()
{
    CISODiagSID19 *s = Diag()->m_pISODiagSID19;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->m_bResponseRequired = m_chkResponseRequired->isChecked() ? 1 : 0;
    uint32_t type = 0;
    if (SelectedCode(m_cbSubFunction, &type))
        s->m_bySubFunction = s->m_bResponseRequired != 0 ? uint8_t(type & 0x7F) : uint8_t(type | 0x80);
    KeepParameterValues(s->m_bySubFunction & 0x7F);
    // The values kept by changes of the report type reach the service here, never before.
    for (uint32_t ss = 0; ss < kParamSets; ++ss)
        for (uint32_t pp = 0; pp < s->m_aParamSets[ss].nCount; ++pp)
            s->m_aParamSets[ss].astrValue[pp] = m_astrValues[ss][pp];
    s->m_bWithParameters = true;
    s->RebuildRequest();
    return true;
}

// ---- ControlDTCSetting

CISODiagSID85DLG::CISODiagSID85DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 3, 10, 90, 10);
    auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&DTC Setting Type"), this);
    Place(label, 3, 30, 60, 8);
    m_cbSettingType = new QComboBox(this);
    Place(m_cbSettingType, 70, 28, 150, 80);
    label->setBuddy(m_cbSettingType);
    auto *group =
        new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "&DTC Setting Control Option Record in Hex"), this);
    Place(group, 3, 48, 222, 90);
    m_edOptionRecord = MakeRecordBox();
    Place(m_edOptionRecord, 9, 60, 208, 72);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    setTabOrder(m_chkResponseRequired, m_cbSettingType);
    setTabOrder(m_cbSettingType, m_edOptionRecord);
    setTabOrder(m_edOptionRecord, m_chkTesterPresent);
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID85DLG::FillFromService()
{
    CISODiagSID85 *s = Diag()->m_pISODiagSID85;
    if (s == nullptr)
        return;
    m_chkResponseRequired->setChecked(s->m_bResponseRequired != 0);
    FillSorted(m_cbSettingType, s->m_astrSubFunctions);
    SelectLine(m_cbSettingType, s->m_bySubFunction & 0x7F);
    SetBoxText(m_edOptionRecord, s->Settings().Find("DTCSettingCtlOptRec")->text);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
}

bool CISODiagSID85DLG::StoreToService()
{
    CISODiagSID85 *s = Diag()->m_pISODiagSID85;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    s->m_bResponseRequired = m_chkResponseRequired->isChecked() ? 1 : 0;
    uint32_t type = s->m_bySubFunction;
    if (m_cbSettingType->currentIndex() >= 0) {
        uint32_t v = 0;
        if (platform::ScanHexX(m_cbSettingType->currentText().left(2), &v))
            type = v;
    }
    s->m_bySubFunction = s->m_bResponseRequired != 0 ? uint8_t(type & 0x7F) : uint8_t(type | 0x80);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (!CheckHexBox(m_edOptionRecord))
        return false;
    const QString text = BoxText(m_edOptionRecord);
    if (!CheckRequestLength(m_edOptionRecord, 2 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("DTCSettingCtlOptRec")->text = text;
    s->m_bRecordInRequest = true;
    s->RebuildRequest();
    return true;
}
