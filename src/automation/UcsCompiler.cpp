#include "automation/UcsCompiler.h"

#include "automation/UcsCommandNode.h"
#include "automation/UcsScript.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>
#include <QtEndian>

#include <climits>
#include <cstdio>
#include <vector>

using platform::ResString;

namespace {

constexpr int kMaxLines = 300;

struct CommandNode {
    char command = 0; // 'o', 'w', 'j', 'e'
    int number = 0;
    int tableLine = 0;
    UcsOutputFrame frame;
    uint32_t intervalMs = 0;
    uint32_t waitMs = 0;
    uint32_t repeat = 0;
    int jumpTarget = 0;
    bool visited = false;
};

void Message(const QString &text, unsigned flags = platform::MsgOk)
{
    platform::MessageService::Show(text, flags);
}

bool IsComment(const QString &line)
{
    return line.contains(QLatin1Char(';'));
}

bool IsOutputWithAssoc(const QString &line);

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

const AssocFrameList *AssociatedEntry(int channel, const QString &protocol)
{
    if (channel < 1 || channel > 12)
        return nullptr;
    const AssocFrameList *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameHead[channel - 1];
    for (const AssocFrameList *e = head ? head->pNext : nullptr; e != nullptr; e = e->pNext) {
        if (e->strProtocol != protocol)
            continue;
        for (const AssocFrameList *f = e->pFrames; f != nullptr; f = f->pNext) {
            if (f->nChannel == channel && !f->strFrameId.isEmpty())
                return f;
        }
    }
    return nullptr;
}

bool IsOutputWithAssoc(const QString &line)
{
    if (!line.contains(QLatin1String("Output")))
        return false;
    const qsizetype hash = line.lastIndexOf(QLatin1Char('#'));
    if (hash < 0)
        return false;
    int tableLine = 0;
    const QByteArray b = line.mid(hash + 1).toLatin1();
    if (std::sscanf(b.constData(), "%d", &tableLine) != 1)
        return false;
    const TftFrameNode *row = ucs::TableRow(tableLine);
    return row != nullptr && row->bAssociate != 0 && AssociatedEntry(row->nChannel, row->strProtocol) != nullptr;
}

uint32_t FrameFlags(const TftFrameNode &row)
{
    if (row.strProtocol == QLatin1String("LIN_1x") || row.strProtocol == QLatin1String("LIN_2x")) {
        switch ((uint32_t(row.nFlag) >> 8) & 3u) {
        case 1: return 0x10000;
        case 2: return 0x20000;
        default: return 0; // 0, and the undefined 3, send plain frames
        }
    }
    return uint32_t(row.nFlag);
}

struct Builder {
    bool frameNotFound = false;
    bool noFrames = false;
    bool assocPending = false;
    CommandNode assocOutput, assocWait;

