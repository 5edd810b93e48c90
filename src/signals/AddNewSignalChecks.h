#pragma once
// The checks of a signal added by hand: the texts of the "Add New Signal" dialog are read into its result members
// and checked in a fixed order; the first failed check names its message, the field to focus and, for the number
// fields, the text the field is reset to. The dialog shows the failure; nothing here touches a list or a record.
#include "signals/AddNewSignalMembers.h"

#include <QString>

#include <cstdint>
#include <optional>

struct ManualSignalRecord;

namespace add_signal {

// The entry fields of the dialog as the user left them (texts of edits and of the chosen list entries).
struct Entry {
    QString strFrameId, strFrameAcronym, strSignalAcronym;
    QString strChannel, strProtocol, strDataType, strByteOrder;
    QString strStartByte, strStartBit, strLength;
    QString strResolution, strOffset, strUpperLimit, strLowerLimit, strUnit;
    bool bEditMode = false;
    const ManualSignalRecord *pEditedSignal = nullptr; // skipped by the duplicate search in edit mode
};

enum class Field { None, FrameAcronym, SignalAcronym, Resolution, UpperLimit, LowerLimit, Offset };

struct Failure {
    int nCheck = 0; // position of the check in the order, 1 to 30
    QString strMessage;
    Field focus = Field::None;
    bool bSelectAll = false; // the whole text of the focused field selected
    QString strResetText;    // the focused field's new text; empty: kept
};

// The codes of the names the dialog's lists offer; 0 for an unknown name.
uint32_t ProtocolCode(const QString &name);
uint32_t DataTypeCode(const QString &name);
uint32_t ByteOrderCode(const QString &name);
QString DataTypeName(uint32_t code);
QString ByteOrderName(uint32_t code);

// Leading white space skipped, digits up to the first other character; 0 without digits.
uint32_t DecimalPrefix(const QString &text);
// Hexadecimal digits up to the first other character (leading white space skipped), wrapping like a 32-bit word.
uint32_t HexPrefix(const QString &text);
// The leading decimal floating number of the text; 0 without one.
double FloatPrefix(const QString &text);

// OK: reads every field into the members and runs every check; nothing when all pass.
std::optional<Failure> CheckForOk(const Entry &entry, AddNewSignalMembers &members);
// "Add Interpretations": reads the frame fields and runs the checks marked for it (empty fields, length range,
// duplicate, frame boundary).
std::optional<Failure> CheckForInterpretations(const Entry &entry, AddNewSignalMembers &members);

// The highest raw value a field of the length holds (lengths 1 to 64).
uint64_t LargestRawValue(uint32_t length);

} // namespace add_signal
