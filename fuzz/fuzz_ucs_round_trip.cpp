// Any bytes as a .ucs scheduler script: what a load accepts is saved, loaded again and compared; the two loads hold
// the same comments and the same fields line by line, and saving the second gives the bytes of the first save.
// The rows the lines name carry in their names every separator the display uses, and opening the dialog again
// (each line resolved against the table once more) changes nothing that is saved.
#include "FuzzSupport.h"

#include "automation/UcsScript.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/Windows1252.h"
#include "transmit/TftFrameNode.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void MakeTable()
{
    const char *const names[] = {"A@B", "C, D", "F(0x1), 2 times @3ms", "[TFT #1]", "; End Wait", "X]Y [Z"};
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    TftFrameNode *head = nullptr, *tail = nullptr;
    int line = 0;
    for (const char *name : names) {
        auto *n = new TftFrameNode;
        n->nLineNo = ++line;
        n->strAcronym = QString::fromUtf8(name);
        n->strFrameId = QString::number(0x100 + line, 16);
        n->strProtocol = QStringLiteral("CAN - STD");
        (tail ? tail->pNext : head) = n;
        tail = n;
    }
    tail->pNext = new TftFrameNode; // the spare last node
    tx.pTftHead = head;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::Answers();
    MakeTable();
    return 0;
}

namespace {

// The file's strings are 8-bit; one read in the archive's wide form may hold characters the writer cannot write.
bool FitsTheFile(const ucs::ScriptFileContent &c)
{
    if (!platform::FitsWindows1252(c.comments))
        return false;
    for (const ucs::ScriptLine &line : c.lines)
        if (!platform::FitsWindows1252(ucs::ToFileLine(line)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ucs::ScriptFileContent loaded;
    if (ucs::DecodeScriptFile(fuzz_support::Bytes(data, size), &loaded, nullptr) != ucs::ScriptFileStatus::Ok)
        return 0;
    const QByteArray first = ucs::EncodeScriptFile(loaded.comments, loaded.lines);
    ucs::ScriptFileContent again;
    Require(ucs::DecodeScriptFile(first, &again, nullptr) == ucs::ScriptFileStatus::Ok); // what Save wrote opens
    Require(again.lines.size() == loaded.lines.size());
    // The same comments and the same fields, line by line, unless a text held a character the 8-bit file cannot:
    // that one is written as "?" once.
    if (FitsTheFile(loaded)) {
        Require(again.comments == loaded.comments);
        Require(again.lines == loaded.lines);
        Require(ucs::DisplayTexts(again.lines) == ucs::DisplayTexts(loaded.lines));
        // Every line of the file saves back as it was read.
        for (const ucs::ScriptLine &line : loaded.lines)
            Require(ucs::FromFileLine(ucs::ToFileLine(line)) == line);
    }
    Require(ucs::EncodeScriptFile(again.comments, again.lines) == first); // and saves to the same bytes
    for (ucs::ScriptLine &line : again.lines)
        ucs::Resolve(line);
    Require(ucs::EncodeScriptFile(again.comments, again.lines) == first);
    return 0;
}
