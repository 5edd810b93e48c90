#include "BinaryConfigBuilder.h"

#include "config/BinaryConfigFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace binary_config_test {

bool Builder::From(const char *version) const
{
    return IsBinaryConfigVersionFrom(m_image.strVersion, version);
}

bool Builder::Is(const char *version) const
{
    return m_image.strVersion == QLatin1String(version);
}

void Builder::Placement(const SavedPlacement &p)
{
    // File order: flags, length, maximised position, minimised position, normal rectangle, show command.
    for (int32_t v : {int32_t(p.nFlags), int32_t(p.nLength), p.nMaxX, p.nMaxY, p.nMinX, p.nMinY, p.nLeft, p.nTop,
                      p.nRight, p.nBottom, int32_t(p.nShowCmd)})
        I32(v);
}

void Builder::Trigger(const TriggerRecord &r)
{
    const FrameTriggerCondition &f = r.FrameCondition;
    const EngValCondition &e = r.EngVal;
    auto bytes = [&](const void *p, int n) { m_w.WriteBytes(QByteArrayView(static_cast<const char *>(p), n)); };
    m_w.WriteU8(r.TriggerType);
    m_w.WriteU32(r.TriggerOccurred);
    bytes(r.TriggerName, 260);
    m_w.WriteU32(f.TimeOutTriggerVal);
    m_w.WriteU32(f.TimeOutTimerId);
    m_w.WriteU8(f.ChannelId);
    m_w.WriteU8(f.ProtocolId);
    m_w.WriteU8(f.TriggerValueType);
    m_w.WriteU32(f.BaseTypeHex);
    m_w.WriteU32(f.TimeOutArmed);
    m_w.WriteU32(f.FrameId);
    bytes(f.FrameBits, 33);
    bytes(f.DataBits, 81);
    bytes(f.FrameNibbles, 9);
    bytes(f.DataNibbles, 21);
    bytes(f.FrameNibblesMask, 9);
    bytes(f.DataNibblesMask, 21);
    bytes(f.NibbleOperator, 21);
    bytes(f.ByteOperator, 81);
    m_w.WriteU8(r.EventId);
    m_w.WriteU32(r.OtherEvent);
    m_w.WriteU8(r.OtherEventId);
    m_w.WriteU8(r.ChannelId);
    m_w.WriteU32(r.AnyEvent);
    m_w.WriteU8(e.ChannelId);
    m_w.WriteU8(e.ProtocolId);
    m_w.WriteU32(e.FrameId);
    m_w.WriteU32(e.ValueType);
    m_w.WriteU8(e.TriggerOnSingleValueOperator);
    m_w.WriteFloat(e.TriggerSingleValue);
    m_w.WriteFloat(e.TriggerOnRangeLowerLimit);
    m_w.WriteFloat(e.TriggerOnRangeUpperLimit);
    m_w.WriteU32(e.EngValTrigger_DatabaseUsed);
    bytes(e.SignalAcronym, 260);
    bytes(e.SignalName, 260);
    m_w.WriteFloat(e.Resolution);
    m_w.WriteFloat(e.Offset);
    m_w.WriteFloat(e.LowerLimit);
    m_w.WriteFloat(e.UpperLimit);
    m_w.WriteU8(e.StartBit);
    m_w.WriteU8(e.StartByte);
    m_w.WriteU8(e.Length);
    m_w.WriteU8(e.DataType);
    bytes(e.Unit, 260);
    // The form holds the embedded identifier in one byte: a page beyond it is no value of this form, never cut.
    if (e.EmbeddedId > 0xFFu)
        ADD_FAILURE() << "embedded identifier " << e.EmbeddedId << " does not fit the byte of the binary form";
    m_w.WriteU8(uint8_t(e.EmbeddedId & 0xFFu));
    m_w.WriteU8(e.DataFormat);
    bytes(e.AsciiData, 11);
}

void Builder::Triggers(const TriggerBlock &t)
{
    for (int32_t v : {t.nPostTrigger, t.nPreTrigger, t.nTriggerType, t.nTriggerSequence, t.nCommandIndex,
                      t.anRunWords[0], t.anRunWords[1], t.anRunWords[2], t.nCommandNo, t.nCommandChannel,
                      t.nCommandDataLength, t.bSendCommand, t.anRunWords[3], t.bTriggeredStorage, t.bCommandInitialize,
                      t.anRunWords[4], t.anRunWords[5], t.nConfiguredTriggerCount, t.anRunWords[6]})
        I32(v);
    for (int32_t w : t.anCommandData)
        I32(w);
    Mark();
    for (const TriggerRecord &r : t.aTriggers)
        Trigger(r);
}

