// The setup dialog's endings and keys: a page's OK, every ending without OK (which restores the channel and
// protocol of the opening and frees the pages), the Tab hand-over to the shown page and help.
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/DiagSetupCombos.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmSFPMgr.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

void CDiagSetupDlg::OnClose()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_nProtocolMode == 0)
        DeleteGmlanPages();
    if (IsJ1850DiagProtocol(diag->m_strDiagProtocol))
        DeleteJ1850Pages();
    else if (IsCanDiagProtocol(diag->m_strDiagProtocol))
        DeleteCanPages();
    diag->m_strDiagProtocol = m_strInitialProtocol;
    diag->m_nDiagChannel = static_cast<uint8_t>(m_nInitialChannel);
}

void CDiagSetupDlg::OnServiceDlgOK()
{
    OnOkButton();
}

void CDiagSetupDlg::OnServiceDlgClose()
{
    reject();
}

QWidget *CDiagSetupDlg::ServiceListControl() const
{
    return m_lbServices;
}

QWidget *CDiagSetupDlg::OkControl() const
{
    return m_btnOk;
}

QString CDiagSetupDlg::SelectedChannelText() const
{
    return m_cbChannel->currentIndex() >= 0 ? m_cbChannel->currentText() : QString();
}

bool CDiagSetupDlg::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("60"));
    return false;
}

// The close box, Escape to the dialog or any of its controls, the hidden Cancel and a page's cancel all end here:
// the channel and protocol of the opening come back and the pages are freed unsaved.
void CDiagSetupDlg::reject()
{
    if (m_bOpened && !m_bEnded)
        OnClose();
    COzmDialog::reject();
}

void CDiagSetupDlg::done(int result)
{
    g_bDiagSetupOpen = 0;
    COzmDialog::done(result);
}

void CDiagSetupDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (QComboBox *combo : m_apCombos)
            DiagComboRetranslate(combo);
        // The title made of the database's name and the service row, when a row is chosen.
        UpdateTitle(m_nChannelIndex);
    }
    COzmDialog::changeEvent(event);
}

bool CDiagSetupDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cbPhysicalId && event->type() == QEvent::FocusOut)
        OnKillFocusId();
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool fromList = watched == m_lbServices && tab && !shift;
        const bool fromOk = watched == m_btnOk && tab && shift;
        if (fromList || fromOk) {
            CDiagSetupPage *page = TabPage();
            QWidget *target =
                page == nullptr ? nullptr : (fromList ? page->FirstInputControl() : page->LastInputControl());
            if (target != nullptr) {
                target->setFocus(fromList ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return COzmDialog::eventFilter(watched, event);
}

void CDiagSetupDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    COzmDialog::keyPressEvent(event);
}
