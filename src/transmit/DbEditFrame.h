#pragma once
// The database frame editor's model of one transmit row: the frame found in the channel's tables, the parameter
// map that applies (the frame's own or that of the chosen embedded id), every parameter with its type, field and
// shown value, the data as bits, and the commits that write an edited value back. The dialog only shows it.
#include "transmit/DbEditBits.h"
#include "transmit/DbEditTables.h"
#include "transmit/DbEditValues.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tft {

class DbEditFrame {
public:
    struct SubSignal {
        int32_t nParamId = 0;
        QString strName;     // its parameter name
        QString strListName; // the name of its interpretation list (empty when it has none)
        int nOffset = 0;     // first entry counted from the bit-mapped parameter's start
        int nLength = 0;
        std::optional<int32_t> listId;
    };
    struct Param {
        int32_t nParamId = 0;
        QString strName;
        std::optional<QString> type; // no value when its data type has no row
        DbValueKind kind = DbValueKind::kNone;
        int nStart = 0;
        int nLength = 0;
        QString strValue;            // the shown value
        std::vector<SubSignal> subs; // bit-mapped parameters
        QStringList astrBitValues;   // one state text per sub-signal, emptied at every decode pass
    };

    // Finds the frame (identifier, protocol code, remote bit) and builds its data bits from the row's data text;
    // false when the frame is not in the tables.
    bool Open(const DbEditTables *tables, uint32_t msgId, int protocolCode, bool remote, const QString &dataText,
              int byteOrder);

    const DbEditTables::Frame *Frame() const { return m_pFrame; }
    // The frame's embedded identifiers as PageText gives them (two upper-case hexadecimal digits for a page in the
    // first byte), in table order.
    QStringList EmbeddedIds() const;
    // The parameter map of the frame's own map or, when it has none, of this embedded id; and of an embedded id
    // chosen later. 0 when there is none.
    int32_t MapForOpening(std::optional<uint32_t> embeddedId) const;
    // The page compares as its 32 bits, however the database stored it.
    int32_t MapOfEmbeddedId(uint32_t embeddedId) const;
    // Lists the parameters of the map and decodes each from the unchanged bits.
    void LoadMap(int32_t mapId);

    const std::vector<Param> &Params() const { return m_params; }
    const DataBits &Bits() const { return m_bits; }
    bool HasData() const { return m_bHasData; }
    // The data text for the row: every byte as two upper-case digits, byte 0 first.
    QString PackedData() const { return m_bits.Pack(); }

    // What the panels offer.
    QStringList InterpretationTexts(int row) const;
    QStringList SubSignalListNames(int row) const;
    QStringList StatesOfSubSignal(int row, int sub) const;
    const DbEditTables::Scaled *ScalingOf(int row) const;
    QString UnitOf(int row) const;

    // The commits; each writes the field and the row's shown value, or refuses (message) and changes nothing.
    void CommitEnumerated(int row, const QString &interpretation);
    void CommitBitmapped(int row, int sub, const QString &state);
    EncodeOutcome CommitText(int row, const QString &text); // ASCII and BCD
    EncodeOutcome CommitScaled(int row, const QString &text, const std::optional<QString> &lower,
                               const std::optional<QString> &upper);
    EncodeOutcome CommitSfp(int row, const QString &text);

private:
    void Decode(Param &p);
    void DecodeBitmapped(Param &p);

    const DbEditTables *m_pTables = nullptr;
    const DbEditTables::Frame *m_pFrame = nullptr;
    int m_nProtocol = 0;
    DataBits m_bits;
    bool m_bHasData = false;
    std::vector<Param> m_params;
};

} // namespace tft
