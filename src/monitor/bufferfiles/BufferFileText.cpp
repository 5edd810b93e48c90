// The text and CSV buffer file: ten header lines, then one line per stored frame with eight fields, each followed
// by the separator ('.' in the text flavour, ',' in the CSV flavour).
#include "monitor/bufferfiles/BufferFileStoreParts.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include "app/CaptureTimeBase.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/FrameRowText.h"
#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

using namespace buffer_file;

namespace {

const char kColumnLine[] = "Timestamp,Channel,Frame ID,Frame Acronym,Protocol,DataCount,Data,Tx/Rx";
constexpr qsizetype kFlushBytes = 1 << 20;

void AppendHexByte(QByteArray &out, uint8_t b)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
}

// One record line as read.
struct TextRecord {
    uint32_t nTime = 0;
    uint32_t nChannel = 0;
    uint32_t nIdentifier = 0;
    uint32_t nLength = 0;
    uint32_t nTrailing = 0;
    uint32_t nFlags = 0;
    uint8_t abData[CFrameRecord::kDataSize] = {};
    int anMarks[2] = {0, 0}; // protocol codes to mark for the channel
};

// What carries from one record line to the next.
struct TextReadState {
    bool bRelative = false;
    uint32_t nRunningTime = 0;
    uint32_t nChannel = 0;
};

// The flag bits of a direction and kind word: the words the writer writes and the older ones.
uint32_t WordBits(QStringView word)
{
    static const struct {
        const char *word;
        uint32_t bits;
    } kWords[] = {
        {"Rx", 0x00},       {"Tx", 0x02},        {"Rx HVRx", 0x04},    {"Tx HVTx", 0x06},    {"Rx TF", 0x08},
        {"Tx TF", 0x0A},    {"RxHVWTRG", 0x0C},  {"Rx TF HVRx", 0x0C}, {"Tx TF HVTx", 0x0E}, {"RxTTRG", 0x10},
        {"Rx TF-KT", 0x10}, {"RxHVWTTRG", 0x14}, {"Tx Rm", 0x42},      {"Rx Rm", 0x40},      {"Rm Rx", 0x40},
    };
    for (const auto &w : kWords) {
        if (word == QLatin1String(w.word))
            return w.bits;
    }
    return word.contains(QLatin1String("Tx")) ? 0x02 : 0x00;
}

// The flags word and the protocol marks of a record from its Protocol, Frame ID and Tx/Rx fields.
uint32_t RecordFlags(QStringView protocol, QStringView idText, QStringView word, int marks[2])
{
    const uint32_t bits = WordBits(word);
    // The two names nearly every line carries, answered as the searches below would answer them.
    if (protocol == QLatin1String("CAN - STD")) {
        marks[0] = kProtoCanStd;
        return bits;
    }
    if (protocol == QLatin1String("CAN - EXT")) {
        marks[0] = kProtoCanExt;
        return 0x01 | bits;
    }
    if (protocol.contains(QLatin1String("J1939")) || protocol.contains(QLatin1String("STD")) ||
        protocol.contains(QLatin1String("EXT"))) {
        uint32_t flags = 0;
        if (protocol.contains(QLatin1String("STD"))) {
            marks[0] = kProtoCanStd;
        } else if (protocol.contains(QLatin1String("EXT"))) {
            flags = 0x01;
            marks[0] = kProtoCanExt;
        } else if (idText.length() > 3) {
            flags = 0x01;
            marks[0] = kProtoJ1939;
        }
        return flags | bits;
    }
    if (protocol.contains(QLatin1String("J1850"))) {
        uint32_t flags = 0x100;
        if (protocol.contains(QLatin1String("VPWM"))) {
            if (idText.length() > 2) {
                flags |= 0x80;
                marks[0] = kProtoJ1850_3H_Vpwm;
            } else {
                marks[0] = kProtoJ1850_1H_Vpwm;
            }
        } else {
            flags |= 0x80 | 0x40000;
            marks[0] = kProtoJ1850_3H_Pwm;
        }
        return flags | bits;
    }
    if (protocol.contains(QLatin1String("LIN"))) {
        marks[0] = protocol.contains(QLatin1Char('2')) ? kProtoLin2x : kProtoLin1x;
        return 0x200 | bits;
    }
    if (protocol.contains(QLatin1String("I/O")))
        return 0x300 | bits;
    return 0;
}

