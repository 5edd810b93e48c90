// The Vector conversion: a parsed text report or DBC file (the Vector import model) becomes the importer's frame
// lists (frames, signals, embedded identifiers of the mode groups, value texts, functional identifiers and the
// refused signals), which generation then writes.
#include "database/import/DbImporter.h"

#include "app/TavorlinApp.h"
#include "app/ImportProgress.h"
#include "database/ScaledRange.h"
#include "database/import/VectorImportModel.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>

using platform::MessageService;

namespace {

constexpr qsizetype kCut = 50;

// 2 to the power n: made from its exponent bits where that is a normal double (every signal length), else left
// to the library; the value is the same either way.
double PowerOfTwo(int n)
{
    if (n >= -1022 && n <= 1023)
        return std::bit_cast<double>(uint64_t(n + 1023) << 52);
    return std::ldexp(1.0, n);
}

// The limits of a signal in physical units, and its default value between them: the file's limits (in either
// order) bounded by the values the raw range scales to, which a negative factor turns around. Lower never lies
// above upper: file limits wholly outside that range both become its nearer end.
void SetLimits(ImportSignalNode &s, const VectorSignalNode &v)
{
    const double f = v.dFactor, o = v.dOffset;
    const double min = std::min(v.dMinimum, v.dMaximum), max = std::max(v.dMinimum, v.dMaximum);
    // Beyond these lengths the powers are infinite or zero anyway; the bound keeps length - 1 in range.
    const int length = std::clamp(v.iLength, -4096, 4096);
    const bool isSigned = v.iDataType == kTypeSnm;
    const double half = PowerOfTwo(length - 1);
    const ScaledRange range = isSigned ? ScaleRawRange(-half, half - 1.0, f, o)
                                       : ScaleRawRange(0.0, PowerOfTwo(length) - 1.0, f, o);
    s.dUpperLimit = range.dHigh < max ? range.dHigh : max;
    if (isSigned)
        s.dLowerLimit = range.dLow > min ? range.dLow : min;
    else
        // A negative minimum of an unsigned signal: no raw value lies below the range's lower end.
        s.dLowerLimit = min >= 0.0 ? min : std::max(range.dLow, min);
    if (s.dLowerLimit > s.dUpperLimit)
        s.dLowerLimit = s.dUpperLimit = std::clamp(min, range.dLow, range.dHigh);
    s.dUserLowerLimit = s.dLowerLimit;
    s.dUserUpperLimit = s.dUpperLimit;
    s.dDefaultValue = (s.dLowerLimit + s.dUpperLimit) / 2.0;
}

// The place of a multiplexed frame's pages: the first data byte (the embedded identifier) when the multiplexor is
// that whole byte, in either order, else the multiplexor's own bits.
MuxPlace VectorMuxPlace(const VectorFrameNode &f)
{
    MuxPlace place;
    if (!f.bMultiplexed || f.iMuxLength <= 0 || f.iMuxLength > 32 || f.iMuxStartBit < 0 || f.iMuxStartBit > 511)
        return place;
    if (f.iMuxLength == 8 && f.iMuxStartBit == (f.bMuxMotorola ? 7 : 0))
        return place;
    place.nStartBit = uint16_t(f.iMuxStartBit);
    place.nLength = uint8_t(f.iMuxLength);
    place.bMotorola = f.bMuxMotorola ? 1 : 0;
    return place;
}

} // namespace

QString CDbImporter::MakeShortSignalName(const QString &name, int position, uint32_t frameId)
{
    QString text = name.trimmed();
    text.remove(QLatin1Char('"'));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() > 1) {
        QString joined;
        for (const QString &w : words)
            joined += w.left(3);
        text = joined;
    } else if (words.size() == 1) {
        text = words.first();
    }
    const bool standard = frameId < 0x800;
    text.truncate(standard ? 18 : 13);
    text.append(QLatin1Char('_'));
    AppendHexId(&text, frameId, standard ? 3 : 8);
    text.append(QLatin1Char('_'));
    AppendSequence(&text, position);
    return text;
}

