// The binary buffer file: a 304-byte header and one 88-byte record per stored frame, all numbers little-endian.
//
// Header: banner (32, zero-terminated), u32 record count, comment (256, zero-terminated), u32 start time, u32 stop
// time (seconds since 1970, 0xFFFFFFFF for none), u32 time mode (1 Absolute, 0 Relative).
// Record: u32 time, u16 flags (low 16 bits), u8 protocol code, u8 channel character ('1'..'9', 'A'..'C'),
// u32 identifier, u16 data length, 74 bytes of data (data bytes, then count and trailing bytes when there are
// two or more trailing bytes, then zeros).
#include "monitor/bufferfiles/BufferFileStoreParts.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/FrameRowText.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <ctime>

using namespace buffer_file;

namespace {

// Saves frame store A as a binary buffer file, loads such a file back, and chooses between the
// binary and the text code by file extension. Saving turns the range from ChooseRecords into
// records and hands them in chunks to the shared save helpers. Loading runs over the records
// twice: the first pass only decodes, so a bad file is refused while the old capture is still in
// place, and the second fills the store that PrepareStore has emptied. FinishLoad must follow, as
// it publishes the store and resets the shared indexes and times.
constexpr uint32_t kHeaderSize = CTavorlinViewCore::kBinaryHeaderSize;
constexpr uint32_t kRecordSize = CTavorlinViewCore::kBinaryRecordSize;
constexpr uint32_t kDataAreaSize = 74;
// ParseDateText refuses a real time of this value or above, which would otherwise be read back as
// no time.
constexpr uint32_t kNoTime = 0xFFFFFFFFu;
// A chunk is 4096 * 88 = 360448 bytes, so the file data held in memory stays bounded for any
// record count.
constexpr uint32_t kRecordsPerChunk = 4096;

const char kBanner14[] = "Valdmoor_Group_Binary_Format_14";
const char kBanner12[] = "Valdmoor_Group_Binary_Format_12";

// A code of 0 is stored as 0x31 (49). The reader marks only codes 1 to 19 in its channel table, so
// such a frame loads without marking a protocol for its channel.
uint8_t ProtocolCodeByte(const CFrameRecord &r)
{
    const int code = frame_row::ProtocolCodeOf(r.nFrameFlags, r.nChannel);
    return code == 0 ? 0x31 : uint8_t(code);
}

// Channel 10 becomes 'A' and 12 becomes 'C'. Other numbers, such as 0 or 13, become '0', which the
// reader does not turn into a channel.
uint8_t ChannelCharacter(uint32_t channel)
{
    if (channel >= 1 && channel <= 9)
        return uint8_t('0' + channel);
    if (channel >= 10 && channel <= 12)
        return uint8_t('A' + (channel - 10));
    return '0';
}

// One stored record as read from the file.
struct BinaryRecord {
    uint32_t nTime = 0;
    uint32_t nFlags = 0;
    uint8_t nCode = 0;
    uint8_t nChannelChar = 0;
    uint32_t nIdentifier = 0;
    uint32_t nLength = 0;
    uint32_t nTrailing = 0;
    uint8_t abData[CFrameRecord::kDataSize] = {};
};

// Decodes one 88-byte record; false when its data area does not hold what its length and count say.
bool DecodeRecord(const uint8_t *p, BinaryRecord *r)
{
    r->nTime = qFromLittleEndian<uint32_t>(p);
    r->nFlags = qFromLittleEndian<uint16_t>(p + 4);
    r->nCode = p[6];
    r->nChannelChar = p[7];
    r->nIdentifier = qFromLittleEndian<uint32_t>(p + 8);
    r->nLength = qFromLittleEndian<uint16_t>(p + 12);
    const uint8_t *area = p + 14;
    // Has to come before the count is read at area[nLength], since a length from the file can be
    // up to 65535.
    if (r->nLength > CFrameRecord::kDataSize)
        return false;
    // Length 70 with count 3 fills the 74 bytes exactly and passes, but the cap below then keeps
    // 72 - 1 - 70 = 1 trailing byte. Taking the length as at most 71 there stops the unsigned
    // subtraction from wrapping.
    uint32_t trailing = area[r->nLength];
    if (r->nLength + 1 + trailing > kDataAreaSize)
        return false;
    // The store keeps data, count and trailing bytes within 72 bytes.
    trailing = std::min<uint32_t>(trailing, CFrameRecord::kDataSize - 1 - std::min(r->nLength, 71u));
    if (r->nLength >= CFrameRecord::kDataSize)
        trailing = 0;
    // The caller reuses one BinaryRecord, so bytes of a longer frame before this one must be
    // wiped. The count byte is stepped over: trailing bytes follow the data directly, and
    // nTrailing carries their number.
    std::memset(r->abData, 0, sizeof r->abData);
    std::memcpy(r->abData, area, r->nLength);
    if (trailing != 0)
        std::memcpy(r->abData + r->nLength, area + r->nLength + 1, trailing);
    r->nTrailing = trailing;
    // The stored flags keep the low 16 bits; protocol code 5 says the frame was J1850 PWM.
    if (r->nCode == kProtoJ1850_3H_Pwm)
        r->nFlags |= 0x40000;
    return true;
}

// Writes no terminator itself: dst must already be zeroed, and cutting the text to size - 1 bytes
// leaves the last one zero. A comment can thus fill 255 of its 256 bytes.
void PutText(uint8_t *dst, uint32_t size, const QString &text)
{
    const QByteArray b = platform::ToWindows1252(text).left(int(size - 1));
    std::memcpy(dst, b.constData(), size_t(b.size()));
}

QString TextUpToZero(const uint8_t *p, uint32_t size)
{
    uint32_t n = 0;
    while (n < size && p[n] != 0)
        ++n;
    return platform::FromWindows1252(QByteArrayView(reinterpret_cast<const char *>(p), qsizetype(n)));
}

// The cut to 31 characters matches what PutText can store in the 32-byte field; a longer INI value
// would otherwise never equal the banner read back from a file.
QString BinaryBanner()
{
    return IniBanner(QStringLiteral("BINARY"), 255).left(31);
}

} // namespace

