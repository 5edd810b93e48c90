#include "automation/ui/UcsMain.h"

#include "app/AppDialogs.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "automation/UcsCommandNode.h"
#include "automation/UcsCompiler.h"
#include "automation/UcsScript.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"
#include "platform/ui/PopupMenu.h"
#include "transmit/TftFrameNode.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using platform::ResString;

namespace {

std::unique_ptr<CUcsMain> &TheDialog()
{
    static std::unique_ptr<CUcsMain> dlg;
    // A widget must go before the application object does: the post routine frees it while the
    // application still exists, where the static's own destructor would run after it.
    static const bool s_bPostRoutine = [] {
        qAddPostRoutine([] { TheDialog().reset(); });
        return true;
    }();
    (void)s_bPostRoutine;
    return dlg;
}
void ResetUcsDialog()
{
    TheDialog().reset();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetUcsDialog);

QString Tr(const char *text)
{
    return QCoreApplication::translate("CUcsMain", text);
}

bool HasUcsExtension(const QString &path)
{
    return QFileInfo(path).suffix().toUpper() == QLatin1String("UCS");
}

bool TableHasFrames()
{
    const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    return head != nullptr && head->pNext != nullptr;
}

FileRequest UcsRequest(bool open, unsigned titleId, const QString &name)
{
    FileRequest req;
    req.bOpen = open;
    req.strDefaultExtension = QStringLiteral("ucs");
    req.strFileName = name;
    req.strFilter = ResString(63771);
    req.strTitle = ResString(titleId);
    req.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    return req;
}

} // namespace

