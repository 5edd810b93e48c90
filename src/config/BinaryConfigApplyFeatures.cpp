// The feature settings of a binary configuration applied, with the actions that go with them in file order; then
// the LIN emulation and the signal lists of the newest files.
#include "config/BinaryConfigApply.h"
#include "config/BinaryConfigApplySupport.h"
#include "config/BinaryConfigReader.h"
#include "config/ConfigWindows.h"
#include "config/SignalMonitorReopen.h"
#include "config/XMLSaveLoad.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "channels/ChannelConfigState.h"
#include "device/sinks/InPlaceRxRows.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LinEmulationSetup.h"
#include "lin/LinNodeEmulation.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitoring/BufferConfiguration.h"
#include "app/MonitoringFlags.h"

#include "platform/MessageService.h"
#include "platform/RegularFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace binary_config {

namespace {

constexpr int kLinFrameRecord = 8; // the LIN information frame's kept placement

// A file the configuration names, looked for beside the configuration when it is not where the file says.
QString Relocated(const QString &configPath, const QString &file)
{
    return CXMLSaveLoad::RelocateFile(configPath, file);
}

// The channel number "1" to "12" the older dialog kept, as the name of that channel; anything else names
// channel 1.
QString TriggerChannelName(const QString &text)
{
    // The text must match exactly: "3" gives g_astrChannelNames[2], while "03", " 3" or "0" match
    // nothing and fall through to the first channel.
    for (int n = 1; n <= kChannels; ++n)
        if (text == QString::number(n))
            return g_astrChannelNames[n - 1];
    return g_astrChannelNames[0];
}

// Restores the frame trigger's settings. Data bits and patterns are optional in the image; when
// one is absent, the application's present values for it stay.
void ApplyFrameTrigger(const FrameTriggerImage &t)
{
    CTavorlinApp &app = TheApp();
    app.m_bFrameTriggerSet = uint32_t(t.bConfirmed);
    app.m_bTrigBitLevel = t.bDataBitMode != 0 ? 1 : 0;
    app.m_bTrigStd = uint32_t(t.nModeWord2);
    app.m_bTrigHex = uint32_t(t.nModeWord3);
    // The name is looked up at load time, so it is the channel name in force now, including names
    // that ApplyDevice has just read from the file.
    app.m_strTrigChannel = TriggerChannelName(t.strChannel);
    app.m_strTrigFrameId = t.strText1;
    if (t.bHasDataBits)
        for (int i = 0; i < 64; ++i)
            app.m_aTrigDataBit[i] = TrigBitRecord{uint16_t(t.aDataBits[i].nState), uint32_t(t.aDataBits[i].nValue)};
    // The identifier bits have no presence flag: all 29 are always written.
    for (int i = 0; i < 29; ++i)
        app.m_aTrigIdBit[i] = TrigBitRecord{uint16_t(t.aIdBits[i].nState), uint32_t(t.aIdBits[i].nValue)};
    if (t.bHasPatterns) {
        for (int i = 0; i < 16; ++i)
            app.m_anTrigNibbleValue[i] = uint32_t(t.anPatternWords[i]);
        app.m_astrTrigOperator = t.astrPatternTexts;
    }
}

// The older trigger configuration dialog's block (files from "ver2.9"): the confirmed copy as stored, then the
// dialog's working copy made from it. The working copy's two further texts are the dialog's texts as the previous
// configuration left them: this file's come later in the file.
void ApplyTriggerDialog(const TriggerDialogBlock &d)
{
    // g_TriggerDialogState holds the confirmed copy (saved), the copy the dialog edits (work) and
    // the dialog texts.
    TriggerDialogState &t = g_TriggerDialogState;
    std::copy(std::begin(d.anWords), std::end(d.anWords), t.saved.anWords);
    std::copy(std::begin(d.anSettings), std::end(d.anSettings), t.saved.anSettings);
    t.bConfirmed = uint32_t(d.bConfirmed);
    g_AppliedTriggerKinds.strFrameTrigger = d.astrTexts[0];
    g_AppliedTriggerKinds.strTimeoutTrigger = d.astrTexts[1];
    g_AppliedTriggerKinds.strEventTrigger = d.astrTexts[2];
    t.bTriggeredStorageActive = uint32_t(d.bTriggeredStorageActive);
    std::copy(std::begin(d.anCommandCodes), std::end(d.anCommandCodes), t.anCommandCodes);
    // Must come after saved is filled; copied earlier, the dialog would open with the previous
    // configuration's words.
    t.work = t.saved;
    g_TriggerDialogKinds = g_AppliedTriggerKinds;
    // Relies on ApplyFeatures storing this file's astrTexts only after this function has returned.
    t.astrWorkTexts[0] = t.astrTexts[0];
    t.astrWorkTexts[1] = t.astrTexts[1];
}

// Sets both filter-table flags from one value, so that they cannot differ. The file is searched
// for beside the configuration only when the flag says a filter table was saved; otherwise its
// name is kept as read. ApplyFeatures calls this twice, and the second record wins.
void ApplyFilterFile(int32_t saved, const QString &file, const QString &configPath)
{
    CTavorlinApp &app = TheApp();
    app.m_nFilterDataSaveStatus = TheAppFrame().m_bFilterTableInUse = saved != 0 ? 1 : 0;
    app.m_strRftFilePath = saved != 0 ? Relocated(configPath, file) : file;
}

void ApplyBuffer(const FeatureBlock &f)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    BufferSettingsImage &b = g_BufferSettings;
    b.strFiltered = f.strCapturedMode;
    // The captured mode arrives as text; a text that parses to a number other than zero switches
    // the filtered mode on, and the text itself is kept beside it.
    g_bCapturedModeFiltered = ParseXmlValue(f.strCapturedMode, XVT_INT) != 0 ? 1 : 0;
    b.strFillOnce = f.strFillOnce;
    b.strContinuous = f.strContinuous;
    b.strTriggered = f.strTriggered;
    // A stored size of 0 is replaced by 65, which gives a capacity of 65000 frames below; a size
    // of 10 gives 10000.
    const uint32_t size = f.nBufferSizeK == 0 ? 65u : uint32_t(f.nBufferSizeK);
    app.m_nBufferSizeK = size;
    // The size is held in the application and in the buffer settings, and the capacity follows
    // from it; all three must change together.
    b.nSizeK = size;
    store->m_FrameBufferSettings.nCapacity = size * 1000u;
    g_bBufferConfigured = uint32_t(f.bBufferConfigured);
    app.m_bBufferFillClear = uint32_t(f.bBufferClear);
    store->m_bPromptSaveBuffer = uint32_t(f.bPromptToSave);
}