bool CTavorlinViewCore::WriteBinaryBufferFile(const QString &path, const QString &, const QString &comment,
                                              int commentGiven)
{
    const RecordRange range = ChooseRecords();
    // The loop below skips the same records that CountReadable leaves out, so the header count
    // matches the records written. The size check of a load depends on that.
    const uint32_t count = range.CountReadable();
    CTavorlinApp &app = TheApp();

    // The comment saved is the capture's comment from now on, as for the text file: the view shows it again
    // whenever it refills its rows.
    const QString commentText = CommentToWrite(comment, commentGiven);
    app.m_strBufferComment = commentText;

    uint8_t header[kHeaderSize] = {};
    PutText(header, 32, BinaryBanner());
    qToLittleEndian<uint32_t>(count, header + 32);
    PutText(header + 36, 256, commentText);
    qToLittleEndian<uint32_t>(ParseDateText(app.m_strCaptureStartText), header + 292);
    qToLittleEndian<uint32_t>(ParseDateText(app.m_strCaptureStopText), header + 296);
    qToLittleEndian<uint32_t>(TimeModeWord(), header + 300);
    const bool absolute = TimeModeWord() != 0;

    platform::SafeSave file(path);
    if (!file.Open() || !file.Write(reinterpret_cast<const char *>(header), kHeaderSize))
        return ReportSaveFailure(file, path);

    QByteArray chunk;
    chunk.reserve(int(kRecordSize * kRecordsPerChunk));
    bool first = true;
    uint32_t previous = 0;
    for (uint32_t k = 0; k < range.count; ++k) {
        const CFrameRecord *rec = range.At(k);
        if (rec == nullptr)
            continue;
        uint32_t t = 0;
        // In relative mode only the first record written counts from g_dwFirstFrameTime; each
        // later one stores its distance from the record written before it. Skipped records do not
        // update previous, so the sum the reader builds still fits.
        if (absolute || first)
            t = frame_row::Distance(rec->nTimeStamp, g_dwFirstFrameTime);
        else
            t = frame_row::SignedDistance(rec->nTimeStamp, previous);
        previous = rec->nTimeStamp;
        first = false;

        uint8_t r[kRecordSize] = {};
        qToLittleEndian<uint32_t>(t, r);
        qToLittleEndian<uint16_t>(uint16_t(rec->nFrameFlags & 0xFFFF), r + 4);
        r[6] = ProtocolCodeByte(*rec);
        r[7] = ChannelCharacter(rec->nChannel);
        qToLittleEndian<uint32_t>(rec->nIdentifier, r + 8);
        qToLittleEndian<uint16_t>(uint16_t(rec->nLength), r + 12);
        std::memcpy(r + 14, rec->abData, rec->nLength);
        // The count byte lies in abData right behind the data, hence 1 + trailing bytes. When
        // nothing is kept, the zeros of r read back as a count of 0.
        const uint32_t trailing = KeptTrailingCount(*rec);
        if (trailing != 0)
            std::memcpy(r + 14 + rec->nLength, rec->abData + rec->nLength, 1 + trailing);
        chunk.append(reinterpret_cast<const char *>(r), kRecordSize);
        if (!FlushSaveChunk(file, chunk, qsizetype(kRecordSize) * kRecordsPerChunk, k + 1, range))
            return AbandonBufferSave(file, path, range);
    }
    return FinishBufferSave(file, path, chunk, range);
}

