// What the DBC reader takes from the attribute lines, the look-ups into them, the node-status frames, the
// composition of extended identifiers and the default data types.
#include "database/import/DbcImporter.h"

#include "database/import/DbcText.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QSet>

using namespace dbctext;
using platform::MessageService;

namespace {

// Reads attribute lines into look-up tables keyed by frame identifier, node name or signal, and
// then reworks the linked list of frames with what they hold. ReadAttributeLine sorts a line by
// its key and hands it to one reader; the getters answer from the tables with a fallback for
// missing entries. ComposeIdentifiers and CompleteMultiplexedFrames multiply frames and signals,
// so both ask FitsExpansion first and remove a frame that would pass a limit. The tables use the
// identifiers frames have before composition, so they must stay filled until ComposeIdentifiers is
// done.
const char kTxList[] = "BO_TX_BU_";
const char kSendType[] = "BA_ \"GenMsgSendType\" BO_";
const char kPrio[] = "BA_ \"Prio\" BO_";
const char kSourceId[] = "BA_ \"SourceId\" BU_";
const char kLongName[] = "BA_ \"SignalLongName\" SG_";
const char kSignalType[] = "BA_ \"SignalType\" SG_";
const char kCycleTime[] = "BA_ \"GenMsgCycleTime\" BO_";
const char kDiagRequest[] = "BA_ \"DiagRequest\" BO_";
const char kDiagResponse[] = "BA_ \"DiagResponse\" BO_";
const char kNodeStatus[] = "BA_DEF_DEF_ \"NodeStatusMsgID\""; // a run of blanks reads as one
const char kSubnet[] = "BA_DEF_DEF_ \"MessageSubnet\"";
const char kManufacturer[] = "BA_DEF_DEF_ \"Manufacturer\"";

// The text between the first two double quotes of text (empty when there are not two).
QByteArrayView Quoted(QByteArrayView text)
{
    const qsizetype q1 = IndexOf(text, '"');
    const qsizetype q2 = q1 < 0 ? -1 : IndexOf(text, '"', q1 + 1);
    // The result is a view into text, not a copy, so it must be decoded while the line still
    // exists.
    return q2 < 0 ? QByteArrayView() : text.sliced(q1 + 1, q2 - q1 - 1);
}

// An attribute value line without its keyword, attribute name and object keyword: the identifier token and the
// value text up to ';'. False, and the attribute not taken, unless both are whole numbers, the value one of 0 to
// maximum.
bool IdAndValue(QByteArrayView line, uint32_t *id, uint32_t *value, uint32_t maximum)
{
    // For BA_ "GenMsgCycleTime" BO_ 256 100; the three dropped tokens leave 256 as the identifier
    // token and 100 as the value text.
    QByteArrayView rest = DropTokens(TrimLeft(line), 3);
    const QByteArrayView idToken = NextToken(rest, &rest);
    return ReadFrameId(idToken, id) && ReadUnsignedField(Trim(Before(rest, ';')), maximum, value);
}

} // namespace

// Gives the matching key constant for an attribute line, the first word for other lines, and an
// empty view for an attribute that is not wanted or a line without a blank. A BO_TX_BU_ line takes
// the last way out, and its word then compares equal to kTxList.
QByteArrayView CDbcImporter::ClassifyLine(QByteArrayView line)
{
    line = TrimLeft(line);
    const qsizetype blank = IndexOf(line, ' ');
    if (blank < 0)
        return {};
    const QByteArrayView word = Trim(line.first(blank));
    if (word == "BA_") {
        for (const char *key :
             {kSendType, kPrio, kSourceId, kLongName, kSignalType, kCycleTime, kDiagRequest, kDiagResponse}) {
            if (Has(line, key))
                return QByteArrayView(key);
        }
        return {};
    }
    if (word == "BA_DEF_DEF_") {
        for (const char *key : {kNodeStatus, kSubnet, kManufacturer}) {
            if (Has(line, key))
                return QByteArrayView(key);
        }
        return {};
    }
    return word;
}