void Builder::Controller(const ChannelController &c, bool withErrorLevel)
{
    m_w.WriteU8(c.nCanOutputControl);
    I32(c.nCanTransceiver);
    I32(c.bJ1939);
    if (withErrorLevel) {
        m_w.WriteU8(c.nCanErrorLevel);
        I32(c.bLoadResistance);
    }
    m_w.WriteU8(c.nSjaOutputControl);
    I32(c.nSjaTransceiver);
    m_w.WriteU8(c.nSjaErrorLevel);
    I32(c.nTermination);
    m_w.WriteU8(c.nSjaMode);
    for (int32_t v : {c.nHbccNodeId, c.nHbccNodeMode, c.nHbccFuncIdCount, c.nHbccFuncReadCount})
        I32(v);
    for (int j = 0; j < 16; ++j) {
        I32(c.anHbccFuncIds[j]);
        I32(c.anHbccFuncReadIds[j]);
        I32(c.anHbccFuncReadData[j]);
    }
    I32(c.nDlcHeader);
    I32(c.nDcxHeader);
    m_w.WriteU8(c.nLinNodeMode);
    for (uint16_t v : {c.nIfrFilterDataLen, c.nIfrFilterMaskLen, c.nIfrDataLen, c.nNormalisationBit, c.nMessageLen})
        m_w.WriteU16(v);
    for (int j = 0; j < 10; ++j) {
        m_w.WriteU8(c.anIfrFilterData[j]);
        m_w.WriteU8(c.anIfrFilterMask[j]);
        m_w.WriteU8(c.anIfrData[j]);
    }
}

void Builder::Graph(const SignalGraph &g)
{
    I32(g.bOpened);
    I32(g.bConfigured);
    for (int32_t c : g.acrColours)
        I32(c);
    for (int32_t v : g.abVisible)
        I32(v);
    I32(g.nFlags);
    if (g.bOpened == 0 && g.bConfigured == 0)
        return;
    Placement(g.placement);
    I32(g.nSignalCount);
    for (const GraphSlot &s : g.aSignals) {
        Str(s.strSignalName);
        I32(s.nChannelNo);
        I32(s.nProtocolNo);
    }
}

void Builder::DbSignal(const DbSignalRecord &r)
{
    for (uint32_t v : {r.nParamId, r.nFrameId, r.nProtocol, r.nChannelNo, r.bEmbeddedIdPresent})
        m_w.WriteU32(v);
    for (const QString &s : {r.strFrameAcronym, r.strFractDisplay, r.strSignalAcronym, r.strSignalName,
                             r.strFrameSignalAcronym, r.strFrameName, r.strDispFormat})
        Str(s);
    m_w.WriteU32(r.nEmbeddedId);
    m_w.WriteU32(r.nDataTypeId);
    I32(r.nRowNo);
}

void Builder::ManualSignal(const ManualSignalRecord &r)
{
    Str(r.strSignalAcronym);
    Str(r.strFrameAcronym);
    Str(r.strUnit);
    m_w.WriteU32(r.nFrameId);
    I32(0); // channel number
    m_w.WriteU32(r.nProtocol);
    m_w.WriteU32(r.nDataType);
    Str(r.strFractDisplay);
    for (uint32_t v : {r.nByteOrder, r.nStartByte, r.nStartBit, r.nLength})
        m_w.WriteU32(v);
    for (float f : {r.fResolution, r.fUpperLimit, r.fLowerLimit, r.fOffset})
        m_w.WriteFloat(f);
    m_w.WriteU32(r.nEmbeddedId);
    I32(r.nRowNo);
    m_w.WriteU32(r.nDataFormat);
    I32(int32_t(r.aInterpretations.size()));
    for (const auto &[value, text] : r.aInterpretations) {
        I32(int32_t(value));
        Str(text);
    }
}

void Builder::DbLists(const SignalLists &lists)
{
    for (const auto &channel : lists.aDb) {
        I32(int32_t(channel.size()));
        for (const DbSignalRecord &r : channel)
            DbSignal(r);
    }
}

