#pragma once
// The diagnostic response log: every stored request, from the head of the request list to its end, recorded by
// the log writer of its service id in the protocol mode; and the Save command that writes it to a chosen file.
#include <QByteArray>
#include <QString>

struct DiagRequestNode;
class CDiagRequestList;

namespace resplog {

// The record of one request in its writer's frame (header, heads, frame lines, closing rule); empty when the mode
// has no writer for its service id.
QString Record(const DiagRequestNode &node, uint8_t mode);
// Every request's record, each by the writers of the protocol mode it was sent under; the cursor left on the
// first request and the OBD log state reset for the writers.
QByteArray BuildLog(CDiagRequestList &list);

enum class SaveResult { Cancelled, Written, Failed };
// Asks for the file ("Diagnostic Log Files (*.txt)|*.txt||", starting in the default folder, asking before an
// existing file is replaced) and replaces it with the log; a failed write keeps the old file and is reported
// with the path.
SaveResult SaveLog(CDiagRequestList &list);

} // namespace resplog
