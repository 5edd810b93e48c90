#pragma once
// The OBD mode objects: each is its mode byte, its configuration section and its name.
#include "diagnostics/obd/ObdDiagService.h"

class CISODiagSID1 : public CObdDiagService {
public:
    CISODiagSID1();
};

class CISODiagSID2 : public CObdDiagService {
public:
    CISODiagSID2();
};

class CISODiagSID3 : public CObdDiagService {
public:
    CISODiagSID3();
};

class CISODiagSID4 : public CObdDiagService {
public:
    CISODiagSID4();
};

class CJ1850DiagSID5 : public CObdDiagService {
public:
    CJ1850DiagSID5();
    // The frame handler of the J1850 mode 05 (no virtual operation: the frame dispatch calls it directly).
    void HandleResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t header,
                             uint8_t length, uint8_t *data, uint32_t flags);
};

class CISODiagSID6 : public CObdDiagService {
public:
    CISODiagSID6();
};

class CISODiagSID7 : public CObdDiagService {
public:
    CISODiagSID7();
};

class CISODiagSID8 : public CObdDiagService {
public:
    CISODiagSID8();
};

class CISODiagSID9 : public CObdDiagService {
public:
    CISODiagSID9();
};

class CISODiagSID0A : public CObdDiagService {
public:
    CISODiagSID0A();
};
