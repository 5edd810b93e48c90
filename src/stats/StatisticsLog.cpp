#include "stats/StatisticsLog.h"

#include "app/FileChooser.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "framework/LogOpenFailure.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const QByteArray kStatisticsLogFirstLine = QByteArrayLiteral("Version#3.0\r\n");
constexpr unsigned kStrLogFileTitle = 62937; // "Log File"
constexpr unsigned kMsgCannotWrite = 64961; // "The file %1 could not be written."

bool Enabled(uint32_t mask, int c)
{
    return ((mask >> (c - 1)) & 1u) != 0;
}

QByteArray ChannelHead(int c, bool csv)
{
    QByteArray head = c == 1 ? QByteArray("  CH#1    ") : "    CH#" + QByteArray::number(c) + "    ";
    if (csv)
        head += ',';
    return head;
}
} // namespace

QByteArray StatisticsLogHeader(bool csv, uint32_t intervalSeconds, uint32_t channelMask)
{
    const QByteArray gap = csv ? QByteArray("\r\n\n") : QByteArray("\r\n\r\n");
    QByteArray h = kStatisticsLogFirstLine;
    h += "Valdmoor Group Inc " + gap;
    h += "Description :Statistics log information for Average bus load(%) " + gap;
    h += "UpdateInterval = " + QByteArray::number(int(intervalSeconds)) + gap;
    h += csv ? "Time (Sec)         ," : "Time (Sec)         ";
    for (int c = 1; c <= 12; ++c)
        if (Enabled(channelMask, c))
            h += ChannelHead(c, csv);
    h += csv ? "    ,\n" : "\r\n";
    return h;
}

QList<QByteArray> StatisticsLogRow(bool csv, uint32_t seconds, uint32_t channelMask, const float loads[13])
{
    QList<QByteArray> fields;
    fields << QString::asprintf(csv ? "%6d               ," : "%6d               ", int(seconds)).toLatin1();
    int j = 0;
    for (int c = 1; c <= 12; ++c)
        if (Enabled(channelMask, c))
            fields << QString::asprintf(csv ? "%2.2f        ," : "%2.2f        ", double(loads[++j])).toLatin1();
    if (csv) {
        fields << QByteArray(",") << QByteArray("\n");
        return fields;
    }
    return {fields.join() + "\r\n"};
}

// The name the log was opened under: the file object is opened on its handle (so that a FIFO cannot hang the
// open), which leaves it without a name of its own while open.
static QString g_strStatisticsLogName;

static void ResetStatisticsLogName()
{
    g_strStatisticsLogName.clear();
}
static const bool s_resetRegistered = platform::RegisterGlobalsReset(&ResetStatisticsLogName);

QString StatisticsLogName()
{
    return g_strStatisticsLogName;
}

bool ChooseStatisticsLogFile(bool withTitle, bool rememberFolder, QString *path)
{
    CTavorlinApp &app = TheApp();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("txt");
    req.strFileName = QStringLiteral("*.txt");
    req.nFlags = OFN_FILEMUSTEXIST | OFN_NOVALIDATE | OFN_HIDEREADONLY;
    req.strFilter = QStringLiteral("Text or ASCII Files (*.TXT)|*.TXT|Data Files (*.CSV)|*.CSV||");
    if (withTitle)
        req.strTitle = platform::ResString(kStrLogFileTitle);
    req.strStartFolder = app.m_strLastFolder;
    FileAnswer answer;
    if (!ChooseFile(req, &answer) || answer.strPathName.isEmpty())
        return false;
    if (rememberFolder)
        app.m_strLastFolder = CTavorlinApp::GetFolderOfPath(answer.strPathName);
    *path = answer.strPathName;
    return true;
}

bool CStatisticsLog::AskBeforeEmptying(QString *path)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (*path != g_strStatisticsLogName)
        return true;
    const int answer = platform::MessageService::Show(
        QCoreApplication::translate("CStatisticsView", "Do you wish to overwrite Statistics Log file?"),
        platform::MsgYesNo, QStringLiteral("Tavorlin"));
    if (answer == platform::AnswerYes)
        return true;
    QString chosen;
    if (!ChooseStatisticsLogFile(false, false, &chosen))
        return false;
    store->m_strStatisticsFile = chosen;
    *path = chosen;
    return true;
}

bool CStatisticsLog::MayEmpty(const QString &path)
{
    // Only a regular file holds anything to lose; anything else the open refuses, and nothing is read of it (a
    // FIFO would hang the read).
    if (platform::ExamineWriteTarget(path) != platform::WriteTargetKind::Regular)
        return true;
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly))
        return true; // nothing there (or nothing readable) to lose
    const QByteArray first = existing.readLine(64);
    existing.close();
    // Both forms of the log begin with the version line; an empty file holds nothing.
    if (first.isEmpty() || first.trimmed() == kStatisticsLogFirstLine.trimmed())
        return true;
    const int answer = platform::MessageService::Show(
        QCoreApplication::translate("CStatisticsView",
                                    "The file %1 is not a statistics log. Do you wish to overwrite it?")
            .arg(QFileInfo(path).absoluteFilePath()),
        platform::MsgYesNo | platform::MsgIconQuestion, QStringLiteral("Tavorlin"));
    return answer == platform::AnswerYes;
}