CUcsMain::CUcsMain(QWidget *parent) : CEndableDialog(parent)
{
    setWindowTitle(Tr("User Configured Scheduler"));
    m_pEnable = new QCheckBox(Tr("Enable &UCS"), this);
    m_pScript = new QListWidget(this);
    m_pComments = new QPlainTextEdit(this);
    m_pFileName = new QLineEdit(this);
    m_pFileName->setReadOnly(true);
    m_pSave = new QPushButton(Tr("&Save"), this);
    m_pSaveAs = new QPushButton(Tr("Save &As"), this);
    auto *open = new QPushButton(Tr("O&pen"), this);
    auto *newButton = new QPushButton(Tr("&New"), this);
    m_pDelete = new QPushButton(Tr("Delete Co&mmand"), this);
    m_pKinds = new QListWidget(this);
    m_pKinds->addItems({Tr("Output"), Tr("Wait"), Tr("Jump"), Tr("End"), Tr("Comment")});
    m_pAdd = new QPushButton(Tr("A&dd Command"), this);
    m_pEdit = new QPushButton(Tr("&Edit Command"), this);
    m_pCommandDlg[CUcsCommandDialog::Output] = std::make_unique<CUcsOutput>(this);
    m_pCommandDlg[CUcsCommandDialog::Wait] = std::make_unique<CUcsWait>(this);
    m_pCommandDlg[CUcsCommandDialog::Jump] = std::make_unique<CUcsJump>(this);
    m_pCommandDlg[CUcsCommandDialog::End] = std::make_unique<CUcsEnd>(this);
    m_pCommandDlg[CUcsCommandDialog::Comment] = std::make_unique<CUcsComment>(this);
    auto *ok = new QPushButton(Tr("OK"), this);
    m_pOk = ok;
    ok->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_pEnable, 0, 0);
    grid->addWidget(new QLabel(Tr("UCS Command"), this), 1, 0);
    grid->addWidget(new QLabel(Tr("UCS Script"), this), 1, 1);
    grid->addWidget(m_pKinds, 2, 0);
    grid->addWidget(m_pScript, 2, 1);
    grid->setColumnStretch(1, 1);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(Tr("   File Name"), this));
    fileRow->addWidget(m_pFileName, 1);
    grid->addLayout(fileRow, 3, 0, 1, 2);
    grid->addWidget(new QLabel(Tr("Comments"), this), 4, 0);
    grid->addWidget(m_pComments, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pEdit);
    buttons->addWidget(m_pDelete);
    buttons->addWidget(newButton);
    buttons->addWidget(open);
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pSaveAs);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 6, 0, 1, 2);
    resize(640, 460);

    connect(m_pEnable, &QCheckBox::clicked, this, [this] { OnEnableUcs(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteCommand(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAddCommand(); });
    connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEditCommand(); });
    connect(m_pKinds, &QListWidget::itemDoubleClicked, this, [this] { OnAddCommand(); });
    connect(m_pScript, &QListWidget::itemDoubleClicked, this, [this] { OnEditCommand(); });
    connect(m_pScript, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_bNoLineAfterDelete = false;
        OnScriptSelectionChanged();
    });
    connect(m_pKinds, &QListWidget::currentRowChanged, this, [this] { OnKindSelectionChanged(); });
    m_pScript->installEventFilter(this);
    m_pKinds->installEventFilter(this);
    m_pScript->setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(newButton, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(open, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pSaveAs, &QPushButton::clicked, this, [this] { OnSaveAs(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_pComments, &QPlainTextEdit::textChanged, this, [this] { OnChangeComments(); });
}

void CUcsMain::OnChangeComments()
{
    if (m_pComments->toPlainText().size() > 255) {
        const QSignalBlocker block(m_pComments);
        m_pComments->setPlainText(m_pComments->toPlainText().left(255));
        m_pComments->moveCursor(QTextCursor::End);
    }
    m_bModified = 1;
    SetSaveEnabled(true);
    m_pSaveAs->setEnabled(true);
}

void CUcsMain::SetSaveEnabled(bool enabled)
{
    m_pSave->setEnabled(enabled);
    // The configuration save writes the script back to its file while the dialog's Save would have something to
    // write; after Cancel the bit keeps telling the next opening whether Save starts enabled.
    if (enabled)
        TheApp().m_wChangeMask |= 1u;
    else
        TheApp().m_wChangeMask &= uint16_t(~1u);
}

bool CUcsMain::KindSelected() const
{
    return m_pKinds->currentRow() >= 0;
}

void CUcsMain::OnScriptListFocus(bool gained)
{
    m_bScriptListFocus = gained ? 1 : 0;
    if (gained && m_pScript->count() > 0) {
        m_pDelete->setEnabled(true);
        m_pEdit->setEnabled(true);
        m_pAdd->setEnabled(true);
    }
}

void CUcsMain::OnKindListFocus(bool gained)
{
    m_bKindListFocus = gained ? 1 : 0;
    if (gained && KindSelected()) {
        m_pDelete->setEnabled(false);
        m_pEdit->setEnabled(false);
        m_pAdd->setEnabled(true);
    }
}

void CUcsMain::OnKindSelectionChanged()
{
    m_pDelete->setEnabled(false);
    m_pEdit->setEnabled(false);
    m_pAdd->setEnabled(KindSelected() && m_bKindListFocus != 0);
}

void CUcsMain::OnScriptSelectionChanged()
{
    const int row = m_pScript->currentRow();
    const bool focus = m_bScriptListFocus != 0;
    m_pDelete->setEnabled(row >= 0 && focus);
    const bool command = row >= 0 && row < m_script.size() && ucs::IsCommandLine(m_script[row]);
    m_pEdit->setEnabled(row >= 0 && focus && (command || KindSelected()));
    m_pAdd->setEnabled(KindSelected() && m_bKindListFocus != 0);
}

QMenu *CUcsMain::BuildContextMenu()
{
    OnScriptSelectionChanged();
    auto *menu = new QMenu(this);
    menu->addAction(Tr("Add Command"), this, [this] { OnAddCommand(); })->setEnabled(m_pAdd->isEnabled());
    menu->addAction(Tr("Delete Command"), this, [this] { OnDeleteCommand(); })->setEnabled(m_pDelete->isEnabled());
    menu->addAction(Tr("Edit Command"), this, [this] { OnEditCommand(); })->setEnabled(m_pEdit->isEnabled());
    return menu;
}

bool CUcsMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool script = watched == m_pScript;
    const bool kinds = watched == m_pKinds;
    if (!script && !kinds)
        return CEndableDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A list that gets the focus without a current line makes its first line current; doing it here, before
        // the state of the focus is applied, keeps the selection rule from undoing the focus rule.
        if (event->type() == QEvent::FocusIn) {
            auto *list = static_cast<QListWidget *>(watched);
            (script ? m_bScriptListFocus : m_bKindListFocus) = 1;
            if (list->currentRow() < 0 && list->count() > 0 && !(script && m_bNoLineAfterDelete))
                list->setCurrentRow(0);
        }
        if (script)
            OnScriptListFocus(event->type() == QEvent::FocusIn);
        else
            OnKindListFocus(event->type() == QEvent::FocusIn);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (kinds && m_bKindListFocus != 0)
                OnAddCommand();
            else if (script && m_bScriptListFocus != 0)
                OnEditCommand();
            return true; // Enter works on the list, never on the default OK button
        }
        if (key == Qt::Key_Delete && script && m_bScriptListFocus != 0) {
            OnDeleteCommand();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        if (script) {
            QMenu *menu = BuildContextMenu();
            platform::PopupMenu(menu, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    default: break;
    }
    return CEndableDialog::eventFilter(watched, event);
}

void CUcsMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(HelpTopic());
        return;
    }
    CEndableDialog::keyPressEvent(event);
}

