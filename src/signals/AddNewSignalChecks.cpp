#include "signals/AddNewSignalChecks.h"

#include "database/ScaledRange.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/SignalMonitorRows.h"
#include "signals/SignalStore.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace add_signal {
namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("CAddNewSignal", text);
}

const char *const kProtocols[8] = {
    "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
    "LIN_1x",    "LIN_2x"};
struct TypeName {
    const char *name;
    uint32_t code;
};
const TypeName kDataTypes[9] = {{"ASC", 2}, {"UNM", 8},  {"SFP", 4}, {"BMP", 5}, {"ENM", 6},
                                {"BLN", 9}, {"PKT", 10}, {"SNM", 3}, {"BCD", 7}};
const char *const kByteOrders[3] = {"Motorola (forward)", "Intel", "Motorola (backward)"};

bool AcronymCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '_' ||
           u == '-' || u == ':' || u == '(' || u == ')' || u == '/';
}

bool AllOf(const QString &text, const char *allowed)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            continue;
        if (u > 127 || std::strchr(allowed, char(u)) == nullptr)
            return false;
    }
    return true;
}

Failure Fail(int check, const QString &message, Field focus = Field::None, const QString &reset = QString(),
             bool selectAll = false)
{
    Failure f;
    f.nCheck = check;
    f.strMessage = message;
    f.focus = focus;
    f.strResetText = reset;
    f.bSelectAll = selectAll;
    return f;
}

QString Bound(const char *text, double bound)
{
    return Tr(text) + QLatin1Char(' ') + QString::asprintf("%f", bound);
}

bool IsJ1850OneByte(const AddNewSignalMembers &m)
{
    return m.m_nProtocol == 3;
}

// The channel: the first of the configured names that equals the chosen one.
uint32_t ChannelOfName(const QString &name)
{
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 0; c < count; ++c)
        if (g_astrChannelNames[c] == name)
            return uint32_t(c + 1);
    return 0;
}

void ReadAcronyms(const Entry &e, AddNewSignalMembers &m)
{
    m.m_strFrameAcronym = e.strFrameAcronym.trimmed();
    m.m_strSignalAcronym = e.strSignalAcronym.trimmed();
}

void ReadFrameFields(const Entry &e, AddNewSignalMembers &m)
{
    m.m_nChannel = ChannelOfName(e.strChannel);
    m.m_nProtocol = ProtocolCode(e.strProtocol);
    m.m_nDataType = DataTypeCode(e.strDataType);
    m.m_nStartByte = DecimalPrefix(e.strStartByte);
    m.m_nStartBit = DecimalPrefix(e.strStartBit);
    m.m_nLength = DecimalPrefix(e.strLength);
    m.m_dwFrameId = HexPrefix(e.strFrameId);
}

void ReadSignalFields(const Entry &e, AddNewSignalMembers &m)
{
    m.m_nByteOrder = ByteOrderCode(e.strByteOrder);
    m.m_dResolution = FloatPrefix(e.strResolution);
    m.m_dUpperLimit = FloatPrefix(e.strUpperLimit);
    m.m_dLowerLimit = FloatPrefix(e.strLowerLimit);
    m.m_dOffset = FloatPrefix(e.strOffset);
    m.m_strUnit = e.strUnit.trimmed();
}

std::optional<Failure> EmptyFields(const Entry &e)
{
    if (e.strFrameId.trimmed().isEmpty())
        return Fail(3, QCoreApplication::translate("CAddNewSignal", "Enter Frame Id."));
    if (e.strFrameAcronym.trimmed().isEmpty())
        return Fail(4, QCoreApplication::translate("CAddNewSignal", "Enter Message Acronym."));
    if (e.strSignalAcronym.trimmed().isEmpty())
        return Fail(5, QCoreApplication::translate("CAddNewSignal", "Enter Signal Acronym."));
    if (e.strStartByte.trimmed().isEmpty())
        return Fail(6, QCoreApplication::translate("CAddNewSignal", "Enter Start Byte."));
    if (e.strStartBit.trimmed().isEmpty())
        return Fail(7, QCoreApplication::translate("CAddNewSignal", "Enter Start Bit."));
    if (e.strLength.trimmed().isEmpty())
        return Fail(8, QCoreApplication::translate("CAddNewSignal", "Enter Length in bits."));
    return std::nullopt;
}

