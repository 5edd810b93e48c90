// The UEF conversion: the parsed messages of each subnet become the importer's frames, one database per subnet,
// followed by the subnet's virtual devices.
#include "database/import/DbImporter.h"
#include "database/import/UefImport.h"
#include "database/import/UefRunNote.h"
#include "database/ScaledRange.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace {

struct Cancelled {};

// The data bits of an embedded-id message and of the largest frame.
constexpr int64_t kEmbeddedFrameBits = 8 * 8;
constexpr int64_t kLargestFrameBits = 64 * 8;

bool IsFunctionalRequest(uint32_t id)
{
    return id == 0x101 || id == 0x102 || id == 0x7DF;
}

// A subnet name as part of a file name: no folder separators and no NUL, so the database lands beside the
// chosen target.
QString SafeFilePart(QString name)
{
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            c = QLatin1Char('_');
    return name;
}

// Says which subnet databases beside targetBase are of an earlier import that ended part way, when its note is
// there: those it wrote and the others of the same base.
void NameSubnetsOfAnEarlierImport(const QString &targetBase)
{
    const std::optional<QStringList> ofThatRun = uefnote::ReadNote(targetBase);
    if (!ofThatRun)
        return;
    QStringList before;
    for (const QString &name : uefnote::SubnetDatabases(targetBase))
        if (!ofThatRun->contains(name))
            before << name;
    const QString none = QCoreApplication::translate("CDbImporter", "none");
    platform::MessageService::Show(
        QCoreApplication::translate("CDbImporter",
                                    "An earlier import of %1 ended part way: its subnet databases (%2) are of that "
                                    "import, the others beside them (%3) of an import before it. This import writes "
                                    "its subnets anew.")
            .arg(QFileInfo(targetBase).fileName(), ofThatRun->isEmpty() ? none : ofThatRun->join(QStringLiteral(", ")),
                 before.isEmpty() ? none : before.join(QStringLiteral(", "))),
        platform::MsgOk | platform::MsgIconWarning);
}

// The value texts of a signal that the database keeps as they are written: those of an enumerated signal (a
// boolean's states give way to FALSE and TRUE where its frame has embedded identifiers). What is left out with
// a signal counts them.
int EnumeratedTexts(const SignalsInfo *s)
{
    return s != nullptr && s->lDataType == kTypeEnm ? int(s->aStates.size()) : 0;
}

const SignalsInfo *SignalOfNumber(const std::vector<SignalsInfo> &signalList, const QHash<uint32_t, size_t> &index,
                                  uint32_t id)
{
    const auto it = index.constFind(id);
    return it == index.constEnd() ? nullptr : &signalList[*it];
}

// The one way a UEF signal position is left out: named, counted as a signal of the source, with the value texts
// of its signal. fields: the position itself does not read, and the message of the signals whose length, start
// bit or scaling cannot be stored names it too (a position of no signal, or in no group, is named with its reason
// only).
void LeavePositionOut(CDbImporter &im, const std::vector<SignalsInfo> &signalList,
                      const QHash<uint32_t, size_t> &index, const SignalPosInfo &pos, uint32_t frameId,
                      const QString &entry, const QString &why, bool fields = false)
{
    if (fields) {
        im.m_astrFieldsLeftOut.append(entry);
        ++im.m_leftOut.nFields;
    }
    im.m_leftOut.LeaveOut(kItemSignal, LeftOutEntry(frameId, entry, why));
    im.m_leftOut.LeftOutWith(kItemValue, EnumeratedTexts(SignalOfNumber(signalList, index, pos.ulSignalId)));
}