// Restores the in-place rows in three parts that share the row number: the receive rows, the
// summary rows and the cell texts.
void ApplyInPlace(const FeatureBlock &f)
{
    // Cleared before the check, so a file without the newer in-place block does not leave old row
    // texts behind.
    inplace::g_astrInPlaceRows.clear();
    if (!f.bNewerInPlace)
        return;
    // The row count comes from the file, so both loops also stop at kMaxRows. Rows beyond the
    // count are not touched.
    for (int r = 0; r < f.nInPlaceRows && r < inplace::kMaxRows; ++r) {
        InPlaceRxRow &rx = g_aInPlaceRxRows[r];
        // Times, length and update mark belong to the session that wrote the file, so each row
        // starts again from zero.
        rx.nLastTimeStamp = rx.nDelta = rx.nLength = rx.bUpdated = 0;
        rx.nFlags = uint32_t(f.aInPlaceFrames[size_t(r)].nFlags);
        rx.nIdentifier = uint32_t(f.aInPlaceFrames[size_t(r)].nFrameId);
        rx.nChannel = uint32_t(f.aInPlaceFrames[size_t(r)].nChannel);
    }
    for (int r = 0; r < f.nInPlaceRows && r < inplace::kMaxRows; ++r) {
        inplace::InPlaceSummaryRow &row = inplace::g_aInPlaceSummary[r];
        row.m_dwFlags = row.m_dwLastTime = row.m_dwPrevTime = row.m_nCount = 0;
        row.m_wProtocol = uint16_t(f.aInPlaceMain[size_t(r)].nProtocol);
        row.m_dwId = uint32_t(f.aInPlaceMain[size_t(r)].nFrameId);
        row.m_nChannel = uint32_t(f.aInPlaceMain[size_t(r)].nChannel);
        // The protocol of a receive row is not in its own frame record; it is taken from the
        // summary record with the same row number.
        g_aInPlaceRxRows[r].nProtocol = f.aInPlaceMain[size_t(r)].nProtocol;
    }
    inplace::g_astrInPlaceRows = f.astrInPlaceCells;
}

