/*
 * Shows the selected LIN frame with its ids, length, data bytes and signals, and sends it to the
 * device. ShowFrameInfo fills the panel from the g_strLin globals. The bytes and the signal list
 * are two views of the frame's data in the channel's parser: a byte edit is stored there and the
 * signal texts are made anew, while a signal edit is encoded there and the bytes are filled again.
 * The flags m_bFilling and s_bConverting keep these updates from setting each other off.
 */
#include "lin/ui/LinFrameInfo.h"

#include "framework/ui/controls/ListColumnWidths.h"

#include "app/DeviceAndChannelState.h"
#include "channels/ChannelConfigState.h"
#include "device/VXKorvane.h"
#include "framework/ui/controls/LinComboListCtrl.h"
#include "framework/ui/controls/LinInPlaceEditors.h"
#include "lin/LdfParser.h"
#include "lin/LinViewState.h"
#include "lin/LinViewTree.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr unsigned kDecimalByteTooLarge = 64186; // "DataByte value can not be more than 255"
constexpr unsigned kHexByteTooLarge = 64187;     // "DataByte value can not be more than FF"
constexpr unsigned kInvalidEntry = 64188;        // "Invalid Entry"
constexpr unsigned kSupportedNads = 64189;       // "Supported NAD's in First Byte are "

// The module's converting flag: set while the panel converts between the number forms or rewrites its bytes
// after a signal edit; the signal values are not refreshed meanwhile.
int s_bConverting = 0;

// The form in which the panel reads and writes its numbers: 1 is decimal, another value hex. It
// has to match the texts in the fields, or hex 10 would be read as ten.
bool Decimal()
{
    return g_bLinViewReload == 1;
}

LDFParser *ChannelParser()
{
    return g_nLinChannel >= 0 && g_nLinChannel < 12 ? &LdfParserOfChannel(uint32_t(g_nLinChannel)) : nullptr;
}

struct Column {
    const char *title;
    int width;
};
// The order is fixed, because the methods below address the cells by number, such as 1 for the
// type and 2 for the data. The titles are just marked for translation here; tr() in the
// constructor translates them.
const Column kColumns[] = {{QT_TRANSLATE_NOOP("CFrameInfo", "Signal Name"), 200},
                           {QT_TRANSLATE_NOOP("CFrameInfo", "Type"), 40},
                           {QT_TRANSLATE_NOOP("CFrameInfo", "Data"), 100},
                           {QT_TRANSLATE_NOOP("CFrameInfo", "Lower Limit"), 50},
                           {QT_TRANSLATE_NOOP("CFrameInfo", "Upper Limit"), 50},
                           {QT_TRANSLATE_NOOP("CFrameInfo", "Resolution"), 100},
                           {QT_TRANSLATE_NOOP("CFrameInfo", "Unit Descripiton"), 200}};

// The field's text read in the current form; an empty or unreadable text is 0.
uint32_t ByteValue(const QLineEdit *field)
{
    uint32_t v = 0;
    lin_view::ScanNumber(field->text(), Decimal(), &v);
    return v;
}

} // namespace

// An exact, case-sensitive match. It decides whether a name is looked up with DiagnosticByName or
// with FrameByName.
bool IsLinDiagnosticFrame(const QString &name)
{
    return name == QLatin1String("MasterReq") || name == QLatin1String("SlaveResp");
}

