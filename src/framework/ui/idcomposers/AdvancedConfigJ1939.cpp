/*
 * Splits a J1939 identifier into priority, PGN, destination and source, and composes it again as
 * the user changes a field. The opening fixes mode and bit layout, fills the database lists in
 * database mode, then splits the given text; after that the boxes hold the current state and
 * Compose reads their texts afresh. m_bDestinationEnabled, the PDU1 state, is passed along
 * whenever a PGN text is read, so it must be current before anything composes, looks up or stores.
 * OK checks the PGN, stores descriptions and only then hands back the result.
 */
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"

#include "database/Recordset.h"
#include "filters/FrameIdNumbers.h"
#include "framework/ui/idcomposers/HeaderValueLists.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using filters::IdNumberText;
using filters::PgnFieldText;
using filters::ReadIdNumber;

namespace {

constexpr uint32_t kTemplateId = 287;
constexpr int32_t kJ1939ProtocolId = 6;
constexpr unsigned kPdu1RangeId = 63191;
constexpr unsigned kPdu2RangeId = 63192;
// The two data-page bits above the eight PDU format bits: (3 << 8) | 0xFF = 0x3FF.
constexpr uint32_t kPdu1Max = 0x3FF;
// The two data-page bits above PDU format and PDU specific: (3 << 16) | 0xFFFF = 0x3FFFF.
constexpr uint32_t kPdu2Max = 0x3FFFF;
// Six characters hold the largest group in either base: 03FFFF or 262143.
constexpr int kPgnLimit = 6;

// Shifts of layout positions: 32 or more (or a negative difference, read as a huge number) gives 0.
uint32_t Shl(uint32_t v, uint64_t n)
{
    // The test is needed because shifting a 32-bit value by 32 or more is undefined in C++.
    return n < 32 ? v << n : 0;
}
uint32_t Shr(uint32_t v, uint64_t n)
{
    return n < 32 ? v >> n : 0;
}

QComboBox *MakeEditableList(QComboBox *box)
{
    // Must come first: it creates the line edit that setCompleter needs and that the constructor
    // connects to through lineEdit().
    box->setEditable(true);
    // Entry i of a value list and of its description list belong together: nothing may add or sort entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The default completer of an editable box would extend typed digits to a matching entry, and
    // the composed identifier would follow a number the user did not type.
    box->setCompleter(nullptr);
    return box;
}

} // namespace