CUcsMain::~CUcsMain() = default;

QStringList CUcsMain::Lines() const
{
    QStringList lines;
    for (int i = 0; i < m_pScript->count(); ++i)
        lines << m_pScript->item(i)->text();
    return lines;
}

void CUcsMain::SetLines(const ucs::Script &lines)
{
    m_bNoLineAfterDelete = false;
    m_script = lines;
    m_pScript->clear();
    m_pScript->addItems(ucs::DisplayTexts(m_script));
}

void CUcsMain::RefreshScriptList()
{
    SetLines(ucs::Script(m_script));
    const bool any = m_pScript->count() > 0;
    m_pEnable->setEnabled(any);
    if (!any) {
        m_pEnable->setChecked(false);
        TheApp().m_bUcsEnabled = 0;
    }
}

void CUcsMain::UpdateTitle()
{
    QString title = windowTitle();
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    if (dash > 0)
        title = title.left(dash - 1);
    const QString path = m_pFileName->text();
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.isEmpty() ? ResString(64100) : path.mid(slash + 1);
    setWindowTitle(title + QStringLiteral(" - [") + name + QStringLiteral("]"));
}

int CUcsMain::RunModal()
{
    return RunEndable([this] { return OnInitDialog(); });
}

bool CUcsMain::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    setWindowTitle(Tr("User Configured Scheduler"));
    m_pFileName->setText(app.m_strUcsFilePath.trimmed());
    {
        const QSignalBlocker block(m_pComments);
        m_pComments->setPlainText(g_strUcsComments);
    }
    // Each line follows the current table: a renamed row shows its new acronym, a deleted one the missing mark. A
    // line already marked missing stays so until the user edits it.
    ucs::Script lines = g_UcsScriptImage;
    for (ucs::ScriptLine &line : lines) {
        if (!line.rowMissing)
            ucs::Resolve(line);
    }
    SetLines(lines);
    if (!lines.isEmpty())
        RefreshScriptList();
    m_pEnable->setChecked(app.m_bUcsEnabled != 0);
    m_pSave->setEnabled((app.m_wChangeMask & 1u) != 0);
    m_pDelete->setEnabled(false);
    m_pEdit->setEnabled(false);
    m_pAdd->setEnabled(KindSelected() && m_bKindListFocus != 0);
    g_strUcsFrameText.clear();
    m_nLastLineNo = m_pScript->count();
    g_bUcsAccepted = 0;
    UpdateTitle();
    if (app.m_bUcsEnabled != 0 && !TableHasFrames())
        platform::MessageService::ShowId(63464, platform::MsgOk);
    if ((app.m_nPendingConfigParts & 0x20u) != 0) {
        LoadFromFile();
        SetLines(g_UcsScriptImage);
        RefreshScriptList();
        m_pEnable->setChecked(app.m_bUcsEnabled != 0 && m_pScript->count() > 0);
        m_pFileName->setText(app.m_strUcsFilePath);
        app.m_nPendingConfigParts &= ~0x20u;
        OnOkButton();
        UpdateTitle();
        return IsEnded();
    }
    if (m_pScript->count() == 0) {
        m_pEnable->setEnabled(false);
        m_pEnable->setChecked(false);
        app.m_bUcsEnabled = 0;
    }
    if (g_bUcsLoaded == 0) {
        m_script.clear();
        m_pScript->clear();
        m_pFileName->clear();
    }
    return false;
}

