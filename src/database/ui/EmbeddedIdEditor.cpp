#include "database/ui/EmbeddedIdEditor.h"

#include "app/AppCoreGlobals.h"
#include "database/DbMgr.h"
#include "database/FrameStore.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr unsigned kOk = 85;
constexpr unsigned kCancel = 86;
constexpr unsigned kDropTyping = 152;

template <typename W> W *WithId(W *w, int id)
{
    framework::SetControlId(w, id);
    w->setObjectName(QStringLiteral("control%1").arg(id));
    return w;
}
} // namespace

CAddEditEId::CAddEditEId(QWidget *parent) : COzmDialog(176, parent)
{
    setObjectName(QStringLiteral("CAddEditEId"));
    setWindowTitle(tr("Add/Edit Embedded Id"));
    g_bHexEntryMode = 1;
    auto *grid = new QGridLayout(this);
    m_edtFrameId = WithId(new QLineEdit(this), 1218);
    m_edtProtocol = WithId(new QLineEdit(this), 1217);
    m_edtId = WithId(new CNotifyEdit(this), 1214);
    m_edtId->m_bUpperCase = true;
    m_edtDescription = WithId(new QLineEdit(this), 1966);
    m_lstIds = WithId(new QListWidget(this), 1219);
    m_btnAdd = WithId(new QPushButton(tr("&Add"), this), 1220);
    m_btnAdd->setDefault(true);
    m_btnEdit = WithId(new QPushButton(tr("&Edit"), this), 1967);
    m_btnDelete = WithId(new QPushButton(tr("&Delete"), this), 1221);
    m_btnSave = WithId(new QPushButton(tr("&Save"), this), 1968);
    m_btnOk = WithId(new QPushButton(platform::ResString(kOk), this), 1);
    m_lblValue = WithId(new QLabel(tr("Hex"), this), 1261);
    m_lblList = WithId(new QLabel(this), 2061);
    m_edtFrameId->setEnabled(false);
    m_edtProtocol->setEnabled(false);
    grid->addWidget(new QLabel(tr("Frame Id"), this), 0, 0);
    grid->addWidget(m_edtFrameId, 0, 1);
    grid->addWidget(new QLabel(tr("Protocol"), this), 1, 0);
    grid->addWidget(m_edtProtocol, 1, 1);
    grid->addWidget(m_lblValue, 2, 0);
    grid->addWidget(m_edtId, 2, 1);
    grid->addWidget(new QLabel(tr("Description"), this), 3, 0);
    grid->addWidget(m_edtDescription, 3, 1);
    grid->addWidget(m_lblList, 4, 0, 1, 2);
    grid->addWidget(m_lstIds, 5, 0, 1, 2);
    int column = 0;
    for (QPushButton *b : {m_btnAdd, m_btnEdit, m_btnDelete, m_btnSave, m_btnOk})
        grid->addWidget(b, 6 + column / 3, column % 3), ++column;
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_lstIds, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeIdList(); });
    connect(m_lstIds, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_edtId), m_edtDescription})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_bFilling)
                m_bDirty = 1;
        });
}

int CAddEditEId::DoModal()
{
    OnInitDialog();
    exec();
    return QDialog::Rejected;
}

bool CAddEditEId::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    g_bHexEntryMode = 1;
    m_bFilling = true;
    m_edtProtocol->setText(m_strProtocol.toUpper());
    m_edtFrameId->setText(m_strFrameIdHex);
    m_edtDescription->setMaxLength(35);
    m_edtId->setMaxLength(2);
    m_edtId->setEnabled(false);
    m_edtDescription->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnSave->setEnabled(false);
    m_btnDelete->setEnabled(false);
    m_strFrameIdDec = QString::number(m_nFrameId);
    m_strProtocolDec = QString::number(m_nProtocolCode);
    ReadList();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_nMode = frameedit::ModeOfEditor(store->m_bDpidEditMode != 0, m_nProtocolCode);
    const frameedit::EmbeddedIdTexts t = frameedit::TextsOfMode(m_nMode, g_bDiagFrameMode != 0);
    if (m_nMode != frameedit::EmbeddedIdMode::Secondary)
        store->m_strFrameEditorDbName =
            frameedit::EditorDisplayName(CDbMgr::GetInstance()->m_astrDbFileNames.value(m_nDbSlot));
    setWindowTitle(platform::ResString(t.captionHead) + store->m_strFrameEditorDbName + platform::ResString(42004));
    m_lblValue->setText(platform::ResString(t.valueLabel));
    m_lblList->setText(platform::ResString(t.listLabel));
    m_bFilling = false;
    return true;
}

void CAddEditEId::ReadList()
{
    m_lstIds->clear();
    try {
        for (const frameedit::EmbeddedIdEntry &e :
             frameedit::ListEmbeddedIds(m_nDbSlot, uint32_t(m_nFrameId), m_nProtocolCode))
            AddSorted(frameedit::EntryText(e.value, e.description));
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
    }
}

