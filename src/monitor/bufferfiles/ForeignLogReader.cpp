// Text logs of other recording tools, read into frame store A: the comma-separated measurement log (a "Session:"
// line, then a column header holding "Delta [ms]" and "Rx Error", then one frame per line) and the blank-separated
// trace log (time, channel, identifier, direction, "d" and the length, data bytes). Each reader reads its file
// twice: the first pass decides whether the file is its format and counts the frames, the second fills the
// store. A file that is not the reader's format, or does not fit, leaves everything as it was.
#include "monitor/bufferfiles/BufferFileStoreParts.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/CaptureTimeBase.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

using namespace buffer_file;

namespace {

// Lines are taken at most 499 characters at a time; a longer line is handled as several.
constexpr qint64 kLogLineBuffer = 500;
constexpr uint32_t kMaxLogData = 16;

bool ReadLogLine(QFile &file, QString *line)
{
    if (file.atEnd())
        return false;
    QByteArray bytes = file.readLine(kLogLineBuffer);
    if (bytes.isEmpty())
        return false;
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    *line = platform::FromWindows1252(bytes);
    return true;
}

QString AfterFirst(const QString &line, QChar c)
{
    const qsizetype i = line.indexOf(c);
    return i < 0 ? QString() : line.mid(i + 1);
}

bool ParseHex(const QString &text, uint32_t *value)
{
    return platform::ScanHexX(text.trimmed(), value);
}

// "%f": the longest number at the start of the text; false when there is none.
bool ParseFloat(const QString &text, float *value)
{
    const QByteArray b = text.trimmed().toLatin1();
    const char *begin = b.constData();
    char *end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v))
        return false;
    *value = float(v);
    return true;
}

// Milliseconds to 10 us ticks, each term truncated by itself; a negative or absurd delta adds nothing.
uint32_t DeltaTicks(float deltaMs)
{
    const double ticks = double(deltaMs) * 100;
    if (!(ticks > 0))
        return 0;
    if (ticks >= 4294967295.0)
        return 0xFFFFFFFFu;
    return uint32_t(ticks);
}

// A date of the two log forms to ctime form; dayFirst for day.month.year.
QString ConvertLogDate(const QString &text, QChar dateSeparator, bool dayFirst)
{
    QString s = text;
    for (QChar c : {dateSeparator, QChar(u':'), QChar(u',')})
        s.replace(c, QLatin1Char(' '));
    const QStringList f = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < 3)
        return QString();
    int v[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5 && i < f.size(); ++i) {
        bool ok = false;
        v[i] = f[i].toInt(&ok);
        if (!ok)
            return QString();
    }
    const int second = f.size() > 5 ? platform::AtoI(f.mid(5).join(QLatin1Char(' '))) : 0;
    const int month = dayFirst ? v[1] : v[0];
    const int day = dayFirst ? v[0] : v[1];
    const int year = v[2];
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || year > 2105)
        return QString();
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = v[3];
    tm.tm_min = v[4];
    tm.tm_sec = second;
    tm.tm_isdst = 0;
    const time_t t = std::mktime(&tm);
    if (t == time_t(-1))
        return QString();
    return CTavorlinViewCore::CTimeText(int64_t(t));
}

bool IsColumnHeader(const QString &line)
{
    return line.contains(QLatin1String("Delta [ms]")) && line.contains(QLatin1String("Rx Error"));
}

// One frame as the log readers store it.
struct LogFrame {
    uint32_t nTime = 0;
    uint32_t nIdentifier = 0;
    uint32_t nKind = 0; // 0 Rx 11-bit, 1 Rx 29-bit, 2 Tx 11-bit, 3 Tx 29-bit
    uint32_t nLength = 0;
    uint8_t abData[kMaxLogData] = {};
};

// A data byte of a log line: an unreadable byte after the first repeats the one before it.
uint8_t LogDataByte(const QString &field, const LogFrame &f, uint32_t index)
{
    uint32_t v = 0;
    if (ParseHex(field, &v))
        return uint8_t(v);
    return index > 0 ? f.abData[index - 1] : 0;
}

