#include "automation/UcsCompiler.h"

#include "automation/UcsCommandNode.h"
#include "automation/UcsScript.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

using platform::ResString;

namespace {

constexpr int kMaxLines = 300;

void Message(const QString &text, unsigned flags = platform::MsgOk)
{
    platform::MessageService::Show(text, flags);
}

constexpr int kMaxCount = 32767;
constexpr int kMaxMs = 30000;

bool IsComment(const ucs::ScriptLine &line)
{
    return !ucs::IsCommandLine(line);
}

bool IsKind(const ucs::ScriptLine &line, ucs::LineKind kind)
{
    return line.kind == kind;
}

bool IsOutputWithAssoc(const ucs::ScriptLine &line);

// A line that is no comment and whose stored form is blank: the command list skips it without a number.
bool IsBlankCommand(const ucs::ScriptLine &line)
{
    return !IsComment(line) && !IsKind(line, ucs::LineKind::Jump) && ucs::ToStoredForm(line).trimmed().isEmpty();
}

// J1850 three-byte headers go out with their bytes reversed.
QString DeviceIdentifier(const QString &id, const QString &protocol)
{
    if (protocol != QLatin1String("J1850 - 3H (VPWM)") && protocol != QLatin1String("J1850 - 3H (PWM)"))
        return id;
    uint32_t v = 0;
    const QByteArray b = id.toLatin1();
    unsigned long parsed = 0;
    if (std::sscanf(b.constData(), "%lx", &parsed) == 1)
        v = uint32_t(parsed);
    return QString::asprintf("%x", unsigned(qbswap(v) >> 8));
}

// The stored associated frame of a row's channel and protocol: the one the dialog stored or a table file loaded.
const AssocFrameNode *AssociatedEntry(int channel, const QString &protocol)
{
    return AssocFrameList::Find(channel, protocol);
}

bool IsOutputWithAssoc(const ucs::ScriptLine &line)
{
    // A line whose row was missing when it was shown names no frame.
    if (!IsKind(line, ucs::LineKind::Output) || line.rowMissing)
        return false;
    const TftFrameNode *row = ucs::TableRow(line.tableLine);
    return row != nullptr && row->nAssociate != 0 && AssociatedEntry(row->nChannel, row->strProtocol) != nullptr;
}

uint32_t FrameFlags(const TftFrameNode &row)
{
    if (row.strProtocol == QLatin1String("LIN_1x") || row.strProtocol == QLatin1String("LIN_2x")) {
        switch ((uint32_t(row.nFlags) >> 8) & 3u) {
        case 1: return 0x10000;
        case 2: return 0x20000;
        default: return 0; // 0, and the undefined 3, send plain frames
        }
    }
    return uint32_t(row.nFlags);
}

struct Builder {
    bool frameNotFound = false;
    bool noFrames = false;
    bool assocPending = false;
    UcsCommandNode assocOutput, assocWait;

