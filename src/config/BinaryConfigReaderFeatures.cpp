// The feature settings, the LIN emulation and the signal lists of the main body, and the signal records that
// the view sections share with it.
#include "config/BinaryConfigReader.h"
#include "config/BinaryConfigStream.h"

#include <algorithm>

namespace binary_config {

QString ConvertLinName(const QString &text)
{
    if (text == QLatin1String("LIN2"))
        return QStringLiteral("LIN_2x");
    if (text == QLatin1String("LIN"))
        return QStringLiteral("LIN_1x");
    return text;
}

DbSignalRecord ReadDbSignal(Stream &s)
{
    DbSignalRecord r;
    r.nParamId = s.U32();
    r.nFrameId = s.U32();
    r.nProtocol = s.U32();
    r.nChannelNo = s.U32();
    r.bEmbeddedIdPresent = s.U32();
    r.strFrameAcronym = s.Str();
    r.strFractDisplay = s.Str();
    r.strSignalAcronym = s.Str();
    r.strSignalName = s.Str();
    r.strFrameSignalAcronym = s.Str(); // replaced by the key of the acronyms on apply
    r.strFrameName = s.Str();
    r.strDispFormat = s.Str();
    r.nEmbeddedId = s.U32();
    r.nDataTypeId = s.U32();
    r.nRowNo = s.I32();
    return r;
}

ManualSignalRecord ReadManualSignal(Stream &s)
{
    ManualSignalRecord r;
    r.strSignalAcronym = s.Str();
    r.strFrameAcronym = s.Str();
    r.strUnit = s.Str();
    r.nFrameId = s.U32();
    s.I32(); // the channel number: the record belongs to the list it stands in
    r.nProtocol = s.U32();
    r.nDataType = s.U32();
    r.strFractDisplay = s.Str();
    r.nByteOrder = s.U32();
    r.nStartByte = s.U32();
    r.nStartBit = s.U32();
    r.nLength = s.U32();
    r.fResolution = s.F32();
    r.fUpperLimit = s.F32();
    r.fLowerLimit = s.F32();
    r.fOffset = s.F32();
    r.nEmbeddedId = s.U32();
    r.nRowNo = s.I32();
    r.nDataFormat = s.U32();
    const int32_t p = s.Count(4 + 1);
    for (int32_t i = 0; i < p; ++i) {
        const int32_t value = s.I32();
        r.aInterpretations.emplace_back(value, s.Str());
    }
    return r;
}

// The smallest records: five int, seven empty texts and three int; 19 fields and a count.
constexpr qint64 kMinDbRecord = 5 * 4 + 7 + 3 * 4;
constexpr qint64 kMinManualRecord = 3 + 4 * 4 + 1 + 4 * 4 + 4 * 4 + 3 * 4 + 4;

void ReadDbLists(Stream &s, SignalLists &lists, bool noRecordsMeansNoList)
{
    for (int c = 0; c < kChannels; ++c) {
        const int32_t m = s.Count(kMinDbRecord);
        lists.abHasDbList[c] = !(noRecordsMeansNoList && m == 0);
        for (int32_t i = 0; i < m; ++i) {
            DbSignalRecord r = ReadDbSignal(s);
            // A channel's list shows at most 50 rows: further records are read and dropped.
            if (int(lists.aDb[c].size()) < kSignalRows)
                lists.aDb[c].push_back(std::move(r));
        }
    }
}

void ReadManualLists(Stream &s, SignalLists &lists)
{
    for (int c = 0; c < kChannels; ++c) {
        const int32_t m = s.Count(kMinManualRecord);
        for (int32_t i = 0; i < m; ++i) {
            ManualSignalRecord r = ReadManualSignal(s);
            if (int(lists.aManual[c].size()) < kSignalRows)
                lists.aManual[c].push_back(std::move(r));
        }
    }
}

namespace {

QStringList ReadTexts(Stream &s, bool convert)
{
    QStringList texts;
    const int32_t n = s.Count(1);
    for (int32_t i = 0; i < n; ++i)
        texts << (convert ? ConvertLinName(s.Str()) : s.Str());
    return texts;
}

void ReadFrameTrigger(Stream &s, FrameTriggerImage &t)
{
    t.bConfirmed = s.I32();
    t.bDataBitMode = s.I32();
    t.nModeWord2 = s.I32();
    t.nModeWord3 = s.I32();
    t.strChannel = s.Str();
    t.strText1 = s.Str();
    t.strText2 = s.Str();
    t.bHasDataBits = t.bDataBitMode != 0;
    if (t.bHasDataBits)
        for (TrigBit &b : t.aDataBits) {
            b.nState = s.I16();
            b.nValue = s.I32();
        }
    for (TrigBit &b : t.aIdBits) {
        b.nState = s.I16();
        b.nValue = s.I32();
    }
    t.nPatternCount = s.I32();
    t.bHasPatterns = t.bDataBitMode == 0 && t.nPatternCount != 0;
    if (t.bHasPatterns) {
        for (int32_t &w : t.anPatternWords)
            w = s.I32();
        for (int i = 0; i < 16; ++i)
            t.astrPatternTexts << s.Str();
    }
}

void ReadInPlace(Stream &s, const Image &image, FeatureBlock &f)
{
    f.bNewerInPlace = From(image, "ver3.0");
    if (!f.bNewerInPlace) {
        for (int i = 0; i < 60; ++i)
            s.I32();
        ReadTexts(s, false);
        return;
    }
    f.nInPlaceRows = From(image, "ver3.5") ? 50 : 10;
    for (int r = 0; r < f.nInPlaceRows; ++r) {
        InPlaceFrameRow row;
        row.nFlags = s.I32();
        row.nFrameId = s.I32();
        row.nChannel = s.I32();
        f.aInPlaceFrames.push_back(row);
    }
    for (int r = 0; r < f.nInPlaceRows; ++r) {
        InPlaceMainRow row;
        row.nProtocol = s.I16();
        row.nFrameId = s.I32();
        row.nChannel = s.I32();
        f.aInPlaceMain.push_back(row);
    }
    f.astrInPlaceCells = ReadTexts(s, true);
}

} // namespace

void ReadFeatures(Stream &s, const Image &image, FeatureBlock &f)
{
    f.bFilterSaved = s.I32();
    f.strFilterFile = s.Str();
    ReadFrameTrigger(s, f.frameTrigger);
    f.bTftSaved = s.I32();
    f.strTftFile = s.Str();
    f.bHasTriggerDialog = From(image, "ver2.9");
    if (f.bHasTriggerDialog) {
        TriggerDialogBlock &d = f.triggerDialog;
        for (int32_t &w : d.anWords)
            w = s.I32();
        for (int32_t &w : d.anSettings)
            w = s.I32();
        d.bConfirmed = s.I32();
        for (QString &t : d.astrTexts)
            t = s.Str();
        d.bTriggeredStorageActive = s.I32();
        for (int32_t &c : d.anCommandCodes)
            c = s.I32();
    }
    f.strCapturedMode = s.Str();
    f.strFillOnce = s.Str();
    f.strContinuous = s.Str();
    f.strTriggered = s.Str();
    for (QString &t : f.astrTriggerDialogTexts)
        t = s.Str();
    f.nBufferSizeK = s.I32();
    f.bBufferConfigured = s.I32();
    f.nLanguage = s.I32();
    // The older files kept eleven texts a responder line; the line of this program has a "0" after the first.
    const bool older = !From(image, "ver3.0");
    const int32_t k = s.Count(1);
    for (int32_t i = 0; i < k; ++i) {
        f.astrResponderTexts << ConvertLinName(s.Str());
        if (older && i % 11 == 0)
            f.astrResponderTexts << QStringLiteral("0");
    }
    f.bFilterSaved2 = s.I32();
    f.strFilterFile2 = s.Str();
    f.strProgramBlockFile = s.Str();
    f.bScrollAbsolute = s.I32();
    f.bScrollRelative = s.I32();
    f.bTimeAbsolute = s.I32();
    f.bTimeRelative = s.I32();
    f.bFiltering = s.I32();
    f.bResponderOn = s.I32();
    f.bResponderFramesConfigured = s.I32();
    f.bBufferClear = s.I32();
    f.bPromptToSave = s.I32();
    f.strSpare = s.Str();
    f.nTriggerDialogWord = s.I32();
    ReadInPlace(s, image, f);
    f.bGrid = s.I32();
    f.bDiagChanged = s.I32();
    f.strDiagFile = s.Str();
    f.bHasScheduler = From(image, "ver3.04");
    if (f.bHasScheduler) {
        f.bScheduler = s.I32();
        f.strSchedulerFile = s.Str();
    }
    f.bHasIo = From(image, "ver3.6");
    if (f.bHasIo) {
        f.strIoInterval = s.Str();
        f.bDig1 = s.I32();
        f.bDig2 = s.I32();
        f.bIoCard = s.I32();
    }
}

namespace {

// n channel numbers of a node; those beyond the node's twelve entries are read and dropped.
std::vector<int32_t> ReadNodeChannels(Stream &s, int32_t n)
{
    std::vector<int32_t> channels;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = s.I32();
        if (i < kNodeChannels)
            channels.push_back(c);
    }
    return channels;
}

// Names beyond the sixteen node positions are read and dropped.
QStringList ReadNodeNames(Stream &s)
{
    QStringList names;
    const int32_t n = s.Count(1);
    for (int32_t i = 0; i < n; ++i) {
        const QString name = s.Str();
        if (i < kNodeRecords)
            names << name;
    }
    return names;
}

void ReadSingleForm(Stream &s, LinBlock &l)
{
    l.strBusRate = s.Str();
    l.strLdfFile = s.Str();
    l.strSchedule = s.Str();
    l.bConfigured = s.I32();
    l.strEmulationNumber = s.Str();
    l.nEmulationChannel = s.I32();
    l.astrSingleNodes = ReadNodeNames(s);
    const int32_t n2 = s.Count(4 + 1 + 4);
    for (int32_t &c : l.anSingleNodeChannelCounts)
        c = s.I32();
    for (int32_t k = 0; k < n2; ++k) {
        SingleEmulNode node;
        node.bOnDevice = s.I32();
        node.strIpAddress = s.Str();
        node.nWord = s.I32();
        // A record beyond the sixteen of the channel-count table has no count: it carries no channel.
        const int32_t channels = k < kNodeRecords ? std::max<int32_t>(0, l.anSingleNodeChannelCounts[k]) : 0;
        node.anChannels = ReadNodeChannels(s, channels);
        if (k < kNodeRecords)
            l.aSingleNodes.push_back(std::move(node));
    }
}

void ReadLinChannel(Stream &s, LinChannel &c)
{
    c.strBusRate = s.Str();
    c.strLdfFile = s.Str();
    c.strSchedule = s.Str();
    c.nMonitorMode = s.I32();
    c.nMasterChannel = s.I32();
    c.astrNodeNames = ReadNodeNames(s);
    const int32_t h = s.I32();
    for (int32_t &n : c.anNodeChannelCounts)
        n = s.I32();
    // More than sixteen records cannot stand in the table of counts: such a channel has none.
    c.nNodeRecordCount = h > kNodeRecords || h < 0 ? 0 : h;
    for (int32_t k = 0; k < c.nNodeRecordCount; ++k) {
        EmulNode node;
        node.bOnDevice = s.I32();
        node.strIpAddress = s.Str();
        node.nWord = s.I32();
        node.strNodeName = s.Str();
        node.anChannels = ReadNodeChannels(s, std::max<int32_t>(0, c.anNodeChannelCounts[k]));
        node.strSelectedChannel = s.Str();
        c.aNodes.push_back(std::move(node));
    }
}

} // namespace