bool CStatisticsLog::OpenEmptied(const QString &path)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QFile &file = store->m_StatisticsLogFile;
    if (file.isOpen())
        file.close();
    const auto open = [&file](const QString &p) {
        g_strStatisticsLogName = p;
        return platform::OpenWriteTarget(file, p, platform::WriteOpen::Emptied);
    };
    bool ok = open(path) || open(path);
    if (!ok) {
        // The third attempt rebuilds the path from its folder and name; a bare name goes to the last-used folder.
        CTavorlinApp &app = TheApp();
        const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        QString name = path;
        if (cut >= 0) {
            app.m_strLastFolder = path.left(cut);
            name = path.mid(cut + 1);
        }
        const QString rebuilt = app.m_strLastFolder + QLatin1Char('/') + name;
        // Another file than the one asked about is emptied only after the same question.
        const bool another = !platform::SameFile(rebuilt, path);
        if (!another || MayEmpty(rebuilt)) {
            store->m_strStatisticsFile = rebuilt;
            ok = open(rebuilt);
        }
    }
    store->m_nStatisticsLogState = ok ? 1 : 0;
    return ok;
}

void CStatisticsLog::Start()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QFile &file = store->m_StatisticsLogFile;
    store->m_strStatisticsFile = store->m_strStatisticsFile.trimmed();
    QString path = store->m_strStatisticsFile;
    if (path.isEmpty())
        return;
    const QString remembered = g_strStatisticsLogName;
    if (store->m_bLoggingStatistics == 0) {
        if (!remembered.isEmpty() && store->m_nStatisticsLogState != 0)
            file.close();
        Show(QString());
        return;
    }
    const QString extension = path.right(3).trimmed().toUpper();
    const bool txt = extension == QLatin1String("TXT");
    if (txt || extension == QLatin1String("CSV")) {
        m_bCsv = !txt;
        // Offline nothing is opened or emptied: the log starts with the next run.
        if (g_bOffline != 0)
            return;
        if (!AskBeforeEmptying(&path)) {
            // The old log keeps what it holds and takes no further rows.
            file.close();
            store->m_nStatisticsLogState = 0;
            Show(QString());
            return;
        }
        const QString chosenExtension = path.right(3).trimmed().toUpper();
        if (chosenExtension == QLatin1String("TXT") || chosenExtension == QLatin1String("CSV")) {
            // A file that is no statistics log (a configuration may name any file) is emptied only on Yes.
            if (!MayEmpty(path)) {
                file.close();
                store->m_nStatisticsLogState = 0;
                Show(QString());
                return;
            }
            m_bCsv = chosenExtension == QLatin1String("CSV");
            OpenEmptied(path);
            Show(QFileInfo(g_strStatisticsLogName).absoluteFilePath());
            store->m_nStatisticsLogLines = 0;
            const QByteArray header =
                StatisticsLogHeader(m_bCsv, TheAppFrame().m_nStatisticsInterval, TheApp().m_nChannelMask);
            if (file.isOpen() && !WriteText(header))
                return; // the failed write has told the user; the open itself worked
        } else {
            file.close();
            store->m_nStatisticsLogState = 0;
        }
    } else {
        // Any other extension (only a configuration file can give one) opens nothing and ends the old log.
        file.close();
        store->m_nStatisticsLogState = 0;
    }
    if (store->m_nStatisticsLogState == 0) {
        store->m_bLoggingStatistics = 0;
        ShowLogOpenFailure(path, platform::MsgOk);
    }
}

bool CStatisticsLog::WriteText(const QByteArray &bytes)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QFile &file = store->m_StatisticsLogFile;
    if (!file.isOpen())
        return false;
    if (file.seek(file.size()) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    // A full disk or a lost file: logging ends and the user is told once. What was written stays in the file.
    const QString name = QFileInfo(g_strStatisticsLogName).absoluteFilePath();
    file.close();
    store->m_nStatisticsLogState = 0;
    store->m_bLoggingStatistics = 0;
    Show(QString());
    platform::MessageService::Show(platform::ResString(kMsgCannotWrite).arg(name),
                                   platform::MsgOk | platform::MsgIconWarning);
    return false;
}

void CStatisticsLog::WriteRow(uint32_t seconds)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (store->m_bLoggingStatistics != 0)
        for (const QByteArray &part :
             StatisticsLogRow(m_bCsv, store->m_nStatisticsLogLines, TheApp().m_nChannelMask, store->m_afBusLoad))
            if (!WriteText(part))
                break; // the rest of the row would only meet the closed file
    store->m_nStatisticsLogLines += seconds;
}

void CStatisticsLog::AfterConfigureOk()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (g_bOffline == 0) {
        Start();
        return;
    }
    Show(store->m_bLoggingStatistics != 0 ? store->m_strStatisticsFile : QString());
}
