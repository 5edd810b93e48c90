#include "transmit/PickedFrameRows.h"

#include <algorithm>

namespace tft {

namespace {

bool IsOneOf(const QString &text, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&text](const char *n) { return text == QLatin1String(n); });
}

} // namespace

uint32_t PickedFrameFlag(const QString &protocol, const QString &cardName, uint32_t frameTypeBits)
{
    uint32_t flag = 0;
    if (IsOneOf(protocol, {"CAN - STD", "J1850 - 1H (VPWM)", "LIN_1x", "LIN_2x"}))
        flag = 256;
    else if (IsOneOf(protocol, {"CAN - EXT", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939"}))
        flag = 1;
    if (IsOneOf(cardName, {"VX-CAN-SJA1000SW", "VX-CAN-SJA1000", "VX-CAN-SJA1000FT", "Single Wire CAN", "Dual Wire CAN",
                           "CAN-FD", "Fault Tolerant CAN"}))
        flag |= frameTypeBits & (0x40 | 0x8000);
    return flag;
}

RowTexts PickedFrameRow(const PickedFrame &frame, const QString &protocol, const QString &channel,
                        const QString &cardName, int position)
{
    // A byte count outside what a frame can carry (a damaged record) is held to 0..64.
    const int count = std::clamp<int32_t>(frame.nDataCount, 0, 64);
    QStringList bytes;
    for (int i = 0; i < count; ++i)
        bytes << QStringLiteral("00");
    RowTexts row;
    row[kColLineNo] = QString::number(position + 1);
    row[kColFrameId] = frame.strFrameId;
    row[kColHeaderDetails] = frame.strHeaderDetails;
    row[kColProtocol] = protocol;
    row[kColAcronym] = frame.strAcronym;
    row[kColData] = !frame.bDataBuilt ? bytes.join(QLatin1Char(' ')) : frame.bFound ? frame.strData : QString();
    row[kColChannel] = channel;
    row[kColHotKey] = QString::fromLatin1(kHotKeyTexts[0]);
    const bool periodic = frame.nRepetitionRate > 0;
    row[kColType] = periodic ? QStringLiteral("Periodic") : QStringLiteral("One Shot");
    row[kColInterval] = periodic ? QString::number(frame.nRepetitionRate) : QString();
    row[kColFlag] = QString::number(PickedFrameFlag(protocol, cardName, frame.nFrameTypeBits));
    row[kColDataCount] = frame.bFound ? QString::number(count) : QString();
    row[kColEditedManually] = QStringLiteral("0");
    row[kColAssociate] = QStringLiteral("0");
    return row;
}

int AppendPickedFrames(std::vector<RowTexts> &rows, const std::vector<PickedFrame> &frames, const QString &protocol,
                       const QString &channel, const QString &cardName)
{
    int added = 0;
    for (const PickedFrame &f : frames) {
        if (rows.size() >= size_t(kMaxRows))
            break;
        rows.push_back(PickedFrameRow(f, protocol, channel, cardName, int(rows.size())));
        ++added;
    }
    return added;
}

std::array<int, 30> CountHotKeys(const std::vector<RowTexts> &rows)
{
    std::array<int, 30> counts{};
    for (const RowTexts &r : rows)
        for (size_t k = 0; k < counts.size(); ++k)
            if (r[kColHotKey] == QLatin1String(kHotKeyTexts[k])) {
                ++counts[k];
                break;
            }
    return counts;
}

int16_t HotKeyShareLimitOf(int deviceKind, int16_t current)
{
    if (deviceKind == 1)
        return 15;
    if (deviceKind == 3)
        return 16;
    return current;
}

int SpreadHotKeys(std::vector<RowTexts> &rows, int first, std::array<int, 30> counts, int limit)
{
    int written = 0;
    for (size_t r = size_t(std::max(first, 0)); r < rows.size(); ++r) {
        for (size_t k = 0; k < counts.size(); ++k) {
            if (counts[k] >= limit)
                continue;
            rows[r][kColHotKey] = QString::fromLatin1(kHotKeyTexts[k]);
            ++counts[k];
            ++written;
            break;
        }
    }
    return written;
}

} // namespace tft
