/*
 * Edits a bit-mapped signal and the list of bit signals inside it. OnInitDialog loads both from
 * the slot's database; after that, changes to the signal's own fields and removals from the list
 * are kept apart by enabling and disabling controls, and OnSave reads those enabled states to
 * decide what to write. Insert and Edit run the modal ENM editor, which gets its context through
 * members and shared globals. Bit signals are identified by their offset, in the list as well as
 * in the pending deletions.
 */
#include "database/ui/BitMappedEditor.h"

#include "app/AppCoreGlobals.h"
#include "database/AddParamNames.h"
#include "database/ParamEditorGlobals.h"
#include "database/Recordset.h"
#include "database/ui/StateEncodedEditors.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

CSEDBit *g_pBitMapDlg = nullptr;
int g_nBitMapOpenLength = 0;

namespace {

// Puts both globals back to their initial values, so that no pointer to an earlier editor survives
// a reset of the program's globals.
void ResetBitMapGlobals()
{
    g_pBitMapDlg = nullptr;
    g_nBitMapOpenLength = 0;
}
// The constant exists for its initializer, which registers the reset during static initialization.
const bool s_reg = platform::RegisterGlobalsReset(&ResetBitMapGlobals);

// A cell without an item reads as empty text, which toInt() in the callers turns into 0.
QString Cell(const QTableWidget *list, int row, int column)
{
    const QTableWidgetItem *item = list->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace

CSEDBit::CSEDBit(QWidget *parent) : CTypeEditorFrame(QStringLiteral("CSEDBit"), tr("Edit: BMP"), QString(), parent)
{
    m_nStartBit = 7;
    m_nLength = 1;
    BuildFrame({1029, 1030, 1031, 1032, 1033, 1034, 1035, 1997, 1020});
    TypeLayout()->addWidget(new QLabel(tr("Enumerated Signal List"), this));
    m_lstBits = new QTableWidget(0, 5, this);
    framework::SetControlId(m_lstBits, 1005);
    m_lstBits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstBits->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstBits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstBits->verticalHeader()->hide();
    TypeLayout()->addWidget(m_lstBits);
    auto *row = new QHBoxLayout;
    // Creates one list button and stores it through the reference, so the member is set before the
    // connections below use it. Auto default is off so that Enter in a field doesn't press Insert,
    // Edit or Delete.
    const auto button = [&](QPushButton *&b, const QString &text, int id) {
        b = new QPushButton(text, this);
        b->setAutoDefault(false);
        framework::SetControlId(b, id);
        row->addWidget(b);
        WatchField(b);
    };
    button(m_btnInsert, tr("&Insert"), 1998);
    button(m_btnEdit, tr("&Edit"), 1995);
    button(m_btnDelete, tr("&Delete"), 1996);
    TypeLayout()->addLayout(row);
    WatchField(m_lstBits);
    connect(m_btnInsert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_lstBits, &QTableWidget::itemSelectionChanged, this, [this] { OnListClick(); });
    connect(m_lstBits, &QTableWidget::cellDoubleClicked, this, [this] { OnListDblClk(); });
}

CSEDBit::~CSEDBit()
{
    // Another editor may have registered itself since; its pointer must not be cleared by this
    // one's end.
    if (g_pBitMapDlg == this)
        g_pBitMapDlg = nullptr;
}

void CSEDBit::OnInitDialog()
{
    ExchangeToControls();
    const unsigned heads[5] = {63012, 62737, 62849, 63515, 62205};
    for (int c = 0; c < 5; ++c) {
        auto *head = new QTableWidgetItem(platform::ResString(heads[c]));
        head->setTextAlignment(Qt::AlignCenter);
        m_lstBits->setHorizontalHeaderItem(c, head);
        m_lstBits->setColumnWidth(c, 73);
    }
    m_strDataType = QStringLiteral("BMP");
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    m_strParamId = QString::number(m_nParamId);
    g_strBitMapParamId = m_strParamId;
    try {
        const TypeEditorCommon common = LoadTypeEditorSignal(m_nSlot, m_nParamId);
        if (!common.bFound) {
            Show(63366);
        } else {
            TakeLoaded(common);
            // Kept apart from m_nLength, which later edits change: OnSave returns to this length
            // when the position is refused.
            g_nBitMapOpenLength = m_nLength;
            for (const BitSignalRow &r : LoadBitSignals(m_nSlot, m_nParamId)) {
                if (!r.bListed)
                    continue;
                const int n = m_lstBits->rowCount();
                m_lstBits->insertRow(n);
                // The column order is a contract with OnEdit and OnDelete, which read the cells
                // back by index: 0 name, 1 acronym, 2 offset, 3 length, 4 type.
                const QString texts[5] = {r.strName, r.strAcronym, QString::number(r.nOffset),
                                          QString::number(r.nLength), QStringLiteral("ENM")};
                for (int c = 0; c < 5; ++c) {
                    auto *item = new QTableWidgetItem(texts[c]);
                    item->setTextAlignment(Qt::AlignCenter);
                    m_lstBits->setItem(n, c, item);
                }
            }
        }
    } catch (const CDBException &e) {
        // A database error is reported and the dialog still opens, with whatever was loaded before
        // it.
        platform::MessageService::Show(e.m_strError);
    }
    m_btnSave->setEnabled(false);
    // Published after the list is filled, so code that goes through the pointer finds the rows in
    // place.
    g_pBitMapDlg = this;
    // The second exchange brings the loaded values into the controls; the one at the top ran
    // before the load.
    ExchangeToControls();
}

// ---- changes and leave checks

void CSEDBit::OnChangeField()
{
    // Locks the list while the signal's own fields have unsaved changes. A disabled list beside an
    // enabled name field is also how OnSave recognizes a save of the signal.
    for (QWidget *w : std::initializer_list<QWidget *>{m_lstBits, m_btnInsert, m_btnEdit, m_btnDelete})
        w->setEnabled(false);
    m_btnSave->setEnabled(true);
}

void CSEDBit::OnChangeName()
{
    // Tells CheckUnique that the name was edited, so leaving an untouched field costs no database
    // query.
    m_strNameChanged = QStringLiteral("True");
    OnChangeField();
}

void CSEDBit::OnChangeAcronym()
{
    m_strAcronymChanged = QStringLiteral("True");
    OnChangeField();
}

void CSEDBit::OnKillfocusLength()
{
    const QString t = m_edtLength->text();
    const int v = platform::AtoI(t);
    if (!t.isEmpty()) {
        // The limits are the data bytes times 8: with protocol 3, 10 bytes give 80 bits and 9 give
        // 72. Other combinations get 64, which is 8 bytes.
        const int highest = m_nProtocolId == 3 && m_nDataCount == 10  ? 80
                            : m_nProtocolId == 3 && m_nDataCount == 9 ? 72
                                                                      : 64;
        if (v < 1 || v > highest) {
            Show(highest == 80 ? 63138 : highest == 72 ? 63139 : 63140);
            m_edtLength->setText(QStringLiteral("8"));
            m_edtLength->setFocus();
            return;
        }
    }
    // The bit signals the parent has now, those inserted or edited in this run included, those taken off the
    // list not.
    int end = 0;
    // Rows taken off the list stay in the database until Save, so their offsets are skipped here.
    // Otherwise a deleted bit signal would still hold the length up.
    try {
        for (const BitSignalRow &r : LoadBitSignals(m_nSlot, m_nParamId))
            if (std::find(m_anPendingDeletes.begin(), m_anPendingDeletes.end(), r.nOffset) == m_anPendingDeletes.end())
                end = std::max(end, r.nOffset + r.nLength);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    // The length must reach the end of the last bit signal. With one at offset 0 of length 4 and
    // one at offset 6 of length 2, end is 8: a length of 7 is refused and 8 passes.
    if (end > 0 && v < end) {
        Show(63368);
        m_edtLength->setText(QStringLiteral("8"));
    }
}

void CSEDBit::OnKillfocusStartBit()
{
    const QString t = m_edtStartBit->text();
    const int v = platform::AtoI(t);
    // An empty field passes here; OnSave refuses it. A value outside 0 to 7 goes back to the
    // original start bit.
    if (!t.isEmpty() && (v < 0 || v > 7)) {
        m_edtStartBit->setText(QString::number(m_nOrigStartBit));
        Show(63135);
    }
}

void CSEDBit::OnKillfocusStartByte()
{
    const QString t = m_edtStartByte->text();
    const int v = platform::AtoI(t);
    // With an embedded identifier the byte counts from 1 to 7. An empty field becomes 1, a value
    // below 1 brings a message and leaves the text, and for a value above 7 the signal's numbering
    // decides between a message and a return to 1.
    if (m_bEmbeddedId != 0) {
        if (t.isEmpty())
            m_edtStartByte->setText(QStringLiteral("1"));
        else if (v < 1)
            Show(g_bDiagFrameMode != 0 ? 63127 : 63126);
        else if (v > 7) {
            if (Signal().Numbering() != 0)
                Show(63727);
            else
                m_edtStartByte->setText(QStringLiteral("1"));
        }
        return;
    }
    // Here the byte counts from 0, so the highest value is one less than the number of data bytes:
    // 9 for 10 bytes, 8 for 9 bytes, else 7. A value outside the range is replaced by the original
    // without a message.
    const int highest = m_nProtocolId == 3 && m_nDataCount == 10 ? 9 : m_nProtocolId == 3 && m_nDataCount == 9 ? 8 : 7;
    if (v < 0 || v > highest)
        m_edtStartByte->setText(QString::number(m_nOrigStartByte));
}

void CSEDBit::CheckUnique(bool name)
{
    // One routine serves both fields: the flag picks the field, its change marker, the message and
    // the original text to restore.
    QLineEdit *field = name ? m_edtName : m_edtAcronym;
    QString &changed = name ? m_strNameChanged : m_strAcronymChanged;
    if (!field->text().isEmpty() && changed == QLatin1String("True")) {
        try {
            if (TypeEditorNameTaken(Signal(), field->text(), name)) {
                Show(name ? 41656 : 41711);
                field->setText(name ? m_strOrigName : m_strOrigAcronym);
            }
        } catch (const CDBException &e) {
            platform::MessageService::Show(e.m_strError);
        }
    }
    // Reset on every path, a failed query included, so leaving the field again without typing
    // doesn't repeat the check.
    changed = QStringLiteral("False");
}

void CSEDBit::OnKillfocusName()
{
    CheckUnique(true);
}

void CSEDBit::OnKillfocusAcronym()
{
    CheckUnique(false);
}

// ---- the list

int CSEDBit::FocusedRow() const
{
    // The current row can be unselected, for instance after a Ctrl+click, so it counts only while
    // selected. Otherwise the first selected row is taken, or -1 when there is none.
    const int row = m_lstBits->currentRow();
    if (row >= 0 && m_lstBits->item(row, 0) != nullptr && m_lstBits->item(row, 0)->isSelected())
        return row;
    const auto rows = m_lstBits->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CSEDBit::OnListClick()
{
    // The list may change while the ENM editor runs; the selection changes this causes must not
    // enable Edit and Delete behind it.
    if (g_strStateEditorMode == QLatin1String("Insert") || g_strStateEditorMode == QLatin1String("Edit"))
        return;
    // An enabled Save means unsaved changes, and those have to be written before another bit
    // signal is edited or deleted.
    if (m_btnSave->isEnabled())
        return;
    const bool selected = !m_lstBits->selectionModel()->selectedRows().isEmpty();
    m_btnEdit->setEnabled(selected);
    m_btnDelete->setEnabled(selected);
}

void CSEDBit::OnListDblClk()
{
    // Goes by the button's state, so a double click obeys the same locks as Edit.
    if (m_btnEdit->isEnabled())
        OnEdit();
}

void CSEDBit::OnInsert()
{
    // The number of bit signals is limited by the length in bits: a signal of length 3 with three
    // rows takes no fourth.
    if (m_lstBits->rowCount() >= m_nLength) {
        Show(63182);
        return;
    }
    // The mode lives only while the ENM editor runs, however it ends.
    g_strStateEditorMode = QStringLiteral("Insert");
    g_strStateEditorSource = QStringLiteral("BitMap");
    g_nBitMapParamId = m_nParamId;
    g_nBitMapLength = m_nLength;
    CSED editor;
    // The row count is the index just past the last row: with three rows, 0 to 2, the new one is
    // row 3.
    editor.m_nHostRow = m_lstBits->rowCount();
    // For an insertion this is the parent signal's id, while OnEdit passes the id of the bit
    // signal itself.
    editor.m_nParamId = m_nParamId;
    editor.m_nStartByte = m_nStartByte;
    editor.m_nStartBit = 0;
    editor.m_nOrigStartBit = 0;
    editor.m_bEmbeddedId = m_bEmbeddedId;
    editor.m_nPrmMapId = m_nPrmMapId;
    editor.m_nSlot = m_nSlot;
    editor.m_nProtocolId = m_nProtocolId;
    editor.DoModal();
    g_strStateEditorMode.clear();
    // The ENM editor writes its own rows, so its run leaves nothing for this dialog's Save.
    m_btnSave->setEnabled(false);
}

void CSEDBit::OnEdit()
{
    // The list allows several selected rows, but the ENM editor works on one.
    if (m_lstBits->selectionModel()->selectedRows().size() > 1) {
        Show(63367);
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        return;
    }
    const int row = FocusedRow();
    if (row < 0)
        return;
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    // The list holds no ids; the offset within the parent is what finds the bit signal's id in the
    // database.
    const int offset = Cell(m_lstBits, row, 2).toInt();
    int32_t bit = 0;
    try {
        bit = BitSignalAt(m_nSlot, m_nParamId, offset);
    } catch (const CDBException &e) {
        // Leaves before the mode is set, so a failed lookup doesn't keep OnListClick locked.
        platform::MessageService::Show(e.m_strError);
        return;
    }
    g_strStateEditorMode = QStringLiteral("Edit");
    g_strStateEditorSource = QStringLiteral("BitMap");
    g_nBitMapParamId = m_nParamId;
    g_nBitMapLength = m_nLength;
    CSED editor;
    editor.m_nHostRow = row;
    editor.m_nParamId = bit;
    editor.m_strName = Cell(m_lstBits, row, 0);
    editor.m_strAcronym = Cell(m_lstBits, row, 1);
    editor.m_nLength = Cell(m_lstBits, row, 3).toInt();
    editor.m_strDataType = Cell(m_lstBits, row, 4);
    editor.m_nStartByte = m_nStartByte;
    editor.m_nOrigStartByte = m_nStartByte;
    editor.m_nStartBit = offset;
    editor.m_nOrigStartBit = offset;
    editor.m_nOrigOffset = offset;
    editor.m_bEmbeddedId = m_bEmbeddedId;
    editor.m_nPrmMapId = m_nPrmMapId;
    editor.m_nDataCount = m_nDataCount;
    editor.m_nSlot = m_nSlot;
    editor.m_nProtocolId = m_nProtocolId;
    editor.DoModal();
    g_strStateEditorMode.clear();
    m_btnSave->setEnabled(false);
}

void CSEDBit::OnDelete()
{
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    const int row = FocusedRow();
    if (row < 0)
        return;
    // The offset must be read before removeRow, after which the row index means another bit signal
    // or none. The database is not touched until Save.
    m_anPendingDeletes.push_back(Cell(m_lstBits, row, 2).toInt());
    m_lstBits->removeRow(row);
    // Comes after the removal, because a selection change caused by it could have enabled Edit and
    // Delete again.
    DisableAllFields();
    // An enabled list beside a disabled name field marks a pending deletion for OnSave. With Save
    // enabled too, OnListClick keeps Delete off, so the next deletion waits for this one to be
    // saved.
    m_lstBits->setEnabled(true);
    m_btnSave->setEnabled(true);
}

void CSEDBit::DisableAllFields()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_edtName, m_edtAcronym, m_edtStartByte, m_edtStartBit, m_edtLength,
                                          m_edtComment, m_lstBits, m_btnInsert, m_btnDelete, m_btnEdit})
        w->setEnabled(false);
}

void CSEDBit::EnableAllFields()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_edtName, m_edtAcronym, m_edtStartByte, m_edtStartBit,
                                                       m_edtLength, m_edtComment, m_lstBits, m_btnInsert})
        w->setEnabled(true);
    // Both need a selected row; OnListClick enables them on the next selection.
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
}

