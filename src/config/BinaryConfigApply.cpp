// The main body of a binary configuration applied to the working configuration: databases, logging, options,
// triggers, graphs, channel hardware and the device address.
#include "config/BinaryConfigApply.h"
#include "config/BinaryConfigApplySupport.h"
#include "config/BinaryConfigFile.h"
#include "config/BinaryConfigReader.h"
#include "config/ConfigPlacements.h"
#include "config/ConfigWindows.h"
#include "config/XMLSaveLoad.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "stats/GraphConfigRecords.h"

#include "database/DatabaseInUse.h"
#include "platform/RegularFile.h"
#include <QFile>

#include <algorithm>
#include <cstring>

namespace binary_config {

// Turns a placement read from the file into the form a frame window keeps. The placement itself is
// converted in every case; bKept tells whether its rectangle can be used.
void KeepPlacementForFrame(const SavedPlacement &record, KeptPlacement *kept)
{
    kept->wp = FramePlacementOf(record);
    // Width and height must both be above zero. A record with left 10 and right 10, or one of all
    // zeros, gives bKept 0.
    kept->bKept = record.nRight > record.nLeft && record.nBottom > record.nTop ? 1 : 0;
    kept->bMinimized = record.nShowCmd == 2 ? 1 : 0;
    // A show command other than 2 or 3 leaves both state flags at 0.
    kept->bMaximized = record.nShowCmd == 3 ? 1 : 0;
}

// The one test for files named by a configuration; a directory or a missing file gives false, the
// same as an unreadable one.
bool CanRead(const QString &path)
{
    // Asked without opening: a FIFO named as a file would hang an open.
    return platform::IsReadableRegularFile(path);
}

namespace {

// Each channel's database: found at its path or beside the configuration, then attached to the channel's slot.
// A database found nowhere is reported and the channel keeps no database; as in the XML load, a missing or
// refused file takes only its own channel's association.
void ApplyDatabases(const DatabaseBlock &d, const QString &configPath)
{
    // Works in three passes: take the association flags from the file, try to attach each named
    // database, then clear the flags of the channels that failed.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, kChannels);
    // Flags of channels at or above the application's channel count are not written, here or in
    // the last pass.
    for (int c = 0; c < count; ++c)
        store->m_abChannelDbAssociated[c] = uint32_t(d.abAssociated[c]);
    // The list is rebuilt with exactly one entry per channel, so that its index is the channel
    // number. A channel without a usable database gets an empty entry, which keeps the later
    // channels in place.
    QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    paths.clear();
    // One bit per channel: a failure on channel index 4 sets 0x10.
    uint32_t failed = 0;
    for (int c = 0; c < kChannels; ++c) {
        // The store keeps the path as the file has it, even when the database is then found
        // elsewhere or not at all; the path really used goes into the list below.
        store->m_astrChannelDbFiles[c] = d.astrPaths[c];
        QString path = d.astrPaths[c].trimmed();
        if (!path.isEmpty()) {
            if (!CanRead(d.astrPaths[c]))
                path = CXMLSaveLoad::RelocateFile(configPath, path);
            TheApp().m_bDatabaseFileOk = 1;
            // The lock test comes before the attach, so a database held by another program is
            // never handed to AttachChannelDatabase.
            if (CanRead(path) && DatabaseFileInUse(path)) {
                // Intact but locked by another program: said so, and its path is kept as for a missing file.
                platform::MessageService::Show(DatabaseInUseMessage(path));
                g_bConfigModified = 1;
                // path is not cleared in this branch, so the list still names the locked database
                // while the channel's association flag drops to 0.
                failed |= 1u << c;
            } else if (CanRead(path)) {
                // The flag is 1 only for the length of this one attach call; a return added
                // between the two assignments would leave it set.
                TheApp().m_bAttachingDatabase = 1;
                const bool attached = CXMLSaveLoad::AttachChannelDatabase(c, path);
                TheApp().m_bAttachingDatabase = 0;
                if (!attached) {
                    path.clear();
                    failed |= 1u << c;
                }
            } else {
                platform::MessageService::Show(platform::ResString(63541) + path + QStringLiteral(" ") +
                                               platform::ResString(63811));
                // The association the file names is gone: the configuration no longer is what was saved.
                g_bConfigModified = 1;
                path.clear();
                failed |= 1u << c;
            }
        }
        // Appended for every channel, with or without a database; skipping one would shift the
        // entries of all channels after it.
        paths.append(path);
    }
    // Cleared only after all attach attempts, so the result holds whatever the attach calls did to
    // the flags.
    for (int c = 0; c < count; ++c)
        if ((failed & (1u << c)) != 0)
            store->m_abChannelDbAssociated[c] = 0;
}

// Spreads the logging block over four owners: the global store, the main frame, the view manager
// and the diagnostic settings.
void ApplyLogging(const LoggingBlock &l)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    store->m_SignalLog.bEnable = uint32_t(l.bSignalLog);
    store->m_SignalLog.strFileName = l.strSignalLogFile;
    // As the dialog stores it: at least one second.
    TheAppFrame().m_nStatisticsInterval = std::max<uint32_t>(uint32_t(l.nUpdateInterval), 1);
    store->m_bLoggingStatistics = uint32_t(l.bStatisticsLog);
    store->m_strStatisticsFile = l.strStatisticsFile;
    // The file's colour order differs from the view manager's. Entry i of this table is the target
    // slot: file colour 0 goes to slot 1, file colour 2 to slot 6. Each slot from 0 to 7 occurs
    // once, so no colour is lost or written twice.
    static const int kColourEntries[8] = {1, 0, 6, 7, 5, 4, 3, 2};
    for (int i = 0; i < 8; ++i)
        CViewMgr::GetInstance()->m_aFrameColors[kColourEntries[i]] = uint32_t(l.anFrameColours[i]);
    store->m_bErrorReporting = uint32_t(l.bErrorReporting);
    TheAppFrame().m_bJ1850HighSpeed4X = uint32_t(l.bJ1850HighSpeed4X);
    diag->m_nTstrPrstTime = uint32_t(l.nTesterPresentMs);
    diag->m_bEnableTesterPresent = uint32_t(l.bTesterPresent);
    diag->m_nGlobalPadding = l.nPadding;
    store->m_strDefaultFolder = l.strDefaultFolder;
}

// Copies the trigger options, the command to send and the trigger records. Counts are bounded here
// because they come straight from the file.
void ApplyTriggers(const TriggerBlock &t)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    TriggerSettings &s = store->m_TriggerSettings;
    s.nPostTriggerVal = uint32_t(t.nPostTrigger);
    s.nPreTriggerVal = uint32_t(t.nPreTrigger);
    s.nTriggerType = uint32_t(t.nTriggerType);
    s.nTriggerSequence = uint32_t(t.nTriggerSequence);
    s.nCommandIndex = uint32_t(t.nCommandIndex);
    s.nCommandNo = uint32_t(t.nCommandNo);
    s.nSendCmdChnlNo = uint32_t(t.nCommandChannel);
    // The data holds 32 words and the store ten records, as the XML load bounds them.
    s.nSendCmdDataLength = std::min<uint32_t>(uint32_t(t.nCommandDataLength), 32);
    s.bSendCommand = uint32_t(t.bSendCommand);
    s.bCommandInitialize = uint32_t(t.bCommandInitialize);
    // Of the run words only the one at index 5 is taken over; it becomes the trigger state.
    s.nTriggerState = uint32_t(t.anRunWords[5]);
    // The cast to unsigned comes before the limit, so a negative count is bounded too: -1 becomes
    // 4294967295 and is then cut to kTriggers.
    s.nConfiguredTriggerCount = std::min<uint32_t>(uint32_t(t.nConfiguredTriggerCount), kTriggers);
    for (int i = 0; i < 32; ++i)
        s.abSendCmdData[i] = uint32_t(t.anCommandData[i]);
    store->m_bTriggeredCapture = t.bTriggeredStorage != 0 ? 1 : 0;
    for (int i = 0; i < kTriggers; ++i) {
        // A copy, because the image is const and the run-time words have to be reset before the
        // record is stored.
        TriggerRecord r = t.aTriggers[i];
        // Run-time words of a trigger that fired or timed out in the session that wrote the file.
        r.TriggerOccurred = 0;
        r.FrameCondition.TimeOutTimerId = 0;
        r.FrameCondition.TimeOutArmed = 0;
        // All kTriggers records are stored, not just the configured ones, so no record of the
        // previous configuration remains.
        store->m_aTriggers[i] = r;
    }
}