int CDbImporter::ConvertVectorDatabase(const QString &targetPath, const VectorFrameNode *frames,
                                       const VectorFrameNode *modeSignalFrames)
{
    CTavorlinApp &app = TheApp();
    m_bFromUef = 0;
    m_nCurFrame = 0;
    m_bCreateAlways = 1;
    m_bWriteFunctionalIds = 0;
    m_aModeSignalFrames.clear();
    for (const VectorFrameNode *f = modeSignalFrames; f; f = f->pNext)
        m_aModeSignalFrames.push_back(ToImportErrorFrame(f));
    m_strSource = QStringLiteral("DBC");
    if (COzmGlobalsMgr::GetInstance()->m_bDbcImport == 0)
        BuildBitOrderTable();
    app.m_bCancelRequested = 0;
    if (g_strDbByteOrder.isEmpty())
        g_strDbByteOrder = QStringLiteral("Intel");
    m_astrFunctionalIds.clear();
    m_astrFunctionalIdNames.clear();

    int converted = 0;
    for (const VectorFrameNode *f = frames; f; f = f->pNext) {
        if (app.m_bCancelRequested && ConfirmCancelImport())
            return 0;
        const uint32_t id = f->uiFrameId;
        // A standard frame at a functional diagnostic identifier also gives its functional row, which the
        // diagnostics read; the frame itself is written as any other. An extended identifier is never a
        // functional one.
        if (f->uiIdType == kIdTypeStandard && (id == 0x101 || id == 0x102 || id == 0x7DF)) {
            // One row per identifier: the table holds no second row of one.
            const QString functional = QString::asprintf("%x", id);
            if (!m_astrFunctionalIds.contains(functional)) {
                m_astrFunctionalIds.append(functional);
                m_astrFunctionalIdNames.append(f->szAcronym.Text() + QString::asprintf("_%.3x", id));
            }
        }
        ImportFrameNode frame;
        frame.lMsgId = id;
        const QStringView frameName = QStringView(f->szFrameName.Text()).left(kCut);
        QString name;
        name.reserve(frameName.size() + 9);
        name.append(frameName);
        name.append(QLatin1Char('_'));
        AppendHexId(&name, id, f->uiIdType == kIdTypeStandard ? 3 : 8);
        frame.strMsgName = name;
        frame.strAcronym = name;
        frame.bDiagFrame = f->bDiagFrame;
        frame.lProtocolId = int32_t(f->uiIdType);
        frame.bEmbeddedIds = f->bMultiplexed;
        frame.muxPlace = VectorMuxPlace(*f);
        frame.bRtr = 0;
        frame.bExtendedId = f->uiIdType == kIdTypeExtended ? 1 : 0;
        // A byte count that was never read (node-status frames, a report frame without one) is written as 0.
        frame.lDataCount = f->iByteCount < 0 ? 0 : f->iByteCount;
        frame.lRepetitionRate = int32_t(f->uiRepetitionRate);
        frame.strComment = f->szComment.Text().left(kCut);
        m_aFrames.push_back(std::move(frame));
        ++converted;
        const size_t index = m_aFrames.size() - 1;
        const int done =
            f->bMultiplexed ? ConvertVectorModeGroups(index, f->pModeGroups) : ConvertVectorSignals(index, f->pSignals);
        if (done == 0)
            return 0;
    }
    if (!m_astrFieldsLeftOut.isEmpty()) {
        QStringList shown = m_astrFieldsLeftOut.mid(0, 10);
        if (m_astrFieldsLeftOut.size() > 10)
            shown.append(QStringLiteral("..."));
        MessageService::ShowRequest(
            {platform::ResString(64830).arg(shown.join(QStringLiteral(", "))), QString(), 64830, platform::MsgOk});
    }
    if (m_pProgress) {
        m_pProgress->SetRange(0, std::min(converted, 0xFFFF));
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
    }
    return GenerateDatabase(targetPath);
}

bool CDbImporter::StorableFields(const VectorSignalNode &signal, const QString &frameName)
{
    // The DBC reader has left out already what it cannot store; a text report's numbers come here as read.
    if (!ScalingProblem(signal.dFactor, signal.dOffset, signal.dMinimum, signal.dMaximum))
        return true;
    m_astrFieldsLeftOut.append(frameName + QLatin1Char('.') + signal.szSignalName.Text());
    return false;
}

