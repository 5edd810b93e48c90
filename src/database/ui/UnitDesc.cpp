/*
 * Maintains the unit descriptions of one channel's database through a dialog whose state lives
 * mostly in which controls are enabled. The chosen channel row is the slot number that the
 * database calls take. Add or Edit opens the text field and sets m_nMode; Save reads that mode to
 * insert or rename, and Idle then puts the controls back to rest. After a successful write the
 * list is changed in place and not read again, so each write must be mirrored there by hand.
 */
#include "database/ui/UnitDesc.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/UnitDescriptions.h"
#include "database/ui/TypingLimit.h"
#include "framework/CaptionPath.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kDescriptionChars = 20;

// A sorted list box orders its entries without regard to letter case.
void InsertSorted(QListWidget *list, const QString &text)
{
    int row = 0;
    // Needs a list that is already sorted. Because of <=, an equal entry goes behind the ones
    // present; "kPa" put into "A", "bar", "V" stops at row 2.
    while (row < list->count() && list->item(row)->text().compare(text, Qt::CaseInsensitive) <= 0)
        ++row;
    list->insertItem(row, text);
}

} // namespace

CUnitDesc::CUnitDesc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CUnitDesc"));
    setWindowTitle(tr("Unit Description Data"));
    auto *grid = new QGridLayout(this);
    m_cmbChannel = new QComboBox(this);
    m_cmbChannel->setObjectName(QStringLiteral("combo2057"));
    framework::SetControlId(m_cmbChannel, 2057);
    grid->addWidget(new QLabel(tr("Channel"), this), 0, 0);
    grid->addWidget(m_cmbChannel, 0, 1);
    grid->addWidget(new QLabel(tr("Unit Description"), this), 1, 0);
    m_lstUnits = new QListWidget(this);
    framework::SetControlId(m_lstUnits, 1349);
    grid->addWidget(m_lstUnits, 1, 1);
    grid->addWidget(new QLabel(tr("  Unit Name"), this), 2, 0);
    m_edtUnitDesc = new QLineEdit(this);
    framework::SetControlId(m_edtUnitDesc, 1348);
    m_edtUnitDesc->setEnabled(false);
    InstallTypingLimit(m_edtUnitDesc, kDescriptionChars);
    grid->addWidget(m_edtUnitDesc, 2, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const QString &text, int id) {
        b = new QPushButton(text, this);
        // Push buttons in a QDialog are auto-default, so Enter would press the focused one. With
        // that off, Enter goes to OK, the default set below.
        b->setAutoDefault(false);
        framework::SetControlId(b, id);
        buttons->addWidget(b);
    };
    button(m_btnAdd, tr("&Add"), 1220);
    button(m_btnEdit, tr("&Edit"), 1347);
    button(m_btnDelete, tr("&Delete"), 1221);
    button(m_btnSave, tr("&Save"), 1251);
    button(m_btnOk, tr("OK"), 1007);
    m_btnOk->setDefault(true);
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(m_lstUnits, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeUnitList(); });
    // addItem and setCurrentIndex in OnInitDialog change the index too. m_bInit is still false
    // then, so the slot and list are not handled twice during opening.
    connect(m_cmbChannel, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bInit)
            OnSelchangeChannel();
    });
    // The focused list receives key presses before the dialog does, so its Delete key is caught by
    // a filter and not in keyPressEvent.
    m_lstUnits->installEventFilter(this);
    OnInitDialog();
}

void CUnitDesc::OnInitDialog()
{
    // Clamped so that each combo row is also a valid database slot number.
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, CDbMgr::kSlotCount);
    for (int c = 0; c < count; ++c)
        m_cmbChannel->addItem(g_astrChannelNames[c]);
    // The channel the frame list showed last; the choice made here is not written back.
    const int remembered = int(COzmGlobalsMgr::GetInstance()->m_anMsgDataState[0]);
    // With 4 channels a remembered 2 selects row 2, and a remembered 6 falls back to row 0.
    // Without channels, -1 selects nothing.
    m_cmbChannel->setCurrentIndex(remembered < count ? remembered : (count > 0 ? 0 : -1));
    // An empty combo reports -1, which becomes slot 0, so m_nSlot is not negative.
    m_nSlot = std::max(0, m_cmbChannel->currentIndex());
    if (UpdateCaption()) {
        FillList();
        m_btnSave->setEnabled(false);
    }
    m_bInit = true;
}

QString CUnitDesc::ShownPath(const QString &path)
{
    return ShortenedCaptionPath(path, 25);
}

bool CUnitDesc::UpdateCaption()
{
    // An empty name stands for "no database", whether the slot is out of range or has no file
    // name.
    const QString shown = m_nSlot >= 0 && m_nSlot < CDbMgr::kSlotCount
                              ? ShownPath(CDbMgr::GetInstance()->m_astrDbFileNames.value(m_nSlot))
                              : QString();
    if (shown.isEmpty()) {
        setWindowTitle(tr("Unit Description Data - [DB = None]"));
        for (QPushButton *b : {m_btnDelete, m_btnAdd, m_btnSave, m_btnEdit})
            b->setEnabled(false);
        return false;
    }
    setWindowTitle(tr("Unit Description Data - [DB = ") + shown + QStringLiteral("]"));
    // Only Add is switched on here. Edit and Delete are enabled by a selection in the list, Save
    // by OnAdd or OnEdit.
    m_btnAdd->setEnabled(true);
    return true;
}