// Sends a line to the reader of its key. The test for BA_ also lets BA_DEF_DEF_ lines through,
// since they begin with the same letters.
void CDbcImporter::ReadAttributeLine(QByteArrayView line)
{
    // Only lines that begin with one of the three keywords can carry what this pass reads.
    if (!StartsWith(line, "BA_") && !StartsWith(line, "BO_TX_BU_"))
        return;
    const QByteArrayView key = ClassifyLine(line);
    if (key.isEmpty())
        return;
    if (key == kTxList)
        ReadTransmitterList(line);
    // The manufacturer is the one known when this line is read, so a Manufacturer line has to come
    // before the send-type lines to decide which of them count. For FORD the diagnostic attributes
    // take the place of GenMsgSendType.
    if (strManufacturer == QLatin1String("FORD")) {
        if (key == kDiagRequest || key == kDiagResponse)
            ReadSendTypeAttribute(line);
    } else if (key == kSendType) {
        ReadSendTypeAttribute(line);
    }
    if (key == kSourceId)
        ReadSourceIdAttribute(line);
    if (key == kPrio)
        ReadPriorityAttribute(line);
    if (key == kLongName)
        ReadSignalLongName(line);
    if (key == kCycleTime)
        ReadCycleTimeAttribute(line);
    if (key == kNodeStatus) {
        // A default line has no object keyword, so two tokens are dropped here and not three. An
        // unreadable identifier is stored as 0, which makes AddNodeStatusFrames do nothing.
        const QByteArrayView rest = DropTokens(line, 2);
        uint32_t id = 0;
        lNodeStatusMsgId = ReadFrameId(Trim(Before(rest, ';')), &id) ? long(id) : 0;
    }
    if (key == kSubnet)
        strMessageSubnet = Decode(Quoted(DropTokens(line, 2)));
    // Upper case, because the comparisons with FORD are exact.
    if (key == kManufacturer)
        strManufacturer = Decode(Quoted(DropTokens(line, 2))).toUpper();
}

// A later line for the same frame replaces the earlier one. Identifier 0 is not stored, here or
// for priorities and send types.
void CDbcImporter::ReadCycleTimeAttribute(QByteArrayView line)
{
    uint32_t id = 0, value = 0;
    // The frame's repetition rate is a signed 32-bit field.
    if (IdAndValue(line, &id, &value, 0x7FFFFFFFu) && id != 0)
        m_cycleTimes.insert(id, value);
}

void CDbcImporter::ReadPriorityAttribute(QByteArrayView line)
{
    uint32_t id = 0, value = 0;
    // A priority takes the three bits above the 26 of the rest of an extended identifier; a larger value would
    // compose an identifier beyond 29 bits and is not used.
    if (IdAndValue(line, &id, &value, 7) && id != 0)
        m_priorities.insert(id, uint8_t(value));
}

// Keeps a flag of 0 or 1 per frame, whatever the value was; ComposeIdentifiers copies it to
// bDiagFrame of standard frames.
void CDbcImporter::ReadSendTypeAttribute(QByteArrayView line)
{
    uint32_t id = 0, value = 0;
    // The send type is a byte: a larger value is not cut to its low bits (256 would read as 0).
    if (!IdAndValue(line, &id, &value, 0xFF) || id == 0)
        return;
    const auto known = m_sendTypes.find(id);
    // A FORD frame can have both a DiagRequest and a DiagResponse line. Values 1 and then 0 leave
    // the flag at 1, as do 0 and then 1; the first of the two lines is stored by the insert at the
    // end.
    if (strManufacturer == QLatin1String("FORD") && known != m_sendTypes.end()) {
        // Request or response: either one marks the frame, and a later 0 does not clear it.
        if (value != 0)
            *known = 1;
        return;
    }
    m_sendTypes.insert(id, value != 0 ? 1u : 0u);
}

void CDbcImporter::ReadSourceIdAttribute(QByteArrayView line)
{
    QByteArrayView rest = DropTokens(TrimLeft(line), 3);
    const QByteArrayView nameToken = NextToken(rest, &rest);
    uint8_t address = 0;
    // A source address is a byte: a larger one is not taken, rather than cut to its low bits.
    if (nameToken.isEmpty() || !ReadWholeField(Trim(Before(rest, ';')), 0, 0xFF, false, &address))
        return;
    const QString name = Decode(nameToken);
    // The address is kept twice. The table answers look-ups by node, where the last line wins; the
    // list keeps the file's order and its repeats for AddNodeStatusFrames.
    m_sourceIdByNode.insert(name, address);
    m_sourceIds.append({name, address});
}

