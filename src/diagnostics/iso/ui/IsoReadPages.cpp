#include "diagnostics/iso/ui/IsoReadPages.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace {
CDiagGlobalsMgr *Diag()
{
    return CDiagGlobalsMgr::GetInstance();
}
// A group box's hexadecimal number; 0 for a box without a digit.
uint32_t BoxByte(const CNotifyEdit *box)
{
    uint32_t v = 0;
    return platform::ScanHexX(box->text(), &v) ? (v & 0xFF) : 0;
}
} // namespace

// ---- ClearDiagnosticInformation

CISODiagSID14DLG::CISODiagSID14DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *group = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Group of DTC in Hex"), this);
    Place(group, 40, 40, 148, 70);
    auto *lHigh = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&High Byte"), this);
    auto *lMiddle = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Middle Byte"), this);
    auto *lLow = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Low Byte"), this);
    m_edHigh = MakeByteBox(2);
    m_edMiddle = MakeByteBox(2);
    m_edLow = MakeByteBox(2);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    const int y[] = {55, 73, 91};
    QLabel *labels[] = {lHigh, lMiddle, lLow};
    CNotifyEdit *boxes[] = {m_edHigh, m_edMiddle, m_edLow};
    for (int i = 0; i < 3; ++i) {
        Place(labels[i], 60, y[i] + 2, 60, 8);
        Place(boxes[i], 125, y[i], 30, 12);
        labels[i]->setBuddy(boxes[i]);
        // A refused key is dropped without a message.
        boxes[i]->SetShowErrors(false);
    }
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    setTabOrder(m_edHigh, m_edMiddle);
    setTabOrder(m_edMiddle, m_edLow);
    setTabOrder(m_edLow, m_chkTesterPresent);
    SetInputRange(m_edHigh, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID14DLG::FillFromService()
{
    CISOClearDiagInfo *s = Diag()->m_pISOClearDiagInfo;
    if (s == nullptr)
        return;
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    const std::vector<uint8_t> &b = s->m_abPhysReqBytes;
    CNotifyEdit *boxes[] = {m_edHigh, m_edMiddle, m_edLow};
    for (int i = 0; i < 3; ++i)
        boxes[i]->setText(QString::asprintf("%02X", b.size() > size_t(i + 1) ? b[size_t(i + 1)] : 0));
}

bool CISODiagSID14DLG::StoreToService()
{
    CISOClearDiagInfo *s = Diag()->m_pISOClearDiagInfo;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->Settings().SetValue("GroupOfDTCHighByte", BoxByte(m_edHigh));
    s->Settings().SetValue("GroupOfDTCMidByte", BoxByte(m_edMiddle));
    s->Settings().SetValue("GroupOfDTCLowByte", BoxByte(m_edLow));
    s->RebuildRequest();
    return true;
}

// ---- ReadDataByIdentifier

CISODiagSID22DLG::CISODiagSID22DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *group = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "&Record Data Identifier"), this);
    Place(group, 3, 30, 222, 100);
    m_edRecordData = MakeRecordBox();
    Place(m_edRecordData, 9, 42, 208, 80);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    setTabOrder(m_edRecordData, m_chkTesterPresent);
    SetInputRange(m_edRecordData, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID22DLG::FillFromService()
{
    CISODiagSID22 *s = Diag()->m_pISODiagSID22;
    if (s == nullptr)
        return;
    SetBoxText(m_edRecordData, s->Settings().Find("RecordData")->text);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
}

bool CISODiagSID22DLG::StoreToService()
{
    CISODiagSID22 *s = Diag()->m_pISODiagSID22;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    if (!CheckHexBox(m_edRecordData))
        return false;
    const QString text = BoxText(m_edRecordData);
    if (!CheckRequestLength(m_edRecordData, 1 + diagtext::ParseHexByteText(text).size()))
        return false;
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->Settings().Find("RecordData")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- ReadScalingDataByIdentifier

CISODiagSID24DLG::CISODiagSID24DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Record Data Identifier"), this);
    Place(label, 57, 75, 70, 8);
    m_edRecordDataId = MakeByteBox(4);
    Place(m_edRecordDataId, 130, 75, 40, 12);
    label->setBuddy(m_edRecordDataId);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    setTabOrder(m_edRecordDataId, m_chkTesterPresent);
    SetInputRange(m_edRecordDataId, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID24DLG::FillFromService()
{
    CISODiagSID24 *s = Diag()->m_pISODiagSID24;
    if (s == nullptr)
        return;
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    DiagSetting *id = s->Settings().Find("RecordDataId");
    id->text = CISODiagSID24::ZeroFilledId(id->text);
    m_edRecordDataId->setText(id->text);
}

bool CISODiagSID24DLG::StoreToService()
{
    CISODiagSID24 *s = Diag()->m_pISODiagSID24;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    s->Settings().Find("RecordDataId")->text = CISODiagSID24::ZeroFilledId(m_edRecordDataId->text());
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}
