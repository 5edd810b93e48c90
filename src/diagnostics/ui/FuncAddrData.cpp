#include "diagnostics/ui/FuncAddrData.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagIdEntry.h"
#include "diagnostics/FuncAddrDataRules.h"
#include "diagnostics/ui/FuncExtIDEdit.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/MessageService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {
const char kClash[] = "Functional ID and Extended ID combination exists";

QTableWidgetItem *Cell(const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

CFuncAddrData::CFuncAddrData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CFuncAddrData"));
    setWindowTitle(tr("Functional Address Data"));
    auto *grid = new QGridLayout(this);
    m_cmbChannel = new QComboBox(this);
    grid->addWidget(new QLabel(tr("Channel"), this), 0, 0);
    grid->addWidget(m_cmbChannel, 0, 1);
    auto *group = new QGroupBox(this);
    auto *boxes = new QGridLayout(group);
    m_editFunctionalId = new CNotifyEdit(group);
    m_editFunctionalId->setObjectName(QStringLiteral("editFunctionalId"));
    m_editExtId = new CFuncExtIDEdit(group);
    m_editExtId->setObjectName(QStringLiteral("editExtId"));
    m_editExtId->setMaxLength(2);
    m_editExtIdDesc = new QLineEdit(group);
    m_editExtIdDesc->setObjectName(QStringLiteral("editExtIdDesc"));
    m_editExtIdDesc->setMaxLength(30);
    boxes->addWidget(new QLabel(tr("Functional ID (in Hex)"), group), 0, 0);
    boxes->addWidget(m_editFunctionalId, 0, 1);
    boxes->addWidget(new QLabel(tr("Extended ID (in Hex)"), group), 1, 0);
    boxes->addWidget(m_editExtId, 1, 1);
    boxes->addWidget(new QLabel(tr("Extended ID Description"), group), 2, 0);
    boxes->addWidget(m_editExtIdDesc, 2, 1);
    grid->addWidget(group, 1, 0, 1, 2);
    m_lstIds = new CMouseWheelListCntrl(this);
    m_lstIds->setObjectName(QStringLiteral("listIds"));
    grid->addWidget(m_lstIds, 2, 0, 1, 2);
    auto *buttons = new QGridLayout;
    auto button = [&](QPushButton *&b, const QString &text, const char *name, int row, int column) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b, row, column);
    };
    button(m_btnFirst, QStringLiteral("|<"), "buttonFirst", 0, 0);
    button(m_btnPrevious, QStringLiteral("<"), "buttonPrevious", 0, 1);
    button(m_btnNext, QStringLiteral(">"), "buttonNext", 0, 2);
    button(m_btnLast, QStringLiteral(">|"), "buttonLast", 0, 3);
    button(m_btnAdd, tr("&Add"), "buttonAdd", 1, 0);
    button(m_btnSave, tr("&Save"), "buttonSave", 1, 1);
    button(m_btnDelete, tr("&Delete"), "buttonDelete", 1, 2);
    button(m_btnEdit, tr("&Edit"), "buttonEdit", 1, 3);
    button(m_btnOk, tr("OK"), "buttonOk", 2, 3);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(m_btnFirst, &QPushButton::clicked, this, &CFuncAddrData::OnFirst);
    connect(m_btnPrevious, &QPushButton::clicked, this, &CFuncAddrData::OnPrevious);
    connect(m_btnNext, &QPushButton::clicked, this, &CFuncAddrData::OnNext);
    connect(m_btnLast, &QPushButton::clicked, this, &CFuncAddrData::OnLast);
    connect(m_btnAdd, &QPushButton::clicked, this, &CFuncAddrData::OnAdd);
    connect(m_btnSave, &QPushButton::clicked, this, &CFuncAddrData::OnSave);
    connect(m_btnDelete, &QPushButton::clicked, this, &CFuncAddrData::OnDelete);
    connect(m_btnEdit, &QPushButton::clicked, this, &CFuncAddrData::OnEdit);
    connect(m_btnOk, &QPushButton::clicked, this, &CFuncAddrData::OnClose);
    connect(m_cmbChannel, &QComboBox::activated, this, &CFuncAddrData::OnSelChangeChannel);
    connect(m_lstIds, &QTableWidget::itemClicked, this, [this] { OnListClick(); });
    connect(m_lstIds, &QTableWidget::itemDoubleClicked, this, [this] { OnListClick(); });
    m_lstIds->installEventFilter(this);
    m_editFunctionalId->installEventFilter(this);
}

