// The per-channel signal definition lists of the decoder, built from each channel's signal database or, for a
// channel without one that emulates LIN nodes, from its LIN description.
#include "signals/SignalDefinitions.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/ColumnValues.h"
#include "database/DbMgr.h"
#include "database/MultiplexorPlaces.h"
#include "database/Recordset.h"
#include "database/StandInPages.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "platform/MessageService.h"
#include "signals/SignalStore.h"

#include <vector>

namespace {

// Goes through 64 bits, so an id above 2147483647 keeps its value; a null or non-numeric column
// comes out as 0.
uint32_t U(const QVariant &v)
{
    return uint32_t(v.toLongLong());
}

// Appends an empty node after the channel's last node and makes it the cursor and the spare.
SignalDefNode *AppendEmpty(int c)
{
    auto *n = new SignalDefNode;
    // The spare is the last node, so linking needs no walk; a null spare means the list is still
    // empty and the new node becomes its head.
    if (g_apSignalDefSpare[c] != nullptr)
        g_apSignalDefSpare[c]->pNext = n;
    else
        g_apSignalDefHead[c] = n;
    g_apSignalDefCursor[c] = g_apSignalDefSpare[c] = n;
    return n;
}

// Reads the channel's tables whole and joins them in memory by plain scans, then fills one node
// per selected parameter. The caller must have freed the old list first and must catch
// CDBException. Most scans run on after a match, so the last matching row wins.
void BuildFromDatabase(int c)
{
    CDbMgr *db = CDbMgr::GetInstance();
    db->DeleteRecordsets(c);
    db->CreateRecordsets(c);
    // Made before any table is read, so the channel has a terminated list even when no parameter
    // is selected.
    AppendEmpty(c);
    const QString source = QString::fromLatin1(CDbMgr::kSlotDsnNames[c]);
    const auto cmd = ReadColumns(source, "CommandId", {"MsgId", "ProtocolId", "Acronym", "PrmMapID"});
    const auto emb = ReadColumns(source, "EmbeddedId", {"MsgId", "ProtocolId", "EmbeddedId", "PrmMapId"});
    const auto map = ReadColumns(source, "ParameterMapDetails", {"PrmMapId", "StartByte", "StartBit", "ParamId"});
    const auto params =
        ReadColumns(source, "Parameters", {"ParamId", "ParameterName", "ParameterAcronym", "LengthInBits", "DataTypeId"});
    const auto scaled = ReadColumns(source, "TypeScaled", {"ParamId", "UnitId"});
    const auto bitmap = ReadColumns(source, "TypeBitMapped", {"ParamId", "StartBitNumber", "ParamIdStateEncoded"});
    const auto stateEnc = ReadColumns(source, "TypeStateEncoded", {"ParamID", "InterpListId"});
    const auto sfp = ReadColumns(source, "TypeSFP", {"ParamId", "UnitId"});
    std::vector<MuxPlaceEntry> places;
    for (const MuxPlaceRow &r : ReadMuxPlaceRows(source))
        places.push_back({uint32_t(r.nMsgId), uint32_t(r.nProtocolId), r.place});
    // Must come before the loop below, which asks ChannelMuxPlace for these places.
    SetChannelMuxPlaces(c, std::move(places));
    SetChannelPageSets(c, ReadPageSets(source));

    // The definitions follow the order of the Parameters rows, not that of the selection, and a
    // parameter selected twice still gives a single node.
    for (const QVariantList &p : params) {
        const uint32_t paramId = U(p[0]);
        bool selected = false;
        // The last record, whose next pointer is null, only ends the list; stopping before it
        // keeps its parameter id out of the comparison.
        for (const DbSignalRecord *s = g_apDbSignalHead[c]; s != nullptr && s->pNext != nullptr; s = s->pNext) {
            if (s->nParamId == paramId) {
                selected = true;
                break;
            }
        }
        if (!selected)
            continue;
        // The cursor stands on the empty node left by the last AppendEmpty; it is filled in place,
        // and the call at the end of the loop puts a new empty node behind it.
        SignalDefNode *n = g_apSignalDefCursor[c];
        n->strName = p[1].toString();
        n->nParamId = paramId;
        n->strAcronym = p[2].toString();
        n->nLength = U(p[3]);
        n->nDataType = int32_t(p[4].toLongLong());
        // Only types 3 and 4 have a unit, each in its own table; for other types nUnitId stays 0.
        if (n->nDataType == 3 || n->nDataType == 4) {
            for (const QVariantList &r : n->nDataType == 3 ? scaled : sfp) {
                if (U(r[0]) == paramId)
                    n->nUnitId = U(r[1]);
            }
        } else if (n->nDataType == 6 || n->nDataType == 9) {
            for (const QVariantList &r : stateEnc) {
                if (U(r[0]) == paramId)
                    n->nInterpListId = U(r[1]);
            }
            // A state-encoded bit of a bit-mapped parameter is decoded with the bit-mapped parameter.
            for (const QVariantList &r : bitmap) {
                // With a row (12, 3, 40), signal 40 gets nParamId 12. The local paramId stays 40,
                // and the map scan below goes by that.
                if (U(r[2]) == paramId)
                    n->nParamId = U(r[0]);
            }
        }
        // Tells a missing map row from a map whose id is 0, which nParamMapId alone could not.
        bool mapped = false;
        for (const QVariantList &r : map) {
            if (U(r[3]) == paramId) {
                n->nParamMapId = U(r[0]);
                n->nStartByte = U(r[1]);
                n->nStartBit = U(r[2]);
                mapped = true;
            }
        }
        bool framed = false;
        for (const QVariantList &r : cmd) {
            if (mapped && U(r[3]) == n->nParamMapId) {
                // Acronym "Spd" in frame "ENG1" gives the key "Spd<>ENG1".
                n->strKey = n->strAcronym + QStringLiteral("<>") + r[2].toString();
                n->nFrameId = U(r[0]);
                n->nProtocol = U(r[1]);
                n->nEmbeddedId = 0;
                n->bEmbeddedIdPresent = 0;
                n->strChannelName = g_astrChannelNames[c];
                framed = true;
            }
        }
        // EmbeddedId rows count only when no CommandId row uses the parameter map, so a direct
        // frame takes precedence.
        if (!framed && mapped) {
            for (const QVariantList &r : emb) {
                if (U(r[3]) != n->nParamMapId)
                    continue;
                n->nFrameId = U(r[0]);
                n->nProtocol = U(r[1]);
                n->nEmbeddedId = U(r[2]);
                n->bEmbeddedIdPresent = 1;
                n->muxPlace = ChannelMuxPlace(c, n->nFrameId, n->nProtocol);
                n->strChannelName = g_astrChannelNames[c];
                // The EmbeddedId columns hold no frame acronym, so it is taken from the CommandId
                // row with the same message id; without one strKey stays empty.
                for (const QVariantList &k : cmd) {
                    if (U(k[0]) == n->nFrameId)
                        n->strKey = n->strAcronym + QStringLiteral("<>") + k[2].toString();
                }
            }
        }
        // Reached for a selected parameter without a map or frame too: its node stays in the list
        // with frame id 0.
        AppendEmpty(c);
    }
}

// The LIN branch: one definition per selected signal from the channel's LIN description, then the empty node.
void BuildFromLinDescription(int c)
{
    const LDFParser &ldf = LdfParserOfChannel(uint32_t(c));
    for (const DbSignalRecord *s = g_apDbSignalHead[c]; s != nullptr && s->pNext != nullptr; s = s->pNext) {
        // Only the first signal has to create its node; later ones fill the empty node appended at
        // the end of the previous round. With nothing selected the head stays null.
        SignalDefNode *n = g_apSignalDefHead[c] == nullptr ? AppendEmpty(c) : g_apSignalDefCursor[c];
        n->strName = s->strSignalName;
        n->strAcronym = s->strSignalAcronym;
        n->nParamId = s->nParamId;
        n->strKey = s->strSignalAcronym + QStringLiteral("<>") + s->strFrameName;
        n->nProtocol = 8;
        n->nEmbeddedId = 0;
        n->strChannelName = g_astrChannelNames[c];
        const LdfSignalRecord *signal = ldf.SignalByName(s->strSignalName);
        n->nLength = signal ? signal->length : 0;
        // Stays -1 unless one of the encodings below fits a known type.
        n->nDataType = -1;
        // Here the field holds an index into encodingTypes, where 0 is a valid entry, so "none"
        // needs a value outside the range.
        n->nInterpListId = 0xFFFFFFFFu;
        if (const LdfRepresentation *r = ldf.RepresentationOfSignal(s->strSignalName)) {
            for (qsizetype e = 0; e < ldf.encodingTypes.size(); ++e) {
                const LdfEncodingType &enc = ldf.encodingTypes[e];
                if (enc.name != r->encodingName)
                    continue;
                const bool others = !enc.bcdTexts.isEmpty() || !enc.asciiTexts.isEmpty();
                // An encoding of logical values alone becomes type 6 and one with exactly one
                // physical range and nothing else type 8. A mixture, say one range plus two
                // logical values, stays at -1 without an index.
                if (!others && enc.physicalRangeCount == 0 && enc.logicalValueCount > 0)
                    n->nDataType = 6;
                else if (!others && enc.physicalRangeCount == 1 && enc.logicalValueCount == 0)
                    n->nDataType = 8;
                if (n->nDataType != -1)
                    n->nInterpListId = uint32_t(e);
                // The first encoding type with the name decides, whether or not it gave a type.
                break;
            }
        }
        // A frame the description does not know, or one that does not carry the signal: not decodable.
        const LdfFrame *frame = nullptr;
        for (const LdfFrame &f : ldf.frames) {
            if (f.name == s->strFrameName)
                frame = &f;
        }
        if (frame == nullptr || signal == nullptr || !frame->signalOffsets.contains(s->strSignalName)) {
            n->nDataType = -1;
        } else {
            const uint16_t offset = frame->signalOffsets.value(s->strSignalName);
            n->nFrameId = frame->id & 0xFFFFu;
            // A signal at bit offset 19 starts in byte 2 at bit 3.
            n->nStartByte = offset / 8;
            n->nStartBit = offset % 8;
        }
        AppendEmpty(c);
    }
}

} // namespace

