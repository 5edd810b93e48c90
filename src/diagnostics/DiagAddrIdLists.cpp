// The per-channel lists of diagnostic address identifiers and their two INI forms, [DEFAULT_ADDR_ID] (written and
// read) and [DEFAULT_ADDR_LIST] (read only).
#include "diagnostics/DiagGlobalsMgr.h"

#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/PrivateProfile.h"

#include <algorithm>

namespace {

// The position in this table is the channel index of m_apAddrEntries, and both INI sections use
// the same keys, so the order must not change.
const char *const kChannelKeys[12] = {"CHANNEL_ONE",  "CHANNEL_TWO", "CHANNEL_THREE",  "CHANNEL_FOUR",
                                      "CHANNEL_FIVE", "CHANNEL_SIX", "CHANNEL_SEVEN",  "CHANNEL_EIGHT",
                                      "CHANNEL_NINE", "CHANNEL_TEN", "CHANNEL_ELEVEN", "CHANNEL_TWELVE"};

struct DefaultEntry {
    // 1 to 4; SetKindTexts decides from it which text receives the identifier.
    uint32_t kind;
    const char *protocol;
    const char *idText;
    const char *name;
};
// Each channel without entries of its own gets all eight, in this order, whatever its protocol.
const DefaultEntry kDefaults[8] = {
    {4, "CAN - STD", "243", "DefaultID"},
    {1, "CAN - STD", "101", "DefaultID"},
    {2, "CAN - STD", "643", "USDT"},
    {3, "CAN - STD", "543", "UUDT"},
    {4, "CAN - EXT", "18DA10F1", "DefaultID"},
    {1, "CAN - EXT", "18DB33F1", "DefaultID"},
    {1, "J1850 - 3H (VPWM)", "686AF1", "DefaultID"},
    {1, "J1850 - 3H (PWM)", "616AF1", "DefaultID"},
};

// The protocol code of a name of the shared protocol table (1 to 8), 0 for any other name.
int TableProtocolCode(const QString &name)
{
    // The first matching code wins. The range is the same one the loader accepts when it turns a
    // code back into a name.
    for (int code = 1; code <= 8; ++code) {
        if (COzmSFPMgr::GetInstance()->GetProtocolName(code) == name)
            return code;
    }
    return 0;
}

// Splits off the text up to the next blank; the rest is trimmed.
QString TakeField(QString &rest)
{
    // Expects rest without leading blanks, and trims again after each cut, so a run of blanks
    // yields no empty fields. "4 1 243 My ECU" gives "4", "1" and "243" and leaves "My ECU". Once
    // the text is used up, each further call returns an empty field.
    const int blank = rest.indexOf(QLatin1Char(' '));
    QString field;
    if (blank < 0) {
        field = rest;
        rest.clear();
    } else {
        field = rest.left(blank);
        rest = rest.mid(blank + 1).trimmed();
    }
    return field;
}

QStringList Items(const QString &value)
{
    // Skipping empty parts means that a trailing or doubled comma adds no item. A name cannot
    // contain a comma, as it would be split here.
    return value.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// A whole decimal number; false when the text is not one.
bool ParseDecimal(const QString &text, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // The target is written on success only; the loader relies on this to carry the previous kind
    // over.
    if (ok)
        *out = v;
    return ok;
}

// An item is a disabled entry when one of its fields is exactly "FALSE" (a name such as "FALSESTART" is none).
bool HasFalseField(const QString &item)
{
    const QStringList fields = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return fields.contains(QLatin1String("FALSE"));
}

bool IsKnownKind(int kind)
{
    return kind >= 1 && kind <= 4;
}

uint32_t LeadingHex(const QString &text)
{
    uint32_t v = 0;
    platform::ScanHexX(text, &v);
    return v;
}

} // namespace

void CDiagGlobalsMgr::FreeAddrIdLists()
{
    // The reference lets the loop leave each channel's head null, so the lists can be filled again
    // at once. The successor is read before its entry is deleted.
    for (DiagAddrEntry *&head : m_apAddrEntries) {
        while (head != nullptr) {
            DiagAddrEntry *next = head->next;
            delete head;
            head = next;
        }
    }
    // The cursor may still point to a deleted entry, so it is cleared as well.
    m_pCurAddrEntry = nullptr;
}

namespace {
DiagAddrEntry *Append(CDiagGlobalsMgr *d, int channelIndex)
{
    auto *e = new DiagAddrEntry;
    // The index must already be in range. The shared cursor m_pCurAddrEntry is used for the walk
    // to the tail and is left on the new entry, so a caller in the middle of its own walk with it
    // would lose its place.
    if (d->m_apAddrEntries[channelIndex] == nullptr) {
        d->m_apAddrEntries[channelIndex] = e;
    } else {
        d->m_pCurAddrEntry = d->m_apAddrEntries[channelIndex];
        while (d->m_pCurAddrEntry->next != nullptr)
            d->m_pCurAddrEntry = d->m_pCurAddrEntry->next;
        d->m_pCurAddrEntry->next = e;
    }
    d->m_pCurAddrEntry = e;
    return e;
}

// The kind-specific texts: the identifier goes to the text of its kind, the other two get "0". A kind outside
// 1 to 4 keeps the identifier in none of them (all "0").
void SetKindTexts(DiagAddrEntry *e, uint32_t kind, const QString &id)
{
    const QString zero = QStringLiteral("0");
    e->kind = kind;
    e->functionalIdText = kind == 1 ? id : zero;
    e->usdtIdText = kind == 2 ? id : zero;
    // Kinds 3 and 4 share one text, so only the kind field tells them apart.
    e->uudtOrPhysicalIdText = (kind == 3 || kind == 4) ? id : zero;
}
} // namespace

void CDiagGlobalsMgr::AddAddrIdEntry(int channelIndex, uint32_t kind, const QString &protocol, const QString &idText,
                                     const QString &name)
{
    // An entry without an identifier or a name is dropped silently. An item of the INI file with
    // too few fields ends here, since its missing fields come out empty.
    if (channelIndex < 0 || channelIndex >= kChannels || name.isEmpty() || idText.isEmpty())
        return;
    DiagAddrEntry *e = Append(this, channelIndex);
    e->protocol = protocol;
    SetKindTexts(e, kind, idText);
    e->idText = idText;
    e->name = e->displayName = name;
    e->enabled = 1;
}

void CDiagGlobalsMgr::AddAddrListEntry(int channelIndex, const QString &kindText, const QString &protocol,
                                       const QString &kindIdText, const QString &name, const QString &idText,
                                       const QString &displayName, uint32_t enabled)
{
    if (channelIndex < 0 || channelIndex >= kChannels)
        return;
    // The text must be exactly one of "1" to "4"; "01" or any other text leaves kind 0, and the
    // identifier then goes to none of the kind texts.
    uint32_t kind = 0;
    for (uint32_t k = 1; k <= 4; ++k) {
        if (kindText == QString::number(k))
            kind = k;
    }
    DiagAddrEntry *e = Append(this, channelIndex);
    e->protocol = protocol;
    SetKindTexts(e, kind, kindIdText);
    e->name = name;
    e->idText = idText;
    e->displayName = displayName;
    e->enabled = enabled;
}

void CDiagGlobalsMgr::BuildDefaultAddrIds()
{
    for (int c = 0; c < kChannels; ++c) {
        // Channels that already have entries keep them, so calling this again adds nothing.
        if (m_apAddrEntries[c] != nullptr)
            continue;
        for (const DefaultEntry &d : kDefaults)
            AddAddrIdEntry(c, d.kind, QString::fromLatin1(d.protocol), QString::fromLatin1(d.idText),
                           QString::fromLatin1(d.name));
    }
}

void CDiagGlobalsMgr::LoadAddrIdLists(const QString &iniPath)
{
    const platform::PrivateProfile ini(iniPath);
    const QString sectionId = QStringLiteral("DEFAULT_ADDR_ID");
    const QString sectionList = QStringLiteral("DEFAULT_ADDR_LIST");
    // Both passes below append, so without this a second load would double the entries.
    FreeAddrIdLists();
    for (int list : {0, 1, 2, 5, 6, 7})
        m_aIdTextLists[list].clear();

    // A kind or protocol that does not parse keeps the one of the item before (across keys too).
    int kind = 0;
    QString protocol;
    for (int c = 0; c < kChannels; ++c) {
        // A missing key yields a blank that trims to nothing, so a missing and a blank key are
        // treated alike: the channel gets the defaults.
        const QString value =
            ini.GetString(sectionId, QString::fromLatin1(kChannelKeys[c]), QStringLiteral(" "), 15000).trimmed();
        if (value.isEmpty()) {
            for (const DefaultEntry &d : kDefaults)
                AddAddrIdEntry(c, d.kind, QString::fromLatin1(d.protocol), QString::fromLatin1(d.idText),
                               QString::fromLatin1(d.name));
            continue;
        }
        for (const QString &raw : Items(value)) {
            QString rest = raw.trimmed();
            // Tested before any field is parsed, so a disabled item does not pass its kind or
            // protocol on to the next one.
            if (HasFalseField(rest))
                continue;
            ParseDecimal(TakeField(rest), &kind);
            int code = 0;
            // Both fields are taken off even if they do not parse, which keeps the following ones
            // in place. A code outside 1 to 8 leaves the protocol of the item before.
            if (ParseDecimal(TakeField(rest), &code) && code >= 1 && code <= 8)
                protocol = COzmSFPMgr::GetInstance()->GetProtocolName(code);
            // What remains after the identifier is the name, which may therefore contain blanks.
            const QString idText = TakeField(rest);
            // An item of another kind than the four has no list to be offered in: it is dropped.
            if (IsKnownKind(kind))
                AddAddrIdEntry(c, uint32_t(kind), protocol, idText, rest);
        }
    }

    for (int c = 0; c < kChannels; ++c) {
        const QString value =
            ini.GetString(sectionList, QString::fromLatin1(kChannelKeys[c]), QStringLiteral(" "), 15000).trimmed();
        // This section has no defaults. Its items go behind the entries the first pass made for
        // the same channel.
        if (value.isEmpty())
            continue;
        for (const QString &raw : Items(value)) {
            QString rest = raw.trimmed();
            // Only the first channel drops disabled items; on the others they are loaded as
            // entries with enabled 0.
            if (c == 0 && HasFalseField(rest))
                continue;
            const QString kindText = TakeField(rest);
            int code = 0;
            if (ParseDecimal(TakeField(rest), &code) && code >= 1 && code <= 8)
                protocol = COzmSFPMgr::GetInstance()->GetProtocolName(code);
            const QString functionalId = TakeField(rest);
            const QString usdtId = TakeField(rest);
            const QString name = TakeField(rest);
            const QString uudtOrPhysicalId = TakeField(rest);
            const QString idText = TakeField(rest);
            const QString displayName = TakeField(rest);
            // Anything other than exactly "FALSE" after the eight fields, nothing included, means
            // enabled.
            const uint32_t enabled = rest == QLatin1String("FALSE") ? 0 : 1;
            // Of the three identifiers in an item the one belonging to its kind is used. "2 1 0
            // 643 USDT 0 643 ECU TRUE" has kind 2, so the fourth field, 643, is passed on.
            const QString kindId = kindText == QLatin1String("1")   ? functionalId
                                   : kindText == QLatin1String("2") ? usdtId
                                                                    : uudtOrPhysicalId;
            int kindNumber = 0;
            // The length test refuses texts such as "01", which parse as a number but which
            // AddAddrListEntry would not recognise as a kind.
            if (kindText.size() == 1 && ParseDecimal(kindText, &kindNumber) && IsKnownKind(kindNumber))
                AddAddrListEntry(c, kindText, protocol, kindId, name, idText, displayName, enabled);
        }
    }

    // Block 0 and the first response range from identifier text list 0.
    uint32_t low = 0, high = 0, size = 1;
    const QStringList &texts = m_aIdTextLists[0];
    if (texts.size() == 1) {
        low = high = LeadingHex(texts.first());
    } else if (!texts.isEmpty()) {
        low = UINT32_MAX;
        for (const QString &t : texts) {
            const uint32_t v = LeadingHex(t);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        size = high - low + 1;
    } else {
        size = 1; // high - low + 1 of an empty list
    }
    m_aIdBlock[0][0] = size;
    m_aIdBlock[0][1] = m_nPhyslAddr;
    m_aIdBlock[0][2] = low;
    m_aIdBlock[0][3] = low;
    m_nRespIdRangeFirst = low;
    m_nRespIdRangeLast = high;
}

void CDiagGlobalsMgr::SaveAddrIdLists(const QString &iniPath)
{
    const platform::PrivateProfile ini(iniPath);
    for (int c = 0; c < kChannels; ++c) {
        QString text;
        // The walk uses the shared cursor, which is null after the save.
        for (m_pCurAddrEntry = m_apAddrEntries[c]; m_pCurAddrEntry != nullptr;
             m_pCurAddrEntry = m_pCurAddrEntry->next) {
            const DiagAddrEntry *e = m_pCurAddrEntry;
            // Disabled entries are left out of the text and so are gone from this section after a
            // save.
            if (e->enabled == 0)
                continue;
            text += QString::number(e->kind);
            if (const int code = TableProtocolCode(e->protocol); code != 0)
                text += QLatin1Char(' ') + QString::number(code);
            // The display name goes last because the loader takes the rest of an item as the name,
            // blanks included. With protocol code 1 an item reads "4 1 243 DefaultID,". An entry
            // whose name and display name differ comes back with the display name as both.
            text += QLatin1Char(' ') + e->idText + QLatin1Char(' ') + e->displayName + QLatin1Char(',');
        }
        // Removes the comma after the last item and does nothing to an empty text. A channel
        // without enabled entries is written empty, and the next load gives it the defaults.
        text.chop(1);
        ini.WriteString(QStringLiteral("DEFAULT_ADDR_ID"), QString::fromLatin1(kChannelKeys[c]), text);
    }
}