    bool Build(const QString &stored, CommandNode *node)
    {
        frameNotFound = false;
        noFrames = false;
        assocPending = false;
        const QStringList words = stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 4)
            return false;
        *node = CommandNode();
        auto charInt = [](const QString &word, char expected, int *value) {
            const QByteArray b = word.toLatin1();
            char c = 0;
            return std::sscanf(b.constData(), "%c%d", &c, value) == 2 && c == expected;
        };
        if (words.size() == 4 && words[0] == QLatin1String("output")) {
            frameNotFound = true;
            if (!words[1].startsWith(QLatin1String("frame")))
                return false;
            node->command = 'o';
            const QByteArray b = words[1].mid(5).toLatin1();
            if (std::sscanf(b.constData(), "%d", &node->tableLine) != 1)
                node->tableLine = 0;
            const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
            if (head == nullptr || head->pNext == nullptr) {
                platform::MessageService::ShowId(63776, platform::MsgOk | platform::MsgIconError);
                noFrames = true;
                return false;
            }
            const TftFrameNode *row = ucs::TableRow(node->tableLine);
            if (row == nullptr)
                return false;
            if (row->bAssociate != 0) {
                if (const AssocFrameList *e = AssociatedEntry(row->nChannel, row->strProtocol)) {
                    assocWait = CommandNode();
                    assocWait.command = 'w';
                    assocWait.waitMs = uint32_t(qMax(0, e->nTimeDelay));
                    assocOutput = CommandNode();
                    assocOutput.command = 'o';
                    assocOutput.intervalMs = 1;
                    assocOutput.repeat = 1;
                    assocOutput.frame.strFrameId = DeviceIdentifier(e->strFrameId, row->strProtocol);
                    assocOutput.frame.strData = e->strData;
                    assocOutput.frame.nChannel = e->nChannel;
                    assocOutput.frame.nDataCount = e->nDataCount;
                    const QString &p = row->strProtocol;
                    assocOutput.frame.nFlags = (p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939") ||
                                                p == QLatin1String("J1850 - 3H (VPWM)") ||
                                                p == QLatin1String("J1850 - 3H (PWM)"))
                                                   ? 1u
                                                   : 0u;
                    assocPending = true;
                }
            }
            node->frame.strFrameId = DeviceIdentifier(row->strFrameId, row->strProtocol);
            node->frame.strData = row->strData;
            node->frame.nChannel = row->nChannel;
            node->frame.nDataCount = row->nDataCount;
            node->frame.nFlags = FrameFlags(*row);
            frameNotFound = false;
            int interval = 0, count = 0;
            if (!charInt(words[3], 'x', &interval) || !charInt(words[2], 'r', &count) || count == 0) {
                assocPending = false;
                return false;
            }
            node->intervalMs = uint32_t(interval);
            node->repeat = uint32_t(count);
            return true;
        }
        if (words.size() == 2 && words[0] == QLatin1String("wait")) {
            int ms = 0;
            if (!charInt(words[1], 'x', &ms))
                return false;
            node->command = 'w';
            node->waitMs = uint32_t(ms);
            return true;
        }
        if (words.size() == 2 && words[0] == QLatin1String("jump")) {
            const QByteArray b = words[1].toLatin1();
            if (std::sscanf(b.constData(), "%d", &node->jumpTarget) != 1)
                return false;
            node->command = 'j';
            return true;
        }
        if (words.size() == 1 && words[0] == QLatin1String("end")) {
            node->command = 'e';
            return true;
        }
        return false;
    }
};

// A jump's destination must lie above it with at least one Wait on the way (the destination itself counts);
// a forward jump passes.
bool CheckBackwardJump(const QStringList &lines, qsizetype jump, const QString &pattern)
{
    for (qsizetype i = jump - 1; i >= 0; --i) {
        const bool isDestination = lines[i].contains(pattern);
        if (isDestination && IsComment(lines[i])) {
            platform::MessageService::ShowId(63477, platform::MsgOk);
            return false;
        }
        if (lines[i].contains(QLatin1String("Wait")))
            return true;
        if (isDestination) {
            platform::MessageService::ShowId(63478, platform::MsgOk);
            return false;
        }
    }
    return true;
}

bool ValidateJumps(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (IsComment(line))
            continue;
        const qsizetype at = line.indexOf(QLatin1String("to ["));
        if (at < 0)
            continue;
        const QString target = line.mid(at + 4, 2);
        const QString pattern = QLatin1Char('[') + target + QLatin1Char(']');
        if (!CheckBackwardJump(lines, i, pattern))
            return false;
        int count = 0;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k != i && !IsComment(lines[k]) && lines[k].contains(pattern))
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

void AppendStep(UcsCommandNode *&head, UcsCommandNode *&tail, uint32_t &count, const CommandNode &c, uint32_t wait)
{
    auto *step = new UcsCommandNode;
    step->nTftLine = c.tableLine;
    step->Frame = c.frame;
    step->nRepeatCount = c.repeat;
    step->nWaitMs = wait;
    step->nIntervalMs = c.intervalMs;
    step->pPrev = tail;
    if (tail)
        tail->pNext = step;
    else
        head = step;
    tail = step;
    ++count;
}

} // namespace