namespace {

// The expected byte-order word of the signals of the database being built.
QString ExpectedByteOrder()
{
    return g_strDbByteOrder == QLatin1String("Motorola") || g_strDbByteOrder == QLatin1String("DU-Vavezar")
               ? QStringLiteral("MOTOROLA")
               : QStringLiteral("INTEL");
}

// How the signals of a frame are placed: by the database's byte order and the import kind, which stay the same
// while a frame is converted (looked up once per frame, not per signal).
struct PlaceRule {
    enum Order { Gm, Motorola, Intel } order;
    bool dbc;
};

PlaceRule CurrentPlaceRule()
{
    PlaceRule rule;
    rule.dbc = COzmGlobalsMgr::GetInstance()->m_bDbcImport != 0;
    if (g_strDbByteOrder == QLatin1String("DU-Vavezar"))
        rule.order = PlaceRule::Gm;
    else if (g_strDbByteOrder == QLatin1String("Motorola"))
        rule.order = PlaceRule::Motorola;
    else
        rule.order = PlaceRule::Intel;
    return rule;
}

// Start byte and bit of a signal by the import kind and the database's byte order; false when it has no place
// (a negative position: outside the bit table, or a start bit that was never read).
bool Place(const CDbImporter &im, const PlaceRule &rule, const VectorSignalNode &v, int32_t dataCount, int *byte,
           int *bit)
{
    const int p = v.iStartBit;
    const int length = v.iLength;
    const bool dbc = rule.dbc;
    if (rule.order == PlaceRule::Gm) {
        // A length outside -64..128 places no signal inside the 64-bit table (and keeps the arithmetic in range).
        const bool inTable = length >= -64 && length <= 128;
        const int q = dbc ? p : (inTable ? im.GmMonarchStartBit(p, length) : -1);
        if (q < 0)
            return false;
        *byte = q / 8;
        *bit = q % 8;
        return true;
    }
    if (rule.order == PlaceRule::Motorola) {
        const int q = dbc ? p : im.MotorolaStartBit(dataCount, p, length);
        if (q < 0)
            return false;
        *byte = q / 8;
        *bit = 7 - q % 8;
        return true;
    }
    if (v.iByteIndex < 0 || v.iBitInByte < 0)
        return false;
    *byte = v.iByteIndex;
    *bit = v.iBitInByte;
    return true;
}

void FillSignal(ImportSignalNode &s, const VectorSignalNode &v, int byte, int bit)
{
    s.nDataType = v.iDataType;
    s.nStartByte = byte;
    s.nStartBit = bit;
    s.nLengthInBits = v.iLength;
    s.dResolution = v.dFactor;
    s.dOffset = v.dOffset;
    // The sign follows the data type, not the file's sign.
    s.bSigned = v.iDataType == kTypeSnm ? 1 : 0;
    SetLimits(s, v);
    s.strUnit = v.szUnit;
    s.strComment = v.szComment.Text().left(kCut);
}

// Room for the value texts of a signal, taken at once.
void ReserveValues(ImportSignalNode &s, const ValueTextNode *values)
{
    size_t count = 0;
    for (; values; values = values->pNext)
        ++count;
    s.aValues.reserve(count);
}

} // namespace

void CDbImporter::NameLeftOut(size_t frameIndex, const VectorSignalNode &signal, const QString &why,
                              bool sectionInLog)
{
    const ImportFrameNode &frame = m_aFrames[frameIndex];
    m_leftOut.Name(LeftOutEntry(frame.lMsgId, frame.strMsgName + QLatin1Char('.') + signal.szSignalName.Text(), why),
                   sectionInLog);
}

void CDbImporter::RefuseByteOrder(size_t frameIndex, const VectorSignalNode &signal, size_t *mixedIndex)
{
    if (*mixedIndex == SIZE_MAX) {
        ImportFrameNode entry;
        entry.lMsgId = m_aFrames[frameIndex].lMsgId;
        entry.strMsgName = m_aFrames[frameIndex].strMsgName;
        m_aMixedFormatFrames.push_back(std::move(entry));
        *mixedIndex = m_aMixedFormatFrames.size() - 1;
        m_strMixedByteOrder = signal.szByteOrder;
    }
    ImportSignalNode refused;
    refused.strName = signal.szSignalName;
    m_aMixedFormatFrames[*mixedIndex].aSignals.push_back(std::move(refused));
    ++m_leftOut.nByteOrder;
    NameLeftOut(frameIndex, signal, QStringLiteral("its byte order is not the database's"), true);
}

bool CDbImporter::FirstOfName(QSet<QString> &names, size_t frameIndex, const VectorSignalNode &signal)
{
    // One name is one signal of the frame: the first keeps it, a later one is left out and named.
    if (!names.contains(signal.szSignalName.Text())) {
        names.insert(signal.szSignalName.Text());
        return true;
    }
    ++m_leftOut.nDuplicate;
    NameLeftOut(frameIndex, signal, QStringLiteral("an earlier signal of its frame has its name"));
    return false;
}

