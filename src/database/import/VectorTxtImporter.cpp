// The reading of a text report: its lines, the line that announces the frames and their count, what the parse
// left out, and the import of what it read.
#include "database/import/VectorTxtImporter.h"

#include "database/import/DbImporter.h"
#include "database/import/VectorTxtText.h"
#include "app/ImportProgress.h"
#include "database/import/VectorCancelCheck.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QFile>

#include <algorithm>
#include <iterator>

using platform::MessageService;
using vectortxt::ReadCount;

CVectorTxtImporter::CVectorTxtImporter() = default;

CVectorTxtImporter::~CVectorTxtImporter()
{
    FreeLists();
}

void CVectorTxtImporter::FreeLists()
{
    FreeFrameChain(pFrameHead);
    FreeFrameChain(pModeFrameHead);
    pFrameHead = pFrameTail = nullptr;
    pCurSignal = nullptr;
    pModeFrameHead = pModeFrameCursor = nullptr;
    m_skippedById.clear();
    m_lastSkipped = nullptr;
}

CVectorTxtImporter::LineResult CVectorTxtImporter::ReadLine(QString *line)
{
    if (VectorParseCancelled()) {
        m_cancelled = true;
        return LineResult::Cancelled;
    }
    QByteArrayView bytes;
    if (!m_reader.Next(&bytes)) {
        m_endOfFile = true;
        return LineResult::End;
    }
    *line = dbctext::DecodeText(bytes, m_utf8);
    // The words of a report's line are parted by any white space: a tab, a vertical tab, a form feed or a carriage
    // return without its line feed reads as a blank, wherever the line is split.
    for (QChar &c : *line)
        if (c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r')
            c = u' ';
    return LineResult::Line;
}

int CVectorTxtImporter::ParseFile(const QString &reportPath, const QString &dbPath)
{
    Q_UNUSED(dbPath);
    QFile file(reportPath);
    FreeLists();
    COzmGlobalsMgr::GetInstance()->m_strImportPath = reportPath;
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::ShowId(63847, platform::MsgOk);
        return 0;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    return ParseBytes(bytes, reportPath);
}

int CVectorTxtImporter::ParseBytes(const QByteArray &bytes, const QString &reportPath)
{
    FreeLists();
    iState = 0;
    iFrameIndex = 0;
    iFrameCount = 0;
    iAcronymCounter = 1;
    bDone = 0;
    bByteOrderSeen = 0;
    bFrameAccepted = 0;
    bSignalOpen = 0;
    astrComment.clear();
    strFrameName.clear();
    m_skipFrame = false;
    m_endOfFile = false;
    m_cancelled = false;
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    globals->m_strImportByteOrder.clear();
    globals->m_strImportPath = reportPath;
    globals->m_bDbcImport = 0;
    globals->m_bMixedByteOrder = 0;
    globals->m_bFormatOnlyOptions = 0;
    return Parse(bytes);
}

int CVectorTxtImporter::Parse(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    m_utf8 = dbctext::IsValidUtf8(text);
    m_reader = dbctext::LineReader(text, 500);
    m_valuesLeftOut.clear();
    m_namedLeftOut.clear();
    m_nFramesLeftOut = 0;
    m_strayBlock = StrayBlock::None;
    m_lastFrameLine.clear();
    std::fill(std::begin(m_anParseItems), std::end(m_anParseItems), 0);
    m_frameIds.clear();
    m_framesLeftOut.clear();
    bool messagesSeen = false;
    bool countUnread = false;
    // The frames read make the count of a section whose count did not read.
    const auto countRead = [&] {
        if (!countUnread)
            return;
        iFrameCount = 0;
        for (const VectorFrameNode *f = pFrameHead; f; f = f->pNext)
            ++iFrameCount;
    };
    QString line;
    for (;;) {
        // Look for the line that announces the frames.
        LineResult r;
        while ((r = ReadLine(&line)) == LineResult::Line && !line.contains(QLatin1String(" Messages"))) {
        }
        if (r == LineResult::Cancelled)
            return 0;
        if (r == LineResult::End)
            break;
        messagesSeen = true;
        const QString countText = line.left(line.indexOf(QLatin1String(" Messages"))).trimmed();
        // A count that does not read bounds nothing: every frame of the section is read (never none, or the
        // first few of a count's first digits), the count is named, and the frames read make the count.
        countUnread = !ReadCount(countText, &iFrameCount);
        if (countUnread) {
            iFrameCount = INT32_MAX;
            m_namedLeftOut.append(QLatin1Char('"') + countText + QStringLiteral(" Messages\" (the frame count is not "
                                                                                "a whole number: every frame is read)"));
        }
        if (m_pProgress) {
            m_pProgress->SetRange(0, countUnread ? 0 : std::clamp(iFrameCount, 0, 0xFFFF));
            m_pProgress->SetStep(1);
            m_pProgress->SetPos(0);
            m_pProgress->SetCaption(platform::ResString(63846));
            m_pProgress->SetStatus(platform::ResString(25));
        }

        // The count is a hint: every frame the report holds is read, and a count that disagrees is named.
        m_countLine = countUnread ? QString() : line.trimmed();
        m_nCountHint = countUnread ? -1 : iFrameCount;
        m_nFrameLines = 0;
        for (;;) {
            r = ReadLine(&line);
            if (r == LineResult::Cancelled)
                return 0;
            if (r == LineResult::End)
                break;
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            ProcessFrameLine(line);
            if (m_cancelled)
                return 0;
            if (bDone) {
                countRead();
                NameCountThatDisagrees();
                ReportFramesLeftOut(m_framesLeftOut);
                ReportValuesLeftOut(m_valuesLeftOut);
                return 1;
            }
            if (m_endOfFile)
                break;
        }
        if (m_endOfFile)
            break;
    }
    if (!messagesSeen) {
        MessageService::ShowId(63236, platform::MsgOk);
        if (m_pProgress && m_pProgress->HasWindow())
            m_pProgress->End(false);
        return 0;
    }
    countRead();
    NameCountThatDisagrees();
    ReportFramesLeftOut(m_framesLeftOut);
    ReportValuesLeftOut(m_valuesLeftOut);
    return 1;
}

void CVectorTxtImporter::NameCountThatDisagrees()
{
    if (m_nCountHint >= 0 && m_nCountHint != m_nFrameLines)
        m_namedLeftOut.append(QLatin1Char('"') + m_countLine +
                              QStringLiteral("\" (the report holds %1 frames: every one is read)").arg(m_nFrameLines));
    m_nCountHint = -1;
}

ImportLeftOutSignals CVectorTxtImporter::ParseLeftOut() const
{
    ImportLeftOutSignals left;
    for (const QString &entry : m_namedLeftOut + m_framesLeftOut)
        left.Name(entry);
    left.nFrames += m_nFramesLeftOut + int(m_framesLeftOut.size());
    for (int kind = 0; kind < kItemKinds; ++kind)
        left.LeftOutWith(ImportItem(kind), m_anParseItems[kind]);
    return left;
}

int CVectorTxtImporter::RunImport(const QString &dbPath)
{
    CDbImporter importer;
    importer.m_pProgress = m_pProgress;
    importer.m_bLogUtf8 = m_utf8;
    if (m_pProgress) {
        m_pProgress->SetRange(0, std::clamp(iFrameCount, 0, 0xFFFF));
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
        m_pProgress->SetCaption(platform::ResString(63846));
        m_pProgress->SetStatus(platform::ResString(24));
    }
    // What the parse left out is named first; the error log the generation writes names them all.
    importer.m_leftOut = ParseLeftOut();
    const int result = importer.ConvertVectorDatabase(dbPath, pFrameHead, pModeFrameHead);
    m_leftOut = importer.m_leftOut;
    if (m_pProgress && m_pProgress->HasWindow()) {
        m_pProgress->End(result != 0);
    }
    FreeLists();
    return result;
}