std::optional<Failure> LengthRange(const AddNewSignalMembers &m)
{
    if (IsJ1850OneByte(m)) {
        if (m.m_nLength == 0 || m.m_nLength > 80)
            return Fail(
                9, QCoreApplication::translate("CAddNewSignal", "Invalid Length in bit should be between 1 and 80."));
    } else if (m.m_nLength == 0 || m.m_nLength > 64)
        return Fail(10, QCoreApplication::translate("CAddNewSignal", "Length in bits cannot be 0 or more than 64."));
    return std::nullopt;
}

std::optional<Failure> LinIdentifier(const Entry &e, const AddNewSignalMembers &m)
{
    if ((m.m_nProtocol == 7 || m.m_nProtocol == 8) && uint16_t(HexPrefix(e.strFrameId)) > 0x3F)
        return Fail(11, QCoreApplication::translate("CAddNewSignal", "Frame Id out of Range ( 0 - 0x3f )"));
    return std::nullopt;
}

std::optional<Failure> Duplicate(const Entry &e, const AddNewSignalMembers &m)
{
    if (m.m_nChannel < 1 || m.m_nChannel > 12)
        return std::nullopt;
    const QString key = m.m_strSignalAcronym + QStringLiteral("<>") + m.m_strFrameAcronym;
    bool found = false;
    for (const ManualSignalRecord *r = TheApp().m_apManualSignalHead[m.m_nChannel - 1]; r != nullptr && !found;
         r = r->pNext) {
        if (e.bEditMode && r == e.pEditedSignal)
            continue;
        found = r->strSignalAcronym + QStringLiteral("<>") + r->strFrameAcronym == key && r->nProtocol == m.m_nProtocol;
    }
    // The database list ends with its spare, which stands for no signal.
    for (const DbSignalRecord *r = g_apDbSignalHead[m.m_nChannel - 1]; r != nullptr && r->pNext != nullptr && !found;
         r = r->pNext)
        found = r->strFrameSignalAcronym == key && r->nProtocol == m.m_nProtocol;
    if (found)
        return Fail(12, QCoreApplication::translate(
                            "CAddNewSignal", "Frame Acronym and Signal Acronym already exists in signal monitor."));
    return std::nullopt;
}

// The frame boundary by the field's real last bit: Motorola forward runs from bit b of byte B downwards, so its
// bits reach 7 - b places further than those of the other two orders.
std::optional<Failure> FrameBoundary(const AddNewSignalMembers &m)
{
    const uint64_t first =
        8ull * m.m_nStartByte + (m.m_nByteOrder == 1 ? 7u - std::min(m.m_nStartBit, 7u) : m.m_nStartBit);
    const uint64_t end = first + m.m_nLength; // one past the last bit
    const uint64_t limit = IsJ1850OneByte(m) ? 80 : 64;
    if (end > limit)
        return Fail(IsJ1850OneByte(m) ? 26 : 27,
                    QCoreApplication::translate("CAddNewSignal", "Signal Length exceeds frame boundry."));
    return std::nullopt;
}