void CUnitDesc::FillList()
{
    // Cleared before the read, so after a database error no units of the former channel stay on
    // show.
    m_lstUnits->clear();
    try {
        for (const QString &unit : UnitDescriptions(m_nSlot))
            InsertSorted(m_lstUnits, unit);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
}

void CUnitDesc::OnSelchangeChannel()
{
    m_nSlot = std::max(0, m_cmbChannel->currentIndex());
    // Cleared here as well because FillList does not run for a slot without a database, and the
    // former channel's units would remain visible.
    m_lstUnits->clear();
    if (UpdateCaption())
        FillList();
    m_btnSave->setEnabled(false);
}

void CUnitDesc::OnSelchangeUnitList()
{
    // clearSelection in OnSave and OnDelete raises the same signal. Returning then keeps Edit and
    // Delete from being enabled with nothing selected. The current item outlives a cleared
    // selection, so selectedItems must be tested too.
    if (m_lstUnits->currentItem() == nullptr || m_lstUnits->selectedItems().isEmpty())
        return;
    // Picking a unit drops any text begun with Add; the field is filled again only when Edit is
    // pressed.
    m_edtUnitDesc->clear();
    m_edtUnitDesc->setEnabled(false);
    m_btnSave->setEnabled(false);
    m_btnDelete->setEnabled(true);
    m_btnAdd->setEnabled(true);
    m_btnEdit->setText(tr("&Edit"));
    m_btnEdit->setEnabled(true);
}

// Opens the empty field for a new description; nothing is written until OnSave, which finds mode 0
// and inserts.
void CUnitDesc::OnAdd()
{
    m_edtUnitDesc->setEnabled(true);
    m_edtUnitDesc->setFocus();
    m_btnDelete->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnSave->setEnabled(true);
    m_btnAdd->setEnabled(false);
    // A channel change now would move m_nSlot, and Save would write the description to another
    // database.
    m_cmbChannel->setEnabled(false);
    m_nMode = 0;
}

bool CUnitDesc::SelectedInUse(const QString &text)
{
    bool used = false;
    try {
        used = UnitDescriptionInUse(m_nSlot, text);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        // A failed test counts as "in use": Edit and Delete both stop on true, so neither goes on
        // without knowing the answer.
        return true;
    }
    if (!used)
        return false;
    platform::MessageService::ShowId(63488);
    m_edtUnitDesc->clear();
    m_edtUnitDesc->setEnabled(false);
    m_btnSave->setEnabled(false);
    // The refused unit is still selected in the list, so Edit and Delete stay available for it.
    m_btnDelete->setEnabled(true);
    m_btnEdit->setEnabled(true);
    return true;
}

// One button plays two roles, told apart by its translated caption: "Edit" loads the selected
// unit, "Cancel" drops the edit. The caption is compared here and in eventFilter, so a changed
// text must be changed in all these places.
void CUnitDesc::OnEdit()
{
    m_strUnitDesc = m_edtUnitDesc->text();
    m_cmbChannel->setEnabled(false);
    if (m_btnEdit->text() == tr("Cancel")) {
        m_cmbChannel->setEnabled(true);
        m_btnSave->setEnabled(false);
        m_btnAdd->setEnabled(true);
        m_btnAdd->setFocus();
        m_lstUnits->setEnabled(true);
        m_btnEdit->setText(tr("&Edit"));
        m_btnEdit->setEnabled(false);
        m_edtUnitDesc->clear();
        m_edtUnitDesc->setEnabled(false);
        return;
    }
    const QListWidgetItem *item = m_lstUnits->currentItem();
    // The current item can exist without being selected, for example after clearSelection, so it
    // counts only when it is both.
    const QString text = item != nullptr && item->isSelected() ? item->text() : QString();
    if (text.isEmpty())
        return;
    m_nMode = 1;
    if (SelectedInUse(text))
        return;
    m_edtUnitDesc->setText(text);
    m_edtUnitDesc->setEnabled(true);
    m_edtUnitDesc->setFocus();
    // The name as it stands in the database. The field may hold something else by the time of
    // Save, so OnSave finds the unit's id and its old list row by this copy.
    m_strEditDesc = text;
    // Selecting another row would clear the field through OnSelchangeUnitList, so the list is
    // locked during an edit.
    m_lstUnits->setEnabled(false);
    m_btnEdit->setText(tr("Cancel"));
    m_btnDelete->setEnabled(false);
    m_btnAdd->setEnabled(false);
    m_btnSave->setEnabled(true);
}

// Also turns a "Cancel" caption back into "Edit", which makes the Delete key work again. The text
// field and m_nMode are left alone; OnSave clears the field itself after a write.
void CUnitDesc::Idle()
{
    m_btnSave->setEnabled(false);
    m_cmbChannel->setEnabled(true);
    m_btnDelete->setEnabled(false);
    m_btnEdit->setText(tr("&Edit"));
    m_btnEdit->setEnabled(false);
    m_lstUnits->setEnabled(true);
    m_btnAdd->setEnabled(true);
    m_btnAdd->setFocus();
}

// Checks the text, writes it to the database and only then changes the list, so a failed write
// leaves the list as it was. A duplicate while adding goes to Idle; the other failures return with
// the field still open, so the text can be corrected and saved again.
void CUnitDesc::OnSave()
{
    // " rpm " is saved as "rpm", and a text of blanks alone is refused as empty.
    m_strUnitDesc = m_edtUnitDesc->text().trimmed();
    if (m_strUnitDesc.isEmpty()) {
        m_edtUnitDesc->setFocus();
        platform::MessageService::ShowId(63489);
        return;
    }
    QString error;
    try {
        if (m_nMode == 0) {
            if (UnitDescriptionTaken(m_nSlot, m_strUnitDesc)) {
                platform::MessageService::ShowId(63491);
                Idle();
                return;
            }
            if (!AddUnitDescription(m_nSlot, m_strUnitDesc, &error)) {
                platform::MessageService::Show(error);
                return;
            }
            InsertSorted(m_lstUnits, m_strUnitDesc);
        } else {
            m_nEditUnitId = UnitIdOfDescription(m_nSlot, m_strEditDesc);
            if (UnitDescriptionTaken(m_nSlot, m_strUnitDesc, m_nEditUnitId)) {
                platform::MessageService::ShowId(63491);
                return;
            }
            if (!RenameUnit(m_nSlot, m_nEditUnitId, m_strUnitDesc, &error)) {
                platform::MessageService::Show(error);
                return;
            }
            // Removed and inserted anew, since the new name may sort elsewhere: in "bar", "kPa",
            // "V", renaming "bar" to "psi" moves it from row 0 to row 1. Deleting a
            // QListWidgetItem also takes it out of its list.
            const auto old = m_lstUnits->findItems(m_strEditDesc, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!old.isEmpty())
                delete old.first();
            InsertSorted(m_lstUnits, m_strUnitDesc);
            m_nMode = 0;
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    m_lstUnits->clearSelection();
    m_edtUnitDesc->clear();
    m_edtUnitDesc->setEnabled(false);
    m_strUnitDesc.clear();
    Idle();
}

// The Delete key arrives here through eventFilter even when the Delete button is disabled, so the
// selection is checked again.
void CUnitDesc::OnDelete()
{
    m_btnAdd->setEnabled(true);
    m_btnAdd->setFocus();
    QListWidgetItem *item = m_lstUnits->currentItem();
    if (item == nullptr || !item->isSelected()) {
        m_btnSave->setEnabled(false);
        return;
    }
    const QString text = item->text();
    if (SelectedInUse(text)) {
        m_btnSave->setEnabled(false);
        return;
    }
    QString error;
    if (!DeleteUnitDescription(m_nSlot, text, &error)) {
        platform::MessageService::Show(error);
        m_btnSave->setEnabled(false);
        return;
    }
    // Only after the database delete has succeeded, so the list does not lose a unit that is still
    // stored.
    delete item;
    // Qt may move the selection to a neighbouring row when the current one goes, which enables
    // Edit and Delete. Clearing it and switching the buttons off must therefore follow the delete.
    m_lstUnits->clearSelection();
    m_btnDelete->setEnabled(false);
    m_btnEdit->setEnabled(false);
    m_btnSave->setEnabled(false);
}

void CUnitDesc::OnOk()
{
    // Text left in the field is a description not yet saved, so closing asks first; an empty field
    // closes at once.
    if (!m_edtUnitDesc->text().isEmpty() &&
        platform::MessageService::ShowId(63887, platform::MsgOkCancel) != platform::AnswerOk)
        return;
    done(QDialog::Accepted);
}

// Escape ends up here and closes without the question that OnOk asks.
void CUnitDesc::reject()
{
    done(QDialog::Rejected);
}

void CUnitDesc::closeEvent(QCloseEvent *event)
{
    // Ignored first, so the window stays open if the user answers the question with Cancel;
    // otherwise OnOk closes it through done().
    event->ignore();
    OnOk();
}

bool CUnitDesc::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("77"));
    return false;
}

void CUnitDesc::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CUnitDesc::eventFilter(QObject *watched, QEvent *event)
{
    // While a unit is edited the button reads "Cancel", which blocks deleting by key. The event is
    // then passed on, so the list still handles the key itself.
    if (watched == m_lstUnits && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_btnEdit->text() == tr("&Edit") &&
        m_lstUnits->count() > 0)
        OnDelete();
    return QDialog::eventFilter(watched, event);
}

void RegisterUnitDescDialog()
{
    // A new dialog is built for each opening, so no mode or half-typed text carries over from the
    // last one.
    SetDialogRunner(AppDialog::UnitDesc, [] {
        CUnitDesc dlg;
        return dlg.exec();
    });
}