    bool Build(const QString &stored, UcsCommandNode *node)
    {
        frameNotFound = false;
        noFrames = false;
        assocPending = false;
        const QStringList words = stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 4)
            return false;
        *node = UcsCommandNode();
        // The letter, then the whole rest of the word a number of the field's range.
        auto charInt = [](const QString &word, char expected, int high, int *value) {
            return word.startsWith(QLatin1Char(expected)) && ucs::ReadScriptNumber(QStringView(word).mid(1), 1, high, value);
        };
        if (words.size() == 4 && words[0] == QLatin1String("output")) {
            frameNotFound = true;
            if (!words[1].startsWith(QLatin1String("frame")))
                return false;
            node->nCommand = 'o';
            // A table line that is no number names no row.
            if (!ucs::ReadScriptNumber(QStringView(words[1]).mid(5), 1, INT_MAX, &node->nTableLine))
                node->nTableLine = 0;
            const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
            if (head == nullptr || head->pNext == nullptr) {
                platform::MessageService::ShowId(63776, platform::MsgOk | platform::MsgIconError);
                noFrames = true;
                return false;
            }
            const TftFrameNode *row = ucs::TableRow(node->nTableLine);
            if (row == nullptr)
                return false;
            if (row->nAssociate != 0) {
                if (const AssocFrameNode *e = AssociatedEntry(row->nChannel, row->strProtocol)) {
                    assocWait = UcsCommandNode();
                    assocWait.nCommand = 'w';
                    assocWait.nWaitMs = uint32_t(qMax(0, e->m_nDelayMs));
                    assocOutput = UcsCommandNode();
                    assocOutput.nCommand = 'o';
                    assocOutput.nIntervalMs = 1;
                    assocOutput.nRepeat = 1;
                    assocOutput.Frame.strId = DeviceIdentifier(e->m_strFrameId, row->strProtocol);
                    assocOutput.Frame.strData = e->m_strData;
                    assocOutput.Frame.nChannel = e->m_nChannel;
                    assocOutput.Frame.nDataCount = e->m_nDataCount;
                    const QString &p = row->strProtocol;
                    assocOutput.Frame.dwFlags =
                        (p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939") ||
                         p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)"))
                            ? 1u
                            : 0u;
                    assocPending = true;
                }
            }
            node->Frame.strId = DeviceIdentifier(row->strFrameId, row->strProtocol);
            node->Frame.strData = row->strData;
            node->Frame.nChannel = row->nChannel;
            node->Frame.nDataCount = row->nDataCount;
            node->Frame.dwFlags = FrameFlags(*row);
            frameNotFound = false;
            int interval = 0, count = 0;
            if (!charInt(words[3], 'x', kMaxMs, &interval) || !charInt(words[2], 'r', kMaxCount, &count)) {
                assocPending = false;
                return false;
            }
            node->nIntervalMs = uint32_t(interval);
            node->nRepeat = uint32_t(count);
            return true;
        }
        if (words.size() == 2 && words[0] == QLatin1String("wait")) {
            int ms = 0;
            if (!charInt(words[1], 'x', kMaxMs, &ms))
                return false;
            node->nCommand = 'w';
            node->nWaitMs = uint32_t(ms);
            return true;
        }
        if (words.size() == 2 && words[0] == QLatin1String("jump")) {
            // Node numbers start at 1; a jump below is refused by the walk as a jump to no line.
            int target = 0;
            if (words[1] != QLatin1String("0") && !ucs::ReadScriptNumber(words[1], 1, INT_MAX, &target))
                return false;
            node->nJumpTarget = target;
            node->nCommand = 'j';
            return true;
        }
        if (words.size() == 1 && words[0] == QLatin1String("end")) {
            node->nCommand = 'e';
            return true;
        }
        return false;
    }
};

// What the checks and the jump numbering ask of the lines, worked out once per compile, so that each jump costs
// a few lookups instead of scans of the whole script.
class ScriptIndex {
public:
    explicit ScriptIndex(const ucs::Script &script) : m_script(script), m_lines(ucs::DisplayTexts(script))
    {
        const QStringList &lines = m_lines;
        const qsizetype n = lines.size();
        m_comment.resize(size_t(n));
        m_waitsBefore.resize(size_t(n) + 1);
        m_numberBefore.resize(size_t(n) + 1);
        for (qsizetype i = 0; i < n; ++i) {
            const QString &line = lines[i];
            m_comment[size_t(i)] = IsComment(script[i]);
            m_waitsBefore[size_t(i) + 1] =
                m_waitsBefore[size_t(i)] + (IsKind(script[i], ucs::LineKind::Wait) ? 1 : 0);
            m_numberBefore[size_t(i) + 1] = m_numberBefore[size_t(i)] + NumbersTaken(script[i]);
            m_byText[line].push_back(i);
            // Every "[" followed by at most two characters and "]": the label patterns this line holds.
            for (qsizetype p = line.indexOf(QLatin1Char('[')); p >= 0; p = line.indexOf(QLatin1Char('['), p + 1)) {
                for (qsizetype len = 0; len <= 2 && p + 1 + len < line.size(); ++len) {
                    if (line[p + 1 + len] != u']')
                        continue;
                    std::vector<qsizetype> &holders = m_holding[line.mid(p, len + 2)];
                    if (holders.empty() || holders.back() != i)
                        holders.push_back(i);
                }
            }
        }
    }