// The one way a UEF message is left out: named ("identifier name (why)"), counted as a frame of the source with
// every signal it places and their value texts (withSignals false: those were named on their own). inLog: the
// import error log lists it in a section of its own.
void LeaveMessageOut(CDbImporter &im, const std::vector<SignalsInfo> &signalList,
                     const QHash<uint32_t, size_t> &index, const MessagesInfo &msg, const QString &why, bool inLog,
                     bool withSignals = true)
{
    const QString entry = QString::asprintf("%X ", msg.ulCanId) + msg.szName.left(259) + QStringLiteral(" (") + why +
                          QLatin1Char(')');
    im.m_astrFramesLeftOut.append(entry);
    ++im.m_leftOut.nFrames;
    im.m_leftOut.LeaveOut(kItemFrame, entry, inLog);
    if (!withSignals)
        return;
    const auto with = [&](const std::vector<SignalPosInfo> &positions) {
        im.m_leftOut.LeftOutWith(kItemSignal, int(positions.size()));
        for (const SignalPosInfo &pos : positions)
            im.m_leftOut.LeftOutWith(kItemValue, EnumeratedTexts(SignalOfNumber(signalList, index, pos.ulSignalId)));
    };
    with(msg.aSignalPos);
    for (const EmbeddedIdInfo &e : msg.aEmbeddedIds)
        with(e.aSignalPos);
}

} // namespace

// The state of one frame's conversion.
struct UefFrameBuilder {
    CDbImporter &im;
    const std::vector<SignalsInfo> &signalList;
    const QHash<uint32_t, size_t> &signalIndex;
    const MessagesInfo &msg;
    ImportFrameNode &frame;
    bool byteOrderGiven;
    bool motorolaForward; // the start bits count the "DU-Vavezar" way
    const QString &compareText;
    bool mixedCheck;
    int sequence = 0;
    int64_t extent = 0;
    uint32_t lastPeriod = 0;
    bool anyConverted = false;
    bool rejectedRecorded = false;

    void Checkpoint()
    {
        if (TheApp().m_bCancelRequested != 0 && im.ConfirmCancelImport() == 1)
            throw Cancelled{};
    }

    const SignalsInfo *Find(uint32_t id, size_t *index) const
    {
        const auto it = signalIndex.constFind(id);
        if (it == signalIndex.constEnd())
            return nullptr;
        *index = *it;
        return &signalList[*it];
    }

    std::vector<ImportValueNode> Values(const SignalsInfo &s, bool embedded)
    {
        std::vector<ImportValueNode> values;
        const bool boolean = s.lDataType == kTypeBln;
        if (boolean && (embedded || s.aStates.empty()))
            return {{0, QStringLiteral("FALSE")}, {1, QStringLiteral("TRUE")}};
        if (boolean || s.lDataType == kTypeEnm) {
            for (const SignalStateInfo &state : s.aStates) {
                Checkpoint();
                // Kept as written; a value that is no hexadecimal number, or beyond what the Value column holds exactly, is
                // left out and named.
                if (state.read != ValueRead::Taken) {
                    const QString entry = frame.strMsgName + QLatin1Char('.') + s.szLongName + QLatin1Char(' ') +
                                          state.szWritten;
                    if (!im.m_astrValuesLeftOut.contains(entry))
                        im.m_astrValuesLeftOut.append(entry);
                    const QString named = LeftOutEntry(frame.lMsgId, entry,
                                                       QStringLiteral("its value is no number the database holds"));
                    if (s.lDataType == kTypeEnm)
                        im.m_leftOut.LeaveOut(kItemValue, named);
                    else
                        im.m_leftOut.Name(named);
                    continue;
                }
                values.push_back({double(state.lValue), state.szText});
            }
        }
        KeepFirstValueTexts(values, frame.lMsgId, frame.strMsgName + QLatin1Char('.') + s.szLongName, im.m_leftOut,
                            s.lDataType == kTypeEnm);
        return values;
    }

    ImportSignalNode Convert(const SignalsInfo &s, int32_t position, bool embedded)
    {
        ImportSignalNode n;
        n.strName = CDbImporter::MakeSignalName(s.szLongName, sequence, frame.lMsgId);
        n.strAcronym = s.szShortName.left(25);
        n.nDataType = s.lDataType;
        n.nStartByte = position / 8;
        n.nStartBit = embedded || (byteOrderGiven && !motorolaForward) ? position % 8 : 7 - position % 8;
        n.nLengthInBits = int(s.ulLength);
        const double r = s.fResolution;
        const double o = s.fOffset;
        n.dResolution = r == 0.0 ? 1.0 : r;
        n.dOffset = o;
        const double length = double(s.ulLength);
        // A negative resolution turns the raw ends around: lower is the smaller scaled end, upper the larger.
        const ScaledRange range = s.lDataType == kTypeSnm
                                      ? ScaleRawRange(-std::pow(2.0, length - 1), std::pow(2.0, length - 1) - 1, r, o)
                                      : ScaleRawRange(0.0, std::pow(2.0, length) - 1, r, o);
        if (s.lDataType == kTypeSnm)
            n.bSigned = 1;
        n.dLowerLimit = range.dLow;
        n.dUpperLimit = range.dHigh;
        n.dUserLowerLimit = n.dLowerLimit;
        n.dUserUpperLimit = n.dUpperLimit;
        n.dDefaultValue = (n.dLowerLimit + n.dUpperLimit) / 2;
        n.strUnit = s.szNumericUnits;
        n.strComment = s.szComment.left(50);
        n.aValues = Values(s, embedded);
        lastPeriod = s.ulTxPeriod;
        anyConverted = true;
        return n;
    }

