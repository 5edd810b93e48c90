#pragma once
#include <QString>

#include <cstdint>

// The members of the add new signal dialog: set by the view before an edit, the results after OK.
struct AddNewSignalMembers {
    uint32_t m_bEditMode = 0;
    uint32_t m_nChannel = 0; // 1..12
    uint32_t m_nProtocol = 0;
    uint32_t m_nDataType = 0;
    uint32_t m_nByteOrder = 0;
    uint32_t m_nStartByte = 0;
    uint32_t m_nStartBit = 0;
    uint32_t m_nLength = 0;
    double m_dResolution = 0.0;
    double m_dUpperLimit = 0.0;
    double m_dLowerLimit = 0.0;
    double m_dOffset = 0.0;
    uint32_t m_dwFrameId = 0;
    QString m_strSignalAcronym;
    QString m_strFrameAcronym;
    QString m_strUnit;
};
