/*
 * Turns the responder table between three forms: the dialog's rows, the configuration's flat image
 * and the linked run-time list. ImageOfRows and RowsOfImage convert the first two into each other,
 * swapping channel names and numbers, while BuildLines makes the list from rows. The list belongs
 * to the global head pointer and is released by FreeFrRespLines, which is registered both for the
 * globals reset and for the application's owned lists.
 */
#include "automation/FrRespLine.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/OwnedLists.h"
#include "app/TavorlinApp.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>

FrRespLine *g_pFrRespLineHead = nullptr;
FrRespLine *g_pFrRespLineTail = nullptr;
FrRespLine *g_pFrRespLineCursor = nullptr;
uint32_t &g_bFrameResponderActive = g_bFrameResponderOn;

void FreeFrRespLines()
{
    FrRespLine *n = g_pFrRespLineHead;
    while (n) {
        FrRespLine *next = n->pNext;
        delete n;
        n = next;
    }
    // Nulling the pointers lets the function run again without harm, as it may through its two
    // registrations or from BuildLines.
    g_pFrRespLineHead = nullptr;
    g_pFrRespLineTail = nullptr;
    g_pFrRespLineCursor = nullptr;
}

namespace {
const bool s_reg = platform::RegisterGlobalsReset(&FreeFrRespLines);
// The lines go with the application object's own lists.
const bool s_ownedReg = RegisterOwnedListRelease(&FreeFrRespLines);
} // namespace

QStringList g_astrFrRespImage;

namespace {
void ResetFrRespImage()
{
    g_astrFrRespImage.clear();
}
const bool s_regImage = platform::RegisterGlobalsReset(&ResetFrRespImage);

uint32_t LeadingDecimal(const QString &text)
{
    uint64_t v = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + uint64_t(c.unicode() - '0');
        // Checking after each digit keeps the 64-bit value from overflowing; "4294967296" is held
        // at 4294967295, while "12ms" gives 12 and a blank text 0.
        if (v > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return uint32_t(v);
}

uint32_t BitState(QChar c)
{
    return c == u'0' ? 0u : c == u'1' ? 1u : 2u;
}
} // namespace

namespace frresp {

// Missing cells read as empty, so a short row counts as incomplete; an empty table counts as
// complete.
bool RowsComplete(const QVector<Row> &rows)
{
    for (const Row &r : rows) {
        for (int c = 0; c <= 8; ++c) {
            if (r.value(c).trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

// Returns the index of the later line of the pair: if rows 0 and 2 match, the result is 2. Columns
// 10 and 11 also match when their contents are swapped between the two lines.
int FirstDuplicate(const QVector<Row> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = i + 1; j < rows.size(); ++j) {
            const Row &a = rows[i];
            const Row &b = rows[j];
            if (a.value(1) == b.value(1) && a.value(4) == b.value(4) && a.value(5) == b.value(5) &&
                a.value(9) == b.value(9) && (a.value(10) == b.value(10) || a.value(11) == b.value(10)) &&
                (a.value(11) == b.value(11) || a.value(10) == b.value(11)))
                return j;
        }
    }
    return -1;
}

QStringList ImageOfRows(const QVector<Row> &rows)
{
    QStringList image;
    for (const Row &r : rows) {
        for (int c = 0; c < kColumns; ++c) {
            QString cell = r.value(c);
            if (c == 5) {
                for (int k = 0; k < 12; ++k) {
                    if (g_astrChannelNames[k] == cell) {
                        cell = QString::number(k + 1);
                        break;
                    }
                }
            }
            image << cell;
        }
    }
    return image;
}

QVector<Row> RowsOfImage(const QStringList &image)
{
    QVector<Row> rows;
    for (qsizetype i = 0; i + kColumns <= image.size(); i += kColumns) {
        Row r = image.mid(i, kColumns);
        bool ok = false;
        const int n = r[5].toInt(&ok);
        // The comparison with the plain number leaves a cell such as "01" as it is, although toInt
        // reads it as 1.
        if (ok && n >= 1 && n <= 12 && r[5] == QString::number(n))
            r[5] = g_astrChannelNames[n - 1];
        rows << r;
    }
    return rows;
}

void BuildLines(const QVector<Row> &rows)
{
    FreeFrRespLines();
    if (rows.isEmpty())
        return;
    // The clamp keeps the search inside the twelve channel names. A name beyond the channel count
    // finds no match, and its line keeps kNoChannel.
    const int channels = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    // The link points at the pointer to fill next, first the head and then each pNext, so the
    // first line needs no special case.
    FrRespLine **link = &g_pFrRespLineHead;
    for (const Row &r : rows) {
        auto *line = new FrRespLine;
        line->nLineNo = LeadingDecimal(r.value(0));
        const QString id = r.value(9);
        for (int i = 0; i < 29 && i < id.size(); ++i)
            line->anIdBitState[i] = BitState(id[i]);
        line->strFrameName = r.value(2);
        line->strProtocol = r.value(4);
        line->nChannel = kNoChannel;
        for (int k = 0; k < channels; ++k) {
            if (g_astrChannelNames[k] == r.value(5)) {
                line->nChannel = uint32_t(k);
                break;
            }
        }
        line->strLinkKind = r.value(6);
        line->strLinkValue = r.value(7);
        line->nDelayMs = LeadingDecimal(r.value(8));
        const QString data = r.value(12) == QLatin1String("1") ? r.value(10) : r.value(11);
        for (int i = 0; i < 81 && i < data.size(); ++i)
            line->anDataBitState[i] = BitState(data[i]);
        for (int i = int(data.size()); i < 81; ++i)
            line->anDataBitState[i] = 2; // bits the states do not cover take no part
        *link = line;
        link = &line->pNext;
    }
    // Two rows therefore give three nodes, the tail being the spare one and not the last real
    // line.
    g_pFrRespLineTail = new FrRespLine; // the spare line
    *link = g_pFrRespLineTail;
    g_pFrRespLineCursor = g_pFrRespLineHead;
}

} // namespace frresp
