/*
 * Reads the text trailer of a binary configuration, ranks its version against a fixed table, and
 * settles the program's state once the version or device address is known. The trailer reader and
 * the version lookups work on their arguments alone. The version check and the address step write
 * to program-wide globals. One load state object links the steps: a caller stores the earlier path
 * there through the accessor, and a refused version puts it back.
 */
#include "config/BinaryConfigFile.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Nine one-digit numbers with a line feed after each make exactly 18 bytes.
constexpr qint64 kTrailerBytes = 18;
constexpr unsigned kMsgNewerVersion = 63299;

// Position is rank: versions are compared by index, never by text, so an entry put in the middle
// shifts the index of those after it.
const char *const kVersions[] = {"ver2.8",    "ver2.1.1", "ver2.9",   "ver3.0",   "ver3.04",  "ver3.04.1",
                                 "ver3.04.2", "ver3.4.4", "ver3.4.5", "ver3.4.6", "ver3.5",   "ver3.5.1",
                                 "ver3.6",    "ver3.6.2", "ver3.6.3", "ver3.6.7", "ver3.6.8", "ver3.6.9"};

BinaryConfigLoadState g_BinaryConfigLoad;

void ResetBinaryConfigLoad()
{
    // Assigning in place keeps references handed out by BinaryConfigLoad() valid across a reset.
    g_BinaryConfigLoad = BinaryConfigLoadState();
}

const bool s_reg = platform::RegisterGlobalsReset(&ResetBinaryConfigLoad);

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One "%d": blanks, an optional sign and at least one digit. False (pos unchanged) when there is no number.
// A number beyond the range of int is no number either.
bool ScanInt(const QByteArray &text, qsizetype &pos, int *value)
{
    qsizetype p = pos;
    while (p < text.size() && IsSpace(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        negative = text[p++] == '-';
    const qsizetype digits = p;
    qint64 v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        v = v * 10 + (text[p++] - '0');
        // Testing after each digit keeps v small enough that the next multiplication cannot
        // overflow. The one value allowed above INT32_MAX is the magnitude of -2147483648; without
        // a minus sign the test below refuses it.
        if (v > qint64(INT32_MAX) + 1)
            return false;
    }
    if (p == digits || (!negative && v > INT32_MAX))
        return false;
    *value = int(negative ? -v : v);
    pos = p;
    return true;
}

} // namespace

bool ReadBinaryConfigTrailer(QIODevice *file, BinaryConfigTrailer *trailer)
{
    *trailer = BinaryConfigTrailer();
    const qint64 size = file->size();
    // A failed seek counts as no trailer: the result is true with zero sections.
    if (!file->seek(std::max<qint64>(0, size - kTrailerBytes)))
        return true;
    const QByteArray text = file->read(kTrailerBytes);
    qsizetype pos = 0;
    // Slot 0 is the section count and the rest are the kinds. Starting from zeros gives the slots
    // after an early break their value.
    int values[1 + BinaryConfigTrailer::kMaxSections] = {};
    for (int &v : values) {
        if (!ScanInt(text, pos, &v))
            break;
        // The line feed after the number (any blanks, as the format reads them).
        while (pos < text.size() && IsSpace(text[pos]))
            ++pos;
    }
    // Checked before anything is stored, so a refused trailer keeps its defaults.
    if (values[0] < 0 || values[0] > BinaryConfigTrailer::kMaxSections)
        return false;
    trailer->nSections = values[0];
    for (int i = 0; i < BinaryConfigTrailer::kMaxSections; ++i)
        trailer->aKinds[i] = values[1 + i];
    return true;
}

int BinaryConfigVersionIndex(const QString &version)
{
    for (int i = 0; i < int(std::size(kVersions)); ++i)
        if (version == QLatin1String(kVersions[i]))
            return i;
    return -1;
}

bool IsBinaryConfigVersionFrom(const QString &version, const char *first)
{
    const int index = BinaryConfigVersionIndex(version);
    const int from = BinaryConfigVersionIndex(QString::fromLatin1(first));
    // Both lookups must succeed, otherwise a first of -1 would let every known version pass.
    // "ver3.04" from "ver3.0" compares 4 with 3 and holds.
    return index >= 0 && from >= 0 && index >= from;
}

BinaryConfigLoadState &BinaryConfigLoad()
{
    return g_BinaryConfigLoad;
}

bool CheckBinaryConfigVersion(const QString &version)
{
    BinaryConfigLoadState &state = g_BinaryConfigLoad;
    // Stored ahead of the check, so a refused version stays here too.
    COzmGlobalsMgr::GetInstance()->m_strConfigVersion = version;
    if (BinaryConfigVersionIndex(version) >= 0) {
        state.bVersionAccepted = 1;
        TheApp().m_bConfigVersionKnown = 1;
        return true;
    }
    if (state.bPreviousPathKept != 0) {
        // Clearing the flag makes the kept path good for one restore only.
        state.bPreviousPathKept = 0;
        g_pszConfigFilePath = state.strPreviousConfigPath;
    }
    platform::MessageService::ShowId(kMsgNewerVersion, platform::MsgOk);
    TheApp().m_bLoadingConfiguration = 0;
    TheApp().m_bConfigVersionKnown = 0; // start-up then only installs the hot keys and connects
    state.bVersionAccepted = 0;
    return false;
}

void ApplyBinaryConfigDeviceAddress(const QString &configPath, const DeviceAddress &fromFile)
{
    DeviceAddress a = fromFile;
    if (configPath.right(13).toUpper() == g_strReservedConfigFile.toUpper()) {
        const platform::PrivateProfile ini = AppIni();
        const QString section = QStringLiteral("TCPIPADD");
        a.nIp1 = ReadAddressPart(ini, section, QStringLiteral("IP1"), 192);
        a.nIp2 = ReadAddressPart(ini, section, QStringLiteral("IP2"), 168);
        a.nIp3 = ReadAddressPart(ini, section, QStringLiteral("IP3"), 1);
        a.nIp4 = ReadAddressPart(ini, section, QStringLiteral("IP4"), 1);
        a.nPort = uint32_t(ini.GetInt(section, QStringLiteral("PORT"), 7000));
    }
    // The address is held twice, in these globals and in the data store, and both must change
    // together.
    g_anDeviceAddress[0] = a.nIp1;
    g_anDeviceAddress[1] = a.nIp2;
    g_anDeviceAddress[2] = a.nIp3;
    g_anDeviceAddress[3] = a.nIp4;
    g_nDevicePort = a.nPort;
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress = a;
}
