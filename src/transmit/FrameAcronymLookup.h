#pragma once
// The name of a transmit row's frame in its channel's signal database (the frame table, CommandId), shared by the
// transmit frame table, its in-place channel choice and the in-place monitor. Every value is bound, never spliced
// into a query text.
#include <QString>

#include <cstdint>
#include <vector>

class CCmdIdGen;

namespace tft {

// One record of a frame table, as far as the name rules read it.
struct FrameNameRecord {
    uint32_t nMsgId = 0;
    uint32_t nProtocolId = 0;
    bool bRemote = false;
    QString strAcronym;
};

// The J1939 rule over records in table order: the first record equal in identifier, protocol and remote bit;
// else, among the records of the protocol (and of the remote bit when groupComparesRemote) whose parameter group
// equals the identifier's, the one with the lowest source address (ties to the later record). Empty when none.
QString J1939NameOf(const std::vector<FrameNameRecord> &records, uint32_t id, uint32_t protocol, bool remote,
                    bool groupComparesRemote);

// The standard lookup on a slot's frame table: the set is filtered on identifier, protocol code and remote bit and
// opened; true with *acronym (when given) set when it holds a record. Database errors (CDBException) reach the
// caller.
bool LookupFrameInSet(CCmdIdGen *set, uint32_t id, int protocol, bool remote, QString *acronym);

// The J1939 lookup on a slot's frame table: every record is read (the set is left open without a filter) and
// J1939NameOf applied. Database errors reach the caller.
QString LookupJ1939FrameAcronym(CCmdIdGen *set, uint32_t id, uint32_t protocol, bool remote,
                                bool groupComparesRemote = true);

} // namespace tft
