// LDFParser::Parse: the problem state reset, the file read, the header checked, the section readers run in their
// order, and the progress of an import shown beside them.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"

#include "app/ImportProgress.h"
#include "app/TavorlinApp.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/RegularFile.h"
#include "platform/ResString.h"
#include "platform/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// The progress of one parse: the bar is driven by the file's size, not by what was read.
class ParseProgress {
public:
    ParseProgress(IImportProgress *sink, qsizetype fileBytes)
        : m_pSink(g_bLdfQuiet == 0 ? sink : nullptr), m_nSteps(std::max<qsizetype>(1, fileBytes / 1500))
    {
    }
    void Start() const
    {
        if (m_pSink == nullptr)
            return;
        m_pSink->SetRange(0, int(std::min<qsizetype>(m_nSteps, 0x7FFFFFFF)));
        m_pSink->SetStep(1);
        m_pSink->SetPos(0);
        m_pSink->SetStatus(platform::ResString(22));
        m_pSink->SetCaption(platform::ResString(64143));
    }
    void AfterNodes() const
    {
        if (m_pSink != nullptr && m_pSink->HasWindow())
            m_pSink->StepIt();
    }
    void AfterFrames() const
    {
        if (m_pSink != nullptr)
            m_pSink->StepIt();
    }
    // The rest of the bar, 5 ms a step; a cancel request asks whether to terminate. False when the user chose to:
    // the progress is then ended as failed.
    bool Fill() const
    {
        if (m_pSink == nullptr)
            return true;
        CTavorlinApp &app = TheApp();
        // Bounded by the steps as well, so that a sink that does not count its position cannot hold the parse.
        for (qsizetype n = 0; m_pSink->Pos() < m_nSteps && n <= m_nSteps; ++n) {
            if (app.m_bCancelRequested != 0) {
                const int answer = platform::MessageService::Show(QStringLiteral("Do you want to terminate?"),
                                                                  platform::MsgYesNo | platform::MsgIconQuestion,
                                                                  platform::ResString(128));
                if (answer != platform::AnswerNo) {
                    m_pSink->End(false);
                    return false;
                }
                app.m_bCancelRequested = 0;
            }
            m_pSink->StepIt();
            platform::Clock::Current().sleepMs(5);
        }
        m_pSink->SetStatus(platform::ResString(24));
        return true;
    }

private:
    IImportProgress *m_pSink;
    qsizetype m_nSteps;
};

} // namespace

QString LdfFileText(QByteArrayView bytes, bool *utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    *utf8 = !decoder.hasError();
    return *utf8 ? text : platform::FromWindows1252(bytes);
}

bool LDFParser::Parse(const QString &path, IImportProgress *progress)
{
    g_LdfErrorDescriptions.clear();
    g_LdfErrorTypes.clear();
    g_bLdfWarnings = g_bLdfErrors = 0;
    g_strLdfPath = path;
    QByteArray bytes;
    switch (platform::ReadRegularFile(path, &bytes)) {
    case platform::RegularFileStatus::Ok: break;
    case platform::RegularFileStatus::Missing:
        platform::MessageService::Show(QStringLiteral("LDF File Not Found"), platform::MsgOk);
        return false;
    case platform::RegularFileStatus::NotRegular:
    case platform::RegularFileStatus::TooLarge:
        // A device file or a FIFO would be read without end.
        platform::MessageService::Show(platform::RefusedFileMessage(path), platform::MsgOk);
        return false;
    }
    bool utf8 = false;
    const QString text = LdfTextWithoutComments(LdfFileText(bytes, &utf8));
    g_bLdfUtf8 = utf8 ? 1 : 0;
    g_bLdfJ2602 = 0;
    g_fLdfProtocolVersion = -1.0f;
    Clear();

    qsizetype pos = 0;
    const int headerCode = CheckLdfFile(header, text, &pos);
    const ParseProgress shown(progress, bytes.size());
    shown.Start();
    switch (headerCode) {
    case -4: return ldf::Fail(QStringLiteral("Parsing aborted due to LIN Speed out of the Range (1.00 - 20.00)"));
    case -1: return ldf::Fail(QStringLiteral("Parsing aborted since \"LIN_Header\" details not in a valid Format"));
    default: break;
    }
    // The sections in this order; the first that fails ends the parse with its error entry.
    if (!ReadNodes(text, pos))
        return false;
    shown.AfterNodes();
    if (!ReadSignals(text, pos) || !ReadDiagnosticSignals(text, pos) || !ReadFrames(text, pos))
        return false;
    shown.AfterFrames();
    ReadFrameSections(text, pos);
    if (!ReadNodeAttributes(text) || !ReadScheduleTables(text) || !ReadEncodingTypes(text) ||
        !ReadRepresentations(text))
        return false;
    NameHeadingsNotRead(text);
    if (!shown.Fill())
        return false; // terminated: no entry, the cancel request stays for the import to see

    if (frames.isEmpty() && eventTriggeredFrames.isEmpty() && diagnosticFrames.isEmpty()) {
        everyFrameLeftOut = LeftOutCount(LdfItem::Frame) > 0;
        return ldf::Fail(QStringLiteral("Parsing not completed since No Frames Listed in the LDF File"));
    }
    InitFrameBuffers();
    return true;
}

bool LDFParser::ParseQuietly(const QString &path)
{
    const uint8_t before = g_bLdfQuiet;
    g_bLdfQuiet = 1;
    const bool parsed = Parse(path);
    g_bLdfQuiet = before;
    return parsed;
}