int CDbImporter::ConvertVectorSignals(size_t frameIndex, const VectorSignalNode *chain)
{
    CTavorlinApp &app = TheApp();
    const QString expected = ExpectedByteOrder();
    const PlaceRule rule = CurrentPlaceRule();
    const uint32_t frameId = m_aFrames[frameIndex].lMsgId;
    size_t mixedIndex = SIZE_MAX;
    size_t count = 0;
    for (const VectorSignalNode *v = chain; v; v = v->pNext)
        ++count;
    m_aFrames[frameIndex].aSignals.reserve(count);
    QSet<QString> names;
    int k = 0;
    for (const VectorSignalNode *v = chain; v; v = v->pNext) {
        ++k;
        if (app.m_bCancelRequested && ConfirmCancelImport())
            return 0;
        if (v->szByteOrder.Text() != expected) {
            RefuseByteOrder(frameIndex, *v, &mixedIndex);
            continue;
        }
        int byte = 0, bit = 0;
        if (!StorableFields(*v, m_aFrames[frameIndex].strMsgName) ||
            !Place(*this, rule, *v, m_aFrames[frameIndex].lDataCount, &byte, &bit)) {
            ++m_leftOut.nFields;
            NameLeftOut(frameIndex, *v, QStringLiteral("its length, start bit or scaling cannot be stored"));
            continue;
        }
        if (!FirstOfName(names, frameIndex, *v))
            continue;
        // Filled where it stays (the room is reserved); a cancel takes it out again.
        std::vector<ImportSignalNode> &signalList = m_aFrames[frameIndex].aSignals;
        ImportSignalNode &s = signalList.emplace_back();
        s.strName = MakeSignalName(QStringView(v->szSignalName.Text()).left(kCut), k, frameId);
        s.strAcronym = v->szAcronym.Text().left(kCut);
        FillSignal(s, *v, byte, bit);
        ReserveValues(s, v->pValues);
        for (const ValueTextNode *value = v->pValues; value; value = value->pNext) {
            if (app.m_bCancelRequested && ConfirmCancelImport()) {
                signalList.pop_back();
                return 0;
            }
            s.aValues.push_back({double(value->lValue), value->strText});
        }
        KeepFirstValueTexts(s.aValues, frameId, m_aFrames[frameIndex].strMsgName + QLatin1Char('.') + v->szSignalName.Text(),
                            m_leftOut);
    }
    return 1;
}

int CDbImporter::ConvertVectorModeGroups(size_t frameIndex, const VectorModeGroup *groups)
{
    CTavorlinApp &app = TheApp();
    const QString expected = ExpectedByteOrder();
    const PlaceRule rule = CurrentPlaceRule();
    const uint32_t frameId = m_aFrames[frameIndex].lMsgId;
    size_t mixedIndex = SIZE_MAX;
    // A multiplexor that is the whole first byte is the frame's embedded identifier, the byte the database keeps
    // for it (the frame's parameters start at byte 1 or later): it is no signal of the frame, named once.
    const bool firstByte = m_aFrames[frameIndex].muxPlace.IsFirstByte();
    auto keptOut = [firstByte](const VectorSignalNode *v) { return firstByte && v->bMultiplexor != 0; };
    if (firstByte && groups) {
        for (const VectorSignalNode *v = groups->pSignals; v; v = v->pNext) {
            if (v->bMultiplexor != 0)
                NameLeftOut(frameIndex, *v, QStringLiteral("its place is the frame's embedded identifier"));
        }
    }
    int k = 0;
    for (const VectorModeGroup *g = groups; g; g = g->pNext) {
        ++k;
        if (app.m_bCancelRequested && ConfirmCancelImport())
            return 0;
        EmbeddedIdNode embedded;
        embedded.lEmbeddedId = g->uiModeValue;
        // A name is one signal of the group: the frame's plain signals come again in every group.
        QSet<QString> names;
        for (const VectorSignalNode *v = g->pSignals; v; v = v->pNext) {
            if (app.m_bCancelRequested && ConfirmCancelImport())
                return 0;
            if (keptOut(v))
                continue;
            // A later signal of the other byte order would be placed by the database's: left out, as in a frame
            // without groups.
            if (v->szByteOrder.Text() != expected) {
                RefuseByteOrder(frameIndex, *v, &mixedIndex);
                continue;
            }
            int byte = 0, bit = 0;
            if (!StorableFields(*v, m_aFrames[frameIndex].strMsgName) ||
                !Place(*this, rule, *v, m_aFrames[frameIndex].lDataCount, &byte, &bit)) {
                ++m_leftOut.nFields;
                NameLeftOut(frameIndex, *v, QStringLiteral("its length, start bit or scaling cannot be stored"));
                continue;
            }
            if (!FirstOfName(names, frameIndex, *v))
                continue;
            ImportSignalNode s;
            s.strName = v->szSignalName.Text().left(kCut);
            s.strAcronym = MakeShortSignalName(v->szSignalName, k, frameId);
            FillSignal(s, *v, byte, bit);
            ReserveValues(s, v->pValues);
            for (const ValueTextNode *value = v->pValues; value; value = value->pNext)
                s.aValues.push_back({double(value->lValue), value->strText});
            KeepFirstValueTexts(s.aValues, frameId,
                                m_aFrames[frameIndex].strMsgName + QLatin1Char('.') + v->szSignalName.Text(), m_leftOut);
            embedded.aSignals.push_back(std::move(s));
        }
        m_aFrames[frameIndex].aEmbeddedIds.push_back(std::move(embedded));
    }
    return 1;
}