CFrameInfo::CFrameInfo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lin_panels::ChannelGroup(this, &m_Fields));
    auto *frame = new QGroupBox(tr("Frame Information"), this);
    m_pFrameId = lin_panels::AddField(frame, tr("Frame Id :"));
    m_pFrameName = lin_panels::AddField(frame, tr("Frame Name :"));
    m_pProtectedId = lin_panels::AddField(frame, tr("Protected Id :"));
    m_pLength = lin_panels::AddField(frame, tr("Frame Data Length :"));
    auto *bytes = new QWidget(frame);
    auto *grid = new QGridLayout(bytes);
    grid->addWidget(new QLabel(tr("Data Bytes:"), bytes), 1, 0);
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(QString::asprintf("%02d", i + 1), bytes), 0, i + 1);
        m_apBytes[i] = new QLineEdit(bytes);
        m_apBytes[i]->setObjectName(QStringLiteral("dataByte%1").arg(i + 1));
        m_apBytes[i]->setMaxLength(3);
        grid->addWidget(m_apBytes[i], 1, i + 1);
        // textChanged also fires for setText(), so the panel's own writes run through
        // OnChangeDataByte unless m_bFilling is set.
        connect(m_apBytes[i], &QLineEdit::textChanged, this, [this, i] { OnChangeDataByte(i); });
    }
    static_cast<QFormLayout *>(frame->layout())->addRow(bytes);
    layout->addWidget(frame);
    auto *signalBox = new QGroupBox(tr("Signal Information"), this);
    auto *signalLayout = new QVBoxLayout(signalBox);
    m_pList = new CLinComboListCtrl(signalBox);
    m_pList->setColumnCount(int(std::size(kColumns)));
    QStringList titles;
    for (const Column &c : kColumns)
        titles << tr(c.title);
    m_pList->setHorizontalHeaderLabels(titles);
    // The given widths, widened where a heading needs more (in this language or the next one switched to).
    QList<framework::GivenColumn> given;
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        m_pList->setColumnWidth(c, kColumns[c].width);
        given.append(framework::GivenColumn{kColumns[c].width, {}});
    }
    framework::WidenUnreadableColumns(m_pList, given);
    framework::KeepColumnsReadable(m_pList, given);
    m_pList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_pList->horizontalHeader()->setSectionsClickable(false);
    m_pList->setShowGrid(true);
    m_pList->SetEditLabels(true);
    signalLayout->addWidget(m_pList);
    layout->addWidget(signalBox, 1);
}

void CFrameInfo::FillChannelFields()
{
    m_Fields.Fill(g_strLinRootText);
}

// The length text goes in before the bytes because ShownLength reads it from the field. m_aRows is
// emptied before them so that the byte writes do not refresh rows of the former frame. Diagnostic
// frames get no signal rows.
void CFrameInfo::ShowFrameInfo()
{
    FillChannelFields();
    m_pFrameName->setText(g_strLinSelText);
    m_pFrameId->setText(g_strLinFrameId);
    m_pProtectedId->setText(g_strLinProtectedId);
    m_pLength->setText(g_strLinFrameLength);
    m_pList->setRowCount(0);
    s_bConverting = 0;
    m_aRows.clear();
    if (IsLinDiagnosticFrame(g_strLinSelText))
        FillDiagDataBytes();
    else
        FillDataBytes();
    if (!IsLinDiagnosticFrame(g_strLinSelText))
        BuildSignalRows();
    // This has to follow the filling, which enables the byte fields. Without an emulated publisher
    // neither the bytes nor the data column can be edited.
    if (g_bPublisherEmulated == 0) {
        EnableDataBytes(false);
        m_pList->SetColumnReadOnly(2, true);
    } else {
        m_pList->SetColumnReadOnly(2, false);
    }
}

int CFrameInfo::ShownLength() const
{
    // Held to the eight byte fields: a text of 12 gives 8, a negative one 0.
    return std::clamp(platform::AtoI(m_pLength->text()), 0, 8);
}

// Points into the parser itself, so a write through it changes the frame there. Null when no
// channel is selected or the parser does not know the name.
uint8_t *CFrameInfo::FrameData()
{
    LDFParser *ldf = ChannelParser();
    if (ldf == nullptr)
        return nullptr;
    if (IsLinDiagnosticFrame(g_strLinSelText)) {
        LdfDiagnosticFrame *d = ldf->DiagnosticByName(g_strLinSelText);
        return d != nullptr ? d->data : nullptr;
    }
    LdfFrame *f = ldf->FrameByName(g_strLinSelText);
    return f != nullptr ? f->data : nullptr;
}

void CFrameInfo::SetByteText(int index, const QString &text)
{
    // A longer form is allowed before its text goes in, a shorter one after.
    const int limit = Decimal() ? 3 : 2;
    // From FF to 255 a limit of two would cut the new text to 25, so the limit is raised first. On
    // the way back it drops to two once FF is in.
    if (limit > m_apBytes[index]->maxLength())
        m_apBytes[index]->setMaxLength(limit);
    m_apBytes[index]->setText(text);
    m_apBytes[index]->setMaxLength(limit);
}