void CAddEditEId::AddSorted(const QString &text)
{
    int at = 0;
    while (at < m_lstIds->count() && m_lstIds->item(at)->text().compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    m_lstIds->insertItem(at, text);
}

QStringList CAddEditEId::Entries() const
{
    QStringList out;
    for (int i = 0; i < m_lstIds->count(); ++i)
        out << m_lstIds->item(i)->text();
    return out;
}

bool CAddEditEId::SelectEntry(const QString &text)
{
    for (int i = 0; i < m_lstIds->count(); ++i)
        if (m_lstIds->item(i)->text() == text) {
            m_lstIds->setCurrentRow(i);
            return true;
        }
    return false;
}

void CAddEditEId::StartEntry(int saveMode)
{
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    m_btnAdd->setEnabled(false);
    m_edtId->setEnabled(true);
    m_edtDescription->setEnabled(true);
    m_btnSave->setEnabled(true);
    m_lstIds->setEnabled(false);
    m_bEditing = 1;
    m_nSaveMode = saveMode;
    m_btnOk->setText(platform::ResString(kCancel));
    m_edtId->setFocus();
    m_bDirty = 0;
}

void CAddEditEId::OnAdd()
{
    m_lstIds->clearSelection();
    m_lstIds->setCurrentRow(-1);
    m_bFilling = true;
    m_edtId->clear();
    m_edtDescription->clear();
    m_bFilling = false;
    StartEntry(0);
}

void CAddEditEId::OnEdit()
{
    if (m_bEditing != 0 || m_lstIds->selectedItems().isEmpty())
        return;
    StartEntry(1);
}

void CAddEditEId::OnSelchangeIdList()
{
    if (m_bEditing != 0 || m_bFilling)
        return;
    const QList<QListWidgetItem *> picked = m_lstIds->selectedItems();
    if (picked.isEmpty()) {
        m_btnDelete->setEnabled(false);
        m_btnEdit->setEnabled(false);
        m_bDirty = 0;
        return;
    }
    m_bFilling = true;
    const QString hex = picked.first()->text().left(2);
    m_nSelId = long(hex.toUInt(nullptr, 16));
    m_strSelIdDec = QString::number(m_nSelId);
    m_nSelIndex = m_lstIds->row(picked.first());
    m_edtId->setText(hex);
    QString description;
    try {
        for (const frameedit::EmbeddedIdEntry &e :
             frameedit::ListEmbeddedIds(m_nDbSlot, uint32_t(m_nFrameId), m_nProtocolCode))
            if (e.value == uint32_t(m_nSelId))
                description = e.description;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
    }
    m_edtDescription->setText(description);
    m_bFilling = false;
    m_btnDelete->setEnabled(true);
    m_btnEdit->setEnabled(true);
    m_bDirty = 0;
}

void CAddEditEId::Idle()
{
    if (m_lstIds->count() > 0)
        m_lstIds->scrollToItem(m_lstIds->item(m_lstIds->count() - 1), QAbstractItemView::PositionAtTop);
    m_btnAdd->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(m_btnEdit), static_cast<QWidget *>(m_btnDelete),
                       static_cast<QWidget *>(m_edtId), static_cast<QWidget *>(m_edtDescription),
                       static_cast<QWidget *>(m_btnSave)})
        w->setEnabled(false);
    m_bFilling = true;
    m_edtId->clear();
    m_edtDescription->clear();
    m_bEditing = 0;
    m_nSaveMode = 0;
    m_bDirty = 0;
    m_lstIds->setEnabled(true);
    m_lstIds->clearSelection();
    m_lstIds->setCurrentRow(-1);
    m_bFilling = false;
    m_btnOk->setText(platform::ResString(kOk));
    m_btnOk->setFocus();
}

void CAddEditEId::Refuse(unsigned message)
{
    platform::MessageService::ShowId(message);
    m_edtId->setFocus();
}

bool CAddEditEId::ValidateId()
{
    m_strIdText = m_edtId->text().trimmed();
    if (const unsigned m = frameedit::CheckEmbeddedIdText(m_nMode, g_bDiagFrameMode != 0, m_strIdText, true)) {
        Refuse(m);
        return false;
    }
    return true;
}