// Loads the diagnostic services from the file the configuration names or, when its diagnostic
// settings were not changed, from the template beside the application's settings file.
void ApplyDiagnostics(const FeatureBlock &f, const QString &configPath)
{
    CTavorlinApp &app = TheApp();
    app.m_bDiagConfigChanged = uint32_t(f.bDiagChanged);
    app.m_strDiagConfigPath = f.strDiagFile;
    if (f.bDiagChanged != 0) {
        // Replaces the path stored above with the one found beside the configuration where needed.
        // If it ends up empty, no service settings are loaded.
        app.m_strDiagConfigPath = Relocated(configPath, f.strDiagFile);
        if (!app.m_strDiagConfigPath.isEmpty())
            LoadAllDiagServiceSettings(app.m_strDiagConfigPath);
    } else {
        LoadAllDiagServiceSettings(QFileInfo(AppIniFilePath()).dir().filePath(QStringLiteral("DiagTemplate.ini")));
    }
    // Cleared last and for both branches: settings that have just been loaded do not count as
    // changed.
    app.m_bDiagConfigChanged = 0;
}

void ApplyScheduler(const FeatureBlock &f, const QString &configPath)
{
    CTavorlinApp &app = TheApp();
    app.m_bUcsEnabled = uint32_t(f.bScheduler);
    // LoadSchedulerScript takes no arguments, so the enable flag and the path have to be stored
    // before the call.
    app.m_strUcsFilePath = Relocated(configPath, f.strSchedulerFile.trimmed());
    CXMLSaveLoad::LoadSchedulerScript();
    // The path is read again after the script load, so the flag matches whatever path the
    // application holds then.
    app.m_bUcsFileSet = app.m_strUcsFilePath.isEmpty() ? 0 : 1;
    CXMLSaveLoad::KeepUcsChoiceOfFile(app.m_bUcsEnabled, app.m_strUcsFilePath);
}

} // namespace