void CFrameInfo::FillDataBytes()
{
    const int length = ShownLength();
    // Without this flag, emptying a field would make OnChangeDataByte put a zero in it and store
    // that zero in the frame, before the data is copied below.
    m_bFilling = true;
    for (QLineEdit *b : m_apBytes)
        b->clear();
    m_bFilling = false;
    EnableDataBytes(false);
    uint8_t data[8] = {};
    if (LDFParser *ldf = ChannelParser())
        if (const LdfFrame *f = ldf->FrameByName(g_strLinSelText))
            std::copy(std::begin(f->data), std::end(f->data), data);
    for (int i = 0; i < 8; ++i) {
        m_apBytes[i]->setEnabled(i < length);
        SetByteText(i, lin_view::NumberText(i < length ? data[i] : 0, Decimal()));
    }
}

void CFrameInfo::FillDiagDataBytes()
{
    m_bFilling = true;
    for (QLineEdit *b : m_apBytes)
        b->clear();
    m_bFilling = false;
    EnableDataBytes(false);
    uint8_t data[8] = {};
    if (LDFParser *ldf = ChannelParser())
        if (const LdfDiagnosticFrame *d = ldf->DiagnosticByName(g_strLinSelText))
            std::copy(std::begin(d->data), std::end(d->data), data);
    // A first byte of 0 leaves all eight fields empty and disabled. Otherwise all eight are
    // enabled, whatever length is shown.
    if (data[0] == 0)
        return;
    for (int i = 0; i < 8; ++i) {
        m_apBytes[i]->setEnabled(true);
        SetByteText(i, lin_view::NumberText(data[i], Decimal()));
    }
}

// Checks the new text and stores it in the frame. A correction with setText() calls this method
// again, so the outer call just returns: decimal 300 becomes 255, and the inner call stores 255.
void CFrameInfo::OnChangeDataByte(int index)
{
    if (m_bFilling)
        return;
    QLineEdit *field = m_apBytes[index];
    const bool decimal = Decimal();
    const QString text = field->text();
    if (text.isEmpty()) {
        field->setText(decimal ? QStringLiteral("0") : QStringLiteral("00"));
        return;
    }
    uint32_t value = 0;
    lin_view::ScanNumber(text, decimal, &value);
    if (value > 255) {
        platform::MessageService::ShowId(decimal ? kDecimalByteTooLarge : kHexByteTooLarge);
        field->setText(decimal ? QStringLiteral("255") : QStringLiteral("FF"));
        field->setFocus();
        return;
    }
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        const bool ok = decimal ? c.isDigit() && c.unicode() < 128 : platform::ScanHexX(QString(c), &value);
        if (!ok) {
            platform::MessageService::ShowId(kInvalidEntry);
            // Keeps what stands before the first bad character: 1x becomes 1, and x alone becomes
            // empty, which the repeated call turns into zero.
            field->setText(text.left(k));
            return;
        }
    }
    uint8_t *data = FrameData();
    if (data == nullptr)
        return;
    // Read anew from the field, because in hex the character check above has overwritten value
    // with single digits.
    data[index] = uint8_t(ByteValue(field) & 0xFF);
    if (!IsLinDiagnosticFrame(g_strLinSelText) && !m_aRows.isEmpty())
        RefreshSignalValues();
}

// The caller has already switched Decimal() to the new form, so the old text is read with
// !toDecimal: hex 1F is read as 31 and shown as 31. Text that cannot be read stays, and fields
// past the length get a zero.
void CFrameInfo::ConvertBytes(bool toDecimal)
{
    const int length = ShownLength();
    for (int i = 0; i < 8; ++i) {
        if (i >= length) {
            SetByteText(i, toDecimal ? QStringLiteral("0") : QStringLiteral("00"));
            continue;
        }
        uint32_t v = 0;
        if (lin_view::ScanNumber(m_apBytes[i]->text(), !toDecimal, &v))
            SetByteText(i, lin_view::NumberText(v, toDecimal));
    }
}

// Acts only on a decimal panel, since a second conversion would read hex 16 as decimal 16 and show
// 10. The flag changes before the texts because SetByteText and OnChangeDataByte take the form
// from it.
void CFrameInfo::ShowHex()
{
    if (g_bLinViewReload != 1)
        return;
    g_bLinViewReload = 0;
    s_bConverting = 1;
    uint32_t v = 0;
    if (lin_view::ScanNumber(m_pFrameId->text(), true, &v))
        m_pFrameId->setText(lin_view::NumberText(v, false));
    if (lin_view::ScanNumber(m_pProtectedId->text(), true, &v))
        m_pProtectedId->setText(lin_view::NumberText(v, false));
    g_strLinProtectedId = m_pProtectedId->text();
    ConvertBytes(false);
    s_bConverting = 0;
}

