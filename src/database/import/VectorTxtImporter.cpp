#include "database/import/VectorTxtImporter.h"

#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "database/import/VectorCancelCheck.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>

using platform::MessageService;

namespace {

constexpr qsizetype kNameCut = 50;

// Leading white space removed.
QString TrimmedLeft(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

QString TrimmedRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

// A count of frames or signal blocks: all of the text a decimal whole number an int holds, no sign.
bool ReadCount(const QString &text, int *count)
{
    return ReadWholeField(QStringView(text).trimmed(), 0, INT32_MAX, false, count);
}

// A start bit or bit count: all of the token a decimal whole number, no sign (neither field is negative), one the
// signal's int holds.
bool IsDecimalInt(const QString &token, int *value)
{
    return ReadWholeField(QStringView(token), 0, INT32_MAX, false, value);
}

// The first blank-delimited word of text after its leading white space (a number field's token).
QStringView FirstWord(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return text.first(end);
}

// The largest frame holds 64 bytes.
constexpr int kMaxByteCount = 64;

// The token after key (up to the next space or the line end), or a null string when the value is missing.
QString TokenAfter(const QString &key, const QString &line, const QString &stopKey, bool stopIsWord)
{
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return QString();
    const QString after = TrimmedLeft(line.mid(at + key.size()));
    const qsizetype blank = after.indexOf(QLatin1Char(' '));
    const QString token = blank < 0 ? after : after.left(blank);
    if (token.isEmpty())
        return QString();
    if (!stopKey.isEmpty()) {
        if (stopIsWord ? token.contains(stopKey) : after.startsWith(stopKey))
            return QString();
    }
    return token;
}

} // namespace

CVectorTxtImporter::CVectorTxtImporter() = default;

CVectorTxtImporter::~CVectorTxtImporter()
{
    FreeLists();
}

void CVectorTxtImporter::FreeLists()
{
    FreeFrameChain(pFrameHead);
    FreeFrameChain(pModeFrameHead);
    pFrameHead = pFrameTail = nullptr;
    pCurSignal = nullptr;
    pModeFrameHead = pModeFrameCursor = nullptr;
    m_skippedById.clear();
    m_lastSkipped = nullptr;
}

int CVectorTxtImporter::ReadIntAfterKey(const QString &key, const QString &line, const QString &stopKey)
{
    int value = -1;
    const QString token = TokenAfter(key, line, stopKey, false);
    if (token.isNull() || !IsDecimalInt(token, &value))
        return -1;
    return value;
}

float CVectorTxtImporter::ReadFloatAfterKey(const QString &key, const QString &line, const QString &stopKey)
{
    const QString token = TokenAfter(key, line, stopKey, false);
    if (token.isNull())
        return -1.0f;
    // A token that is not a number reads as 0, as the C conversion gives; the value is single precision.
    return float(platform::AtoF(token));
}

QString CVectorTxtImporter::ReadTokenAfterKey(const QString &key, const QString &line, const QString &stopKey)
{
    const QString token = TokenAfter(key, line, stopKey, true);
    return token.isNull() ? QString(QLatin1String("")) : token;
}

int CVectorTxtImporter::IsSignedText(const QString &line)
{
    if (line.contains(QLatin1String("unsigned")))
        return 0;
    return line.contains(QLatin1String("signed")) ? 1 : 0;
}

ValueRead CVectorTxtImporter::ParseValueLine(const QString &line, QString *text, int64_t *value, QString *written)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        text->clear();
        if (written)
            *written = QStringLiteral("-1");
        *value = -1;
        return ValueRead::Taken;
    }
    QString rest = line.mid(eq);
    rest.remove(QLatin1Char('='));
    *text = rest.trimmed();
    const QString number = line.left(eq).trimmed();
    if (written)
        *written = number;
    // The value as written: the whole text before the '=' a decimal whole number the Value column holds.
    return ReadValueNumber(QStringView(number), 10, value);
}

void CVectorTxtImporter::AssignDataType(VectorSignalNode *signal, int sign, int length)
{
    const bool hasValues = signal->pValues != nullptr;
    const bool noUnit = signal->szUnit.IsEmpty();
    int type = kTypeNone;
    if (sign) {
        type = kTypeSnm;
    } else if (hasValues) {
        if (length == 1)
            type = kTypeBln;
        else if (length > 1)
            type = kTypeEnm;
    } else if (!noUnit) {
        type = kTypeUnm;
    } else if (length == 1) {
        type = kTypeBln;
    } else if (length < 8) {
        type = kTypeEnm;
    } else {
        type = length % 8 == 0 ? kTypeAsc : kTypeEnm;
    }
    signal->iDataType = type;
}

