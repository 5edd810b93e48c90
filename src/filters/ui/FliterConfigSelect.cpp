// The filter configuration's protocol selection (identifier width, edit length, the data area's height), the
// LIN protected identifier and the composer button's state after each identifier change.
#include "filters/ui/FliterConfig.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace filters;

void CFliterConfig::OnSelchangeProtocol()
{
    const QString protocol = SelectedProtocol();
    if (m_cboProtocol->currentIndex() >= 0)
        ShowIdBitLeds(PatternIdWidth(protocol));
    if (m_rdoHex->isChecked())
        ShowIdFromBitsHex();
    else
        ShowIdFromBitsDec();
    if (g_bDataAreaShown != 0) {
        g_bDataAreaShown = 0;
        OnShowData();
    }
    const int digits = PatternIdDigits(protocol, !m_rdoDec->isChecked());
    if (digits > 0)
        SetTypingLimit(m_edtId, digits);
}

void CFliterConfig::UpdateIdExtras()
{
    if (m_cboProtocol->currentIndex() < 0)
        return;
    const QString protocol = SelectedProtocol();
    const QString text = m_edtId->text().trimmed();
    if (protocol == QLatin1String("LIN_1x")) {
        if (text.isEmpty() || text.contains(u'Y') || text.contains(u'X') || text.contains(u'Z')) {
            m_edtLinProtectedId->clear();
        } else {
            uint32_t id = 0;
            // The identifier is read in the base it is shown in.
            if (m_rdoDec->isChecked())
                id = uint32_t(platform::AtoI(text));
            else if (!platform::ScanHexX(text, &id))
                id = 0;
            const uint32_t pid = LinProtectedId(id);
            if (pid != 0)
                m_edtLinProtectedId->setText(QString::asprintf("%x", pid));
        }
    }
    const QString upper = text.toUpper();
    const bool marked = upper.contains(u'Y') || upper.contains(u'X');
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)") ||
        protocol == QLatin1String("J1939"))
        m_btnAdvanced->setEnabled(!marked);
    else if (protocol == QLatin1String("CAN - EXT"))
        m_btnAdvanced->setEnabled(COzmGlobalsMgr::GetInstance()->m_bGmMode != 0 && !marked);
    else
        m_btnAdvanced->setEnabled(false);
}
