#include "database/convert/ui/MergeDbDlg.h"

#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CMergeDbDlg::CMergeDbDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog247"));
    setWindowTitle(tr("Merge Database"));
    m_pSources = new QListWidget(this);
    m_pSources->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *select = buttons->addButton(tr("Select File(s)"), QDialogButtonBox::ActionRole);
    QPushButton *deselect = buttons->addButton(tr("Deselect File(s)"), QDialogButtonBox::ActionRole);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    connect(select, &QPushButton::clicked, this, &CMergeDbDlg::OnSelectFiles);
    connect(deselect, &QPushButton::clicked, this, &CMergeDbDlg::OnDeselectFiles);
    connect(cancel, &QPushButton::clicked, this, &CMergeDbDlg::OnCancelMerge);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pSources);
    layout->addWidget(buttons);
    ForgetFormat();
}

void CMergeDbDlg::ForgetFormat()
{
    TheApp().m_strMergeFormat.clear();
    TheApp().m_bMergeFormatSet = 0;
}

void CMergeDbDlg::OnSelectFiles()
{
    FileRequest request;
    request.bOpen = true;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = kDatabaseDialogFlags;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    TheApp().m_strPresentPath = FolderOfPath(answer.strPathName);
    if (!m_pSources->findItems(answer.strPathName, Qt::MatchExactly).isEmpty())
        return;
    if (TheApp().ValidateMergeSource(answer.strPathName))
        m_pSources->addItem(answer.strPathName);
}

void CMergeDbDlg::OnDeselectFiles()
{
    qDeleteAll(m_pSources->selectedItems());
    if (m_pSources->count() == 0)
        ForgetFormat();
}

void CMergeDbDlg::OnCancelMerge()
{
    TheApp().m_bMergeFormatSet = 0;
    reject();
}