// Rebuilds everything derived from the databases: first each channel's definitions, then the
// shared caches. Failures are caught here and shown to the user, so no CDBException from the
// builders reaches the caller.
void CTavorlinAppCore::LoadDatabaseCaches()
{
    FreeDatabaseCaches();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The per-channel arrays have 12 entries, so a larger channel count must not drive the loop.
    const int channels = std::min<int>(TheApp().m_nChannelCount, 12);
    bool reported = false;
    for (int c = 0; c < channels; ++c) {
        // A rebuild replaces every list; a channel left without a database keeps no stale definitions.
        FreeSignalDefinitions(c);
        ClearChannelMuxPlaces(c);
        if (store->m_abChannelDbAssociated[c] == 0) {
            if (TheApp().m_aLinEmulation[c].EmulationConfigured != 0 || g_bLinEmulationConfigured == 1)
                BuildFromLinDescription(c);
            // A channel with neither a database nor LIN emulation is left with an empty list.
            continue;
        }
        // Caught per channel, so one unreadable database does not keep the remaining channels from
        // being built.
        try {
            BuildFromDatabase(c);
        } catch (const CDBException &e) {
            // Drops the nodes made before the failure, so no reader walks a half-built list.
            FreeSignalDefinitions(c);
            platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
            reported = true;
        }
    }
    // One try covers the whole sequence: when a step throws, the steps after it are skipped.
    try {
        BuildParameterLists();
        CacheBitMappedTypes();
        CacheScaledTypes();
        CacheInterpretations();
        CacheUnits();
        CacheSfpTypes();
        CacheAsciiDelimitedTypes();
        CacheStateEncodedTypes();
        CacheBitMappedStateEncodings();
        CacheBitMappedInterpretations();
        CacheBitMappedParameters();
        CTavorlinAppCore::CacheFrameIds();
    } catch (const CDBException &e) {
        // A database that cannot be read is reported once: the definitions above met it first.
        if (!reported)
            platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
    }
}