void CUcsMain::OnOkButton()
{
    CTavorlinApp &app = TheApp();
    const ucs::Script lines = m_script;
    switch (ucs::CompileScript(lines)) {
    case ucs::CompileOutcome::Failed: return; // the message is shown; the dialog stays open
    case ucs::CompileOutcome::NothingToCompile:
        if (lines.isEmpty())
            g_UcsScriptImage = lines;
        m_bModified = 0;
        EndDialog(IDCANCEL);
        return;
    case ucs::CompileOutcome::Compiled: break;
    }
    g_strUcsComments = m_pComments->toPlainText();
    g_bUcsAccepted = 1;
    app.m_bUcsEnabled = m_pEnable->isChecked() ? 1 : 0;
    if (m_pSave->isEnabled())
        app.m_wChangeMask |= 1u;
    else
        app.m_wChangeMask &= uint16_t(~1u);
    app.m_bConfigSaved = 0;
    app.m_strUcsFilePath = m_pFileName->text();
    app.m_bUcsFileSet = app.m_strUcsFilePath.trimmed().isEmpty() ? 0 : 1;
    g_UcsScriptImage = lines;
    g_bUcsLoaded = 1;
    EndDialog(IDOK);
}

void CUcsMain::OnCancel()
{
    m_bModified = 0;
    EndDialog(IDCANCEL);
}

void CUcsMain::reject()
{
    OnCancel();
}

void CUcsMain::closeEvent(QCloseEvent *event)
{
    OnOkButton();
    if (!IsEnded())
        event->ignore();
}

void CUcsMain::OnEnableUcs()
{
    TheApp().m_bUcsSettingChanged = 1;
    TheApp().m_bConfigSaved = 0;
}

void CUcsMain::OnDeleteCommand()
{
    const int row = m_pScript->currentRow();
    if (row < 0)
        return;
    m_script.removeAt(row);
    RefreshScriptList();
    m_bModified = 1;
    SetSaveEnabled(true);
    m_pSaveAs->setEnabled(true);
    // The line above takes the selection; none after the first line went. That stays so when the list gets the
    // focus back (after a click on the Delete button it lost it): neither the focus rule above nor the list
    // itself makes the new first line current, or the next click would delete it too.
    if (row > 0) {
        m_pScript->setCurrentRow(row - 1);
    } else {
        m_pScript->setCurrentIndex(QModelIndex());
        m_bNoLineAfterDelete = true;
    }
    if (m_pScript->count() == 0) {
        m_pDelete->setEnabled(false);
        m_pEdit->setEnabled(false);
        return;
    }
    m_pAdd->setEnabled(true);
    m_pDelete->setEnabled(true);
    m_pEdit->setEnabled(true);
    m_pScript->setFocus();
}