// The channel of a Channel field: a number 1 to 12 stands for that channel's name; the channel is the first one
// in use whose name equals the text, else the previous record's.
uint32_t ChannelOfField(QStringView field, uint32_t previous)
{
    QStringView name = field.trimmed();
    bool isNumber = false;
    const int n = name.toInt(&isNumber);
    if (isNumber && n >= 1 && n <= 12)
        name = g_astrChannelNames[n - 1];
    const int inUse = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 1; c <= inUse; ++c) {
        if (g_astrChannelNames[c - 1] == name)
            return uint32_t(c);
    }
    return previous;
}

// "%X" from a position of a text: blanks, an optional "0x", hexadecimal digits; false when there is none.
bool ScanHexAt(QStringView text, qsizetype pos, uint32_t *value)
{
    qsizetype i = pos;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    if (i + 1 < text.size() && text[i] == QLatin1Char('0') &&
        (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X')) && i + 2 < text.size() &&
        platform::HexDigitValue(text[i + 2]) >= 0)
        i += 2;
    uint32_t v = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const int d = platform::HexDigitValue(text[i]);
        if (d < 0)
            break;
        v = v * 16 + uint32_t(d);
        any = true;
    }
    *value = any ? v : 0;
    return any;
}

uint8_t HexByteAt(QStringView field, qsizetype pos, uint8_t fallback)
{
    if (pos >= field.size())
        return fallback;
    uint32_t v = 0;
    if (!ScanHexAt(field, pos, &v))
        return fallback;
    return uint8_t(v);
}

// Parses one record line; false when the line is damaged.
bool ParseRecordLine(const QString &line, QChar sep, TextReadState &state, TextRecord *rec)
{
    // The fields are read in place (a million lines are read twice on a load): views, no strings.
    QVarLengthArray<QStringView, 16> f;
    const QStringView whole(line);
    for (qsizetype from = 0;;) {
        const qsizetype at = whole.indexOf(sep, from);
        if (at < 0) {
            f.append(whole.mid(from));
            break;
        }
        f.append(whole.mid(from, at - from));
        from = at + 1;
    }
    // A line ends with a separator; without it the last field runs to the line end.
    if (!f.isEmpty() && f.last().trimmed().isEmpty())
        f.removeLast();
    if (f.size() < 8)
        return false;
    // A frame name that holds the separator splits into more fields: the last four fields stay in place.
    const qsizetype n = f.size();
    const QStringView timeField = f[0];
    const QStringView channelField = f[1];
    const QStringView idText = f[2].trimmed();
    const QStringView protocol = f[n - 4];
    const QStringView countField = f[n - 3];
    const QStringView dataField = f[n - 2];
    const QStringView word = f[n - 1].trimmed();

    const QStringView t = timeField.trimmed();
    if (t.size() < 3 || !t.contains(QLatin1Char(':')) || t[0] == QLatin1Char(':') || t[1] == QLatin1Char(':') ||
        t[2] != QLatin1Char(':'))
        return false;
    uint32_t time = CTavorlinViewCore::ParseTimeText(t);
    if (state.bRelative) {
        state.nRunningTime += time;
        time = state.nRunningTime;
    }
    rec->nTime = time;
    state.nChannel = ChannelOfField(channelField, state.nChannel);
    rec->nChannel = state.nChannel;
    uint32_t id = 0;
    platform::ScanHexX(idText, &id);
    rec->nIdentifier = id;

    bool ok = false;
    const long count = countField.trimmed().toLong(&ok);
    if (!ok || count < 0 || count > long(CFrameRecord::kDataSize))
        return false;
    rec->nLength = uint32_t(count);
    std::memset(rec->abData, 0, sizeof rec->abData);
    for (long k = 0; k < count; ++k)
        rec->abData[k] = HexByteAt(dataField, qsizetype(3 * k), 0);
    rec->nTrailing = 0;
    // The field without its blanks holds, behind the data bytes, the count of trailing bytes.
    QChar countText[2];
    qsizetype nonBlank = 0;
    int countChars = 0;
    for (QChar c : dataField) {
        if (c == QLatin1Char(' '))
            continue;
        if (nonBlank >= 2 * count && countChars < 2)
            countText[countChars++] = c;
        ++nonBlank;
    }
    if (nonBlank > 2 * count) {
        uint32_t trailing = 0;
        ScanHexAt(QStringView(countText, countChars), 0, &trailing);
        // The record keeps the count byte and the trailing bytes behind the data, within its 72 bytes: a record
        // whose data fills them (71 or 72 bytes) keeps none.
        const uint32_t room =
            uint32_t(count) + 1 < CFrameRecord::kDataSize ? CFrameRecord::kDataSize - 1 - uint32_t(count) : 0;
        trailing = std::min<uint32_t>(trailing, room);
        for (uint32_t j = 0; j < trailing; ++j)
            rec->abData[count + j] = HexByteAt(dataField, qsizetype(3 * (count + 1 + j)), 0);
        rec->nTrailing = trailing;
    }
    rec->anMarks[0] = rec->anMarks[1] = 0;
    rec->nFlags = RecordFlags(protocol, idText, word, rec->anMarks);
    return true;
}

