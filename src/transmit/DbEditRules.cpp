#include "transmit/DbEditRules.h"

#include "platform/HexDigits.h"

#include <algorithm>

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

EmbeddedIdOfData EmbeddedIdInData(const QString &protocol, const QString &data)
{
    const QString head = data.left(2);
    if (head.trimmed().isEmpty())
        return {QStringLiteral("00"), 0};
    int value = HexByte(head);
    if (IsThreeByteHeader(protocol))
        value &= 0x3F;
    return {QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')), value};
}

QString RowDataFromEditor(const QString &editorData, bool embedded, const QString &protocol,
                          const QString &embeddedIdText)
{
    QString data = editorData.toUpper();
    const qsizetype n = data.size();
    if (embedded) {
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
