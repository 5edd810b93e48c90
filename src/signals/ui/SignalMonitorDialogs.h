#pragma once
// The dialogs the signal monitor view's commands run. Each validates in its OK handler, leaves its values in
// result members (or, for the selection dialog, in the hand-over of SignalSelection.h) and ends with IDOK or
// IDCANCEL; the view builds or updates the records. The program's own dialogs are installed by default; tests
// install scripted ones.
#include <QString>

#include <cstdint>

class QWidget;

namespace signal_dialogs {
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
} // namespace signal_dialogs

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

class ISignalMonitorDialogs {
public:
    virtual ~ISignalMonitorDialogs() = default;
    // "Signal Database": on OK the hand-over and the working lists hold the choice, the view's rows and the
    // database-signal lists are gone.
    virtual int RunSignalSelection(QWidget *parent) = 0;
    // "Add New Signal" in add or edit mode (members.m_bEditMode).
    virtual int RunAddNewSignal(QWidget *parent, AddNewSignalMembers &members) = 0;
    // "Signal Display Format" for the picked row (g_strDisplayFormatSignal, g_nDisplayFormatParamId); it writes
    // the row's DF cell itself.
    virtual int RunDisplayFormat(QWidget *parent) = 0;
};

// The installed dialogs (never null: the program's own when none was set); null restores the program's own.
void SetSignalMonitorDialogs(ISignalMonitorDialogs *dialogs);
ISignalMonitorDialogs &SignalMonitorDialogs();

// The label handed to the display format dialog and the ParamId of its database record.
extern QString g_strDisplayFormatSignal;
extern uint32_t g_nDisplayFormatParamId;