// Builds the boxes of both modes, since the mode is known only at the opening; OnInitDialog then
// shows one set and hides the other.
AdvancedConfigJ1939::AdvancedConfigJ1939(QWidget *parent) : CFrameIdComposer(kTemplateId, parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(MakeHeaderGroup());
    top->addWidget(MakeBaseGroup());
    outer->addLayout(top);

    auto *details = new QGroupBox(tr("Frame Details"), this);
    auto *grid = new QGridLayout(details);
    m_cboPriority = new QComboBox(details);
    m_cboPriority->addItems({"0", "1", "2", "3", "4", "5", "6", "7"});
    m_edtPgn = new CFilterEdit(details);
    m_edtDestination = new CFilterEdit(details);
    m_edtSource = new CFilterEdit(details);
    m_cboPgnValue = MakeEditableList(new CComboNotifyEdit(details));
    m_cboDestinationValue = MakeEditableList(new CComboNotifyEdit(details));
    m_cboSourceValue = MakeEditableList(new CComboNotifyEdit(details));
    m_cboPgnDesc = MakeEditableList(new QComboBox(details));
    m_cboDestinationDesc = MakeEditableList(new QComboBox(details));
    m_cboSourceDesc = MakeEditableList(new QComboBox(details));
    m_lblPgnDesc = new QLabel(tr("Description"), details);
    m_lblDestinationDesc = new QLabel(tr("Description"), details);
    m_lblSourceDesc = new QLabel(tr("Description"), details);

    grid->addWidget(new QLabel(tr("Priority"), details), 0, 0);
    grid->addWidget(m_cboPriority, 0, 1);
    const QString captions[3] = {tr("Parameter Group Number "), tr("Destination Address"), tr("Source Address")};
    // One row per field: plain edit, value list, description label, description list. Hidden
    // widgets take no room in the grid, so either mode looks complete.
    QWidget *const rows[3][4] = {{m_edtPgn, m_cboPgnValue, m_lblPgnDesc, m_cboPgnDesc},
                                 {m_edtDestination, m_cboDestinationValue, m_lblDestinationDesc, m_cboDestinationDesc},
                                 {m_edtSource, m_cboSourceValue, m_lblSourceDesc, m_cboSourceDesc}};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(captions[r], details), r + 1, 0);
        for (int c = 0; c < 4; ++c)
            grid->addWidget(rows[r][c], r + 1, c + 1);
    }
    outer->addWidget(details);

    // activated reports only the user's choice, so Split can set the priority without composing
    // from boxes it has not filled yet.
    connect(m_cboPriority, &QComboBox::activated, this, [this] { UpdateComputedId(); });
    // textChanged also fires for setText, so in plain mode Split and Switch recompose by writing
    // the boxes. The value lists use textEdited, which fires only for typing; code that sets their
    // text must see to the Computed ID itself.
    connect(m_edtPgn, &QLineEdit::textChanged, this, &AdvancedConfigJ1939::OnChangePgn);
    connect(m_cboPgnValue->lineEdit(), &QLineEdit::textEdited, this, &AdvancedConfigJ1939::OnChangePgn);
    connect(m_cboPgnValue, &QComboBox::activated, this, &AdvancedConfigJ1939::OnSelchangePgn);
    for (QLineEdit *edit : {m_edtDestination, m_edtSource})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateComputedId(); });
    for (QComboBox *list : {m_cboDestinationValue, m_cboSourceValue})
        connect(list->lineEdit(), &QLineEdit::textEdited, this, [this] { UpdateComputedId(); });
    connect(m_cboDestinationValue, &QComboBox::activated, this, &AdvancedConfigJ1939::OnSelchangeDestinationAddress);
    connect(m_cboSourceValue, &QComboBox::activated, this, &AdvancedConfigJ1939::OnSelchangeSourceAddress);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AdvancedConfigJ1939::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AdvancedConfigJ1939::reject);
    outer->addWidget(buttons);
}

// Defined here, where CHeaderValueLists is a complete type; the header only declares it, and the
// unique_ptr members could not delete it there.
AdvancedConfigJ1939::~AdvancedConfigJ1939() = default;

// ---- Fields

QString AdvancedConfigJ1939::PgnText() const
{
    return InDatabaseMode() ? m_cboPgnValue->currentText() : m_edtPgn->text();
}

QString AdvancedConfigJ1939::DestinationText() const
{
    return InDatabaseMode() ? m_cboDestinationValue->currentText() : m_edtDestination->text();
}

QString AdvancedConfigJ1939::SourceText() const
{
    return InDatabaseMode() ? m_cboSourceValue->currentText() : m_edtSource->text();
}

QWidget *AdvancedConfigJ1939::PgnBox() const
{
    return InDatabaseMode() ? static_cast<QWidget *>(m_cboPgnValue) : m_edtPgn;
}

void AdvancedConfigJ1939::SetPgnText(const QString &text)
{
    if (InDatabaseMode())
        m_cboPgnValue->setEditText(text);
    else
        m_edtPgn->setText(text); // runs OnChangePgn
}

void AdvancedConfigJ1939::SetDestinationText(const QString &text)
{
    if (InDatabaseMode())
        m_cboDestinationValue->setEditText(text);
    else
        m_edtDestination->setText(text);
}

void AdvancedConfigJ1939::SetSourceText(const QString &text)
{
    if (InDatabaseMode())
        m_cboSourceValue->setEditText(text);
    else
        m_edtSource->setText(text);
}