std::optional<Failure> TypeChecks(const Entry &e, const AddNewSignalMembers &m)
{
    const uint32_t type = m.m_nDataType;
    if (type == 2 && m.m_nLength % 8 != 0)
        return Fail(13, QCoreApplication::translate("CAddNewSignal", "Length should be a multiple of 8 bits."));
    if (type == 4 && e.strUnit.trimmed().isEmpty())
        return Fail(25, QCoreApplication::translate("CAddNewSignal", "Enter Unit Description."));
    if (type != 3 && type != 8)
        return std::nullopt;
    const QString resolution = e.strResolution.trimmed();
    if (resolution.isEmpty())
        return Fail(14, QCoreApplication::translate("CAddNewSignal", "Enter Resolution"));
    if (!AllOf(resolution, "."))
        return Fail(15, QCoreApplication::translate("CAddNewSignal", "Invalid Resolution."), Field::Resolution,
                    QStringLiteral("1.00000000"));
    if (FloatPrefix(resolution) == 0.0)
        return Fail(16, QCoreApplication::translate("CAddNewSignal", "Resolution Cannot be 0."));
    struct Limit {
        const QString &text;
        int emptyCheck;
        const char *empty;
        const char *invalid;
        Field field;
    };
    const Limit limits[3] = {
        {e.strUpperLimit, 17, QT_TRANSLATE_NOOP("CAddNewSignal", "Enter Upper Limit."),
         QT_TRANSLATE_NOOP("CAddNewSignal", "Invalid Upper limit."), Field::UpperLimit},
        {e.strLowerLimit, 19, QT_TRANSLATE_NOOP("CAddNewSignal", "Enter Lower Limit."),
         QT_TRANSLATE_NOOP("CAddNewSignal", "Invalid Lower limit."), Field::LowerLimit},
        {e.strOffset, 21, QT_TRANSLATE_NOOP("CAddNewSignal", "Enter Offset value."),
         QT_TRANSLATE_NOOP("CAddNewSignal", "Invalid Offset."), Field::Offset},
    };
    for (const Limit &l : limits) {
        const QString text = l.text.trimmed();
        if (text.isEmpty())
            return Fail(l.emptyCheck, Tr(l.empty));
        if (!AllOf(text, ".-+"))
            return Fail(l.emptyCheck + 1, Tr(l.invalid), l.field, QStringLiteral("0.00000000"));
    }
    if (e.strUnit.trimmed().isEmpty())
        return Fail(23, QCoreApplication::translate("CAddNewSignal", "Enter Unit Description."));
    const double n = double(m.m_nLength), r = m.m_dResolution, o = m.m_dOffset;
    const double u = m.m_dUpperLimit, lo = m.m_dLowerLimit;
    // A negative resolution turns the raw ends around: the bounds are the smaller and the larger scaled end.
    if (type == 8) {
        const ScaledRange range = ScaleRawRange(0.0, std::pow(2.0, n) - 1.0, r, o);
        const double top = range.dHigh;
        if (u > top)
            return Fail(24, Bound(QT_TRANSLATE_NOOP("CAddNewSignal", "Upper Limit cannot exceed"), top));
        if (lo < range.dLow)
            return Fail(24, Bound(QT_TRANSLATE_NOOP("CAddNewSignal", "Lower Limit cannot be lesser than"),
                                  range.dLow));
        if (u < lo)
            return Fail(24, QCoreApplication::translate("CAddNewSignal", "Lower limit is greater than upper limit."));
    } else {
        const ScaledRange range = ScaleRawRange(-std::pow(2.0, n - 1.0), std::pow(2.0, n - 1.0) - 1.0, r, o);
        const double top = range.dHigh;
        if (u > top)
            return Fail(24, Bound(QT_TRANSLATE_NOOP("CAddNewSignal", "Upper Limit cannot exceed"), top));
        if (u < lo)
            return Fail(24, QCoreApplication::translate("CAddNewSignal", "Lower limit is greater than upper limit."));
        // The most negative value of a signed field: all but the top bit clear (the larger raw end, for a
        // negative resolution).
        const double bottom = range.dLow;
        if (lo < bottom)
            return Fail(24, Bound(QT_TRANSLATE_NOOP("CAddNewSignal", "Lower Limit cannot be lesser than"), bottom));
    }
    return std::nullopt;
}