// The key joins the frame identifier and the signal name, because signals of different frames may
// share a name. A line without a quoted text stores an empty name, which reads the same as none.
void CDbcImporter::ReadSignalLongName(QByteArrayView line)
{
    QByteArrayView rest = DropTokens(TrimLeft(line), 3);
    uint32_t id = 0;
    if (!ReadFrameId(NextToken(rest, &rest), &id))
        return;
    const QByteArrayView nameToken = NextToken(rest, &rest);
    m_longNames.insert(LongNameKey{id, Decode(nameToken)}, Decode(Quoted(rest)));
}

void CDbcImporter::ReadTransmitterList(QByteArrayView line)
{
    // Cutting by the keyword's length needs a line that begins with it, which ClassifyLine has
    // established; the - 1 leaves out the terminating zero of the array.
    QByteArrayView rest = TrimLeft(line).sliced(qsizetype(sizeof(kTxList) - 1));
    rest = TrimLeft(rest);
    uint32_t id = 0;
    if (!ReadFrameId(NextToken(rest, &rest), &id))
        return;
    NextToken(rest, &rest); // the ':'
    QStringList names;
    // Each pass takes one name off the front. From A,B; the comma gives A and leaves B; and the
    // next pass, finding no comma, gives B and leaves nothing.
    while (!rest.isEmpty()) {
        QByteArrayView name;
        const qsizetype comma = IndexOf(rest, ',');
        if (comma >= 0) {
            name = rest.first(comma);
            rest = rest.sliced(comma + 1);
        } else {
            // The last name ends at ';', or at the end of the line when the ';' is missing.
            const qsizetype semicolon = IndexOf(rest, ';');
            name = semicolon < 0 ? rest : rest.first(semicolon);
            rest = semicolon < 0 ? QByteArrayView() : rest.sliced(semicolon + 1);
        }
        name = Trim(name);
        if (!name.isEmpty())
            names.append(Decode(name));
    }
    // A line without names stores nothing, so a list read earlier for the frame stays.
    if (!names.isEmpty())
        m_txNodeLists.insert(id, names);
}

// Links a frame to its sending node, from which GetSourceIdOfFrame goes on to the node's address.
// frameId has to be the identifier the frame holds before composition.
void CDbcImporter::RecordTransmitter(uint32_t frameId, const QString &transmitter)
{
    m_transmitters.insert(frameId, transmitter);
}

// A frame without a cycle time gets 5000; a 0 given in the file is returned as 0.
long CDbcImporter::GetCycleTime(uint32_t frameId) const
{
    const auto it = m_cycleTimes.constFind(frameId);
    return it == m_cycleTimes.cend() ? 5000 : long(*it);
}

// -1 stands for no priority, since 0 is a valid one that ComposeExtendedId must be able to tell
// apart.
int CDbcImporter::GetPriority(uint32_t frameId) const
{
    const auto it = m_priorities.constFind(frameId);
    return it == m_priorities.cend() ? -1 : int(*it);
}

QStringList CDbcImporter::GetTransmitterList(uint32_t frameId) const
{
    return m_txNodeLists.value(frameId);
}

int CDbcImporter::GetSourceIdOfNode(const QString &node) const
{
    const auto it = m_sourceIdByNode.constFind(node);
    return it == m_sourceIdByNode.cend() ? -1 : int(*it);
}

// Takes two steps, frame to node and node to address, and gives -1 when either entry is missing.
int CDbcImporter::GetSourceIdOfFrame(uint32_t frameId) const
{
    const auto it = m_transmitters.constFind(frameId);
    return it == m_transmitters.cend() ? -1 : GetSourceIdOfNode(*it);
}

uint32_t CDbcImporter::GetSendTypeFlag(uint32_t frameId) const
{
    return m_sendTypes.value(frameId, 0u);
}

QString CDbcImporter::GetSignalLongName(uint32_t frameId, const QString &signal) const
{
    // Spares building a key for each signal when the file has no long names.
    if (m_longNames.isEmpty())
        return {};
    return m_longNames.value(LongNameKey{frameId, signal});
}

// The match is exact, including case. An unknown name gives kTypeNone, which AssignDefaultDataType
// later takes as still to be decided.
int CDbcImporter::DataTypeFromName(const QString &name)
{
    static const QHash<QString, int> codes = {{"ASC", kTypeAsc}, {"SNM", kTypeSnm}, {"SFP", kTypeSfp},
                                              {"ENM", kTypeEnm}, {"BCD", kTypeBcd}, {"UNM", kTypeUnm},
                                              {"BLN", kTypeBln}};
    return codes.value(name, kTypeNone);
}