// Applies the feature block in the order of the file. Several steps depend on earlier ones: the
// trigger dialog needs the old texts, the diagnostic view needs the flag from ApplyGraphs, and the
// filter commands run once the filter file is set.
void ApplyFeatures(const Image &image, const QString &configPath)
{
    const FeatureBlock &f = image.features;
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ApplyFilterFile(f.bFilterSaved, f.strFilterFile, configPath);
    ApplyFrameTrigger(f.frameTrigger);
    app.m_bTftDataSaveStatus = uint32_t(f.bTftSaved);
    // The table file is located here but read much further down, and only when its saved flag is
    // set.
    app.m_strTftFileName = f.bTftSaved != 0 ? Relocated(configPath, f.strTftFile) : f.strTftFile;
    // Has to stay ahead of the two astrTexts assignments below, because it copies the texts of the
    // previous configuration into the dialog's working copy.
    if (f.bHasTriggerDialog)
        ApplyTriggerDialog(f.triggerDialog);
    ApplyBuffer(f);
    g_TriggerDialogState.astrTexts[0] = f.astrTriggerDialogTexts[0];
    g_TriggerDialogState.astrTexts[1] = f.astrTriggerDialogTexts[1];
    // The store keeps the language number as read, while the windows get 0 for anything but 1 or
    // 2: a 7 is stored as 7 and shown as language 0.
    store->m_nLanguage = uint32_t(f.nLanguage);
    if (IConfigWindows *windows = GetConfigWindows())
        windows->ApplyLanguage(f.nLanguage == 1 || f.nLanguage == 2 ? f.nLanguage : 0);
    CViewMgr *views = CViewMgr::GetInstance();
    // Without registered windows the flag ends at 0, since nothing could be opened.
    if (views->m_bRespViewOpen != 0) {
        // No view is open at this point of a load: the command opens a new one, whose frame sets the flag again.
        views->m_bRespViewOpen = 0;
        if (IConfigWindows *windows = GetConfigWindows())
            windows->OpenDiagnosticView();
    }
    g_astrFrRespImage = f.astrResponderTexts;
    app.m_bResponderAvailable = f.astrResponderTexts.isEmpty() ? 0 : 1;
    // The second filter record of the file replaces the flags and path set from the first one at
    // the start of this function.
    ApplyFilterFile(f.bFilterSaved2, f.strFilterFile2, configPath);
    app.m_strProgramBlockFileName = f.strProgramBlockFile;
    app.m_bAbsoluteTime = uint32_t(f.bTimeAbsolute);
    app.m_bRelativeTime = uint32_t(f.bTimeRelative);
    app.m_bEnableFiltering = uint32_t(f.bFiltering);
    // The stored flag alone does not switch the filter; the matching command is run as well.
    if (app.m_bEnableFiltering != 0)
        app.OnFilterOn();
    else
        app.OnFilterOff();
    // Clears bit 1 and leaves the others, so 0x0007 becomes 0x0005. It stands after the filter
    // commands so that the bit is 0 whatever they did.
    app.m_wChangeMask &= uint16_t(~2u);
    app.m_bConfigSaved = 1;
    app.m_bResponderEnabled = uint32_t(f.bResponderOn);
    // Both the responder switch and configured frames are needed; in other cases this global is
    // left as it is.
    if (f.bResponderOn != 0 && f.bResponderFramesConfigured != 0)
        g_bFrameResponderOn = 1;
    g_TriggerDialogState.nDialogWord = uint32_t(f.nTriggerDialogWord);
    g_TriggerDialogState.nMainFrameDialogWord = g_TriggerDialogState.nDialogWord;
    ApplyInPlace(f);
    app.m_bScrollGridLines = uint32_t(f.bGrid);
    ApplyDiagnostics(f, configPath);
    // Uses the status and the relocated path stored near the start of this function.
    if (app.m_bTftDataSaveStatus != 0) {
        // A table file that does not open is skipped; one that is no regular file or too large is named in a
        // message and not read; a damaged one is reported and leaves the list empty.
        QByteArray bytes;
        switch (platform::ReadRegularFile(app.m_strTftFileName, &bytes)) {
        case platform::RegularFileStatus::Ok: app.ReadTftRows(bytes, app.m_strTftFileName); break;
        case platform::RegularFileStatus::Missing: break;
        case platform::RegularFileStatus::NotRegular:
        case platform::RegularFileStatus::TooLarge:
            platform::MessageService::Show(platform::RefusedFileMessage(app.m_strTftFileName));
            break;
        }
    }
    // A file without a scheduler block leaves the scheduler settings alone.
    if (f.bHasScheduler)
        ApplyScheduler(f, configPath);
    if (f.bHasIo) {
        app.m_strIoCardBytes = f.strIoInterval;
        g_bDig1Checked = uint32_t(f.bDig1);
        g_bDig2Checked = uint32_t(f.bDig2);
        app.m_bIoCard = uint32_t(f.bIoCard);
        // The interval the IO card is set up with comes from its text, as after an XML load.
        const uint16_t interval = uint16_t(ParseXmlValueIn(f.strIoInterval, 0, 0xFFFF));
        // Low byte first: an interval of 300 is 0x012C and is stored as 0x2C, then 0x01.
        app.m_abIoCardBytes[0] = uint8_t(interval & 0xFF);
        app.m_abIoCardBytes[1] = uint8_t(interval >> 8);
    }
}