void Builder::ManualLists(const SignalLists &lists)
{
    for (const auto &channel : lists.aManual) {
        I32(int32_t(channel.size()));
        for (const ManualSignalRecord &r : channel)
            ManualSignal(r);
    }
}

void Builder::WriteBody()
{
    const Image &im = m_image;
    Str(im.strVersion);
    Mark();
    if (From("ver3.0")) {
        for (int32_t f : im.database.abAssociated)
            I32(f);
        for (const QString &p : im.database.astrPaths)
            Str(p);
        Mark();
        const LoggingBlock &l = im.logging;
        I32(l.bSignalLog);
        Str(l.strSignalLogFile);
        I32(l.nUpdateInterval);
        I32(l.bStatisticsLog);
        Str(l.strStatisticsFile);
        for (int32_t c : l.anFrameColours)
            I32(c);
        I32(l.bErrorReporting);
        I32(l.bJ1850HighSpeed4X);
        I32(l.nTesterPresentMs);
        I32(l.bTesterPresent);
        m_w.WriteU8(l.nPadding);
        Str(l.strDefaultFolder);
        Mark();
        Triggers(im.triggers);
        Mark();
        const GraphBlock &g = im.graphs;
        for (const SignalGraph &graph : g.aGraphs)
            Graph(graph);
        I32(g.bStatisticsGraphOpen);
        for (int32_t c : g.acrStatisticsColours)
            I32(c);
        for (int32_t v : g.abStatisticsVisible)
            I32(v);
        Placement(g.statisticsPlacement);
        I32(g.bDiagnosticViewOpen);
        Placement(g.diagnosticPlacement);
        Mark();
        for (const ChannelTiming &t : im.hardware.aTiming) {
            for (int k = 0; k < 8; ++k)
                I32(t.anBtr[k]);
            if (From("ver3.4.4"))
                for (int k = 8; k < 12; ++k)
                    I32(t.anBtr[k]);
            if (From("ver3.04.2"))
                for (int k = 12; k < 16; ++k)
                    I32(t.anBtr[k]);
            for (int32_t v : {t.nHbccRateIndex, t.nDlcRate, t.nDcxRate, t.nLinBaud, t.nLinBtr0, t.nLinBtr1})
                I32(v);
            m_w.WriteDouble(t.dBitRate);
            Str(t.strModuleName);
        }
        Mark();
        const bool level = From("ver3.4.6") && !Is("ver3.5");
        for (const ChannelController &c : im.hardware.aController)
            Controller(c, level);
        Mark();
        I32(im.hardware.nPresentMask);
        I32(im.hardware.nJ1939Mask);
        for (int c = 0; c < 12; ++c) {
            m_w.WriteU8(im.hardware.anCardType[c]);
            m_w.WriteU8(im.hardware.anChannelMap[c]);
        }
        for (uint8_t l2 : im.hardware.anDeviceToLogical)
            m_w.WriteU8(l2);
        for (int32_t f : im.hardware.abIfrConfigured)
            I32(f);
        Mark();
    }
    const DeviceBlock &d = im.device;
    Str(d.strCurrentDatabase);
    for (int32_t a : d.anAddress)
        I32(a);
    for (int32_t s : d.abSelected)
        I32(s);
    if (!Is("ver2.1.1"))
        for (const QString &n : d.astrNames)
            Str(n);
    I32(d.bProgramBlockDownloaded);
    for (const ChannelDialogRecord &r : d.aDialog) {
        for (int32_t w : r.anWords)
            I32(w);
        m_w.WriteDouble(r.dRate);
        I32(r.nDialogWord);
    }
    for (const auto &row : d.aanStatisticsControls) {
        I32(row[8]);
        for (int w = 0; w < 8; ++w)
            I32(row[w]);
    }
    Mark();

    const FeatureBlock &f = im.features;
    I32(f.bFilterSaved);
    Str(f.strFilterFile);
    const FrameTriggerImage &t = f.frameTrigger;
    for (int32_t v : {t.bConfirmed, t.bDataBitMode, t.nModeWord2, t.nModeWord3})
        I32(v);
    Str(t.strChannel);
    Str(t.strText1);
    Str(t.strText2);
    if (t.bDataBitMode != 0)
        for (const TrigBit &b : t.aDataBits) {
            m_w.WriteI16(b.nState);
            I32(b.nValue);
        }
    for (const TrigBit &b : t.aIdBits) {
        m_w.WriteI16(b.nState);
        I32(b.nValue);
    }
    I32(t.nPatternCount);
    if (t.bDataBitMode == 0 && t.nPatternCount != 0) {
        for (int32_t w : t.anPatternWords)
            I32(w);
        for (int i = 0; i < 16; ++i)
            Str(t.astrPatternTexts.value(i));
    }
    I32(f.bTftSaved);
    Str(f.strTftFile);
    if (From("ver2.9")) {
        const TriggerDialogBlock &g = f.triggerDialog;
        for (int32_t w : g.anWords)
            I32(w);
        for (int32_t w : g.anSettings)
            I32(w);
        I32(g.bConfirmed);
        for (const QString &s : g.astrTexts)
            Str(s);
        I32(g.bTriggeredStorageActive);
        for (int32_t c : g.anCommandCodes)
            I32(c);
    }
    for (const QString &s : {f.strCapturedMode, f.strFillOnce, f.strContinuous, f.strTriggered,
                             f.astrTriggerDialogTexts[0], f.astrTriggerDialogTexts[1]})
        Str(s);
    I32(f.nBufferSizeK);
    I32(f.bBufferConfigured);
    I32(f.nLanguage);
    I32(int32_t(f.astrResponderTexts.size()));
    for (const QString &s : f.astrResponderTexts)
        Str(s);
    I32(f.bFilterSaved2);
    Str(f.strFilterFile2);
    Str(f.strProgramBlockFile);
    for (int32_t v : {f.bScrollAbsolute, f.bScrollRelative, f.bTimeAbsolute, f.bTimeRelative, f.bFiltering,
                      f.bResponderOn, f.bResponderFramesConfigured, f.bBufferClear, f.bPromptToSave})
        I32(v);
    Str(f.strSpare);
    I32(f.nTriggerDialogWord);
    if (!From("ver3.0")) {
        for (int i = 0; i < 60; ++i)
            I32(i);
        I32(1);
        Str(QStringLiteral("dropped"));
    } else {
        const int rows = From("ver3.5") ? 50 : 10;
        for (int r = 0; r < rows; ++r) {
            const InPlaceFrameRow row =
                r < int(f.aInPlaceFrames.size()) ? f.aInPlaceFrames[size_t(r)] : InPlaceFrameRow();
            I32(row.nFlags);
            I32(row.nFrameId);
            I32(row.nChannel);
        }
        for (int r = 0; r < rows; ++r) {
            const InPlaceMainRow row = r < int(f.aInPlaceMain.size()) ? f.aInPlaceMain[size_t(r)] : InPlaceMainRow();
            m_w.WriteI16(row.nProtocol);
            I32(row.nFrameId);
            I32(row.nChannel);
        }
        I32(int32_t(f.astrInPlaceCells.size()));
        for (const QString &s : f.astrInPlaceCells)
            Str(s);
    }
    I32(f.bGrid);
    I32(f.bDiagChanged);
    Str(f.strDiagFile);
    if (From("ver3.04")) {
        I32(f.bScheduler);
        Str(f.strSchedulerFile);
    }
    if (From("ver3.6")) {
        Str(f.strIoInterval);
        I32(f.bDig1);
        I32(f.bDig2);
        I32(f.bIoCard);
    }
    Mark();

    const LinBlock &l = im.lin;
    if (From("ver3.6.2")) {
        Str(l.strBusRate);
        Str(l.strLdfFile);
        Str(l.strSchedule);
        I32(l.bConfigured);
        Str(l.strEmulationNumber);
        I32(l.nEmulationChannel);
        I32(int32_t(l.astrSingleNodes.size()));
        for (const QString &n : l.astrSingleNodes)
            Str(n);
        I32(int32_t(l.aSingleNodes.size()));
        for (int32_t c : l.anSingleNodeChannelCounts)
            I32(c);
        for (const SingleEmulNode &n : l.aSingleNodes) {
            I32(n.bOnDevice);
            Str(n.strIpAddress);
            I32(n.nWord);
            for (int32_t c : n.anChannels)
                I32(c);
        }
        I32(l.bSignalsWithMonitorClosed);
        const bool configured = !(Is("ver3.6.2") || Is("ver3.6.3") || Is("ver3.6.7")) && l.bConfigured != 0;
        if (l.bSignalsWithMonitorClosed != 0) {
            I32(int32_t(l.astrSavedRowCells.size()));
            for (const QString &s : l.astrSavedRowCells)
                Str(s);
            DbLists(l.lists);
            ManualLists(l.lists);
        } else if (configured) {
            DbLists(l.lists);
        }
        Mark();
    }
    if (From("ver3.6.7"))
        I32(l.bIoCombination);
    if (From("ver3.6.8")) {
        for (const LinChannel &c : l.aChannels) {
            Str(c.strBusRate);
            Str(c.strLdfFile);
            Str(c.strSchedule);
            I32(c.nMonitorMode);
            I32(c.nMasterChannel);
            I32(int32_t(c.astrNodeNames.size()));
            for (const QString &n : c.astrNodeNames)
                Str(n);
            I32(c.nNodeRecordCount);
            for (int32_t n : c.anNodeChannelCounts)
                I32(n);
            for (const EmulNode &n : c.aNodes) {
                I32(n.bOnDevice);
                Str(n.strIpAddress);
                I32(n.nWord);
                Str(n.strNodeName);
                for (int32_t ch : n.anChannels)
                    I32(ch);
                Str(n.strSelectedChannel);
            }
        }
        I32(l.bLinViewOpen);
        Placement(l.linViewPlacement);
        Mark();
    }
    if (Is("ver3.6.9")) {
        const DataViewSettings &v = l.dataView;
        for (uint32_t x : {v.nLowerRange, v.nMiddleLowerRange, v.nMiddleUpperRange, v.nUpperRange, v.crLowerRange,
                           v.crMiddleUpperRange, v.crMiddleLowerRange, v.crUpperRange, v.nSlow, v.nMedium, v.nFast,
                           v.crSlow, v.crMedium, v.crFast})
            m_w.WriteU32(x);
        Mark();
    }
}

