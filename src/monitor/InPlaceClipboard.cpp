/*
 * Moves rows of the in-place list through a clipboard of records. Row texts and row buttons are
 * stored apart: texts shift when rows are erased or inserted, while buttons stay at their
 * position, so both operations copy the marks along by hand. g_abCutRowMarks carries the marks of
 * the cut rows from CutRows to PasteRows by clipboard index, so the clipboard must keep its order
 * in between. PasteRows empties the clipboard, so a cut can be pasted once.
 */
#include "monitor/InPlaceClipboard.h"

#include "platform/ProgramGlobals.h"

#include <algorithm>

namespace inplace {

// Entry k belongs to the k-th cut row: 1 for the mark "T" or a missing button, 0 for another mark,
// which is pasted as "D".
uint32_t g_abCutRowMarks[kMaxRows] = {};

namespace {
void ResetClipboardGlobals()
{
    std::fill(std::begin(g_abCutRowMarks), std::end(g_abCutRowMarks), 0u);
}
// The variable exists so that the registration runs during static initialisation.
const bool s_reg = platform::RegisterGlobalsReset(&ResetClipboardGlobals);

// The row buttons belong to row positions: a marking moves by copying the text from one button to another. A
// source without a button counts as "T"; a target without a button is skipped.
void MoveMark(const RowButton &from, RowButton &to)
{
    if (!to.bExists)
        return;
    if (from.bExists) {
        if (from.cMark != to.cMark)
            to.cMark = from.cMark;
    } else if (to.cMark != QLatin1Char('T')) {
        to.cMark = QLatin1Char('T');
    }
}

// Key cells hold the identifier as a signed 32-bit number, as RowOf writes it: "-1" reads back as
// 0xFFFFFFFF. Unreadable text gives 0.
uint32_t SignedDecimal(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? uint32_t(v) : 0u;
}

ListRow RowOf(const InPlaceClipRecord &r, const QString &idText)
{
    ListRow row;
    row.cells[kColKey] = QString::number(int32_t(r.nIdentifier));
    row.cells[kColTime] = r.strTimeText;
    row.cells[kColChannel] = r.strChannelName;
    row.cells[kColFrameId] = idText;
    row.cells[kColHeader] = r.strHeaderDetails;
    row.cells[kColAcronym] = r.strAcronym;
    row.cells[kColProtocol] = r.strProtocolName;
    row.cells[kColData] = r.strDataText;
    row.cells[kColLiving] = r.strActivityMark;
    row.cells[kColDirection] = r.strDirection;
    row.cells[kColExtra] = r.strSpare;
    return row;
}
} // namespace

// Pads to the protocol's digit count: 0x1A becomes "01a" for protocol 1 and "0000001a" for 2 or 6.
// An unknown protocol gives an empty text, which PasteRows uses to reject the record.
QString IdTextOfProtocol(uint32_t id, const QString &protocolName, bool upperCase)
{
    int width = 0;
    switch (ProtocolIdOf(protocolName)) {
    case 1: width = 3; break;
    case 2:
    case 6: width = 8; break;
    case 4:
    case 5: width = 6; break;
    case 3:
    case 7:
    case 8: width = 2; break;
    default: return QString();
    }
    const QString text = QStringLiteral("%1").arg(id, width, 16, QLatin1Char('0'));
    return upperCase ? text.toUpper() : text;
}

bool HasRow(const CInPlaceRowList &rows, uint32_t id, const QString &channelName, const QString &protocolName)
{
    const QString wanted = IdTextOfProtocol(id, protocolName, true);
    for (int i = 0; i < rows.Count(); ++i) {
        // The identifier is taken from the key cell, not the shown one, so the letter case of the
        // display does not matter.
        const QString shown = IdTextOfProtocol(SignedDecimal(rows.Cell(i, kColKey)), rows.Cell(i, kColProtocol), true);
        if (shown == wanted && channelName == rows.Cell(i, kColChannel) && protocolName == rows.Cell(i, kColProtocol))
            return true;
    }
    return false;
}

CutResult CutRows(CInPlaceRowList &rows, const std::vector<bool> &selected, std::vector<InPlaceClipRecord> &clip)
{
    auto isSelected = [&](int i) { return size_t(i) < selected.size() && selected[size_t(i)]; };
    std::fill(std::begin(g_abCutRowMarks), std::end(g_abCutRowMarks), 1u);
    int k = 0;
    // Marks move before any row is erased, since the indexes still refer to the old list. With
    // rows 1 and 3 of five selected, the mark of row 2 goes to button 1 and that of row 4 to
    // button 2. Targets lie below i, so no mark is overwritten before it is read.
    for (int i = 0; i < rows.Count() && i < kMaxRows; ++i) {
        const RowButton &button = rows.m_aButtons[i];
        if (isSelected(i)) {
            g_abCutRowMarks[k] = !button.bExists || button.cMark == QLatin1Char('T') ? 1u : 0u;
            ++k;
        } else if (k > 0) {
            MoveMark(button, rows.m_aButtons[i - k]);
        }
    }

    clip.clear();
    CutResult result;
    for (int i = 0; i < rows.Count(); ++i) {
        if (!isSelected(i))
            continue;
        InPlaceClipRecord r;
        // Two identifiers are kept: this one for the key and the duplicate test, nFrameId for the
        // shown identifier text.
        r.nIdentifier = SignedDecimal(rows.Cell(i, kColKey));
        r.strTimeText = rows.Cell(i, kColTime);
        r.strChannelName = rows.Cell(i, kColChannel);
        r.strSpareUnused = rows.Cell(i, kColExtra);
        r.strSpare = rows.Cell(i, kColExtra);
        r.strDirection = rows.Cell(i, kColDirection);
        r.strProtocolName = rows.Cell(i, kColProtocol);
        r.nFrameId = rows.Cell(i, kColFrameId).trimmed().toUInt(nullptr, 16);
        r.strDataText = rows.Cell(i, kColData).trimmed();
        r.strActivityMark = rows.Cell(i, kColLiving);
        r.strAcronym = rows.Cell(i, kColAcronym);
        r.strHeaderDetails = rows.Cell(i, kColHeader);
        clip.push_back(r);
        result.nHighest = i;
        ++result.nCount;
    }
    // Erasing from the end keeps the indexes of the remaining selected rows valid.
    for (int i = rows.Count() - 1; i >= 0; --i)
        if (isSelected(i))
            rows.m_aRows.erase(rows.m_aRows.begin() + i);
    return result;
}

// Selects the row that followed the highest cut one. After cutting rows 2 and 4 of six, 4 - 2 + 1
// = 3 is the former row 5. If nothing followed, the result is -1.
int RowSelectedAfterCut(const CutResult &cut, int rowCount)
{
    const int row = cut.nHighest - cut.nCount + 1;
    return row >= 0 && row < rowCount ? row : -1;
}

int PasteInsertionPoint(const CInPlaceRowList &rows, const std::vector<bool> &selected)
{
    if (rows.Count() == 0)
        return 0;
    for (int i = 0; i < rows.Count(); ++i)
        if (size_t(i) < selected.size() && selected[size_t(i)])
            return i + 1;
    return rows.Count();
}

int PasteRows(CInPlaceRowList &rows, int insertAt, std::vector<InPlaceClipRecord> &clip)
{
    int p = std::clamp(insertAt, 0, rows.Count());
    const int first = p;
    for (size_t k = 0; k < clip.size(); ++k) {
        const InPlaceClipRecord &r = clip[k];
        const int count = rows.Count();
        if (count >= kMaxRows)
            continue;
        // Rows pasted earlier in this loop count as well, so equal records in the clipboard are
        // inserted once. Skipped records are not kept for a later paste.
        if (count > 0 && HasRow(rows, r.nIdentifier, r.strChannelName, r.strProtocolName))
            continue;
        const QString idText = IdTextOfProtocol(r.nFrameId, r.strProtocolName, false);
        if (idText.isEmpty())
            continue; // a protocol this list does not know
        rows.m_aRows.insert(rows.m_aRows.begin() + p, RowOf(r, idText));
        const int newRow = p;
        ++p;
        // Runs downwards so that each mark is read before it is replaced. For a row inserted at 1
        // in a list that now has four, button 2 is copied to 3, then 1 to 2.
        for (int j = std::min(rows.Count(), kMaxRows) - 1; j >= p; --j)
            MoveMark(rows.m_aButtons[j - 1], rows.m_aButtons[j]);
        RowButton &button = rows.m_aButtons[newRow];
        // k counts clipboard records, not inserted rows, so a skipped record does not shift the
        // marks of those after it.
        if (button.bExists)
            button.cMark = k < size_t(kMaxRows) && g_abCutRowMarks[k] == 0 ? QLatin1Char('D') : QLatin1Char('T');
    }
    clip.clear();
    return first;
}

// PasteRows returns its insertion point even when nothing was inserted, so it can equal rowCount:
// 5 in a list of five selects row 4, and an empty list gives -1.
int RowSelectedAfterPaste(int firstInsertion, int rowCount)
{
    if (firstInsertion < rowCount)
        return firstInsertion;
    if (firstInsertion - 1 >= 0)
        return firstInsertion - 1;
    return rowCount > 0 ? 0 : -1;
}

} // namespace inplace
