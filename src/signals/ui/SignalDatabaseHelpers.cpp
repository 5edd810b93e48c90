/*
 * Reads signal databases by channel and supplies the texts, protocol lists and combo box handling
 * that the dialog's controls share. Channels run from 1 to 12 and index the per-channel tables as
 * channel - 1, and a channel outside that range gives an empty result before a table is touched.
 * Query remembers the text of the fault it told last, and that text is shared by all callers until
 * ForgetReportedError clears it.
 */
#include "signals/ui/SignalDatabaseHelpers.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "signals/SignalStore.h"

#include <QComboBox>
#include <QListWidget>

namespace signal_select {

namespace {
QString s_lastError; // a database fault is told once, not at every read that meets it
} // namespace

void ForgetReportedError()
{
    // The text outlives the dialog, so without this a fault that comes back in the next run would
    // stay silent.
    s_lastError.clear();
}

Rows Query(uint32_t channel, const char *table, const QStringList &columns, const char *filter,
           const QVariantList &values)
{
    if (channel < 1 || channel > 12)
        return {};
    try {
        CTableQuery q(QString::fromLatin1(CDbMgr::kSlotDsnNames[channel - 1]), QString::fromLatin1(table), columns);
        if (filter != nullptr)
            q.m_strFilter = QString::fromLatin1(filter);
        q.m_filterParams = values;
        q.ReadAll();
        return q.m_aRows;
    } catch (const CDBException &e) {
        // Just the last text is kept: faults A, A, B, A show three messages. A read that succeeds
        // in between does not clear it.
        if (e.m_strError != s_lastError) {
            s_lastError = e.m_strError;
            platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        }
        return {};
    }
}

// A value that is null or no number reads as 0, so a caller cannot tell it from a stored 0.
qlonglong N(const QVariant &v)
{
    return v.toLongLong();
}

namespace {
template <typename Text>
int SortedIndex(int count, Text textAt, const QString &text)
{
    int i = 0;
    // Equal texts are stepped over, so "abc" goes to row 1 of {"ABC", "abd"}. The scan stops at
    // the first greater text and so relies on the list being sorted already.
    while (i < count && QString::compare(textAt(i), text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}
} // namespace

int AddSorted(QComboBox *combo, const QString &text)
{
    const int at = SortedIndex(
        combo->count(), [combo](int i) { return combo->itemText(i); }, text);
    combo->insertItem(at, text);
    // The row is good until another text is inserted at or above it.
    return at;
}

int AddSorted(QListWidget *list, const QString &text)
{
    const int at = SortedIndex(
        list->count(), [list](int i) { return list->item(i)->text(); }, text);
    list->insertItem(at, text);
    return at;
}

bool SelectString(QComboBox *combo, const QString &prefix)
{
    // The topmost match wins: in a list built with AddSorted, the prefix "speed" selects "Speed"
    // before "SpeedLimit".
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return true;
        }
    return false;
}

QString FrameIdText(uint32_t protocol, qlonglong id)
{
    // The width is a minimum and nothing is cut off: id 26 gives "01A" for protocol 1 and
    // "0000001A" for protocol 2, while a negative id turns into its 16-digit unsigned form.
    int width = 0;
    switch (protocol) {
    case 1: width = 3; break;
    case 2:
    case 6: width = 8; break;
    case 4:
    case 5: width = 6; break;
    default: width = 2; break;
    }
    return QStringLiteral("%1").arg(qulonglong(id), width, 16, QLatin1Char('0')).toUpper();
}

uint32_t ProtocolCode(const QString &name)
{
    return SignalProtocolCode(name);
}

QStringList ProtocolsOfChannel(uint32_t channel)
{
    if (channel < 1 || channel > 12)
        return {};
    const QString card = TheApp().m_astrCardTypeName[channel - 1];
    static const QStringList can = {"VX-CAN-82527SW", "VX-CAN-82527",     "VX-CAN-SJA1000SW",
                                    "VX-CAN-SJA1000", "VX-CAN-SJA1000FT", "Single Wire CAN",
                                    "Dual Wire CAN",  "CAN-FD",           "Fault Tolerant CAN"};
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Modes 1 and 3 name a protocol; in another mode the card offers none, just like a card name
    // that is not known here.
    const auto j1850 = [](uint32_t mode) -> QStringList {
        if (mode == 1)
            return {QStringLiteral("J1850 - 1H (VPWM)")};
        if (mode == 3)
            return {QStringLiteral("J1850 - 3H (VPWM)")};
        return {};
    };
    if (can.contains(card))
        return {QStringLiteral("CAN - STD"), QStringLiteral("CAN - EXT"), QStringLiteral("J1939")};
    if (card == QLatin1String("VX-HBCC"))
        return {QStringLiteral("J1850 - 3H (PWM)")};
    if (card == QLatin1String("VX-DLC") || card == QLatin1String("VN-BDLC"))
        return j1850(g->m_anVpwmHeaderMode[channel - 1]);
    if (card == QLatin1String("VX-DCX"))
        return j1850(g->m_anDcxHeaderMode[channel - 1]);
    if (card == QLatin1String("VX-LIN-08"))
        return {QStringLiteral("LIN_1x")};
    if (card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN"))
        return {QStringLiteral("LIN_2x")};
    return {};
}

bool IsCanProtocol(uint32_t code)
{
    return code == 1 || code == 2 || code == 6;
}

// These are the codes to which FrameIdText gives more than two digits, so a new code with ids has
// to be added in both places.
bool HasEmbeddedIds(uint32_t code)
{
    return IsCanProtocol(code) || code == 4 || code == 5;
}

uint32_t HexValue(const QString &text)
{
    // Text that is no hexadecimal number, or one beyond 32 bits, gives 0: " 1a " reads as 26,
    // "xyz" and "1FFFFFFFF" as 0.
    return text.trimmed().toUInt(nullptr, 16);
}

} // namespace signal_select
