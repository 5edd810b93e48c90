/*
 * Turns the engine's use lists into numbered text entries, each a heading followed by the source
 * lines the list has already joined. Identifiers come first, then names, then acronyms, with one
 * counter running through all three. The engine is only read, so its lists must still be filled
 * when the report is built.
 */
#include "database/convert/DuplicateReport.h"

#include "database/convert/DbMergeEngine.h"

namespace {

const char *const kProtocolNames[] = {"CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)",
                                      "J1850 - 3H (PWM)", "J1939", "LIN_1x", "LIN_2x"};
// Same order as the names above: the index is the protocol id minus 1, so both tables must change
// together.
const int kIdDigits[] = {3, 8, 2, 6, 6, 8, 2, 2};

const QString kTail = QStringLiteral(" is duplicated in the following database(s) \r\n");

} // namespace

QString MergeProtocolName(int32_t protocolId)
{
    return protocolId >= 1 && protocolId <= 8 ? QString::fromLatin1(kProtocolNames[protocolId - 1]) : QString();
}

int MergeIdDigits(int32_t protocolId)
{
    return protocolId >= 1 && protocolId <= 8 ? kIdDigits[protocolId - 1] : 0;
}

DuplicateReport BuildDuplicateReport(const CDbMergeEngine &engine, int width)
{
    DuplicateReport report;
    report.nTextWidth = width;
    int k = 0;
    const auto add = [&](const QString &heading, const QString &sources) {
        // The heading's closing line break counts in this length.
        if (heading.size() > report.nTextWidth)
            report.nTextWidth = int(heading.size());
        const QString entry = heading + sources;
        report.strText += QStringLiteral("\r\n") + entry;
        report.aEntries << entry;
        ++k;
    };
    // Reads the counter before add raises it, so the first entry is numbered 1.
    const auto number = [&] { return QString::number(k + 1) + QStringLiteral(".     "); };
    // A record starts at count 1, so any other count means the key came up again, even within one
    // source.
    for (const FrameIdUseNode &n : engine.m_aIdUses.Nodes())
        if (n.nCount != 1)
            add(number() + QStringLiteral("Frame Id ") +
                    QStringLiteral("%1").arg(n.lMsgId, MergeIdDigits(n.lProtocolId), 16, QLatin1Char('0')).toUpper() +
                    QStringLiteral(" of protocol ") + MergeProtocolName(n.lProtocolId) + kTail,
                n.strSources);
    for (const FrameNameUseNode &n : engine.m_aNameUses.Nodes())
        if (n.nCount != 1)
            add(number() + QStringLiteral("Frame Name ") + n.strName + QStringLiteral("  of protocol ") +
                    MergeProtocolName(n.lProtocolId) + kTail,
                n.strSources);
    for (const FrameAcronymUseNode &n : engine.m_aAcronymUses.Nodes())
        if (n.nCount != 1)
            add(number() + QStringLiteral("Frame Acronym ") + n.strAcronym +
                    (k == 0 ? QStringLiteral(" ") : QStringLiteral("  ")) + QStringLiteral("of protocol ") +
                    MergeProtocolName(n.lProtocolId) + kTail,
                n.strSources);
    return report;
}