    // The members of the container at index, converted into target. Members end inside the frame (8 bytes for
    // an embedded-id message, at most 64 bytes for any other), whatever length the container gives itself.
    void Container(size_t index, const SignalsInfo &container, const SignalPosInfo &pos, bool embedded,
                   std::vector<ImportSignalNode> &target)
    {
        const int64_t frameBits = embedded ? kEmbeddedFrameBits : kLargestFrameBits;
        const int64_t start = pos.lStartBitPos;
        const int64_t length = std::min<int64_t>(container.ulLength, std::max<int64_t>(0, frameBits - start));
        extent = std::max<int64_t>(extent, start + length);
        int64_t sum = 0;
        for (size_t i = index + 1; i < signalList.size(); ++i) {
            const SignalsInfo &candidate = signalList[i];
            if (start + sum + int64_t(candidate.ulLength) > frameBits)
                break;
            if (embedded) {
                if (sum > length)
                    break;
            } else {
                if (i == index + 1 && candidate.lDataType == -1)
                    break;
                if (sum + candidate.ulLength > length)
                    break;
            }
            ++sequence;
            if ((embedded || candidate.bEncapsulated != 0) && Storable(candidate))
                target.push_back(Convert(candidate, int32_t(pos.lStartBitPos + sum), embedded));
            sum += candidate.ulLength;
            if (embedded && sum == length)
                break;
        }
    }

    void RecordDuplicate(const SignalsInfo &s)
    {
        std::vector<ImportErrorFrame> &list = im.m_aDuplicateFrames;
        if (list.empty() || list.back().uiFrameId != frame.lMsgId) {
            ImportErrorFrame f;
            f.uiFrameId = frame.lMsgId;
            f.szFrameName = frame.strMsgName.left(259);
            list.push_back(std::move(f));
        }
        list.back().astrSignalNames << s.szLongName.left(259);
        ++im.m_leftOut.nDuplicate;
        im.m_leftOut.LeaveOut(kItemSignal,
                              LeftOutEntry(frame.lMsgId, frame.strMsgName + QLatin1Char('.') + s.szLongName,
                                           QStringLiteral("an earlier signal of its frame has its short name")),
                              true);
        im.m_leftOut.LeftOutWith(kItemValue, EnumeratedTexts(&s));
    }

    // A signal whose number or length is no whole number, or whose resolution or offset is not a finite number,
    // cannot be stored: it is left out and named with the reason.
    // A signal of no data type the database writes (none given, or a name it does not know) would be passed
    // over by the database's writer: it is left out here, where it is named.
    bool Storable(const SignalsInfo &s)
    {
        const bool scaling = ScalingProblem(s.fResolution, s.fOffset, 0.0, 0.0) != nullptr;
        const bool typed = IsWrittenDataType(s.lDataType);
        if (!s.bNumberUnread && !scaling && typed)
            return true;
        LeaveOut(s, frame.strMsgName + QLatin1Char('.') + s.szLongName,
                 s.bNumberUnread ? QStringLiteral("its signal number or length is no whole number of 32 bits")
                 : scaling       ? QStringLiteral("its resolution or offset is not a finite number")
                                 : QStringLiteral("its data type is none the database holds"));
        return false;
    }