std::optional<Failure> IdentifierRange(const Entry &e, const AddNewSignalMembers &m)
{
    const int32_t id = int32_t(HexPrefix(e.strFrameId.trimmed()));
    if (m.m_nProtocol == 1 && (id < 0 || id > 0x7FF))
        return Fail(28,
                    QCoreApplication::translate("CAddNewSignal", "Frame ID cannot be greater than 7FF for CAN - STD."));
    if (m.m_nProtocol == 2 && (id < 0 || id > 0x1FFFFFFF))
        return Fail(29, QCoreApplication::translate("CAddNewSignal",
                                                    "Frame ID cannot be greater than 1FFFFFFF for Extended CAN."));
    if (m.m_nProtocol == 6 && (id < 0 || id > 0x1FFFFFFF))
        return Fail(30,
                    QCoreApplication::translate("CAddNewSignal", "Frame ID cannot be greater than 1FFFFFFF for J1939"));
    return std::nullopt;
}

} // namespace

uint32_t ProtocolCode(const QString &name)
{
    for (int i = 0; i < 8; ++i)
        if (name == QLatin1String(kProtocols[i]))
            return uint32_t(i + 1);
    return 0;
}

uint32_t DataTypeCode(const QString &name)
{
    for (const TypeName &t : kDataTypes)
        if (name == QLatin1String(t.name))
            return t.code;
    return 0;
}

QString DataTypeName(uint32_t code)
{
    for (const TypeName &t : kDataTypes)
        if (t.code == code)
            return QLatin1String(t.name);
    return QString();
}

uint32_t ByteOrderCode(const QString &name)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kByteOrders[i]))
            return uint32_t(i + 1);
    return 0;
}

QString ByteOrderName(uint32_t code)
{
    return code >= 1 && code <= 3 ? QLatin1String(kByteOrders[code - 1]) : QString();
}

uint32_t DecimalPrefix(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    uint64_t v = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v = std::min<uint64_t>(v * 10 + uint64_t(text[i].unicode() - '0'), 0xFFFFFFFFull);
    return uint32_t(v);
}

uint32_t HexPrefix(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    uint32_t v = 0;
    for (; i < text.size(); ++i) {
        const ushort c = text[i].toUpper().unicode();
        uint32_t d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16 + d;
    }
    return v;
}

double FloatPrefix(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const double v = std::strtod(bytes.constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

uint64_t LargestRawValue(uint32_t length)
{
    if (length == 0)
        return 0;
    return length >= 64 ? ~0ull : (1ull << length) - 1;
}

std::optional<Failure> CheckForOk(const Entry &e, AddNewSignalMembers &m)
{
    for (int i = 0; i < e.strFrameAcronym.size(); ++i)
        if (!AcronymCharacter(e.strFrameAcronym[i]))
            return Fail(1,
                        QCoreApplication::translate(
                            "CAddNewSignal",
                            "Invalid character in Frame acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, "
                            "'_','-',':', '(', ')' , '/' are allowed."),
                        Field::FrameAcronym, QString(), true);
    for (int i = 0; i < e.strSignalAcronym.size(); ++i)
        if (!AcronymCharacter(e.strSignalAcronym[i]))
            return Fail(2,
                        QCoreApplication::translate(
                            "CAddNewSignal",
                            "Invalid character in Signal acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, "
                            "'_','-',':', '(', ')' , '/' are allowed."),
                        Field::SignalAcronym, QString(), true);
    ReadAcronyms(e, m);
    ReadFrameFields(e, m);
    ReadSignalFields(e, m);
    if (auto f = EmptyFields(e))
        return f;
    if (auto f = LengthRange(m))
        return f;
    if (auto f = LinIdentifier(e, m))
        return f;
    if (auto f = Duplicate(e, m))
        return f;
    if (auto f = TypeChecks(e, m))
        return f;
    if (auto f = FrameBoundary(m))
        return f;
    return IdentifierRange(e, m);
}

std::optional<Failure> CheckForInterpretations(const Entry &e, AddNewSignalMembers &m)
{
    ReadAcronyms(e, m);
    ReadFrameFields(e, m);
    // The byte order is not one of the fields read here, but the boundary follows it: the list's own order.
    m.m_nByteOrder = ByteOrderCode(e.strByteOrder);
    if (auto f = EmptyFields(e))
        return f;
    if (auto f = LengthRange(m))
        return f;
    if (auto f = Duplicate(e, m))
        return f;
    return FrameBoundary(m);
}

} // namespace add_signal