CVectorTxtImporter::LineResult CVectorTxtImporter::ReadLine(QString *line)
{
    if (VectorParseCancelled()) {
        m_cancelled = true;
        return LineResult::Cancelled;
    }
    QByteArrayView bytes;
    if (!m_reader.Next(&bytes)) {
        m_endOfFile = true;
        return LineResult::End;
    }
    *line = dbctext::DecodeText(bytes, m_utf8);
    return LineResult::Line;
}

int CVectorTxtImporter::ParseFile(const QString &reportPath, const QString &dbPath)
{
    Q_UNUSED(dbPath);
    QFile file(reportPath);
    FreeLists();
    COzmGlobalsMgr::GetInstance()->m_strImportPath = reportPath;
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::ShowId(63847, platform::MsgOk);
        return 0;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    return ParseBytes(bytes, reportPath);
}

int CVectorTxtImporter::ParseBytes(const QByteArray &bytes, const QString &reportPath)
{
    FreeLists();
    iState = 0;
    iFrameIndex = 0;
    iFrameCount = 0;
    iAcronymCounter = 1;
    bDone = 0;
    bByteOrderSeen = 0;
    bFrameAccepted = 0;
    bSignalOpen = 0;
    astrComment.clear();
    strFrameName.clear();
    m_skipFrame = false;
    m_endOfFile = false;
    m_cancelled = false;
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    globals->m_strImportByteOrder.clear();
    globals->m_strImportPath = reportPath;
    globals->m_bDbcImport = 0;
    globals->m_bMixedByteOrder = 0;
    globals->m_bFormatOnlyOptions = 0;
    return Parse(bytes);
}

int CVectorTxtImporter::Parse(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    m_utf8 = dbctext::IsValidUtf8(text);
    m_reader = dbctext::LineReader(text, 500);
    m_valuesLeftOut.clear();
    m_namedLeftOut.clear();
    m_nFramesLeftOut = 0;
    m_strayBlock = StrayBlock::None;
    m_lastFrameLine.clear();
    std::fill(std::begin(m_anParseItems), std::end(m_anParseItems), 0);
    m_frameIds.clear();
    m_framesLeftOut.clear();
    bool messagesSeen = false;
    bool countUnread = false;
    // The frames read make the count of a section whose count did not read.
    const auto countRead = [&] {
        if (!countUnread)
            return;
        iFrameCount = 0;
        for (const VectorFrameNode *f = pFrameHead; f; f = f->pNext)
            ++iFrameCount;
    };
    QString line;
    for (;;) {
        // Look for the line that announces the frames.
        LineResult r;
        while ((r = ReadLine(&line)) == LineResult::Line && !line.contains(QLatin1String(" Messages"))) {
        }
        if (r == LineResult::Cancelled)
            return 0;
        if (r == LineResult::End)
            break;
        messagesSeen = true;
        const QString countText = line.left(line.indexOf(QLatin1String(" Messages"))).trimmed();
        // A count that does not read bounds nothing: every frame of the section is read (never none, or the
        // first few of a count's first digits), the count is named, and the frames read make the count.
        countUnread = !ReadCount(countText, &iFrameCount);
        if (countUnread) {
            iFrameCount = INT32_MAX;
            m_namedLeftOut.append(QLatin1Char('"') + countText + QStringLiteral(" Messages\" (the frame count is not "
                                                                                "a whole number: every frame is read)"));
        }
        if (m_pProgress) {
            m_pProgress->SetRange(0, countUnread ? 0 : std::clamp(iFrameCount, 0, 0xFFFF));
            m_pProgress->SetStep(1);
            m_pProgress->SetPos(0);
            m_pProgress->SetCaption(platform::ResString(63846));
            m_pProgress->SetStatus(platform::ResString(25));
        }

        // The count is a hint: every frame the report holds is read, and a count that disagrees is named.
        m_countLine = countUnread ? QString() : line.trimmed();
        m_nCountHint = countUnread ? -1 : iFrameCount;
        m_nFrameLines = 0;
        for (;;) {
            r = ReadLine(&line);
            if (r == LineResult::Cancelled)
                return 0;
            if (r == LineResult::End)
                break;
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            ProcessFrameLine(line);
            if (m_cancelled)
                return 0;
            if (bDone) {
                countRead();
                NameCountThatDisagrees();
                ReportFramesLeftOut(m_framesLeftOut);
                ReportValuesLeftOut(m_valuesLeftOut);
                return 1;
            }
            if (m_endOfFile)
                break;
        }
        if (m_endOfFile)
            break;
    }
    if (!messagesSeen) {
        MessageService::ShowId(63236, platform::MsgOk);
        if (m_pProgress && m_pProgress->HasWindow())
            m_pProgress->End(false);
        return 0;
    }
    countRead();
    NameCountThatDisagrees();
    ReportFramesLeftOut(m_framesLeftOut);
    ReportValuesLeftOut(m_valuesLeftOut);
    return 1;
}