// Clears bit 31, then sets the priority from bit 26 up and the source address in the low bits.
// Identifier 0x80000100 with priority 6 and source 0x21 becomes 0x18000121. With partial set, one
// known part is used alone; without it, both must be known or neither is used. The parts are
// combined by OR, so bits already set in the identifier stay set.
uint32_t CDbcImporter::ComposeExtendedId(uint32_t id, int source, int priority, bool partial)
{
    const uint32_t v = id & 0x7FFFFFFFu;
    if (source >= 0 && priority >= 0)
        return v | (uint32_t(priority) << 26) | uint32_t(source);
    if (partial) {
        uint32_t r = v;
        if (priority >= 0)
            r |= uint32_t(priority) << 26;
        if (source >= 0)
            r |= uint32_t(source);
        return r;
    }
    return v;
}

// Copies the signals and groups as chains of their own, so either frame can be freed alone. The
// links pPrev and pNext are left to the caller.
void CDbcImporter::CopyFrame(const VectorFrameNode *source, VectorFrameNode *target)
{
    target->uiFrameId = source->uiFrameId;
    target->szFrameName = source->szFrameName;
    target->szAcronym = source->szAcronym;
    target->szComment = source->szComment;
    target->uiIdType = source->uiIdType;
    target->iByteCount = source->iByteCount;
    target->uiRepetitionRate = source->uiRepetitionRate;
    target->bDiagFrame = source->bDiagFrame;
    target->bStandardId = source->bStandardId;
    target->bMultiplexed = source->bMultiplexed;
    target->iMuxStartBit = source->iMuxStartBit;
    target->iMuxLength = source->iMuxLength;
    target->bMuxMotorola = source->bMuxMotorola;
    target->pSignals = CopySignalChainOf(source->pSignals);
    target->pModeGroups = CopyModeGroupChainOf(source->pModeGroups);
    // The count of plain copies goes along, so that DropFrame counts the signals of a copied frame
    // correctly too.
    if (const int plain = PlainSignalCopies(source))
        m_plainCopies.insert(target, plain);
}

// After this the getters return their fallbacks, so the steps that use them must be finished. The
// node-status identifier, subnet and manufacturer are kept.
void CDbcImporter::FreeAttributeLists()
{
    m_priorities.clear();
    m_transmitters.clear();
    m_sendTypes.clear();
    m_txNodeLists.clear();
    m_sourceIdByNode.clear();
    m_sourceIds.clear();
    m_longNames.clear();
    m_cycleTimes.clear();
}

namespace {

// Counts one record per signal and one per value text: a signal with three texts makes 4.
qsizetype SignalRecords(const VectorSignalNode *s)
{
    qsizetype n = 0;
    for (; s; s = s->pNext) {
        ++n;
        for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
            ++n;
    }
    return n;
}

} // namespace

// The leading 1 is the frame itself. Two plain signals and one group of one signal, without value
// texts, make 1 + 2 + 1 = 4.
qsizetype CDbcImporter::RecordsOf(const VectorFrameNode *frame)
{
    qsizetype n = 1 + SignalRecords(frame->pSignals);
    for (const VectorModeGroup *g = frame->pModeGroups; g; g = g->pNext)
        n += SignalRecords(g->pSignals);
    return n;
}

qsizetype CDbcImporter::CountRecords() const
{
    qsizetype n = 0;
    for (const VectorFrameNode *f = pFrameHead; f; f = f->pNext)
        n += RecordsOf(f);
    return n;
}

// Checks the frame's size after expansion, then the file's total; reaching a limit exactly is
// allowed. A frame that breaks both is listed only as oversized. On true the added records are
// booked at once, so the caller must go on to make the copies; on false nothing is booked and the
// callers drop the frame.
bool CDbcImporter::FitsExpansion(const VectorFrameNode *frame, qsizetype frameRecords, qsizetype added)
{
    if (frameRecords > m_maxFrameRecords) {
        m_oversizedFrames.append(frame->szFrameName.Text());
        return false;
    }
    if (m_records + added > m_maxFileRecords) {
        m_overBudgetFrames.append(frame->szFrameName.Text());
        return false;
    }
    m_records += added;
    return true;
}