// The comma-separated fields of a measurement log frame line.
void ParseMeasurementFrame(const QString &line, float *lastDelta, LogFrame *f)
{
    QString rest = line.trimmed();
    auto cut = [&rest]() {
        const qsizetype i = rest.indexOf(QLatin1Char(','));
        const QString field = i < 0 ? rest : rest.left(i);
        rest = i < 0 ? QString() : rest.mid(i + 1).trimmed();
        return field;
    };
    cut();
    float delta = 0;
    if (ParseFloat(cut(), &delta))
        *lastDelta = delta;
    cut();
    uint32_t id = 0;
    ParseHex(cut(), &id);
    f->nIdentifier = id;
    const bool standard = cut().trimmed() == QLatin1String("STD");
    const bool transmitted = cut().trimmed() == QLatin1String("Tx");
    f->nKind = (standard ? 0 : 1) | (transmitted ? 2 : 0);
    uint32_t n = 0;
    ParseHex(cut(), &n);
    n = std::min(n, kMaxLogData);
    f->nLength = n;
    std::memset(f->abData, 0, sizeof f->abData);
    for (uint32_t j = 0; j < n; ++j)
        f->abData[j] = LogDataByte(j + 1 < n ? cut() : rest, *f, j);
}

// The blank-separated fields of a trace log frame line (already trimmed).
void ParseTraceFrame(const QString &line, LogFrame *f)
{
    static const QRegularExpression kField(QStringLiteral("\\S+"));
    QRegularExpressionMatchIterator it = kField.globalMatch(line);
    QString fields[4];
    qsizetype restAt = line.size();
    for (int i = 0; i < 4 && it.hasNext(); ++i) {
        const QRegularExpressionMatch m = it.next();
        fields[i] = m.captured();
        restAt = m.capturedEnd();
    }
    const QString rest = line.mid(restAt) + QLatin1Char(' ');
    f->nTime = CTavorlinViewCore::ParseSecondsText(fields[0]);
    uint32_t id = 0;
    ParseHex(fields[2], &id);
    f->nIdentifier = id;
    f->nKind = (id >= 0x800 ? 1 : 0) | (fields[3] == QLatin1String("Tx") ? 2 : 0);
    std::memset(f->abData, 0, sizeof f->abData);
    f->nLength = 0;

    QStringList bytes;
    uint32_t n = 0;
    qsizetype at = rest.indexOf(QLatin1String("d "));
    if (at >= 0) {
        bytes = rest.mid(at + 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!bytes.isEmpty())
            ParseHex(bytes.takeFirst(), &n);
    } else if ((at = rest.indexOf(QLatin1String("D "))) >= 0) {
        bytes = rest.mid(at + 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        n = 8;
    }
    n = std::min<uint32_t>(std::min(n, kMaxLogData), uint32_t(bytes.size()));
    for (uint32_t j = 0; j < n; ++j)
        f->abData[j] = LogDataByte(bytes[j], *f, j);
    f->nLength = n;
}

} // namespace

uint32_t CTavorlinViewCore::ParseSecondsText(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot).trimmed();
    uint32_t seconds = 0;
    for (QChar c : whole) {
        if (!c.isDigit())
            break;
        seconds = seconds * 10 + uint32_t(c.unicode() - u'0');
    }
    // The fraction in 10 us ticks: its first five decimals.
    uint32_t fraction = 0;
    int digits = 0;
    if (dot >= 0) {
        for (QChar c : t.mid(dot + 1)) {
            if (!c.isDigit() || digits == 5)
                break;
            fraction = fraction * 10 + uint32_t(c.unicode() - u'0');
            ++digits;
        }
    }
    for (; digits < 5; ++digits)
        fraction *= 10;
    return seconds * 100000u + fraction;
}

QString CTavorlinViewCore::ParseMonthDayYear(const QString &text)
{
    return ConvertLogDate(text, QLatin1Char('/'), false);
}

QString CTavorlinViewCore::ParseDayMonthYear(const QString &text)
{
    return ConvertLogDate(text, QLatin1Char('.'), true);
}

