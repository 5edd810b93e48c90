// The merge dialog's sources and target: adding sources chosen in a file dialog with the checks that keep a file
// out, removing the selected ones, and choosing the target in its two variants.
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "database/ImportChecks.h"
#include "database/SlotAttach.h"
#include "database/convert/ui/MergListCtrl.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

using platform::MessageService;
using platform::ResString;

namespace {

// Two names of one file (a link, a relative path, "..") are one file to the merge, as its read and write meet it.
using platform::SameFile;

bool IsTemplateName(const QString &name)
{
    for (const QString &t : COzmGlobalsMgr::GetInstance()->m_astrEmbIdDbNames)
        if (!t.isEmpty() && name.toUpper() == t.toUpper())
            return true;
    return false;
}

// A source is only read: false when the file is there but may not be read.
bool MayRead(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

} // namespace

void CMergeDbDlg::OnSelectFiles()
{
    FileRequest request;
    request.bOpen = true;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_NOVALIDATE | OFN_HIDEREADONLY;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strTitle = ResString(63719);
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    QStringList paths = answer.astrPathNames;
    if (paths.isEmpty())
        paths << answer.strPathName;
    TheApp().m_strPresentPath = FolderOfPath(paths.last());
    for (int i = int(paths.size()) - 1; i >= 0; --i) {
        const QString path = paths[i];
        const QString name = QFileInfo(path).fileName();
        bool passed = true;
        if (QFileInfo(name).suffix().toUpper() != QLatin1String("MDB")) {
            MessageService::Show(ResString(63660) + path + ResString(63661));
            passed = false;
        }
        if (!MayRead(path)) {
            MessageService::Show(DatabaseAuthenticationText(name));
            passed = false;
        }
        if (IsTemplateName(name)) {
            MessageService::Show(ResString(63660) + path + ResString(63662));
            passed = false;
        }
        const QString already = ResString(63663) + path + ResString(63658);
        if (SameFile(path, g_strMergeTargetPath)) {
            MessageService::Show(already);
            passed = false;
        }
        if (m_pFiles->rowCount() >= 2)
            for (int r = 0; r < m_pFiles->m_nFileRows; ++r)
                if (SameFile(m_pFiles->item(r, 1)->text(), path)) {
                    MessageService::Show(already);
                    passed = false;
                }
        if (passed && TheApp().ValidateMergeSource(path))
            AddSource(path);
        m_pFiles->DeleteBrowseButton();
    }
    // The paths begin at the list's left edge: a sideways scroll left from reaching the button shows them.
    m_pFiles->horizontalScrollBar()->setValue(0);
}

int CMergeDbDlg::DeleteSelected()
{
    int deleted = 0;
    CTavorlinApp &app = TheApp();
    for (int r = m_pFiles->rowCount() - 1; r >= 0; --r) {
        const QTableWidgetItem *marker = m_pFiles->item(r, 2);
        const bool selected = m_pFiles->item(r, 1) != nullptr && m_pFiles->item(r, 1)->isSelected();
        if (selected && marker != nullptr && marker->text() != QLatin1String("0")) {
            m_pFiles->setFocus();
            m_pFiles->DeleteBrowseButton();
            m_pFiles->removeRow(r);
            --m_pFiles->m_nFileRows;
            ++deleted;
        }
        // Only the blank entry row left: the merge's format is free again.
        if (m_pFiles->rowCount() == 1 && m_pFiles->item(0, 2)->text() == QLatin1String("0")) {
            app.m_bMergeFormatSet = 0;
            app.m_strMergeFormat.clear();
        }
    }
    return deleted;
}

void CMergeDbDlg::OnDeselectFiles()
{
    if (g_bMergeRunning != 0)
        return;
    DeleteSelected();
    m_pFiles->clearSelection();
    m_pFiles->selectRow(m_pFiles->rowCount() - 1);
}

void CMergeDbDlg::DeleteSelectedFiles()
{
    if (m_pFiles->rowCount() == 1)
        MessageService::Show(ResString(63345));
    else if (DeleteSelected() == 0)
        MessageService::Show(ResString(63346));
    m_pFiles->clearSelection();
    m_pFiles->selectRow(m_pFiles->rowCount() - 1);
}

bool CMergeDbDlg::CanDeselectFiles() const
{
    return m_pFiles->m_nCurrentRow != -1 && !m_pFiles->PathOf(m_pFiles->m_nCurrentRow).isEmpty();
}

void CMergeDbDlg::OnSaveAsButton()
{
    ChooseTarget(false);
}

void CMergeDbDlg::OnMergeSaveAs()
{
    ChooseTarget(true);
}

void CMergeDbDlg::ChooseTarget(bool variantB)
{
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = OFN_FILEMUSTEXIST | OFN_NOVALIDATE | OFN_HIDEREADONLY;
    request.strFilter = QStringLiteral("Access Database (*.mdb)|*.mdb ||");
    request.strTitle = ResString(63717);
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    const QString path = answer.strPathName;
    const QString name = QFileInfo(path).fileName();
    TheApp().m_strPresentPath = FolderOfPath(path);
    if (QFileInfo(name).suffix().toUpper() != QLatin1String("MDB")) {
        MessageService::ShowId(63308);
        return;
    }
    if (!variantB) {
        // The target is written: a file this user may not write (its own read-only file, another user's file)
        // is refused as it is, its mode never changed to let the merge through.
        if (!DatabaseFileMayBeWritten(path, ReadOnlyDatabase::Refuse)) {
            MessageService::Show(DatabaseAuthenticationText(name));
            return;
        }
    } else if (IsDatabaseInUse(path, TheApp().m_strLastDatabasePath)) {
        MessageService::ShowId(63657);
        return;
    }
    if (IsTemplateName(name)) {
        MessageService::ShowId(63286);
        return;
    }
    g_strMergeTargetPath = path;
    if (m_pFiles->rowCount() >= 2)
        for (int r = 0; r < m_pFiles->m_nFileRows; ++r)
            if (SameFile(m_pFiles->item(r, 1)->text(), path)) {
                MessageService::ShowId(63658);
                m_pTarget->clear();
                return;
            }
    m_pTarget->setText(path);
}