    // A position key whose start bit or signal number does not read places no signal: named as the file writes it.
    void LeaveOutPosition(const SignalPosInfo &pos)
    {
        LeavePositionOut(im, signalList, signalIndex, pos, frame.lMsgId, frame.strMsgName + QLatin1Char(' ') + pos.szUnread,
                         QStringLiteral("its start bit is not a whole number from 0 to %1 or its signal number is no "
                                        "whole number of 32 bits")
                             .arg(CUefImport::kLastFrameBit),
                         true);
    }

    // A position that names a signal number no signal of the file has places nothing.
    void LeaveOutPositionOfNoSignal(const SignalPosInfo &pos)
    {
        LeavePositionOut(im, signalList, signalIndex, pos, frame.lMsgId,
                         frame.strMsgName + QStringLiteral(" signal %1 at bit %2").arg(pos.ulSignalId).arg(pos.lStartBitPos),
                         QStringLiteral("no signal of the file has its number"));
    }

    void LeaveOut(const SignalsInfo &s, const QString &entry, const QString &why)
    {
        im.m_astrFieldsLeftOut.append(entry);
        ++im.m_leftOut.nFields;
        im.m_leftOut.LeaveOut(kItemSignal, LeftOutEntry(frame.lMsgId, entry, why));
        im.m_leftOut.LeftOutWith(kItemValue, EnumeratedTexts(&s));
    }

    void Reject(const SignalsInfo &s)
    {
        if (!rejectedRecorded) {
            rejectedRecorded = true;
            ImportFrameNode f;
            f.lMsgId = frame.lMsgId;
            f.strMsgName = frame.strMsgName;
            im.m_aMixedFormatFrames.push_back(std::move(f));
            if (s.szByteOrder.contains(QLatin1String("Motorola")))
                im.m_strMixedByteOrder = QStringLiteral("MOTOROLA");
            else if (s.szByteOrder.contains(QLatin1String("Intel")))
                im.m_strMixedByteOrder = QStringLiteral("INTEL");
        }
        ImportSignalNode rejected;
        rejected.strName = s.szLongName;
        im.m_aMixedFormatFrames.back().aSignals.push_back(std::move(rejected));
        ++im.m_leftOut.nByteOrder;
        im.m_leftOut.LeaveOut(kItemSignal,
                              LeftOutEntry(frame.lMsgId, frame.strMsgName + QLatin1Char('.') + s.szLongName,
                                           QStringLiteral("its byte order is not the database's")),
                              true);
        im.m_leftOut.LeftOutWith(kItemValue, EnumeratedTexts(&s));
    }

    void Positions(const std::vector<SignalPosInfo> &positions, bool embedded, std::vector<ImportSignalNode> &target)
    {
        QSet<QString> shortNames;
        for (const SignalPosInfo &pos : positions) {
            if (!pos.szUnread.isEmpty()) {
                LeaveOutPosition(pos);
                continue;
            }
            size_t index = 0;
            const SignalsInfo *s = Find(pos.ulSignalId, &index);
            if (s == nullptr) {
                LeaveOutPositionOfNoSignal(pos);
                continue;
            }
            if (!embedded && mixedCheck && s->szByteOrder != compareText) {
                Reject(*s);
                continue;
            }
            Checkpoint();
            if (s->lDataType == -1) {
                if (embedded)
                    ++sequence;
                Container(index, *s, pos, embedded, target);
                continue;
            }
            if (shortNames.contains(s->szShortName)) {
                RecordDuplicate(*s);
                continue;
            }
            ++sequence;
            if (!Storable(*s))
                continue;
            const int32_t p = !embedded && byteOrderGiven ? pos.lStartBitPosAlt : pos.lStartBitPos;
            target.push_back(Convert(*s, p, embedded));
            extent = std::max<int64_t>(extent, int64_t(pos.lStartBitPos) + s->ulLength);
            shortNames.insert(s->szShortName);
        }
    }
};