    bool Comment(qsizetype i) const { return m_comment[size_t(i)]; }
    // The line as the dialog shows it: the label patterns are looked for there.
    const QString &Text(qsizetype i) const { return m_lines[i]; }
    // Lines holding "Wait" among first .. last - 1.
    int WaitsBetween(qsizetype first, qsizetype last) const
    {
        return m_waitsBefore[size_t(last)] - m_waitsBefore[size_t(first)];
    }
    // The lines that contain pattern, ascending.
    const std::vector<qsizetype> &LinesHolding(const QString &pattern) const
    {
        static const std::vector<qsizetype> none;
        const auto it = m_holding.constFind(pattern);
        if (it != m_holding.cend())
            return *it;
        if (pattern.size() <= 4)
            return none; // every pattern of up to two characters is in the map
        // Longer patterns only come from jump lines written by hand; look once and keep the answer.
        std::vector<qsizetype> &found = m_holding[pattern];
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].contains(pattern))
                found.push_back(i);
        }
        return found;
    }
    // The node numbers taken by the lines above line, leaving out every line whose text is that of line skip.
    int NumberBefore(qsizetype line, qsizetype skip) const
    {
        int equalAbove = 0;
        const auto it = m_byText.constFind(m_lines[skip]);
        if (it != m_byText.cend())
            equalAbove = int(std::lower_bound(it->begin(), it->end(), line) - it->begin());
        return m_numberBefore[size_t(line)] - equalAbove * NumbersTaken(m_script[skip]);
    }

private:
    // An Output line whose frame has an associated frame takes two numbers more than any other line; a line the
    // command list skips (one that holds nothing but its label) takes none, or every jump over it lands one late.
    static int NumbersTaken(const ucs::ScriptLine &line)
    {
        if (IsBlankCommand(line))
            return 0;
        return 1 + (IsOutputWithAssoc(line) ? 2 : 0);
    }

    const ucs::Script &m_script;
    const QStringList m_lines;
    std::vector<bool> m_comment;
    std::vector<int> m_waitsBefore;
    std::vector<int> m_numberBefore;
    QHash<QString, std::vector<qsizetype>> m_byText;
    mutable QHash<QString, std::vector<qsizetype>> m_holding;
};

// A jump's destination must lie above it with at least one Wait on the way (the destination itself counts);
// a forward jump passes.
bool CheckBackwardJump(const ScriptIndex &index, qsizetype jump, const QString &pattern)
{
    // The destination is the nearest line above the jump that holds the pattern.
    const std::vector<qsizetype> &holders = index.LinesHolding(pattern);
    const auto above = std::lower_bound(holders.begin(), holders.end(), jump);
    if (above == holders.begin())
        return true;
    const qsizetype destination = *(above - 1);
    if (index.WaitsBetween(destination + 1, jump) > 0)
        return true;
    if (index.Comment(destination)) {
        platform::MessageService::ShowId(63477, platform::MsgOk);
        return false;
    }
    if (index.WaitsBetween(destination, destination + 1) > 0)
        return true;
    platform::MessageService::ShowId(63478, platform::MsgOk);
    return false;
}

bool ValidateJumps(const ucs::Script &lines, const ScriptIndex &index)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsKind(lines[i], ucs::LineKind::Jump))
            continue;
        // The check takes the two characters after "to [" as the dialog shows the line: a one-character target
        // with its closing bracket, a longer one cut to its first two.
        const QString target = (lines[i].target + QLatin1Char(']')).left(2);
        const QString pattern = QLatin1Char('[') + target + QLatin1Char(']');
        if (!CheckBackwardJump(index, i, pattern))
            return false;
        int count = 0;
        for (const qsizetype k : index.LinesHolding(pattern)) {
            if (k != i && !index.Comment(k))
                ++count;
        }
        if (count == 0) {
            Message(ResString(63767) + QString::number(i + 1) + ResString(63768));
            return false;
        }
        if (count > 1) {
            Message(ResString(63765) + target + ResString(63766));
            return false;
        }
    }
    return true;
}

// The stored form of a jump line (see ucs::JumpStoredForm).
QString StoredJump(const ucs::Script &lines, const ScriptIndex &index, qsizetype jumpLine)
{
    if (!IsKind(lines[jumpLine], ucs::LineKind::Jump))
        return QString();
    const QString pattern = QLatin1Char('[') + lines[jumpLine].target + QLatin1Char(']');
    // Only a command line can be the destination: a comment naming the label above it holds no node.
    for (const qsizetype k : index.LinesHolding(pattern)) {
        if (index.Text(k) == index.Text(jumpLine) || index.Comment(k))
            continue;
        // A forward jump passes its own line on the way to its destination: that line has its number too.
        const int ownLine = jumpLine < k ? 1 : 0;
        return QStringLiteral("jump %1").arg(index.NumberBefore(k, jumpLine) + ownLine + 1);
    }
    return QString();
}