CTavorlinViewCore::LogRead CTavorlinViewCore::ReadMeasurementLog(const QString &path)
{
    QFile file(path);
    if (!OpenForLoad(file))
        return LogRead::Refused;

    bool session = false;
    bool inFrames = false;
    uint32_t count = 0;
    QString startText;
    QString endText;
    QString line;
    while (ReadLogLine(file, &line)) {
        if (line.contains(QLatin1String("Session:")))
            session = true;
        if (line.contains(QLatin1String("Start of Measurement:"))) {
            startText = ParseMonthDayYear(AfterFirst(line, QLatin1Char(',')).trimmed());
            continue;
        }
        if (line.contains(QLatin1String("End of Measurement:"))) {
            endText = ParseMonthDayYear(AfterFirst(line, QLatin1Char(',')).trimmed());
            continue;
        }
        if (IsColumnHeader(line)) {
            inFrames = true;
            continue;
        }
        if (inFrames && !line.contains(QLatin1String("Error")) && !line.trimmed().isEmpty())
            ++count;
    }
    if (!session)
        return LogRead::NotMine;
    if (count > COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity) {
        ReportLoadFailure(kMsgBufferTooSmall);
        return LogRead::Refused;
    }

    StoreTarget target;
    if (!PrepareStore(0, true, &target))
        return LogRead::Refused;

    file.seek(0);
    uint8_t marks[20][20] = {};
    uint32_t channel = 0;
    uint32_t time = 0;
    uint32_t written = 0;
    float lastDelta = 0;
    QString comment;
    bool commentSeen = false;
    inFrames = false;
    LogFrame frame;
    while (written < count && ReadLogLine(file, &line)) {
        if (IsColumnHeader(line)) {
            inFrames = true;
            continue;
        }
        if (line.contains(QLatin1String("Physical Layer:"))) {
            if (line.contains(QLatin1String("HS")))
                channel = 1;
            else if (line.contains(QLatin1String("MS")))
                channel = 2;
            else if (line.contains(QLatin1String("LS")))
                channel = 3;
            continue;
        }
        if (line.contains(QLatin1String("Description:"))) {
            comment = AfterFirst(line, QLatin1Char(',')).trimmed();
            commentSeen = true;
            continue;
        }
        if (!inFrames || line.contains(QLatin1String("Error")) || line.trimmed().isEmpty()
            || line.contains(QLatin1String("Start of Measurement:"))
            || line.contains(QLatin1String("End of Measurement:")))
            continue;
        ParseMeasurementFrame(line, &lastDelta, &frame);
        time += DeltaTicks(lastDelta);
        marks[channel][(frame.nKind & 1) != 0 ? 2 : 1] = 1;
        target.a->Write(time, frame.nIdentifier, frame.abData, frame.nLength, 0, frame.nKind, channel);
        ++written;
    }

    std::memcpy(m_abChannelProtocols, marks, sizeof marks);
    CTavorlinApp &app = TheApp();
    app.m_strCaptureStartText = startText;
    app.m_strCaptureStopText = endText;
    ClearFrameList();
    SetStartTimeText(startText);
    SetStopTimeText(endText);
    if (commentSeen)
        SetCommentText(comment);
    FinishLoad(target, written, path, false);
    return LogRead::Read;
}

CTavorlinViewCore::LogRead CTavorlinViewCore::ReadTraceLog(const QString &path)
{
    QFile file(path);
    if (!OpenForLoad(file))
        return LogRead::Refused;

    auto isFrameLine = [](const QString &t) {
        return t.contains(QLatin1String("Rx ")) || t.contains(QLatin1String("Tx "));
    };
    uint32_t count = 0;
    QString line;
    while (ReadLogLine(file, &line)) {
        if (isFrameLine(line.trimmed() + QLatin1Char(' ')))
            ++count;
    }
    if (count == 0)
        return LogRead::NotMine;
    if (count > COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity) {
        ReportLoadFailure(kMsgBufferTooSmall);
        return LogRead::Refused;
    }

    StoreTarget target;
    if (!PrepareStore(0, true, &target))
        return LogRead::Refused;

    file.seek(0);
    uint8_t marks[20][20] = {};
    uint32_t written = 0;
    QString comment;
    bool commentSeen = false;
    QString dateText;
    QString startText = TheApp().m_strCaptureStartText;
    bool startSeen = false;
    LogFrame frame;
    while (written < count && ReadLogLine(file, &line)) {
        const QString t = line.trimmed() + QLatin1Char(' ');
        if (t.contains(QLatin1String("Description:"))) {
            comment = AfterFirst(t, QLatin1Char(',')).trimmed();
            commentSeen = true;
            continue;
        }
        if (t.contains(QLatin1String("date"))) {
            dateText = AfterFirst(t, QLatin1Char(' ')).trimmed();
            continue;
        }
        if (t.contains(QLatin1String("time"))) {
            const QString timeText = AfterFirst(t, QLatin1Char(' ')).trimmed();
            startText = ParseDayMonthYear(dateText + QLatin1Char(',') + timeText);
            startSeen = true;
            continue;
        }
        if (t.contains(QLatin1String("Statistic:")) || t.contains(QLatin1String(" all ")) || !isFrameLine(t))
            continue;
        ParseTraceFrame(t.trimmed(), &frame);
        marks[1][(frame.nKind & 1) != 0 ? 2 : 1] = 1;
        target.a->Write(frame.nTime, frame.nIdentifier, frame.abData, frame.nLength, 0, frame.nKind, 1);
        ++written;
    }

    std::memcpy(m_abChannelProtocols, marks, sizeof marks);
    ClearFrameList();
    if (startSeen) {
        TheApp().m_strCaptureStartText = startText;
        SetStartTimeText(startText);
    }
    if (commentSeen)
        SetCommentText(comment);
    FinishLoad(target, written, path, false);
    return LogRead::Read;
}
