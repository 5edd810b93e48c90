#include "framework/ui/controls/FolderDialog.h"

#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {
CFolderDialog *s_pCurrent = nullptr;
void ResetFolderDialogGlobals()
{
    s_pCurrent = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFolderDialogGlobals);

// Qt's filter text for an entry: its display text when that already names the pattern, else both.
QString QtFilterOf(const framework::FileTypeEntry &e)
{
    const QString patterns = QString(e.pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
    // An entry without a pattern ("Text Files (*.rft)||") filters by the patterns its text names.
    if (patterns.trimmed().isEmpty() || e.display.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
        return e.display;
    return e.display + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// The names of a field that quotes each one, as the list's multiple selection writes it: "a.mdb" "b.mdb". A field
// without quotes is one name.
QStringList QuotedNames(const QString &field)
{
    if (!field.trimmed().startsWith(QLatin1Char('"')))
        return {};
    QStringList names;
    const QStringList parts = field.split(QLatin1Char('"'));
    // Every odd part lies between a pair of quotes.
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        if (!parts[i].trimmed().isEmpty())
            names << parts[i];
    }
    return names;
}
} // namespace

CFolderDialog::CFolderDialog(bool open, const QString &defaultExtension, const QString &fileName, unsigned flags,
                             const QString &filter, QWidget *parent)
    : QFileDialog(parent), m_nMode(1), m_bOpen(open), m_nFlags(flags), m_strDefExt(defaultExtension)
{
    setOption(QFileDialog::DontUseNativeDialog);
    // The dialog asks before overwriting and checks for missing files itself.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    m_fileTypes = framework::ParseFileTypeFilter(filter);
    QStringList filters;
    for (const framework::FileTypeEntry &e : m_fileTypes)
        filters << QtFilterOf(e);
    if (!filters.isEmpty())
        setNameFilters(filters);
    if (!fileName.isEmpty())
        selectFile(fileName);
}

CFolderDialog::CFolderDialog(QString *result, QWidget *parent)
    : QFileDialog(parent), m_nMode(0), m_bOpen(false), m_pResult(result)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::Directory);
    setWindowTitle(tr("Choose folder"));
    setLabelText(QFileDialog::Accept, tr("Select"));
}

CFolderDialog::~CFolderDialog()
{
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

CFolderDialog *CFolderDialog::Current()
{
    return s_pCurrent;
}

void CFolderDialog::showEvent(QShowEvent *e)
{
    QFileDialog::showEvent(e);
    if (!e->spontaneous())
        InitDone();
}

void CFolderDialog::InitDone()
{
    if (m_nMode == 0) {
        for (const char *name : {"fileNameEdit", "fileNameLabel", "fileTypeCombo", "fileTypeLabel"}) {
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->hide();
        }
        setWindowTitle(tr("Choose folder"));
        setLabelText(QFileDialog::Accept, tr("Select"));
    } else if (QLineEdit *edit = FileNameEdit(); edit != nullptr && !m_bWatchingTypedPath) {
        // The file list selects a typed path's file and then puts the bare name of that file into the field,
        // while the dialog still shows its old folder: the path typed last is kept to be looked up.
        m_bWatchingTypedPath = true;
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (text.contains(QLatin1Char('/')))
                m_strTypedPath = text;
            else if (text.isEmpty() || QFileInfo(m_strTypedPath).fileName() != text)
                m_strTypedPath.clear();
        });
    }
    s_pCurrent = this;
}