namespace ucs {

QString JumpStoredForm(const QStringList &lines, qsizetype jumpLine)
{
    const QString &jump = lines[jumpLine];
    const qsizetype at = jump.indexOf(QLatin1String("Jump to ["));
    if (at < 0)
        return QString();
    const QString target = jump.mid(at + 9, qMax<qsizetype>(0, jump.size() - 1 - (at + 9)));
    const QString pattern = QLatin1Char('[') + target + QLatin1Char(']');
    int number = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == jump)
            continue;
        if (lines[i].contains(pattern))
            return QStringLiteral("jump %1").arg(number + 1);
        number += 1 + (IsOutputWithAssoc(lines[i]) ? 2 : 0);
    }
    return QString();
}

CompileOutcome CompileScript(const QStringList &lines)
{
    FreeUcsSequences();
    if (lines.isEmpty())
        return CompileOutcome::NothingToCompile;
    bool anyCommand = false;
    for (const QString &l : lines) {
        if (l.contains(QLatin1String("Output")) || l.contains(QLatin1String("Wait")) ||
            l.contains(QLatin1String("End")) || l.contains(QLatin1String("Jump to")))
            anyCommand = true;
    }
    if (!anyCommand)
        return CompileOutcome::NothingToCompile;
    if (!ValidateJumps(lines))
        return CompileOutcome::Failed;
    qsizetype firstEnd = -1;
    int ends = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1String("End"))) {
            if (++ends == 1)
                firstEnd = i;
        }
    }
    if (ends > 1) {
        platform::MessageService::ShowId(63472, platform::MsgOk);
        return CompileOutcome::Failed;
    }
    if (ends == 1 && firstEnd != lines.size() - 1) {
        platform::MessageService::ShowId(63473, platform::MsgOk);
        return CompileOutcome::Failed;
    }
    if (ends == 0) {
        platform::MessageService::ShowId(63474, platform::MsgOk);
        return CompileOutcome::Failed;
    }
    if (lines.size() > kMaxLines) {
        platform::MessageService::ShowId(63456, platform::MsgOk);
        return CompileOutcome::Failed;
    }

    // The command list.
    std::vector<CommandNode> nodes;
    Builder builder;
    int number = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (IsComment(line)) {
            ++number;
            continue;
        }
        QString stored = line.contains(QLatin1String("Jump")) && !line.contains(QLatin1String("Output")) &&
                                 !line.contains(QLatin1String("Wait"))
                             ? JumpStoredForm(lines, i)
                             : ToStoredForm(line);
        stored = stored.left(499);
        if (stored.trimmed().isEmpty())
            continue;
        ++number;
        CommandNode node;
        if (!builder.Build(stored, &node)) {
            if (builder.noFrames)
                return CompileOutcome::Failed;
            if (builder.frameNotFound)
                Message(ResString(63774) + QString::number(i + 1) + ResString(63775));
            else
                Message(ResString(63773) + QString::number(i + 1) + ResString(63862));
            return CompileOutcome::Failed;
        }
        if (builder.assocPending) {
            builder.assocOutput.number = number;
            builder.assocWait.number = number + 1;
            nodes.push_back(builder.assocOutput);
            nodes.push_back(builder.assocWait);
            number += 2;
        }
        node.number = number;
        nodes.push_back(node);
    }

    auto indexOfNumber = [&](int n) -> qsizetype {
        for (size_t k = 0; k < nodes.size(); ++k) {
            if (nodes[k].number == n)
                return qsizetype(k);
        }
        return -1;
    };
    UcsRunSequences &seq = UcsSequences();
    UcsCommandNode *seqTail = nullptr;
    UcsCommandNode *loopTail = nullptr;
    // Every jump may be passed a few times before the loop shows; a script whose jumps never settle is refused
    // rather than walked for ever.
    const size_t bound = nodes.size() * (nodes.size() + 2) + 16;
    auto fail = [&](unsigned id) {
        if (id != 0)
            platform::MessageService::ShowId(id, platform::MsgOk);
        FreeUcsSequences();
        return CompileOutcome::Failed;
    };

    // The walk along the commands: outputs become steps of the given list, each with the waits since the one
    // before. Phase A starts at the first command and looks for the loop; phase B walks the loop body once.
    enum class Walked { Ended, Loop, RanOff, Failed };
    auto walk = [&](qsizetype k, int lastNumber, bool findLoop, UcsCommandNode *&head, UcsCommandNode *&tail,
                    uint32_t &count, uint32_t &wait, int *loopStart, int *loopEnd, unsigned *message) {
        size_t steps = 0;
        while (k >= 0 && k < qsizetype(nodes.size()) && nodes[size_t(k)].number <= lastNumber) {
            if (++steps > bound) {
                *message = 0;
                return Walked::Failed;
            }
            CommandNode &c = nodes[size_t(k)];
            if (c.command == 'e')
                return Walked::Ended;
            if (c.command == 'o') {
                AppendStep(head, tail, count, c, wait);
                wait = 0;
                ++k;
            } else if (c.command == 'w') {
                wait += c.waitMs;
                ++k;
            } else if (c.command == 'j') {
                if (c.jumpTarget == c.number) {
                    *message = 63475;
                    return Walked::Failed;
                }
                const qsizetype target = c.jumpTarget < 1 ? -1 : indexOfNumber(c.jumpTarget);
                if (target < 0) {
                    *message = 63476;
                    return Walked::Failed;
                }
                if (findLoop) {
                    bool laterVisited = false;
                    for (size_t m = size_t(k) + 1; m < nodes.size(); ++m)
                        laterVisited = laterVisited || nodes[m].visited;
                    if (c.visited && !laterVisited) {
                        *loopStart = c.jumpTarget;
                        *loopEnd = k > 0 ? nodes[size_t(k) - 1].number : 0;
                        return Walked::Loop;
                    }
                    c.visited = true;
                }
                k = target;
            } else {
                *message = 63458;
                return Walked::Failed;
            }
        }
        return Walked::RanOff;
    };
    auto failWalk = [&](unsigned message) {
        if (message == 0)
            Message(QCoreApplication::translate("CUcsMain", "The jumps of the script never reach its End command."));
        return fail(message);
    };

    uint32_t wait = 0;
    int loopStart = 0, loopEnd = 0;
    unsigned message = 0;
    const Walked a = walk(0, INT_MAX, true, seq.pLeadInHead, seqTail, seq.nLeadInCount, wait, &loopStart, &loopEnd,
                          &message);
    if (a == Walked::Failed)
        return failWalk(message);
    if (a == Walked::RanOff)
        return fail(63474);

    // Phase B: the loop body, once; the wait before the closing jump carries over to its first step.
    if (a == Walked::Loop) {
        if (walk(indexOfNumber(loopStart), loopEnd, false, seq.pLoopHead, loopTail, seq.nLoopCount, wait, nullptr,
                 nullptr, &message) == Walked::Failed)
            return failWalk(message);
        // Phase A recorded the first pass through the body again after the closing jump: drop it.
        const uint32_t loopSteps = seq.nLoopCount;
        if (seq.nLeadInCount > loopSteps) {
            for (uint32_t d = 0; d < loopSteps; ++d) {
                UcsCommandNode *last = seqTail;
                seqTail = last->pPrev;
                seqTail->pNext = nullptr;
                delete last;
                --seq.nLeadInCount;
            }
        } else {
            FreeUcsSteps(seq.pLeadInHead);
            seq.pLeadInHead = nullptr;
            seq.nLeadInCount = 0;
        }
    }
    return CompileOutcome::Compiled;
}

} // namespace ucs