// Sets the boxes of both modes, so the state does not depend on which set is visible. The
// destination text is kept, and counts again once a PDU1 group returns.
void AdvancedConfigJ1939::SetDestinationEnabled(bool enabled)
{
    m_bDestinationEnabled = enabled;
    m_edtDestination->setEnabled(enabled);
    m_cboDestinationValue->setEnabled(enabled);
    // The destination's description belongs to the destination: it is offered exactly while a destination is.
    m_cboDestinationDesc->setEnabled(enabled);
}

// setMaxLength cuts a longer text, so a box never gets a limit below what it holds: with limit 2,
// a box that still shows 255 gets 3.
void AdvancedConfigJ1939::SetAddressLimits(int limit)
{
    for (QLineEdit *e :
         {m_edtDestination, m_edtSource, m_cboDestinationValue->lineEdit(), m_cboSourceValue->lineEdit()})
        e->setMaxLength(std::max(limit, int(e->text().size())));
}

filters::PgnText AdvancedConfigJ1939::ReadPgn(const QString &text) const
{
    // In decimal, the digits alone do not tell the form, so the current PDU state is passed along;
    // callers bring it up to date first.
    return filters::ReadPgnText(text, bHex == 0, m_bDestinationEnabled, true);
}

// The HeaderDetails key of a group: a PDU1 group is kept under the layout's PDU format length, a
// PDU2 group under 16 bits, because its PDU specific byte is part of the number.
filters::HeaderField AdvancedConfigJ1939::PgnField(bool pdu1) const
{
    return {kJ1939ProtocolId, int32_t(m_layout.anStartBit[1]), pdu1 ? int32_t(m_layout.anLength[1]) : 16};
}

filters::HeaderField AdvancedConfigJ1939::AddressField() const
{
    // Destination and source rows share the source field's key: a node has one name in either role.
    return {kJ1939ProtocolId, int32_t(m_layout.anStartBit[3]), int32_t(m_layout.anLength[3])};
}

// ---- Opening

bool AdvancedConfigJ1939::OnInitDialog()
{
    CFrameIdComposer::OnInitDialog();
    nPriority = nPgn = nDestinationAddress = nSourceAddress = 0;
    // Fixes the base and the mode, so it has to precede InDatabaseMode and each use of bHex below.
    BeginOpening();
    m_layout = COzmGlobalsMgr::GetInstance()->m_J1939IdLayout;
    const bool db = InDatabaseMode();
    for (QWidget *w : std::initializer_list<QWidget *>{m_edtPgn, m_edtDestination, m_edtSource})
        w->setVisible(!db);
    for (QWidget *w : std::initializer_list<QWidget *>{m_cboPgnValue, m_cboDestinationValue, m_cboSourceValue,
                                                       m_lblPgnDesc, m_lblDestinationDesc, m_lblSourceDesc,
                                                       m_cboPgnDesc, m_cboDestinationDesc, m_cboSourceDesc})
        w->setVisible(db);
    // Stays as given in database mode until the user changes something, since filling the lists
    // sends none of the connected signals. In plain mode Split replaces it by recomposing.
    m_edtComputedId->setText(strFrameId);
    if (db) {
        m_pDestinationLists =
            std::make_unique<CHeaderValueLists>(m_cboDestinationValue, m_cboDestinationDesc, AddressField());
        m_pSourceLists = std::make_unique<CHeaderValueLists>(m_cboSourceValue, m_cboSourceDesc, AddressField());
        try {
            FillPgnList();
            m_pDestinationLists->Fill(HeaderSet(), bHex != 0, 2);
            m_pSourceLists->Fill(HeaderSet(), bHex != 0, bHex != 0 ? 2 : 0);
        } catch (const CDBException &e) {
            // The lists keep what was read; the dialog stays usable.
            ReportDatabaseError(e);
        }
    }
    // Runs after the filling, so that a group the database names is selected in the list instead
    // of being appended a second time.
    Split();
    return true;
}

