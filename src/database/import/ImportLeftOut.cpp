// What an import tells of the signals it could not take: the check of a Vector signal's fields and the text the
// end of an import (the import commands' last message, the headless import's output) gives the count in.
#include "database/import/ImportModel.h"

#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

const char *VectorSignalFieldProblem(int32_t length, int32_t startBit, double factor, double offset, double minimum,
                                     double maximum)
{
    // The largest frame holds 64 bytes; a value is read into 64 bits.
    constexpr int32_t kMaxLength = 64;
    constexpr int32_t kMaxStartBit = 64 * 8 - 1;
    if (length < 1 || length > kMaxLength)
        return "its length is not 1 to 64 bits";
    if (startBit < 0 || startBit > kMaxStartBit)
        return "its start bit is not 0 to 511";
    return ScalingProblem(factor, offset, minimum, maximum);
}

const char *ScalingProblem(double factor, double offset, double minimum, double maximum)
{
    if (!std::isfinite(factor) || !std::isfinite(offset))
        return "its factor or offset is not a finite number";
    // An infinite limit bounds nothing (the signal's own range holds), but a limit that is no number at all would
    // make the stored limits none.
    if (std::isnan(minimum) || std::isnan(maximum))
        return "its minimum or maximum is not a number";
    return nullptr;
}

QString LeftOutEntry(uint32_t identifier, const QString &name, const QString &why)
{
    return QStringLiteral("0x") + QString::number(identifier, 16).toUpper() + QLatin1Char(' ') + name +
           QStringLiteral(" (") + why + QLatin1Char(')');
}

void KeepFirstValueTexts(std::vector<ImportValueNode> &values, uint32_t frameId, const QString &signalName,
                         ImportLeftOutSignals &leftOut, bool counted)
{
    // The first text of each value, by value: one look-up per value, so that a value line of many thousand pairs
    // reads in time that grows with its pairs (a look back over those kept grows with their square). The values
    // are whole numbers, so equal values have equal keys.
    std::unordered_map<double, size_t> firstOf;
    firstOf.reserve(values.size());
    size_t kept = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const auto [first, isNew] = firstOf.try_emplace(values[i].dValue, kept);
        if (!isNew) {
            if (counted)
                leftOut.LeftOutWith(kItemValue);
            leftOut.Name(LeftOutEntry(frameId,
                                      signalName + QLatin1Char(' ') + QString::number(values[i].dValue, 'f', 0) +
                                          QStringLiteral(" \"") + values[i].strText + QLatin1Char('"'),
                                      QStringLiteral("the value has the text \"%1\" already")
                                          .arg(values[first->second].strText)));
            continue;
        }
        if (kept != i)
            values[kept] = std::move(values[i]);
        ++kept;
    }
    values.resize(kept);
}

QString LeftOutSignalsText(const ImportLeftOutSignals &leftOut, bool logWritten)
{
    if (!leftOut.Any())
        return {};
    QStringList parts;
    if (leftOut.nFrames > 0)
        parts << platform::ResString(64834).arg(leftOut.nFrames);
    if (leftOut.Total() > 0) {
        parts << platform::ResString(64831)
                     .arg(leftOut.Total())
                     .arg(leftOut.nByteOrder)
                     .arg(leftOut.nFields)
                     .arg(leftOut.nDuplicate);
    }
    if (!leftOut.astrNamed.isEmpty()) {
        QStringList shown = leftOut.astrNamed.mid(0, 10);
        if (leftOut.astrNamed.size() > 10)
            shown.append(QStringLiteral("..."));
        parts << platform::ResString(64842).arg(leftOut.astrNamed.size()).arg(shown.join(QStringLiteral(", ")));
    }
    if (logWritten && (leftOut.Total() > 0 || !leftOut.astrNamed.isEmpty()))
        parts << platform::ResString(64832);
    return parts.join(QLatin1Char(' '));
}

namespace {
// The first ten entries of a list of what was left out, in the message of that list.
void ReportLeftOut(unsigned stringId, const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    QStringList shown = entries.mid(0, 10);
    if (entries.size() > 10)
        shown.append(QStringLiteral("..."));
    platform::MessageService::ShowRequest(
        {platform::ResString(stringId).arg(shown.join(QStringLiteral(", "))), QString(), stringId, platform::MsgOk});
}
} // namespace

void ReportFramesLeftOut(const QStringList &entries)
{
    ReportLeftOut(64833, entries);
}

void ReportValuesLeftOut(const QStringList &entries)
{
    ReportLeftOut(64840, entries);
}
