// The signal log: a text file of decoded signal values written during monitoring, created at Monitoring Start
// (while logging is enabled and a file is named) and closed at Monitoring Stop. Its extension selects aligned text
// columns ("txt") or comma-separated values ("csv"); any other extension gets only the first four header lines.
#include "app/TavorlinAppMonitor.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"
#include "platform/Windows1252.h"

#include <QSaveFile>

#include <memory>

namespace {

// The open log. The file reaches its name when it is closed; at program end an open log is closed as well.
struct SignalLogHolder {
    std::unique_ptr<QSaveFile> file;
    ~SignalLogHolder()
    {
        if (file)
            file->commit();
    }
};

SignalLogHolder &Holder()
{
    static SignalLogHolder holder;
    return holder;
}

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

bool OpenLogFile(const QString &name)
{
    auto file = std::make_unique<QSaveFile>(name);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    Holder().file = std::move(file);
    return true;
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
    if (Holder().file) {
        Holder().file->cancelWriting();
        Holder().file.reset();
    }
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
    if (Holder().file && log.bOpen != 0)
        CloseSignalLogFile();
    Holder().file.reset();

    bool open = OpenLogFile(log.strFileName);
    if (!open) {
        // Once more in the default folder, under the same file name.
        const QString folder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
        const QString part = FileNamePart(log.strFileName);
        if (!folder.isEmpty() && !part.isEmpty()) {
            log.strFileName = folder + QLatin1Char('/') + part;
            open = OpenLogFile(log.strFileName);
        }
    }
    log.bOpen = open ? 1 : 0;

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
    const SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    if (log.bOpen == 0 || !Holder().file)
        return;
    // A write error is not reported: the log must never stop monitoring.
    Holder().file->write(platform::ToWindows1252(text));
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
    if (Holder().file) {
        Holder().file->commit();
        Holder().file.reset();
    }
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