bool CTavorlinViewCore::ReadBinaryBufferFile(const QString &path)
{
    QFile file(path);
    if (!OpenForLoad(file))
        return false;
    uint8_t header[kHeaderSize] = {};
    if (file.read(reinterpret_cast<char *>(header), kHeaderSize) != qint64(kHeaderSize))
        return ReportLoadFailure(kMsgDifferentFormat);
    const QString banner = TextUpToZero(header, 32);
    if (banner == QLatin1String(kBanner14))
        return ReportLoadFailure(kMsgCorrupted);
    if (banner != BinaryBanner()) {
        if (banner == QLatin1String(kBanner12))
            return ReportLoadFailure(kMsgNewerVersion);
        return ReportLoadFailure(kMsgDifferentFormat);
    }

    const uint32_t count = qFromLittleEndian<uint32_t>(header + 32);
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // A binary load does not enlarge the store, so a file with more records than the configured
    // capacity is refused before anything changes.
    if (count > store->m_FrameBufferSettings.nCapacity)
        return ReportLoadFailure(kMsgBufferTooSmall);
    // Computed in 64 bits because 88 times a large count overflows 32. A file of 1000 records
    // needs 304 + 88000 = 88304 bytes; extra bytes at the end are ignored.
    if (file.size() < qint64(kHeaderSize) + qint64(kRecordSize) * qint64(count))
        return ReportLoadFailure(kMsgCorrupted);

    // First pass: every record must decode before the store is touched.
    QByteArray chunk;
    BinaryRecord rec;
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(kRecordsPerChunk, count - done);
        chunk = file.read(qint64(n) * kRecordSize);
        if (uint32_t(chunk.size()) != n * kRecordSize)
            return ReportLoadFailure(kMsgCorrupted);
        const auto *p = reinterpret_cast<const uint8_t *>(chunk.constData());
        for (uint32_t i = 0; i < n; ++i) {
            if (!DecodeRecord(p + i * kRecordSize, &rec))
                return ReportLoadFailure(kMsgCorrupted);
        }
        done += n;
        ReportProgress(done, uint64_t(count) * 2);
    }

    StoreTarget target;
    // Once this succeeds the old capture is gone, so nothing below returns early: damage ends the
    // loop and FinishLoad still runs.
    if (!PrepareStore(0, false, &target))
        return false;

    uint8_t marks[20][20] = {};
    uint32_t written = 0;
    bool damaged = false;
    const bool relative = qFromLittleEndian<uint32_t>(header + 300) == 0;
    uint32_t running = 0;
    uint32_t channel = 0;
    file.seek(kHeaderSize);
    for (uint32_t done = 0; done < count && !damaged;) {
        const uint32_t n = std::min(kRecordsPerChunk, count - done);
        chunk = file.read(qint64(n) * kRecordSize);
        if (uint32_t(chunk.size()) != n * kRecordSize) {
            damaged = true;
            break;
        }
        const auto *p = reinterpret_cast<const uint8_t *>(chunk.constData());
        for (uint32_t i = 0; i < n; ++i) {
            if (!DecodeRecord(p + i * kRecordSize, &rec)) {
                damaged = true;
                break;
            }
            uint32_t t = rec.nTime;
            if (relative) {
                // Unsigned wrap-around makes backward steps work: stored times 50, 250 and
                // 0xFFFFFFEC (-20) give 50, 300 and 280.
                running += rec.nTime;
                t = running;
            }
            const uint8_t c = rec.nChannelChar;
            // A character outside both ranges keeps the channel of the record before, or 0 at the
            // start of the file.
            if (c >= '1' && c <= '9')
                channel = uint32_t(c - '0');
            else if (c >= 'A' && c <= 'C')
                channel = uint32_t(c - 'A' + 10);
            if (rec.nCode >= 1 && rec.nCode <= 19 && channel < 20)
                marks[channel][rec.nCode] = 1;
            target.a->Write(t, rec.nIdentifier, rec.abData, rec.nLength, uint8_t(rec.nTrailing), rec.nFlags, channel);
            ++written;
        }
        done += n;
        ReportProgress(uint64_t(count) + done, uint64_t(count) * 2);
    }

    std::memcpy(m_abChannelProtocols, marks, sizeof marks);
    CTavorlinApp &app = TheApp();
    const uint32_t start = qFromLittleEndian<uint32_t>(header + 292);
    const uint32_t stop = qFromLittleEndian<uint32_t>(header + 296);
    // The marker must be turned into -1 explicitly: widened to a 64-bit time_t as it is, it would
    // pass for a real time.
    app.m_tCaptureStart = start == kNoTime ? time_t(-1) : time_t(start);
    app.m_tCaptureStop = stop == kNoTime ? time_t(-1) : time_t(stop);
    app.m_strCaptureStartText = CTimeText(start);
    app.m_strCaptureStopText = CTimeText(stop);
    // The loaded capture's comment: the refilled rows show it, and the next save writes it.
    app.m_strBufferComment = TextUpToZero(header + 36, 256);
    ClearFrameList();
    SetCommentText(app.m_strBufferComment);
    SetStartTimeText(app.m_strCaptureStartText);
    SetStopTimeText(app.m_strCaptureStopText);
    FinishLoad(target, written, path, true);
    // Unlike the failures before PrepareStore, this false comes with a changed store: the records
    // read so far stay loaded and can be viewed.
    if (damaged) {
        platform::MessageService::Show(platform::ResString(kMsgCorrupted) + QStringLiteral("\n") +
                                           platform::ResString(kMsgRecordsLoaded).arg(written).arg(count),
                                       platform::MsgOk | platform::MsgIconWarning);
        return false;
    }
    return true;
}