// Restores the signal graphs, then the statistics graph and the diagnostic view. It only records
// which windows were open and where; no window is opened here.
void ApplyGraphs(const GraphBlock &g)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    SignalGraphSettings &curves = store->m_SignalGraphSettings;
    for (int i = 0; i < kGraphs; ++i) {
        const SignalGraph &graph = g.aGraphs[i];
        app.m_abSignalGraphOpen[i] = uint32_t(graph.bOpened);
        app.m_abSignalGraphFrameFlag[i] = uint32_t(graph.bConfigured);
        for (int s = 0; s < kGraphSlots; ++s) {
            curves.m_aclrGraphCurve[i][s] = uint32_t(graph.acrColours[s]);
            curves.m_abGraphCurveVisible[i][s] = uint32_t(graph.abVisible[s]);
        }
        curves.m_anGraphViewState[i] = uint32_t(graph.nFlags);
        // A graph without a placement in the file gets its flags and curve settings but keeps its
        // present placement and signal list.
        if (!graph.bHasPlacement)
            continue;
        // The placement is kept twice: as read from the file, and in the frame's form with its
        // kept, minimized and maximized flags.
        g_awpSignalGraphs[i] = graph.placement;
        KeepPlacementForFrame(graph.placement, &TheAppFrame().m_SignalGraphKept[i]);
        SignalGraphSignals &graphSignals = app.m_aSignalGraphConfig[i];
        graphSignals.nSignalCount = graph.nSignalCount;
        // The loop follows the length of the file's signal list; slots beyond it are not cleared
        // here.
        for (size_t s = 0; s < graph.aSignals.size(); ++s) {
            graphSignals.aSlots[s].strSignalName = graph.aSignals[s].strSignalName;
            graphSignals.aSlots[s].nChannelNo = graph.aSignals[s].nChannelNo;
            graphSignals.aSlots[s].nProtocolNo = graph.aSignals[s].nProtocolNo;
        }
    }
    SavedFramePlacements &saved = store->m_SavedFramePlacements;
    saved.bStatisticsGraphOpened = g.bStatisticsGraphOpen != 0 ? 1 : 0;
    for (int c = 0; c < kChannels; ++c) {
        store->m_StatisticsGraphSettings.acrColor[c] = uint32_t(g.acrStatisticsColours[c]);
        store->m_StatisticsGraphSettings.abVisible[c] = uint32_t(g.abStatisticsVisible[c]);
    }
    saved.wpStatisticsGraph = g.statisticsPlacement;
    // ApplyFeatures reads this flag later in the same load and opens the diagnostic view when it
    // is 1, so this function has to run first.
    CViewMgr::GetInstance()->m_bRespViewOpen = g.bDiagnosticViewOpen != 0 ? 1 : 0;
    saved.wpDiagnosticView = g.diagnosticPlacement;
}

