/*
 * Builds one set of callbacks per OBD mode and registers it with SetModeHooks, so that stored
 * answers reach the matching decoder and ids get their names. Each factory assigns only the
 * callbacks its mode uses and leaves the others at their default. The lambdas keep no service
 * object: they look it up in the diagnostic globals at each call, and the decoding ones do nothing
 * while that pointer is null. Hooks can therefore be installed before the service objects exist,
 * and an object replaced later is picked up without installing again.
 */
#include "diagnostics/RespObdModeHooks.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/obd/ObdServices.h"

#include <algorithm>

namespace respobd {

namespace {

CDiagGlobalsMgr *Diag() { return CDiagGlobalsMgr::GetInstance(); }

// The stored record's data bytes as the decoders count them: never more than the record holds.
uint32_t StoredLength(const DiagFrameRecord &record)
{
    // Both operands are compared as uint32_t, whatever the types of the length and the array size.
    // A record claiming more bytes than kDataSize is cut to kDataSize before a decoder sees the
    // count.
    return std::min<uint32_t>(record.nLength, DiagFrameRecord::kDataSize);
}

// A name getter of the services' form (260 bytes out, position, group base) as the view's QString.
template <class Getter>
QString Name(Getter getter, unsigned position, unsigned base)
{
    // The buffer starts zeroed, so a getter that writes nothing gives an empty name. Position and
    // base are cut to one byte for the getter: position 0x101 would arrive as 0x01.
    char text[CISODiagSID1::kDescriptionSize] = {};
    getter(text, uint8_t(position), uint8_t(base));
    return QString::fromUtf8(text);
}

// Modes $03, $07 and $0A: the trouble-code decoders of one service object.
template <class Service>
ModeHooks TroubleCodeHooks(Service *CDiagGlobalsData::*slot)
{
    // The pointer to member is captured by value because the lambdas outlive this call. The
    // decoders are static functions of Service, so the object is only tested for presence and
    // never handed over.
    ModeHooks h;
    h.decodeCan = [slot](DiagRequestNode *, const DiagFrameRecord &record) {
        if (Diag()->*slot != nullptr)
            Service::DecodeCanResponse(record.abData, record.nIdentifier, uint8_t(FrameKind(record)));
    };
    h.decodeJ1850 = [slot](DiagRequestNode *, const DiagFrameRecord &record, bool, int) {
        if (Diag()->*slot != nullptr)
            Service::DecodeJ1850Response(record.abData, record.nIdentifier);
    };
    return h;
}

// Unlike the trouble-code hooks, both decoders here also get the request node the answer belongs
// to.
ModeHooks FreezeFrameHooks()
{
    ModeHooks h;
    h.decodeCan = [](DiagRequestNode *node, const DiagFrameRecord &record) {
        if (CISODiagSID2 *s = Diag()->m_pISODiagSID2)
            s->DecodeCanResponse(record.abData, record.nIdentifier, uint8_t(FrameKind(record)), node);
    };
    h.decodeJ1850 = [](DiagRequestNode *node, const DiagFrameRecord &record, bool, int) {
        if (CISODiagSID2 *s = Diag()->m_pISODiagSID2)
            s->DecodeJ1850Response(record.abData, record.nIdentifier, node);
    };
    // A freeze frame names the PIDs of mode $01.
    h.idName = [](unsigned position, unsigned base, uint8_t o2Variant) {
        // Name() does not fit here: this getter takes 16-bit numbers and the oxygen-sensor variant
        // as well.
        char text[CISODiagSID1::kDescriptionSize] = {};
        CISODiagSID1::GetPidDescription(text, uint16_t(position), uint16_t(base), o2Variant);
        return QString::fromUtf8(text);
    };
    return h;
}

// Only J1850 answers are decoded for this mode, so decodeCan stays unset.
ModeHooks OxygenSensorHooks()
{
    ModeHooks h;
    h.decodeJ1850 = [](DiagRequestNode *, const DiagFrameRecord &record, bool, int) {
        if (CJ1850DiagSID5 *s = Diag()->m_pJ1850DiagSID5)
            s->DecodeJ1850Response(record.abData, record.nIdentifier, 0, StoredLength(record));
    };
    h.idName = [](unsigned position, unsigned base, uint8_t) {
        return Name(&CJ1850DiagSID5::GetTestIdDescription, position, base);
    };
    h.pid13Supported = [] {
        const CJ1850DiagSID5 *s = Diag()->m_pJ1850DiagSID5;
        // Without a service object the answer is true; with one, its flag decides.
        return s == nullptr || s->m_bPid13Supported != 0;
    };
    return h;
}

ModeHooks MonitorHooks()
{
    ModeHooks h;
    h.decodeCan = [](DiagRequestNode *, const DiagFrameRecord &record) {
        if (CISODiagSID6 *s = Diag()->m_pISODiagSID6)
            s->DecodeCanResponse(record.abData, record.nIdentifier, FrameKind(record));
    };
    h.decodeJ1850 = [](DiagRequestNode *, const DiagFrameRecord &record, bool, int) {
        if (CISODiagSID6 *s = Diag()->m_pISODiagSID6)
            s->DecodeJ1850Response(record.abData, record.nIdentifier);
    };
    h.idName = [](unsigned position, unsigned base, uint8_t) {
        return Name(&CISODiagSID6::GetObdmidDescription, position, base);
    };
    return h;
}

// Modes $08 and $09: source 0 is the view's stores. Mode $08 hands every J1850 answer over as a first one (its
// decoder does not use the kind); mode $09 marks the later answers of a request with 0x20 and passes their index.
template <class Service>
ModeHooks ControlHooks(Service *CDiagGlobalsData::*slot, void (*name)(char *, uint8_t, uint8_t), bool countAnswers)
{
    ModeHooks h;
    h.decodeCan = [slot](DiagRequestNode *, const DiagFrameRecord &record) {
        if (Service *s = Diag()->*slot)
            s->DecodeCanResponse(record.abData, record.nIdentifier, FrameKind(record), StoredLength(record), 0);
    };
    h.decodeJ1850 = [slot, countAnswers](DiagRequestNode *, const DiagFrameRecord &record, bool notFirst,
                                         int index) {
        Service *s = Diag()->*slot;
        if (s == nullptr)
            return;
        // This is a run-time choice, so both calls are compiled for every Service the template is
        // used with, and each service must accept both argument lists. With counting on, notFirst
        // and index 2 arrive as kind 0x20 and index 2. A negative index becomes 0 instead of
        // wrapping to a huge unsigned number.
        if (countAnswers)
            s->DecodeJ1850Response(record.abData, record.nIdentifier, notFirst ? 0x20 : 0, StoredLength(record), 0,
                                   uint32_t(std::max(index, 0)));
        else
            s->DecodeJ1850Response(record.abData, record.nIdentifier, 0, StoredLength(record), 0);
    };
    h.idName = [name](unsigned position, unsigned base, uint8_t) { return Name(name, position, base); };
    return h;
}

// Only the CAN decoder is set for this service: J1850 answers and id names get no hook.
ModeHooks ParameterIdentifierHooks()
{
    ModeHooks h;
    h.decodeCan = [](DiagRequestNode *node, const DiagFrameRecord &record) {
        if (CReadDataByParameterIdentifier *s = Diag()->m_pReadDataByParameterIdentifier)
            s->DecodeCanResponse(node, record.abData, record.nIdentifier, FrameKind(record));
    };
    return h;
}

} // namespace

void InstallObdModeHooks()
{
    SetModeHooks(0x02, FreezeFrameHooks());
    // The service class is deduced from the member pointer. The member has to be declared in
    // CDiagGlobalsData, since a pointer to a member of the derived class would not convert to the
    // factory's slot type.
    SetModeHooks(0x03, TroubleCodeHooks(&CDiagGlobalsMgr::m_pISODiagSID3));
    SetModeHooks(0x05, OxygenSensorHooks());
    SetModeHooks(0x06, MonitorHooks());
    SetModeHooks(0x07, TroubleCodeHooks(&CDiagGlobalsMgr::m_pISODiagSID7));
    SetModeHooks(0x08, ControlHooks(&CDiagGlobalsMgr::m_pISODiagSID8, &CISODiagSID8::GetTidDescription, false));
    SetModeHooks(0x09,
                 ControlHooks(&CDiagGlobalsMgr::m_pISODiagSID9, &CISODiagSID9::GetInfoTypeDescription, true));
    SetModeHooks(0x0A, TroubleCodeHooks(&CDiagGlobalsMgr::m_pISODiagSID0A));
    SetModeHooks(0x22, ParameterIdentifierHooks());
}

} // namespace respobd