// The header of a text buffer file as read.
struct TextHeaderValues {
    QString strComment;
    QString strStart;
    QString strStop;
    uint32_t nCount = 0;
    bool bCountTooLarge = false;
    bool bAbsolute = false;
};

QString WithoutCommas(QString s)
{
    s.remove(QLatin1Char(','));
    return s;
}

// Reads header lines 2 to 10 (line 1 is read already); false when the file ends or a line is damaged.
bool ReadHeader(QIODevice &file, TextHeaderValues *h)
{
    QString line;
    auto next = [&]() { return ReadTextLine(file, &line) == LineStatus::Ok; };
    if (!next())
        return false;
    h->strComment = WithoutCommas(line);
    if (!next())
        return false;
    h->strStart = WithoutCommas(line);
    if (!next() || !next())
        return false;
    h->strStop = WithoutCommas(line);
    if (!next() || !next())
        return false;
    // The count: its leading decimal digits after blanks.
    uint64_t count = 0;
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    for (; i < line.size() && line[i].isDigit(); ++i) {
        count = count * 10 + uint64_t(line[i].unicode() - u'0');
        if (count > CFrameRingBuffer::kMaxCapacity) {
            h->bCountTooLarge = true;
            break;
        }
    }
    h->nCount = uint32_t(std::min<uint64_t>(count, CFrameRingBuffer::kMaxCapacity));
    if (!next())
        return false;
    if (line.isEmpty() || line.contains(QLatin1Char(','))) {
        if (!next())
            return false;
    }
    if (!next())
        return false;
    h->bAbsolute = WithoutCommas(line) == QLatin1String("Absolute");
    return next(); // the column line
}

// The separator of the record lines: the character behind the first record's time field; by the extension
// ("csv" in any case ',') when the file holds no record.
QChar DetectSeparator(const QString &firstRecord, const QString &extension)
{
    const QString t = firstRecord.trimmed();
    for (QChar c : t) {
        if (c.isDigit() || c == QLatin1Char(':'))
            continue;
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            return c;
        break;
    }
    return extension.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? QLatin1Char(',') : QLatin1Char('.');
}

} // namespace

uint32_t CTavorlinViewCore::ParseTimeText(QStringView text)
{
    // The fields between ':' (empty ones skipped), each a signed decimal number after blanks and line ends.
    static const uint32_t kScale[4] = {360000000u, 6000000u, 100000u, 100u};
    uint32_t total = 0;
    int field = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && field < 5) {
        if (text[i] == QLatin1Char(':')) {
            ++i;
            continue;
        }
        const qsizetype end = [&] {
            qsizetype e = i;
            while (e < n && text[e] != QLatin1Char(':'))
                ++e;
            return e;
        }();
        qsizetype k = i;
        while (k < end && text[k].isSpace())
            ++k;
        bool negative = false;
        if (k < end && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+'))) {
            negative = text[k] == QLatin1Char('-');
            ++k;
        }
        int64_t v = 0;
        for (; k < end && text[k].isDigit() && v < INT32_MAX; ++k)
            v = v * 10 + (text[k].unicode() - u'0');
        v = std::min<int64_t>(v, INT32_MAX);
        const int value = int(negative ? -v : v);
        if (field < 4)
            total += uint32_t(value) * kScale[field];
        else
            total += uint32_t(value / 10);
        ++field;
        i = end;
    }
    return total;
}