// Stores the register values, J1850 and LIN settings and controller options of every channel, then
// the channel masks.
void ApplyHardware(const HardwareBlock &h)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    for (int c = 0; c < kChannels; ++c) {
        const ChannelTiming &t = h.aTiming[c];
        // The order of this table must match the order of anBtr in the image. Entries 0 to 7 are
        // always stored, 8 to 11 need bHasSw and 12 to 15 need bHasFt. For k = 9 the value goes to
        // abBtr1_SjaSw[c].
        uint32_t *tables[16] = {hw.abBtr0_82527, hw.abBtr1_82527, hw.abBtr0_82527Sw, hw.abBtr1_82527Sw,
                                hw.abBtr0_Sja,   hw.abBtr1_Sja,   hw.abBtr0_NewDw,   hw.abBtr1_NewDw,
                                hw.abBtr0_SjaSw, hw.abBtr1_SjaSw, hw.abBtr0_NewSw,   hw.abBtr1_NewSw,
                                hw.abBtr0_SjaFt, hw.abBtr1_SjaFt, hw.abBtr0_NewFt,   hw.abBtr1_NewFt};
        for (int k = 0; k < 16; ++k) {
            // Pairs that the file lacks are skipped, not zeroed, so they keep the values they had
            // before this call.
            if ((k >= 8 && k < 12 && !t.bHasSw) || (k >= 12 && !t.bHasFt))
                continue;
            tables[k][c] = uint32_t(t.anBtr[k]);
        }
        // The three J1850 rate indexes are stored unchecked; the J1850 dialog paths deal with an
        // index outside their rate tables.
        hw.abHbccBusRateIndex[c] = uint32_t(t.nHbccRateIndex);
        hw.abDlcBusRateIndex[c] = uint32_t(t.nDlcRate);
        hw.abDcxBusRateIndex[c] = uint32_t(t.nDcxRate);
        hw.anLinBaud[c] = uint32_t(t.nLinBaud);
        hw.abBtr0_Lin[c] = uint32_t(t.nLinBtr0);
        hw.abBtr1_Lin[c] = uint32_t(t.nLinBtr1);
        hw.adBitRate[c] = t.dBitRate;
        app.m_astrCardTypeName[c] = t.strModuleName;

        const ChannelController &k = h.aController[c];
        // A controller without a transceiver selection, or with no output control stored, gets the register
        // value that family needs.
        hw.abCanOpCtrlReg[c] = k.nCanTransceiver == 0 || k.nCanOutputControl == 0 ? 0x4A : k.nCanOutputControl;
        hw.abCanIntTrsci[c] = uint32_t(k.nCanTransceiver);
        store->m_abJ1939Channel[c] = uint32_t(k.bJ1939);
        // Older data without an error level also has no load resistance, so both fields keep their
        // values.
        if (k.bHasErrorLevel) {
            hw.abCanErrRepLev[c] = k.nCanErrorLevel;
            hw.abLoadResistance[c] = uint32_t(k.bLoadResistance);
        }
        // The same rule as for the CAN controller, with 0xDA as the fallback: a stored 0x1A is
        // used only when a transceiver is selected as well; a zero in either field gives 0xDA.
        hw.abSjaOpCtrlReg[c] = k.nSjaTransceiver == 0 || k.nSjaOutputControl == 0 ? 0xDA : k.nSjaOutputControl;
        hw.abSjaIntTrsci[c] = uint32_t(k.nSjaTransceiver);
        hw.abSjaErrRepLev[c] = k.nSjaErrorLevel;
        hw.abSjaTrm[c] = uint32_t(k.nTermination);
        hw.abSjaMode[c] = k.nSjaMode;
        hw.abHbccNodeId[c] = uint32_t(k.nHbccNodeId);
        hw.abHbccMode[c] = uint32_t(k.nHbccNodeMode);
        // Both counts are stored as read; RunHbcc limits them to the 16 list entries when it fills
        // its dialog.
        hw.abHbccFuncIdCnt[c] = uint32_t(k.nHbccFuncIdCount);
        hw.abHbccFuncReadIdCnt[c] = uint32_t(k.nHbccFuncReadCount);
        for (int j = 0; j < 16; ++j) {
            hw.aanHbccFunctionalId[c][j] = uint32_t(k.anHbccFuncIds[j]);
            hw.aanHbccFunctionalReadId[c][j] = uint32_t(k.anHbccFuncReadIds[j]);
            hw.aanHbccFunctionalReadData[c][j] = uint32_t(k.anHbccFuncReadData[j]);
        }
        store->m_anVpwmHeaderMode[c] = uint32_t(k.nDlcHeader);
        store->m_anDcxHeaderMode[c] = uint32_t(k.nDcxHeader);
        hw.abLinMode[c] = k.nLinNodeMode;
        hw.awIfrFilterDataLength[c] = k.nIfrFilterDataLen;
        hw.awIfrFilterMaskLength[c] = k.nIfrFilterMaskLen;
        hw.awIfrDataLength[c] = k.nIfrDataLen;
        hw.awNormalisationBit[c] = k.nNormalisationBit;
        hw.awMessageLength[c] = k.nMessageLen;
        // memcpy counts bytes, so the 10 matches ten elements only while both sides hold one-byte
        // elements.
        std::memcpy(hw.aabIfrFilterData[c], k.anIfrFilterData, 10);
        std::memcpy(hw.aabIfrFilterMask[c], k.anIfrFilterMask, 10);
        std::memcpy(hw.aabIfrData[c], k.anIfrData, 10);
        hw.abCardType[c] = h.anCardType[c];
        hw.abChannelMap[c] = h.anChannelMap[c];
        hw.abIfrConfigured[c] = uint32_t(h.abIfrConfigured[c]);
    }
    // ApplyDevice combines this mask with the channel selection, so it must be stored before that
    // function runs.
    hw.nChannelPresentMask = uint32_t(h.nPresentMask);
    store->m_nJ1939ChannelMask = uint32_t(h.nJ1939Mask);
    std::memcpy(hw.abDeviceToLogical, h.anDeviceToLogical, 16);
}