// Exactly one End, on the last line.
bool CheckEndCommand(const ucs::Script &lines)
{
    qsizetype firstEnd = -1;
    int ends = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsKind(lines[i], ucs::LineKind::End)) {
            if (++ends == 1)
                firstEnd = i;
        }
    }
    if (ends > 1) {
        platform::MessageService::ShowId(63472, platform::MsgOk);
        return false;
    }
    if (ends == 1 && firstEnd != lines.size() - 1) {
        platform::MessageService::ShowId(63473, platform::MsgOk);
        return false;
    }
    if (ends == 0) {
        platform::MessageService::ShowId(63474, platform::MsgOk);
        return false;
    }
    return true;
}

// One command per line, numbered as the jumps count (comments take a number, an output with an associated frame
// two more before it). False when a line is refused; its message is shown.
bool BuildCommandList(const ucs::Script &lines, const ScriptIndex &index, std::vector<UcsCommandNode> *nodes)
{
    Builder builder;
    int number = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ucs::ScriptLine &line = lines[i];
        if (index.Comment(i)) {
            ++number;
            continue;
        }
        QString stored = IsKind(line, ucs::LineKind::Jump) ? StoredJump(lines, index, i) : ucs::ToStoredForm(line);
        stored = stored.left(499);
        if (stored.trimmed().isEmpty())
            continue;
        ++number;
        UcsCommandNode node;
        if (!builder.Build(stored, &node)) {
            if (builder.noFrames)
                return false;
            if (builder.frameNotFound)
                Message(ResString(63774) + QString::number(i + 1) + ResString(63775));
            else
                Message(ResString(63773) + QString::number(i + 1) + ResString(63862));
            return false;
        }
        if (builder.assocPending) {
            builder.assocOutput.nNumber = number;
            builder.assocWait.nNumber = number + 1;
            nodes->push_back(builder.assocOutput);
            nodes->push_back(builder.assocWait);
            number += 2;
        }
        node.nNumber = number;
        nodes->push_back(node);
    }
    return true;
}

void AppendStep(UcsCommandNode *&head, UcsCommandNode *&tail, uint32_t &count, const UcsCommandNode &c, uint32_t wait)
{
    auto *step = new UcsCommandNode;
    step->nNumber = int32_t(count) + 1;
    step->nTableLine = c.nTableLine;
    step->Frame = c.Frame;
    step->nRepeat = c.nRepeat;
    step->nWaitMs = wait;
    step->nIntervalMs = c.nIntervalMs;
    step->pPrev = tail;
    if (tail)
        tail->pNext = step;
    else
        head = step;
    tail = step;
    ++count;
}

// The walk along the commands: outputs become steps of the given list, each with the waits since the one before.
// Phase A starts at the first command and looks for the loop; phase B walks the loop body once.
class Unroller {
public:
    enum class Walked { Ended, Loop, RanOff, Failed };

    explicit Unroller(std::vector<UcsCommandNode> &nodes)
        : m_nodes(nodes),
          // Every jump may be passed a few times before the loop shows; a script whose jumps never settle is
          // refused rather than walked for ever.
          m_bound(nodes.size() * (nodes.size() + 2) + 16)
    {
    }

    // The index of the command numbered n, or -1 (the numbers ascend along the list).
    qsizetype IndexOfNumber(int n) const
    {
        const auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), n,
                                         [](const UcsCommandNode &c, int v) { return c.nNumber < v; });
        return it != m_nodes.end() && it->nNumber == n ? qsizetype(it - m_nodes.begin()) : -1;
    }

    Walked Walk(qsizetype k, int lastNumber, bool findLoop, UcsCommandNode *&head, UcsCommandNode *&tail,
                uint32_t &count, uint32_t &wait, int *loopStart, int *loopEnd, unsigned *message)
    {
        size_t steps = 0;
        while (k >= 0 && k < qsizetype(m_nodes.size()) && m_nodes[size_t(k)].nNumber <= lastNumber) {
            if (++steps > m_bound) {
                *message = 0;
                return Walked::Failed;
            }
            UcsCommandNode &c = m_nodes[size_t(k)];
            if (c.nCommand == 'e')
                return Walked::Ended;
            if (c.nCommand == 'o') {
                AppendStep(head, tail, count, c, wait);
                wait = 0;
                ++k;
            } else if (c.nCommand == 'w') {
                wait += c.nWaitMs;
                ++k;
            } else if (c.nCommand == 'j') {
                if (c.nJumpTarget == c.nNumber) {
                    *message = 63475;
                    return Walked::Failed;
                }
                const qsizetype target = c.nJumpTarget < 1 ? -1 : IndexOfNumber(c.nJumpTarget);
                if (target < 0) {
                    *message = 63476;
                    return Walked::Failed;
                }
                if (findLoop) {
                    // The loop shows when a visited jump is met again and nothing after it was visited.
                    if (c.bVisited && m_lastVisited <= k) {
                        *loopStart = c.nJumpTarget;
                        *loopEnd = k > 0 ? m_nodes[size_t(k) - 1].nNumber : 0;
                        return Walked::Loop;
                    }
                    c.bVisited = true;
                    m_lastVisited = qMax(m_lastVisited, k);
                }
                k = target;
            } else {
                *message = 63458;
                return Walked::Failed;
            }
        }
        return Walked::RanOff;
    }

