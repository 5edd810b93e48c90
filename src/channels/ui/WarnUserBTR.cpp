/*
 * Builds the modal bit-timing warning and gives the application a runner that opens it. The
 * constructor fills the dialog from string resources and routes the OK button to accept(), which
 * stores the user's choice before QDialog closes the window. F1 is taken ahead of QDialog's own
 * key handling and opens the help.
 */
#include "channels/ui/WarnUserBTR.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "framework/OzmSFPMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

CWarnUserBTR::CWarnUserBTR(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CWarnUserBTR"));
    setWindowTitle(platform::ResString(64924));
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto *text = new QLabel(platform::ResString(64925), this);
    text->setWordWrap(true);
    m_pDontShow = new QCheckBox(platform::ResString(64926), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CWarnUserBTR::accept);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pDontShow);
    layout->addWidget(buttons);
}

void CWarnUserBTR::accept()
{
    // An unticked box writes nothing, so a "0" stored earlier stays in the settings.
    if (m_pDontShow->isChecked())
        AppIni().WriteString(QStringLiteral("WARNING BTR"), QStringLiteral("WARNING"), QStringLiteral("0"));
    QDialog::accept();
}

void CWarnUserBTR::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
        return;
    }
    QDialog::keyPressEvent(event);
}

void RegisterBitTimingWarning()
{
    // Application-modal but not waited for: the start-up goes on behind it, and its result is not used.
    SetDialogRunner(AppDialog::WarnUserBtr, [] {
        // open() returns at once, so the dialog must live on the heap; with no parent to own it,
        // WA_DeleteOnClose is what frees it.
        auto *dlg = new CWarnUserBTR;
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->open();
        return 0;
    });
}