// Brings one channel's database signal list in line with the file. With hasList false the present
// list is freed; with hasList true the records are added to the end of whatever the channel
// already has.
void ApplyDbList(int channel, bool hasList, const std::vector<DbSignalRecord> &records, bool renameOlder)
{
    if (!hasList) {
        DbSignalRecord *r = g_apDbSignalHead[channel];
        while (r != nullptr) {
            // The link is read before the record is deleted; afterwards it could no longer be
            // followed.
            DbSignalRecord *next = r->pNext;
            delete r;
            r = next;
        }
        // All three pointers are reset together, since the cursor and the spare pointer could
        // otherwise still point at a freed record.
        g_apDbSignalHead[channel] = g_apDbSignalCursor[channel] = g_apDbSignalSpare[channel] = nullptr;
        return;
    }
    // Iterates by value, because the names, the key and the link are changed and the image must
    // stay as it was read.
    for (DbSignalRecord r : records) {
        // Renaming comes before the key is built, so that the key holds the new names. A signal
        // "Speed" in frame "Engine" gets the key "Speed<>Engine".
        if (renameOlder)
            CXMLSaveLoad::RenameOlderSignalNames(r, channel);
        // The key of the record is always made from its acronyms, whatever the file says.
        r.strFrameSignalAcronym = r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
        // A link has no meaning outside the list it came from, so the record goes in unlinked.
        r.pNext = nullptr;
        AppendDbSignal(channel, r);
    }
}

// Adds the manual signals of one channel to its list. Nothing is removed first, so an empty vector
// changes nothing.
void ApplyManualList(int channel, const std::vector<ManualSignalRecord> &records)
{
    for (const ManualSignalRecord &r : records) {
        ManualSignalRecord copy = r;
        copy.pNext = nullptr;
        AppendManualSignal(channel, copy);
    }
}

