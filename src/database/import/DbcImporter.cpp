#include "database/import/DbcImporter.h"

#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "database/import/DbcText.h"
#include "app/ImportProgress.h"
#include "database/import/ImporterHolder.h"
#include "database/import/VectorCancelCheck.h"
#include "database/import/VectorTxtImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace dbctext;
using platform::MessageService;

namespace {

// An attribute line begins with its keyword (BA_, BA_DEF_, BA_DEF_DEF_, BA_REL_ ...). Only that keyword makes a
// line an attribute line: a frame or signal whose name holds "BA_" (ESP_HBA_aktiv) is still read.
bool IsAttributeLine(QByteArrayView line)
{
    return StartsWith(line, "BA_");
}

// The identifier token after "BO_ " of a frame line.
QByteArrayView FrameIdToken(QByteArrayView line, QByteArrayView *rest)
{
    const qsizetype at = Find(line, "BO_ ");
    return NextToken(TrimLeft(line.sliced(at + 4)), rest);
}

// The DLC after the ':' of a frame line: the text up to the next white space.
QByteArrayView DlcToken(QByteArrayView afterColon)
{
    const QByteArrayView text = TrimLeft(afterColon);
    qsizetype end = 0;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    return text.first(end);
}

// The largest frame holds 64 bytes.
constexpr uint32_t kMaxDbcDlc = 64;

// The part of a signal line between "SG_ " and the first ':' (the whole rest when there is none).
QByteArrayView SignalNamePart(QByteArrayView line, QByteArrayView *afterColon)
{
    const qsizetype at = Find(line, "SG_ ");
    QByteArrayView rest = line.sliced(at + 4);
    return Before(rest, ':', afterColon);
}

} // namespace

CDbcImporter::CDbcImporter() = default;

CDbcImporter::~CDbcImporter()
{
    FreeFrames();
}

QString CDbcImporter::Decode(QByteArrayView bytes) const
{
    return DecodeText(bytes, m_utf8);
}

const QString &CDbcImporter::DecodeShared(QByteArrayView bytes)
{
    // Most units are empty: no look-up for those, and the same text the decoding gives.
    if (bytes.isEmpty()) {
        static const QString emptyUtf8 = DecodeText(QByteArrayView("", 0), true);
        static const QString empty1252 = DecodeText(QByteArrayView("", 0), false);
        return m_utf8 ? emptyUtf8 : empty1252;
    }
    const auto known = m_sharedTexts.constFind(bytes);
    if (known != m_sharedTexts.cend())
        return *known;
    return *m_sharedTexts.insert(bytes, Decode(bytes));
}

void CDbcImporter::FreeFrames()
{
    // The import command hands this list to the wizard through the application's text importer: that head must
    // not be left pointing at freed frames. A list the text importer parsed itself stays its own.
    CVectorTxtImporter *txt = ExistingVectorTxtImporter();
    if (pFrameHead != nullptr && txt != nullptr && txt->pFrameHead == pFrameHead) {
        txt->pFrameHead = nullptr;
        txt->pFrameTail = nullptr;
        txt->pCurSignal = nullptr;
    }
    FreeFrameChain(pFrameHead);
    FreeFrameChain(pModeFrameHead);
    FreeFrameChain(pInvalidFrameHead);
    pFrameHead = pFrameTail = nullptr;
    pCurSignal = nullptr;
    pCurModeGroup = nullptr;
    pModeFrameHead = pModeFrameCursor = nullptr;
    pInvalidFrameHead = pInvalidFrameTail = nullptr;
    m_pCurInvalidFrame = nullptr;
    iFrameCount = 0;
    m_firstFrameById.clear();
    m_invalidById.clear();
    m_plainSignalsByName.clear();
    m_plainCopies.clear();
    m_muxLines.clear();
    ForgetLastFrameGroups();
    m_invalidSignalTails.clear();
    m_valueTails.clear();
    m_modeSignalsByName.clear();
    m_sharedTexts.clear();
    m_records = 0;
}

