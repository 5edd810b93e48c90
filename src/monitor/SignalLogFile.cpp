// The signal log: a text file of decoded signal values written during monitoring, created at Monitoring Start
// (while logging is enabled and a file is named) and closed at Monitoring Stop. Its extension selects aligned text
// columns ("txt") or comma-separated values ("csv"); any other extension gets only the first four header lines.
#include "app/TavorlinAppMonitor.h"

#include "app/TavorlinApp.h"
#include "framework/LogOpenFailure.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/Windows1252.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The log is written as it goes: the named file itself, unbuffered, so every line is with the system as soon as
// it is written and what was logged before an end without Stop (a kill, a crash) stays in the file.
constexpr unsigned kMsgCannotWrite = 64961; // "The file %1 could not be written."
const QByteArray kSignalLogFirstLine = QByteArrayLiteral("Version#3.0");

void ResetMonitorAppState()
{
    TheApp().ResetMonitorState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMonitorAppState);

QString ExtensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (dot < 0 || dot < slash)
        return QString();
    return name.mid(dot + 1).toLower();
}

QString FileNamePart(const QString &name)
{
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(slash + 1);
}

enum class LogOpen {
    Opened,
    Declined, // the user kept a file that is no signal log
    Failed,
};

// Whether the file at path may be emptied: at once when it is not there, empty or a signal log (its first line the
// log's); otherwise only on Yes to the question that names it. A file nobody may write is never emptied, also for
// a user whom the system would let write it.
LogOpen MayEmpty(const QString &path)
{
    // Only a regular file, or a name not there yet, can be the log: nothing else is opened or read (a FIFO would
    // hang the open, a device node would take the log).
    switch (platform::ExamineWriteTarget(path)) {
    case platform::WriteTargetKind::Refused: return LogOpen::Failed;
    case platform::WriteTargetKind::Missing: return LogOpen::Opened;
    case platform::WriteTargetKind::Regular: break;
    }
    const QFileInfo info(path);
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.isFile() && (info.permissions() & kAnyWrite) == 0)
        return LogOpen::Failed;
    QFile existing(path);
    if (info.size() == 0 || !existing.open(QIODevice::ReadOnly))
        return LogOpen::Opened; // nothing (readable) to lose; the open to write decides
    if (existing.readLine(64).trimmed() == kSignalLogFirstLine)
        return LogOpen::Opened;
    const int answer = platform::MessageService::Show(
        QCoreApplication::translate("CTavorlinApp", "The file %1 is not a signal log. Do you wish to overwrite it?")
            .arg(info.absoluteFilePath()),
        platform::MsgYesNo | platform::MsgIconQuestion, QStringLiteral("Tavorlin"));
    return answer == platform::AnswerYes ? LogOpen::Opened : LogOpen::Declined;
}

LogOpen OpenLogFile(QFile &file, const QString &name)
{
    const LogOpen may = MayEmpty(name);
    if (may != LogOpen::Opened)
        return may;
    return platform::OpenWriteTarget(file, name, platform::WriteOpen::Emptied, true) ? LogOpen::Opened
                                                                                      : LogOpen::Failed;
}

const char *const kTextProtocols[9] = {
    nullptr, "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)",
    "J1939", "LIN",       "LIN_2x"};
const char *const kCsvProtocols[9] = {
    nullptr, "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)",
    "J1939", "LIN_1x",    "LIN_2x"};

QString Cell30(const QString &text)
{
    return text.rightJustified(30, QLatin1Char(' '));
}

} // namespace

void CTavorlinAppMonitor::ResetMonitorState()
{
    // What an open log holds so far stays in its file.
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    log.file.close();
    log.bOpen = 0;
    m_strBufferComment.clear();
    m_strCaptureStartText.clear();
    m_strCaptureStopText.clear();
    m_tCaptureStart = 0;
    m_tCaptureStop = 0;
    m_nBufferSizeK = 65;
    m_strBufferFilePath.clear();
    m_bBufferFileLoaded = 0;
    m_bBufferLoadedSinceStart = 0;
    m_bAbsoluteTime = 1;
    m_bRelativeTime = 0;
    m_bAddingInPlaceFrame = 0;
    m_nNewTftRow = -1;
}