int CFuncAddrData::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

CFunExtDataGen *CFuncAddrData::Set() const
{
    if (m_nChannel < 0 || m_nChannel >= CDbMgr::kSlotCount)
        return nullptr;
    return CDbMgr::GetInstance()->m_apFunExtDataGen[m_nChannel];
}

bool CFuncAddrData::Guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        return false;
    }
}

void CFuncAddrData::SetNavigation(bool first, bool previous, bool next, bool last)
{
    m_btnFirst->setEnabled(first);
    m_btnPrevious->setEnabled(previous);
    m_btnNext->setEnabled(next);
    m_btnLast->setEnabled(last);
}

void CFuncAddrData::SetBoxesEnabled(bool enabled)
{
    m_editFunctionalId->setEnabled(enabled);
    m_editExtId->setEnabled(enabled);
    m_editExtIdDesc->setEnabled(enabled);
}

void CFuncAddrData::OnInitDialog()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 0; c < count; ++c)
        m_cmbChannel->addItem(g_astrChannelNames[c]);
    m_cmbChannel->setCurrentIndex(0);
    m_nChannel = 0;
    g_bHexEntryMode = 1;
    m_lstIds->setColumnCount(3);
    m_lstIds->setHorizontalHeaderLabels({tr("Functional ID"), tr("Extended ID"), tr("Extended_ID Desc")});
    m_lstIds->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight);
    m_lstIds->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight);
    m_lstIds->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignLeft);
    m_lstIds->setColumnWidth(0, 55);
    m_lstIds->setColumnWidth(1, 55);
    m_lstIds->setColumnWidth(2, 200);
    m_lstIds->setShowGrid(true);
    m_lstIds->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstIds->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstIds->verticalHeader()->hide();
    CDbMgr *db = CDbMgr::GetInstance();
    for (int c = 0; c < 12; ++c) {
        if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] == 1) {
            db->DeleteRecordsets(c);
            db->CreateRecordsets(c);
        }
    }
    if (ShowDatabaseTitle(m_nChannel)) {
        OpenChannel(false);
        m_editFunctionalId->setMaxLength(3);
        m_bChanging = m_bEditing = false;
    }
    m_btnOk->setFocus();
}

bool CFuncAddrData::ShowDatabaseTitle(int channel)
{
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    const QString path = channel >= 0 && channel < paths.size() ? paths[channel] : QString();
    setWindowTitle(FuncAddrDatabaseTitle(path));
    const bool hasDb = !path.trimmed().isEmpty() && Set() != nullptr;
    for (QPushButton *b :
         {m_btnSave, m_btnPrevious, m_btnNext, m_btnFirst, m_btnLast, m_btnEdit, m_btnDelete, m_btnAdd})
        b->setEnabled(hasDb);
    if (!hasDb) {
        for (QLineEdit *box :
             {static_cast<QLineEdit *>(m_editFunctionalId), static_cast<QLineEdit *>(m_editExtId), m_editExtIdDesc})
            box->clear();
        SetBoxesEnabled(false);
        m_lstIds->setRowCount(0);
    }
    return hasDb;
}

void CFuncAddrData::OpenChannel(bool keepBoxStates)
{
    Guard([&] {
        CFunExtDataGen *set = Set();
        if (set->IsOpen())
            set->Close();
        set->m_strFilter.clear();
        set->m_filterParams.clear();
        set->Open();
        m_nPrevIndex = m_nCurIndex = m_nRowCount = -1;
        if (set->IsEOF()) {
            ClearFields();
            m_lstIds->setRowCount(0);
            SetNavigation(false, false, false, false);
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
            m_btnSave->setEnabled(false);
            m_btnAdd->setEnabled(true);
            return;
        }
        FillList();
        ShowFirstRecord();
        if (!keepBoxStates)
            SetBoxesEnabled(false);
    });
}

