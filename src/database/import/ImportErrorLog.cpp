// The import error logs: what a UEF or Vector import did not take, as a plain text file with CR LF line ends,
// written in the encoding the imported file was read with.
#include "database/import/DbImporter.h"

#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"
#include "platform/Windows1252.h"
#include "platform/WriteTarget.h"

#include <QFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Separator1()
{
    return QString(91, QLatin1Char('=')) + kCrLf;
}
QString Separator2()
{
    return kCrLf + QString(47, QLatin1Char('=')) + kCrLf;
}
QString Separator3()
{
    return kCrLf + QString(43, QLatin1Char('-')) + kCrLf;
}

QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The mode-signal and duplicate sections share their form.
void AppendFrameSection(QString &out, const QString &heading, const QString &error,
                        const std::vector<ImportErrorFrame> &frames)
{
    out += Separator3() + heading + Blanks(36) + Separator3();
    for (const ImportErrorFrame &frame : frames) {
        out += kCrLf + QStringLiteral("Frame ID :") + QString::number(frame.uiFrameId) + kCrLf +
               QStringLiteral("Frame Name :") + frame.szFrameName + kCrLf + kCrLf;
        for (const QString &name : frame.astrSignalNames)
            out += QStringLiteral("Signal Name :") + name + kCrLf + QStringLiteral("Error :") + error + kCrLf + kCrLf;
    }
}

// The log whose open or write failed last; a log begun anew forgets the failure of an earlier one.
QString g_strLogNotWritten;

void ForgetLogFailure()
{
    g_strLogNotWritten.clear();
}
const bool s_resetRegistered = platform::RegisterGlobalsReset(&ForgetLogFailure);

// Writes the text; a file that cannot be created or opened (one this user may not write) gets nothing and is
// kept as it was, and the import goes on.
void WriteLog(const QString &path, const QString &text, bool utf8, bool append)
{
    if (!append)
        g_strLogNotWritten.clear();
    // Only a regular file or a new name: a FIFO would hang the import, a device node would take the log.
    QFile file;
    const QByteArray bytes = utf8 ? text.toUtf8() : platform::ToWindows1252(text);
    if (!platform::OpenWriteTarget(file, path, append ? platform::WriteOpen::Appended : platform::WriteOpen::Emptied) ||
        file.write(bytes) != bytes.size() || !file.flush())
        g_strLogNotWritten = path;
}

} // namespace

QString ImportErrorLogNotWritten()
{
    return g_strLogNotWritten;
}