// ---- Save

void CSEDBit::OnSave()
{
    if (m_edtStartByte->text().trimmed().isEmpty()) {
        Show(63148);
        m_edtStartByte->setFocus();
        return;
    }
    if (m_edtStartBit->text().trimmed().isEmpty()) {
        Show(63137);
        m_edtStartBit->setFocus();
        return;
    }
    // A field the exchange refuses stops the Save: nothing is written.
    if (!ExchangeFromControls())
        return;
    m_btnOk->setFocus();
    // The enabled states carry the kind of change: OnChangeField turns the list off, OnDelete
    // turns the name field off. With both enabled, neither case holds and nothing is written.
    const bool signalSave = !m_lstBits->isEnabled() && m_edtName->isEnabled();
    const bool deletion = m_lstBits->isEnabled() && !m_edtName->isEnabled();
    BitMappedSave save;
    save.nOrigStartByte = m_nOrigStartByte;
    save.nOrigStartBit = m_nOrigStartBit;
    try {
        if (signalSave) {
            const TypeEditorSignal signal = Signal();
            const OccupancyMap map = BuildTypeEditorOccupancy(signal);
            // Overlaps and ExceedsDataCount stop the Save; other results let it go on. On refusal
            // the length returns to the one at opening: opened with 8 and changed to an
            // overlapping 16, it shows 8 again.
            const PositionCheck position = CheckTypeEditorPosition(signal, map, m_nStartByte, m_nStartBit, m_nLength);
            if (position == PositionCheck::Overlaps || position == PositionCheck::ExceedsDataCount) {
                Show(position == PositionCheck::Overlaps ? 63200 : 63202);
                m_nLength = g_nBitMapOpenLength;
                ExchangeToControls();
                return;
            }
            if (EmptyNamesRefused(63864, 63169) || InvalidNamesRefused(63120, 63121))
                return;
            if (m_edtLength->text().isEmpty() || m_nLength < 0) {
                Show(41655);
                return;
            }
            save.bWriteSignal = true;
            save.fields = FieldsToWrite();
        } else if (deletion) {
            // Offsets are passed, not ids, matching what OnDelete collected.
            save.anDeleteOffsets = m_anPendingDeletes;
        }
    } catch (const CDBException &e) {
        // Errors caught here come from the checks and the preparation, before the write below has
        // started.
        platform::MessageService::Show(e.m_strError);
        return;
    }
    if (signalSave || deletion) {
        const BitMappedWrite w = WriteBitMappedSignal(Signal(), save);
        // Returns before the fields are reset: Save stays enabled and the pending deletions are
        // kept, so the user can try again.
        if (w.bFailed) {
            platform::MessageService::Show(w.strError);
            return;
        }
        if (w.bPositionWritten)
            TakeWrittenPosition();
        if (w.bParametersWritten)
            RefreshBitLayout(m_nPrmMapId);
        // A Save that wrote nothing is no save.
        if (w.bParametersWritten || w.nDeleted > 0)
            m_bSaved = 1;
        // Cleared after a successful write only, so that a later Save doesn't delete the same
        // offsets a second time and the length check counts new bit signals there.
        if (deletion)
            m_anPendingDeletes.clear();
    }
    // Enabling the list and the name field together ends both kinds of pending change.
    EnableAllFields();
    ExchangeToControls();
    m_btnSave->setEnabled(false);
}