void CFuncAddrData::FillList()
{
    CFunExtDataGen *set = Set();
    if (set->IsOpen())
        set->Close();
    set->Open();
    m_lstIds->setRowCount(0);
    int row = 0;
    for (; !set->IsEOF(); set->MoveNext(), ++row) {
        m_lstIds->insertRow(row);
        m_lstIds->setItem(row, 0, Cell(QString::asprintf("%x", unsigned(set->m_Functional_ID)), Qt::AlignRight));
        m_lstIds->setItem(row, 1, Cell(set->m_Extended_ID, Qt::AlignRight));
        m_lstIds->setItem(row, 2, Cell(set->m_EID_Description, Qt::AlignLeft));
    }
    m_nCurIndex = m_nPrevIndex = 0;
    m_nRowCount = row;
    m_lstIds->setFocus();
    SelectRow(0);
}

void CFuncAddrData::SelectRow(int row)
{
    m_lstIds->clearSelection();
    if (row >= 0 && row < m_lstIds->rowCount()) {
        m_lstIds->setCurrentCell(row, 0);
        m_lstIds->selectRow(row);
    }
}

void CFuncAddrData::MoveSetTo(int row)
{
    CFunExtDataGen *set = Set();
    if (!set->IsOpen())
        set->Open();
    set->MoveFirst();
    for (int i = 0; i < row && !set->IsEOF(); ++i)
        set->MoveNext();
}

void CFuncAddrData::ShowRow(int row)
{
    const QTableWidgetItem *id = m_lstIds->item(row, 0);
    m_editFunctionalId->setText(id != nullptr ? id->text() : QString());
    const CFunExtDataGen *set = Set();
    m_editExtId->setText(set->m_Extended_ID);
    m_editExtIdDesc->setText(set->m_EID_Description);
}

void CFuncAddrData::ShowFirstRecord()
{
    Set()->MoveFirst();
    ShowRow(m_nCurIndex);
    SetNavigation(false, false, true, true);
    m_bChanging = m_bEditing = false;
    m_btnAdd->setEnabled(true);
    m_btnEdit->setEnabled(true);
    m_btnDelete->setEnabled(true);
    m_btnSave->setEnabled(false);
}

void CFuncAddrData::ClearFields()
{
    m_lFunctionalId = 1;
    m_editFunctionalId->setText(QStringLiteral("1"));
    m_editExtId->clear();
    m_editExtIdDesc->clear();
    SetBoxesEnabled(false);
    m_btnOk->setEnabled(true);
    m_btnOk->setFocus();
}

void CFuncAddrData::OnFirst()
{
    Guard([&] {
        m_nCurIndex = 0;
        MoveSetTo(0);
        ShowRow(0);
        SetNavigation(false, false, true, true);
        m_lstIds->setFocus();
        SelectRow(0);
    });
}

void CFuncAddrData::OnPrevious()
{
    Guard([&] {
        int row = m_nCurIndex - 1;
        bool atStart = row < 0;
        if (atStart)
            row = 0;
        m_nCurIndex = row;
        MoveSetTo(row);
        ShowRow(row);
        SetNavigation(!atStart, !atStart, true, true);
        m_lstIds->setFocus();
        SelectRow(row);
    });
}

void CFuncAddrData::OnNext()
{
    Guard([&] {
        int row = m_nCurIndex + 1;
        const bool atEnd = row >= m_nRowCount;
        if (atEnd)
            row = m_nRowCount - 1;
        m_nCurIndex = row;
        MoveSetTo(row);
        ShowRow(row);
        SetNavigation(true, true, !atEnd, !atEnd);
        m_lstIds->setFocus();
        SelectRow(row);
    });
}

