// The main body of the binary configuration file, block by block in file order; each block is read only when
// the file's version carries it.
#include "config/BinaryConfigReader.h"
#include "config/BinaryConfigStream.h"

#include <algorithm>

namespace binary_config {

bool From(const Image &image, const char *first)
{
    return IsBinaryConfigVersionFrom(image.strVersion, first);
}

bool Is(const Image &image, const char *version)
{
    return image.strVersion == QLatin1String(version);
}

namespace {

void ReadDatabase(Stream &s, DatabaseBlock &d)
{
    for (int32_t &f : d.abAssociated)
        f = s.I32();
    for (QString &p : d.astrPaths)
        p = s.Str();
}

void ReadLogging(Stream &s, LoggingBlock &l)
{
    l.bSignalLog = s.I32();
    l.strSignalLogFile = s.Str();
    l.nUpdateInterval = s.I32();
    l.bStatisticsLog = s.I32();
    l.strStatisticsFile = s.Str();
    for (int32_t &c : l.anFrameColours)
        c = s.I32();
    l.bErrorReporting = s.I32();
    l.bJ1850HighSpeed4X = s.I32();
    l.nTesterPresentMs = s.I32();
    l.bTesterPresent = s.I32();
    l.nPadding = s.U8();
    l.strDefaultFolder = s.Str();
}

void ReadTriggerRecord(Stream &s, TriggerRecord &r)
{
    FrameTriggerCondition &f = r.FrameCondition;
    EngValCondition &e = r.EngVal;
    r.TriggerType = s.U8();
    r.TriggerOccurred = s.U32();
    s.Text(r.TriggerName, 260, sizeof r.TriggerName);
    f.TimeOutTriggerVal = s.U32();
    f.TimeOutTimerId = s.U32();
    f.ChannelId = s.U8();
    f.ProtocolId = s.U8();
    f.TriggerValueType = s.U8();
    f.BaseTypeHex = s.U32(); // the dialog's base index: 0 hexadecimal, 1 decimal
    f.TimeOutArmed = s.U32();
    f.FrameId = s.U32();
    s.Bytes(f.FrameBits, sizeof f.FrameBits);
    s.Bytes(f.DataBits, sizeof f.DataBits);
    s.Bytes(f.FrameNibbles, sizeof f.FrameNibbles);
    s.Bytes(f.DataNibbles, sizeof f.DataNibbles);
    s.Bytes(f.FrameNibblesMask, sizeof f.FrameNibblesMask);
    s.Bytes(f.DataNibblesMask, sizeof f.DataNibblesMask);
    s.Bytes(f.NibbleOperator, sizeof f.NibbleOperator);
    s.Bytes(f.ByteOperator, sizeof f.ByteOperator);
    r.EventId = s.U8();
    r.OtherEvent = s.U32();
    r.OtherEventId = s.U8();
    r.ChannelId = s.U8();
    r.AnyEvent = s.U32();
    e.ChannelId = s.U8();
    e.ProtocolId = s.U8();
    e.FrameId = s.U32();
    e.ValueType = s.U32();
    e.TriggerOnSingleValueOperator = s.U8();
    e.TriggerSingleValue = s.F32();
    e.TriggerOnRangeLowerLimit = s.F32();
    e.TriggerOnRangeUpperLimit = s.F32();
    e.EngValTrigger_DatabaseUsed = s.U32();
    s.Text(e.SignalAcronym, 260, sizeof e.SignalAcronym);
    s.Text(e.SignalName, 260, sizeof e.SignalName);
    e.Resolution = s.F32();
    e.Offset = s.F32();
    e.LowerLimit = s.F32();
    e.UpperLimit = s.F32();
    e.StartBit = s.U8();
    e.StartByte = s.U8();
    e.Length = s.U8();
    e.DataType = s.U8();
    s.Text(e.Unit, 260, sizeof e.Unit);
    e.EmbeddedId = s.U8();
    e.DataFormat = s.U8();
    s.Text(e.AsciiData, 11, sizeof e.AsciiData);
}

void ReadTriggers(Stream &s, TriggerBlock &t)
{
    t.nPostTrigger = s.I32();
    t.nPreTrigger = s.I32();
    t.nTriggerType = s.I32();
    t.nTriggerSequence = s.I32();
    t.nCommandIndex = s.I32();
    for (int i = 0; i < 3; ++i)
        t.anRunWords[i] = s.I32();
    t.nCommandNo = s.I32();
    t.nCommandChannel = s.I32();
    t.nCommandDataLength = s.I32();
    t.bSendCommand = s.I32();
    t.anRunWords[3] = s.I32();
    t.bTriggeredStorage = s.I32();
    t.bCommandInitialize = s.I32();
    t.anRunWords[4] = s.I32();
    t.anRunWords[5] = s.I32();
    t.nConfiguredTriggerCount = s.I32();
    t.anRunWords[6] = s.I32();
    for (int32_t &w : t.anCommandData)
        w = s.I32();
    for (TriggerRecord &r : t.aTriggers)
        ReadTriggerRecord(s, r);
}

void ReadGraphs(Stream &s, GraphBlock &g)
{
    for (SignalGraph &graph : g.aGraphs) {
        graph.bOpened = s.I32();
        graph.bConfigured = s.I32();
        for (int32_t &c : graph.acrColours)
            c = s.I32();
        for (int32_t &v : graph.abVisible)
            v = s.I32();
        graph.nFlags = s.I32();
        graph.bHasPlacement = graph.bOpened != 0 || graph.bConfigured != 0;
        if (!graph.bHasPlacement)
            continue;
        graph.placement = s.Placement();
        const int32_t n = s.Count(1 + 4 + 4);
        // Five slots a graph: further signals are read and dropped.
        graph.nSignalCount = std::min<int32_t>(n, kGraphSlots);
        for (int32_t i = 0; i < n; ++i) {
            GraphSlot slot;
            slot.strSignalName = s.Str();
            slot.nChannelNo = s.I32();
            slot.nProtocolNo = s.I32();
            if (i < kGraphSlots)
                graph.aSignals.push_back(slot);
        }
    }
    g.bStatisticsGraphOpen = s.I32();
    for (int32_t &c : g.acrStatisticsColours)
        c = s.I32();
    for (int32_t &v : g.abStatisticsVisible)
        v = s.I32();
    g.statisticsPlacement = s.Placement();
    g.bDiagnosticViewOpen = s.I32();
    g.diagnosticPlacement = s.Placement();
}

void ReadHardware(Stream &s, const Image &image, HardwareBlock &h)
{
    const bool sw = From(image, "ver3.4.4");
    const bool ft = From(image, "ver3.04.2");
    for (ChannelTiming &t : h.aTiming) {
        for (int k = 0; k < 8; ++k)
            t.anBtr[k] = s.I32();
        t.bHasSw = sw;
        t.bHasFt = ft;
        if (sw)
            for (int k = 8; k < 12; ++k)
                t.anBtr[k] = s.I32();
        if (ft)
            for (int k = 12; k < 16; ++k)
                t.anBtr[k] = s.I32();
        t.nHbccRateIndex = s.I32();
        t.nDlcRate = s.I32();
        t.nDcxRate = s.I32();
        t.nLinBaud = s.I32();
        t.nLinBtr0 = s.I32();
        t.nLinBtr1 = s.I32();
        t.dBitRate = s.F64();
        t.strModuleName = s.Str();
    }
    // The error level and the load resistance came with "ver3.4.6", were left out of "ver3.5" and came back.
    const bool level = From(image, "ver3.4.6") && !Is(image, "ver3.5");
    for (ChannelController &c : h.aController) {
        c.nCanOutputControl = s.U8();
        c.nCanTransceiver = s.I32();
        c.bJ1939 = s.I32();
        c.bHasErrorLevel = level;
        if (level) {
            c.nCanErrorLevel = s.U8();
            c.bLoadResistance = s.I32();
        }
        c.nSjaOutputControl = s.U8();
        c.nSjaTransceiver = s.I32();
        c.nSjaErrorLevel = s.U8();
        c.nTermination = s.I32();
        c.nSjaMode = s.U8();
        c.nHbccNodeId = s.I32();
        c.nHbccNodeMode = s.I32();
        c.nHbccFuncIdCount = s.I32();
        c.nHbccFuncReadCount = s.I32();
        for (int j = 0; j < 16; ++j) {
            c.anHbccFuncIds[j] = s.I32();
            c.anHbccFuncReadIds[j] = s.I32();
            c.anHbccFuncReadData[j] = s.I32();
        }
        c.nDlcHeader = s.I32();
        c.nDcxHeader = s.I32();
        c.nLinNodeMode = s.U8();
        c.nIfrFilterDataLen = s.U16();
        c.nIfrFilterMaskLen = s.U16();
        c.nIfrDataLen = s.U16();
        c.nNormalisationBit = s.U16();
        c.nMessageLen = s.U16();
        for (int j = 0; j < 10; ++j) {
            c.anIfrFilterData[j] = s.U8();
            c.anIfrFilterMask[j] = s.U8();
            c.anIfrData[j] = s.U8();
        }
    }
    h.nPresentMask = s.I32();
    h.nJ1939Mask = s.I32();
    for (int c = 0; c < kChannels; ++c) {
        h.anCardType[c] = s.U8();
        h.anChannelMap[c] = s.U8();
    }
    for (uint8_t &l : h.anDeviceToLogical)
        l = s.U8();
    for (int32_t &f : h.abIfrConfigured)
        f = s.I32();
}

void ReadDevice(Stream &s, const Image &image, DeviceBlock &d)
{
    d.strCurrentDatabase = s.Str();
    for (int32_t &a : d.anAddress)
        a = s.I32();
    for (int32_t &f : d.abSelected)
        f = s.I32();
    d.bHasNames = !Is(image, "ver2.1.1");
    if (d.bHasNames)
        for (QString &n : d.astrNames)
            n = s.Str();
    d.bProgramBlockDownloaded = s.I32();
    for (ChannelDialogRecord &r : d.aDialog) {
        for (int32_t &w : r.anWords)
            w = s.I32();
        r.dRate = s.F64();
        r.nDialogWord = s.I32();
    }
    for (auto &row : d.aanStatisticsControls) {
        row[8] = s.I32();
        for (int w = 0; w < 8; ++w)
            row[w] = s.I32();
    }
}

} // namespace

void ReadFeatures(Stream &s, const Image &image, FeatureBlock &f);
void ReadLinAndLists(Stream &s, const Image &image, LinBlock &l);
void ReadSection(Stream &s, const Image &image, int kind, ViewSection &v);

ReadResult ReadImage(const QByteArray &bytes, const BinaryConfigTrailer &trailer, Image *image, QString *why)
{
    *image = Image();
    Stream s(bytes);
    try {
        image->strVersion = s.Str();
    } catch (const platform::ArchiveException &e) {
        if (why != nullptr)
            *why = e.message();
        return ReadResult::Damaged;
    }
    image->nVersion = BinaryConfigVersionIndex(image->strVersion);
    if (image->nVersion < 0)
        return ReadResult::UnknownVersion;
    try {
        image->bHasV30 = From(*image, "ver3.0");
        if (image->bHasV30) {
            ReadDatabase(s, image->database);
            ReadLogging(s, image->logging);
            ReadTriggers(s, image->triggers);
            ReadGraphs(s, image->graphs);
            ReadHardware(s, *image, image->hardware);
        }
        ReadDevice(s, *image, image->device);
        ReadFeatures(s, *image, image->features);
        ReadLinAndLists(s, *image, image->lin);
        for (int i = 0; i < trailer.nSections; ++i) {
            const int kind = trailer.aKinds[i];
            if (kind < 0 || kind > 7)
                throw platform::ArchiveException(platform::ArchiveException::BadLength, s.Position(),
                                                 QStringLiteral("section kind %1").arg(kind));
            ViewSection v;
            ReadSection(s, *image, kind, v);
            image->aSections.push_back(std::move(v));
        }
    } catch (const platform::ArchiveException &e) {
        if (why != nullptr)
            *why = e.message();
        return ReadResult::Damaged;
    }
    return ReadResult::Ok;
}

} // namespace binary_config
