#pragma once
// What the OBD modes' decoders for the response view share: the group and oxygen-sensor PIDs, the step of the
// request the view works on, the view's answer records, and the data length of a PID from the input INI file.
#include <cstdint>

class CObdEcuRespList;
struct ObdEcuRecord;

namespace obdview {

constexpr int kRecordBytes = 11; // the data bytes a frame record holds

// A PID that names a group of 32 (0x00, 0x20, ...).
bool IsGroupPid(uint8_t pid);
// The oxygen-sensor PIDs, whose names and lengths follow the record's layout (PID 13 or 1D).
bool IsO2SensorPid(uint8_t pid);

// The step of the request the response view works on: 0 supported identifiers, 1 values, -1 none.
int ViewStep();
// The view's OBD answer list; null before the view made it.
CObdEcuRespList *ViewList();
// The record of an answer, appended when missing; a found one is reset when always is set or the view works on
// the current request (while a selected request is written, its answers add to the records).
ObdEcuRecord *ChooseRecord(uint32_t id, bool always);

// The data bytes of a PID ("NumOfDataBytes" of section "PIDxx", an oxygen-sensor PID's by the record's layout
// with "-PID13" or "-PID1D"); 0 for an oxygen-sensor PID without a layout or an unreadable count.
int PidDataLength(const ObdEcuRecord *record, uint8_t pid);

} // namespace obdview