void CFuncAddrData::OnLast()
{
    Guard([&] {
        m_nCurIndex = m_nRowCount - 1;
        MoveSetTo(m_nCurIndex);
        ShowRow(m_nCurIndex);
        SetNavigation(true, true, false, false);
        m_lstIds->setFocus();
        SelectRow(m_nCurIndex);
    });
}

void CFuncAddrData::OnListClick()
{
    if (m_bChanging || m_lstIds->rowCount() == 0) {
        SelectRow(m_nCurIndex); // the pending change keeps its row
        return;
    }
    Guard([&] { SyncToSelectedRow(); });
}

void CFuncAddrData::SyncToSelectedRow()
{
    m_nRowCount = m_lstIds->rowCount();
    m_nPrevIndex = m_nCurIndex;
    for (int r = m_nRowCount - 1; r >= 0; --r) {
        if (m_lstIds->item(r, 0) != nullptr && m_lstIds->item(r, 0)->isSelected()) {
            m_nCurIndex = r;
            break;
        }
    }
    const int row = m_nCurIndex;
    m_editFunctionalId->setText(m_lstIds->item(row, 0)->text());
    m_lFunctionalId = long(HexIdOf(m_lstIds->item(row, 0)->text()));
    m_strExtId = m_lstIds->item(row, 1)->text();
    m_strExtIdDesc = m_lstIds->item(row, 2)->text();
    m_editExtId->setText(m_strExtId);
    m_editExtIdDesc->setText(m_strExtIdDesc);
    MoveSetTo(row);
    if (row == m_nRowCount - 1)
        SetNavigation(true, true, false, false);
    else if (row == 0)
        SetNavigation(false, false, true, true);
    else
        SetNavigation(true, true, true, true);
}

void CFuncAddrData::MoveByArrow(int step)
{
    m_nRowCount = m_lstIds->rowCount();
    if (m_bChanging || m_nRowCount <= 0)
        return;
    const int row = std::clamp(m_nCurIndex + step, 0, m_nRowCount - 1);
    SelectRow(row);
    Guard([&] { SyncToSelectedRow(); });
}

bool CFuncAddrData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lstIds) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                MoveByArrow(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            m_bListHasFocus = true;
        } else if (event->type() == QEvent::FocusOut) {
            m_bListHasFocus = false;
        }
    } else if (watched == m_editFunctionalId && event->type() == QEvent::FocusOut) {
        OnKillFocusFunctionalId();
    }
    return QDialog::eventFilter(watched, event);
}

void CFuncAddrData::OnAdd()
{
    if (m_bChanging)
        return;
    if (!Guard([&] { Set()->AddNew(); }))
        return;
    m_bAddMode = 1;
    SetBoxesEnabled(true);
    m_bChanging = true;
    m_btnSave->setEnabled(true);
    m_lFunctionalId = 1;
    m_editFunctionalId->setText(QStringLiteral("1"));
    m_editExtId->clear();
    m_editExtIdDesc->clear();
    SetNavigation(false, false, false, false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_btnAdd, m_btnEdit, m_btnDelete, m_cmbChannel})
        w->setEnabled(false);
    m_lstIds->setFocus();
}

void CFuncAddrData::OnEdit()
{
    m_bAddMode = 0;
    m_bSaveRecordValues = 1;
    m_strEditStartDesc = m_editExtIdDesc->text();
    m_strEditStartExtId = m_editExtId->text();
    m_strEditStartFuncId = m_editFunctionalId->text();
    BeginEdit();
}

