#include "diagnostics/iso/ui/IsoMemoryPages.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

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
constexpr unsigned kDataRecordTooLong = 64741;
constexpr int kMaxDataRecord = 255; // the record's length is one byte of the request's own count
} // namespace

// ---- What the four memory pages share

CIsoMemoryPage::CIsoMemoryPage(QWidget *parent) : CIsoSetupPage(parent) {}

void CIsoMemoryPage::BuildMemoryControls(int listsTop, int sizeTop, int addressTop, bool multiLine)
{
    auto *group =
        new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Address And Length Format Identifier"), this);
    Place(group, 3, listsTop, 222, 34);
    auto *sizeLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Length of Memory Size"), this);
    Place(sizeLabel, 9, listsTop + 12, 70, 8);
    m_cbSizeLength = new QComboBox(this);
    Place(m_cbSizeLength, 80, listsTop + 10, 28, 80);
    auto *addressLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Length of &Memory Address"), this);
    Place(addressLabel, 114, listsTop + 12, 80, 8);
    m_cbAddressLength = new QComboBox(this);
    Place(m_cbAddressLength, 194, listsTop + 10, 28, 80);
    sizeLabel->setBuddy(m_cbSizeLength);
    addressLabel->setBuddy(m_cbAddressLength);
    for (QComboBox *list : {m_cbSizeLength, m_cbAddressLength}) {
        for (int w = 1; w <= 15; ++w)
            list->addItem(QString::asprintf("%X", w));
        list->setCurrentIndex(0);
    }
    auto *sizeGroup = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Memory Si&ze"), this);
    Place(sizeGroup, 3, sizeTop, 222, multiLine ? 26 : 22);
    m_edMemorySize = MakeRecordBox();
    Place(m_edMemorySize, 9, sizeTop + 9, 208, multiLine ? 14 : 11);
    auto *addressGroup = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "&Memory Address"), this);
    Place(addressGroup, 3, addressTop, 222, multiLine ? 26 : 22);
    m_edMemoryAddress = MakeRecordBox();
    Place(m_edMemoryAddress, 9, addressTop + 9, 208, multiLine ? 14 : 11);
    if (!multiLine) {
        for (CServ3BEdit *box : {m_edMemorySize, m_edMemoryAddress})
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    SetTextLimit(m_edMemorySize, 3);
    SetTextLimit(m_edMemoryAddress, 3);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    connect(m_cbAddressLength, &QComboBox::activated, this, [this](int) { OnSelchangeMemoryAddressLength(); });
    connect(m_cbSizeLength, &QComboBox::activated, this, [this](int) { OnSelchangeMemorySizeLength(); });
}

void CIsoMemoryPage::ApplyWidth(const QComboBox *list, CServ3BEdit *box)
{
    const int n = list->currentIndex() + 1;
    const int limit = 3 * n - 1;
    const QString text = box->toPlainText();
    if (text.size() > limit)
        box->setPlainText(text.right(limit).trimmed());
    SetTextLimit(box, limit);
}

void CIsoMemoryPage::FillMemory(CIsoDiagService *s, int sizeWidth, int addressWidth)
{
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    m_cbAddressLength->setCurrentIndex(addressWidth - 1);
    m_cbSizeLength->setCurrentIndex(sizeWidth - 1);
    OnSelchangeMemoryAddressLength();
    OnSelchangeMemorySizeLength();
    SetBoxText(m_edMemoryAddress, s->Settings().Find("MemoryAddress")->text);
    SetBoxText(m_edMemorySize, s->Settings().Find("MemorySize")->text);
}

int CIsoMemoryPage::SelectedSizeWidth() const
{
    return CIsoDiagService::MemoryWidth(uint32_t(m_cbSizeLength->currentIndex() + 1));
}

int CIsoMemoryPage::SelectedAddressWidth() const
{
    return CIsoDiagService::MemoryWidth(uint32_t(m_cbAddressLength->currentIndex() + 1));
}

bool CIsoMemoryPage::StoreMemoryTexts(CIsoDiagService *s, bool optionFirst)
{
    const int sw = SelectedSizeWidth(), aw = SelectedAddressWidth();
    s->SetRequestFormatIdentifier(CIsoDiagService::FormatIdentifierByte(sw, aw));
    if (optionFirst)
        ApplyTesterPresentOption(m_chkTesterPresent);
    s->ClearRequestMemoryField(CIsoDiagService::MemoryField::Size);
    if (!CheckHexBox(m_edMemorySize))
        return false;
    s->Settings().Find("MemorySize")->text = BoxText(m_edMemorySize);
    s->ClearRequestMemoryField(CIsoDiagService::MemoryField::Address);
    if (!CheckHexBox(m_edMemoryAddress))
        return false;
    s->Settings().Find("MemoryAddress")->text = BoxText(m_edMemoryAddress);
    if (!optionFirst)
        ApplyTesterPresentOption(m_chkTesterPresent);
    return true;
}

// ---- ReadMemoryByAddress

