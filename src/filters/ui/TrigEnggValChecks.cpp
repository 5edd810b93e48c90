// The checks of the engineering value dialog's OK, in their order: the first that fails says why (or only moves
// the focus) and keeps the dialog open.
#include "filters/ui/TrigEnggVal.h"

#include "automation/EngValTexts.h"
#include "database/AddParamNames.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace {

// Returns 0 in every case, so a failing check can hand its result straight back as
// ValidateInput's. Without a message only the focus moves; a suffix, such as a computed limit, is
// appended to the resource text.
int Refuse(QWidget *focus, unsigned message = 0, const QString &suffix = QString())
{
    focus->setFocus();
    if (message != 0) {
        if (suffix.isEmpty())
            platform::MessageService::ShowId(message, platform::MsgOk);
        else
            platform::MessageService::ShowRequest({platform::ResString(message) + suffix,
                                                   platform::MessageService::DefaultCaption(), message,
                                                   platform::MsgOk});
    }
    return 0;
}

double Scan(const QString &text)
{
    double v = 0.0;
    engval::ReadDouble(text, &v);
    return v;
}

} // namespace

// Returns 1 when the input may be stored and 0 otherwise. The checks read the text members, not
// the controls, so PullTexts has to run first.
int CTrigEnggVal::ValidateInput()
{
    PullTexts();
    if (m_strName.isEmpty())
        return Refuse(m_pName, m_bFilterMode ? 63249 : 63442);
    if (FrameText().isEmpty()) {
        if (m_bUseDatabase != 0 && m_pFrameList->count() > 0)
            return Refuse(m_pFrameList, 63443);
        // With the database in use and an empty frame list there is nothing to pick, so the dialog
        // is cancelled instead of waiting for a correction.
        if (m_bUseDatabase != 0) {
            reject();
            return 0;
        }
        return Refuse(m_pFrameIdEdit, 63223);
    }
    // A name made only of blanks passes the first empty check and is caught here, after trimming,
    // with a focus move and no message.
    m_strName = m_strName.trimmed();
    if (m_strName.isEmpty())
        return Refuse(m_pName);
    if (CAddParam::IsValidName(m_strName) == 0)
        return Refuse(m_pName, 63757);
    // Only the edits of the chosen value type must be filled, and this holds for database signals
    // too.
    if (m_nValueType == 0) {
        if (m_strSingleValue.isEmpty())
            return Refuse(m_pSingleValue);
    } else {
        if (m_strRangeLow.isEmpty())
            return Refuse(m_pRangeLow);
        if (m_strRangeHigh.isEmpty())
            return Refuse(m_pRangeHigh);
    }
    // The remaining checks concern the hand-typed signal description, which a database signal does
    // not need.
    if (m_bUseDatabase != 0)
        return 1;

    const std::pair<const QString *, QLineEdit *> required[] = {
        {&m_strResolution, m_pResolution}, {&m_strOffset, m_pOffset},       {&m_strSigLow, m_pSigLow},
        {&m_strSigHigh, m_pSigHigh},       {&m_strStartByte, m_pStartByte},
    };
    for (const auto &[text, edit] : required)
        if (text->isEmpty())
            return Refuse(edit);
    if (engval::DecimalOrZero(m_strStartByte) > 7 && SelectedProtocolText() != QLatin1String("J1850 - 1H (VPWM)"))
        return Refuse(m_pStartByte, 63131);
    if (m_strStartBit.isEmpty())
        return Refuse(m_pStartBit);
    if (engval::DecimalOrZero(m_strStartBit) > 7)
        return Refuse(m_pStartBit, 63860);
    if (m_strLength.isEmpty())
        return Refuse(m_pLength);
    if (m_strLength == QLatin1String("0") || m_strLength == QLatin1String("00"))
        return Refuse(m_pLength, 63758);

    const QString type = m_pDataType->currentText();
    const int length = engval::DecimalOrZero(m_strLength);
    if (type == QLatin1String("ASC")) {
        // Whole bytes only, eight at most: 64 passes, 12 fails on the remainder and 72 on the byte
        // count.
        if (length % 8 != 0 || length / 8 > 8)
            return Refuse(m_pLength, 63759);
    } else if (type == QLatin1String("BCD")) {
        if (length < 8 || length > 32)
            return Refuse(m_pLength, 63760);
        // Each BCD digit takes four bits, so 12 is accepted as three digits and 14 is refused.
        if (length % 4 != 0)
            return Refuse(m_pLength, 63761);
    } else if (type == QLatin1String("SNM") || type == QLatin1String("UNM")) {
        // A zero resolution would collapse every raw value onto the offset. It is replaced by 1 in
        // member and edit, yet still refused, so the user sees the new value before pressing OK
        // again.
        if (Scan(m_strResolution) == 0.0) {
            m_strResolution = QStringLiteral("1.00000000");
            m_pResolution->setText(m_strResolution);
            return Refuse(m_pResolution, 63762);
        }
        const double r = Scan(m_strResolution);
        const double o = Scan(m_strOffset);
        const double lower = Scan(m_strSigLow);
        const double upper = Scan(m_strSigHigh);
        if (length > 64)
            return Refuse(m_pLength, 63158);
        const bool signedType = type == QLatin1String("SNM");
        // Largest raw value scaled to engineering units: with length 8, resolution 0.5 and offset
        // -40 this gives 87.5 unsigned (raw 255) or 23.5 signed (raw 127).
        const double highest =
            signedType ? r * (std::ldexp(1.0, length - 1) - 1.0) + o : r * (std::ldexp(1.0, length) - 1.0) + o;
        if (upper > highest)
            return Refuse(m_pSigHigh, 63763, QString::asprintf("%f", highest));
        // The same example gives -104 signed (raw -128) and -40 unsigned, where raw 0 leaves just
        // the offset.
        const double lowest = signedType ? o - r * std::ldexp(1.0, length - 1) : o;
        if (lower < lowest)
            return Refuse(m_pSigLow, 63764, QString::asprintf("%f", lowest));
        // Equal limits are accepted.
        if (lower > upper)
            return Refuse(m_pSigLow, 63175);
    } else if (type == QLatin1String("ENM")) {
        if (length > 64)
            return Refuse(m_pLength, 63158);
    }
    return 1;
}