// Sections 1 to 3 (and 4 for a DBC log), then "No Errors" when every covered list is empty.
static QString ErrorSections(const CDbImporter &im, bool withInvalidIds)
{
    QString out;
    if (!im.m_aMixedFormatFrames.empty()) {
        QString selected;
        if (im.m_strMixedByteOrder == QLatin1String("MOTOROLA"))
            selected = QStringLiteral("INTEL");
        else if (im.m_strMixedByteOrder == QLatin1String("INTEL"))
            selected = QStringLiteral("MOTOROLA");
        out += Separator3() + QStringLiteral("Mixed data format") + Blanks(18) + kCrLf +
               QStringLiteral("Selected format for Import =") + selected + Separator3();
        for (const ImportFrameNode &frame : im.m_aMixedFormatFrames) {
            out += kCrLf + QStringLiteral("Frame ID    :") + QString::number(frame.lMsgId) + kCrLf +
                   QStringLiteral("Frame Name   :") + frame.strMsgName + kCrLf + kCrLf;
            for (const ImportSignalNode &signal : frame.aSignals)
                out += QStringLiteral("Signal Name :") + signal.strName + kCrLf +
                       QStringLiteral("Error :Mixed data format - ") + im.m_strMixedByteOrder + kCrLf + kCrLf;
        }
    }
    if (!im.m_aModeSignalFrames.empty())
        AppendFrameSection(out, QStringLiteral("Mode Signal"), QStringLiteral("Mode signal"), im.m_aModeSignalFrames);
    if (!im.m_aDuplicateFrames.empty())
        AppendFrameSection(out, QStringLiteral("Duplicate Signal"), QStringLiteral("Duplicate signal"),
                           im.m_aDuplicateFrames);
    bool any = !im.m_aMixedFormatFrames.empty() || !im.m_aModeSignalFrames.empty() || !im.m_aDuplicateFrames.empty();
    if (withInvalidIds && !im.m_aInvalidIdFrames.empty()) {
        any = true;
        out += Separator3() + QStringLiteral("Invalid Frame ID") + Blanks(17) + Separator3();
        for (const ImportErrorFrame &frame : im.m_aInvalidIdFrames) {
            out += kCrLf + kCrLf + QStringLiteral("Frame ID :") + frame.szAcronym.trimmed() + kCrLf +
                   QStringLiteral("Frame Name :") + frame.szFrameName + kCrLf + kCrLf;
            for (const QString &name : frame.astrSignalNames)
                out += QStringLiteral("Signal Name :") + name + kCrLf + QStringLiteral("Error :Invalid Frame ID") +
                       kCrLf + kCrLf;
        }
    }
    if (!im.m_aLineProblems.empty()) {
        any = true;
        out += Separator3() + QStringLiteral("Line Not Read") + Blanks(20) + Separator3();
        for (const ImportLineProblem &problem : im.m_aLineProblems)
            out += kCrLf + QStringLiteral("Line :") + QString::number(problem.nLine) + kCrLf +
                   QStringLiteral("Text :") + problem.strText + kCrLf + QStringLiteral("Error :") + problem.strError +
                   kCrLf + kCrLf;
    }
    // Every frame, signal and value description left out or kept once, named as the end of the import names it.
    // (Those of earlier parts of the same run, the earlier subnets of a UEF file, are in the log already.)
    const QStringList named = im.m_leftOut.astrForLog.mid(im.m_nNamedLogged);
    if (!named.isEmpty()) {
        any = true;
        out += Separator3() + QStringLiteral("Left Out") + Blanks(25) + Separator3();
        for (const QString &entry : named)
            out += kCrLf + QStringLiteral("Left Out :") + entry + kCrLf;
    }
    if (!any)
        out += QStringLiteral("\r\n No Errors") + kCrLf;
    return out;
}

void CDbImporter::WriteImportErrorLog(const QString &databasePath)
{
    const QString path = COzmGlobalsMgr::GetInstance()->m_strErrorLogPath;
    const QString head = QStringLiteral("Valdmoor Group Format x15\r\nUEF database import error log\r\n");
    if (databasePath.isEmpty()) {
        WriteLog(path,
                 head + kCrLf + Separator1() + kCrLf + kCrLf + QStringLiteral("Error: Generate Database Failed.\r\n") +
                     Separator1() + kCrLf + QStringLiteral("Either no Messages Present or UEF File may be Corrupted."),
                 m_bLogUtf8, false);
        return;
    }
    if (m_nSubnet > 6)
        return;
    const bool first = m_nSubnet <= 1;
    QString text = QStringLiteral("File Name     ") + databasePath + Separator2();
    if (first)
        text = head + text + QStringLiteral("The following frames / signals are not imported\r\n");
    WriteLog(path, text + ErrorSections(*this, false), m_bLogUtf8, !first);
    m_nNamedLogged = int(m_leftOut.astrForLog.size());
}

void CDbImporter::WriteVectorErrorLog()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString text = QStringLiteral("Valdmoor Group Format x15\r\nVector database import error log\r\n") +
                         QStringLiteral("File Name     ") + store->m_strImportPath + Separator2() +
                         QStringLiteral("The following frames / signals are not imported\r\n") +
                         ErrorSections(*this, store->m_bDbcImport != 0);
    WriteLog(store->m_strErrorLogPath, text, m_bLogUtf8, false);
    m_nNamedLogged = int(m_leftOut.astrForLog.size());
}

void CDbImporter::LogDatabaseError(const QString &libraryText) const
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (store->m_bErrorLogEnabled == 0 || store->m_strErrorLogPath.isEmpty())
        return;
    WriteLog(store->m_strErrorLogPath, QStringLiteral("Error :") + libraryText + kCrLf, m_bLogUtf8, true);
}