// Reads the layout that CTimeText writes, as local time. Once weekday and month are cut off, "Jan
// 5 10:20:30" has become "5 10 20 30", with the year behind it. An empty text, a day below 1 or a
// year before 1970 gives kNoTime.
uint32_t CTavorlinViewCore::ParseDateText(const QString &text)
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString s = text;
    s.replace(QLatin1Char(':'), QLatin1Char(' '));
    QString rest = s.mid(3).trimmed();
    const QString monthName = rest.left(3);
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (monthName.contains(QLatin1String(kMonths[i]))) {
            month = i;
            break;
        }
    }
    rest = rest.mid(3).trimmed();
    auto take2 = [&rest]() {
        // Two characters also fit a one-digit day: "5 " includes the blank behind it, and the trim
        // removes any further ones.
        const int v = platform::AtoI(rest.left(2));
        rest = rest.mid(2).trimmed();
        return v;
    };
    const int day = take2();
    const int hour = take2();
    const int minute = take2();
    const int second = take2();
    const int year = platform::AtoI(rest);
    if (text.trimmed().isEmpty() || day < 1 || year < 1970)
        return kNoTime;
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const time_t t = std::mktime(&tm);
    // mktime returns -1 for a time it cannot express, so that case ends here too.
    if (t < 0 || t >= time_t(kNoTime))
        return kNoTime;
    return uint32_t(t);
}

QString CTavorlinViewCore::CTimeText(int64_t t)
{
    static const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A header value arrives widened to 64 bits, where the marker is 4294967295 and not negative,
    // so both forms are tested.
    if (t < 0 || t == int64_t(kNoTime))
        return QString();
    const time_t tt = time_t(t);
    std::tm tm = {};
    // Weekday and month index the name tables below, hence the range checks.
    if (localtime_r(&tt, &tm) == nullptr || tm.tm_wday < 0 || tm.tm_wday > 6 || tm.tm_mon < 0 || tm.tm_mon > 11)
        return QString();
    return QString::asprintf("%s %s %2d %02d:%02d:%02d %d", kDays[tm.tm_wday], kMonths[tm.tm_mon], tm.tm_mday,
                             tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
}

bool CTavorlinViewCore::IsBinaryExtension(const QString &extension)
{
    return extension.compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0;
}

bool CTavorlinViewCore::WriteBufferFile(const QString &path, const QString &extension, const QString &comment,
                                        int commentGiven)
{
    if (IsBinaryExtension(extension))
        return WriteBinaryBufferFile(path, extension, comment, commentGiven);
    return WriteTextBufferFile(path, extension, comment, commentGiven);
}

bool CTavorlinViewCore::ReadBufferFile(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    bool binary = extension == QLatin1String("bin") || extension == QLatin1String("BIN");
    // WriteBufferFile saves as binary under any spelling, such as "Bin", but here only "bin" and
    // "BIN" are decided by name. For mixed spellings the banner decides, and a file without a
    // known one goes to the text reader.
    if (!binary && IsBinaryExtension(extension)) {
        QFile file(path);
        uint8_t banner[32] = {};
        if (file.open(QIODevice::ReadOnly) && file.read(reinterpret_cast<char *>(banner), 32) == 32) {
            const QString text = TextUpToZero(banner, 32);
            binary = text == BinaryBanner() || text == QLatin1String(kBanner12) || text == QLatin1String(kBanner14);
        }
    }
    if (binary)
        return ReadBinaryBufferFile(path);
    // The text reader starts with this flag cleared; after a binary load FinishLoad clears it.
    m_bCarryOver = 0;
    return ReadTextBufferFile(path);
}
