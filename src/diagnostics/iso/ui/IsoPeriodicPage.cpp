#include "diagnostics/iso/ui/IsoPeriodicPage.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

CISODiagSID2ADLG::CISODiagSID2ADLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Transmission Mode"), this);
    Place(label, 5, 8, 62, 8);
    m_cbTransmissionMode = new QComboBox(this);
    Place(m_cbTransmissionMode, 70, 7, 109, 12);
    auto *group = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Periodic Record Data Identifier"), this);
    Place(group, 5, 25, 220, 97);
    m_edPeriodicRecordDataId = MakeRecordBox();
    Place(m_edPeriodicRecordDataId, 11, 37, 208, 75);
    auto *typeGroup = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Responce Type"), this);
    Place(typeGroup, 119, 124, 105, 32);
    m_rbType1 = new QRadioButton(QCoreApplication::translate("CIsoSetupPage", "Type&1"), this);
    Place(m_rbType1, 130, 136, 41, 11);
    m_rbType2 = new QRadioButton(QCoreApplication::translate("CIsoSetupPage", "Type&2"), this);
    Place(m_rbType2, 174, 137, 41, 10);
    // Each button starts a group of its own: the page pairs them.
    for (QRadioButton *b : {m_rbType1, m_rbType2}) {
        b->setAutoExclusive(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 146, 81, 10);
    setTabOrder(m_cbTransmissionMode, m_edPeriodicRecordDataId);
    setTabOrder(m_edPeriodicRecordDataId, m_chkTesterPresent);
    SetInputRange(m_cbTransmissionMode, m_chkTesterPresent);
    FillFromService();
    connect(m_rbType1, &QRadioButton::clicked, this, &CISODiagSID2ADLG::OnType1);
    connect(m_rbType2, &QRadioButton::clicked, this, &CISODiagSID2ADLG::OnType2);
}

void CISODiagSID2ADLG::FillFromService()
{
    CISODiagSID2A *s = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2A;
    if (s == nullptr)
        return;
    QStringList lines = s->m_astrSubFunctions;
    lines.sort(Qt::CaseInsensitive);
    m_cbTransmissionMode->clear();
    m_cbTransmissionMode->addItems(lines);
    SelectLine(m_cbTransmissionMode, s->Settings().Value("TransmissionMode") & 0xFF);
    SetBoxText(m_edPeriodicRecordDataId, s->Settings().Find("PeriodicRecordDataId")->text);
    m_rbType1->setChecked(s->m_byResponseType == 1);
    m_rbType2->setChecked(s->m_byResponseType == 2);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
}

void CISODiagSID2ADLG::OnType1()
{
    m_rbType2->setChecked(false);
    m_rbType1->setChecked(true);
}

void CISODiagSID2ADLG::OnType2()
{
    m_rbType1->setChecked(false);
    m_rbType2->setChecked(true);
}

bool CISODiagSID2ADLG::StoreToService()
{
    CISODiagSID2A *s = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2A;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    // The mode is the number before the line's first colon; a line without one keeps the mode.
    if (m_cbTransmissionMode->currentIndex() >= 0) {
        const QString line = m_cbTransmissionMode->currentText();
        const int colon = line.indexOf(QLatin1Char(':'));
        uint32_t mode = 0;
        if (colon >= 0 && platform::ScanHexX(line.left(colon), &mode))
            s->Settings().SetValue("TransmissionMode", mode & 0xFF);
    }
    s->SetRequestByte(1, uint8_t(s->Settings().Value("TransmissionMode")));
    if (m_rbType1->isChecked())
        s->m_byResponseType = 1;
    else if (m_rbType2->isChecked())
        s->m_byResponseType = 2;
    s->Settings().SetValue("ResponceType", s->m_byResponseType);
    if (!CheckHexBox(m_edPeriodicRecordDataId))
        return false;
    const QString text = BoxText(m_edPeriodicRecordDataId);
    if (!CheckRequestLength(m_edPeriodicRecordDataId, 2 + diagtext::ParseHexByteText(text).size()))
        return false;
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->Settings().Find("PeriodicRecordDataId")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}
