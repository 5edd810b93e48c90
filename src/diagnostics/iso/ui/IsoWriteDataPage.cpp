#include "diagnostics/iso/ui/IsoWriteDataPage.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/iso/IsoHexText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
constexpr unsigned kDataWillBeLost = 152;

CISODiagSID2E *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2E;
}
// A byte box's hexadecimal number; an emptied box gives 00.
uint32_t BoxByte(const CNotifyEdit *box)
{
    uint32_t v = 0;
    return platform::ScanHexX(box->text(), &v) ? (v & 0xFF) : 0;
}
} // namespace

CISODiagSID2EDLG::CISODiagSID2EDLG(QWidget *parent) : CIsoSetupPage(parent)
{
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Record Common Identifier Value in Hex"), this), 3,
          4, 222, 30);
    auto *lHigh = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&High Byte"), this);
    auto *lLow = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Low Byte"), this);
    m_edHigh = MakeByteBox(2);
    m_edLow = MakeByteBox(2);
    Place(lHigh, 12, 17, 36, 8);
    Place(m_edHigh, 50, 15, 20, 12);
    Place(lLow, 100, 17, 36, 8);
    Place(m_edLow, 138, 15, 20, 12);
    lHigh->setBuddy(m_edHigh);
    lLow->setBuddy(m_edLow);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "&Data"), this), 3, 38, 222, 104);
    m_edData = MakeRecordBox();
    Place(m_edData, 9, 50, 210, 70);
    m_rbAscii = new QRadioButton(QCoreApplication::translate("CIsoSetupPage", "&ASCII"), this);
    m_rbHex = new QRadioButton(QCoreApplication::translate("CIsoSetupPage", "&HEX"), this);
    m_rbBcd = new QRadioButton(QCoreApplication::translate("CIsoSetupPage", "&BCD"), this);
    m_rbBinary = new QRadioButton(QCoreApplication::translate("CIsoSetupPage", "BINAR&Y"), this);
    m_grpForm = new QButtonGroup(this);
    QRadioButton *radios[] = {m_rbAscii, m_rbHex, m_rbBcd, m_rbBinary};
    for (int i = 0; i < 4; ++i) {
        m_grpForm->addButton(radios[i], i);
        Place(radios[i], 12 + 52 * i, 126, 48, 10);
    }
    connect(m_grpForm, &QButtonGroup::idClicked, this, &CISODiagSID2EDLG::OnFormClicked);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    QWidget *order[] = {m_edHigh, m_edLow, m_edData, m_rbAscii, m_rbHex, m_rbBcd, m_rbBinary, m_chkTesterPresent};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    SetInputRange(m_edHigh, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID2EDLG::ShowForm(int form)
{
    if (QAbstractButton *b = m_grpForm->button(form))
        b->setChecked(true);
}

void CISODiagSID2EDLG::FillFromService()
{
    CISODiagSID2E *s = Service();
    if (s == nullptr)
        return;
    m_edHigh->setText(QString::asprintf("%02X", s->Settings().Value("RecordDataHighByte") & 0xFF));
    m_edLow->setText(QString::asprintf("%02X", s->Settings().Value("RecordDataLowByte") & 0xFF));
    SetBoxText(m_edData, s->Settings().Find("Data")->text);
    m_nDataForm = CISODiagSID2E::FormIndexOf(s->Settings().Value("DataType"));
    m_edData->m_nMode = uint32_t(m_nDataForm);
    ShowForm(m_nDataForm);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
}

void CISODiagSID2EDLG::OnFormClicked(int form)
{
    if (uint32_t(form) != m_edData->m_nMode)
        ChangeDataType();
}

void CISODiagSID2EDLG::ChangeDataType()
{
    m_nDataForm = m_grpForm->checkedId();
    if (!m_edData->toPlainText().isEmpty()) {
        const int answer =
            platform::MessageService::ShowId(kDataWillBeLost, platform::MsgYesNo, QStringLiteral("Tavorlin"));
        if (answer != platform::AnswerYes) {
            CISODiagSID2E *s = Service();
            m_nDataForm = s != nullptr ? CISODiagSID2E::FormIndexOf(s->Settings().Value("DataType")) : 0;
            m_edData->setFocus(Qt::OtherFocusReason);
            ShowForm(m_nDataForm);
            return;
        }
        m_edData->clear();
        m_edData->setFocus(Qt::OtherFocusReason);
    }
    m_edData->m_nMode = uint32_t(m_nDataForm);
}

bool CISODiagSID2EDLG::ValidateAsciiData()
{
    return CheckHexBox(m_edData, 1);
}

bool CISODiagSID2EDLG::ValidateHexData()
{
    return CheckHexBox(m_edData, 2);
}

bool CISODiagSID2EDLG::ValidateBinaryData()
{
    // A last group shorter than four digits passes: it gives no byte.
    const HexTextCheck check = ::ValidateHexData(m_edData->toPlainText(), 4);
    if (!check.accepted && check.length == 0 && check.start == int(m_edData->toPlainText().size()))
        return true;
    return CheckHexBox(m_edData, 4);
}

bool CISODiagSID2EDLG::StoreToService()
{
    CISODiagSID2E *s = Service();
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    s->Settings().SetValue("RecordDataHighByte", BoxByte(m_edHigh));
    s->Settings().SetValue("RecordDataLowByte", BoxByte(m_edLow));
    const int form = m_grpForm->checkedId() >= 0 ? m_grpForm->checkedId() : m_nDataForm;
    const uint32_t dataType = CISODiagSID2E::DataTypeOf(form);
    s->Settings().SetValue("DataType", dataType);
    const bool valid = form == 0 ? ValidateAsciiData() : form == 3 ? ValidateBinaryData() : ValidateHexData();
    if (!valid) {
        // The identifier and the form are stored; the data and the request bytes stay as they were.
        return false;
    }
    const QString text = BoxText(m_edData);
    if (!CheckRequestLength(m_edData, 3 + CISODiagSID2E::ConvertDataText(text, dataType).size()))
        return false;
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->Settings().Find("Data")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}
