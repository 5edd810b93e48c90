#pragma once
// What the program holds of the LIN description file of each channel: the master node, the frames with their
// current data, the event-triggered, sporadic and diagnostic frames, the node attributes and the schedule tables,
// in file order. One instance per logical channel (instance n-1 for channel n). The device link's LIN emulation
// upload reads them; reading the file itself belongs to the LIN subsystem.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

struct LdfFrame {
    QString name;
    uint16_t id = 0;
    QString publisher;     // node name
    uint16_t length = 0;
    uint8_t data[8] = {};  // current data
    uint8_t uploaded = 0;  // loaded into the card in this run
};

struct LdfEventTriggeredFrame {
    QString name;
    uint16_t id = 0;
    QStringList frames; // names of its frames, in list order
};

struct LdfSporadicFrame {
    QString name;
    QStringList frames;
};

struct LdfDiagnosticFrame {
    QString name; // "MasterReq", "SlaveResp"
    uint16_t id = 0;
    uint16_t length = 8;
    uint8_t data[8] = {};
    uint8_t sent = 0;
};

struct LdfNodeAttributes {
    QString protocolVersion; // "2.0", "2.1", ...
    uint8_t configuredNad = 0;
    uint32_t supplierId = 0;
    QHash<QString, uint32_t> messageIds; // message id of each configurable frame, by frame name
};

struct LdfScheduleEntry {
    QString command; // a frame name or a node-configuration command ("AssignNAD { ... }")
    double delayMs = 0.0;
};

struct LdfScheduleTable {
    QString name;
    QVector<LdfScheduleEntry> entries;
};

class LDFParser {
public:
    // Clears the uploaded mark of every frame (Monitoring Start).
    void ClearFrameFlags();
    // Empties the instance.
    void Clear();

    LdfFrame *FrameByName(const QString &name);
    const LdfEventTriggeredFrame *EventTriggeredByName(const QString &name) const;
    const LdfSporadicFrame *SporadicByName(const QString &name) const;
    LdfDiagnosticFrame *DiagnosticByName(const QString &name);
    const LdfScheduleTable *ScheduleTableByName(const QString &name) const;

    QString masterNode;
    QVector<LdfFrame> frames;
    QVector<LdfEventTriggeredFrame> eventTriggeredFrames;
    QVector<LdfSporadicFrame> sporadicFrames;
    QVector<LdfDiagnosticFrame> diagnosticFrames;
    QHash<QString, LdfNodeAttributes> nodeAttributes; // by node name
    QVector<LdfScheduleTable> scheduleTables;
};

// The parser instance of a 0-based channel index (0 to 11); index 11 for anything beyond.
LDFParser &LdfParserOfChannel(uint32_t index);

// The value of a text of hexadecimal digits (an optional "0x" in front); it stops at the first other character.
uint32_t HexTextToValue(const char *text);
// The 6-bit identifier with the LIN parity bits P0 (bit 6) and P1 (bit 7).
uint8_t ComputeLinProtectedId(uint8_t identifier);