CISODiagSID23DLG::CISODiagSID23DLG(QWidget *parent) : CIsoMemoryPage(parent)
{
    BuildMemoryControls(6, 50, 80, false);
    setTabOrder(m_edMemorySize, m_edMemoryAddress);
    setTabOrder(m_edMemoryAddress, m_cbSizeLength);
    setTabOrder(m_cbSizeLength, m_cbAddressLength);
    setTabOrder(m_cbAddressLength, m_chkTesterPresent);
    SetInputRange(m_edMemorySize, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID23DLG::FillFromService()
{
    CISODiagSID23 *s = Diag()->m_pISODiagSID23;
    if (s == nullptr)
        return;
    int a = 1, sw = 1;
    s->MemoryWidths(&a, &sw);
    FillMemory(s, sw, a);
}

bool CISODiagSID23DLG::StoreToService()
{
    CISODiagSID23 *s = Diag()->m_pISODiagSID23;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    s->Settings().Find("AddressAndLengthFormatIdentifier")->text =
        QString::asprintf("%X%X", SelectedSizeWidth(), SelectedAddressWidth());
    if (!StoreMemoryTexts(s, false))
        return false;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- RequestDownload and RequestUpload

CIsoTransferRequestPage::CIsoTransferRequestPage(uint8_t sid, QWidget *parent) : CIsoMemoryPage(parent), m_nSid(sid)
{
    auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Data Format Identifier"), this);
    Place(label, 9, 10, 80, 8);
    m_edDataFormatId = MakeByteBox(2);
    Place(m_edDataFormatId, 92, 8, 20, 12);
    label->setBuddy(m_edDataFormatId);
    BuildMemoryControls(26, 64, 100, true);
    setTabOrder(m_edMemorySize, m_edMemoryAddress);
    setTabOrder(m_edMemoryAddress, m_edDataFormatId);
    setTabOrder(m_edDataFormatId, m_cbSizeLength);
    setTabOrder(m_cbSizeLength, m_cbAddressLength);
    setTabOrder(m_cbAddressLength, m_chkTesterPresent);
    SetInputRange(m_edMemorySize, m_chkTesterPresent);
    FillFromService();
}

CIsoDiagService *CIsoTransferRequestPage::Service() const
{
    return m_nSid == 0x34 ? static_cast<CIsoDiagService *>(Diag()->m_pISODiagSID34) : Diag()->m_pISODiagSID35;
}

void CIsoTransferRequestPage::FillFromService()
{
    CIsoDiagService *s = Service();
    if (s == nullptr)
        return;
    m_edDataFormatId->setText(QString::asprintf("%02X", s->Settings().Value("DataFormatIdentifier") & 0xFF));
    int a = 1, sw = 1;
    s->MemoryWidths(&a, &sw);
    FillMemory(s, sw, a);
}

bool CIsoTransferRequestPage::StoreToService()
{
    CIsoDiagService *s = Service();
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    uint32_t dfi = 0;
    if (!platform::ScanHexX(m_edDataFormatId->text(), &dfi))
        dfi = 0;
    s->SetRequestDataFormatIdentifier(uint8_t(dfi));
    s->Settings().SetValue("MemorySizeLength", uint32_t(SelectedSizeWidth()));
    s->Settings().SetValue("MemoryAddressLength", uint32_t(SelectedAddressWidth()));
    // Upload turns the tester-present option off before its memory texts are checked, download after.
    if (!StoreMemoryTexts(s, m_nSid == 0x35))
        return false;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- WriteMemoryByAddress

CISODiagSID3DDLG::CISODiagSID3DDLG(QWidget *parent) : CIsoMemoryPage(parent)
{
    BuildMemoryControls(4, 40, 64, false);
    auto *group = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Data Record"), this);
    Place(group, 3, 88, 222, 56);
    m_edDataRecord = MakeRecordBox();
    Place(m_edDataRecord, 9, 98, 208, 42);
    setTabOrder(m_edMemorySize, m_edMemoryAddress);
    setTabOrder(m_edMemoryAddress, m_edDataRecord);
    setTabOrder(m_edDataRecord, m_cbSizeLength);
    setTabOrder(m_cbSizeLength, m_cbAddressLength);
    setTabOrder(m_cbAddressLength, m_chkTesterPresent);
    SetInputRange(m_edMemorySize, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID3DDLG::FillFromService()
{
    CISODiagSID3D *s = Diag()->m_pISODiagSID3D;
    if (s == nullptr)
        return;
    int a = 1, sw = 1;
    s->MemoryWidths(&a, &sw);
    FillMemory(s, sw, a);
    SetBoxText(m_edDataRecord, s->Settings().Find("Data")->text);
}

bool CISODiagSID3DDLG::StoreToService()
{
    CISODiagSID3D *s = Diag()->m_pISODiagSID3D;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->Settings().SetValue("MemorySizeLength", uint32_t(SelectedSizeWidth()));
    s->Settings().SetValue("MemoryAddressLength", uint32_t(SelectedAddressWidth()));
    if (!StoreMemoryTexts(s, true))
        return false;
    s->ClearRequestMemoryField(CIsoDiagService::MemoryField::Data);
    if (!CheckHexBox(m_edDataRecord))
        return false;
    const QString text = BoxText(m_edDataRecord);
    const size_t d = diagtext::ParseHexByteText(text).size();
    if (d > size_t(kMaxDataRecord)) {
        platform::MessageService::Show(platform::ResString(kDataRecordTooLong).arg(d).arg(kMaxDataRecord),
                                       platform::MsgOk);
        m_edDataRecord->setFocus(Qt::OtherFocusReason);
        return false;
    }
    s->Settings().Find("Data")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}
