#pragma once
// The GMLAN TesterPresent service ($3E). It is never launched: a service whose tester-present flag is set starts
// it on the diagnostic channel after its send, and the object keeps one device-side scheduler that sends the
// functional TesterPresent message on every channel with tester present on. The scheduler is rebuilt whenever the
// set of channels changes; one the device refuses turns tester present off on every channel.
#include "diagnostics/CanDiagServs.h"

#include <QString>

#include <cstdint>

class CTstrPrst : public CCanDiagServs {
public:
    // The message buffer of ParseHexText.
    static constexpr uint32_t kMessageBufferSize = 100;

    // Reads [TesterPresentGM] of the service INI ("ServiceName", "ServiceNo"); both requests on the
    // tester-present identifier, functional addressing.
    CTstrPrst();
    ~CTstrPrst() override = default;

    // The inherited SendRequest sends nothing: the message goes out only through the scheduler. No answer is
    // filed: returns 1.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    // The configuration file holds nothing of this service: the requests are set again as at construction.
    void LoadConfig(const QString &path) override;

    // Adds the logical channel (1 to 12) to the scheduler and begins it. 1 when it runs; 0 when the device
    // refused it, and then tester present is off on every channel.
    virtual int StartPeriodic(uint32_t logicalChannel);
    // Ends and destroys a running scheduler, appends the channel's entry and loads a new scheduler with every
    // entry. 1 when loaded, 0 when the device refused it.
    virtual int RebuildScheduler(uint32_t logicalChannel, uint32_t id, uint32_t length, const QString &text);
    // Loads a new endless scheduler on logical channel 1 (its id into the diagnostic globals) with one message per
    // entry, built from text and length. Does not begin it. 1 when loaded (or no entry: nothing made), 0 when
    // the device refused it.
    virtual int StopPeriodic(const QString &text, int length);
    // The functional TesterPresent message by the padding setting (4, 2 or 0); another setting leaves text and
    // length unchanged. Returns 1.
    virtual int GetFunctionalRequestText(QString &text, int *length);

    // The extended address byte of the requests, set with the records by the diagnostic setup.
    uint8_t m_nExtAddr = 0;
    // Begins the scheduler just loaded and counts it in use; when it was not loaded or the device refuses to
    // begin it, tester present goes off on every channel. 1 when it runs.
    int BeginLoadedScheduler(int loaded);

    // A new buffer of kMessageBufferSize bytes (delete[] it), zero but for the bytes of the text: trimmed, its
    // non-blank characters two at a time read as hexadecimal, as many bytes as a third of its length plus one.
    static uint8_t *ParseHexText(const QString &text);
    // The device refused to start a scheduler: when it is tester present's, tester present is off everywhere.
    static void OnSchedulerRefused(uint32_t schedulerId);
    // Tester present off on every channel: entries freed, channel flags and the running flag cleared, the
    // status pane blank. Counts nothing.
    static void AllChannelsOff();

    uint8_t m_abPhysicalBytes[1] = {0x3E};
    uint8_t m_abFunctionalBytes[2] = {0xFE, 0x3E};

private:
    void ResetRequests();
};