void ReadLinAndLists(Stream &s, const Image &image, LinBlock &l)
{
    l.bHasSingle = From(image, "ver3.6.2");
    if (l.bHasSingle) {
        ReadSingleForm(s, l);
        // These versions kept no working emulation in the single form.
        const bool single = Is(image, "ver3.6.2") || Is(image, "ver3.6.3") || Is(image, "ver3.6.7");
        const int32_t configured = single ? 0 : l.bConfigured;
        l.bSignalsWithMonitorClosed = s.I32();
        if (l.bSignalsWithMonitorClosed != 0) {
            l.astrSavedRowCells = ReadTexts(s, false);
            l.bHasSignalLists = l.bHasManualLists = true;
            ReadDbLists(s, l.lists, true);
            ReadManualLists(s, l.lists);
        } else if (configured != 0) {
            l.bHasSignalLists = true;
            ReadDbLists(s, l.lists, true);
        }
    }
    l.bHasIoCombination = From(image, "ver3.6.7");
    if (l.bHasIoCombination)
        l.bIoCombination = s.I32();
    l.bHasChannels = From(image, "ver3.6.8");
    if (l.bHasChannels) {
        for (LinChannel &c : l.aChannels)
            ReadLinChannel(s, c);
        l.bLinViewOpen = s.I32();
        l.linViewPlacement = s.Placement();
    }
    l.bHasDataView = Is(image, "ver3.6.9");
    if (l.bHasDataView) {
        DataViewSettings &d = l.dataView;
        d.nLowerRange = s.U32();
        d.nMiddleLowerRange = s.U32();
        d.nMiddleUpperRange = s.U32();
        d.nUpperRange = s.U32();
        d.crLowerRange = s.U32();
        d.crMiddleUpperRange = s.U32();
        d.crMiddleLowerRange = s.U32();
        d.crUpperRange = s.U32();
        d.nSlow = s.U32();
        d.nMedium = s.U32();
        d.nFast = s.U32();
        d.crSlow = s.U32();
        d.crMedium = s.U32();
        d.crFast = s.U32();
    }
}

} // namespace binary_config