void Builder::WriteSection(const ViewSection &v)
{
    I32(v.nMinimizedMask);
    Str(v.strPlacement);
    I32(v.bMinimized);
    I32(v.bMaximized);
    I32(v.nReserved);
    Str(v.strDocName);
    I32(v.nLanguage);
    switch (v.nKind) {
    case 0:
        I32(v.bHasWidths ? 1 : 0);
        if (v.bHasWidths)
            for (int32_t w : v.anWidths)
                I32(w);
        break;
    case 1:
    case 3:
        for (int32_t w : v.anWidths)
            I32(w);
        break;
    case 2:
        I32(v.nRowCount);
        for (const QString &s : v.astrRows)
            Str(s);
        for (int32_t w : v.anWidths)
            I32(w);
        if (From("ver3.0")) {
            DbLists(v.lists);
            ManualLists(v.lists);
        } else {
            I32(0);
        }
        for (const auto &m : v.aRowMatch)
            for (int32_t x : m)
                I32(x);
        for (const auto &m : v.aRowInfo)
            for (int32_t x : m)
                I32(x);
        I32(int32_t(v.astrParamIds.size()));
        for (const QString &s : v.astrParamIds)
            Str(s);
        break;
    case 6:
        for (int32_t w : v.anWidths)
            I32(w);
        I32(v.bTftSaved);
        Str(v.strTftFile);
        break;
    default: break;
    }
}