void CFrameInfo::ShowDecimal()
{
    if (g_bLinViewReload != 0)
        return;
    g_bLinViewReload = 1;
    // The byte writes below still run OnChangeDataByte; the values stay the same, so the signal
    // texts need no refresh.
    s_bConverting = 1;
    uint32_t v = 0;
    if (lin_view::ScanNumber(m_pFrameId->text(), false, &v))
        m_pFrameId->setText(lin_view::NumberText(v, true));
    g_strLinFrameId = m_pFrameId->text();
    if (lin_view::ScanNumber(m_pProtectedId->text(), false, &v))
        m_pProtectedId->setText(lin_view::NumberText(v, true));
    ConvertBytes(true);
    s_bConverting = 0;
}

void CFrameInfo::EnableDataBytes(bool enable)
{
    for (QLineEdit *b : m_apBytes)
        b->setEnabled(enable);
}

bool CFrameInfo::DataByteEnabled(int index) const
{
    return index >= 0 && index < 8 && m_apBytes[index]->isEnabled();
}

// Accepts the first byte when it equals a node's configured NAD from 1 to 127, and otherwise shows
// the NADs that would pass. With the NADs 1 and 10 in hex the message lists 1 and a, and a typed A
// passes. An empty field reads as 0 and is refused.
bool CFrameInfo::CheckDiagNad()
{
    if (!IsLinDiagnosticFrame(g_strLinSelText))
        return false;
    const bool decimal = Decimal();
    const QByteArray first = m_apBytes[0]->text().toLatin1();
    const unsigned long value = std::strtoul(first.constData(), nullptr, decimal ? 10 : 16);
    QString text = platform::ResString(kSupportedNads);
    bool accepted = false;
    if (LDFParser *ldf = ChannelParser()) {
        for (const LdfNodeRecord &n : ldf->nodes) {
            if (n.configuredNad < 1 || n.configuredNad > 127)
                continue;
            text += (decimal ? QString::number(n.configuredNad) : QString::number(n.configuredNad, 16)) +
                    QStringLiteral("  ");
            accepted = accepted || value == n.configuredNad;
        }
    }
    if (!accepted)
        platform::MessageService::Show(text);
    return accepted;
}

// Keeps the bytes as the frame's initial data in the parser, then sends them. Disabled fields
// count as 0. A diagnostic frame that fails CheckDiagNad is neither stored nor sent. channel
// counts from 1, unlike g_nLinChannel.
void CFrameInfo::SendFrameData(int channel)
{
    uint32_t id = 0;
    lin_view::ScanNumber(m_pFrameId->text(), Decimal(), &id);
    // At most the eight data bytes, whatever the length text says.
    const int length = ShownLength();
    uint8_t buffer[8] = {};
    for (int i = 0; i < 8; ++i)
        buffer[i] = m_apBytes[i]->isEnabled() ? uint8_t(ByteValue(m_apBytes[i]) & 0xFF) : 0;
    LDFParser *ldf = ChannelParser();
    if (ldf == nullptr)
        return;
    if (IsLinDiagnosticFrame(g_strLinSelText)) {
        if (!CheckDiagNad())
            return;
        if (LdfDiagnosticFrame *d = ldf->DiagnosticByName(g_strLinSelText)) {
            std::copy(std::begin(buffer), std::end(buffer), d->initialData);
            d->sent = 1;
        }
    } else if (LdfFrame *f = ldf->FrameByName(g_strLinSelText)) {
        const int n = std::min<int>(f->length, 8);
        // The stored initial data can be shorter than the frame; it is lengthened with zeros so
        // that the copy does not write past its end.
        if (f->initialData.size() < n)
            f->initialData.resize(n, '\0');
        std::copy(buffer, buffer + n, f->initialData.data());
        f->uploaded = 1;
    }
    // A root whose name is no channel's has no channel to send on.
    auto *korvane = dynamic_cast<CVXKorvane *>(g_pVXDevice);
    if (korvane != nullptr && channel >= 1 && channel <= 12)
        korvane->SendLinFrameUpdate(id, uint32_t(length), uint32_t(channel), buffer);
}