QLineEdit *CFolderDialog::FileNameEdit() const
{
    return findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

QString CFolderDialog::SelectedFileTypeText() const
{
    const QStringList filters = nameFilters();
    const qsizetype i = filters.indexOf(selectedNameFilter());
    if (i >= 0 && i < m_fileTypes.size())
        return m_fileTypes[i].display;
    return QString();
}

void CFolderDialog::SelectFileType(int index)
{
    const QStringList filters = nameFilters();
    if (index >= 0 && index < filters.size())
        selectNameFilter(filters[index]);
}

QString CFolderDialog::FullPathOf(const QString &name) const
{
    return QDir(directory()).absoluteFilePath(name);
}

void CFolderDialog::accept()
{
    if (m_nMode == 0) {
        // The folder the dialog shows.
        if (m_pResult)
            *m_pResult = directory().absolutePath();
        QDialog::accept();
        return;
    }
    QLineEdit *edit = FileNameEdit();
    if (!edit)
        return;
    QString field = edit->text();
    m_bFolderPicked = false;
    m_astrPathNames.clear();
    if (fileMode() == QFileDialog::ExistingFiles && m_bOpen) {
        const QStringList names = QuotedNames(field);
        if (!names.isEmpty()) {
            if (!SeveralNamesRefused(names))
                QDialog::accept();
            return;
        }
    }
    if (OpenTypedFolder(&field))
        return;
    const QString extension = framework::ReportedExtension(field).toLower();
    if (field.isEmpty()) {
        SelectionCheck();
        return;
    }
    if (extension.isEmpty())
        field = framework::AppendFileTypeExtension(field, SelectedFileTypeText());
    else if (!m_bOpen && (m_nFlags & OFN_KEEPTYPEDEXTENSION) == 0)
        field = framework::CompleteSaveName(field, SelectedFileTypeText());
    if (field != edit->text()) {
        edit->setText(field);
        edit->setFocus();
        edit->end(false);
    }
    SelectionCheck();
    if (edit->text().isEmpty() || OnFileNameOK())
        return;
    QDialog::accept();
}

bool CFolderDialog::OpenTypedFolder(QString *field)
{
    // A typed path is looked up on disk from the folder shown, absolute or relative: a folder is opened in the
    // dialog, and a file's folder becomes the one shown with the file's name left in the field, so that the
    // checks below see the name and the full path of the file the user typed.
    if (field->isEmpty())
        return false;
    if (!field->contains(QLatin1Char('/')) && !m_strTypedPath.isEmpty())
        *field = m_strTypedPath;
    const QFileInfo typed(FullPathOf(*field));
    QLineEdit *edit = FileNameEdit();
    if (typed.isDir()) {
        setDirectory(QDir::cleanPath(typed.absoluteFilePath()));
        m_bFolderPicked = true;
        if (edit)
            edit->clear();
        return true;
    }
    if (!field->contains(QLatin1Char('/')))
        return false;
    const QString folder = QDir::cleanPath(typed.absolutePath());
    if (!QFileInfo(folder).isDir() || typed.fileName().isEmpty())
        return false;
    setDirectory(folder);
    *field = typed.fileName();
    if (edit)
        edit->setText(*field);
    return false;
}

void CFolderDialog::SelectionCheck()
{
    auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!list || !list->selectionModel())
        return;
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QString path = QDir(directory()).filePath(selected.first().data().toString());
    const QFileInfo info(path);
    QLineEdit *edit = FileNameEdit();
    if (info.isDir()) {
        setDirectory(path); // opens the folder
        m_bFolderPicked = true;
        if (edit)
            edit->clear();
        return;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        if (edit)
            edit->clear();
        m_bFolderPicked = false;
    }
}

bool CFolderDialog::SeveralNamesRefused(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        const QString fullPath = FullPathOf(name);
        if (!QFileInfo(fullPath).isFile()) {
            platform::MessageService::Show(tr("File Could not be found"), platform::MsgOk);
            return true;
        }
        if (framework::IsRefusedFileName(fullPath))
            return true;
        paths << fullPath;
    }
    m_astrPathNames = paths;
    m_strPathName = paths.first();
    m_strFileTitle = QFileInfo(paths.first()).fileName();
    return false;
}

bool CFolderDialog::OnFileNameOK()
{
    if (m_bFolderPicked)
        return true;
    QLineEdit *edit = FileNameEdit();
    const QString field = edit ? edit->text() : QString();
    if (framework::IsOnlyExtension(field, framework::ReportedExtension(field), m_strDefExt))
        return true;
    const QString fullPath = FullPathOf(field);
    if (m_bOpen) {
        if (!QFileInfo(fullPath).isFile()) {
            platform::MessageService::Show(tr("File Could not be found"), platform::MsgOk);
            return true;
        }
        if (framework::IsRefusedFileName(fullPath))
            return true;
        m_strPathName = fullPath;
        m_strFileTitle = QFileInfo(fullPath).fileName();
        m_astrPathNames = {fullPath};
        return false;
    }
    const QString fileName = QFileInfo(fullPath).fileName();
    if (framework::IsRefusedFileName(field) || framework::IsRefusedFileName(fileName))
        return true;
    if (QFileInfo::exists(fullPath)) {
        const int answer = platform::MessageService::Show(
            tr("File with this name already exists. Do you want to overwrite existing file?"), platform::MsgYesNo);
        if (answer != platform::AnswerYes)
            return true;
    }
    m_strFileTitle = framework::LowerCaseExtensionPart(fileName);
    m_strPathName = QFileInfo(fullPath).absolutePath() + QLatin1Char('/') + m_strFileTitle;
    return false;
}