// Reads the groups of both forms into the value list, the description list and m_aPgnEntries, one
// entry in each per group, so that an index means the same group in all three. A layout length of
// 8 gives the queries 8 and 16, a length of 16 gives 16 and 8, and another length is queried
// alone.
void AdvancedConfigJ1939::FillPgnList()
{
    const uint32_t length = m_layout.anLength[1];
    const uint32_t second = length == 8 ? 16 : (length == 16 ? 8 : length);
    std::vector<uint32_t> lengths = {length};
    if (second != length) // the same query twice would list every group twice
        lengths.push_back(second);
    const bool hex = bHex != 0;
    for (uint32_t l : lengths) {
        const filters::HeaderField field{kJ1939ProtocolId, int32_t(m_layout.anStartBit[1]), int32_t(l)};
        for (const filters::HeaderValue &v : filters::ReadHeaderValues(HeaderSet(), field)) {
            const bool pdu1 = l == 8;
            m_aPgnEntries.push_back({uint32_t(v.value), pdu1});
            m_cboPgnValue->addItem(PgnFieldText(uint32_t(v.value), pdu1, hex));
            m_cboPgnDesc->addItem(v.description);
        }
    }
    // Qt selects the first entry added to an empty box; -1 takes that back, so that no group looks
    // chosen before Split picks one.
    m_cboPgnValue->setCurrentIndex(-1);
    m_cboPgnDesc->setCurrentIndex(-1);
}

// Selects the group of the given identifier, or appends it if the database does not name it. An
// appended group gets no description entry, so the value list can be longer than the description
// list; hence the count check. Appending at the end leaves the other indexes paired.
void AdvancedConfigJ1939::SelectOrAppendPgn(uint32_t value, bool pdu1)
{
    // By value and form, not by the text's first characters.
    for (size_t i = 0; i < m_aPgnEntries.size(); ++i) {
        if (m_aPgnEntries[i].value == value && m_aPgnEntries[i].pdu1 == pdu1) {
            m_cboPgnValue->setCurrentIndex(int(i));
            if (int(i) < m_cboPgnDesc->count())
                m_cboPgnDesc->setCurrentIndex(int(i));
            return;
        }
    }
    m_aPgnEntries.push_back({value, pdu1});
    m_cboPgnValue->addItem(PgnFieldText(value, pdu1, bHex != 0));
    m_cboPgnValue->setCurrentIndex(m_cboPgnValue->count() - 1);
}

// Fills the boxes from the identifier. With 8-bit address and format fields and priority at bit
// 26, 18EA2110 gives priority 6, PDU format 0xEA (234, below 240, so PDU1), destination 0x21 and
// source 0x10. 18FEF100 has format 0xFE (254), so it is PDU2: group 0xFEF1, no destination, source
// 0.
void AdvancedConfigJ1939::Split()
{
    const bool hex = bHex != 0;
    const bool db = InDatabaseMode();
    // An identifier that holds no number opens as 0.
    const uint32_t id = ReadIdNumber(strFrameId, hex);
    const IdFieldLayout &l = m_layout;
    nDataPageBits = (id >> 24) & 3;
    nPriority = Shr(id, uint64_t(l.anStartBit[0]) - l.anLength[0]) & l.anMask[0];
    // A layout mask wider than three bits can give a priority that the list lacks; nothing is
    // selected then, and Compose counts that as 0.
    m_cboPriority->setCurrentIndex(nPriority < 8 ? int(nPriority) : -1);
    const uint32_t pf = Shr(id, uint64_t(l.anLength[2]) + l.anLength[3]) & l.anMask[1];
    const bool pdu1 = pf < 240;
    nSourceAddress = id & l.anMask[3];
    SetAddressLimits(hex ? 2 : 3);
    if (pdu1) {
        nPgn = (nDataPageBits << 8) | pf;
        nDestinationAddress = Shr(id, l.anLength[3]) & l.anMask[2];
    } else {
        nPgn = (nDataPageBits << 16) | (Shr(id, l.anLength[3]) & 0xFFFF);
    }
    // Set before any text is written: the PGN box's setText runs OnChangePgn, which reads the text
    // with this state.
    SetDestinationEnabled(pdu1);
    // Both texts are made before the PGN box is written. That write runs Compose, which overwrites
    // nDestinationAddress from the destination box, and the box is not filled yet. The digit
    // counts are those given to Fill.
    const QString destination = IdNumberText(nDestinationAddress, hex, 2);
    const QString source = IdNumberText(nSourceAddress, hex, hex ? 2 : 0);
    if (db) {
        SelectOrAppendPgn(nPgn, pdu1);
        if (pdu1)
            m_pDestinationLists->SelectOrAppend(destination, hex);
        m_pSourceLists->SelectOrAppend(source, hex);
    } else {
        m_edtPgn->setMaxLength(kPgnLimit);
        m_edtPgn->setText(PgnFieldText(nPgn, pdu1, hex)); // recomposes
        if (pdu1)
            m_edtDestination->setText(destination);
        m_edtSource->setText(source);
    }
    m_cboPgnValue->lineEdit()->setMaxLength(kPgnLimit);
}

