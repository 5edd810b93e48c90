#include "diagnostics/iso/ui/IsoControlPages.h"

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

#include <algorithm>
#include <initializer_list>

namespace isopages {

void FillSorted(QComboBox *list, const QStringList &lines)
{
    QStringList sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    list->clear();
    list->addItems(sorted);
    list->setCurrentIndex(-1);
}

void FillInKeyOrder(QComboBox *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
    list->setCurrentIndex(-1);
}

void SelectLineNoCase(QComboBox *list, uint32_t value)
{
    const QString code = QString::asprintf("%02X", value);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(code, Qt::CaseInsensitive)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

bool TypeBeforeColon(const QComboBox *list, int digits, uint32_t *value)
{
    if (list->currentIndex() < 0)
        return false;
    const QString line = list->currentText();
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    return platform::ScanHexX(line.left(std::min(colon, digits)), value);
}

uint32_t BoxByte(const CNotifyEdit *box)
{
    uint32_t v = 0;
    return platform::ScanHexX(box->text(), &v) ? (v & 0xFF) : 0;
}

} // namespace isopages

using isopages::BoxByte;
using isopages::FillInKeyOrder;
using isopages::FillSorted;
using isopages::SelectLineNoCase;
using isopages::TypeBeforeColon;

namespace {
CDiagGlobalsMgr *Diag()
{
    return CDiagGlobalsMgr::GetInstance();
}

// The sub-function of a type: bit 7 set when no positive response is wanted, cleared otherwise.
uint8_t WithResponseBit(const CIsoDiagService *s, uint32_t type)
{
    return s->m_bResponseRequired != 0 ? uint8_t(type & 0x7F) : uint8_t(type | 0x80);
}

// The response-required box (where the page has one) and the tester-present box from the service.
void FillCommon(const CIsoDiagService *s, QCheckBox *responseRequired, QCheckBox *testerPresent)
{
    if (responseRequired != nullptr)
        responseRequired->setChecked(s->m_bResponseRequired != 0);
    testerPresent->setChecked(s->m_bTesterPresent != 0);
}

void StoreCommon(CIsoDiagService *s, const QCheckBox *responseRequired, const QCheckBox *testerPresent)
{
    CIsoSetupPage::StoreAddressing(s);
    CIsoSetupPage::StoreTesterPresent(s, testerPresent);
    if (responseRequired != nullptr)
        s->m_bResponseRequired = responseRequired->isChecked() ? 1 : 0;
}

// Sets the tab order of a page's controls in the order given.
void TabOrder(std::initializer_list<QWidget *> order)
{
    QWidget *prev = nullptr;
    for (QWidget *w : order) {
        if (prev != nullptr)
            QWidget::setTabOrder(prev, w);
        prev = w;
    }
}
} // namespace

// ---- SecurityAccess

CISODiagSID27DLG::CISODiagSID27DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 3, 7, 82, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Access Mode"), this), 8, 21, 210, 33);
    auto *description = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Description"), this);
    Place(description, 12, 36, 36, 8);
    m_cbAccessType = new QComboBox(this);
    Place(m_cbAccessType, 60, 34, 137, 12);
    description->setBuddy(m_cbAccessType);
    Place(new QLabel(QCoreApplication::translate("CIsoSetupPage", "Value"), this), 9, 58, 19, 8);
    m_edData = MakeRecordBox();
    Place(m_edData, 9, 70, 208, 70);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    TabOrder({m_chkResponseRequired, m_cbAccessType, m_edData, m_chkTesterPresent});
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID27DLG::FillFromService()
{
    CISODiagSID27 *s = Diag()->m_pISODiagSID27;
    if (s == nullptr)
        return;
    FillCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    FillSorted(m_cbAccessType, s->m_astrSubFunctions);
    SelectLine(m_cbAccessType, s->m_bySubFunction & 0x7F);
    SetBoxText(m_edData, s->Settings().Find("SecurityAccessData")->text);
}

bool CISODiagSID27DLG::StoreToService()
{
    CISODiagSID27 *s = Diag()->m_pISODiagSID27;
    if (s == nullptr)
        return true;
    StoreCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    if (uint32_t type = 0; TypeBeforeColon(m_cbAccessType, 2, &type))
        s->m_bySubFunction = WithResponseBit(s, type);
    s->RebuildRequest();
    if (!CheckHexBox(m_edData))
        return false;
    const QString text = BoxText(m_edData);
    if (!CheckRequestLength(m_edData, 2 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("SecurityAccessData")->text = text;
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- CommunicationControl

CISODiagSID28DLG::CISODiagSID28DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 5, 6, 79, 10);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Control Type"), this), 7, 43, 215, 33);
    m_cbControlType = new QComboBox(this);
    Place(m_cbControlType, 14, 56, 202, 12);
    auto *communication = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Co&mmunication Type"), this);
    Place(communication, 7, 85, 215, 33);
    m_cbCommunicationType = new QComboBox(this);
    Place(m_cbCommunicationType, 14, 97, 202, 12);
    Place(new QLabel(QCoreApplication::translate("CIsoSetupPage", "Node Identification Number"), this), 10, 126, 90, 8);
    m_edNodeIdHigh = MakeByteBox(2);
    m_edNodeIdLow = MakeByteBox(2);
    Place(m_edNodeIdHigh, 104, 124, 17, 12);
    Place(m_edNodeIdLow, 121, 124, 17, 12);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 147, 81, 10);
    TabOrder({m_chkResponseRequired, m_cbControlType, m_cbCommunicationType, m_edNodeIdHigh, m_edNodeIdLow,
              m_chkTesterPresent});
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    connect(m_cbControlType, &QComboBox::currentIndexChanged, this, [this] { EnableNodeId(); });
    FillFromService();
}

void CISODiagSID28DLG::EnableNodeId()
{
    uint32_t type = 0;
    const bool takes = TypeBeforeColon(m_cbControlType, 2, &type) && CISODiagSID28::TakesNodeId(uint8_t(type));
    m_edNodeIdHigh->setEnabled(takes);
    m_edNodeIdLow->setEnabled(takes);
}

void CISODiagSID28DLG::FillFromService()
{
    CISODiagSID28 *s = Diag()->m_pISODiagSID28;
    if (s == nullptr)
        return;
    FillCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    FillSorted(m_cbControlType, s->m_astrSubFunctions);
    SelectLine(m_cbControlType, s->m_bySubFunction & 0x7F);
    FillSorted(m_cbCommunicationType, s->m_astrCommunicationTypes);
    // The position in text order stands for the type: 0x01, 0x02, 0x04.
    const uint8_t type = s->CommunicationType();
    m_cbCommunicationType->setCurrentIndex(type == 0x01 ? 0 : type == 0x02 ? 1 : type == 0x04 ? 2 : -1);
    m_edNodeIdHigh->setText(QString::asprintf("%02X", s->Settings().Value("NodeIdHighByte") & 0xFF));
    m_edNodeIdLow->setText(QString::asprintf("%02X", s->Settings().Value("NodeIdLowByte") & 0xFF));
    EnableNodeId();
}

bool CISODiagSID28DLG::StoreToService()
{
    CISODiagSID28 *s = Diag()->m_pISODiagSID28;
    if (s == nullptr)
        return true;
    StoreCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (uint32_t type = 0; TypeBeforeColon(m_cbControlType, 2, &type))
        s->m_bySubFunction = WithResponseBit(s, type);
    const int position = m_cbCommunicationType->currentIndex();
    if (position >= 0 && position <= 2)
        s->Settings().SetValue("CommunicationType", 1u << position);
    s->Settings().SetValue("NodeIdHighByte", BoxByte(m_edNodeIdHigh));
    s->Settings().SetValue("NodeIdLowByte", BoxByte(m_edNodeIdLow));
    s->RebuildRequest();
    return true;
}

// ---- RoutineControl

CISODiagSID31DLG::CISODiagSID31DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 4, 7, 76, 11);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "&Routine Control Type"), this), 5, 20, 219, 29);
    m_cbControlType = new QComboBox(this);
    Place(m_cbControlType, 10, 31, 208, 12);
    Place(new QLabel(QCoreApplication::translate("CIsoSetupPage", "Routine Identifier"), this), 10, 53, 54, 8);
    m_edIdHigh = MakeByteBox(2);
    m_edIdLow = MakeByteBox(2);
    Place(m_edIdHigh, 72, 52, 17, 12);
    Place(m_edIdLow, 89, 52, 17, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Option Record"), this), 5, 65, 219, 80);
    m_edOption = MakeRecordBox();
    Place(m_edOption, 10, 78, 208, 62);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 147, 81, 10);
    TabOrder({m_chkResponseRequired, m_cbControlType, m_edIdHigh, m_edIdLow, m_edOption, m_chkTesterPresent});
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID31DLG::FillFromService()
{
    CISODiagSID31 *s = Diag()->m_pISODiagSID31;
    if (s == nullptr)
        return;
    SetBoxText(m_edOption, s->Settings().Find("RoutineControlOptionRecord")->text);
    FillInKeyOrder(m_cbControlType, s->m_astrSubFunctions);
    SelectLine(m_cbControlType, s->m_bySubFunction & 0x7F);
    m_edIdHigh->setText(QString::asprintf("%02X", s->Settings().Value("RoutineIdHB") & 0xFF));
    m_edIdLow->setText(QString::asprintf("%02X", s->Settings().Value("RoutineIdLB") & 0xFF));
    FillCommon(s, m_chkResponseRequired, m_chkTesterPresent);
}

