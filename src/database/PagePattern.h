#pragma once
// A page (embedded identifier) is a 32-bit value. The program's writers store it as a signed 32-bit number, so a
// page from 2^31 on stands negative in the file, and a database written elsewhere may hold it as the positive
// number. Every look-up of a page therefore compares its 32 bits: the condition below, bound with the frame's
// identifier, its protocol and the page as an unsigned number (PageBound), finds the row either way.
#include <QVariant>

#include <cstdint>

inline constexpr char kFramePageFilter[] = "[MsgId] = ? AND [ProtocolId] = ? AND ([EmbeddedId] & 4294967295) = ?";

inline QVariant PageBound(uint32_t page)
{
    return qlonglong(page);
}