private:
    std::vector<UcsCommandNode> &m_nodes;
    const size_t m_bound;
    qsizetype m_lastVisited = -1; // the last command in list order whose visited mark is set
};

ucs::CompileOutcome FailCompile(unsigned id)
{
    if (id != 0)
        platform::MessageService::ShowId(id, platform::MsgOk);
    FreeUcsSequences();
    return ucs::CompileOutcome::Failed;
}

ucs::CompileOutcome FailWalk(unsigned message)
{
    if (message == 0)
        Message(QCoreApplication::translate("CUcsMain", "The jumps of the script never reach its End command."));
    return FailCompile(message);
}

// Follows the jumps from the first command into the lead-in and loop sequences.
ucs::CompileOutcome Unroll(std::vector<UcsCommandNode> &nodes)
{
    Unroller unroller(nodes);
    UcsRunSequences &seq = UcsSequences();
    UcsCommandNode *seqTail = nullptr;
    UcsCommandNode *loopTail = nullptr;
    uint32_t wait = 0;
    int loopStart = 0, loopEnd = 0;
    unsigned message = 0;
    const Unroller::Walked a =
        unroller.Walk(0, INT_MAX, true, seq.m_pSeqHead, seqTail, seq.m_nSeqSteps, wait, &loopStart, &loopEnd, &message);
    if (a == Unroller::Walked::Failed)
        return FailWalk(message);
    if (a == Unroller::Walked::RanOff)
        return FailCompile(63474);
    if (a != Unroller::Walked::Loop)
        return ucs::CompileOutcome::Compiled;

    // Phase B: the loop body, once; the wait before the closing jump carries over to its first step.
    if (unroller.Walk(unroller.IndexOfNumber(loopStart), loopEnd, false, seq.m_pLoopHead, loopTail, seq.m_nLoopSteps,
                      wait, nullptr, nullptr, &message) == Unroller::Walked::Failed)
        return FailWalk(message);
    // Phase A recorded the first pass through the body again after the closing jump: drop it.
    const uint32_t loopSteps = seq.m_nLoopSteps;
    if (seq.m_nSeqSteps > loopSteps) {
        for (uint32_t d = 0; d < loopSteps; ++d) {
            UcsCommandNode *last = seqTail;
            seqTail = last->pPrev;
            seqTail->pNext = nullptr;
            delete last;
            --seq.m_nSeqSteps;
        }
    } else {
        FreeUcsSteps(seq.m_pSeqHead);
        seq.m_pSeqHead = nullptr;
        seq.m_nSeqSteps = 0;
    }
    return ucs::CompileOutcome::Compiled;
}

} // namespace

namespace ucs {

QString JumpStoredForm(const Script &lines, qsizetype jumpLine)
{
    return StoredJump(lines, ScriptIndex(lines), jumpLine);
}

CompileOutcome CompileScript(const Script &lines)
{
    FreeUcsSequences();
    if (lines.isEmpty())
        return CompileOutcome::NothingToCompile;
    bool anyCommand = false;
    for (const ucs::ScriptLine &l : lines) {
        const ucs::LineKind kind = l.kind;
        if (kind != ucs::LineKind::Comment && kind != ucs::LineKind::Unknown)
            anyCommand = true;
    }
    if (!anyCommand)
        return CompileOutcome::NothingToCompile;
    // The line limit first: the checks after it cost more with every line.
    if (lines.size() > kMaxLines) {
        platform::MessageService::ShowId(63456, platform::MsgOk);
        return CompileOutcome::Failed;
    }
    const ScriptIndex index(lines);
    if (!ValidateJumps(lines, index) || !CheckEndCommand(lines))
        return CompileOutcome::Failed;
    std::vector<UcsCommandNode> nodes;
    if (!BuildCommandList(lines, index, &nodes))
        return CompileOutcome::Failed;
    return Unroll(nodes);
}

} // namespace ucs