// Unlinks and frees the frame and returns the one after it, so that a caller's loop can go on from
// there.
VectorFrameNode *CDbcImporter::DropFrame(VectorFrameNode *frame)
{
    // Left out whole and named (its message of the limits told of it): the signals of the source it holds (its
    // own and, once, the plain signals its groups hold copies of) and their value texts go with it.
    m_namedLeftOut.append(QString::number(frame->uiFrameId) + QLatin1Char(' ') + frame->szFrameName.Text() +
                          QStringLiteral(" (its copies would pass the import's limits)"));
    ++m_anParseItems[kItemFrame];
    ++m_nFramesNamedApart;
    const auto count = [this](const VectorSignalNode *s, int skipLast) {
        int n = 0;
        for (const VectorSignalNode *t = s; t; t = t->pNext)
            ++n;
        int kept = n - skipLast;
        for (const VectorSignalNode *t = s; t && kept > 0; t = t->pNext, --kept) {
            ++m_anParseItems[kItemSignal];
            for (const ValueTextNode *v = t->pValues; v; v = v->pNext)
                ++m_anParseItems[kItemValue];
        }
    };
    count(frame->pSignals, 0);
    // In a completed frame every group ends with the same copies, so they are counted in the first
    // group only. With two plain signals and three groups of one own signal, the groups hold 3
    // each and count 3 + 1 + 1 = 5, the number in the source.
    const int copies = PlainSignalCopies(frame);
    bool first = true;
    for (const VectorModeGroup *g = frame->pModeGroups; g; g = g->pNext, first = false)
        count(g->pSignals, first ? 0 : copies);
    // The neighbours are joined around the frame; where there is none, the head or tail of the
    // list takes the new value.
    VectorFrameNode *next = frame->pNext;
    (frame->pPrev ? frame->pPrev->pNext : pFrameHead) = next;
    (next ? next->pPrev : pFrameTail) = frame->pPrev;
    for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext) {
        if (s == pCurSignal)
            pCurSignal = nullptr;
    }
    // The records are counted while the signal chains still exist. The entry in m_plainCopies goes
    // too, because a later frame could be allocated at the same address and inherit it.
    m_records -= RecordsOf(frame);
    m_plainCopies.remove(frame);
    // Detached first, so that the chain handed over for freeing is this frame alone.
    frame->pNext = nullptr;
    FreeFrameChain(frame);
    return next;
}

void CDbcImporter::ReportOversizedFrames()
{
    // The names of the frames left out, at most ten of them in the message.
    auto list = [](const QStringList &names) {
        // Twelve names are shown as the first ten and three dots.
        QStringList shown = names.mid(0, 10);
        if (names.size() > 10)
            shown.append(QStringLiteral("..."));
        return shown.join(QStringLiteral(", "));
    };
    // The names are inserted by the last arg call, so a percent sign and digit in a frame name are
    // not taken for a place marker.
    if (!m_oversizedFrames.isEmpty())
        MessageService::ShowRequest({platform::ResString(64800).arg(m_maxFrameRecords).arg(list(m_oversizedFrames)),
                                     QString(), 64800, platform::MsgOk});
    if (!m_overBudgetFrames.isEmpty())
        MessageService::ShowRequest({platform::ResString(64801).arg(m_maxFileRecords).arg(list(m_overBudgetFrames)),
                                     QString(), 64801, platform::MsgOk});
}

// Moves the plain signals of a multiplexed frame into each of its groups. Afterwards pSignals is
// null, so a second call passes over the frame.
void CDbcImporter::CompleteMultiplexedFrames()
{
    VectorFrameNode *frame = pFrameHead;
    while (frame) {
        if (!frame->bMultiplexed || !frame->pSignals) {
            frame = frame->pNext;
            continue;
        }
        // Every group ends with its own signals followed by copies of every plain signal: the size is known
        // before anything is copied.
        const qsizetype plainRecords = SignalRecords(frame->pSignals);
        qsizetype groups = 0;
        for (const VectorModeGroup *g = frame->pModeGroups; g; g = g->pNext)
            ++groups;
        const qsizetype before = RecordsOf(frame);
        // The plain chain goes and each group gains a copy of it. Two plain signals and three
        // groups of one signal, without texts, have 6 records before and 6 - 2 + 3 * 2 = 10 after,
        // so 4 are added.
        const qsizetype after = before - plainRecords + groups * plainRecords;
        if (!FitsExpansion(frame, after, after - before)) {
            frame = DropFrame(frame);
            continue;
        }
        // This counts signals, not records: DropFrame skips that many signals at the end of a
        // group.
        int plain = 0;
        for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext)
            ++plain;
        m_plainCopies.insert(frame, plain);
        for (VectorModeGroup *group = frame->pModeGroups; group; group = group->pNext) {
            // Walking the address of the link lets an empty group be filled in the same way as one
            // that has signals.
            VectorSignalNode **link = &group->pSignals;
            while (*link)
                link = &(*link)->pNext;
            *link = CopySignalChainOf(frame->pSignals);
        }
        // The plain chain is about to be freed, so pCurSignal must not go on pointing into it.
        for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext) {
            if (s == pCurSignal)
                pCurSignal = nullptr;
        }
        FreeSignalChain(frame->pSignals);
        frame->pSignals = nullptr;
        frame = frame->pNext;
    }
}