void CAddEditEId::SaveEmbeddedIds()
{
    if (!ValidateId())
        return;
    m_nSelId = long(m_strIdText.toUInt(nullptr, 16));
    const QString description = m_edtDescription->text();
    const frameedit::EmbeddedIdTexts t = frameedit::TextsOfMode(m_nMode, g_bDiagFrameMode != 0);
    const QString xx = frameedit::EntryText(uint32_t(m_nSelId), QString());
    for (const QString &entry : Entries())
        if (entry.compare(xx, Qt::CaseInsensitive) == 0) {
            Refuse(t.duplicate);
            return;
        }
    unsigned refusal = 0;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        refusal = frameedit::AddEmbeddedId(m_nDbSlot, uint32_t(m_nFrameId), m_nProtocolCode, m_nMode,
                                           uint32_t(m_nSelId), description);
        QApplication::restoreOverrideCursor();
    } catch (const CDBException &e) {
        QApplication::restoreOverrideCursor();
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        return;
    }
    if (refusal != 0) {
        Refuse(refusal);
        return;
    }
    AddSorted(frameedit::EntryText(uint32_t(m_nSelId), description));
    Idle();
}

void CAddEditEId::SaveEditedId()
{
    const QString text = m_edtId->text();
    if (const unsigned m = frameedit::CheckEmbeddedIdText(m_nMode, g_bDiagFrameMode != 0, text, false)) {
        Refuse(m);
        return;
    }
    const frameedit::EmbeddedIdTexts t = frameedit::TextsOfMode(m_nMode, g_bDiagFrameMode != 0);
    if (m_nSelId < 1 || uint32_t(m_nSelId) > t.highest) {
        Refuse(t.editRange);
        return;
    }
    const QString description = m_edtDescription->text();
    const uint32_t newValue = text.trimmed().toUInt(nullptr, 16);
    unsigned refusal = 0;
    try {
        refusal = frameedit::EditEmbeddedId(m_nDbSlot, uint32_t(m_nFrameId), m_nProtocolCode, m_nMode,
                                            uint32_t(m_nSelId), newValue, description);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        // The list shows what is stored now.
        ReadList();
        Idle();
        return;
    }
    if (refusal != 0) {
        Refuse(refusal);
        return;
    }
    if (m_nSelIndex >= 0 && m_nSelIndex < m_lstIds->count())
        delete m_lstIds->takeItem(m_nSelIndex);
    const QString entry = frameedit::EntryText(newValue, description);
    bool listed = false;
    for (const QString &e : Entries())
        listed = listed || e.compare(entry, Qt::CaseInsensitive) == 0;
    if (!listed)
        AddSorted(entry);
    Idle();
}

void CAddEditEId::OnSave()
{
    if (m_nSaveMode == 0)
        SaveEmbeddedIds();
    else
        SaveEditedId();
}

void CAddEditEId::OnDelete()
{
    const QList<QListWidgetItem *> picked = m_lstIds->selectedItems();
    if (picked.isEmpty() || m_bEditing != 0)
        return;
    bool deleted = false;
    try {
        deleted = frameedit::DeleteEmbeddedId(m_nDbSlot, uint32_t(m_nFrameId), m_nProtocolCode, uint32_t(m_nSelId));
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        return;
    }
    if (!deleted) {
        platform::MessageService::Show(frameedit::CFrameGone().m_strError, platform::MsgOk | platform::MsgIconError);
        ReadList();
    } else {
        delete m_lstIds->takeItem(m_lstIds->row(picked.first()));
    }
    m_bFilling = true;
    m_lstIds->clearSelection();
    m_lstIds->setCurrentRow(-1);
    m_edtId->clear();
    m_edtDescription->clear();
    m_bFilling = false;
    m_btnDelete->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnAdd->setFocus();
}

bool CAddEditEId::AskToDropTyping()
{
    return m_bDirty == 0 ||
           platform::MessageService::ShowId(kDropTyping, platform::MsgYesNo | platform::MsgIconQuestion) ==
               platform::AnswerYes;
}

void CAddEditEId::OnOkButton()
{
    m_nEntryCount = m_lstIds->count();
    if (m_btnOk->text() == platform::ResString(kCancel)) {
        if (!AskToDropTyping())
            return;
        Idle();
        return;
    }
    m_bEditing = 0;
    m_nSaveMode = 0;
    done(QDialog::Rejected);
}

bool CAddEditEId::OnClose()
{
    if (!AskToDropTyping())
        return false;
    m_nEntryCount = m_lstIds->count();
    m_bEditing = 0;
    m_nSaveMode = 0;
    m_bDirty = 0;
    m_lstIds->setEnabled(true);
    m_lstIds->clearSelection();
    done(QDialog::Rejected);
    return true;
}

void CAddEditEId::closeEvent(QCloseEvent *e)
{
    e->ignore();
    OnClose();
}

void CAddEditEId::reject()
{
    // Esc ends at once, without a question.
    m_nEntryCount = m_lstIds->count();
    m_bEditing = 0;
    m_nSaveMode = 0;
    done(QDialog::Rejected);
}

void CAddEditEId::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("72"));
}

void CAddEditEId::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    COzmDialog::keyPressEvent(e);
}
