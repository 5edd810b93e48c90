// The frames of a text report: a frame's name, comment, identifier and byte count lines, the frames left out, and
// the look-aheads that tell where a frame's lines end.
#include "database/import/VectorTxtImporter.h"
#include "database/import/VectorTxtText.h"

#include "platform/WholeNumber.h"

using vectortxt::FirstWord;
using vectortxt::kNameCut;
using vectortxt::TrimmedRight;

namespace {

// The largest frame holds 64 bytes.
constexpr int kMaxByteCount = 64;

} // namespace

bool CVectorTxtImporter::SignalFollows() const
{
    dbctext::LineReader ahead = m_reader;
    QByteArrayView bytes;
    while (ahead.Next(&bytes)) {
        const QString next = dbctext::DecodeText(bytes, m_utf8);
        if (next.trimmed().isEmpty())
            continue;
        return next.contains(QLatin1String("(Standard signal")) || next.contains(QLatin1String("(Mode signal")) ||
               next.contains(QLatin1String("(Mode-dependent signal"));
    }
    return false;
}

bool CVectorTxtImporter::NextFrameFollows() const
{
    // The lines after a value table up to the next frame's identifier line are that frame's name and comments;
    // a signal's lines first mean the line is one of the table's. A frame's comment is a few lines: the look
    // ahead stops after 64 that are not blank, so that a long table of lines without '=' is read in time that
    // grows with it (blank lines between are passed over once per look-ahead of at most 64 lines).
    dbctext::LineReader ahead = m_reader;
    QByteArrayView bytes;
    for (int n = 0; n < kFrameNameLookAhead;) {
        if (!ahead.Next(&bytes))
            return true;
        const QString next = dbctext::DecodeText(bytes, m_utf8);
        if (next.trimmed().isEmpty())
            continue;
        ++n;
        if (next.contains(QLatin1String("Standard Id:")) || next.contains(QLatin1String("Environment variables")))
            return true;
        if (next.contains(QLatin1Char('=')) || next.contains(QLatin1String("(Standard signal")) ||
            next.contains(QLatin1String("(Mode signal")) || next.contains(QLatin1String("(Mode-dependent signal")) ||
            next.contains(QLatin1String("Start bit:")) || next.contains(QLatin1String("Values::")))
            return false;
    }
    return false;
}

QString CVectorTxtImporter::TakeComment()
{
    const QString joined = astrComment.join(QString());
    astrComment.clear();
    return joined.left(kNameCut);
}