void CVectorTxtImporter::NameCountThatDisagrees()
{
    if (m_nCountHint >= 0 && m_nCountHint != m_nFrameLines)
        m_namedLeftOut.append(QLatin1Char('"') + m_countLine +
                              QStringLiteral("\" (the report holds %1 frames: every one is read)").arg(m_nFrameLines));
    m_nCountHint = -1;
}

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

void CVectorTxtImporter::RecordSkippedSignal(uint32_t frameId, const QString &signalName, const QString &frameName)
{
    // Only this function adds to the list, so the index knows every entry and each entry's last signal.
    SkippedEntry &known = m_skippedById[frameId];
    if (!known.frame) {
        auto *entry = new VectorFrameNode;
        entry->uiFrameId = frameId;
        entry->szFrameName = frameName;
        (m_lastSkipped ? m_lastSkipped->pNext : pModeFrameHead) = entry;
        m_lastSkipped = entry;
        known.frame = entry;
    }
    pModeFrameCursor = known.frame;
    ++m_anParseItems[kItemSignal];
    // Left out: named with the rest (the error log lists it in its section of mode signals too).
    m_namedLeftOut.append(LeftOutEntry(frameId, frameName.trimmed() + QLatin1Char('.') + signalName,
                                       QStringLiteral("a mode signal: the database takes standard signals only")));
    auto *name = new VectorSignalNode;
    name->szSignalName = signalName;
    (known.lastSignal ? known.lastSignal->pNext : known.frame->pSignals) = name;
    known.lastSignal = name;
}