void CDbcImporter::ResetForParse()
{
    FreeFrames();
    bByteOrderSeen = 0;
    bFrameAccepted = 0;
    lNodeStatusMsgId = 0;
    strMessageSubnet.clear();
    strManufacturer.clear();
    FreeAttributeLists();
    m_oversizedFrames.clear();
    m_overBudgetFrames.clear();
    m_fieldsLeftOut.clear();
    m_framesLeftOut.clear();
    m_valuesLeftOut.clear();
    m_namedLeftOut.clear();
    m_strNoFrameWhy = QStringLiteral("it comes before any frame line");
    std::fill(std::begin(m_anParseItems), std::end(m_anParseItems), 0);
    m_nFramesNamedApart = 0;
    m_leftOutSignals.clear();
    m_leftOutFrameIds.clear();
    m_leftOut = ImportLeftOutSignals();
    m_lineProblems.clear();
    m_valueTypeLines.clear();
    m_pageRangeLines.clear();
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    globals->m_strImportByteOrder.clear();
    globals->m_bMixedByteOrder = 0;
    globals->m_bFormatOnlyOptions = 0;
}

int CDbcImporter::ParseFile(const QString &dbcPath, const QString &dbPath)
{
    Q_UNUSED(dbPath);
    COzmGlobalsMgr::GetInstance()->m_strImportPath = dbcPath;
    ResetForParse();
    QFile file(dbcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::ShowId(63844, platform::MsgOk);
        return 0;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    strFilePath = dbcPath;
    return Parse(bytes);
}

int CDbcImporter::ParseBytes(const QByteArray &bytes, const QString &path)
{
    COzmGlobalsMgr::GetInstance()->m_strImportPath = path;
    ResetForParse();
    strFilePath = path;
    return Parse(bytes);
}

bool CDbcImporter::CancelRequested(bool *stop)
{
    *stop = VectorParseCancelled();
    return *stop;
}

int CDbcImporter::Parse(QByteArrayView text)
{
    // A byte-order mark is no part of the first line.
    if (StartsWith(text, "\xEF\xBB\xBF"))
        text = text.sliced(3);
    m_utf8 = IsValidUtf8(text);
    bool stop = false;
    // The statements, split once; every pass walks them from the first. A keyword counts only at the start of a
    // statement: the further lines of a comment are text, not statements, and are left out here.
    struct Line {
        QByteArrayView text;
        int number; // the line it begins on
        bool frame; // begins with "BO_ "
        bool off;   // a frame line the file turned off: it ends the frame before it, and its text is not read
    };
    std::vector<Line> lines;
    lines.reserve(size_t(text.size() / 40 + 16));
    StatementReader reader(text); // holds the texts of the statements it blanked: it lives as long as the lines
    {
        Statement statement;
        while (reader.Next(&statement)) {
            if (statement.turnedOff) {
                RecordLineProblem(statement.line, statement.text, LineProblem::TurnedOff);
                // The signal lines after a frame turned off belong to no frame, not to the frame before it.
                if (StartsWith(TrimLeft(statement.text.sliced(1)), "BO_ "))
                    lines.push_back({statement.text, statement.line, false, true});
                continue;
            }
            // The keyword alone in its statement ("BO_" and blanks, or its ';' after them) begins no frame line, as
            // "SG_" alone begins no signal line: there is nothing of a frame to read or to name.
            lines.push_back({statement.text, statement.line, StartsWith(WithoutItsEnd(statement.text), "BO_ "), false});
            if (statement.unbalancedQuote)
                RecordLineProblem(statement.line, statement.text, LineProblem::UnbalancedQuote);
        }
    }
    const auto &app = TheApp();
    auto cancelled = [&]() { return app.m_bCancelRequested && CancelRequested(&stop); };

    // Pass 1: the version and the number of frame lines.
    for (const Line &l : lines) {
        if (StartsWith(l.text, "VERSION"))
            ParseVersionLine(l.text);
        if (l.frame)
            ++iFrameCount;
        if (cancelled()) {
            FreeAttributeLists();
            return 0;
        }
    }

    // Pass 2: the attribute lines.
    for (const Line &l : lines) {
        ReadAttributeLine(l.text);
        if (cancelled()) {
            FreeAttributeLists();
            return 0;
        }
    }

    // Pass 3: frames, signals, comments, value tables and signal types.
    if (m_pProgress) {
        m_pProgress->SetRange(0, iFrameCount);
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
        m_pProgress->SetCaption(platform::ResString(63846));
        m_pProgress->SetStatus(platform::ResString(25));
    }
    // Frame, signal and value-table lines read, accepted or not: a file without any is no DBC file.
    qsizetype contentLines = 0;
    for (const Line &l : lines) {
        const QByteArrayView line = TrimRight(l.text);
        if (line.isEmpty() || WithoutItsEnd(line) == "SG_")
            continue;
        if (cancelled()) {
            FreeAttributeLists();
            return 0;
        }
        if (l.off) {
            bFrameAccepted = 0;
            m_pCurInvalidFrame = nullptr;
            m_strNoFrameWhy = QStringLiteral("its frame line is turned off");
        } else if (StartsWith(line, "DEF_")) {
        } else if (StartsWith(line, "CM_ BO_")) {
            ParseFrameComment(line);
        } else if (StartsWith(line, "CM_ SG_")) {
            ParseSignalComment(line);
        } else if (StartsWith(line, "VAL_")) {
            ++contentLines;
            // Value descriptions begin with the keyword and a blank: "VAL_0 ..." or "VAL_TABLE_" is another word.
            if (line.size() > 4 && IsSpace(line[4]))
                ParseValueDescriptions(line, l.number);
        } else if (l.frame) {
            ++contentLines;
            QString numberProblem;
            if (!FrameLineReads(line, &numberProblem)) {
                // No identifier or no name to take: no frame, and its signal lines belong to none. One with a
                // name whose number does not read is named with the frames left out.
                if (numberProblem.isEmpty()) {
                    RecordLineProblem(l.number, line, LineProblem::FrameNotRead);
                    // Named by its line, as it has no identifier or name to be told by; its signals go with it.
                    // (The list of lines not read tells of it; no message of frames left out repeats it.)
                    m_namedLeftOut.append(Decode(line.first(std::min<qsizetype>(line.size(), 60))) +
                                          QStringLiteral(" (no decimal identifier or no name before ':')"));
                    ++m_anParseItems[kItemFrame];
                    ++m_nFramesNamedApart;
                } else {
                    LeaveOutFrame(line, numberProblem);
                    RecordLineProblem(l.number, line, QStringLiteral("Frame not imported: ") + numberProblem);
                }
                bFrameAccepted = 0;
                m_pCurInvalidFrame = nullptr;
                m_strNoFrameWhy.clear();
                --iFrameCount;
                continue;
            }
            AcceptFrameLine(line);
            m_strNoFrameWhy.clear(); // the signals after it are its own: taken, or left out with it
            if (bFrameAccepted) {
                AppendFrame(new VectorFrameNode);
                pFrameTail->iSourceLine = l.number;
                ParseFrameLine(line);
                if (m_pProgress)
                    m_pProgress->StepIt();
            } else if (!m_bFrameRepeated) {
                RecordInvalidFrameLine(line, 1, l.number);
            }
        } else if (StartsWith(line, "SG_ ")) {
            ++contentLines;
            if (!bFrameAccepted) {
                // Left out: with its frame, or named for having none.
                ++m_anParseItems[kItemSignal];
                RecordInvalidFrameLine(line, 0, l.number);
            } else {
                // The name part (between "SG_ " and the first ':') is found once for the tests and the reading.
                const qsizetype colon = IndexOf(line, ':', 4);
                const QByteArrayView part = Trim(line.sliced(4, (colon < 0 ? line.size() : colon) - 4));
                if (IsPlainSignalPart(part)) {
                    // pCurSignal is the last plain signal of the last frame: the new one goes after it.
                    auto *signal = new VectorSignalNode;
                    if (const char *problem = ParseSignalLine(line, colon, signal, part)) {
                        LeaveOutSignal(signal, l.number, line, problem);
                    } else {
                        if (pCurSignal)
                            pCurSignal->pNext = signal;
                        else
                            pFrameTail->pSignals = signal;
                        pCurSignal = signal;
                    }
                } else if (IsMultiplexorPart(part)) {
                    ParseMultiplexorLine(line, colon, part, l.number);
                } else if (IsMultiplexedSignalPart(part)) {
                    // A group value that does not read leaves the line out, named, and the frame as it was, so
                    // that a frame without any readable group keeps its plain signals.
                    uint32_t k = 0;
                    bool extended = false;
                    if (GetMultiplexValue(part, &k, &extended)) {
                        if (extended)
                            m_muxLines[pFrameTail].extended = true;
                        ParseMultiplexedSignalLine(line, colon, part, k, l.number);
                    } else {
                        LeaveOutPage(line, part, l.number);
                    }
                } else {
                    // A mark after the name that is no multiplexing mark: the line is no signal this import reads.
                    QByteArrayView afterColon;
                    const QString why = QStringLiteral("what follows its name is no multiplexing mark");
                    m_namedLeftOut.append(LeftOutEntry(pFrameTail->uiFrameId,
                                                       pFrameTail->szFrameName.Text() + QLatin1Char('.') +
                                                           Decode(Trim(SignalNamePart(line, &afterColon))),
                                                       why));
                    ++m_anParseItems[kItemSignal];
                    RecordLineProblem(l.number, line, QStringLiteral("Signal not imported: ") + why);
                }
            }
        } else if (IsAttributeLine(line) && ClassifyLine(line) == "BA_ \"SignalType\" SG_") {
            ReadSignalTypeAttribute(line);
        } else if (StartsWith(line, "SIG_VALTYPE_ ")) {
            KeepValueTypeLine(line, l.number);
        } else if (StartsWith(line, "SG_MUL_VAL_ ")) {
            KeepPageRangeLine(line, l.number);
        }
        if (cancelled()) {
            FreeAttributeLists();
            return 0;
        }
    }
    m_plainSignalsByName.clear();
    ForgetLastFrameGroups();
    m_invalidSignalTails.clear();
    m_valueTails.clear();
    m_modeSignalsByName.clear();
    m_sharedTexts.clear();
    if (contentLines == 0) {
        // Nothing of a signal description: the import stops here, and no database is written.
        FreeAttributeLists();
        FreeFrames();
        MessageService::ShowId(63236, platform::MsgOk);
        return 0;
    }

    ApplyValueTypes();
    ApplyPageRanges();
    CheckMultiplexors();
    m_records = CountRecords();
    CompleteMultiplexedFrames();
    AddNodeStatusFrames();
    ComposeIdentifiers();
    FreeAttributeLists();
    ReportOversizedFrames();
    ReportFramesLeftOut(m_framesLeftOut);
    ReportFieldsLeftOut();
    ReportValuesLeftOut(m_valuesLeftOut);
    return 1;
}

void CDbcImporter::ReportFieldsLeftOut()
{
    if (m_fieldsLeftOut.isEmpty())
        return;
    // The names of the signals left out, at most ten of them in the message; the error log has each line.
    QStringList shown = m_fieldsLeftOut.mid(0, 10);
    if (m_fieldsLeftOut.size() > 10)
        shown.append(QStringLiteral("..."));
    MessageService::ShowRequest(
        {platform::ResString(64830).arg(shown.join(QStringLiteral(", "))), QString(), 64830, platform::MsgOk});
}

bool CDbcImporter::FrameLineReads(QByteArrayView line, QString *numberProblem)
{
    QByteArrayView rest;
    const QByteArrayView id = FrameIdToken(line, &rest);
    if (id.isEmpty())
        return false;
    QByteArrayView afterColon;
    const QByteArrayView name = Trim(Before(rest, ':', &afterColon));
    if (name.isEmpty() || !rest.contains(':'))
        return false;
    // The frame has a name to be told by: a number that does not read leaves it out, named, rather than
    // taking the number's first digits or its low bits for another frame's.
    uint32_t number = 0;
    const char *problem = nullptr;
    if (!ReadFrameId(id, &number))
        problem = "its identifier is not a whole number from 0 to 4294967295";
    else if (!ReadUnsignedField(DlcToken(afterColon), kMaxDbcDlc, &number))
        problem = "its DLC is not a whole number from 0 to 64";
    if (problem && numberProblem)
        *numberProblem = QLatin1String(problem);
    return problem == nullptr;
}

void CDbcImporter::RecordLineProblem(int line, QByteArrayView text, LineProblem problem)
{
    switch (problem) {
    case LineProblem::FrameNotRead:
        RecordLineProblem(line, text,
                          QStringLiteral("Frame line not read: no decimal identifier or no name before ':'"));
        break;
    case LineProblem::UnbalancedQuote:
        RecordLineProblem(line, text,
                          QStringLiteral("Double quote without its closing one: the text ends at the line's end"));
        break;
    case LineProblem::TurnedOff:
        RecordLineProblem(line, text, QStringLiteral("Line turned off by its leading ';': not read"));
        break;
    }
}

void CDbcImporter::RecordLineProblem(int line, QByteArrayView text, const QString &error)
{
    ImportLineProblem entry;
    entry.nLine = line;
    entry.strText = Decode(TrimRight(text)).left(VectorText::kMaxLength);
    entry.strError = error;
    m_lineProblems.push_back(std::move(entry));
}

void CDbcImporter::AppendFrame(VectorFrameNode *frame)
{
    pCurSignal = nullptr;
    ForgetLastFrameGroups();
    frame->pPrev = pFrameTail;
    if (pFrameTail)
        pFrameTail->pNext = frame;
    else
        pFrameHead = frame;
    pFrameTail = frame;
}

void CDbcImporter::ParseVersionLine(QByteArrayView line)
{
    QByteArrayView rest;
    NextToken(line, &rest);
    const QByteArrayView version = Trim(rest);
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    if (version.size() < 4) {
        globals->m_nMotorolaVariant = 0;
        return;
    }
    if (version.size() < 5)
        return;
    const char c = version[4];
    if (c == 'F' || c == 'f')
        globals->m_nMotorolaVariant = 1;
    else if (c == 'B' || c == 'b')
        globals->m_nMotorolaVariant = 2;
}

void CDbcImporter::AcceptFrameLine(QByteArrayView line)
{
    bFrameAccepted = 0;
    m_bFrameRepeated = false;
    const QByteArrayView trimmed = TrimRight(line);
    const qsizetype lastBlank = trimmed.lastIndexOf(' ');
    const QString transmitter = DecodeShared(Trim(lastBlank < 0 ? trimmed : trimmed.sliced(lastBlank + 1)));
    QByteArrayView rest;
    uint32_t id = 0;
    ReadFrameId(FrameIdToken(line, &rest), &id); // read by FrameLineReads
    bool accepted;
    if (id & 0x80000000u)
        accepted = (id & 0x7FFFFFFFu) <= 0x1FFFFFFFu;
    else
        accepted = id <= 0x7FFu;
    if (!accepted) {
        LeaveOutFrame(line, id & 0x80000000u ? QStringLiteral("an extended identifier above 0x1FFFFFFF")
                                             : QStringLiteral("a standard identifier above 0x7FF"));
    } else if (m_firstFrameById.contains(id)) {
        // One identifier answers to one frame: the first keeps it (its comments, value tables and signal types
        // are the first frame's too), a later one is left out with its signals.
        LeaveOutFrame(line, QStringLiteral("an earlier frame has its identifier"));
        m_bFrameRepeated = true;
        m_pCurInvalidFrame = nullptr;
        --iFrameCount;
        return;
    }
    bFrameAccepted = accepted ? 1 : 0;
    if (accepted)
        RecordTransmitter(id, transmitter);
    else
        --iFrameCount;
}

void CDbcImporter::LeaveOutFrame(QByteArrayView line, const QString &why)
{
    QByteArrayView rest;
    const QByteArrayView idText = FrameIdToken(line, &rest);
    uint32_t id = 0;
    if (ReadFrameId(idText, &id) && !m_firstFrameById.contains(id))
        m_leftOutFrameIds.insert(id);
    m_framesLeftOut.append(Decode(idText) + QLatin1Char(' ') + Decode(Trim(Before(rest, ':'))) +
                           QStringLiteral(" (") + why + QLatin1Char(')'));
    ++m_anParseItems[kItemFrame];
}

void CDbcImporter::ParseFrameLine(QByteArrayView line)
{
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    VectorFrameNode *frame = pFrameTail;
    QByteArrayView rest;
    uint32_t id = 0;
    ReadFrameId(FrameIdToken(line, &rest), &id);
    frame->uiFrameId = id;
    if (id & 0x80000000u) {
        frame->bStandardId = 0;
        frame->uiIdType = kIdTypeExtended;
    } else {
        frame->bStandardId = 1;
        frame->uiIdType = kIdTypeStandard;
    }
    QByteArrayView afterColon;
    const QString name = Decode(Trim(Before(rest, ':', &afterColon)));
    frame->szFrameName = name;
    frame->szAcronym = name;
    ReadUnsignedField(DlcToken(afterColon), kMaxDbcDlc, &frame->iByteCount);
    frame->uiRepetitionRate = uint32_t(GetCycleTime(id));
    // Comments, value tables and signal types go to the first frame of an identifier.
    if (!m_firstFrameById.contains(id))
        m_firstFrameById.insert(id, frame);
}

void CDbcImporter::RecordInvalidFrameLine(QByteArrayView line, int kind, int lineNumber)
{
    if (kind == 1) {
        QByteArrayView rest;
        const QByteArrayView idText = FrameIdToken(line, &rest);
        uint32_t id = 0;
        ReadFrameId(idText, &id);
        if (VectorFrameNode *known = m_invalidById.value(id)) {
            m_pCurInvalidFrame = known;
            return;
        }
        auto *entry = new VectorFrameNode;
        entry->uiFrameId = id;
        entry->szAcronym = Decode(idText);
        entry->szFrameName = Decode(Trim(Before(rest, ':')));
        m_invalidById.insert(id, entry);
        if (pInvalidFrameTail)
            pInvalidFrameTail->pNext = entry;
        else
            pInvalidFrameHead = entry;
        entry->pPrev = pInvalidFrameTail;
        pInvalidFrameTail = entry;
        m_pCurInvalidFrame = entry;
        return;
    }
    // A signal line of a refused frame joins that frame's entry. One of a frame left out and named goes with it;
    // one before any frame line, or after a frame line turned off, belongs to no frame and is named itself.
    if (!m_pCurInvalidFrame) {
        if (!m_strNoFrameWhy.isEmpty()) {
            QByteArrayView afterColon;
            m_namedLeftOut.append(QStringLiteral("SG_ ") + Decode(Trim(SignalNamePart(line, &afterColon))) +
                                  QStringLiteral(" (") + m_strNoFrameWhy + QLatin1Char(')'));
            RecordLineProblem(lineNumber, line, QStringLiteral("Signal not imported: ") + m_strNoFrameWhy);
        }
        return;
    }
    auto *signal = new VectorSignalNode;
    QByteArrayView afterColon;
    signal->szSignalName = Decode(Trim(SignalNamePart(line, &afterColon)));
    // Only this function adds signals to an entry, so its last signal is known.
    VectorSignalNode *&tail = m_invalidSignalTails[m_pCurInvalidFrame];
    (tail ? tail->pNext : m_pCurInvalidFrame->pSignals) = signal;
    tail = signal;
}

ImportLeftOutSignals CDbcImporter::ParseLeftOut() const
{
    ImportLeftOutSignals left;
    // (The log names them in its sections of lines not read and of invalid identifiers already.)
    for (const QString &entry : m_framesLeftOut + m_namedLeftOut)
        left.Name(entry, true);
    left.nFields += int(m_fieldsLeftOut.size());
    left.nFrames += int(m_framesLeftOut.size()) + m_nFramesNamedApart;
    for (int kind = 0; kind < kItemKinds; ++kind)
        left.LeftOutWith(ImportItem(kind), m_anParseItems[kind]);
    return left;
}

int CDbcImporter::RunImport(const QString &dbPath)
{
    CDbImporter importer;
    if (m_pProgress) {
        m_pProgress->SetRange(0, iStepCount - 1);
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
        m_pProgress->SetCaption(platform::ResString(63846));
        m_pProgress->SetStatus(platform::ResString(24));
    }
    importer.m_pProgress = m_pProgress;
    importer.m_bLogUtf8 = m_utf8;
    for (const VectorFrameNode *f = pInvalidFrameHead; f; f = f->pNext)
        importer.m_aInvalidIdFrames.push_back(ToImportErrorFrame(f));
    importer.m_aLineProblems = m_lineProblems;
    // What the parse left out is named first, in file order, then what the conversion leaves out; the error log
    // the generation writes names them all.
    importer.m_leftOut = ParseLeftOut();
    const int result = importer.ConvertVectorDatabase(dbPath, pFrameHead, pModeFrameHead);
    m_leftOut = importer.m_leftOut;
    if (m_pProgress && m_pProgress->HasWindow()) {
        m_pProgress->End(result != 0);
    }
    FreeFrames();
    return result;
}