void CTavorlinAppMonitor::OpenSignalLogFile()
{
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    log.strFileName = log.strFileName.trimmed();
    if (log.strFileName.isEmpty() || log.bEnable == 0)
        return;
    // A log still open from the run before ends here.
    log.file.close();
    log.bOpen = 0;

    LogOpen open = OpenLogFile(log.file, log.strFileName);
    if (open == LogOpen::Failed) {
        // Once more in the default folder, under the same file name; a name that reaches the file just refused
        // is not tried (nor asked about) again.
        const QString folder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
        const QString part = FileNamePart(log.strFileName);
        const QString again = folder + QLatin1Char('/') + part;
        if (!folder.isEmpty() && !part.isEmpty() && !platform::SameFile(again, log.strFileName)) {
            log.strFileName = again;
            open = OpenLogFile(log.file, log.strFileName);
        }
    }
    if (open != LogOpen::Opened) {
        // No log this run: on a failure the user is told, and the switch shows logging off.
        if (open == LogOpen::Failed) {
            log.bEnable = 0;
            ShowLogOpenFailure(log.strFileName, platform::MsgOk | platform::MsgIconWarning);
        }
        return;
    }
    log.bOpen = 1;

    WriteSignalLogText(QStringLiteral("Version#3.0\r\n"));
    WriteSignalLogText(QStringLiteral("Valdmoor Group Inc \r\n"));
    WriteSignalLogText(QStringLiteral("Description :Signal log information with timestamp\r\n"));
    WriteSignalLogText(QStringLiteral("\r\n"));
    const QString ext = ExtensionOf(log.strFileName);
    if (ext == QLatin1String("txt"))
        WriteSignalLogTextHeader();
    else if (ext == QLatin1String("csv"))
        WriteSignalLogCsvHeader();
}

void CTavorlinAppMonitor::WriteSignalLogText(QString text)
{
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    if (log.bOpen == 0)
        return;
    const QByteArray bytes = platform::ToWindows1252(text);
    if (log.file.write(bytes) == bytes.size())
        return;
    // A full disk or a lost file: logging ends, and the user is told once. What was written stays in the file.
    const QString name = QFileInfo(log.strFileName).absoluteFilePath();
    log.file.close();
    log.bOpen = 0;
    log.bEnable = 0;
    platform::MessageService::Show(platform::ResString(kMsgCannotWrite).arg(name),
                                   platform::MsgOk | platform::MsgIconWarning);
}

void CTavorlinAppMonitor::WriteSignalLogTextHeader()
{
    QString channel = QStringLiteral("Channel         ");
    QString protocol = QStringLiteral("Protocol         ");
    QString names = QStringLiteral("Frame_Signal    ");
    const uint32_t n = std::min(TheApp().m_nSignalRows, CTavorlinAppSignals::kMaxSignalRows);
    for (uint32_t i = 0; i < n; ++i) {
        const SignalGraphRow &s = TheApp().m_aSignalGraphRows[i];
        if (s.nChannel >= 1 && s.nChannel <= 12)
            channel += Cell30(QStringLiteral("CH#%1").arg(s.nChannel));
        if (s.nProtocolCode >= 1 && s.nProtocolCode <= 8)
            protocol += Cell30(QLatin1String(kTextProtocols[s.nProtocolCode]));
        names += Cell30(s.strName);
    }
    WriteSignalLogText(channel + QStringLiteral("\r\n"));
    WriteSignalLogText(protocol + QStringLiteral("\r\n"));
    WriteSignalLogText(names + QStringLiteral("\r\n\r\n"));
}

void CTavorlinAppMonitor::WriteSignalLogCsvHeader()
{
    QString channel = QStringLiteral("Channel,");
    QString protocol = QStringLiteral("Protocol,");
    QString names = QStringLiteral("Frame_Signal,");
    const uint32_t n = std::min(TheApp().m_nSignalRows, CTavorlinAppSignals::kMaxSignalRows);
    for (uint32_t i = 0; i < n; ++i) {
        const SignalGraphRow &s = TheApp().m_aSignalGraphRows[i];
        if (s.nChannel >= 1 && s.nChannel <= 12)
            channel += QStringLiteral("CH#%1,").arg(s.nChannel);
        if (s.nProtocolCode >= 1 && s.nProtocolCode <= 8)
            protocol += QLatin1String(kCsvProtocols[s.nProtocolCode]) + QLatin1Char(',');
        names += s.strName + QLatin1Char(',');
    }
    WriteSignalLogText(channel + QStringLiteral("\r\n"));
    WriteSignalLogText(protocol + QStringLiteral("\r\n"));
    WriteSignalLogText(names + QStringLiteral("\r\n\r\n"));
}

void CTavorlinAppMonitor::CloseSignalLogFile()
{
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    if (log.strFileName.isEmpty() || log.bOpen == 0)
        return;
    log.file.close();
    log.bOpen = 0;
}

QString CTavorlinAppMonitor::FormatSignalLogLine(const QString &fileName, const QString &timeText,
                                                 const QStringList &dataTexts)
{
    const bool text = ExtensionOf(fileName) == QLatin1String("txt");
    QString line = text ? timeText.rightJustified(18, QLatin1Char(' ')) : timeText + QLatin1Char(',');
    for (const QString &d : dataTexts)
        line += text ? Cell30(d) : d + QLatin1Char(',');
    line += QStringLiteral("\r\n");
    return line;
}