int CVectorTxtImporter::ParseSignals(const QString &signalLine)
{
    iState = 0;
    // A count that does not read leaves its frame out: its blocks are read to the frame's end (the first line
    // after a value table that begins the next frame), so that the next frame reads as before. A count that reads
    // is a hint: the frame ends where its lines end, and a count that disagrees is named.
    int count = 0;
    const bool countKnown = ReadCount(signalLine.left(signalLine.indexOf(QLatin1String(" Signal"))), &count);
    if (!countKnown && !m_skipFrame)
        LeaveOutLastFrame(QStringLiteral("its signal count is not a whole number"));
    const bool skip = m_skipFrame;
    if (!skip)
        ++iFrameIndex;
    // No signals announced and none follow: the next line is the next frame's name. (Signals that follow all
    // the same are read, and the count named.)
    if (countKnown && count == 0 && !SignalFollows())
        return 0;
    VectorFrameNode *frame = skip ? nullptr : pFrameTail;
    int acronymCounter = 1;
    bool valueFlag = false;
    bSignalOpen = 0;
    int signalState = 0;
    VectorSignalNode *signal = nullptr;
    // The last signal of the frame and the last value of the signal being read: appends go after them.
    VectorSignalNode *lastSignal = nullptr;
    if (frame)
        for (lastSignal = frame->pSignals; lastSignal && lastSignal->pNext;)
            lastSignal = lastSignal->pNext;
    ValueTextNode *lastValue = nullptr;
    // The block being read is one left out (a mode signal, or any signal of a frame left out): its value texts go
    // with it.
    bool blockLeftOut = false;
    bool firstSignal = true;
    int blocks = 0; // the signal blocks the frame holds: the count is a hint, checked against them
    const QString countLine = signalLine.trimmed();
    const auto endFrame = [&](const QString &next) {
        if (countKnown && blocks != count && frame)
            m_namedLeftOut.append(QString::number(frame->uiFrameId) + QLatin1Char(' ') + frame->szFrameName.Text() +
                                  QStringLiteral(" \"") + countLine +
                                  QStringLiteral("\" (the frame holds %1 signals: every one is read)").arg(blocks));
        iState = 0;
        if (m_pProgress && !skip)
            m_pProgress->StepIt();
        m_skipFrame = false;
        // An identifier line ends the frame too: the line before it names the next frame.
        if (next.contains(QLatin1String("Standard Id:")))
            iState = 3;
        ProcessFrameLine(next.trimmed());
    };
    auto assignPrevious = [&] {
        if (signal && bSignalOpen && valueFlag)
            AssignDataType(signal, signal->bSigned, signal->iLength);
    };
    QString line;
    for (;;) {
        const LineResult r = ReadLine(&line);
        if (r != LineResult::Line) {
            if (r == LineResult::End && countKnown && blocks != count && frame)
                endFrame(QString());
            return 0;
        }
        line = TrimmedLeft(line);
        if (line.isEmpty())
            continue;
        if (line.contains(QLatin1String("Environment variables"))) {
            assignPrevious();
            endFrame(line);
            return 1;
        }
        if (line.contains(QLatin1String("Standard Id:"))) {
            // An identifier where a signal's lines go: the frame ends, and the next has no name line (a line
            // that could have named it ended the frame already).
            assignPrevious();
            m_lastFrameLine.clear();
            endFrame(line);
            return 1;
        }
        if (line.contains(QLatin1String("(Standard signal")) || line.contains(QLatin1String("(Mode signal")) ||
            line.contains(QLatin1String("(Mode-dependent signal"))) {
            ++blocks;
            if (skip)
                ++m_anParseItems[kItemSignal]; // left out with its frame, which is named
        }
        if (line.contains(QLatin1String("(Standard signal"))) {
            assignPrevious();
            astrComment.clear();
            valueFlag = false;
            bSignalOpen = skip ? 0 : 1;
            blockLeftOut = skip;
            signal = nullptr;
            signalState = 0;
        } else if (line.contains(QLatin1String("(Mode signal")) ||
                   line.contains(QLatin1String("(Mode-dependent signal"))) {
            assignPrevious();
            astrComment.clear();
            valueFlag = false;
            if (!skip)
                RecordSkippedSignal(frame->uiFrameId, line.left(line.indexOf(QLatin1Char(' '))), strFrameName);
            bSignalOpen = 0;
            blockLeftOut = true;
            signal = nullptr;
            signalState = 0;
        } else if (valueFlag && !line.contains(QLatin1Char('=')) &&
                   (line.contains(QLatin1String("Standard Id:")) || NextFrameFollows())) {
            // The end of the frame: the line is the next frame's name.
            assignPrevious();
            endFrame(line);
            return 1;
        }
        const bool standard = bSignalOpen != 0;
        switch (signalState) {
        case 0:
            if (standard) {
                signal = new VectorSignalNode;
                const qsizetype blank = line.indexOf(QLatin1Char(' '));
                const QString name = blank < 0 ? line : line.left(blank);
                signal->szSignalName = firstSignal ? name.left(kNameCut) : name;
                signal->szAcronym = firstSignal ? QString::asprintf("%05d", acronymCounter++) : name;
                firstSignal = false;
                (lastSignal ? lastSignal->pNext : frame->pSignals) = signal;
                lastSignal = signal;
                lastValue = nullptr;
                pCurSignal = signal;
            }
            signalState = 1;
            break;
        case 1:
            if (standard) {
                QString comment = line.trimmed();
                comment.remove(QLatin1Char('"'));
                astrComment.append(comment);
            }
            signalState = 2;
            break;
        case 2:
            if (!line.contains(QLatin1String("Start bit:"))) {
                if (standard) {
                    QString comment = line.trimmed();
                    comment.remove(QLatin1Char('"'));
                    astrComment.append(comment);
                }
                break;
            }
            if (standard) {
                signal->szComment = TakeComment();
                signal->iStartBit = ReadIntAfterKey(QStringLiteral("Start bit:"), line, QStringLiteral("Bit count:"));
                signal->iLength = ReadIntAfterKey(QStringLiteral("Bit count:"), line, QStringLiteral("Format:"));
                signal->bSigned = IsSignedText(line);
                const QString format = ReadTokenAfterKey(QStringLiteral("Format:"), line, QStringLiteral("signed"));
                if (!format.isEmpty())
                    signal->szByteOrder = format;
                const bool known = format == QLatin1String("MOTOROLA") || format == QLatin1String("INTEL");
                if (known && signal->iStartBit != -1) {
                    signal->iBitInByte = signal->iStartBit % 8;
                    signal->iByteIndex = signal->iStartBit / 8;
                }
                if (format == QLatin1String("MOTOROLA"))
                    g_strDbByteOrder = QStringLiteral("Motorola");
                else if (format == QLatin1String("INTEL"))
                    g_strDbByteOrder = QStringLiteral("Intel");
                COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
                if (!bByteOrderSeen) {
                    globals->m_strImportByteOrder = format;
                    bByteOrderSeen = 1;
                } else if (format != globals->m_strImportByteOrder) {
                    globals->m_bMixedByteOrder = 1;
                }
            }
            signalState = 3;
            break;
        case 3:
            if (standard) {
                signal->dFactor = double(ReadFloatAfterKey(QStringLiteral("Factor:"), line, QStringLiteral("Offset:")));
                signal->dOffset = double(ReadFloatAfterKey(QStringLiteral("Offset:"), line, QStringLiteral("Units:")));
                const QString unit = ReadTokenAfterKey(QStringLiteral("Units:"), line, QStringLiteral("Minimum:"));
                if (!unit.isEmpty())
                    signal->szUnit = unit;
                signal->dMinimum =
                    double(ReadFloatAfterKey(QStringLiteral("Minimum:"), line, QStringLiteral("Maximum:")));
                signal->dMaximum = double(ReadFloatAfterKey(QStringLiteral("Maximum:"), line, QString()));
            }
            signalState = 4;
            break;
        case 4:
            if (line.contains(QLatin1String("Values::"))) {
                valueFlag = true;
                signalState = 5;
            }
            break;
        case 5:
            if (standard) {
                QString text, written;
                int64_t value = 0;
                if (ParseValueLine(line, &text, &value, &written) != ValueRead::Taken) {
                    // No whole number, or beyond what the Value column holds exactly: left out, not stored as
                    // another value.
                    ++m_anParseItems[kItemValue];
                    m_valuesLeftOut.append((frame ? frame->szFrameName.Text() : QString()) + QLatin1Char('.') +
                                           signal->szSignalName.Text() + QLatin1Char(' ') + written);
                    if (frame)
                        m_namedLeftOut.append(LeftOutEntry(frame->uiFrameId,
                                                           frame->szFrameName.Text() + QLatin1Char('.') +
                                                               signal->szSignalName.Text() + QLatin1Char(' ') + written,
                                                           QStringLiteral("its value is no whole number the "
                                                                          "database holds")));
                    break;
                }
                auto *entry = new ValueTextNode;
                entry->lValue = value;
                entry->strText = std::move(text);
                (lastValue ? lastValue->pNext : signal->pValues) = entry;
                lastValue = entry;
            } else if (blockLeftOut) {
                ++m_anParseItems[kItemValue]; // left out with its signal or its frame, which is named
            }
            break;
        default: break;
        }
    }
    return 1;
}