void ApplyLinAndLists(const Image &image)
{
    const LinBlock &l = image.lin;
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    if (l.bHasSingle) {
        g_bLinEmulationConfigured = uint32_t(l.bConfigured);
        // For these three versions the file's values are overruled: emulation counts as not
        // configured, and every channel gets fixed LIN register values in place of those
        // ApplyHardware stored. This therefore has to run after ApplyHardware.
        if (Is(image, "ver3.6.2") || Is(image, "ver3.6.3") || Is(image, "ver3.6.7")) {
            g_bLinEmulationConfigured = 0;
            for (int c = 0; c < kChannels; ++c) {
                hw.abBtr0_Lin[c] = 0xB1;
                hw.abBtr1_Lin[c] = 0x28;
            }
        }
        g_bSignalsConfiguredWithSigMonClosed = uint32_t(l.bSignalsWithMonitorClosed);
        if (l.bSignalsWithMonitorClosed != 0) {
            // Eight cells a saved row; the monitor shows at most 50 rows.
            app.m_astrSignalViewTexts = l.astrSavedRowCells.mid(0, 8 * kSignalRows);
            // The valid flag is cell 6 of each eight-cell row, so row 2 reads index 22. value()
            // returns an empty text past the end, so a short list is no error, and every row's
            // flag is rewritten.
            for (int r = 0; r < kSignalRows; ++r)
                app.m_anSignalValid[r] = ParseXmlValue(app.m_astrSignalViewTexts.value(8 * r + 6), XVT_INT);
        }
        if (l.bHasSignalLists)
            for (int c = 0; c < kChannels; ++c)
                ApplyDbList(c, l.lists.abHasDbList[c], l.lists.aDb[c]);
        // Manual lists have no per-channel presence flag, unlike the database lists above.
        if (l.bHasManualLists)
            for (int c = 0; c < kChannels; ++c)
                ApplyManualList(c, l.lists.aManual[c]);
    }
    if (l.bHasIoCombination)
        app.m_bIoCombination = uint32_t(l.bIoCombination);
    // Every entry is emptied even when the file has no LIN channels, so no emulation of the
    // previous configuration survives. A master channel of -1 is held as 0xFFFFFFFF.
    for (LinEmulationEntry &e : app.m_aLinEmulation) {
        e.MasterChannel = uint32_t(-1);
        e.EmulationConfigured = 0;
        e.LDFFile.clear();
        e.SelectedSchedule.clear();
        e.BusRate.clear();
    }
    if (l.bHasChannels) {
        for (int c = 0; c < kChannels; ++c) {
            const LinChannel &in = l.aChannels[c];
            LinEmulationEntry &e = app.m_aLinEmulation[c];
            e.BusRate = in.strBusRate;
            e.LDFFile = in.strLdfFile;
            e.SelectedSchedule = in.strSchedule;
            // The file's monitor mode word is what fills EmulationConfigured.
            e.EmulationConfigured = uint32_t(in.nMonitorMode);
            e.MasterChannel = uint32_t(in.nMasterChannel);
            g_aLinSelectedNodes[c] = in.astrNodeNames;
            // Bounded because it is a count from the file: -1 becomes 0, and a value above
            // kNodeChannels becomes kNodeChannels.
            for (int k = 0; k < kNodeRecords; ++k)
                g_anLinNodeChannelCount[c][k] = std::clamp<int32_t>(in.anNodeChannelCounts[k], 0, kNodeChannels);
            // A reference to the channel's own list, so clear() and append() change the live
            // emulation nodes; a copy here would lose them.
            QVector<LinNodeEmulation> &list = LinNodeEmulationList(uint32_t(c));
            list.clear();
            for (const EmulNode &node : in.aNodes) {
                LinNodeEmulation n;
                n.EmulateOnKorvane = uint32_t(node.bOnDevice);
                n.IPAddress = node.strIpAddress;
                n.NodeName = node.strNodeName;
                n.SelectedChannel = node.strSelectedChannel;
                for (size_t i = 0; i < node.anChannels.size(); ++i)
                    n.anChannels[i] = node.anChannels[i];
                list.append(n);
            }
            // The nodes now come from the file, so the description file does not count as changed.
            g_abLinLdfChanged[c] = 0;
        }
        CViewMgr::GetInstance()->m_bLinInfoViewOpen = l.bLinViewOpen != 0 ? 1 : 0;
        g_LinViewPlacement = l.linViewPlacement;
        // Uses the same conversion as the signal graphs, so an empty rectangle is marked as not
        // kept.
        KeepPlacementForFrame(g_LinViewPlacement, &TheAppFrame().m_KeptPlacements[kLinFrameRecord]);
    }
    if (l.bHasDataView) {
        // Copied field by field: ranges and speeds with their colours. A field added to
        // DataViewSettings needs its own line here to be loaded.
        DataViewSettings &d = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
        const DataViewSettings &in = l.dataView;
        d.nLowerRange = in.nLowerRange;
        d.nMiddleLowerRange = in.nMiddleLowerRange;
        d.nMiddleUpperRange = in.nMiddleUpperRange;
        d.nUpperRange = in.nUpperRange;
        d.crLowerRange = in.crLowerRange;
        d.crMiddleUpperRange = in.crMiddleUpperRange;
        d.crMiddleLowerRange = in.crMiddleLowerRange;
        d.crUpperRange = in.crUpperRange;
        d.nSlow = in.nSlow;
        d.nMedium = in.nMedium;
        d.nFast = in.nFast;
        d.crSlow = in.crSlow;
        d.crMedium = in.crMedium;
        d.crFast = in.crFast;
    }
    // Every emulating channel's LIN description file, once the whole file is in: a file that does not parse is
    // reported by the parser and the rest of the configuration stays loaded.
    CXMLSaveLoad::ParseEmulationLdfFiles();
}

} // namespace binary_config
