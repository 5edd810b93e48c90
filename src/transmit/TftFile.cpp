#include "transmit/TftFile.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/ResString.h"
#include "transmit/AssocFrameList.h"

#include <algorithm>

namespace tft {

namespace {

constexpr int kOldRowTexts = 11;
constexpr unsigned kMsgCorrupted = 7;
constexpr unsigned kMsgTooManyRows = 63303;
constexpr unsigned kMsgTruncated = 64910;

AssocFrameList *AssocHead(int channelIndex)
{
    return COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameHead[channelIndex];
}

void WriteEntry(platform::ArchiveWriter &ar, const AssocEntryData &e)
{
    ar.WriteU32(e.nChannel);
    ar.WriteString(e.strData);
    ar.WriteU32(e.nDataCount);
    ar.WriteString(e.strSecondText);
    ar.WriteString(e.strFrameId);
    ar.WriteString(e.strFrameName);
    ar.WriteU32(e.nSecondNumber);
    ar.WriteString(e.strProtocol);
    ar.WriteU32(e.nDelayMs);
}

AssocEntryData EntryOf(const AssocFrameList &e)
{
    AssocEntryData d;
    d.nChannel = uint32_t(e.nChannel);
    d.strData = e.strData;
    d.nDataCount = uint32_t(e.nDataCount);
    d.strSecondText = e.strSecondText;
    d.strFrameId = e.strFrameId;
    d.strFrameName = e.strFrameName;
    d.nSecondNumber = e.nSecondNumber;
    d.strProtocol = e.strProtocol;
    d.nDelayMs = uint32_t(e.nTimeDelay);
    return d;
}

// The block of one channel. A list that was never built is written in its start-up shape, so that the block
// keeps its fixed size.
void WriteAssocChannel(platform::ArchiveWriter &ar, int channelIndex)
{
    const AssocFrameList *head = AssocHead(channelIndex);
    ar.WriteU32(head != nullptr ? uint32_t(head->nChannel) : uint32_t(channelIndex + 1));
    const AssocFrameList *e = head != nullptr ? head->pNext : nullptr;
    for (int k = 0; k < kAssocEntriesPerChannel; ++k) {
        AssocEntryData d;
        if (e != nullptr) {
            d = EntryOf(*e);
            e = e->pNext;
        } else {
            d.strProtocol = QString::fromLatin1(kAssocProtocolNames[k]);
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
    e.strSecondText = ar.ReadString();
    e.strFrameId = ar.ReadString();
    e.strFrameName = ar.ReadString();
    e.nSecondNumber = ar.ReadU32();
    e.strProtocol = ar.ReadString();
    e.nDelayMs = ar.ReadU32();
    return e;
}

// A ver3 row as the view shows it: LIN protocol texts of older writers renamed, the data of a J1850 PWM row kept
// to seven bytes, the channel number turned into its name.
RowTexts ViewRowOfVer3(RowTexts r)
{
    QString &protocol = r[kColProtocol];
    if (protocol == QLatin1String("LIN2"))
        protocol = QStringLiteral("LIN_2x");
    else if (protocol == QLatin1String("LIN"))
        protocol = QStringLiteral("LIN_1x");
    if (protocol == QLatin1String("J1850 - 3H (PWM)")) {
        QString data = r[kColData].trimmed();
        if (data.size() > 20)
            data = data.remove(20, 3).trimmed();
        r[kColData] = data;
    }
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
    load.nRowCount = int32_t(ar.ReadU32());
    if (load.nRowCount > kMaxRows || load.nRowCount < 0) {
        load.status = LoadStatus::TooManyRows;
        return;
    }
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
    load.nRowCount = int32_t(ar.ReadU32());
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
            for (AssocEntryData &e : ch.aEntries)
                e = ReadEntry(ar);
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
            WriteAssocChannel(ar, c);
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
    for (int c = 0; c < std::min(channelCount, 12); ++c)
        if (AssocFrameList *head = AssocHead(c))
            for (AssocFrameList *e = head->pNext; e != nullptr; e = e->pNext)
                e->nChannel = 0;
}

void ApplyAssociations(const FileLoad &load)
{
    switch (load.form) {
    case FileForm::Ver301:
        for (size_t c = 0; c < load.assoc.size() && c < 12; ++c) {
            AssocFrameList *head = AssocHead(int(c));
            if (head == nullptr)
                continue;
            const AssocChannelData &ch = load.assoc[c];
            head->nChannel = int(ch.nHeadChannel);
            AssocFrameList *e = head->pNext;
            for (size_t k = 0; k < ch.aEntries.size() && e != nullptr; ++k, e = e->pNext) {
                const AssocEntryData &d = ch.aEntries[k];
                e->nChannel = int(d.nChannel);
                e->strData = d.strData;
                e->nDataCount = int(d.nDataCount);
                e->strSecondText = d.strSecondText;
                e->strFrameId = d.strFrameId;
                e->strFrameName = d.strFrameName;
                e->nSecondNumber = d.nSecondNumber;
                e->strProtocol = d.strProtocol;
                e->nTimeDelay = int(d.nDelayMs);
            }
        }
        if (!load.bAssocComplete)
            ClearAssociationChannels(12);
        break;
    case FileForm::Ver300:
    case FileForm::Ver211: ClearAssociationChannels(12); break;
    case FileForm::VersionLess: ClearAssociationChannels(TheApp().m_nChannelCount); break;
    }
}

} // namespace tft
