#pragma once
// The application's frame trigger image: one frame trigger described bit by bit, and the mark that it holds a
// confirmed trigger. The start-up run of the frame trigger fills it (automation/FrameTriggerImage.h).
#include <QString>
#include <QStringList>

#include <cstdint>

// One bit of the pattern: state 0 don't care, 1 the bit must be 0, 2 the bit must be 1; the value is the bit's
// weight within the group of bits that one group text shows while the state is 2, else 0.
struct TrigBitRecord {
    uint16_t nState = 0;
    uint32_t nValue = 0;
};

class CTavorlinAppFrameTrigger {
public:
    uint32_t m_bFrameTriggerSet = 0;       // 1 once the image holds a confirmed trigger
    QString m_strTrigChannel;              // the trigger's channel, as its name in g_astrChannelNames
    QString m_strTrigFrameId;              // the identifier's group texts joined, most significant first
    uint32_t m_bTrigStd = 0;               // 1: 11-bit identifier; 0: 29-bit
    uint32_t m_bTrigHex = 0;               // 1: the texts are hexadecimal; 0: decimal
    uint32_t m_bTrigBitLevel = 0;          // 1: the data pattern is held bit by bit; 0: nibble by nibble
    TrigBitRecord m_aTrigIdBit[29];        // record j stands for identifier bit 28 - j
    TrigBitRecord m_aTrigDataBit[64];      // record i stands for data byte i / 8, bit 7 - (i mod 8)
    uint32_t m_anTrigNibbleValue[16] = {}; // 0 to 15, 16 "X" (all don't care), 17 "Y" (partly don't care)
    QStringList m_astrTrigOperator;        // one comparison text per nibble
    uint32_t m_bSilentFrameTriggerRun = 0; // the start-up run of the frame trigger is going on
};