int CDbImporter::ConvertUefFile(const QString &targetBase, const std::vector<MessagesInfo> &messages,
                                const std::vector<SignalsInfo> &signalList, const std::vector<VirtDevsInfo> &devices)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_bFromUef = 1;
    m_bCreateAlways = 0;
    m_bWriteFunctionalIds = 1;
    m_lPrmMapId = 0;
    m_strSource = QStringLiteral("UEF");
    const bool byteOrderGiven = store->m_bByteOrderGiven != 0;
    QString compareText;
    if (byteOrderGiven)
        compareText = g_strDbByteOrder == QLatin1String("Motorola") || g_strDbByteOrder == QLatin1String("DU-Vavezar")
                          ? QStringLiteral("Motorola")
                          : QStringLiteral("Intel hex");
    // The first signal of each number is the one a position names.
    QHash<uint32_t, size_t> signalIndex;
    signalIndex.reserve(qsizetype(signalList.size()));
    for (size_t i = 0; i < signalList.size(); ++i)
        if (!signalIndex.contains(signalList[i].ulSignalId))
            signalIndex.insert(signalList[i].ulSignalId, i);
    const QStringList subnets = store->m_astrSubnetNames;
    QSet<QString> usedParts; // the subnet parts of the file names written in this run
    QStringList written;     // the databases written in this run
    // The run's note: each database written is added as it takes its place; the note goes when the run ends.
    NameSubnetsOfAnEarlierImport(targetBase);
    QFile note(uefnote::NotePath(targetBase));
    const bool noted = uefnote::IsOwnOrAbsent(note.fileName()) && note.open(QIODevice::WriteOnly | QIODevice::Truncate);
    note.close();
    struct NoteGoes {
        const QString path;
        bool noted;
        ~NoteGoes()
        {
            if (noted)
                QFile::remove(path);
        }
    } noteGoes{uefnote::NotePath(targetBase), noted};
    const auto addToNote = [&note, noted](const QString &database) {
        if (noted && note.open(QIODevice::WriteOnly | QIODevice::Append)) {
            note.write(database.toUtf8() + '\n');
            note.close();
        }
    };
    auto checkpoint = [&]() {
        if (app.m_bCancelRequested != 0 && ConfirmCancelImport() == 1)
            throw Cancelled{};
    };
    // A message of no subnet goes into no subnet's database.
    for (const MessagesInfo &msg : messages)
        if (msg.ulSubnet == 0 || msg.ulSubnet > uint32_t(subnets.size()))
            LeaveMessageOut(*this, signalList, signalIndex, msg, QStringLiteral("it names no subnet"), false);
    try {
        for (qsizetype s = 1; s <= subnets.size(); ++s) {
            m_nSubnet = int(s);
            m_astrFunctionalIds.clear();
            m_astrFunctionalIdNames.clear();
            app.m_bCancelRequested = 0;
            m_aFrames.clear();
            m_nCurFrame = 0;
            // Nothing of this subnet is on disk yet: a cancel now removes no database.
            m_strTargetPath.clear();
            QSet<uint32_t> subnetIds; // one identifier answers to one frame of the subnet's database
            std::vector<const MessagesInfo *> functionalMessages;
            for (const MessagesInfo &msg : messages) {
                if (msg.ulSubnet != uint32_t(s))
                    continue;
                // An identifier beyond 29 bits is no CAN identifier (the database would hold $FFFFFFFF as -1):
                // the message is left out and named in the error log.
                if (msg.ulCanId > 0x1FFFFFFFu || msg.bNumberUnread) {
                    // Told at the end and counted with every other frame left out.
                    // The error log of a UEF import has no section of identifiers: its list of what was left
                    // out names the message.
                    LeaveMessageOut(*this, signalList, signalIndex, msg,
                                    msg.bNumberUnread ? QStringLiteral("its number, CAN identifier or embedded "
                                                                       "identifier is no whole number of 32 bits")
                                                      : QStringLiteral("its identifier is beyond 29 bits"),
                                    false);
                    ImportErrorFrame refused;
                    refused.uiFrameId = msg.ulCanId;
                    refused.szAcronym = QString::asprintf("%X", msg.ulCanId);
                    refused.szFrameName = msg.szName.left(259);
                    m_aInvalidIdFrames.push_back(std::move(refused));
                    continue;
                }
                if (subnetIds.contains(msg.ulCanId)) {
                    // The first message of an identifier keeps it, as the DBC import and the merge keep theirs.
                    LeaveMessageOut(*this, signalList, signalIndex, msg,
                                    QStringLiteral("an earlier message of its subnet has its identifier"), false);
                    continue;
                }
                // The database keeps no frame without a name (its writer passes over one): a message without
                // "MessageName" is left out here, where it is named.
                if (msg.szName.trimmed().isEmpty()) {
                    LeaveMessageOut(*this, signalList, signalIndex, msg, QStringLiteral("it has no name"), false);
                    continue;
                }
                subnetIds.insert(msg.ulCanId);
                if (IsFunctionalRequest(msg.ulCanId)) {
                    // Kept as a functional identifier of the subnet, which holds no signals.
                    m_astrFunctionalIds << QString::asprintf("%x", msg.ulCanId);
                    m_astrFunctionalIdNames << msg.szShortName;
                    functionalMessages.push_back(&msg);
                    const auto leaveOut = [&](const SignalPosInfo &pos) {
                        LeavePositionOut(*this, signalList, signalIndex, pos, msg.ulCanId,
                                         msg.szName.left(259) + QStringLiteral(" signal %1 at bit %2")
                                                                    .arg(pos.ulSignalId)
                                                                    .arg(pos.lStartBitPos),
                                         QStringLiteral("a functional request holds no signals"));
                    };
                    for (const SignalPosInfo &pos : msg.aSignalPos)
                        leaveOut(pos);
                    for (const EmbeddedIdInfo &e : msg.aEmbeddedIds)
                        for (const SignalPosInfo &pos : e.aSignalPos)
                            leaveOut(pos);
                    continue;
                }
                checkpoint();
                m_aFrames.emplace_back();
                ImportFrameNode &frame = m_aFrames.back();
                frame.lMsgId = msg.ulCanId;
                frame.strMsgName = msg.szName.left(50);
                frame.strAcronym = msg.szShortName.left(44);
                frame.bDiagFrame = int(msg.bDiagnostic);
                frame.nSubnet = int(s);
                bool extended = msg.ulCanId >= 0x800;
                if (byteOrderGiven && msg.szFormat == QLatin1String("GM extended CAN"))
                    extended = true;
                else if (byteOrderGiven && msg.szFormat == QLatin1String("CAN Standard"))
                    extended = false;
                frame.lProtocolId = extended ? 2 : 1;
                frame.bExtendedId = extended ? 1 : 0;
                frame.bEmbeddedIds = int(msg.bEmbeddedId);
                UefFrameBuilder b{*this,
                                  signalList,
                                  signalIndex,
                                  msg,
                                  frame,
                                  byteOrderGiven,
                                  g_strDbByteOrder == QLatin1String("DU-Vavezar"),
                                  compareText,
                                  byteOrderGiven && store->m_bMixedByteOrder != 0};
                if (msg.bEmbeddedId != 0) {
                    for (const EmbeddedIdInfo &e : msg.aEmbeddedIds) {
                        checkpoint();
                        frame.aEmbeddedIds.push_back({e.ulValue, {}, {}});
                        b.Positions(e.aSignalPos, true, frame.aEmbeddedIds.back().aSignals);
                    }
                    // Positions met before the message's first embedded identifier (or before its diagnostic
                    // identifier cleared them) lie under none of them.
                    for (const SignalPosInfo &pos : msg.aSignalPos)
                        LeavePositionOut(*this, signalList, signalIndex, pos, frame.lMsgId,
                                         frame.strMsgName + QStringLiteral(" signal %1 at bit %2")
                                                                .arg(pos.ulSignalId)
                                                                .arg(pos.lStartBitPos),
                                         QStringLiteral("it lies under no embedded identifier of its message"));
                } else {
                    b.Positions(msg.aSignalPos, false, frame.aSignals);
                }
                frame.lDataCount = msg.bPadToEnd != 0 || msg.bEmbeddedId != 0
                                       ? 8
                                       : BitsToBytes(int(std::clamp<int64_t>(b.extent, INT32_MIN, INT32_MAX)));
                if (frame.lMsgId >= 0x600 && frame.lMsgId <= 0x63F)
                    frame.lRepetitionRate = 3000;
                else
                    frame.lRepetitionRate = b.anyConverted ? int32_t(b.lastPeriod) : 0;
            }
            if (m_aFrames.empty()) {
                // No database is written for the subnet: its functional identifiers are in none.
                for (const MessagesInfo *msg : functionalMessages)
                    LeaveMessageOut(*this, signalList, signalIndex, *msg,
                                    QStringLiteral("its subnet holds no frame: no database is written for it"),
                                    false, false);
                continue;
            }
            if (!byteOrderGiven)
                g_strDbByteOrder = QStringLiteral("DU-Vavezar");
            else if (g_strDbByteOrder.isEmpty())
                g_strDbByteOrder = QStringLiteral("Intel");
            const bool forward = g_strDbByteOrder == QLatin1String("DU-Vavezar");
            // Two subnets whose names differ only in what a file name cannot hold ("A/B", "A\B", "A_B") get a
            // file each: the later ones a number, so that no database of this run replaces another.
            QString part = SafeFilePart(subnets[s - 1]);
            for (int n = 2; usedParts.contains(part); ++n)
                part = SafeFilePart(subnets[s - 1]) + QLatin1Char('_') + QString::number(n);
            usedParts.insert(part);
            const QString target = targetBase + QLatin1Char('_') + part + QStringLiteral(".mdb");
            m_bMoreToFollow = s < subnets.size() ? 1 : 0;
            m_nCurFrame = 0;
            for (const VirtDevsInfo &device : devices) {
                if (device.ulSubnet != uint32_t(s))
                    continue;
                checkpoint();
                VirtDevsInfo copy;
                copy.szName = device.szName;
                copy.ulSubnet = device.ulSubnet;
                for (const VirtDevSignalInfo &signal : device.aSignals) {
                    checkpoint();
                    VirtDevSignalInfo c = signal;
                    if (byteOrderGiven) {
                        const int32_t p = int32_t(signal.ulBitPos);
                        c.ulStartByte = uint32_t(p / 8);
                        c.ulStartBit = uint32_t(forward ? 7 - p % 8 : p % 8);
                    }
                    copy.aSignals.push_back(std::move(c));
                }
                m_aUefVirtualDevices.push_back(std::move(copy));
            }
            // The subnet's virtual devices go into the database before it takes the target's place: a run ended
            // at any step leaves the earlier database or the whole new one.
            bool devicesRefused = false;
            const bool wasThere = platform::EntryExists(target);
            m_fnCompleteDatabase = [this, &devicesRefused] {
                if (m_aUefVirtualDevices.empty() || WriteUefVirtualDevices(m_aUefVirtualDevices))
                    return true;
                devicesRefused = true;
                platform::MessageService::ShowId(63312);
                return false;
            };
            struct Done {
                CDbImporter &importer;
                ~Done()
                {
                    importer.m_fnCompleteDatabase = nullptr;
                    importer.FreeUefVirtualDevices();
                }
            };
            int generated = 0;
            {
                const Done done{*this};
                generated = GenerateDatabase(target);
            }
            if (generated == 0) {
                // A new database whose virtual devices could not be written stays, and is named with the ones
                // written before; a database that was there stays as it was.
                if (devicesRefused && !wasThere)
                    written.append(target);
                // The run stops here (the database's own message said why): the ones written before stay, and
                // the user is told which they are (a confirmed cancel has said enough).
                if (!written.isEmpty() && app.m_bCancelRequested == 0)
                    platform::MessageService::ShowRequest(
                        {platform::ResString(64804).arg(written.join(QStringLiteral(", "))), QString(), 64804,
                         platform::MsgOk});
                return 0;
            }
            written.append(target);
            addToNote(target);
        }
    } catch (const Cancelled &) {
        FreeUefVirtualDevices();
        return 0;
    }
    if (store->m_bDbGenerated == 0 && store->m_bErrorLogEnabled != 0 && !store->m_strErrorLogPath.isEmpty())
        WriteImportErrorLog(QString());
    ReportFramesLeftOut(m_astrFramesLeftOut);
    ReportValuesLeftOut(m_astrValuesLeftOut);
    if (!m_astrFieldsLeftOut.isEmpty()) {
        QStringList shown = m_astrFieldsLeftOut.mid(0, 10);
        if (m_astrFieldsLeftOut.size() > 10)
            shown.append(QStringLiteral("..."));
        platform::MessageService::ShowRequest(
            {platform::ResString(64830).arg(shown.join(QStringLiteral(", "))), QString(), 64830, platform::MsgOk});
    }
    return 1;
}
