#include "diagnostics/RespLogSave.h"

#include "diagnostics/DiagAnswerSequence.h"

#include "app/FileChooser.h"
#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespIsoLog.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespObdLog.h"
#include "diagnostics/RespServiceText.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/SafeSave.h"
#include "platform/Windows1252.h"

#include <QCoreApplication>

namespace resplog {

QString Record(const DiagRequestNode &node, uint8_t mode)
{
    const respdispatch::Target writer = respdispatch::LogWriter(mode, node.nSid);
    if (writer.family == respdispatch::Family::None)
        return QString();
    if (writer.family == respdispatch::Family::Gm)
        if (std::optional<QString> own = respgm::Log(node))
            return *own;
    if (writer.family == respdispatch::Family::Obd) {
        // The decoders of the decoded section take the request being written.
        auto &written = const_cast<DiagRequestNode &>(node);
        return writer.nSid == 0x05 ? respobd::SaveJ1850O2TestRecord(written) : respobd::SaveObdRecord(written);
    }
    if (writer.family == respdispatch::Family::Iso)
        return respiso::Record(node);
    const respdispatch::Rules rules = respdispatch::LogRules(writer);
    const QString name = respdispatch::ServiceName(writer);
    QString text = HeaderBlock(name, node);
    text += RequestHead(rules.nRequestDashes);
    // A request that ended unanswered by the ECU's doing says so on its first line.
    QString fault = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            text += FrameLine(*r) + RequestSuffix(name + fault);
            fault.clear();
        }
    text += ResponseHead(rules.nResponseDashes);
    if (node.pResponseFrames == nullptr)
        text += QLatin1String(kNoResponse);
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames))
        if (!r->bUnfilled)
            text += FrameLine(*r) +
                    ResponseSuffix(*r, name, r->bNegative ? respdispatch::NegativeText(writer, r->abData[3]) : QString());
    text += ClosingRule(rules.nClosingEquals);
    return text;
}

QByteArray BuildLog(CDiagRequestList &list)
{
    // The OBD writers count their blocks afresh for every log.
    CDiagGlobalsMgr *globals = CDiagGlobalsMgr::GetInstance();
    globals->m_nRespLineLast = -1;
    globals->m_nRespGroupIndex = 1;
    QByteArray log;
    // Every request from the head, also those the view does not count as shown; a switch of the diagnostic
    // family since a request was sent renames and drops nothing of it.
    list.MoveFirst();
    for (const DiagRequestNode *node = list.m_pHead; node != nullptr; node = node->pNext)
        log += platform::ToWindows1252(Record(*node, node->nProtocolMode));
    return log;
}

SaveResult SaveLog(CDiagRequestList &list)
{
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("*.txt");
    request.strFileName = QStringLiteral("*.txt");
    request.nFlags = OFN_NOVALIDATE | OFN_FILEMUSTEXIST; // the program's dialog asks before replacing a file
    request.strFilter = QStringLiteral("Diagnostic Log Files (*.txt)|*.txt||");
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer) || answer.strPathName.isEmpty())
        return SaveResult::Cancelled;
    const QByteArray log = BuildLog(list);
    if (!platform::SaveFileBytes(answer.strPathName, log)) {
        platform::MessageService::Show(
            QCoreApplication::translate("CRespView", "The diagnostic log could not be written to %1.")
                .arg(answer.strPathName),
            platform::MsgOk | platform::MsgIconError);
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}

} // namespace resplog