// ---- Composition

void AdvancedConfigJ1939::Compose(const QString &pgnText, const QString &destination, const QString &source)
{
    const bool hex = bHex != 0;
    const IdFieldLayout &l = m_layout;
    uint32_t id = Shl(uint32_t(std::max(m_cboPriority->currentIndex(), 0)) & l.anMask[0],
                      uint64_t(l.anStartBit[0]) - l.anLength[0]);
    const filters::PgnText pgn = ReadPgn(pgnText);
    // The data page comes from the PGN text, not from nDataPageBits, so a typed group can change
    // it.
    id |= pgn.dataPage << 24;
    if (pgn.pdu1) {
        nPgn = Shl(pgn.rest & l.anMask[1], uint64_t(l.anLength[2]) + l.anLength[3]);
        nDestinationAddress = Shl(ReadIdNumber(destination, hex) & l.anMask[2], l.anLength[3]);
        id |= nPgn | nDestinationAddress;
    } else {
        nPgnLowMask = 0xFFFF;
        // The first two digits are the data page, already added above; from 00FEF1 the rest, FEF1,
        // moves up by the source length to 0xFEF100.
        nPgn = Shl(ReadIdNumber(pgn.text.mid(2), true) & nPgnLowMask, l.anLength[3]);
        id |= nPgn;
    }
    // The mask keeps an address inside its field: with mask 0xFF, decimal 300 becomes 44.
    id |= ReadIdNumber(source, hex) & l.anMask[3];
    m_edtComputedId->setText(hex ? QString::asprintf("%08X", id) : QString::asprintf("%08u", id));
}

void AdvancedConfigJ1939::UpdateComputedId()
{
    Compose(PgnText(), DestinationText(), SourceText());
}

void AdvancedConfigJ1939::UpdateComputedIdFromLists()
{
    // The list helpers exist only after an opening in database mode, so plain mode must leave
    // before they are used.
    if (!InDatabaseMode()) {
        UpdateComputedId();
        return;
    }
    const int pgn = m_cboPgnValue->currentIndex();
    // The data-page bits come with the picked group, as they do with a typed one.
    Compose(pgn >= 0 ? m_cboPgnValue->itemText(pgn) : m_cboPgnValue->currentText(), m_pDestinationLists->SelectedText(),
            m_pSourceLists->SelectedText());
}

void AdvancedConfigJ1939::TakePduState(const QString &text)
{
    // Reads the text without the decimal conversion that ReadPgn asks for, because that conversion
    // relies on the state being determined here.
    const bool pdu1 = filters::ReadPgnText(text, false, m_bDestinationEnabled, bHex != 0).pdu1;
    SetDestinationEnabled(pdu1);
    if (pdu1)
        SetAddressLimits(bHex != 0 ? 2 : 3);
}

