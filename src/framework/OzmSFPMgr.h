#pragma once
// The program-wide utility object: the protocol vocabulary (names, codes, identifier layouts and texts), the
// channel and protocol pickers, identifier field texts by the user layouts, the trigger pattern matchers,
// Information lines and system messages, tester present, help, and the IEEE-754 value conversions.
// Reached through COzmSFPMgr::GetInstance (the conversions through GetFloatConverterInstance).
// Nothing here needs QtWidgets: the one combo-box filler takes a forward-declared QComboBox.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

struct FrameTriggerCondition;
class QComboBox;

// Time base of elapsed times, in device time-stamp units (10 us): the time reference word of the latest answer to
// command 0x06, copied here by the receive dispatcher before it stores each frame.
extern uint32_t g_dwTimeReference;

// Protocol codes of the protocol names.
enum ProtocolCode : int {
    kProtoNone = -1,
    kProtoCanStd = 1,
    kProtoCanExt = 2,
    kProtoJ1850_1H_Vpwm = 3,
    kProtoJ1850_3H_Vpwm = 4,
    kProtoJ1850_3H_Pwm = 5,
    kProtoJ1939 = 6,
    kProtoLin1x = 7,
    kProtoLin2x = 8,
};

// Card families by card type name: which protocols a channel can carry.
enum class CardFamily { None, Can, J1850Pwm, J1850Vpwm, J1850Dcx, Lin1x, Lin2x };

class COzmSFPMgr {
public:
    static COzmSFPMgr *GetInstance();
    static COzmSFPMgr *GetFloatConverterInstance();

    COzmSFPMgr() = default;
    virtual ~COzmSFPMgr() = default;
    COzmSFPMgr(const COzmSFPMgr &) = delete;
    COzmSFPMgr &operator=(const COzmSFPMgr &) = delete;

    // ---- Protocol names, codes and identifier formats
    int GetProtocolCode(const QString &name) const;
    QString GetProtocolName(int code) const;
    // Layout of a protocol; only the pointers that are not null are written; an unknown protocol writes nothing.
    void GetIdFormatByName(const QString &protocol, bool hex, uint32_t *idBits, uint32_t *dataBits, uint32_t *idDigits,
                           uint32_t *dataDigits) const;
    void GetIdFormatByCode(int code, bool hex, uint32_t *idBits, uint32_t *dataBits, uint32_t *idDigits,
                           uint32_t *dataDigits) const;
    // Identifier text of a protocol; *width (when given) receives the width of the format used. An unknown
    // protocol gives the empty text and leaves *width unchanged.
    QString FormatFrameIdByName(uint32_t id, const QString &protocol, bool hex, uint32_t *width) const;
    QString FormatFrameIdByCode(uint32_t id, int code, bool hex, uint32_t *width) const;
    uint32_t GetMaxFrameId(const QString &protocol) const;
    // Protocol code of a stored frame from its flags; channel is the 0-based channel index.
    int GetProtocolCodeFromFlags(uint32_t flags, uint32_t channel) const;
    // First protocol of the channel's card family (0-based channel), or empty.
    void GetDefaultProtocolName(int channel, QString &out) const;
    static CardFamily GetCardFamily(const QString &cardTypeName);

    // ---- Channel and protocol pickers
    // Protocols a channel's card can carry, in the order the protocol combo offers them (empty for an unknown
    // channel name).
    QStringList GetProtocolsForChannel(const QString &channelName) const;
    void FillProtocolCombo(const QString &channelName, QComboBox *combo) const;
    void FillProtocolComboNoJ1939(const QString &channelName, QStringList *out) const;
    void FillProtocolComboStdOnly(const QString &channelName, QStringList *out) const;
    int FillChannelComboByProtocols(uint32_t protocolClasses, QStringList *out) const;
    int FillChannelListByProtocol(int protocolCode, QStringList *out) const;
    // 1-based channel number of a name; the channel count plus 1 for a name not in the table.
    int GetChannelNumber(const QString &channelName) const;
    int GetFirstEnabledChannel() const;
    uint32_t CountEnabledChannels() const;

    // ---- Identifier field texts by the user layouts
    QString FormatJ1939IdFields(uint32_t id) const;
    QString FormatJ1850IdFields(uint32_t id) const;
    QString FormatGmlanIdFields(uint32_t id) const;

    // ---- Trigger pattern matching: 1 when every tested nibble or byte fits, else 0
    int MatchIdPattern(uint32_t id, const FrameTriggerCondition &condition) const;
    int MatchDataPattern(const uint8_t *data, const FrameTriggerCondition &condition) const; // 10 data bytes

    // ---- Information lines and system messages
    void AppendStatusMessage(const QString &text);
    QString FormatElapsedTime(uint32_t timeStamp) const;
    // Shows text with the system's description of errorCode ("%s\n\nSystem Message=[%s]"); the box's answer.
    int ShowSystemError(uint32_t errorCode, const QString &text);
    QString FormatDigitalPinChange(uint32_t pinState);
    QString GetSystemLanguageName() const;
    static QString LanguageNameFor(const QLocale &locale);

    // ---- Tester present (logical channels 1 to 12; 0 stops all)
    void StartTesterPresent(uint32_t channel);
    void StopTesterPresent(uint32_t channel);
    int FreeTesterPresentList(uint32_t channel);

    // ---- Help and manual
    void ShowHelpTopic(const QString &destination);
    void OpenManualViaDde();
    void OpenOnlineManual();
    void EndDdeConversation();

    // ---- IEEE-754 single-precision value conversion
    QString TextToIeeeBits(const QString &decimalText) const;
    QString IeeeBitsToText(const QString &hexText) const;

    // Help registration of this run (0 before the first help request).
    uint32_t m_dwDdeInstance = 0;
};

// An Information line: into the Information view while it is active, and always into the application's list of
// Information lines (AppendMessageListLine).
void InfoLine(const QString &text);