// Adds one frame per source address on the four subnets named below. Its identifier is the base
// with the address set in the low bits: 0x10002000 and 0x21 give 0x10002021.
void CDbcImporter::AddNodeStatusFrames()
{
    if (lNodeStatusMsgId == 0)
        return;
    if (strMessageSubnet != QLatin1String("LS") && strMessageSubnet != QLatin1String("MS") &&
        strMessageSubnet != QLatin1String("swCAN") && strMessageSubnet != QLatin1String("msCAN"))
        return;
    lNodeStatusMsgId = long(uint32_t(lNodeStatusMsgId) & 0x7FFFFFFFu);
    QHash<uint32_t, int> ids;
    for (VectorFrameNode *f = pFrameHead; f; f = f->pNext)
        ids.insert(f->uiFrameId, 1);
    // The last "SourceId" line of the file comes first.
    for (qsizetype i = m_sourceIds.size() - 1; i >= 0; --i) {
        const uint32_t id = uint32_t(lNodeStatusMsgId) | m_sourceIds[i].second;
        if (ids.contains(id))
            continue;
        auto *frame = new VectorFrameNode;
        frame->uiFrameId = id;
        frame->szFrameName = QStringLiteral("NCA_from_") + m_sourceIds[i].first;
        frame->szAcronym = frame->szFrameName.Text();
        frame->uiIdType = kIdTypeExtended;
        frame->bStandardId = 0;
        AppendFrame(frame);
        ids.insert(id, 1);
    }
}

// Gives each extended frame its composed identifier and adds a copy for each further transmitter
// with an identifier of its own. A frame 0x80000100 of priority 6, sent by a node at 0x21 and
// listing that node and one at 0x22, becomes 0x18000121 and gains one copy, 0x18000122.
void CDbcImporter::ComposeIdentifiers()
{
    // How many frames hold each identifier as it stands at the moment.
    QHash<uint32_t, int> ids;
    for (VectorFrameNode *f = pFrameHead; f; f = f->pNext)
        ++ids[f->uiFrameId];
    // An entry is removed when its count reaches 0, because the tests below ask only whether the
    // key is there.
    auto setId = [&ids](VectorFrameNode *frame, uint32_t id) {
        if (--ids[frame->uiFrameId] == 0)
            ids.remove(frame->uiFrameId);
        frame->uiFrameId = id;
        ++ids[id];
    };
    VectorFrameNode *frame = pFrameHead;
    while (frame) {
        if (frame->bStandardId) {
            frame->bDiagFrame = int32_t(GetSendTypeFlag(frame->uiFrameId));
            frame = frame->pNext;
            continue;
        }
        // Kept apart because setId changes the frame, while the look-ups and compositions below
        // need the identifier from before.
        const uint32_t id = frame->uiFrameId;
        const int priority = GetPriority(id);
        const QStringList names = GetTransmitterList(id);
        const int source = GetSourceIdOfFrame(id);
        setId(frame, ComposeExtendedId(id, source, priority, true));
        // One copy per further transmitter whose identifier no frame holds yet: counted before any is made.
        QSet<uint32_t> copyIds;
        for (const QString &name : names) {
            // A copy takes priority and address together or neither, whereas the frame itself took
            // whichever was known.
            const uint32_t newId = ComposeExtendedId(id, GetSourceIdOfNode(name), priority, false);
            if (!ids.contains(newId))
                copyIds.insert(newId);
        }
        if (!copyIds.isEmpty()) {
            const qsizetype records = RecordsOf(frame);
            // The set holds each new identifier once, so two nodes with the same address count as
            // one copy, as in the loop that makes them. The frame and its copies together are held
            // against the limit per frame.
            const qsizetype added = records * copyIds.size();
            if (!FitsExpansion(frame, records + added, added)) {
                // The identifier is released before the frame is freed, so that a later frame or
                // copy can take it.
                if (--ids[frame->uiFrameId] == 0)
                    ids.remove(frame->uiFrameId);
                frame = DropFrame(frame);
                continue;
            }
        }
        VectorFrameNode *last = frame;
        for (const QString &name : names) {
            const uint32_t newId = ComposeExtendedId(id, GetSourceIdOfNode(name), priority, false);
            if (ids.contains(newId))
                continue;
            auto *copy = new VectorFrameNode;
            CopyFrame(last, copy);
            copy->uiFrameId = last->uiFrameId;
            // setId takes one off the count of the old identifier, so the copy must first be
            // counted under it; otherwise the source frame's own count would be used up.
            ++ids[copy->uiFrameId];
            setId(copy, newId);
            copy->pPrev = last;
            copy->pNext = last->pNext;
            // Each copy goes directly behind the one before, in the order of the transmitter list,
            // and the tail moves when the last frame was copied.
            if (last->pNext)
                last->pNext->pPrev = copy;
            else
                pFrameTail = copy;
            last->pNext = copy;
            last = copy;
        }
        // Continues behind the copies, which already have their final identifiers.
        frame = last->pNext;
    }
}