bool CTavorlinViewCore::WriteTextBufferFile(const QString &path, const QString &extension, const QString &comment,
                                            int commentGiven)
{
    const char sep = extension.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0 ? '.' : ',';
    const RecordRange range = ChooseRecords();
    const uint32_t count = range.CountReadable();
    const QString commentText = CommentToWrite(comment, commentGiven);
    TheApp().m_strBufferComment = commentText;
    const uint32_t absolute = TimeModeWord();

    platform::SafeSave file(path);
    if (!file.Open())
        return ReportSaveFailure(file, path);
    QByteArray out;
    out.reserve(kFlushBytes + 512);
    auto line = [&out](const QString &text) {
        out += platform::ToWindows1252(text);
        out += "\r\n";
    };
    line(IniBanner(QStringLiteral("HEADER"), 255));
    line(commentText);
    line(TheApp().m_strCaptureStartText);
    line(QString());
    line(TheApp().m_strCaptureStopText);
    line(QString());
    out += QByteArray::number(count) + "\r\n";
    out += " Trigger Frame\r\n";
    out += absolute != 0 ? "Absolute\r\n" : "Relative\r\n";
    out += kColumnLine;
    out += "\r\n";

    bool first = true;
    uint32_t previous = 0;
    for (uint32_t k = 0; k < range.count; ++k) {
        const CFrameRecord *rec = range.At(k);
        if (rec == nullptr)
            continue;
        uint32_t t = 0;
        if (absolute != 0 || first)
            t = frame_row::Distance(rec->nTimeStamp, g_dwFirstFrameTime);
        else
            t = frame_row::SignedDistance(rec->nTimeStamp, previous);
        previous = rec->nTimeStamp;
        first = false;

        const frame_row::ProtocolAndId p = frame_row::ProtocolOf(rec->nFrameFlags, rec->nIdentifier, rec->nChannel);
        QString acronym;
        // A channel without a frame name list names no frame: its records are written with their identifier.
        if (!p.strProtocol.isEmpty() && rec->nChannel >= 1 && rec->nChannel <= 12 &&
            m_apNameHead[rec->nChannel] != nullptr) {
            acronym = frame_row::LookupFrameName(m_apNameHead[rec->nChannel], rec->nIdentifier,
                                                 COzmSFPMgr::GetInstance()->GetProtocolCode(p.strProtocol),
                                                 (rec->nFrameFlags & 0x40) != 0 ? 1 : 0, false);
        }
        const bool named = !acronym.isEmpty();

        out += frame_row::TickTimeText(t).toLatin1();
        out += sep;
        out += QByteArray::number(int(rec->nChannel));
        out += sep;
        out += p.strId.toLatin1();
        out += sep;
        out += named ? platform::ToWindows1252(acronym) : p.strId.toLatin1();
        out += sep;
        out += p.strProtocol.toLatin1();
        out += sep;
        out += QByteArray::number(int(rec->nLength));
        out += sep;
        for (uint32_t i = 0; i < rec->nLength; ++i) {
            if (i > 0)
                out += ' ';
            AppendHexByte(out, rec->abData[i]);
        }
        const uint32_t trailing = KeptTrailingCount(*rec);
        if (trailing != 0) {
            for (uint32_t i = 0; i <= trailing && rec->nLength + i < CFrameRecord::kDataSize; ++i) {
                out += ' ';
                AppendHexByte(out, rec->abData[rec->nLength + i]);
            }
        }
        out += sep;
        out += frame_row::DirectionWord(rec->nFrameFlags).toLatin1();
        out += sep;
        out += "\r\n";
        if (!FlushSaveChunk(file, out, kFlushBytes, k + 1, range))
            return AbandonBufferSave(file, path, range);
    }
    return FinishBufferSave(file, path, out, range);
}

