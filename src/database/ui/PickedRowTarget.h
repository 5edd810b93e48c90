#pragma once
// The list that the frame pickers (the database's "Select Frames" and the transmit frame table's "Select Frame")
// append the chosen frames to, one monitor row each: the in-place monitor implements it, so that the pickers
// below it fill its rows without knowing its window.
#include "monitor/InPlaceRows.h"

#include <QString>

#include <cstdint>

class IPickedRowTarget {
public:
    // The rows shown now.
    virtual inplace::CInPlaceRowList &Rows() = 0;
    // Whether a row shows the key (the response frame picker refuses such a frame).
    virtual bool HasRow(uint32_t id, const QString &channelName, const QString &protocolName) const = 0;
    // Appends a row chosen by a picker; false when the list is full or shows the key already.
    virtual bool AppendPickedRow(const inplace::ListRow &row) = 0;

protected:
    ~IPickedRowTarget() = default;
};