ImportLeftOutSignals CVectorTxtImporter::ParseLeftOut() const
{
    ImportLeftOutSignals left;
    for (const QString &entry : m_namedLeftOut + m_framesLeftOut)
        left.Name(entry);
    left.nFrames += m_nFramesLeftOut + int(m_framesLeftOut.size());
    for (int kind = 0; kind < kItemKinds; ++kind)
        left.LeftOutWith(ImportItem(kind), m_anParseItems[kind]);
    return left;
}

int CVectorTxtImporter::RunImport(const QString &dbPath)
{
    CDbImporter importer;
    importer.m_pProgress = m_pProgress;
    importer.m_bLogUtf8 = m_utf8;
    if (m_pProgress) {
        m_pProgress->SetRange(0, std::clamp(iFrameCount, 0, 0xFFFF));
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
        m_pProgress->SetCaption(platform::ResString(63846));
        m_pProgress->SetStatus(platform::ResString(24));
    }
    // What the parse left out is named first; the error log the generation writes names them all.
    importer.m_leftOut = ParseLeftOut();
    const int result = importer.ConvertVectorDatabase(dbPath, pFrameHead, pModeFrameHead);
    m_leftOut = importer.m_leftOut;
    if (m_pProgress && m_pProgress->HasWindow()) {
        m_pProgress->End(result != 0);
    }
    FreeLists();
    return result;
}
