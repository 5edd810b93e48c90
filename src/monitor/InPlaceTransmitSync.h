#pragma once
// Whether the in-place monitor's rows are still backed by a frame definition: a record of the row's channel
// database, or a frame of the transmit frame table with the same identifier text, channel name and protocol
// (compared in upper case). Rows without backing are removed by the view.
#include <QString>

#include <vector>

class TftFrameNode;

namespace inplace {

class CInPlaceRowList;

// Protocol code of a row's protocol name for the database look-up: the eight names, and "LIN2" as LIN_2x (8).
int BackingProtocolCode(const QString &protocolName);
// The frames of the transmit frame table: the nodes from head up to, not including, the spare last node.
int TransmitFrameCount(const TftFrameNode *head);
// Entry r is true for a row that neither a searchable channel database (associated, enabled, channels 1 to the
// channel count) nor a transmit frame table frame backs.
std::vector<bool> UnbackedRows(const CInPlaceRowList &rows, const TftFrameNode *head);

} // namespace inplace