QByteArray Builder::Body(const Image &image)
{
    Builder b(image);
    b.WriteBody();
    for (const ViewSection &v : image.aSections) {
        b.Mark();
        b.WriteSection(v);
    }
    return b.m_w.Take();
}

QByteArray Builder::File(const Image &image)
{
    QByteArray bytes = Body(image);
    bytes += QByteArray::number(qsizetype(image.aSections.size())) + '\n';
    for (int i = 0; i < 8; ++i)
        bytes += QByteArray::number(i < int(image.aSections.size()) ? image.aSections[size_t(i)].nKind : 0) + '\n';
    return bytes;
}

std::vector<qsizetype> Builder::BlockOffsets(const Image &image)
{
    Builder b(image);
    b.WriteBody();
    for (const ViewSection &v : image.aSections) {
        b.Mark();
        b.WriteSection(v);
    }
    b.Mark();
    return b.m_marks;
}

QByteArray Builder::TriggerRecordBytes(const TriggerRecord &r)
{
    Image im;
    Builder b(im);
    b.Trigger(r);
    return b.m_w.Take();
}

QByteArray Builder::TriggerBlockBytes(const TriggerBlock &t)
{
    Image im;
    Builder b(im);
    b.Triggers(t);
    return b.m_w.Take();
}

QByteArray Builder::ControllerBytes(const ChannelController &c, bool withErrorLevel)
{
    Image im;
    Builder b(im);
    b.Controller(c, withErrorLevel);
    return b.m_w.Take();
}