// In a multiplexed frame only the groups are visited, so CompleteMultiplexedFrames has to run
// first for the plain signals to get a type.
void CDbcImporter::AssignDefaultDataTypes()
{
    for (VectorFrameNode *frame = pFrameHead; frame; frame = frame->pNext) {
        if (frame->bMultiplexed) {
            for (VectorModeGroup *g = frame->pModeGroups; g; g = g->pNext) {
                for (VectorSignalNode *s = g->pSignals; s; s = s->pNext)
                    AssignDefaultDataType(s, strManufacturer);
            }
        } else {
            for (VectorSignalNode *s = frame->pSignals; s; s = s->pNext)
                AssignDefaultDataType(s, strManufacturer);
        }
    }
}

// Fills in a type only where none is set. The tests run from strongest to weakest: sign, value
// texts, multiplexor, manufacturer, and last the length and unit.
void CDbcImporter::AssignDefaultDataType(VectorSignalNode *signal, const QString &manufacturer)
{
    if (signal->iDataType != kTypeNone)
        return;
    int values = 0;
    // Stops at two, since the tests only ask whether there is at least one text.
    for (const ValueTextNode *v = signal->pValues; v && values < 2; v = v->pNext)
        ++values;
    const int length = signal->iLength;
    const bool noUnit = signal->szUnit.IsEmpty();
    int type = kTypeNone;
    // A signal with value texts keeps them: one text is typed as two or more are. The multiplexor shows the page
    // as a number (its value texts, when it has some, as any signal's), never as a character or a flag.
    if (signal->bSigned) {
        type = values >= 1 ? kTypeEnm : kTypeSnm;
    } else if (values >= 1) {
        // A length below 1 matches neither case and leaves the type at kTypeNone.
        if (length == 1)
            type = kTypeBln;
        else if (length > 1)
            type = kTypeEnm;
    } else if (signal->bMultiplexor) {
        type = kTypeUnm;
    } else if (manufacturer == QLatin1String("FORD")) {
        type = kTypeUnm;
        // This also changes the signal's unit, not just its type.
        if (noUnit)
            signal->szUnit = QStringLiteral("None");
    } else if (length == 1) {
        type = noUnit ? kTypeBln : kTypeUnm;
    } else if (length < 8) {
        // Without a unit, 4 bits give kTypeEnm; with one they give kTypeUnm.
        type = noUnit ? kTypeEnm : kTypeUnm;
    } else {
        // From 8 bits up without a unit, whole bytes are taken as characters: 16 bits give
        // kTypeAsc, 12 bits kTypeEnm.
        type = !noUnit ? kTypeUnm : (length % 8 == 0 ? kTypeAsc : kTypeEnm);
    }
    signal->iDataType = type;
}
