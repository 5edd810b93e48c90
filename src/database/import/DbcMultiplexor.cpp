// The multiplexor of a multiplexed DBC frame: its line (indicator M) is a signal of the frame and gives the place
// its page value is read from; pages that cannot be told apart by that place are left out, named.
#include "database/import/DbcImporter.h"

#include "database/import/DbcText.h"

using namespace dbctext;

namespace {

// The name of a signal line's name part (the text before its indicator).
QByteArrayView SignalNameOf(QByteArrayView part)
{
    const qsizetype blank = IndexOf(part, ' ');
    return blank < 0 ? part : part.first(blank);
}

// The indicator as written ("m1x"), for the name of a page whose value does not read.
QByteArrayView IndicatorText(QByteArrayView part)
{
    const qsizetype blank = IndexOf(part, ' ');
    return blank < 0 ? QByteArrayView() : Trim(part.sliced(blank));
}

// The page value is read into 32 bits at most.
constexpr int32_t kMaxMuxLength = 32;

} // namespace

void CDbcImporter::ParseMultiplexorLine(QByteArrayView line, qsizetype colon, QByteArrayView part, int lineNumber)
{
    MuxLines &lines = m_muxLines[pFrameTail];
    auto *signal = new VectorSignalNode;
    if (const char *problem = ParseSignalLine(line, colon, signal, SignalNameOf(part))) {
        lines.lost = true;
        LeaveOutSignal(signal, lineNumber, line, problem);
        return;
    }
    signal->bMultiplexor = 1;
    if (++lines.kept == 1) {
        pFrameTail->iMuxStartBit = signal->iStartBit;
        pFrameTail->iMuxLength = signal->szByteOrder.IsEmpty() ? 0 : signal->iLength;
        pFrameTail->bMuxMotorola = signal->szByteOrder.IsEmpty() || signal->szByteOrder.Text().front() != QLatin1Char('M') ? 0 : 1;
    }
    // The multiplexor is shown as every plain signal of the frame is: in each of its pages.
    if (pCurSignal)
        pCurSignal->pNext = signal;
    else
        pFrameTail->pSignals = signal;
    pCurSignal = signal;
}

void CDbcImporter::LeaveOutPage(QByteArrayView line, QByteArrayView part, int lineNumber)
{
    const QString name = pFrameTail->szFrameName.Text() + QLatin1Char('.') + Decode(SignalNameOf(part));
    const QString why = QStringLiteral("its page value %1 is not a whole number from 0 to 4294967295")
                            .arg(Decode(IndicatorText(part)));
    m_namedLeftOut.append(LeftOutEntry(pFrameTail->uiFrameId, name, why));
    RecordLineProblem(lineNumber, line, QStringLiteral("Signal not imported: ") + why);
}

void CDbcImporter::LeaveOutGroup(const VectorFrameNode *frame, const VectorModeGroup *group, const QString &why)
{
    for (const VectorSignalNode *s = group->pSignals; s; s = s->pNext)
        m_namedLeftOut.append(LeftOutEntry(frame->uiFrameId,
                                           frame->szFrameName.Text() + QLatin1Char('.') + s->szAcronym.Text(), why));
}

void CDbcImporter::CheckMultiplexors()
{
    for (VectorFrameNode *frame = pFrameHead; frame; frame = frame->pNext) {
        if (!frame->bMultiplexed)
            continue;
        const MuxLines lines = m_muxLines.value(frame);
        QString why;
        if (lines.lost)
            why = QStringLiteral("a multiplexor line of its frame is not imported");
        else if (lines.kept == 0)
            why = QStringLiteral("its frame has no multiplexor");
        else if (lines.kept > 1)
            why = QStringLiteral("its frame has a second multiplexor");
        else if (lines.extended)
            why = QStringLiteral("its frame has an extended multiplexor (mNM)");
        else if (frame->iMuxLength == 0)
            why = QStringLiteral("its multiplexor has no byte order");
        else if (frame->iMuxLength > kMaxMuxLength)
            why = QStringLiteral("its multiplexor is longer than 32 bits");
        if (!why.isEmpty()) {
            // No page can be told from the others: none is shown rather than one read from other bits.
            for (const VectorModeGroup *g = frame->pModeGroups; g; g = g->pNext)
                LeaveOutGroup(frame, g, why);
            FreeModeGroupChain(frame->pModeGroups);
            frame->pModeGroups = nullptr;
            frame->bMultiplexed = 0;
            frame->iMuxLength = 0;
            continue;
        }
        // A page value the multiplexor's bits cannot hold is never on the bus.
        const int32_t length = frame->iMuxLength;
        VectorModeGroup **link = &frame->pModeGroups;
        while (VectorModeGroup *g = *link) {
            if (length >= kMaxMuxLength || (uint64_t(g->uiModeValue) >> length) == 0) {
                link = &g->pNext;
                continue;
            }
            LeaveOutGroup(frame, g,
                          QStringLiteral("its page value %1 does not fit its multiplexor's %2 bits")
                              .arg(g->uiModeValue)
                              .arg(length));
            *link = g->pNext;
            g->pNext = nullptr;
            FreeModeGroupChain(g);
        }
        if (!frame->pModeGroups) {
            frame->bMultiplexed = 0;
            frame->iMuxLength = 0;
        }
    }
    m_muxLines.clear();
}