void AdvancedConfigJ1939::OnChangePgn()
{
    // Before composing: Compose reads the PGN by this state and decides from it whether a
    // destination goes in.
    TakePduState(PgnText());
    UpdateComputedId();
}

// The state of the picked group comes first, because both the composing and the description lookup
// read the PGN by it.
void AdvancedConfigJ1939::OnSelchangePgn()
{
    const int i = m_cboPgnValue->currentIndex();
    TakePduState(i >= 0 ? m_cboPgnValue->itemText(i) : m_cboPgnValue->currentText());
    UpdateComputedIdFromLists();
    SelectPgnDescription();
}

// Shows the stored description of the picked group by finding its text in the description list. An
// exact match wins; otherwise the first entry that begins with the text is taken, in any letter
// case. With nothing stored, the shown description stays.
void AdvancedConfigJ1939::SelectPgnDescription()
{
    const int i = m_cboPgnValue->currentIndex();
    if (!InDatabaseMode() || i < 0 || m_cboPgnValue->itemText(i).isEmpty())
        return;
    const filters::PgnText pgn = ReadPgn(m_cboPgnValue->itemText(i));
    try {
        const std::optional<QString> stored =
            filters::StoredDescription(HeaderSet(), PgnField(pgn.pdu1), int32_t(pgn.value));
        if (!stored)
            return;
        int found = m_cboPgnDesc->findText(*stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found < 0)
            found = m_cboPgnDesc->findText(*stored, Qt::MatchStartsWith);
        if (found >= 0)
            m_cboPgnDesc->setCurrentIndex(found);
    } catch (const CDBException &e) {
        ReportDatabaseError(e);
    }
}

void AdvancedConfigJ1939::OnSelchangeDestinationAddress()
{
    if (!InDatabaseMode())
        return;
    try {
        m_pDestinationLists->SelectStoredDescription(HeaderSet(), bHex != 0);
    } catch (const CDBException &e) {
        ReportDatabaseError(e);
    }
    // Outside the try block: a failed lookup concerns only the description, and the identifier
    // must still follow the picked address.
    UpdateComputedIdFromLists();
}

void AdvancedConfigJ1939::OnSelchangeSourceAddress()
{
    if (!InDatabaseMode())
        return;
    try {
        m_pSourceLists->SelectStoredDescription(HeaderSet(), bHex != 0);
    } catch (const CDBException &e) {
        ReportDatabaseError(e);
    }
    UpdateComputedIdFromLists();
}

// ---- Base switch

void AdvancedConfigJ1939::OnHex()
{
    Switch(true);
}

void AdvancedConfigJ1939::OnDec()
{
    Switch(false);
}