void CFuncAddrData::BeginEdit()
{
    if (m_bChanging)
        return;
    CFunExtDataGen *set = Set();
    if (!Guard([&] { set->Edit(); }))
        return;
    m_bChanging = m_bEditing = true;
    m_btnSave->setEnabled(true);
    if (m_bSaveRecordValues == 1) {
        m_lSavedFunctionalId = set->m_Functional_ID;
        m_strSavedExtId = set->m_Extended_ID;
        m_strSavedExtIdDesc = set->m_EID_Description;
    }
    m_editExtIdDesc->setText(m_strEditStartDesc);
    m_editExtId->setText(m_strEditStartExtId);
    m_editFunctionalId->setText(m_strEditStartFuncId);
    QPushButton *nav[4] = {m_btnFirst, m_btnPrevious, m_btnNext, m_btnLast};
    for (int i = 0; i < 4; ++i) {
        m_abNavEnabled[i] = nav[i]->isEnabled();
        nav[i]->setEnabled(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_cmbChannel, m_btnAdd, m_btnDelete, m_btnEdit})
        w->setEnabled(false);
    m_btnSave->setEnabled(true);
    SetBoxesEnabled(true);
    m_lstIds->setFocus();
}

void CFuncAddrData::CancelEdit()
{
    CFunExtDataGen *set = Set();
    Guard([&] {
        if (set->CanUpdate())
            set->CancelUpdate();
    });
    m_strExtId = m_strSavedExtId;
    m_strExtIdDesc = m_strSavedExtIdDesc;
    m_lFunctionalId = m_lSavedFunctionalId;
    m_editExtId->setText(m_strExtId);
    m_editExtIdDesc->setText(m_strExtIdDesc);
    m_editFunctionalId->setText(QString::asprintf("%x", unsigned(m_lFunctionalId)));
    SetNavigation(m_abNavEnabled[0], m_abNavEnabled[1], m_abNavEnabled[2], m_abNavEnabled[3]);
    Guard([&] { MoveSetTo(m_nCurIndex); });
    m_btnAdd->setEnabled(true);
    m_btnEdit->setEnabled(true);
    m_btnDelete->setEnabled(true);
    m_btnSave->setEnabled(false);
    m_bChanging = m_bEditing = false;
}

void CFuncAddrData::OnSave()
{
    m_lFunctionalId = long(HexIdOf(m_editFunctionalId->text()));
    const QString refusal = FunctionalIdRefusal(m_lFunctionalId);
    if (!refusal.isEmpty()) {
        platform::MessageService::Show(refusal, platform::MsgOk);
        m_editFunctionalId->setText(QStringLiteral("1"));
        m_editFunctionalId->setFocus();
        return;
    }
    if (!m_bChanging) {
        m_lstIds->setFocus();
        return;
    }
    CFunExtDataGen *set = Set();
    m_strExtId = m_editExtId->text();
    m_strExtIdDesc = m_editExtIdDesc->text();
    set->m_Functional_ID = int32_t(m_lFunctionalId);
    set->m_Extended_ID = m_strExtId;
    set->m_EID_Description = m_strExtIdDesc;
    if (m_strExtId.isEmpty() || m_strExtIdDesc.isEmpty()) {
        QString text = QStringLiteral("Please fill");
        if (m_strExtId.isEmpty())
            text += QStringLiteral(" ") + QStringLiteral("Extended ID") + QStringLiteral(" ");
        if (m_strExtIdDesc.isEmpty()) {
            if (m_strExtId.isEmpty())
                text += QStringLiteral("and") + QStringLiteral(" ");
            text += QStringLiteral(" ") + QStringLiteral("Extended ID Desc");
        }
        platform::MessageService::Show(text, platform::MsgOk | platform::MsgIconWarning, tr("Incomplete Data"));
        m_lstIds->setFocus();
        return;
    }
    // Only another row with this Functional_ID and Extended_ID is a clash; any other error is the database's.
    QString failure;
    try {
        if (FunctionalIdTaken(m_nChannel, int32_t(m_lFunctionalId), m_strExtId, m_bEditing,
                              int32_t(m_lSavedFunctionalId), m_strSavedExtId))
            failure = QString::fromLatin1(kClash);
        else if (set->CanUpdate())
            set->Update();
        else
            failure = QStringLiteral("The record set is read-only.");
    } catch (const CDBException &e) {
        failure = e.m_strError;
    }
    if (!failure.isEmpty()) {
        const bool editing = m_bEditing;
        if (editing)
            CancelEdit();
        platform::MessageService::Show(failure, platform::MsgOk | platform::MsgIconWarning);
        if (editing) {
            m_bChanging = false;
            m_bSaveRecordValues = 0;
            BeginEdit();
        } else {
            m_bChanging = true;
        }
        m_editFunctionalId->setFocus();
        return;
    }
    m_bChanging = false;
    Guard([&] {
        FillList();
        set->Close();
        set->Open();
        set->MoveFirst();
        m_nCurIndex = 0;
        ShowRow(0);
    });
    SetNavigation(false, false, true, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_btnAdd, m_btnEdit, m_btnDelete, m_cmbChannel})
        w->setEnabled(true);
    m_btnSave->setEnabled(false);
    m_bEditing = false;
    SetBoxesEnabled(false);
    m_lstIds->setFocus();
}

