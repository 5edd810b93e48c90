#pragma once
// The window-free half of the Add Signal dialog, CAddParam: its opening members and state, the name rule of the
// parameter editors (also used by the frame dialog, the data type editors, the receive filter configuration, the
// virtual device dialog and the engineering-value trigger, which call the rule without a dialog), the uniqueness of
// a new signal's name and acronym in its frame, and the placement of its bits: the numbering, the occupancy map of
// the frame's signals, the data count and overlap checks and the bits already used. Reads go through the slot's
// shared record sets with bound values; the record-set layer's exceptions reach the caller.
#include "database/SignalPlacement.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CAddParam {
public:
    // 1 when every character is a letter or digit (C locale) or one of "_", ".", "-", " ", ":", "/", "(", ")" (an
    // empty text included), 0 at the first other character.
    static int IsValidName(const QString &text);

    // ---- opening members, set before the dialog starts
    int m_nDbSlot = 0;
    int m_nProtocolId = 0;
    int32_t m_nPrmMapId = 0;
    int m_bEmbeddedId = 0;
    int m_nDataCount = 0;
    // The parameter maps of every embedded identifier of the frame.
    std::vector<int32_t> m_anEmbeddedPrmMapIds;

    // ---- state
    int m_bCopyInterpretations = 0;
    int m_bCopyListStale = 0;
    int m_bStartBitEntered = 0;
    int m_bStartByteEntered = 0;
    int m_bLengthEntered = 0;
    int m_bPlacementChecked = 0; // the Length leave check found the position free; Save checks again all the same
    QString m_strLengthText;
    QStringList m_astrCopySourceNames;
    QStringList m_astrCopySourceParamIds;
    OccupancyMap m_abBitUsed;
    uint32_t m_nSavedHexMode = 0;
    QString m_strName;
    QString m_strAcronym;
    int m_nStartByte = 0;
    int m_nStartBit = 7;
    int m_nLength = 1;
    QString m_strComment;
    int32_t m_nNewParamId = 0;
    int m_nDataTypeId = 0;
    int m_bCancelling = 0;
    QString m_strUnit;

    // The frame's bit numbering (SignalBitNumbering of the protocol and the slot's byte order); 0 for none.
    int Numbering() const;

    enum class NameCheck {
        Passed,  // new in this frame (or the dialog is ending)
        Invalid, // breaks the rule: 63120 for a name, 63121 for an acronym
        Taken,   // a signal of this frame's map, or of another embedded map of the frame, has it: 63863
    };
    // The name (name true) or acronym, trimmed, against the rule and the frame's signals; the texts match as the
    // database compares them (case ignored).
    NameCheck CheckNameUnique(const QString &text, bool name) const;

    // The occupancy map of m_nPrmMapId in the frame's numbering (byte 0 taken by an embedded identifier); rows
    // whose positions lie outside 0..79 mark only what lies inside.
    void BuildOccupancyMap();
    // Bits the frame's map already takes (every row's length, 8 more for an embedded identifier).
    int GetUsedBits();

    enum class Placement { Fits, NoNumbering, ExceedsDataCount, Overlaps };
    // The placement check of m_nStartByte, m_nStartBit and m_nLength: builds the map, then the data count check and
    // the overlap check (overlap first when asked, as the ENM save runs them).
    Placement CheckPlacement(bool overlapFirst = false);

    // The characters of Resolution, Offset, Lower Limit, Upper Limit and Default Value when a field is left: an empty
    // text passes; a blank, "." or "-" anywhere, a digit anywhere, any white space at the first position.
    static bool CheckNumberChars(const QString &text);
    // The characters the Save of a scaled signal admits in those fields: blank, "-", "+", "." and digits.
    static bool CheckScaledFieldChars(const QString &text);
};