bool CISODiagSID31DLG::StoreToService()
{
    CISODiagSID31 *s = Diag()->m_pISODiagSID31;
    if (s == nullptr)
        return true;
    StoreCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (uint32_t type = 0; TypeBeforeColon(m_cbControlType, 8, &type))
        s->m_bySubFunction = WithResponseBit(s, type);
    s->Settings().SetValue("RoutineIdHB", BoxByte(m_edIdHigh));
    s->Settings().SetValue("RoutineIdLB", BoxByte(m_edIdLow));
    s->RebuildRequest();
    if (!CheckHexBox(m_edOption))
        return false;
    const QString text = BoxText(m_edOption);
    if (!CheckRequestLength(m_edOption, 4 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("RoutineControlOptionRecord")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- AccessTimingParameter

CISODiagSID83DLG::CISODiagSID83DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 3, 7, 82, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Timing Parameter Access Type"), this), 3, 22, 222,
          33);
    m_cbAccessType = new QComboBox(this);
    Place(m_cbAccessType, 10, 35, 208, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Timing Parameter Request Record"), this), 3, 60,
          222, 84);
    m_edRecord = MakeRecordBox();
    Place(m_edRecord, 9, 72, 210, 66);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    TabOrder({m_chkResponseRequired, m_cbAccessType, m_edRecord, m_chkTesterPresent});
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID83DLG::FillFromService()
{
    CISODiagSID83 *s = Diag()->m_pISODiagSID83;
    if (s == nullptr)
        return;
    SetBoxText(m_edRecord, s->Settings().Find("TimingParameterRequestRecord")->text);
    FillCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    FillSorted(m_cbAccessType, s->m_astrSubFunctions);
    SelectLineNoCase(m_cbAccessType, s->m_bySubFunction & 0x7F);
}

bool CISODiagSID83DLG::StoreToService()
{
    CISODiagSID83 *s = Diag()->m_pISODiagSID83;
    if (s == nullptr)
        return true;
    StoreCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (m_cbAccessType->currentIndex() >= 0) {
        // The text before the first ':'; a line without one reads as type 0.
        const QString line = m_cbAccessType->currentText();
        const int colon = line.indexOf(QLatin1Char(':'));
        uint32_t type = 0;
        if (colon >= 0)
            platform::ScanHexX(line.left(colon), &type);
        s->m_bySubFunction = WithResponseBit(s, type);
    }
    s->RebuildRequest();
    if (!CheckHexBox(m_edRecord))
        return false;
    const QString text = BoxText(m_edRecord);
    if (!CheckRequestLength(m_edRecord, 2 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("TimingParameterRequestRecord")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- SecuredDataTransmission

CISODiagSID84DLG::CISODiagSID84DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Security &Data Request Record in Hex"), this), 3,
          20, 222, 120);
    m_edRecord = MakeRecordBox();
    Place(m_edRecord, 9, 32, 210, 102);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    TabOrder({m_edRecord, m_chkTesterPresent});
    SetInputRange(m_edRecord, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID84DLG::FillFromService()
{
    CISODiagSID84 *s = Diag()->m_pISODiagSID84;
    if (s == nullptr)
        return;
    SetBoxText(m_edRecord, s->Settings().Find("SecDataRespRecord")->text);
    FillCommon(s, nullptr, m_chkTesterPresent);
}

bool CISODiagSID84DLG::StoreToService()
{
    CISODiagSID84 *s = Diag()->m_pISODiagSID84;
    if (s == nullptr)
        return true;
    StoreCommon(s, nullptr, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (!CheckHexBox(m_edRecord))
        return false;
    const QString text = BoxText(m_edRecord);
    if (!CheckRequestLength(m_edRecord, 1 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("SecDataRespRecord")->text = text;
    s->m_bRecordInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- LinkControl

CISODiagSID87DLG::CISODiagSID87DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 3, 7, 82, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Link Control Type"), this), 3, 22, 222, 30);
    m_cbLinkType = new QComboBox(this);
    Place(m_cbLinkType, 10, 34, 208, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Baudrate Identifer"), this), 3, 56, 222, 30);
    m_cbBaudRate = new QComboBox(this);
    Place(m_cbBaudRate, 10, 68, 208, 12);
    Place(new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Link Baudrate Record"), this), 3, 90, 222, 50);
    const char *captions[] = {QT_TRANSLATE_NOOP("CIsoSetupPage", "High Byte"),
                              QT_TRANSLATE_NOOP("CIsoSetupPage", "Middle Byte"),
                              QT_TRANSLATE_NOOP("CIsoSetupPage", "Low Byte")};
    CNotifyEdit **boxes[] = {&m_edRateHigh, &m_edRateMiddle, &m_edRateLow};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", captions[i]), this);
        Place(label, 12 + 70 * i, 104, 44, 8);
        *boxes[i] = MakeByteBox(2);
        Place(*boxes[i], 12 + 70 * i, 116, 20, 12);
        label->setBuddy(*boxes[i]);
    }
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    TabOrder({m_chkResponseRequired, m_cbLinkType, m_cbBaudRate, m_edRateHigh, m_edRateMiddle, m_edRateLow,
              m_chkTesterPresent});
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    // The program-wide hexadecimal entry mode is left as it is.
    FillFromService();
}

void CISODiagSID87DLG::FillFromService()
{
    CISODiagSID87 *s = Diag()->m_pISODiagSID87;
    if (s == nullptr)
        return;
    FillCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    FillSorted(m_cbLinkType, s->m_astrSubFunctions);
    SelectLineNoCase(m_cbLinkType, s->m_bySubFunction & 0x7F);
    FillSorted(m_cbBaudRate, s->m_astrBaudRateIdentifiers);
    SelectLineNoCase(m_cbBaudRate, s->Settings().Value("BaudRateIdentifier") & 0xFF);
    m_edRateHigh->setText(QString::asprintf("%02X", s->Settings().Value("BaudRateHighByte") & 0xFF));
    m_edRateMiddle->setText(QString::asprintf("%02X", s->Settings().Value("BaudRateMiddleByte") & 0xFF));
    m_edRateLow->setText(QString::asprintf("%02X", s->Settings().Value("BaudRateLowByte") & 0xFF));
}

bool CISODiagSID87DLG::StoreToService()
{
    CISODiagSID87 *s = Diag()->m_pISODiagSID87;
    if (s == nullptr)
        return true;
    StoreCommon(s, m_chkResponseRequired, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (uint32_t type = 0; TypeBeforeColon(m_cbLinkType, 8, &type))
        s->m_bySubFunction = WithResponseBit(s, type);
    if (uint32_t rate = 0; TypeBeforeColon(m_cbBaudRate, 8, &rate))
        s->Settings().SetValue("BaudRateIdentifier", rate & 0xFF);
    s->Settings().SetValue("BaudRateHighByte", BoxByte(m_edRateHigh));
    s->Settings().SetValue("BaudRateMiddleByte", BoxByte(m_edRateMiddle));
    s->Settings().SetValue("BaudRateLowByte", BoxByte(m_edRateLow));
    s->RebuildRequest();
    return true;
}
