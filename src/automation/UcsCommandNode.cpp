#include "automation/UcsCommandNode.h"

#include "platform/HexDigits.h"
#include "platform/ProgramGlobals.h"

namespace {
UcsRunSequences s_sequences;

void ResetUcsSequences()
{
    // Only forgets the lists: tests hand in steps they own themselves.
    s_sequences = UcsRunSequences();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetUcsSequences);

} // namespace

UcsRunSequences &UcsSequences()
{
    return s_sequences;
}

void FreeUcsSteps(UcsCommandNode *first)
{
    while (first != nullptr) {
        UcsCommandNode *next = first->pNext;
        delete first;
        first = next;
    }
}

void FreeUcsSequences()
{
    FreeUcsSteps(s_sequences.m_pSeqHead);
    FreeUcsSteps(s_sequences.m_pLoopHead);
    s_sequences = UcsRunSequences();
}

QByteArray ParseHexDataText(const QString &dataText)
{
    QByteArray bytes;
    int high = -1;
    for (QChar c : dataText) {
        const int d = platform::HexDigitValue(c);
        if (d < 0) {
            if (high >= 0)
                bytes.append(char(high));
            high = -1;
            continue;
        }
        if (high < 0) {
            high = d;
        } else {
            bytes.append(char(high * 16 + d));
            high = -1;
        }
    }
    if (high >= 0)
        bytes.append(char(high));
    return bytes;
}