void CUcsMain::OnAddCommand()
{
    const int kind = m_pKinds->currentRow();
    if (kind < 0 || kind > 4)
        return;
    int position = m_pScript->count();
    const int selected = m_pScript->currentRow();
    if (selected >= 0 && selected < m_pScript->count() - 1)
        position = selected + 1;
    CUcsCommandDialog &d = *m_pCommandDlg[kind];
    const bool accepted = m_runCommand(d) == QDialog::Accepted;
    if (accepted) {
        ++m_nLastLineNo; // the list is renumbered by position at once
        m_script.insert(position, LineOfDialog(CUcsCommandDialog::Kind(kind), d));
    }
    if (accepted || kind == CUcsCommandDialog::End) {
        RefreshScriptList();
        m_bModified = 1;
        SetSaveEnabled(true);
        m_pSaveAs->setEnabled(true);
        if (accepted)
            m_pScript->setCurrentRow(position);
    }
    d.ResetFields();
    m_pKinds->setCurrentRow(0);
    OnScriptSelectionChanged();
    if (m_pScript->count() > 0) {
        m_pDelete->setEnabled(true);
        m_pEdit->setEnabled(true);
        m_pScript->setFocus();
    } else {
        m_pOk->setFocus();
    }
    if (m_pScript->count() > 300) {
        platform::MessageService::ShowId(63456, platform::MsgOk);
        OnDeleteCommand();
    }
    m_pAdd->setEnabled(false);
}

void CUcsMain::OnEditCommand()
{
    const int row = m_pScript->currentRow();
    if (row < 0)
        return;
    const ucs::ScriptLine &line = m_script[row];
    int kind = CUcsCommandDialog::Comment;
    switch (line.kind) {
    case ucs::LineKind::Output: kind = CUcsCommandDialog::Output; break;
    case ucs::LineKind::Jump: kind = CUcsCommandDialog::Jump; break;
    case ucs::LineKind::Wait: kind = CUcsCommandDialog::Wait; break;
    case ucs::LineKind::End: kind = CUcsCommandDialog::End; break;
    case ucs::LineKind::Comment: break;
    case ucs::LineKind::Unknown: return;
    }
    CUcsCommandDialog &d = *m_pCommandDlg[kind];
    // The dialog opens on the line's own fields.
    d.m_strLabel = ucs::LabelOf(line);
    switch (CUcsCommandDialog::Kind(kind)) {
    case CUcsCommandDialog::Output:
        if (line.rowMissing) {
            d.ResetFields();
        } else {
            d.m_strCount = QString::number(line.count);
            d.m_strInterval = QString::number(line.interval);
            g_strUcsFrameText = QStringLiteral("#%1, ").arg(line.tableLine) + line.frame;
        }
        break;
    case CUcsCommandDialog::Jump: d.m_strTarget = line.target; break;
    case CUcsCommandDialog::Wait: d.m_strWait = QString::number(line.interval); break;
    case CUcsCommandDialog::End: break;
    case CUcsCommandDialog::Comment:
        d.m_strComment = line.comment.startsWith(QLatin1Char(' ')) ? line.comment.mid(1) : line.comment;
        break;
    }
    if (m_runCommand(d) == QDialog::Accepted) {
        m_script[row] = LineOfDialog(CUcsCommandDialog::Kind(kind), d);
        RefreshScriptList();
        m_bModified = 1;
        SetSaveEnabled(true);
        m_pSaveAs->setEnabled(true);
        m_pScript->setCurrentRow(row);
    }
    d.ResetFields();
    g_strUcsFrameText.clear();
    m_pKinds->setCurrentRow(0);
    OnScriptSelectionChanged();
    // The enable flag is left alone: OK takes it from the check box.
    TheApp().m_bConfigSaved = 0;
}

ucs::ScriptLine CUcsMain::LineOfDialog(CUcsCommandDialog::Kind kind, const CUcsCommandDialog &d)
{
    switch (kind) {
    case CUcsCommandDialog::Output: {
        // The frame entry is "#<table line>, <acronym>(0x<identifier>)"; the dialogs' checks passed the numbers.
        const qsizetype comma = d.m_strFrameEntry.indexOf(QLatin1Char(','));
        ucs::ScriptLine line = ucs::OutputCommand(d.m_strLabel, d.m_strFrameEntry.left(comma).mid(1).toInt(),
                                                  d.m_strCount.toInt(), d.m_strInterval.toInt());
        // The line shows the entry it was made from, as the dialog listed it.
        line.frame = d.m_strFrameEntry.mid(comma + 2);
        line.rowMissing = false;
        return line;
    }
    case CUcsCommandDialog::Wait: return ucs::WaitCommand(d.m_strLabel, d.m_strWait.toInt());
    case CUcsCommandDialog::Jump: return ucs::JumpCommand(d.m_strLabel, d.m_strTarget);
    case CUcsCommandDialog::End: return ucs::EndCommand(d.m_strLabel);
    case CUcsCommandDialog::Comment: return ucs::CommentCommand(d.m_strComment);
    }
    return ucs::ScriptLine();
}

