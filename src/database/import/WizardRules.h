#pragma once
// The rules the signal wizard applies to a parsed Vector signal before it is converted: which data types it offers
// and proposes, how the parameter fields look for each data type, how a stored data-type code is shown again, and
// how frame and signal acronyms are built from names. They read only the values they are given, so the wizard and
// its tests call them alike.
#include "database/import/VectorImportModel.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The text of a data-type code in the wizard's list ("ASC" for 2 … "BLN" for 9); empty for 0 and any code without
// text (such as 10).
QString WizardDataTypeText(int32_t iCode);
// The code of a data-type text; 0 for a text the list does not hold.
int32_t WizardDataTypeCode(const QString &strText);

// What the choice rule makes of a signal. When bApplies is false the rule does not cover the signal (unsigned with a
// value table and no length, or a signed flag other than 0 and 1): the wizard leaves its list as it was.
struct WizardTypeChoice {
    bool bApplies = false;
    QStringList astrTypes; // in order; the first is the proposed one
    bool bSigned = false;  // the "Signed" field shows "Yes" when set, else "No"
    bool bUnitEnabled = false;
    bool bScalingShown = false; // else only the comment is shown
};
WizardTypeChoice ChooseWizardDataTypes(int32_t bSigned, int32_t iLength, bool bHasValueTable, bool bUnitEmpty);
WizardTypeChoice ChooseWizardDataTypes(const VectorSignalNode &signal);

// The contents of the "Parameters Information" fields.
struct WizardParameterFields {
    QString strUnit;
    QString strUpperLimit;
    QString strLowerLimit;
    QString strResolution;
    QString strOffset;
    QString strDefaultValue;
    QString strComment;
    bool bUnitEnabled = false;
};
// The fields as the choice rule leaves them: scaling shown, or only the comment.
WizardParameterFields WizardFieldsOfChoice(const WizardTypeChoice &choice, const VectorSignalNode &signal);
// The scaling presentation of the numeric types: limits, resolution, offset "%.8f" and the middle of the limits
// as the default value; unit enabled; comment.
WizardParameterFields WizardScalingFields(const VectorSignalNode &signal);
// The fields for a data type the user picked (or a stored code shown again), always from the stored signal.
WizardParameterFields WizardFieldsOfType(const QString &strType, const VectorSignalNode &signal);

// Showing a signal again: the choice list, the entry selected and the fields. A stored code whose text the list
// holds selects that entry; a stored code whose text the list lacks keeps the proposed entry selected while the
// fields follow the stored code; code 0 or a code without text keeps the choice rule's fields.
struct WizardSignalView {
    WizardTypeChoice choice;
    int iSelected = 0; // index into choice.astrTypes, -1 when the list is empty
    WizardParameterFields fields;
};
WizardSignalView WizardViewOfSignal(const VectorSignalNode &signal);

// Acronyms. Names of any length and number of words are taken whole.
QString MakeFrameAcronym(QString strName, int iIdType, uint32_t uiFrameId);
QString MakeSignalAcronym(QString strText, int iIdType, int iNumber, uint32_t uiFrameId);
