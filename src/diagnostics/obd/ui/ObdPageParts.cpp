/*
 * Connects the page widgets, the diagnostic globals and a service object, and keeps no state of
 * its own. A label's text carries its identifier: GroupLabel builds texts whose fallback is the
 * base in hexadecimal, and RequestOf reads identifiers back through LeadingByte. The storing
 * functions write straight into the object they are given, which must not be null.
 */
#include "diagnostics/obd/ui/ObdPageParts.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdDiagService.h"
#include "platform/CLocaleNumbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace obdpage {

QGroupBox *MakeStepBox(QWidget *page, const QString &title, const QString &step1, const QString &step2,
                       QRadioButton **button1, QRadioButton **button2)
{
    // The box and its buttons are owned through their Qt parents; the caller still has to place
    // the box. Both button pointers are written unchecked, so they must be valid.
    auto *box = new QGroupBox(title, page);
    *button1 = new QRadioButton(step1, box);
    *button2 = new QRadioButton(step2, box);
    auto *steps = new QButtonGroup(page);
    steps->addButton(*button1);
    steps->addButton(*button2);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(*button1);
    layout->addWidget(*button2);
    return box;
}

bool OverJ1850()
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    return p == QLatin1String("J1850 - 3H (PWM)") || p == QLatin1String("J1850 - 3H (VPWM)");
}

platform::PrivateProfile IsoIni()
{
    return platform::PrivateProfile(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
}

platform::PrivateProfile J1850Ini()
{
    return platform::PrivateProfile(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagConfigIni));
}

QString GroupLabel(const platform::PrivateProfile &ini, const char *section, const char *key, int g)
{
    // Group 2 has base 0x40, so section and key end in 40 and the fallback is 40, which
    // LeadingByte can still read back. A text from the ini file has to begin with its two digits
    // as well, or RequestOf leaves the group out.
    const uint8_t base = uint8_t(g * 0x20);
    const QByteArray fallback = QString::asprintf("%02X", base).toLatin1();
    return diagtext::ReadText(ini, QString::asprintf("%s%02X", section, base), QString::asprintf("%s%02X", key, base),
                              fallback.constData());
}

bool LeadingByte(const QString &text, uint8_t *out)
{
    // Two hexadecimal digits reach at most 0xFF, so the cast below loses nothing. On failure the
    // output is left untouched.
    uint32_t v = 0;
    if (!platform::ScanHexX(QStringView(text).left(2), &v))
        return false;
    *out = uint8_t(v);
    return true;
}

std::vector<uint8_t> RequestOf(uint8_t mode, const QStringList &labels)
{
    // Label order is kept: mode 0x06 with labels beginning 00 and 20 gives 06 00 20.
    std::vector<uint8_t> bytes{mode};
    for (const QString &l : labels) {
        uint8_t id = 0;
        if (LeadingByte(l, &id))
            bytes.push_back(id);
    }
    return bytes;
}

bool BeginsAnEntry(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive))
            return true;
    return false;
}

void SelectBeginning(QComboBox *combo, const QString &text)
{
    // An empty text begins every entry and so selects the first one, unlike
    // DiagComboSelectByPrefix, which then finds none.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

int ProtocolRow()
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    return p == QLatin1String("CAN - STD") ? 0 : p == QLatin1String("CAN - EXT") ? 1 : 2;
}

bool ModeAnswered(uint8_t channel, int modeIndex)
{
    // Channels count from 1 and the table from 0. modeIndex is not checked, so the caller has to
    // keep it within the table.
    if (channel < 1 || channel > 12)
        return false;
    return CDiagGlobalsMgr::GetInstance()->m_abObdModeAnswered[ProtocolRow()][channel - 1][modeIndex] != 0;
}

void StoreAddressing(CObdDiagService *s)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    s->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
    s->m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    const bool std11 = diag->m_strDiagProtocol == QLatin1String("CAN - STD");
    s->m_PhysicalRequest.nId = std11 ? diag->m_nPhysicalReqId : diag->m_nPhyslAddr;
    s->m_FunctionalRequest.nId = std11 ? diag->m_nFunctionalReqId : diag->m_nFunctAddr;
}

void StoreStep(CObdDiagService *s, const QRadioButton *step1, const QRadioButton *step2)
{
    if (step1->isChecked())
        s->m_nRequestKind = 0;
    else if (step2->isChecked())
        s->m_nRequestKind = 1;
}

void StoreTesterPresent(CObdDiagService *s, const QCheckBox *box)
{
    s->m_bTesterPresent = box->isChecked() ? 1 : 0;
    // Works one way: a checked box does not switch the global flag on.
    if (s->m_bTesterPresent == 0)
        CDiagGlobalsMgr::GetInstance()->m_bEnableTesterPresent = 0;
}

} // namespace obdpage