bool CUcsMain::WriteFile(const QString &path, const QString &comments, const ucs::Script &lines)
{
    // A file this user may not write is refused by the save and kept as it is: its mode is never changed.
    if (!platform::SaveFileBytes(path, ucs::EncodeScriptFile(comments, lines))) {
        platform::MessageService::Show(Tr("The scheduler script \"%1\" could not be written.").arg(path),
                                       platform::MsgOk | platform::MsgIconWarning);
        return false;
    }
    return true;
}

bool CUcsMain::ReadFile(const QString &path, QString *comments, ucs::Script *lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ucs::ScriptFileContent content;
    QString detail;
    switch (ucs::DecodeScriptFile(file.readAll(), &content, &detail)) {
    case ucs::ScriptFileStatus::VersionRejected:
        m_bValidFile = 0;
        platform::MessageService::ShowId(63299, platform::MsgOk);
        return false;
    case ucs::ScriptFileStatus::Damaged:
        platform::MessageService::Show(
            Tr("The scheduler script \"%1\" is damaged and was not read.\n%2").arg(path, detail),
            platform::MsgOk | platform::MsgIconWarning);
        return false;
    case ucs::ScriptFileStatus::Ok: break;
    }
    m_bValidFile = 1;
    *comments = content.comments;
    *lines = content.lines;
    return true;
}

bool CUcsMain::LoadFromFile()
{
    CTavorlinApp &app = TheApp();
    const QString path = app.m_strUcsFilePath.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        app.m_strUcsFilePath.clear();
        app.m_bUcsFileSet = 0;
        app.m_bUcsEnabled = 0;
        return false;
    }
    m_pFileName->setText(path);
    QString comments;
    ucs::Script lines;
    if (!ReadFile(path, &comments, &lines))
        return false; // the image stays as it was
    g_UcsScriptImage = lines;
    app.m_bUcsFileSet = 1;
    m_bModified = 0;
    m_bHasFile = 1;
    return true;
}

bool CUcsMain::SaveToCurrentFile()
{
    CTavorlinApp &app = TheApp();
    QString path = app.m_strUcsFilePath.trimmed();
    if (path.isEmpty()) {
        FileRequest req = UcsRequest(
            false, 63777,
            app.m_strConfigBaseName.isEmpty() ? QString() : app.m_strConfigBaseName + QStringLiteral(".ucs"));
        FileAnswer answer;
        if (!ChooseFile(req, &answer))
            return false;
        path = answer.strPathName;
        app.m_strLastFolder = CTavorlinAppCore::GetFolderOfPath(path);
        // A refused name is never taken: the configuration would name a script file that was not written.
        if (!HasUcsExtension(path)) {
            platform::MessageService::ShowId(63469, platform::MsgOk);
            return false;
        }
        app.m_strUcsFilePath = path;
        app.m_bUcsFileSet = 1;
        if (app.m_strConfigBaseName.isEmpty()) {
            QString base = answer.strFileName;
            if (base.toUpper().endsWith(QLatin1String(".UCS")))
                base.chop(4);
            app.m_strConfigBaseName = base;
        }
    }
    // As the dialog's own Save: a script file made read-only is made writable again and written.
    return WriteFile(path, g_strUcsComments, g_UcsScriptImage);
}