QByteArray Builder::GraphBytes(const SignalGraph &g)
{
    Image im;
    Builder b(im);
    b.Graph(g);
    return b.m_w.Take();
}

} // namespace binary_config_test

namespace binary_config_test {

namespace {

SavedPlacement PlacementOf(int left, int top, int right, int bottom, uint32_t show)
{
    SavedPlacement p;
    p.nLength = 44;
    p.nShowCmd = show;
    p.nMinX = p.nMinY = -1;
    p.nMaxX = p.nMaxY = -8;
    p.nLeft = left;
    p.nTop = top;
    p.nRight = right;
    p.nBottom = bottom;
    return p;
}

void SetText(char *field, const char *text)
{
    std::strcpy(field, text);
}

} // namespace

Image FullImage(const char *version)
{
    Image im;
    im.strVersion = QString::fromLatin1(version);
    for (int c = 0; c < 12; ++c)
        im.database.astrPaths[c] = c == 3 ? QStringLiteral("   ") : QString();
    LoggingBlock &l = im.logging;
    l.bSignalLog = 1;
    l.strSignalLogFile = QStringLiteral("C:\\logs\\signals.log");
    l.nUpdateInterval = 7;
    l.bStatisticsLog = 1;
    l.strStatisticsFile = QStringLiteral("C:\\logs\\stat.csv");
    for (int i = 0; i < 8; ++i)
        l.anFrameColours[i] = 0x100000 + i;
    l.bErrorReporting = 0;
    l.bJ1850HighSpeed4X = 1;
    l.nTesterPresentMs = 4500;
    l.bTesterPresent = 1;
    l.nPadding = 0x55;
    l.strDefaultFolder = QStringLiteral("C:\\work");
    TriggerBlock &t = im.triggers;
    t.nPostTrigger = 30;
    t.nPreTrigger = 70;
    t.nTriggerType = 2;
    t.nTriggerSequence = 1;
    t.nCommandIndex = 3;
    t.nCommandNo = 0x21;
    t.nCommandChannel = 2;
    t.nCommandDataLength = 4;
    t.bSendCommand = 1;
    t.bTriggeredStorage = 1;
    t.bCommandInitialize = 1;
    t.nConfiguredTriggerCount = 2;
    for (int i = 0; i < 32; ++i)
        t.anCommandData[i] = i + 1;
    SetText(t.aTriggers[0].TriggerName, "First");
    t.aTriggers[0].TriggerType = 1;
    t.aTriggers[0].EngVal.ChannelId = 3;
    t.aTriggers[0].EngVal.TriggerSingleValue = 12.5f;
    SetText(t.aTriggers[0].EngVal.SignalAcronym, "RPM");
    SetText(t.aTriggers[0].EngVal.AsciiData, "0123456789");
    SetText(t.aTriggers[1].TriggerName, "Second");
    t.aTriggers[1].FrameCondition.FrameId = 0x18FEF100;
    t.aTriggers[1].FrameCondition.ChannelId = 2;
    t.aTriggers[1].FrameCondition.FrameBits[3] = 2;

    GraphBlock &g = im.graphs;
    SignalGraph &g0 = g.aGraphs[0];
    g0.bOpened = 1;
    g0.bConfigured = 1;
    g0.nFlags = 0x11;
    for (int s = 0; s < 5; ++s) {
        g0.acrColours[s] = 0x2000 + s;
        g0.abVisible[s] = s % 2;
    }
    g0.placement = PlacementOf(10, 20, 410, 320, 1);
    g0.nSignalCount = 2;
    g0.aSignals = {GraphSlot{QStringLiteral("ENG_RPM"), 1, 1}, GraphSlot{QStringLiteral("Speed"), 2, 2}};
    SignalGraph &g1 = g.aGraphs[1];
    g1.bConfigured = 1;
    g1.placement = PlacementOf(30, 40, 230, 140, 2);
    g.bStatisticsGraphOpen = 0;
    for (int c = 0; c < 12; ++c) {
        g.acrStatisticsColours[c] = 0x3000 + c;
        g.abStatisticsVisible[c] = c % 3 == 0 ? 1 : 0;
    }
    g.statisticsPlacement = PlacementOf(50, 60, 650, 460, 1);
    g.diagnosticPlacement = PlacementOf(70, 80, 570, 380, 1);

    HardwareBlock &h = im.hardware;
    for (int c = 0; c < 12; ++c) {
        ChannelTiming &ct = h.aTiming[c];
        for (int k = 0; k < 16; ++k)
            ct.anBtr[k] = 0x10 * (k + 1) + c;
        ct.nHbccRateIndex = c % 4;
        ct.nDlcRate = c % 2;
        ct.nDcxRate = (c + 1) % 2;
        ct.nLinBaud = 19200;
        ct.nLinBtr0 = 0x40 + c;
        ct.nLinBtr1 = 0x50 + c;
        ct.dBitRate = 500.0 + c;
        ChannelController &k = h.aController[c];
        k.nCanOutputControl = 0x5E;
        k.nCanTransceiver = 1;
        k.nCanErrorLevel = uint8_t(0x30 + c);
        k.bLoadResistance = 1;
        k.nSjaOutputControl = 0x1B;
        k.nSjaTransceiver = 1;
        k.nSjaErrorLevel = uint8_t(0x60 + c);
        k.nTermination = 1;
        k.nSjaMode = 1;
        k.nHbccNodeId = 0x70 + c;
        k.nHbccFuncIdCount = 2;
        k.anHbccFuncIds[0] = 0x11;
        k.anHbccFuncIds[1] = 0x12;
        k.nDlcHeader = 1;
        k.nDcxHeader = 3;
        k.nIfrDataLen = 2;
        k.anIfrData[0] = 0xAB;
        k.anIfrData[1] = 0xCD;
    }
    h.aTiming[0].strModuleName = QStringLiteral("VX-CAN-SJA1000");
    h.aTiming[1].strModuleName = QStringLiteral("VX-CAN-82527");
    h.aTiming[2].strModuleName = QStringLiteral("VX-LIN-08");
    h.nPresentMask = 0x007;
    h.anCardType[0] = 0x21;
    h.anChannelMap[0] = 1;
    h.anChannelMap[1] = 2;
    h.anChannelMap[2] = 3;
    for (int i = 0; i < 16; ++i)
        h.anDeviceToLogical[i] = uint8_t(i);

    DeviceBlock &d = im.device;
    d.strCurrentDatabase = QStringLiteral("C:\\db\\current.mdb");
    d.anAddress[0] = 10;
    d.anAddress[1] = 1;
    d.anAddress[2] = 2;
    d.anAddress[3] = 3;
    d.anAddress[4] = 7001;
    // CH#3, CH#2, CH#1, CH#4 ...: channels 1 and 3 selected.
    d.abSelected[0] = 1;
    d.abSelected[2] = 1;
    for (int c = 0; c < 12; ++c)
        d.astrNames[c] = QStringLiteral("Bus%1").arg(c + 1);
    d.bProgramBlockDownloaded = 1;
    for (int r = 0; r < 12; ++r)
        for (int w = 0; w < 7; ++w)
            d.aDialog[r].anWords[w] = 0x100 * r + w;

    FeatureBlock &f = im.features;
    f.strFilterFile = QStringLiteral("C:\\old\\first.rft");
    f.frameTrigger.bConfirmed = 1;
    f.frameTrigger.strChannel = QStringLiteral("3");
    f.frameTrigger.strText1 = QStringLiteral("7FF");
    f.frameTrigger.nModeWord2 = 1;
    f.frameTrigger.aIdBits[4] = TrigBit{2, 16};
    f.frameTrigger.nPatternCount = 1;
    for (int i = 0; i < 16; ++i) {
        f.frameTrigger.anPatternWords[i] = i;
        f.frameTrigger.astrPatternTexts << QStringLiteral("=");
    }
    f.strTftFile = QStringLiteral("C:\\old\\table.tft");
    f.triggerDialog.anWords[0] = 9;
    f.strCapturedMode = QStringLiteral("1");
    f.strFillOnce = QStringLiteral("0");
    f.strContinuous = QStringLiteral("1");
    f.strTriggered = QStringLiteral("0");
    f.nBufferSizeK = 10;
    f.bBufferConfigured = 1;
    f.nLanguage = 0;
    f.astrResponderTexts = {QStringLiteral("1"),
                            QStringLiteral("0x100"),
                            QStringLiteral("Frame"),
                            QStringLiteral("00 11"),
                            QStringLiteral("LIN2"),
                            QStringLiteral("2"),
                            QStringLiteral("Line#"),
                            QStringLiteral("3"),
                            QStringLiteral("10"),
                            QStringLiteral("11"),
                            QString(),
                            QString(),
                            QStringLiteral("0"),
                            QStringLiteral("1")};
    f.strFilterFile2 = QStringLiteral("C:\\old\\filter.rft");
    f.strProgramBlockFile = QStringLiteral("C:\\blocks\\block.out");
    f.bTimeAbsolute = 0;
    f.bTimeRelative = 1;
    f.bResponderOn = 1;
    f.bResponderFramesConfigured = 1;
    f.bBufferClear = 1;
    f.bPromptToSave = 1;
    f.aInPlaceFrames = {InPlaceFrameRow{0, 0x123, 1}, InPlaceFrameRow{0, 0x456, 2}};
    f.aInPlaceMain = {InPlaceMainRow{1, 0x123, 1}, InPlaceMainRow{7, 0x456, 2}};
    f.astrInPlaceCells = {QStringLiteral("291"),
                          QString(),
                          QStringLiteral("1"),
                          QStringLiteral("0x123"),
                          QString(),
                          QStringLiteral("EngineData"),
                          QStringLiteral("CAN - STD"),
                          QString(),
                          QString(),
                          QString(),
                          QString()};
    f.bGrid = 1;
    f.strIoInterval = QStringLiteral("500");
    f.bDig1 = 1;
    f.bIoCard = 1;

    LinBlock &lin = im.lin;
    lin.strBusRate = QStringLiteral("19.2");
    lin.nEmulationChannel = -1;
    lin.bSignalsWithMonitorClosed = 1;
    lin.astrSavedRowCells = {
        QStringLiteral("RPM<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QString(), QString(),
        QStringLiteral("6"),        QStringLiteral("1"), QStringLiteral("0")};
    DbSignalRecord r;
    r.nParamId = 42;
    r.nFrameId = 0x123;
    r.nProtocol = 1;
    r.nChannelNo = 1;
    r.strFrameAcronym = QStringLiteral("ENG");
    r.strSignalAcronym = QStringLiteral("RPM");
    r.strSignalName = QStringLiteral("Engine speed");
    r.strFrameSignalAcronym = QStringLiteral("whatever");
    r.strFrameName = QStringLiteral("EngineData");
    r.strDispFormat = QStringLiteral("Dec");
    r.strFractDisplay = QStringLiteral("6");
    r.nRowNo = 0;
    lin.lists.aDb[0] = {r};
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("Door");
    m.strFrameAcronym = QStringLiteral("BODY");
    m.strUnit = QStringLiteral("-");
    m.nFrameId = 0x321;
    m.nProtocol = 2;
    m.nLength = 1;
    m.fResolution = 1.0f;
    m.nRowNo = 1;
    m.aInterpretations = {{0, QStringLiteral("Closed")}, {1, QStringLiteral("Open")}};
    lin.lists.aManual[4] = {m};
    lin.bIoCombination = 1;
    LinChannel &lc = lin.aChannels[3];
    lc.strBusRate = QStringLiteral("19200");
    lc.strSchedule = QStringLiteral("Normal");
    lc.nMasterChannel = 3;
    lc.astrNodeNames = {QStringLiteral("Master"), QStringLiteral("Slave1")};
    lc.nNodeRecordCount = 1;
    lc.anNodeChannelCounts[0] = 2;
    lc.aNodes = {EmulNode{1, QStringLiteral("10.1.2.3"), 5, QStringLiteral("Slave1"), {1, 3}, QStringLiteral("4")}};
    lin.bLinViewOpen = 0;
    lin.linViewPlacement = PlacementOf(90, 100, 490, 400, 1);
    DataViewSettings &v = lin.dataView;
    v.nLowerRange = 25;
    v.nMiddleLowerRange = 26;
    v.nMiddleUpperRange = 127;
    v.nUpperRange = 236;
    v.crLowerRange = 0x11;
    v.crMiddleUpperRange = 0x22;
    v.crMiddleLowerRange = 0x33;
    v.crUpperRange = 0x44;
    v.nSlow = 11;
    v.nMedium = 22;
    v.nFast = 33;
    v.crSlow = 0x55;
    v.crMedium = 0x66;
    v.crFast = 0x77;
    return im;
}

} // namespace binary_config_test
