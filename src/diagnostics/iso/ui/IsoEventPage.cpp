#include "diagnostics/iso/ui/IsoEventPage.h"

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
void FillSorted(QComboBox *list, const QStringList &lines)
{
    QStringList sorted = lines;
    sorted.sort(Qt::CaseInsensitive);
    list->clear();
    list->addItems(sorted);
}

// Selects the first line that begins with the code (any case); none without one.
void SelectCode(QComboBox *list, const QString &code)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(code, Qt::CaseInsensitive)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

// The number before the selected line's first colon into the setting; no selection, no colon or no number
// keeps it.
void ReadCode(const QComboBox *list, CIsoDiagService *s, const char *key)
{
    if (list->currentIndex() < 0)
        return;
    const QString line = list->currentText();
    const int colon = line.indexOf(QLatin1Char(':'));
    uint32_t v = 0;
    if (colon >= 0 && platform::ScanHexX(line.left(colon), &v))
        s->Settings().SetValue(key, v & 0xFF);
}
} // namespace

CISODiagSID86DLG::CISODiagSID86DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *group = new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Event Type"), this);
    Place(group, 3, 2, 222, 36);
    auto *storageLabel =
        new QLabel(QCoreApplication::translate("CIsoSetupPage", "Storage Type (Bit 6 Definition)"), this);
    Place(storageLabel, 9, 12, 100, 8);
    m_cbStorageState = new QComboBox(this);
    Place(m_cbStorageState, 112, 10, 108, 12);
    auto *parameterLabel =
        new QLabel(QCoreApplication::translate("CIsoSetupPage", "Parameter (Bit 5 - 0 Definition)"), this);
    Place(parameterLabel, 9, 25, 100, 8);
    m_cbParameterDefinition = new QComboBox(this);
    Place(m_cbParameterDefinition, 112, 23, 108, 12);
    auto *windowLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Event Window Time"), this);
    Place(windowLabel, 3, 41, 80, 8);
    m_cbEventWindowTime = new QComboBox(this);
    Place(m_cbEventWindowTime, 3, 50, 120, 12);
    auto *eventLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Event Type Record"), this);
    Place(eventLabel, 3, 65, 80, 8);
    m_edEventTypeRecord = MakeRecordBox();
    Place(m_edEventTypeRecord, 3, 74, 222, 30);
    auto *respondLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Service To Respond To Record"), this);
    Place(respondLabel, 3, 106, 100, 8);
    m_edServiceToRespondToRecord = MakeRecordBox();
    Place(m_edServiceToRespondToRecord, 3, 115, 222, 28);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 3, 148, 81, 10);
    QWidget *order[] = {m_cbStorageState,    m_cbParameterDefinition,      m_cbEventWindowTime,
                        m_edEventTypeRecord, m_edServiceToRespondToRecord, m_chkTesterPresent};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    SetInputRange(m_cbStorageState, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID86DLG::FillFromService()
{
    CISODiagSID86 *s = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID86;
    if (s == nullptr)
        return;
    SetBoxText(m_edEventTypeRecord, s->Settings().Find("EventTypeRecord")->text);
    SetBoxText(m_edServiceToRespondToRecord, s->Settings().Find("ServiceToRespondToRecord")->text);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    FillSorted(m_cbStorageState, s->m_astrStorageStates);
    SelectCode(m_cbStorageState, QString::asprintf("%X", s->Settings().Value("StorageState") & 0xFF));
    FillSorted(m_cbParameterDefinition, s->m_astrParameterDefinitions);
    SelectCode(m_cbParameterDefinition, QString::asprintf("%02X", s->Settings().Value("ParameterDefinition") & 0xFF));
    FillSorted(m_cbEventWindowTime, s->m_astrEventWindowTimes);
    SelectCode(m_cbEventWindowTime, QString::asprintf("%02X", s->Settings().Value("EventWindowTime") & 0xFF));
}

bool CISODiagSID86DLG::StoreToService()
{
    CISODiagSID86 *s = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID86;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    ReadCode(m_cbStorageState, s, "StorageState");
    ReadCode(m_cbParameterDefinition, s, "ParameterDefinition");
    ReadCode(m_cbEventWindowTime, s, "EventWindowTime");
    const uint32_t storage = s->Settings().Value("StorageState");
    s->SetRequestByte(1, uint8_t((storage != 0 ? 0x40 : 0) | (s->Settings().Value("ParameterDefinition") & 0x3F)));
    s->SetRequestByte(2, uint8_t(s->Settings().Value("EventWindowTime")));
    if (!CheckHexBox(m_edEventTypeRecord))
        return false;
    const QString eventText = BoxText(m_edEventTypeRecord);
    s->Settings().Find("EventTypeRecord")->text = eventText;
    if (!CheckHexBox(m_edServiceToRespondToRecord))
        return false;
    const QString respondText = BoxText(m_edServiceToRespondToRecord);
    const size_t length =
        3 + diagtext::ParseHexByteText(eventText).size() + diagtext::ParseHexByteText(respondText).size();
    if (!CheckRequestLength(m_edServiceToRespondToRecord, length))
        return false;
    s->Settings().Find("ServiceToRespondToRecord")->text = respondText;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}
