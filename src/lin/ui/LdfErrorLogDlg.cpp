#include "lin/ui/LdfErrorLogDlg.h"

#include "app/FileChooser.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LDFErrorLog::LDFErrorLog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LDFErrorLog"));
    setWindowTitle(tr("LDF Error Log"));
    auto *group = new QGroupBox(tr("LDF Error Log"), this);
    m_pEnable = new QCheckBox(tr("Enable Log File"), group);
    m_pEnable->setObjectName(QStringLiteral("1011"));
    m_pPath = new QLineEdit(group);
    m_pPath->setObjectName(QStringLiteral("3026"));
    m_pPath->setEnabled(false);
    m_pBrowse = new QPushButton(QStringLiteral("...."), group);
    m_pBrowse->setObjectName(QStringLiteral("2000"));
    m_pBrowse->setEnabled(false);
    auto *row = new QHBoxLayout;
    row->addWidget(m_pPath, 1);
    row->addWidget(m_pBrowse);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pEnable);
    groupLayout->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LDFErrorLog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LDFErrorLog::reject);
    connect(m_pEnable, &QCheckBox::toggled, this, &LDFErrorLog::OnEnableLogFile);
    connect(m_pBrowse, &QPushButton::clicked, this, &LDFErrorLog::OnBrowse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void LDFErrorLog::OnEnableLogFile()
{
    m_pBrowse->setEnabled(m_pEnable->isChecked());
}

void LDFErrorLog::OnBrowse()
{
    FileRequest request;
    request.bOpen = false;
    request.strTitle = platform::ResString(64141);
    request.strFileName = QStringLiteral("*.log");
    request.strDefaultExtension = QStringLiteral("LOG");
    // The pattern in the cases the description names, so that a case-sensitive file system lists them all.
    request.strFilter = QStringLiteral("Error Log File (*.Log,*.LOG)|*.log;*.Log;*.LOG||");
    // The name the user types is the file written, whatever its extension.
    request.nFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_KEEPTYPEDEXTENSION;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = answer.strPathName;
    m_pPath->setText(answer.strPathName);
}

void LDFErrorLog::accept()
{
    if (m_pPath->text().isEmpty()) {
        platform::MessageService::Show(tr("LDF Error Log Path is not selected"));
        return;
    }
    COzmGlobalsMgr::GetInstance()->m_bLdfErrorLogEnabled = 1;
    QDialog::accept();
}

void LDFErrorLog::reject()
{
    COzmGlobalsMgr::GetInstance()->m_bLdfErrorLogEnabled = 0;
    QDialog::reject();
}
