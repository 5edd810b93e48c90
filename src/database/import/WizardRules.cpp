/*
 * Works out, from a parsed signal's sign flag, length, value table and unit, which data types to
 * offer and what the parameter fields hold, and builds acronyms from names and ids.
 * ChooseWizardDataTypes makes the choice; WizardViewOfSignal turns it into a selected entry and
 * fields, then lets a stored type code override them. The fields take either the full scaling of
 * WizardScalingFields or little more than the comment. Results depend on the arguments alone, so
 * the functions can be called in any order.
 */
#include "database/import/WizardRules.h"

#include <QRegularExpression>

namespace {

// The index is the code minus 2, so the order must not change: UNM at index 6 has code 8.
// WizardDataTypeCode also counts on eight entries.
const char *const kTypeTexts[] = {"ASC", "SNM", "SFP", "BMP", "ENM", "BCD", "UNM", "BLN"}; // codes 2..9

QString Fixed8(double value)
{
    return QString::asprintf("%.8f", value);
}

// Trims, drops every double quote and splits at runs of blanks.
QStringList WordsOf(QString text)
{
    text = text.trimmed();
    text.remove(QLatin1Char('"'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Dropping the quotes after the trim can bare a blank at either end, which would otherwise
    // yield an empty first or last word.
    return text.split(blanks, Qt::SkipEmptyParts);
}

QString Abbreviation(const QStringList &words)
{
    if (words.size() == 1)
        return words.front();
    QString joined;
    for (const QString &word : words)
        joined += word.left(3);
    return joined;
}

} // namespace

QString WizardDataTypeText(int32_t iCode)
{
    if (iCode < 2 || iCode > 9)
        return {};
    return QString::fromLatin1(kTypeTexts[iCode - 2]);
}

int32_t WizardDataTypeCode(const QString &strText)
{
    for (int32_t i = 0; i < 8; ++i)
        if (strText == QLatin1String(kTypeTexts[i]))
            return i + 2;
    return 0;
}

WizardTypeChoice ChooseWizardDataTypes(int32_t bSigned, int32_t iLength, bool bHasValueTable, bool bUnitEmpty)
{
    WizardTypeChoice c;
    // Both tests also pass for length 0, but the flags are read only in the last branch, where the
    // length is at least 8.
    const bool ascii = iLength % 8 == 0;
    const bool bcd = iLength % 4 == 0 && iLength < 32;
    if (bSigned == 1) {
        c.bApplies = true;
        c.astrTypes = iLength == 32 ? QStringList{"SNM", "SFP"} : QStringList{"SNM"};
        c.bSigned = true;
        c.bUnitEnabled = true;
        c.bScalingShown = true;
        return c;
    }
    if (bSigned != 0)
        return c;
    if (bHasValueTable) {
        if (iLength < 1)
            return c;
        c.astrTypes = iLength == 1 ? QStringList{"BLN", "ENM", "UNM"} : QStringList{"ENM", "UNM"};
    } else if (iLength == 1) {
        c.astrTypes = bUnitEmpty ? QStringList{"BLN", "UNM", "ENM"} : QStringList{"UNM", "BLN", "ENM"};
        c.bUnitEnabled = c.bScalingShown = !bUnitEmpty;
    } else if (iLength < 8) {
        c.astrTypes = bUnitEmpty ? QStringList{"ENM", "UNM"} : QStringList{"UNM", "BMP", "ENM"};
        c.bUnitEnabled = c.bScalingShown = !bUnitEmpty;
    } else {
        // The unit decides what is proposed: 16 bits with a unit give UNM, ASC, BMP, ENM, BCD,
        // while 12 bits without one give ENM, UNM, BCD.
        if (bUnitEmpty) {
            if (ascii)
                c.astrTypes << "ASC";
            c.astrTypes << "ENM"
                        << "UNM";
        } else {
            c.astrTypes << "UNM";
            if (ascii)
                c.astrTypes << "ASC";
            c.astrTypes << "BMP"
                        << "ENM";
        }
        if (bcd)
            c.astrTypes << "BCD";
        c.bUnitEnabled = c.bScalingShown = !bUnitEmpty;
    }
    // Set last, so that the early returns above hand back a choice marked as not applying.
    c.bApplies = true;
    return c;
}

WizardTypeChoice ChooseWizardDataTypes(const VectorSignalNode &signal)
{
    return ChooseWizardDataTypes(signal.bSigned, signal.iLength, signal.pValues != nullptr, signal.szUnit.IsEmpty());
}

WizardParameterFields WizardScalingFields(const VectorSignalNode &signal)
{
    WizardParameterFields f;
    f.bUnitEnabled = true;
    f.strUnit = signal.szUnit;
    f.strUpperLimit = Fixed8(signal.dMaximum);
    f.strLowerLimit = Fixed8(signal.dMinimum);
    f.strResolution = Fixed8(signal.dFactor);
    f.strOffset = Fixed8(signal.dOffset);
    // Limits of 0 and 255 give "127.50000000".
    f.strDefaultValue = Fixed8((signal.dMaximum + signal.dMinimum) / 2);
    f.strComment = signal.szComment;
    return f;
}

WizardParameterFields WizardFieldsOfChoice(const WizardTypeChoice &choice, const VectorSignalNode &signal)
{
    if (choice.bScalingShown)
        return WizardScalingFields(signal);
    WizardParameterFields f;
    f.bUnitEnabled = choice.bUnitEnabled;
    f.strComment = signal.szComment;
    return f;
}

WizardParameterFields WizardFieldsOfType(const QString &strType, const VectorSignalNode &signal)
{
    if (strType == QLatin1String("UNM") || strType == QLatin1String("SNM"))
        return WizardScalingFields(signal);
    WizardParameterFields f;
    f.strComment = signal.szComment;
    if (strType == QLatin1String("SFP")) {
        f.bUnitEnabled = true;
        f.strUnit = signal.szUnit;
    }
    return f;
}

WizardSignalView WizardViewOfSignal(const VectorSignalNode &signal)
{
    WizardSignalView v;
    v.choice = ChooseWizardDataTypes(signal);
    v.iSelected = v.choice.astrTypes.isEmpty() ? -1 : 0;
    v.fields = WizardFieldsOfChoice(v.choice, signal);
    const QString stored = WizardDataTypeText(signal.iDataType);
    if (stored.isEmpty())
        return v;
    const qsizetype at = v.choice.astrTypes.indexOf(stored);
    if (at >= 0)
        v.iSelected = int(at);
    // The stored type wins even when the list lacks it: a signed 16-bit signal stored as SFP keeps
    // SNM selected, but its fields show unit and comment without limits.
    v.fields = WizardFieldsOfType(stored, signal);
    return v;
}

QString MakeFrameAcronym(QString strName, int iIdType, uint32_t uiFrameId)
{
    const QStringList words = WordsOf(std::move(strName));
    QString acronym;
    if (words.size() == 1)
        acronym = words.front();
    else
        for (const QString &word : words)
            acronym += word.left(3);
    const bool standard = iIdType == kIdTypeStandard;
    // Either cut leaves room for the id within 12 characters: "Engine Speed Status" with standard
    // id 1A0 becomes "EngSpeSt_1A0", and with an extended id "Eng_000001A0".
    acronym = acronym.left(standard ? 8 : 3);
    acronym += standard ? QString::asprintf("_%03X", uiFrameId) : QString::asprintf("_%08X", uiFrameId);
    return acronym;
}

QString MakeSignalAcronym(QString strText, int iIdType, int iNumber, uint32_t uiFrameId)
{
    QString acronym = Abbreviation(WordsOf(std::move(strText)));
    QString id;
    // The cuts of 18 and 13 balance the id's 3 or 8 digits, so with a two-digit number both forms
    // end at 25 characters or fewer. Other id types leave the name uncut and the id part empty.
    if (iIdType == kIdTypeStandard) {
        acronym = acronym.left(18);
        id = QString::asprintf("%03X", uiFrameId);
    } else if (iIdType == kIdTypeExtended || iIdType == kIdTypeJ1939) {
        acronym = acronym.left(13);
        id = QString::asprintf("%08X", uiFrameId);
    }
    return acronym + QLatin1Char('_') + id + QLatin1Char('_') + QString::asprintf("%02d", iNumber);
}