// The channel of position i of the selection and of the saved dialog records: CH#3, CH#2, CH#1, CH#4 to CH#12.
int ChannelOfSlot(int i)
{
    // Only the first three positions are reversed: 0, 1, 2 give channel indexes 2, 1, 0, and from
    // 3 on the position is the index.
    return i < 3 ? 2 - i : i;
}

// Applies the device address, channel selection, channel names and bit-timing fields. This is the
// one block in this group that is applied even when the image has no bHasV30 part.
void ApplyDevice(const DeviceBlock &d, const QString &configPath)
{
    CTavorlinApp &app = TheApp();
    DeviceAddress a;
    a.nIp1 = AddressPartFromNumber(d.anAddress[0]);
    a.nIp2 = AddressPartFromNumber(d.anAddress[1]);
    a.nIp3 = AddressPartFromNumber(d.anAddress[2]);
    a.nIp4 = AddressPartFromNumber(d.anAddress[3]);
    a.nPort = uint32_t(d.anAddress[4]);
    ApplyBinaryConfigDeviceAddress(configPath, a);
    // Read back from the store after the call and not taken from a, so the connect address equals
    // the one ApplyBinaryConfigDeviceAddress left in force.
    const DeviceAddress &used = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
    const uint32_t parts[5] = {used.nIp1, used.nIp2, used.nIp3, used.nIp4, used.nPort};
    for (int p = 0; p < 5; ++p)
        app.m_DeviceConnectAddress[p] = parts[p];
    // The selection flags are moved from file order to channel order, which the mask computation
    // below relies on: flag 0 of the file lands on channel index 2.
    for (int i = 0; i < kChannels; ++i)
        app.m_anChannelConfig[ChannelOfSlot(i)] = uint32_t(d.abSelected[i]);
    // Without names in the file the present ones stay. ApplyFeatures looks up the trigger
    // channel's name in this array, so the names must be in place before it runs.
    if (d.bHasNames)
        for (int c = 0; c < kChannels; ++c)
            g_astrChannelNames[c] = d.astrNames[c];
    g_bProgramBlockDownloaded = d.bProgramBlockDownloaded != 0 ? 1 : 0;
    // The block on the device belongs to the configuration it was downloaded with, not to a loaded one.
    g_bProgramBlockStale = 1;
    const uint32_t present = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask;
    // A channel is enabled only when it is both present and selected. With present mask 0x7 and
    // channels 0 and 2 selected, the result is 0x5.
    uint32_t enabled = 0;
    for (int bit = 11; bit >= 0; --bit)
        if ((present & (1u << bit)) != 0 && app.m_anChannelConfig[bit] != 0)
            enabled |= 1u << bit;
    app.m_nChannelMask = enabled;
    // These records stay at their file position; unlike the selection flags they do not pass
    // through ChannelOfSlot.
    for (int r = 0; r < kChannels; ++r) {
        BitTimingFields &f = app.m_aBitTimingFields[r];
        const int32_t *w = d.aDialog[r].anWords;
        f.BTR0 = uint32_t(w[0]);
        f.BTR1 = uint32_t(w[1]);
        f.SEG1 = uint32_t(w[2]);
        f.SEG2 = uint32_t(w[3]);
        f.BRP = uint32_t(w[4]);
        f.SJW = uint32_t(w[5]);
        f.SAMP = uint32_t(w[6]);
    }
}

} // namespace

// Views are closed and old settings reset before anything is stored, so no open view works on a
// half-replaced configuration. The calls then follow the file order, and later ones use what
// earlier ones stored: ApplyDevice the present mask, ApplyFeatures the channel names and the
// diagnostic view flag, ApplyLinAndLists the LIN registers it may replace.
void ApplyBody(const Image &image, const QString &configPath)
{
    if (IConfigWindows *windows = GetConfigWindows())
        windows->CloseAllViews();
    {
        // The inner block ends the loader's life before the first settings are applied.
        CXMLSaveLoad xml;
        xml.ResetBeforeLoad(true);
    }
    // An image without this part leaves databases, logging, triggers, graphs and hardware as the
    // reset left them.
    if (image.bHasV30) {
        ApplyDatabases(image.database, configPath);
        ApplyLogging(image.logging);
        ApplyTriggers(image.triggers);
        ApplyGraphs(image.graphs);
        ApplyHardware(image.hardware);
    }
    ApplyDevice(image.device, configPath);
    ApplyFeatures(image, configPath);
    ApplyLinAndLists(image);
}

} // namespace binary_config
