// The lines of a DBC file that change signals read before them: the value type of a signal (SIG_VALTYPE_: an IEEE
// float of 32 or 64 bits instead of an integer) and the pages of a multiplexed signal as ranges of its
// multiplexor's values (SG_MUL_VAL_). Both are kept while pass 3 reads and applied once it has read every signal
// and value text.
#include "database/import/DbcImporter.h"

#include "database/import/DbcText.h"

#include <algorithm>
#include <map>
#include <set>

using namespace dbctext;

namespace {

// The signal's value texts, which go with it when it is left out.
int ValueCount(const VectorSignalNode *signal)
{
    int n = 0;
    for (const ValueTextNode *v = signal->pValues; v; v = v->pNext)
        ++n;
    return n;
}

// A whole decimal number of the token, all of it.
bool ReadWhole(QByteArrayView token, uint64_t maximum, uint64_t *value)
{
    if (token.isEmpty() || token.size() > 20)
        return false;
    uint64_t v = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = uint64_t(c - '0');
        if (digit > maximum || v > (maximum - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    *value = v;
    return true;
}

// The end of the signal list of the frame's page (the page made when the frame has none), where a signal of
// that acronym goes; null when the page has one already.
VectorSignalNode **PageEnd(VectorFrameNode *frame, uint64_t page, const QString &acronym)
{
    VectorModeGroup *group = frame->pModeGroups;
    VectorModeGroup *last = nullptr;
    for (; group && group->uiModeValue != uint32_t(page); group = group->pNext)
        last = group;
    if (!group) {
        group = new VectorModeGroup;
        group->uiModeValue = uint32_t(page);
        (last ? last->pNext : frame->pModeGroups) = group;
    }
    VectorSignalNode **end = &group->pSignals;
    for (; *end; end = &(*end)->pNext)
        if ((*end)->szAcronym.Text() == acronym)
            return nullptr;
    return end;
}

} // namespace

void CDbcImporter::KeepValueTypeLine(QByteArrayView line, int lineNumber)
{
    m_valueTypeLines.push_back({line, lineNumber});
}

void CDbcImporter::KeepPageRangeLine(QByteArrayView line, int lineNumber)
{
    m_pageRangeLines.push_back({line, lineNumber});
}

VectorSignalNode **CDbcImporter::FindParsedSignal(VectorFrameNode *frame, const QString &acronym,
                                                  VectorModeGroup **group)
{
    auto find = [&](VectorSignalNode **link) -> VectorSignalNode ** {
        for (; *link; link = &(*link)->pNext)
            if ((*link)->szAcronym.Text() == acronym)
                return link;
        return nullptr;
    };
    *group = nullptr;
    if (VectorSignalNode **link = find(&frame->pSignals))
        return link;
    for (VectorModeGroup *g = frame->pModeGroups; g; g = g->pNext) {
        if (VectorSignalNode **link = find(&g->pSignals)) {
            *group = g;
            return link;
        }
    }
    return nullptr;
}

VectorSignalNode *CDbcImporter::Unlink(VectorSignalNode **link)
{
    VectorSignalNode *s = *link;
    *link = s->pNext;
    s->pNext = nullptr;
    if (s == pCurSignal)
        pCurSignal = nullptr;
    return s;
}

void CDbcImporter::LeaveOutParsedSignal(VectorFrameNode *frame, VectorSignalNode *signal, const QString &why,
                                        int lineNumber, QByteArrayView line)
{
    m_namedLeftOut.append(
        LeftOutEntry(frame->uiFrameId, frame->szFrameName.Text() + QLatin1Char('.') + signal->szAcronym.Text(), why));
    ++m_anParseItems[kItemSignal];
    m_anParseItems[kItemValue] += ValueCount(signal);
    m_leftOutSignals.insert({frame->uiFrameId, signal->szAcronym.Text()});
    RecordLineProblem(lineNumber, line, QStringLiteral("Signal not imported: ") + why);
    FreeSignalChain(signal);
}

void CDbcImporter::ApplyValueTypes()
{
    const std::vector<KeptLine> lines = std::move(m_valueTypeLines);
    m_valueTypeLines.clear();
    for (const KeptLine &l : lines) {
        // SIG_VALTYPE_ identifier name : type ;
        QByteArrayView rest;
        const QByteArrayView idToken = NextToken(TrimLeft(l.text.sliced(12)), &rest);
        QByteArrayView afterColon;
        const QByteArrayView name = Trim(Before(rest, ':', &afterColon));
        QByteArrayView typeToken = Trim(afterColon);
        if (typeToken.endsWith(';'))
            typeToken = TrimRight(typeToken.chopped(1));
        uint32_t id = 0;
        uint64_t type = 0;
        if (!ReadFrameId(idToken, &id) || name.isEmpty() || !rest.contains(':') || !ReadWhole(typeToken, 2, &type)) {
            RecordLineProblem(l.number, l.text,
                              QStringLiteral("Value type not read: no identifier, signal name and type 0, 1 or 2"));
            continue;
        }
        VectorFrameNode *frame = FindFrame(id);
        if (!frame || type == 0)
            continue; // a signal of a frame left out goes with it; type 0 is the integer every signal is
        VectorModeGroup *group = nullptr;
        VectorSignalNode **link = FindParsedSignal(frame, Decode(name), &group);
        if (!link)
            continue; // left out already, or not in the file: the line changes nothing
        VectorSignalNode *signal = *link;
        QString why;
        if (type == 2)
            why = QStringLiteral("it is a 64-bit IEEE float, which the database's types cannot hold");
        else if (signal->iLength != 32)
            why = QStringLiteral("it is an IEEE float of %1 bits, not the 32 of the database's float type")
                      .arg(signal->iLength);
        else if (signal->dFactor != 1.0 || signal->dOffset != 0.0)
            why = QStringLiteral("it is a scaled IEEE float, which the database's float type cannot scale");
        else if (signal->bMultiplexor)
            why = QStringLiteral("it is a multiplexor of IEEE float bits");
        if (why.isEmpty()) {
            signal->iDataType = kTypeSfp;
            signal->bSigned = 0;
            continue;
        }
        Unlink(link);
        if (signal->bMultiplexor)
            m_muxLines[frame].lost = true;
        LeaveOutParsedSignal(frame, signal, why, l.number, l.text);
    }
}

void CDbcImporter::ApplyPageRanges()
{
    const std::vector<KeptLine> lines = std::move(m_pageRangeLines);
    m_pageRangeLines.clear();
    // The pages each signal was put on by its first range line: a later line of the same signal adds its pages to
    // those, as copies, and the signal stays one signal.
    std::map<std::pair<const VectorFrameNode *, QString>, std::set<uint64_t>> ranged;
    for (const KeptLine &l : lines) {
        // SG_MUL_VAL_ identifier signal multiplexor first-last, first-last ;
        QByteArrayView rest;
        const QByteArrayView idToken = NextToken(TrimLeft(l.text.sliced(12)), &rest);
        const QByteArrayView name = NextToken(rest, &rest);
        const QByteArrayView muxName = NextToken(rest, &rest);
        QByteArrayView ranges = Trim(rest);
        if (ranges.endsWith(';'))
            ranges = TrimRight(ranges.chopped(1));
        uint32_t id = 0;
        std::vector<std::pair<uint64_t, uint64_t>> spans;
        bool read = ReadFrameId(idToken, &id) && !name.isEmpty() && !muxName.isEmpty() && !ranges.isEmpty();
        while (read && !ranges.isEmpty()) {
            QByteArrayView next;
            const QByteArrayView span = Trim(Before(ranges, ',', &next));
            ranges = ranges.contains(',') ? Trim(next) : QByteArrayView();
            QByteArrayView high;
            const QByteArrayView low = Trim(Before(span, '-', &high));
            uint64_t a = 0, b = 0;
            read = span.contains('-') && ReadWhole(low, 0xFFFFFFFFu, &a) && ReadWhole(Trim(high), 0xFFFFFFFFu, &b) &&
                   a <= b;
            if (read)
                spans.push_back({a, b});
        }
        if (!read) {
            RecordLineProblem(l.number, l.text,
                              QStringLiteral("Page ranges not read: no identifier, signal, multiplexor and ranges "
                                             "first-last"));
            continue;
        }
        VectorFrameNode *frame = FindFrame(id);
        if (!frame || !frame->bMultiplexed)
            continue;
        // Only a frame with one simple multiplexor takes pages from ranges; another keeps what its lines say (and
        // is named as it is for its multiplexors).
        const MuxLines mux = m_muxLines.value(frame);
        if (mux.kept != 1 || mux.extended || mux.lost || frame->iMuxLength <= 0 || frame->iMuxLength > 32)
            continue;
        const VectorSignalNode *multiplexor = nullptr;
        for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext)
            if (s->bMultiplexor)
                multiplexor = s;
        if (!multiplexor || multiplexor->szAcronym.Text() != Decode(muxName))
            continue;
        // The signal is a page's; the pages it goes on are the values of its ranges that the multiplexor's bits
        // hold (the others are never on the bus).
        const QString acronym = Decode(name);
        VectorModeGroup *home = nullptr;
        VectorSignalNode **link = FindParsedSignal(frame, acronym, &home);
        if (!link || !home)
            continue;
        const uint64_t top = frame->iMuxLength >= 32 ? 0xFFFFFFFFu : (uint64_t(1) << frame->iMuxLength) - 1;
        std::set<uint64_t> pages;
        uint64_t count = 0;
        for (const auto &[a, b] : spans) {
            if (a > top)
                continue;
            const uint64_t hi = std::min(b, top);
            count += hi - a + 1;
            if (count > kMaxRangePages)
                break;
            for (uint64_t v = a; v <= hi; ++v)
                pages.insert(v);
        }
        const auto earlier = ranged.find({frame, acronym});
        if (earlier != ranged.end()) {
            std::set<uint64_t> all = earlier->second;
            all.insert(pages.begin(), pages.end());
            if (count > kMaxRangePages || all.size() > kMaxRangePages || pages.empty()) {
                RecordLineProblem(l.number, l.text,
                                  QStringLiteral("Page ranges not read: with the signal's earlier ranges they name "
                                                 "no value its multiplexor's bits can hold or more than %1 pages")
                                      .arg(kMaxRangePages));
                continue;
            }
            const VectorSignalNode *source = *link;
            for (const uint64_t page : pages) {
                earlier->second.insert(page);
                if (VectorSignalNode **end = PageEnd(frame, page, acronym)) {
                    auto *copy = new VectorSignalNode(*source);
                    copy->pValues = CopyValueChainOf(source->pValues);
                    copy->pNext = nullptr;
                    copy->bPageCopy = 1;
                    *end = copy;
                }
            }
            continue;
        }
        VectorSignalNode *signal = Unlink(link);
        if (count > kMaxRangePages || pages.size() > kMaxRangePages) {
            LeaveOutParsedSignal(frame, signal,
                                 QStringLiteral("its page ranges name more than the %1 pages a signal may be on")
                                     .arg(kMaxRangePages),
                                 l.number, l.text);
            continue;
        }
        if (pages.empty()) {
            LeaveOutParsedSignal(frame, signal,
                                 QStringLiteral("its page ranges name no value its multiplexor's bits can hold"),
                                 l.number, l.text);
            continue;
        }
        // The signal itself goes on the first page, a copy on each further one, after the page's own signals.
        ranged[{frame, acronym}] = pages;
        bool first = true;
        for (const uint64_t page : pages) {
            VectorSignalNode **end = PageEnd(frame, page, acronym);
            if (!end)
                continue;
            VectorSignalNode *placed = first ? signal : CopySignalChainOf(signal);
            placed->bPageCopy = first ? 0 : 1;
            *end = placed;
            first = false;
        }
        if (first) {
            // Every page named has a signal of its name already: it stays on its own page.
            VectorSignalNode **end = &home->pSignals;
            while (*end)
                end = &(*end)->pNext;
            *end = signal;
        }
    }
}