bool CTavorlinViewCore::ReadTextBufferFile(const QString &path)
{
    QFile file(path);
    if (!OpenForLoad(file))
        return false;
    QString line1;
    const LineStatus s1 = ReadTextLine(file, &line1);
    if (s1 == LineStatus::TooLong)
        line1.clear();
    line1 = line1.left(256);
    const QString banner = IniBanner(QStringLiteral("HEADER"), 255);
    const bool own =
        (s1 == LineStatus::Ok && line1.contains(banner)) || line1.contains(QLatin1String("Valdmoor Group Format"));
    if (line1 == QLatin1String("Valdmoor Group Format x14"))
        return ReportLoadFailure(kMsgCorrupted);
    if (!own) {
        file.close();
        return ReadForeignFile(path);
    }

    // First pass: the header and every record line must read before anything is changed.
    TextHeaderValues header;
    if (!ReadHeader(file, &header))
        return ReportLoadFailure(kMsgCorrupted);
    if (header.bCountTooLarge)
        return ReportLoadFailure(kMsgBufferTooSmall);
    const qint64 recordsAt = file.pos();
    const QString extension = QFileInfo(path).suffix();
    QChar sep;
    {
        TextReadState state;
        state.bRelative = !header.bAbsolute;
        TextRecord rec;
        QString line;
        for (uint32_t k = 0; k < header.nCount;) {
            if (ReadTextLine(file, &line) != LineStatus::Ok)
                return ReportLoadFailure(kMsgCorrupted);
            if (QStringView(line).trimmed().isEmpty())
                continue;
            if (k == 0)
                sep = DetectSeparator(line, extension);
            if (!ParseRecordLine(line, sep, state, &rec))
                return ReportLoadFailure(kMsgCorrupted);
            ++k;
            if (k % 4096 == 0)
                ReportProgress(k, uint64_t(header.nCount) * 2);
        }
    }

    StoreTarget target;
    if (!PrepareStore(header.nCount, false, &target))
        return false;

    // Second pass: the records into store A.
    uint8_t marks[20][20] = {};
    uint32_t written = 0;
    bool damaged = false;
    file.seek(recordsAt);
    TextReadState state;
    state.bRelative = !header.bAbsolute;
    TextRecord rec;
    QString line;
    for (uint32_t k = 0; k < header.nCount;) {
        if (ReadTextLine(file, &line) != LineStatus::Ok) {
            damaged = true;
            break;
        }
        if (QStringView(line).trimmed().isEmpty())
            continue;
        if (!ParseRecordLine(line, sep, state, &rec)) {
            damaged = true;
            break;
        }
        ++k;
        for (int m : rec.anMarks) {
            if (m > 0 && rec.nChannel < 20)
                marks[rec.nChannel][m] = 1;
        }
        target.a->Write(rec.nTime, rec.nIdentifier, rec.abData, rec.nLength, uint8_t(rec.nTrailing), rec.nFlags,
                        rec.nChannel);
        ++written;
        if (written % 4096 == 0)
            ReportProgress(uint64_t(header.nCount) + written, uint64_t(header.nCount) * 2);
    }

    ReportProgress(uint64_t(header.nCount) * 2, uint64_t(header.nCount) * 2);
    std::memcpy(m_abChannelProtocols, marks, sizeof marks);
    CTavorlinApp &app = TheApp();
    app.m_strBufferComment = header.strComment;
    app.m_strCaptureStartText = header.strStart;
    app.m_strCaptureStopText = header.strStop;
    ClearFrameList();
    SetCommentText(header.strComment);
    SetStartTimeText(header.strStart);
    SetStopTimeText(header.strStop);
    FinishLoad(target, written, path, true);
    if (COzmGlobalsMgr::GetInstance()->m_bMessageFramesShown != 0 && app.m_nDeviceKind != 1)
        COzmGlobalsMgr::GetInstance()->m_bMessageFramesShown = 0;
    if (damaged) {
        // The file changed between the two passes: say how much of it is in the store.
        platform::MessageService::Show(platform::ResString(kMsgCorrupted) + QStringLiteral("\n") +
                                           platform::ResString(kMsgRecordsLoaded).arg(written).arg(header.nCount),
                                       platform::MsgOk | platform::MsgIconWarning);
        return false;
    }
    return true;
}

bool CTavorlinViewCore::ReadForeignFile(const QString &path)
{
    const int answer =
        platform::MessageService::ShowId(kMsgForeignQuestion, platform::MsgYesNo | platform::MsgIconQuestion);
    if (answer != platform::AnswerYes)
        return false;
    m_nSkippedLogLines = 0;
    m_nLogTimesBeyond = 0;
    LogRead result = ReadMeasurementLog(path);
    if (result == LogRead::NotMine)
        result = ReadTraceLog(path);
    if (result == LogRead::NotMine) {
        platform::MessageService::ShowId(kMsgDifferentFormat);
        return false;
    }
    if (result != LogRead::Read)
        return false;
    g_dwFirstFrameTime = 0;
    g_bCaptureReady = 1;
    // The log brings no comment of this program: the earlier capture's must not come back with the next refill.
    TheApp().m_strBufferComment.clear();
    ShowFirstPage();
    TheApp().m_strBufferFilePath = path;
    TheApp().m_strDataFilePath = path;
    ResetViewTitle();
    ApplyMapChannelsRule();
    SetCommentText(QString());
    if (m_nSkippedLogLines > 0)
        platform::MessageService::Show(platform::ResString(kMsgLinesSkipped).arg(m_nSkippedLogLines),
                                       platform::MsgOk | platform::MsgIconWarning);
    if (m_nLogTimesBeyond > 0)
        platform::MessageService::Show(platform::ResString(kMsgTimesBeyond).arg(m_nLogTimesBeyond),
                                       platform::MsgOk | platform::MsgIconWarning);
    return true;
}
