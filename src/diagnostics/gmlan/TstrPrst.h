#pragma once
// The GMLAN TesterPresent service's periodic part: one device-side scheduler that sends the functional
// TesterPresent message on every channel with tester present on. The scheduler is rebuilt whenever the set of
// channels changes.
#include "diagnostics/CanDiagServs.h"

#include <QString>

#include <cstdint>

class CTstrPrst : public CCanDiagServs {
public:
    // The CAN identifier of the GMLAN functional request messages.
    static constexpr uint32_t kFunctionalRequestId = 0x101;

    CTstrPrst() = default;
    ~CTstrPrst() override = default;

    // The service is sent only periodically by its device scheduler and keeps nothing in the configuration
    // file: the inherited SendRequest, SaveConfig and LoadConfig do nothing.

    // Ends and destroys a running tester-present scheduler, adds a pending entry for the logical channel
    // (1 to 12), rebuilds the scheduler from every pending entry and begins it. Returns 1.
    virtual int StartPeriodic(uint32_t logicalChannel);
    // Makes a new endless device scheduler (its id into the diagnostic globals) with one message per pending
    // entry, built from text (hexadecimal bytes) and length. Does not begin it. Returns 1.
    virtual int StopPeriodic(const QString &text, int length);
    // The functional TesterPresent message by the padding setting (4, 2 or 0); another setting leaves text and
    // length unchanged. Returns 1.
    virtual int GetFunctionalRequestText(QString &text, int *length);

    // The extended address byte of the requests, set with the records by the diagnostic setup.
    uint8_t m_nExtAddr = 0;
};
