#include "transmit/DbEditRules.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tft {

namespace {

bool IsThreeByteHeader(const QString &p)
{
    return p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)");
}

int HexByte(const QString &text)
{
    int v = 0;
    for (int i = 0; i < std::min<qsizetype>(2, text.size()); ++i) {
        const int d = platform::HexDigitValue(text.at(i));
        if (d < 0)
            break;
        v = v * 16 + d;
    }
    return v;
}

// The bytes of hexadecimal digits taken in pairs (blanks dropped; a trailing single digit is no byte); a character
// that is no digit counts as 0.
std::vector<uint8_t> BytesOfDigits(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    std::vector<uint8_t> bytes(size_t(digits.size() / 2));
    for (size_t b = 0; b < bytes.size(); ++b) {
        const int hi = platform::HexDigitValue(digits.at(qsizetype(2 * b)));
        const int lo = platform::HexDigitValue(digits.at(qsizetype(2 * b + 1)));
        bytes[b] = uint8_t((hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo));
    }
    return bytes;
}

bool In(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

} // namespace

QStringList FrameTypesForSubType(int subType, const QString &protocol, bool channelFound, bool tableConfigured,
                                 bool *onlyNormal)
{
    const QString normal = QStringLiteral("Normal"), wake = QStringLiteral("WakeUp");
    const QString response = QStringLiteral("Remote Response"), request = QStringLiteral("Remote Request");
    QStringList out;
    if (channelFound) {
        if (!tableConfigured)
            out = {normal};
        else if (In(subType, {3, 6}))
            out = {normal, wake};
        else if (In(subType, {16, 18, 28, 35}))
            out = {normal, response, request};
        else if (In(subType, {19, 21, 27, 34}))
            out = {normal, wake, response, request};
        else if (In(subType, {2, 17, 20, 25, 26, 32, 33, 48}))
            out = protocol == QLatin1String("LIN_1x") ? QStringList{normal} : QStringList{normal, response, request};
        else
            out = {normal};
    }
    if (onlyNormal != nullptr)
        *onlyNormal = out == QStringList{normal};
    out.sort();
    return out;
}

QString FrameTypeOfFlag(uint32_t flag, const QStringList &offered)
{
    QString wanted;
    if ((flag & 0x04) != 0)
        wanted = QStringLiteral("WakeUp");
    else if ((flag & 0x40) != 0)
        wanted = (flag & 0x8000) != 0 ? QStringLiteral("Remote Request") : QStringLiteral("Remote Response");
    if (!wanted.isEmpty() && offered.contains(wanted))
        return wanted;
    return offered.value(0);
}

QString PageText(const MuxPlace &place, uint32_t value)
{
    if (place.IsFirstByte())
        return QStringLiteral("%1").arg(value & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
    const int digits = std::max(2, (int(place.nLength) + 3) / 4);
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

EmbeddedIdOfData EmbeddedIdInData(const QString &protocol, const QString &data, const MuxPlace &place)
{
    if (!place.IsFirstByte()) {
        const std::vector<uint8_t> bytes = BytesOfDigits(data);
        uint32_t value = 0;
        if (!MuxPlaceValue(place, bytes.data(), uint32_t(bytes.size()), &value))
            value = 0;
        return {PageText(place, value).toLower(), value};
    }
    const QString head = data.left(2);
    if (head.trimmed().isEmpty())
        return {QStringLiteral("00"), 0};
    int value = HexByte(head);
    if (IsThreeByteHeader(protocol))
        value &= 0x3F;
    return {QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')), uint32_t(value)};
}

QString RowDataFromEditor(const QString &editorData, bool embedded, const QString &protocol,
                          const QString &embeddedIdText, const MuxPlace &place)
{
    QString data = editorData.toUpper();
    const qsizetype n = data.size();
    if (embedded && !place.IsFirstByte()) {
        // The page goes into the multiplexor's bits, so that the frame sent decodes as the page chosen.
        std::vector<uint8_t> bytes = BytesOfDigits(data);
        bool ok = false;
        const uint32_t page = embeddedIdText.trimmed().toUInt(&ok, 16);
        if (ok && SetMuxPlaceValue(place, bytes.data(), uint32_t(bytes.size()), page))
            for (size_t b = 0; b < bytes.size(); ++b)
                data.replace(qsizetype(2 * b), 2, QStringLiteral("%1").arg(bytes[b], 2, 16, QLatin1Char('0')).toUpper());
    } else if (embedded) {
        if (data.isEmpty())
            data = QStringLiteral("00");
        if (data.size() < 2)
            data.append(QLatin1Char('0'));
        if (IsThreeByteHeader(protocol)) {
            const int first = (HexByte(data) & 0xC0) | (HexByte(embeddedIdText) & 0x3F);
            data.replace(0, 2, QStringLiteral("%1").arg(first, 2, 16, QLatin1Char('0')).toUpper());
        } else {
            QString id = embeddedIdText.toUpper();
            while (id.size() < 2)
                id.prepend(QLatin1Char('0'));
            data.replace(0, 2, id.left(2));
        }
    }
    QString out;
    for (qsizetype i = 0; i < n; i += 2)
        out += data.mid(i, std::min<qsizetype>(2, n - i)) + QLatin1Char(' ');
    return out.trimmed();
}

uint32_t RowFlagFromEditor(const QString &protocol, uint32_t oldFlag, const QString &frameType)
{
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        return oldFlag;
    uint32_t flag = oldFlag & 0x01;
    if (frameType == QLatin1String("WakeUp"))
        flag |= 0x04;
    else if (frameType == QLatin1String("Remote Response"))
        flag |= 0x40;
    else if (frameType == QLatin1String("Remote Request"))
        flag |= 0x40 | 0x8000;
    return flag;
}

} // namespace tft