void CVectorTxtImporter::ProcessFrameLine(const QString &line, bool again)
{
    if (line.contains(QLatin1String("Environment variables"))) {
        bDone = 1;
        return;
    }
    if (!again && (line.contains(QLatin1String("(Standard signal")) || line.contains(QLatin1String("(Mode signal")) ||
                   line.contains(QLatin1String("(Mode-dependent signal")))) {
        // A signal block where no frame's signal list is open: it belongs to no frame. On a frame's identifier
        // line, the line is the identifier's.
        const bool identifier = line.contains(QLatin1String("Standard Id:"));
        m_namedLeftOut.append(line.left(line.indexOf(QLatin1Char(' '))) +
                              (identifier ? QStringLiteral(" (its signal block stands on a frame's identifier line)")
                                          : QStringLiteral(" (its signal block stands outside a frame's signal list)")));
        ++m_anParseItems[kItemSignal];
        if (!identifier) {
            m_strayBlock = StrayBlock::Comment;
            return;
        }
    }
    // The lines of such a block go with it, laid out as a frame's signal block: its comment line, its lines up to
    // "Start bit:", the line of its factors, its lines up to "Values::" and its value lines, which end where a
    // frame's value table ends (an identifier line ends it: a frame begins there).
    if (line.contains(QLatin1String("Standard Id:")))
        m_strayBlock = StrayBlock::None;
    switch (m_strayBlock) {
    case StrayBlock::None: break;
    case StrayBlock::Comment: m_strayBlock = StrayBlock::Layout; return;
    case StrayBlock::Layout:
        if (line.contains(QLatin1String("Start bit:")))
            m_strayBlock = StrayBlock::Factors;
        return;
    case StrayBlock::Factors: m_strayBlock = StrayBlock::Fields; return;
    case StrayBlock::Fields:
        if (line.contains(QLatin1String("Values::")))
            m_strayBlock = StrayBlock::Values;
        return;
    case StrayBlock::Values:
        if (line.contains(QLatin1Char('=')) || !NextFrameFollows()) {
            ++m_anParseItems[kItemValue]; // left out with its signal, which is named
            return;
        }
        m_strayBlock = StrayBlock::None;
        break;
    }
    switch (iState) {
    case 0:
        if (line.contains(QLatin1String("Standard Id:"))) {
            // No name line before it: the frame has no name to be stored by, and goes with its lines.
            ++m_nFrameLines;
            ++m_nFramesLeftOut;
            ++m_anParseItems[kItemFrame];
            m_namedLeftOut.append(line.trimmed().mid(12).trimmed() +
                                  QStringLiteral(" (no name line before its \"Standard Id:\" line)"));
            bFrameAccepted = 0;
            m_skipFrame = true;
            astrComment.clear();
            iState = 2;
            break;
        }
        strFrameName = TrimmedRight(line);
        m_skipFrame = false;
        iState = 1;
        break;
    case 1:
        if (line.contains(QLatin1String("Standard Id:")))
            ++m_nFrameLines;
        if (!line.contains(QLatin1String("Standard Id:"))) {
            QString comment = line.trimmed();
            comment.remove(QLatin1Char('"'));
            astrComment.append(comment);
            break;
        }
        if (!AcceptFrameId(line)) {
            // Named by the identifier's own check, with the form it wants.
        } else if (m_frameIds.contains(m_frameId)) {
            // One identifier answers to one frame: the first keeps it, a later one is left out with its signals.
            LeaveOutFrame(line, QStringLiteral("an earlier frame has its identifier"));
            bFrameAccepted = 0;
            --iFrameCount;
        } else {
            m_frameIds.insert(m_frameId);
            auto *frame = new VectorFrameNode;
            frame->uiFrameId = m_frameId;
            frame->uiIdType = frame->uiFrameId < 0x800 ? kIdTypeStandard : kIdTypeExtended;
            frame->szFrameName = strFrameName.left(kNameCut);
            if (!pFrameHead)
                frame->szAcronym = QString::asprintf("%05d", iAcronymCounter++);
            else
                frame->szAcronym = frame->szFrameName.Text();
            frame->szComment = TakeComment();
            frame->pPrev = pFrameTail;
            if (pFrameTail)
                pFrameTail->pNext = frame;
            else
                pFrameHead = frame;
            pFrameTail = frame;
        }
        if (bFrameAccepted == 0) {
            // A refused frame: its lines up to the next frame are read but make nothing.
            m_skipFrame = true;
            astrComment.clear();
        }
        iState = 2;
        break;
    case 2:
    case 3:
        if (line.contains(QLatin1String("Standard Id:"))) {
            // The frame before ended without its signal lines: this identifier begins the next frame, named by
            // the line before it.
            strFrameName = TrimmedRight(m_lastFrameLine);
            m_skipFrame = false;
            astrComment.clear();
            iState = strFrameName.isEmpty() ? 0 : 1;
            ProcessFrameLine(line, true);
            return;
        }
        m_lastFrameLine = line;
        if (iState == 3) {
            if (line.contains(QLatin1String(" Signal")))
                ParseSignals(line);
            break;
        }
        if (line.contains(QLatin1String("Byte count:"))) {
            if (!m_skipFrame &&
                !ReadWholeField(FirstWord(QStringView(line).mid(11)), 0, kMaxByteCount, false,
                                &pFrameTail->iByteCount))
                LeaveOutLastFrame(QStringLiteral("its byte count is not a whole number from 0 to 64"));
            iState = 3;
        }
        break;
    default: break;
    }
}

int CVectorTxtImporter::AcceptFrameId(const QString &line)
{
    // The identifier: all of its token a decimal whole number of at most 29 bits. Anything else (letters after
    // the digits, a sign, a number beyond) leaves the frame out, named, rather than taking its first digits.
    const QString trimmed = line.trimmed();
    const QStringView token = FirstWord(QStringView(trimmed).mid(12));
    bFrameAccepted = ReadWholeField(token, 0, 0x1FFFFFFF, false, &m_frameId) ? 1 : 0;
    if (!bFrameAccepted) {
        ++m_anParseItems[kItemFrame];
        m_framesLeftOut.append(token.toString() + QLatin1Char(' ') + strFrameName.left(kNameCut) +
                               QStringLiteral(" (its identifier is not a whole number from 0 to 0x1FFFFFFF)"));
        --iFrameCount;
    }
    return bFrameAccepted;
}

void CVectorTxtImporter::LeaveOutFrame(const QString &line, const QString &why)
{
    ++m_nFramesLeftOut;
    ++m_anParseItems[kItemFrame];
    m_namedLeftOut.append(line.trimmed().mid(12).trimmed() + QLatin1Char(' ') + TrimmedRight(strFrameName) +
                          QStringLiteral(" (") + why + QLatin1Char(')'));
}

void CVectorTxtImporter::LeaveOutLastFrame(const QString &why)
{
    VectorFrameNode *frame = pFrameTail;
    ++m_anParseItems[kItemFrame];
    m_framesLeftOut.append(QString::number(frame->uiFrameId) + QLatin1Char(' ') + frame->szFrameName.Text() +
                           QStringLiteral(" (") + why + QLatin1Char(')'));
    // Its signals are still to come: the frame alone goes, and they are skipped with the frame's other lines. Its
    // identifier is free again for a later frame.
    m_frameIds.remove(frame->uiFrameId);
    pFrameTail = frame->pPrev;
    (pFrameTail ? pFrameTail->pNext : pFrameHead) = nullptr;
    // The numbered acronym belongs to the first frame of the model: the frame taken next gets it.
    if (!pFrameHead)
        --iAcronymCounter;
    frame->pPrev = nullptr;
    FreeFrameChain(frame);
    m_skipFrame = true;
    --iFrameCount;
}
