// Any bytes as a .ucs scheduler script: decoded as File > Open reads it, compiled as OK compiles the dialog's
// lines, and written back as Save writes them. A compile either gives two well-formed sequences or refuses with
// both empty; what Save writes reads back with the same comments and number of lines; a refused file changes
// nothing held.
#include "FuzzSupport.h"

#include "automation/UcsCommandNode.h"
#include "automation/UcsCompiler.h"
#include "automation/UcsScript.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A transmit frame table of four rows (one of them with an associated frame on channel 1, one with a three-byte
// J1850 header), so that Output lines find their frames and the jump numbering meets associated frames.
void MakeTable()
{
    struct Row {
        const char *acronym, *id, *protocol;
        int associate;
    } rows[] = {{"ONE", "100", "CAN - STD", 1},
                {"TWO", "18FEF100", "CAN - EXT", 0},
                {"PWM", "A1B2C3", "J1850 - 3H (PWM)", 0},
                {"LIN", "3C", "LIN_2x", 0}};
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    TftFrameNode *head = nullptr, *tail = nullptr;
    int line = 0;
    for (const Row &r : rows) {
        auto *n = new TftFrameNode;
        n->nLineNo = ++line;
        n->strAcronym = QString::fromLatin1(r.acronym);
        n->strFrameId = QString::fromLatin1(r.id);
        n->strProtocol = QString::fromLatin1(r.protocol);
        n->strData = QStringLiteral("01 02");
        n->nDataCount = 2;
        n->nChannel = 1;
        n->nAssociate = r.associate;
        n->nFlags = 0x100;
        (tail ? tail->pNext : head) = n;
        tail = n;
    }
    tail->pNext = new TftFrameNode; // the spare last node
    tx.pTftHead = head;

    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QStringLiteral("AA"), 1, QStringLiteral("7E0"),
                          QStringLiteral("Wake"), 30);
}

uint32_t Length(const UcsCommandNode *head, const UcsCommandNode **last)
{
    uint32_t n = 0;
    const UcsCommandNode *prev = nullptr;
    for (const UcsCommandNode *s = head; s != nullptr; s = s->pNext) {
        if (s->pPrev != prev || ++n > 1000000)
            std::abort(); // broken links, or a list that never ends
        prev = s;
    }
    *last = prev;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::Answers();
    MakeTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_support::Answers().Clear();
    ucs::ScriptFileContent content;
    content.comments = QStringLiteral("held");
    content.lines = ucs::Script{ucs::EndCommand(QStringLiteral("__"))};
    QString detail;
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    if (ucs::DecodeScriptFile(bytes, &content, &detail) != ucs::ScriptFileStatus::Ok) {
        if (content.comments != QLatin1String("held") ||
            content.lines != ucs::Script{ucs::EndCommand(QStringLiteral("__"))})
            std::abort(); // a refused file changed what was held
        return 0;
    }
    // The dialog compiles and saves the lines it read.
    const ucs::Script &lines = content.lines;
    (void)ucs::DisplayTexts(lines);

    const ucs::CompileOutcome outcome = ucs::CompileScript(lines);
    const UcsRunSequences &seq = UcsSequences();
    const UcsCommandNode *last = nullptr;
    const uint32_t leadIn = Length(seq.m_pSeqHead, &last);
    const uint32_t loop = Length(seq.m_pLoopHead, &last);
    if (leadIn != seq.m_nSeqSteps || loop != seq.m_nLoopSteps)
        std::abort(); // the counts the run-time sends by do not match the lists
    if (outcome != ucs::CompileOutcome::Compiled && (leadIn != 0 || loop != 0))
        std::abort(); // a refused script left steps behind
    if (outcome == ucs::CompileOutcome::Failed && fuzz_support::Answers().Count() == 0)
        std::abort(); // a refusal without a message
    FreeUcsSequences();

    const QByteArray saved = ucs::EncodeScriptFile(content.comments, lines);
    ucs::ScriptFileContent again;
    if (ucs::DecodeScriptFile(saved, &again, &detail) != ucs::ScriptFileStatus::Ok ||
        again.comments != content.comments || again.lines.size() != lines.size())
        std::abort(); // what Save wrote does not read back
    return 0;
}