void CFuncAddrData::OnDelete()
{
    if (m_lstIds->selectedItems().isEmpty()) {
        platform::MessageService::Show(tr("Select a Functional Id to delete"), platform::MsgOk);
        return;
    }
    Guard([&] {
        CFunExtDataGen *set = Set();
        MoveSetTo(m_nCurIndex);
        set->Delete();
        set->Close();
        set->Open();
        if (set->IsEOF()) {
            m_lstIds->setRowCount(0);
            SetNavigation(false, false, false, false);
            m_btnEdit->setEnabled(false);
            m_btnDelete->setEnabled(false);
            m_btnSave->setEnabled(false);
            m_btnAdd->setEnabled(true);
            ClearFields();
            return;
        }
        FillList();
        set->Close();
        set->Open();
        set->MoveFirst();
        m_nCurIndex = 0;
        ShowRow(0);
        SetNavigation(false, false, true, true);
        m_btnAdd->setEnabled(true);
        m_btnEdit->setEnabled(true);
        m_btnDelete->setEnabled(true);
        m_btnSave->setEnabled(false);
    });
}

void CFuncAddrData::OnSelChangeChannel(int index)
{
    if (m_bChanging)
        return;
    m_nChannel = index;
    if (!ShowDatabaseTitle(m_nChannel))
        return;
    OpenChannel(true);
    m_editFunctionalId->setMaxLength(3);
    m_bChanging = m_bEditing = false;
}

void CFuncAddrData::OnKillFocusFunctionalId()
{
    if (!m_bChanging)
        return;
    const QString text = m_editFunctionalId->text().toUpper();
    for (const QChar c : text) {
        if (c > QLatin1Char('F')) {
            platform::MessageService::Show(tr("Invalid HEX"), platform::MsgOk);
            m_editFunctionalId->setFocus();
            return;
        }
    }
}

void CFuncAddrData::EndPendingChange()
{
    if (!m_bChanging)
        return;
    Guard([&] {
        if (Set() != nullptr && Set()->CanUpdate())
            Set()->CancelUpdate();
    });
    m_bChanging = m_bEditing = false;
}

void CFuncAddrData::OnClose()
{
    if (m_bChanging) {
        const int answer = platform::MessageService::Show(
            tr("You have not clicked save button to save the data in the database.\n Do you wish to exit without "
               "saving the current information?"),
            platform::MsgOkCancel | platform::MsgIconWarning, tr("Warning message!"));
        if (answer != platform::AnswerOk)
            return;
        EndPendingChange();
    }
    done(QDialog::Accepted);
}

void CFuncAddrData::closeEvent(QCloseEvent *e)
{
    OnClose();
    if (isVisible() && result() != QDialog::Accepted)
        e->ignore();
}

void CFuncAddrData::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Esc leaves at once; a pending change is not saved.
        EndPendingChange();
        done(QDialog::Rejected);
        return;
    }
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CFuncAddrData::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("76"));
}

void RegisterFuncAddrDataDialog()
{
    SetDialogRunner(AppDialog::FuncAddrData, [] {
        CFuncAddrData dlg;
        return dlg.exec();
    });
}
