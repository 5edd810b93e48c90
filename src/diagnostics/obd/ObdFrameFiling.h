#pragma once
// What the OBD modes that keep their own receive road (01 and 06) file alike: the protocol families, an answer
// frame as a frame record of the request, and the echo and the device's flow control of a CAN request.
#include <QString>

#include <cstdint>

class CCanDiagServs;
struct DiagFrameRecord;
struct DiagRequestNode;

namespace obdfiling {

bool IsCan(const QString &protocol);
bool IsJ1850(const QString &protocol);

// An answer record of the request (mode), filled with the frame; null when none can be had. The request is done.
DiagFrameRecord *FileAnswer(DiagRequestNode *req, uint8_t mode, uint32_t id, uint8_t length, const uint8_t *data);

// A frame the device echoed (flags): the request's flow control or its echo stored when id is a request
// identifier; true for every echoed frame, which is no answer.
bool FiledAsEcho(CCanDiagServs &service, DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                 uint8_t *data, uint32_t flags, uint8_t mode);

} // namespace obdfiling