void CUcsMain::OnNew()
{
    const bool hadChanges = m_bModified != 0;
    bool saved = false;
    if (hadChanges) {
        const int answer = platform::MessageService::ShowId(63468, platform::MsgYesNoCancel);
        if (answer == platform::AnswerCancel)
            return;
        if (answer == platform::AnswerYes) {
            OnSave();
            saved = true;
        }
    }
    m_script.clear();
    m_pScript->clear();
    {
        const QSignalBlocker block(m_pComments);
        m_pComments->clear();
    }
    m_pFileName->clear();
    SetSaveEnabled(false);
    m_pDelete->setEnabled(false);
    m_pEdit->setEnabled(false);
    if (saved || !hadChanges)
        m_pAdd->setEnabled(false);
    if (!hadChanges)
        m_pSaveAs->setEnabled(false);
    m_bModified = 0;
    m_bHasFile = 0;
    UpdateTitle();
    // The script the configuration names is no longer the one in the dialog: the unsaved mark is set while Save
    // is disabled (OK takes the mark from the Save button again).
    TheApp().m_wChangeMask |= 1u;
    TheApp().m_bConfigSaved = 0;
}

void CUcsMain::OnOpen()
{
    CTavorlinApp &app = TheApp();
    if (m_bModified != 0 && m_pScript->count() > 0) {
        if (platform::MessageService::ShowId(63468, platform::MsgYesNo) == platform::AnswerYes)
            OnSave();
    }
    FileAnswer answer;
    if (!ChooseFile(UcsRequest(true, 63783, QStringLiteral("*.ucs")), &answer))
        return;
    if (!HasUcsExtension(answer.strPathName)) {
        platform::MessageService::Show(Tr("The file you have selected is not a valid UCS file."), platform::MsgOk);
        return;
    }
    QString comments;
    ucs::Script lines;
    if (!ReadFile(answer.strPathName, &comments, &lines)) {
        if (!QFileInfo(answer.strPathName).isFile())
            platform::MessageService::Show(
                Tr("The scheduler script \"%1\" could not be opened.").arg(answer.strPathName),
                platform::MsgOk | platform::MsgIconWarning);
        return; // the script in the dialog stays as it was
    }
    {
        const QSignalBlocker block(m_pComments);
        m_pComments->setPlainText(comments);
    }
    SetLines(lines);
    m_bModified = 0;
    m_bHasFile = 1;
    m_pFileName->setText(answer.strPathName);
    app.m_strLastFolder = CTavorlinAppCore::GetFolderOfPath(answer.strPathName);
    RefreshScriptList();
    SetSaveEnabled(false);
    m_pSaveAs->setEnabled(true);
    UpdateTitle();
}

void CUcsMain::OnSave()
{
    if (m_pFileName->text().isEmpty()) {
        m_bHasFile = 0;
        OnSaveAs();
        return;
    }
    m_bHasFile = 1;
    if (!WriteFile(m_pFileName->text(), m_pComments->toPlainText(), m_script))
        return;
    UpdateTitle();
    SetSaveEnabled(false);
    m_bModified = 0;
    g_bUcsLoaded = 1;
    m_pOk->setFocus();
}

void CUcsMain::OnSaveAs()
{
    FileAnswer answer;
    if (!ChooseFile(UcsRequest(false, 63772, QStringLiteral("*.ucs")), &answer)) {
        g_bUcsLoaded = 1;
        UpdateTitle();
        return;
    }
    if (!HasUcsExtension(answer.strPathName)) {
        platform::MessageService::ShowId(63469, platform::MsgOk);
        return;
    }
    if (!WriteFile(answer.strPathName, m_pComments->toPlainText(), m_script))
        return;
    m_bModified = 0;
    m_pFileName->setText(answer.strPathName);
    SetSaveEnabled(false);
    UpdateTitle();
    TheApp().m_strLastFolder = CTavorlinAppCore::GetFolderOfPath(answer.strPathName);
    m_bHasFile = 1;
    g_bUcsLoaded = 1;
}

CUcsMain &UcsMainDialog()
{
    std::unique_ptr<CUcsMain> &dlg = TheDialog();
    if (!dlg)
        dlg = std::make_unique<CUcsMain>(); // no parent: it outlives the main window
    return *dlg;
}

void RegisterUcsMainDialog()
{
    SetDialogRunner(AppDialog::UcsMain, [] { return UcsMainDialog().RunModal(); });
}
