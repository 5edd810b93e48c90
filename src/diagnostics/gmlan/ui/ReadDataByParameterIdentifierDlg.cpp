#include "diagnostics/gmlan/ui/ReadDataByParameterIdentifierDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoHexText.h"
#include "framework/controls/EditRules.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
constexpr unsigned kInvalidDataEntry = 63318;

CReadDataByParameterIdentifier *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pReadDataByParameterIdentifier;
}
} // namespace

CReadDataByParameterIdentifierDlg::CReadDataByParameterIdentifierDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CReadDataByParameterIdentifierDlg"));
    g_bHexEntryMode = 1;
    auto *group = new QGroupBox(tr("Parameter Identifiers"), this);
    auto *inner = new QVBoxLayout(group);
    m_editIdentifiers = new CServ3BEdit(group);
    m_editIdentifiers->setObjectName(QStringLiteral("editIdentifiers"));
    m_editIdentifiers->m_nMode = framework::Serv3BHex;
    inner->addWidget(m_editIdentifiers);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(group);
    box->addWidget(m_chkTesterPresent);
    setTabOrder(m_editIdentifiers, m_chkTesterPresent);
    m_editIdentifiers->setTabChangesFocus(true);
    WatchHandOverControls();
    FillFromService();
}

QWidget *CReadDataByParameterIdentifierDlg::FirstInputControl() const
{
    return m_editIdentifiers;
}

QWidget *CReadDataByParameterIdentifierDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CReadDataByParameterIdentifierDlg::FillFromService()
{
    CReadDataByParameterIdentifier *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_editIdentifiers->setPlainText(s->Settings().Find("RawData")->text);
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

bool CReadDataByParameterIdentifierDlg::ValidateEntries()
{
    const QString text = m_editIdentifiers->toPlainText();
    const HexTextCheck check = ValidateHexData(text, 2);
    if (check.accepted)
        return true;
    platform::MessageService::Show(platform::ResString(kInvalidDataEntry) + QStringLiteral(" in service 22"),
                                   platform::MsgOk);
    m_editIdentifiers->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = m_editIdentifiers->textCursor();
    cursor.setPosition(check.start);
    cursor.setPosition(check.start + check.length, QTextCursor::KeepAnchor);
    m_editIdentifiers->setTextCursor(cursor);
    return false;
}

bool CReadDataByParameterIdentifierDlg::StoreToService()
{
    CReadDataByParameterIdentifier *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    if (!ValidateEntries())
        return false;
    const QString text = m_editIdentifiers->toPlainText();
    s->Settings().Find("RawData")->text = text;
    s->SetDataBytes(CReadDataByParameterIdentifier::ParseIdentifierText(text));
    return true;
}
