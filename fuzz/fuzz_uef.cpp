// Any bytes as a UEF file, read by the UEF parser. A refused file holds no record; a read one keeps every text
// within its field, every message on a subnet the parse named, and no (message, source) pair twice; and every
// message, signal position and value text of the file is in its records (the conservation check: the records the
// file wrote, without the copies made for devices, hold what the grammar counter finds). The parse writes no
// database.
#include "FuzzSupport.h"
#include "SourceCountsUef.h"

#include "database/import/UefImport.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDir>

#include <cstdint>
#include <set>

using fuzz_support::Require;

namespace {

QString Folder()
{
    static const QString folder = fuzz_support::ScratchFolder(QStringLiteral("uef"));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::Answers(); // every question answered with its first button
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Folder() + QStringLiteral("/in.uef");
    if (!fuzz_support::WriteInput(path, data, size))
        return 0;
    CUefImport &uef = CUefImport::Instance();
    const int read = uef.ParseFile(path, Folder() + QStringLiteral("/target.mdb"));
    Require(QDir(Folder()).entryList(QDir::Files).size() == 1); // only the input: no database
    if (read == 0) {
        Require(uef.m_aSignals.empty() && uef.m_aMessages.empty() && uef.m_aVirtDevs.empty() &&
                uef.m_aMsgSources.empty());
        return 0;
    }
    for (const SignalsInfo &s : uef.m_aSignals) {
        Require(s.szLongName.size() <= 50 && s.szShortName.size() <= 25 && s.szComment.size() <= 50);
        Require(s.szByteOrder.size() <= 50 && s.szNumericUnits.size() <= 259);
        Require(s.lDataType >= -1 && s.lDataType <= 9 && s.lDataType != 1 && s.lDataType != 5);
        for (const SignalStateInfo &state : s.aStates)
            Require(state.szText.size() <= 259);
    }
    const qsizetype subnets = COzmGlobalsMgr::GetInstance()->m_astrSubnetNames.size();
    for (const MessagesInfo &m : uef.m_aMessages) {
        Require(m.szName.size() <= 259 && m.szShortName.size() <= 259 && m.szFormat.size() <= 50);
        Require(qsizetype(m.ulSubnet) <= subnets);
        Require(m.bDiagnostic == 0 || m.bEmbeddedId == 1);
    }
    Require(uef.m_nStepCount >= 1 + qsizetype(uef.m_aVirtDevs.size()));
    std::set<std::pair<uint32_t, uint32_t>> pairs;
    for (const MsgSourceInfo &p : uef.m_aMsgSources)
        Require(pairs.insert({p.ulMessageId, p.ulDeviceSourceId}).second);
    for (const VirtDevsInfo &d : uef.m_aVirtDevs)
        for (const VirtDevSignalInfo &s : d.aSignals)
            Require(s.ulIdType == 1 || s.ulIdType == 2);
    // What the parse holds of the file's own: its messages, every position placed (under a message, one of its
    // embedded identifiers, or before any message) and the states of the enumerated signal each names.
    source_counts::UefCounted held;
    QHash<uint32_t, const SignalsInfo *> firstOfNumber;
    for (const SignalsInfo &s : uef.m_aSignals)
        if (!firstOfNumber.contains(s.ulSignalId))
            firstOfNumber.insert(s.ulSignalId, &s);
    const auto place = [&](const std::vector<SignalPosInfo> &positions) {
        for (const SignalPosInfo &p : positions) {
            ++held.sigs;
            const SignalsInfo *s = firstOfNumber.value(p.ulSignalId);
            if (s != nullptr && s->lDataType == kTypeEnm)
                held.values += int(s->aStates.size());
        }
    };
    for (const MessagesInfo &m : uef.m_aMessages) {
        if (m.bDeviceCopy)
            continue;
        ++held.frames;
        place(m.aSignalPos);
        for (const EmbeddedIdInfo &e : m.aEmbeddedIds)
            place(e.aSignalPos);
    }
    place(uef.m_aPositionsOfNoMessage);
    const source_counts::UefCounted counted = source_counts::CountUef(fuzz_support::Bytes(data, size));
    // An item lost without a name.
    Require(held.frames == counted.frames && held.sigs == counted.sigs && held.values == counted.values);
    uef.FreeRecords();
    return 0;
}