// Sends the id with a null data pointer; neither the parser nor the NAD check is involved.
void CFrameInfo::SendFrameHeader(int channel)
{
    uint32_t id = 0;
    lin_view::ScanNumber(m_pFrameId->text(), Decimal(), &id);
    const int length = ShownLength();
    auto *korvane = dynamic_cast<CVXKorvane *>(g_pVXDevice);
    if (korvane != nullptr && channel >= 1 && channel <= 12)
        korvane->SendLinFrameId(id, uint32_t(length), uint32_t(channel), nullptr);
}

// ---- The signal list

void CFrameInfo::BuildSignalRows()
{
    LDFParser *ldf = ChannelParser();
    if (ldf == nullptr)
        return;
    const LdfFrame *f = ldf->FrameByName(g_strLinSelText);
    if (f == nullptr)
        return;
    for (const LinSignalRow &row : lin_signals::BuildSignalRows(*ldf, g_strLinSelText))
        AddSignalRow(row, f->data);
}

// Appends the row to the list and to m_aRows together, so that an index means the same signal in
// both. RefreshSignalValues, OnSignalEdited and OnFillEnumList rely on this.
void CFrameInfo::AddSignalRow(LinSignalRow row, const uint8_t *data)
{
    const QString text = lin_signals::DataText(row, data);
    const int at = m_pList->rowCount();
    m_pList->insertRow(at);
    m_pList->SetCellText(at, 0, row.name);
    m_pList->SetCellText(at, 1, row.type);
    m_pList->SetCellText(at, 2, text);
    m_pList->SetCellText(at, 3, lin_signals::LowerLimitText(row));
    m_pList->SetCellText(at, 4, lin_signals::UpperLimitText(row));
    m_pList->SetCellText(at, 5, lin_signals::ResolutionText(row));
    m_pList->SetCellText(at, 6, row.unit);
    m_pList->clearSelection();
    m_aRows << row;
}

void CFrameInfo::RefreshSignalValues()
{
    if (s_bConverting != 0)
        return;
    LDFParser *ldf = ChannelParser();
    const LdfFrame *f = ldf != nullptr ? ldf->FrameByName(g_strLinSelText) : nullptr;
    if (f == nullptr)
        return;
    for (int r = 0; r < m_aRows.size(); ++r) {
        // The type now shown in the list replaces the stored one before the text is made, so that
        // the text follows it.
        m_aRows[r].type = m_pList->CellText(r, 1);
        m_pList->SetCellText(r, 2, lin_signals::DataText(m_aRows[r], f->data));
    }
}

// Encodes the edited text into the frame's bytes and then fills the byte fields from them. If the
// encoding gives back another text than the cell holds, that text replaces it, also in an editor
// that is still open.
void CFrameInfo::OnSignalEdited(int row)
{
    if (row < 0 || row >= m_aRows.size())
        return;
    LDFParser *ldf = ChannelParser();
    LdfFrame *f = ldf != nullptr ? ldf->FrameByName(g_strLinSelText) : nullptr;
    if (f == nullptr)
        return;
    LinSignalRow r = m_aRows[row];
    r.type = m_pList->CellText(row, 1);
    QString shown;
    bool editorToo = false;
    if (lin_signals::EncodeDataText(r, m_pList->CellText(row, 2), f->data, &shown, &editorToo)) {
        if (shown != m_pList->CellText(row, 2))
            m_pList->SetCellText(row, 2, shown);
        if (editorToo) {
            CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
            if (edit->isVisible())
                edit->setText(shown);
        }
    }
    // Each byte written back runs OnChangeDataByte; with this flag set it stores the byte but
    // leaves the signal texts alone, the one just edited among them.
    s_bConverting = 1;
    if (IsLinDiagnosticFrame(g_strLinSelText))
        FillDiagDataBytes();
    else
        FillDataBytes();
    s_bConverting = 0;
}

// Offers the value texts of the row's signal in their stored order. The result stays empty unless
// the row exists and the focus is within the signal list.
void CFrameInfo::OnFillEnumList(int row, QStringList *items)
{
    items->clear();
    const QWidget *focus = QApplication::focusWidget();
    // The application has no focus widget while its windows are inactive, so the one this window
    // remembers is used instead.
    if (focus == nullptr)
        focus = window()->focusWidget();
    const bool inList = focus != nullptr && (focus == m_pList || m_pList->isAncestorOf(focus));
    if (!inList || row < 0 || row >= m_aRows.size())
        return;
    for (const LinSignalValueEntry &e : m_aRows[row].values)
        *items << e.text;
}
