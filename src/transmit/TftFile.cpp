#include "transmit/TftFile.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/ResString.h"
#include "transmit/AssocFrameList.h"
#include "transmit/FrameDataFromDatabase.h"

#include <algorithm>

namespace tft {

namespace {

constexpr int kOldRowTexts = 11;
constexpr unsigned kMsgCorrupted = 7;
constexpr unsigned kMsgTooManyRows = 63303;
constexpr unsigned kMsgTruncated = 64910;
// The ranges of the associated-frame fields as the data store holds them (the dialog allows no more).
constexpr uint32_t kMaxAssocChannel = 12;
constexpr uint32_t kMaxAssocDelayMs = 30000;

void WriteEntry(platform::ArchiveWriter &ar, const AssocEntryData &e)
{
    ar.WriteU32(e.nChannel);
    ar.WriteString(e.strData);
    ar.WriteU32(e.nDataCount);
    ar.WriteString(e.strReserved);
    ar.WriteString(e.strFrameId);
    ar.WriteString(e.strFrameName);
    ar.WriteU32(e.nReserved);
    ar.WriteString(e.strProtocol);
    ar.WriteU32(e.nDelayMs);
}

AssocEntryData EntryOf(const AssocFrameNode &n)
{
    AssocEntryData d;
    d.nChannel = uint32_t(n.m_nChannel);
    d.strData = n.m_strData;
    d.nDataCount = uint32_t(n.m_nDataCount);
    d.strReserved = n.m_strReserved;
    d.strFrameId = n.m_strFrameId;
    d.strFrameName = n.m_strFrameName;
    d.nReserved = uint32_t(n.m_nReserved);
    d.strProtocol = n.m_strProtocol;
    d.nDelayMs = uint32_t(n.m_nDelayMs);
    return d;
}

// The block of one channel. A list that was never built is written in its start-up shape, so that the block
// keeps its fixed size.
void WriteAssocChannel(platform::ArchiveWriter &ar, int channel)
{
    const AssocFrameHeader *head = AssocFrameList::Header(channel);
    ar.WriteU32(head != nullptr ? head->m_nChannel : uint32_t(channel));
    const AssocFrameNode *n = head != nullptr ? head->m_pFirst : nullptr;
    for (int k = 0; k < kAssocEntriesPerChannel; ++k) {
        AssocEntryData d;
        if (n != nullptr) {
            d = EntryOf(*n);
            n = n->m_pNext;
        } else {
            d.strProtocol = QString::fromLatin1(kAssocProtocolSlots[k]);
        }
        WriteEntry(ar, d);
    }
}

AssocEntryData ReadEntry(platform::ArchiveReader &ar)
{
    AssocEntryData e;
    e.nChannel = ar.ReadU32();
    e.strData = ar.ReadString();
    e.nDataCount = ar.ReadU32();
    e.strReserved = ar.ReadString();
    e.strFrameId = ar.ReadString();
    e.strFrameName = ar.ReadString();
    e.nReserved = ar.ReadU32();
    e.strProtocol = ar.ReadString();
    e.nDelayMs = ar.ReadU32();
    return e;
}

// The entry's numbers fit the store's fields: the channel of the association (0 while not configured), a data
// count of the frame bytes a row can hold and a delay the dialog allows. The second number is carried bit for bit.
bool EntryFits(const AssocEntryData &e)
{
    return e.nChannel <= kMaxAssocChannel && e.nDataCount <= uint32_t(kMaxFrameBytes) && e.nDelayMs <= kMaxAssocDelayMs;
}

// A ver3 row as the view shows it: LIN protocol texts of older writers renamed, the channel number turned into its
// name. Every other text is taken as it stands (a J1850 PWM row keeps all its data bytes: the sending takes seven of
// eight by its count), so that a table saves back as it was read.
RowTexts ViewRowOfVer3(RowTexts r)
{
    QString &protocol = r[kColProtocol];
    if (protocol == QLatin1String("LIN2"))
        protocol = QStringLiteral("LIN_2x");
    else if (protocol == QLatin1String("LIN"))
        protocol = QStringLiteral("LIN_1x");
    if (!r[kColChannel].isEmpty())
        r[kColChannel] = ChannelNameOfNumberText(r[kColChannel]);
    return r;
}

// An eleven-text row of the two oldest forms in the view's fifteen columns.
RowTexts ViewRowOfOld(const QString *t, bool versionLess)
{
    RowTexts r;
    r[kColLineNo] = t[0];
    r[kColFrameId] = t[1];
    r[kColProtocol] = t[1].size() == 3 ? QStringLiteral("CAN - STD") : QStringLiteral("CAN - EXT");
    r[kColAcronym] = t[2];
    r[kColData] = t[3];
    const QString &channel = t[4];
    if (versionLess) {
        const int n = channel == QLatin1String("LS CAN") ? 3 : channel == QLatin1String("MS CAN") ? 2 : 1;
        r[kColChannel] = g_astrChannelNames[n - 1];
    } else if (!channel.isEmpty()) {
        bool ok = false;
        const int n = channel.toInt(&ok);
        if (ok && n >= 1 && n <= 12 && channel == QString::number(n))
            r[kColChannel] = g_astrChannelNames[n - 1];
    }
    r[kColHotKey] = t[5];
    r[kColType] = t[6];
    r[kColInterval] = t[7];
    r[kColFlag] = t[8];
    r[kColDataCount] = t[9];
    r[kColEditedManually] = t[10];
    r[kColAssociate] = QStringLiteral("0");
    return r;
}

void ReadOldRows(platform::ArchiveReader &ar, FileLoad &load, bool versionLess)
{
    const uint32_t count = ar.ReadU32();
    if (count > uint32_t(kMaxRows)) {
        load.nRowCount = int32_t(std::min<uint32_t>(count, uint32_t(INT32_MAX)));
        load.status = LoadStatus::TooManyRows;
        return;
    }
    load.nRowCount = int32_t(count);
    QString texts[kOldRowTexts];
    for (int32_t row = 0; row < load.nRowCount; ++row) {
        const qint64 at = ar.Position();
        for (QString &t : texts)
            t = ar.ReadString();
        // A row without its line number is refused as in the current form: taken, it would be saved into a file
        // that the program no longer opens.
        if (texts[0].isEmpty()) {
            load.status = LoadStatus::Corrupted;
            load.nFailOffset = at;
            load.rows.clear();
            return;
        }
        load.rows.push_back(ViewRowOfOld(texts, versionLess));
    }
    if (!versionLess && load.rows.empty())
        load.status = LoadStatus::NoRows;
}

void ReadVer3Rows(platform::ArchiveReader &ar, FileLoad &load)
{
    const qint64 countAt = ar.Position();
    const uint32_t count = ar.ReadU32();
    // A count of 2^31 or more is no count of rows at all: the file is damaged there.
    if (count > uint32_t(INT32_MAX)) {
        load.status = LoadStatus::Corrupted;
        load.nFailOffset = countAt;
        return;
    }
    load.nRowCount = int32_t(count);
    if (load.nRowCount > kMaxRows) {
        load.status = LoadStatus::TooManyRows;
        return;
    }
    for (int32_t row = 0; row < load.nRowCount; ++row) {
        RowTexts r;
        for (int c = 0; c < kColumnCount; ++c) {
            const qint64 at = ar.Position();
            r[size_t(c)] = ar.ReadString();
            if (c == kColLineNo && r[size_t(c)].isEmpty()) {
                load.status = LoadStatus::Corrupted;
                load.nFailOffset = at;
                return;
            }
        }
        load.rows.push_back(ViewRowOfVer3(r));
    }
}

void ReadAssocBlock(platform::ArchiveReader &ar, FileLoad &load)
{
    try {
        for (int c = 0; c < 12; ++c) {
            AssocChannelData ch;
            ch.nHeadChannel = ar.ReadU32();
            for (AssocEntryData &e : ch.aEntries) {
                e = ReadEntry(ar);
                // A number beyond its field is a damaged block: it is refused as a cut one is.
                if (!EntryFits(e))
                    return;
            }
            load.assoc.push_back(ch);
        }
        load.bAssocComplete = true;
    } catch (const platform::ArchiveException &) {
        load.bAssocComplete = false; // every table written without the block ends here
    }
}

FileLoad ReadVersionLess(const QByteArray &bytes)
{
    FileLoad load;
    load.form = FileForm::VersionLess;
    platform::ArchiveReader ar(bytes);
    try {
        ReadOldRows(ar, load, true);
    } catch (const platform::ArchiveException &e) {
        load.status = LoadStatus::Truncated;
        load.nFailOffset = e.offset();
        load.rows.clear();
    }
    return load;
}

} // namespace

QByteArray WriteTableFile(const std::vector<RowTexts> &storedRows, bool withAssociations)
{
    platform::ArchiveWriter ar;
    ar.WriteString(u"ver3.01");
    ar.WriteU32(uint32_t(storedRows.size()));
    for (const RowTexts &r : storedRows)
        for (const QString &t : r)
            ar.WriteString(t);
    if (withAssociations)
        for (int c = 0; c < 12; ++c)
            WriteAssocChannel(ar, c + 1);
    return ar.Take();
}

FileLoad ReadTableFile(const QByteArray &bytes)
{
    platform::ArchiveReader ar(bytes);
    QString version;
    try {
        version = ar.ReadString().trimmed();
    } catch (const platform::ArchiveException &) {
        return ReadVersionLess(bytes); // no version text at all: the oldest form begins with its count
    }
    FileLoad load;
    if (version == QLatin1String("ver2.1.1"))
        load.form = FileForm::Ver211;
    else if (version == QLatin1String("ver3.0.0"))
        load.form = FileForm::Ver300;
    else if (version == QLatin1String("ver3.01"))
        load.form = FileForm::Ver301;
    else
        return ReadVersionLess(bytes);
    try {
        if (load.form == FileForm::Ver211)
            ReadOldRows(ar, load, false);
        else
            ReadVer3Rows(ar, load);
    } catch (const platform::ArchiveException &e) {
        load.status = LoadStatus::Truncated;
        load.nFailOffset = e.offset();
    }
    if (load.status != LoadStatus::Ok) {
        load.rows.clear();
        return load;
    }
    if (load.form == FileForm::Ver301)
        ReadAssocBlock(ar, load);
    return load;
}

QString LoadMessage(const FileLoad &load, const QString &path)
{
    switch (load.status) {
    case LoadStatus::Ok: return QString();
    case LoadStatus::NoRows:
    case LoadStatus::Corrupted: return platform::ResString(kMsgCorrupted);
    case LoadStatus::TooManyRows: return platform::ResString(kMsgTooManyRows);
    case LoadStatus::Truncated: return platform::ResString(kMsgTruncated).arg(path);
    }
    return QString();
}

void ClearAssociationChannels(int channelCount)
{
    if (channelCount >= kChannelCount) {
        AssocFrameList::ClearAll();
        return;
    }
    for (int c = 1; c <= channelCount; ++c)
        if (AssocFrameHeader *head = AssocFrameList::Header(c))
            for (AssocFrameNode *n = head->m_pFirst; n != nullptr; n = n->m_pNext)
                n->m_nChannel = 0;
}

void ApplyAssociations(const FileLoad &load)
{
    switch (load.form) {
    case FileForm::Ver301:
        for (size_t c = 0; c < load.assoc.size() && c < size_t(kChannelCount); ++c) {
            AssocFrameHeader *head = AssocFrameList::Header(int(c) + 1);
            if (head == nullptr)
                continue;
            const AssocChannelData &ch = load.assoc[c];
            head->m_nChannel = ch.nHeadChannel;
            AssocFrameNode *n = head->m_pFirst;
            for (size_t k = 0; k < ch.aEntries.size() && n != nullptr; ++k, n = n->m_pNext) {
                const AssocEntryData &d = ch.aEntries[k];
                n->m_nChannel = int32_t(d.nChannel); // within 0..12: the reader took no other
                n->m_strData = d.strData;
                n->m_nDataCount = int32_t(d.nDataCount);
                n->m_strReserved = d.strReserved;
                n->m_strFrameId = d.strFrameId;
                n->m_strFrameName = d.strFrameName;
                n->m_nReserved = int32_t(d.nReserved); // carried bit for bit: written back as the same u32
                n->m_strProtocol = d.strProtocol;
                n->m_nDelayMs = int32_t(d.nDelayMs);
            }
        }
        // A block that fails part way clears the whole store, also the channels already read.
        if (!load.bAssocComplete)
            AssocFrameList::ClearAll();
        break;
    case FileForm::Ver300:
    case FileForm::Ver211: AssocFrameList::ClearAll(); break;
    case FileForm::VersionLess: ClearAssociationChannels(TheApp().m_nChannelCount); break;
    }
}

} // namespace tft