// Converts the shown texts by value from one base to the other: 18FEF100 becomes 419361024 and
// back.
void AdvancedConfigJ1939::Switch(bool hex)
{
    // A click on the button already checked must not convert, since the texts would be read in the
    // base they are not in.
    if ((bHex != 0) == hex) {
        ShowBase(hex);
        return;
    }
    const uint32_t id = ReadIdNumber(m_edtComputedId->text(), !hex);
    // The texts as they are in the old base, read before anything is rewritten.
    const QString pgnBefore = PgnText();
    const QString destinationBefore = DestinationText();
    const QString sourceBefore = SourceText();
    // Changed before any box is rewritten: in plain mode each setText recomposes at once and has
    // to read the new text in the new base.
    bHex = hex ? 1 : 0;
    ShowBase(hex);
    m_edtComputedId->setText(hex ? QString::asprintf("%08X", id) : QString::asprintf("%u", id));
    if (InDatabaseMode()) {
        const QSignalBlocker block(m_cboPgnValue);
        // Written from the stored numbers, so no entry text has to be read back.
        for (size_t i = 0; i < m_aPgnEntries.size() && int(i) < m_cboPgnValue->count(); ++i)
            m_cboPgnValue->setItemText(int(i), PgnFieldText(m_aPgnEntries[i].value, m_aPgnEntries[i].pdu1, hex));
    }
    // A copy, because in plain mode SetPgnText runs OnChangePgn, which may change the member while
    // the steps below still need the state of the old text.
    bool destination = m_bDestinationEnabled;
    if (hex) {
        const uint32_t pgn = ReadIdNumber(pgnBefore, false);
        // A PDU1 group gets two zero digits in place of the PDU specific byte: 234 becomes 00EA00.
        // A PDU2 group fills all six: 65265 becomes 00FEF1.
        SetPgnText(destination ? QString::asprintf("%04X00", pgn) : QString::asprintf("%06X", pgn));
    } else {
        const filters::PgnText pgn = filters::ReadPgnText(pgnBefore, false, destination, true);
        SetPgnText(QString::number(pgn.value));
        destination = pgn.pdu1;
        // Sets the state read from the hexadecimal digits, whatever the decimal text just written
        // led to.
        SetDestinationEnabled(destination);
    }
    // The limits first (they keep what a box holds): a limit set after a text would cut it.
    SetAddressLimits(hex ? 2 : 3);
    if (InDatabaseMode()) {
        // A destination that a PDU2 group leaves out keeps its empty text.
        m_pDestinationLists->Rewrite(hex, hex ? 2 : 0, destination ? destinationBefore : QString());
        m_pSourceLists->Rewrite(hex, hex ? 2 : 0, sourceBefore);
    } else {
        if (destination)
            SetDestinationText(IdNumberText(ReadIdNumber(destinationBefore, !hex), hex, hex ? 2 : 0));
        SetSourceText(IdNumberText(ReadIdNumber(sourceBefore, !hex), hex, hex ? 2 : 0));
    }
}

// ---- OK

bool AdvancedConfigJ1939::ValidatePgn()
{
    const filters::PgnText pgn = ReadPgn(PgnText());
    if (m_bDestinationEnabled) {
        if (ReadIdNumber(pgn.cut, true) > kPdu1Max) {
            platform::MessageService::ShowId(kPdu1RangeId, platform::MsgOk);
            return false;
        }
    } else if (ReadIdNumber(pgn.text, true) > kPdu2Max) {
        platform::MessageService::ShowId(kPdu2RangeId, platform::MsgOk);
        return false;
    }
    return true;
}

void AdvancedConfigJ1939::accept()
{
    if (!ValidatePgn()) {
        PgnBox()->setFocus();
        if (!InDatabaseMode())
            m_edtPgn->selectAll();
        return;
    }
    const QString shown = m_edtComputedId->text();
    const bool hex = bHex != 0;
    if (InDatabaseMode()) {
        try {
            const QString pgnDescription = m_cboPgnDesc->currentText();
            // An empty description stores nothing, so clearing the box does not remove a stored
            // text.
            if (!pgnDescription.isEmpty()) {
                const filters::PgnText pgn = ReadPgn(m_cboPgnValue->currentText());
                filters::StoreDescription(HeaderSet(), PgnField(pgn.pdu1), int32_t(pgn.value), pgnDescription);
            }
            // A PDU2 group has no destination, so whatever its disabled boxes still hold is not
            // stored.
            if (m_bDestinationEnabled)
                m_pDestinationLists->StoreDescription(HeaderSet(), hex);
            m_pSourceLists->StoreDescription(HeaderSet(), hex);
        } catch (const CDBException &e) {
            // Nothing is returned; the user may correct the description or cancel.
            ReportDatabaseError(e);
            return;
        }
    }
    // Reached only when the descriptions are stored, so m_strComposedId stays untouched as long as
    // the dialog remains open.
    strFrameId = ReturnResult(shown, "%08X");
    CFrameIdComposer::accept();
}
