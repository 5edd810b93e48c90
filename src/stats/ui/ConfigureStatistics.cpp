/*
 * Shows the log file's path and switch from the data store and lets the user change both. The path
 * field is read-only, so after loading only the browse button changes it. OK hands both values to
 * ApplyConfigureLog, which decides whether the dialog may close; no method here writes the store
 * directly.
 */
#include "stats/ui/ConfigureStatistics.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "stats/ConfigureStatisticsRules.h"
#include "stats/StatisticsLog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConfigureStatistics::CConfigureStatistics(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CConfigureStatistics"));
    setWindowTitle(tr("Configure Log File"));
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    auto *row = new QHBoxLayout(group);
    m_pSelect = new QCheckBox(tr("Select Log File"), group);
    m_pPath = new QLineEdit(group);
    m_pPath->setReadOnly(true);
    m_pPath->setMinimumWidth(270);
    m_pBrowse = new QPushButton(QStringLiteral("..."), group);
    // Push buttons in a QDialog are auto-default, which lets Enter press one of them. All three
    // buttons here have that turned off.
    m_pBrowse->setAutoDefault(false);
    row->addWidget(m_pSelect);
    row->addWidget(m_pPath, 1);
    row->addWidget(m_pBrowse);
    outer->addWidget(group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pOk->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    outer->addLayout(buttons);

    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_pPath->setText(store->m_strStatisticsFile);
    m_pSelect->setChecked(store->m_bLoggingStatistics != 0);

    connect(m_pBrowse, &QPushButton::clicked, this, &CConfigureStatistics::OnBrowse);
    connect(m_pOk, &QPushButton::clicked, this, &CConfigureStatistics::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CConfigureStatistics::OnCancel);
}

// A cancelled choice leaves the shown path as it was. A chosen one changes only the field, and
// OnOK passes it on.
void CConfigureStatistics::OnBrowse()
{
    QString path;
    if (ChooseStatisticsLogFile(true, true, &path))
        m_pPath->setText(path);
}

// Any outcome but Accepted keeps the dialog open with its fields untouched, so the user can change
// them and press OK again.
void CConfigureStatistics::OnOK()
{
    if (ApplyConfigureLog(m_pSelect->isChecked(), m_pPath->text()) == ConfigureLogOutcome::Accepted)
        accept();
}

void CConfigureStatistics::OnCancel()
{
    reject();
}

void CConfigureStatistics::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
        return;
    }
    // Enter runs no button of its own (OK and Cancel are not the standard buttons); Escape cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
