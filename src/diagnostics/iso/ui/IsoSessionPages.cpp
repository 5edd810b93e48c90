#include "diagnostics/iso/ui/IsoSessionPages.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/iso/ui/IsoControlPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace {
CDiagGlobalsMgr *Diag()
{
    return CDiagGlobalsMgr::GetInstance();
}

// The lines of a list in the order the service INI file gives them.
void FillInOrder(QComboBox *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
    list->setCurrentIndex(-1);
}

// The selected line's code (the text before its colon, "%X"); false with no selection or no code.
bool SelectedType(const QComboBox *list, uint32_t *value)
{
    return isopages::TypeBeforeColon(list, 8, value);
}

// A type with bit 7 set when no positive response is wanted, cleared otherwise.
uint8_t WithResponseBit(const CIsoDiagService *s, uint32_t type)
{
    return s->m_bResponseRequired != 0 ? uint8_t(type & 0x7F) : uint8_t(type | 0x80);
}
} // namespace

// ---- DiagnosticSessionControl

CISODiagSID10DLG::CISODiagSID10DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 5, 6, 79, 10);
    auto *caption = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Diagnostic Session Type"), this);
    Place(caption, 14, 44, 202, 8);
    m_cbSessionType = new QComboBox(this);
    Place(m_cbSessionType, 14, 56, 202, 12);
    caption->setBuddy(m_cbSessionType);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 147, 81, 10);
    QWidget::setTabOrder(m_chkResponseRequired, m_cbSessionType);
    QWidget::setTabOrder(m_cbSessionType, m_chkTesterPresent);
    SetInputRange(m_chkResponseRequired, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID10DLG::FillFromService()
{
    CISODiagSID10 *s = Diag()->m_pISODiagSID10;
    if (s == nullptr)
        return;
    m_chkResponseRequired->setChecked(s->m_bResponseRequired != 0);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    FillInOrder(m_cbSessionType, s->m_astrSubFunctions);
    // The lines name the types without bit 7.
    SelectLine(m_cbSessionType, s->m_bySubFunction & 0x7F);
}

bool CISODiagSID10DLG::StoreToService()
{
    CISODiagSID10 *s = Diag()->m_pISODiagSID10;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->m_bResponseRequired = m_chkResponseRequired->isChecked() ? 1 : 0;
    if (uint32_t type = 0; SelectedType(m_cbSessionType, &type))
        s->m_bySubFunction = WithResponseBit(s, type);
    s->RebuildRequest();
    return true;
}

// ---- ECUReset

CISODiagSID11DLG::CISODiagSID11DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *caption = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Sub &Function"), this);
    Place(caption, 14, 44, 202, 8);
    m_cbResetType = new QComboBox(this);
    Place(m_cbResetType, 14, 56, 202, 12);
    caption->setBuddy(m_cbResetType);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 147, 81, 10);
    QWidget::setTabOrder(m_cbResetType, m_chkTesterPresent);
    SetInputRange(m_cbResetType, m_chkTesterPresent);
    FillFromService();
}

void CISODiagSID11DLG::FillFromService()
{
    CISODiagSID11 *s = Diag()->m_pISODiagSID11;
    if (s == nullptr)
        return;
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    FillInOrder(m_cbResetType, s->m_astrSubFunctions);
    SelectLine(m_cbResetType, s->m_bySubFunction);
}

bool CISODiagSID11DLG::StoreToService()
{
    CISODiagSID11 *s = Diag()->m_pISODiagSID11;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (uint32_t type = 0; SelectedType(m_cbResetType, &type))
        s->m_bySubFunction = uint8_t(type);
    s->RebuildRequest();
    return true;
}

// ---- TesterPresent

CISODiagSID3EDLG::CISODiagSID3EDLG(QWidget *parent) : CIsoSetupPage(parent)
{
    m_chkResponseRequired = MakeCheck(QStringLiteral("&Response Required"));
    Place(m_chkResponseRequired, 5, 6, 79, 10);
    auto *caption = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Sub-Function"), this);
    Place(caption, 14, 44, 202, 8);
    m_cbSubFunction = new QComboBox(this);
    Place(m_cbSubFunction, 14, 56, 202, 12);
    caption->setBuddy(m_cbSubFunction);
    QWidget::setTabOrder(m_chkResponseRequired, m_cbSubFunction);
    SetInputRange(m_chkResponseRequired, m_cbSubFunction);
    FillFromService();
}

void CISODiagSID3EDLG::FillFromService()
{
    CISODiagSID3E *s = Diag()->m_pISODiagSID3E;
    if (s == nullptr)
        return;
    m_chkResponseRequired->setChecked(s->m_bResponseRequired != 0);
    FillInOrder(m_cbSubFunction, s->m_astrSubFunctions);
    SelectLine(m_cbSubFunction, s->m_bySubFunction & 0x7F);
}

bool CISODiagSID3EDLG::StoreToService()
{
    CISODiagSID3E *s = Diag()->m_pISODiagSID3E;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    s->m_bResponseRequired = m_chkResponseRequired->isChecked() ? 1 : 0;
    if (uint32_t type = 0; SelectedType(m_cbSubFunction, &type))
        s->m_bySubFunction = WithResponseBit(s, type);
    s->RebuildRequest();
    return true;
}
