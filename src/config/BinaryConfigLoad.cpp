#include "config/BinaryConfigLoad.h"
#include "config/BinaryConfigApply.h"
#include "config/BinaryConfigFile.h"
#include "config/BinaryConfigReader.h"
#include "config/ConfigLoad.h"
#include "config/ConfigWindows.h"
#include "config/SignalMonitorReopen.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "channels/AdvancedCanState.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/BufferConfiguration.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/WriteTarget.h"

#include <QFile>
#include <QFileInfo>

using namespace binary_config;

namespace {

constexpr unsigned kMsgInvalidConfig = 63296;

// Whether two paths name the same file (a link and the file it leads to included).
using platform::SameFile;

// A damaged file: the user is told, the settings file no longer names it (the next start does not try it
// again) and the load counts as failed. Nothing of the working configuration has changed. File > Load has not
// yet written the chosen file to the settings file: the configuration named there is another one, intact and
// still in force, and the next start opens it as before.
void ReportDamagedFile(const QString &path)
{
    CTavorlinApp &app = TheApp();
    platform::MessageService::ShowId(kMsgInvalidConfig, platform::MsgOk);
    platform::PrivateProfile ini = AppIni();
    const QString remembered = ini.GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME")).trimmed();
    if (!remembered.isEmpty() && SameFile(remembered, path))
        ini.WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString());
    app.m_bConfigReadFailed = 1;
    app.m_bLoadingConfiguration = 0;
}

// Values the program cannot hold, refused as the XML load refuses them: a buffer larger than the frame store
// (65 thousand records in Append mode) or a port above 65535. The reserved default file takes its address from
// the settings file, so its own address is not looked at. (An address part outside 0 to 255 loads as no address:
// the connection tells it and tries nothing.)
bool HoldsValuesInRange(const Image &image, const QString &path)
{
    const FeatureBlock &f = image.features;
    const uint32_t size = uint32_t(f.nBufferSizeK);
    if (size > buffer_config::kMaxSizeK || (f.bBufferClear == 0 && size > buffer_config::kMaxAppendSizeK))
        return false;
    if (path.right(13).toUpper() == g_strReservedConfigFile.toUpper())
        return true;
    return uint32_t(image.device.anAddress[4]) <= 65535;
}

} // namespace

BinaryLoadResult LoadBinaryConfiguration(const QString &path)
{
    CTavorlinApp &app = TheApp();
    QByteArray bytes;
    BinaryConfigTrailer trailer;
    bool trailerOk = false;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return BinaryLoadResult::NotOpened;
        trailerOk = ReadBinaryConfigTrailer(&file, &trailer);
        if (!file.seek(0))
            return BinaryLoadResult::NotOpened;
        bytes = file.readAll();
    }
    if (!trailerOk)
        trailer = BinaryConfigTrailer();
    Image image;
    ReadResult read = ReadImage(bytes, trailer, &image);
    // A version text, known or not, starts with "ver"; a file that does not is neither form of configuration
    // (a damaged XML file, say), and telling the user it came from a newer version would be wrong.
    if (!image.strVersion.startsWith(QLatin1String("ver"), Qt::CaseInsensitive))
        return BinaryLoadResult::NotBinary;
    if (read == ReadResult::UnknownVersion) {
        CheckBinaryConfigVersion(image.strVersion);
        return BinaryLoadResult::Refused;
    }
    if (read == ReadResult::Ok && (!trailerOk || !HoldsValuesInRange(image, path)))
        read = ReadResult::Damaged;
    if (image.nVersion >= 0)
        CheckBinaryConfigVersion(image.strVersion);
    if (read == ReadResult::Damaged) {
        ReportDamagedFile(path);
        return BinaryLoadResult::Refused;
    }
    app.m_bConfigReadFailed = 0;

    ApplyBody(image, path);
    ApplyLoadedBufferSettings();

    BinaryLoadResult result = BinaryLoadResult::Loaded;
    const uint32_t fromMenu = g_bOpenViewFromMenu;
    g_bOpenViewFromMenu = 0;
    for (const ViewSection &section : image.aSections) {
        ApplySection(section, path);
        const QString &name = section.strDocName;
        if (name == QLatin1String("StatisticsView"))
            continue;
        // The signal monitor builds its list from the rows its section carried.
        if (name == QLatin1String("SignalView"))
            HandReopenRowsToSignalView();
        IConfigWindows *windows = GetConfigWindows();
        if (windows == nullptr || !windows->OpenMonitorView(name)) {
            // As for an XML configuration: the configuration stays in force, the user is told once, and every
            // view that can open is opened.
            if (result != BinaryLoadResult::ViewMissing)
                platform::MessageService::ShowId(kMsgInvalidConfig, platform::MsgOk);
            result = BinaryLoadResult::ViewMissing;
            continue;
        }
        const uint32_t mask = TheAppFrame().m_nMinimizedViews;
        for (int b = 0; b < 8; ++b)
            if ((mask & (1u << b)) != 0)
                windows->MinimizeFrameOfKind(b);
    }
    g_bOpenViewFromMenu = fromMenu;
    // The sections carry the language of the program that wrote them.
    if (!image.aSections.empty())
        if (IConfigWindows *windows = GetConfigWindows())
            windows->ApplyLanguage(int(COzmGlobalsMgr::GetInstance()->m_nLanguage));
    g_bOffline = 1;
    g_bHardwareConfigured = 1;
    return result;
}
