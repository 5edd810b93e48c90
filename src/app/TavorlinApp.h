#pragma once
// The application object: the settings and state of the whole program that other subsystems read. This holds
// the members as plain data; start-up, the document templates and the commands grow here.
#include "app/TavorlinAppCore.h"
#include "app/TavorlinAppFrameTrigger.h"
#include "app/TavorlinAppDatabase.h"
#include "app/TavorlinAppMonitor.h"
#include "app/TavorlinAppSignals.h"

#include <QString>

#include <cstdint>

struct StringListNode;

// The LIN emulation of one logical channel.
struct LinEmulationEntry {
    uint32_t MasterChannel = uint32_t(-1); // the master channel as the emulation setup stores it; -1 none
    QString LDFFile;                       // path of the LIN description file
    uint32_t EmulationConfigured = 0;      // non-zero while a LIN emulation is configured for the channel
    QString SelectedSchedule;              // name of the schedule table to run
    QString BusRate;
};

// The CAN bit timing of one channel: the two register values and the five fields they are made of.
struct BitTimingFields {
    uint32_t BTR0 = 0;
    uint32_t BTR1 = 0;
    uint32_t SEG1 = 0; // time segment 1
    uint32_t SEG2 = 0; // time segment 2
    uint32_t BRP = 0;  // baud rate prescaler
    uint32_t SJW = 0;  // synchronisation jump width
    uint32_t SAMP = 0; // sampling
};

class CTavorlinApp : public CTavorlinAppCore,
                     public CTavorlinAppMonitor,
                     public CTavorlinAppDatabase,
                     public CTavorlinAppSignals,
                     public CTavorlinAppFrameTrigger {
public:
    CTavorlinApp();
    ~CTavorlinApp();
    CTavorlinApp(const CTavorlinApp &) = delete;
    CTavorlinApp &operator=(const CTavorlinApp &) = delete;

    // Puts every member back to its start value (the Information line list back to its empty first node).
    void ResetState();

    // Tester-present timers 2122 to 2133: in ISO 14229 mode, timer 2121 + n sends the TesterPresent request
    // of channel n through the diagnostic globals; in any other mode it does nothing.
    static void OnTesterPresentTimer(unsigned timerId);

    // ---- The connection
    uint32_t m_bDeviceReachable = 0;          // the check-communication connect succeeded
    uint32_t m_bConnectOutsideMonitoring = 0; // set by the connect routines, cleared by Monitoring Start
    uint32_t m_bBufferFillClear = 0;          // buffer fill mode: 1 "Clear", 0 "Append"
    uint32_t m_bStartForDownload = 0;
    uint16_t m_wStateBits = 0;

    // ---- Channels and cards
    int16_t m_nChannelCount = 12;               // entries of g_astrChannelNames
    uint32_t &m_dwChannelMask = m_nChannelMask; // bit i: logical channel i+1 is in use (the same word)
    QString m_astrCardTypeName[12];             // card type name of logical channel n at index n-1
    uint32_t m_bLin2xCard = 0;
    QString m_strEditChannelName;
    QString m_strPresentPath;              // the folder of the database file chosen last; where the next choice starts
    LinEmulationEntry m_aLinEmulation[12]; // entry n-1 for logical channel n

    // The bit timing of every channel in the advanced dialog's slot order: CH#3, CH#2, CH#1, CH#4 to CH#12.
    BitTimingFields m_aBitTimingFields[12];
    // Copies the five fields of channel index `channel` (0 to 11) out; an index outside them gives zeros.
    void GetBitTimingFields(int channel, uint32_t *seg1, uint32_t *seg2, uint32_t *brp, uint32_t *sjw,
                            uint32_t *samp) const;
    // The record of channel index `channel`, null outside 0 to 11.
    BitTimingFields *BitTimingFieldsOfChannel(int channel);
    // Each parses the text as hexadecimal into its field of the channel's record; another index is ignored.
    void SetBitTimingSeg1(int channel, const QString &text);
    void SetBitTimingSeg2(int channel, const QString &text);
    void SetBitTimingBrp(int channel, const QString &text);
    void SetBitTimingSjw(int channel, const QString &text);
    void SetBitTimingSamp(int channel, const QString &text);

    // ---- Receive filter, digital pins and bus statistics
    uint32_t m_bFilterBlockUnmatched = 0;
    uint32_t m_bFilterHexEntry = 0;
    uint16_t m_wLastDigitalPinsRx = 0xFFFF;

    uint16_t m_wLastDigitalPins = 0xFFFF; // last reported state of the two digital input pins; 0xFFFF none yet
    uint32_t m_bDigPin1Reported = 0;
    uint32_t m_bDigPin2Reported = 0;
    uint32_t m_bResetBusStatistics = 0;

    // ---- Settings
    QString m_strIniPath; // full path of "VXTavorlin.ini"

    // Address of the manual that the help key opens (a web address or a local file).
    QString m_strManualAddress;

    // The Information lines: a list that starts with an empty node and only grows.
    StringListNode *m_pInfoLineHead = nullptr;
    StringListNode *m_pInfoLineTail = nullptr;
    uint32_t m_nInfoLineCount = 0;

private:
    void FreeInfoLines();
};

// The one application object.
CTavorlinApp &TheApp();

// The manual address used until start-up sets another.
QString DefaultManualAddress();
