#include "wiring/StartupSettings.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "device/SerialSettings.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDir>

#include <cstdio>

namespace {
const QString S(const char *text)
{
    return QString::fromLatin1(text);
}

int LastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}
} // namespace

uint32_t LowBitsMask(uint32_t length)
{
    if (length == 0)
        return 0;
    if (length >= 32)
        return 0xFFFFFFFFu;
    return (1u << length) - 1u;
}

void ReadStartupFolders(const platform::PrivateProfile &ini, CTavorlinAppCore &app, const QString &installDir)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QString last = ini.GetString(S("CONFIGFILENAME"), S("CFILENAME"), S("C:\\ ")).trimmed();
    const int cut = LastSeparator(last);
    if (cut >= 0)
        last = last.left(cut);
    if (last.isEmpty())
        last = installDir;
    app.m_strLastFolder = last;
    store->m_strDefaultFolder = last;

    const QString folder = ini.GetString(S("DefaultDirectory"), S("PresentPath"), S(" "), 255).trimmed();
    store->m_strDefaultFolder = folder;
    if (!folder.isEmpty())
        app.m_strReservedConfigPath = QDir::cleanPath(folder + S("/new.tvl")).toUpper();
}

void ReadDeviceAddress(const platform::PrivateProfile &ini)
{
    DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
    // A part that is not a number from 0 to 255 stays unusable (not 0, which would be this machine): the
    // connection then says so and tries nothing until another address is set.
    a.nIp1 = ReadAddressPart(ini, S("TCP_IP"), S("IP1"), 192);
    a.nIp2 = ReadAddressPart(ini, S("TCP_IP"), S("IP2"), 168);
    a.nIp3 = ReadAddressPart(ini, S("TCP_IP"), S("IP3"), 1);
    a.nIp4 = ReadAddressPart(ini, S("TCP_IP"), S("IP4"), 1);
    a.nPort = uint32_t(ini.GetInt(S("TCP_IP"), S("PORT"), 7000));
    g_anDeviceAddress[0] = a.nIp1;
    g_anDeviceAddress[1] = a.nIp2;
    g_anDeviceAddress[2] = a.nIp3;
    g_anDeviceAddress[3] = a.nIp4;
    g_nDevicePort = a.nPort;
}

void ReadBitTimingDefaults(const platform::PrivateProfile &ini, CTavorlinAppCore &app)
{
    BitTimingDefaults &d = app.m_BitTimingDefaults;
    d.nCanDwBtr0 = ReadIniHex(ini, S("PROTO_CAN_DW"), S("BTR0"), S("80"));
    d.nCanDwBtr1 = ReadIniHex(ini, S("PROTO_CAN_DW"), S("BTR1"), S("2B"));
    d.nNewCanDwBtr0 = ReadIniHex(ini, S("PROTO_NEW_CAN_DW"), S("BTR0"), S("03"));
    d.nNewCanDwBtr1 = ReadIniHex(ini, S("PROTO_NEW_CAN_DW"), S("BTR1"), S("18"));
    d.nCanSwBtr0 = ReadIniHex(ini, S("PROTO_CAN_SW"), S("BTR0"), S("4F"));
    d.nCanSwBtr1 = ReadIniHex(ini, S("PROTO_CAN_SW"), S("BTR1"), S("1B"));
    d.nNewCanSwBtr0 = ReadIniHex(ini, S("PROTO_NEW_CAN_SW"), S("BTR0"), S("11"));
    d.nNewCanSwBtr1 = ReadIniHex(ini, S("PROTO_NEW_CAN_SW"), S("BTR1"), S("2F"));
    d.nCanFtBtr0 = ReadIniHex(ini, S("PROTO_CAN_SJAFT"), S("BTR0"), S("03"));
    d.nCanFtBtr1 = ReadIniHex(ini, S("PROTO_CAN_SJAFT"), S("BTR1"), S("1C"));
    d.nNewCanFtBtr0 = ReadIniHex(ini, S("PROTO_NEW_CAN_SJAFT"), S("BTR0"), S("0F"));
    d.nNewCanFtBtr1 = ReadIniHex(ini, S("PROTO_NEW_CAN_SJAFT"), S("BTR1"), S("18"));
    d.nHbccRate = ReadIniHex(ini, S("PROTO_J1850_HBCC"), S("BAUDRATE"), S("3"));
    d.nDlcRate = ReadIniHex(ini, S("PROTO_J1850_DLC"), S("BAUDRATE"), S("3"));
    d.nDcxRate = ReadIniHex(ini, S("PROTO_J1850_DCX"), S("BAUDRATE"), S("3"));
    d.nLinBtr0 = ReadIniHex(ini, S("PROTO_LIN"), S("BTR0"), S("b1"));
    d.nLinBtr1 = ReadIniHex(ini, S("PROTO_LIN"), S("BTR1"), S("28"));

    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    const int channels = std::clamp<int>(TheApp().m_nChannelCount, 0, kChannelCount);
    for (int c = 0; c < channels; ++c) {
        hw.abBtr0_82527[c] = d.nCanDwBtr0;
        hw.abBtr1_82527[c] = d.nCanDwBtr1;
        hw.abBtr0_82527Sw[c] = d.nCanSwBtr0;
        hw.abBtr1_82527Sw[c] = d.nCanSwBtr1;
        hw.abBtr0_Sja[c] = d.nCanDwBtr0;
        hw.abBtr1_Sja[c] = d.nCanDwBtr1;
        hw.abBtr0_SjaSw[c] = d.nCanSwBtr0;
        hw.abBtr1_SjaSw[c] = d.nCanSwBtr1;
        hw.abBtr0_SjaFt[c] = d.nCanFtBtr0;
        hw.abBtr1_SjaFt[c] = d.nCanFtBtr1;
        hw.abBtr0_NewDw[c] = d.nNewCanDwBtr0;
        hw.abBtr1_NewDw[c] = d.nNewCanDwBtr1;
        hw.abBtr0_NewSw[c] = d.nNewCanSwBtr0;
        hw.abBtr1_NewSw[c] = d.nNewCanSwBtr1;
        hw.abBtr0_NewFt[c] = d.nNewCanFtBtr0;
        hw.abBtr1_NewFt[c] = d.nNewCanFtBtr1;
        hw.abHbccBusRateIndex[c] = d.nHbccRate;
        hw.abDlcBusRateIndex[c] = d.nDlcRate;
        hw.abDcxBusRateIndex[c] = d.nDcxRate;
        hw.abBtr0_Lin[c] = d.nLinBtr0;
        hw.abBtr1_Lin[c] = d.nLinBtr1;
    }
}

namespace {
struct StandardField {
    int startBit;
    int length;
    const char *name;
};
// The J1939 identifier as the standard fixes it: priority in bits 26 to 28, the PDU format in 16 to 23, the PDU
// specific byte (the destination address of a PDU1 group) in 8 to 15, the source address in 0 to 7; with the
// reserved and data-page bits 25 and 24 the group number takes its 18 bits. A PGN 00FEF1 with priority 6 from
// source 2A is the identifier 18FEF12A.
const StandardField kJ1939Standard[] = {
    {29, 3, "Priority"}, {24, 8, "PGN"}, {16, 8, "Destination Address"}, {8, 8, "Source Address"}};
// The GMLAN 29-bit header: priority in bits 26 to 28, the parameter ID in 13 to 25, the source address in 0 to 12.
const StandardField kGmlanStandard[] = {{29, 3, "Priority"}, {26, 13, "Parameter ID"}, {13, 13, "Source Address"}};

// A settings file without the section (a new one, or one written before the layouts were kept there) takes the
// standard layout, written into it so that the user can see and change it: with no fields every composed
// identifier would be 0. A section the file holds is read as it stands.
template <size_t N>
void WriteStandardLayoutIfMissing(const platform::PrivateProfile &ini, const QString &section,
                                  const StandardField (&fields)[N])
{
    if (!ini.GetSectionKeys(section).isEmpty())
        return;
    platform::ProfileWriteBatch batch(ini.path());
    ini.WriteString(section, S("TotSubSection"), QString::number(N));
    ini.WriteString(section, S("Type"), S("1"));
    for (size_t i = 0; i < N; ++i) {
        ini.WriteString(section, S("StartBit%1").arg(i), QString::number(fields[i].startBit));
        ini.WriteString(section, S("Length%1").arg(i), QString::number(fields[i].length));
        ini.WriteString(section, S("Name%1").arg(i), QString::fromLatin1(fields[i].name));
    }
    batch.Commit();
}

// The layout from a section that is missing even after the write (a settings file that cannot be written).
template <size_t N>
void UseStandardLayout(IdFieldLayout &l, const StandardField (&fields)[N])
{
    l.nFieldCount = uint32_t(N);
    l.nType = 1;
    for (size_t i = 0; i < N; ++i) {
        l.anStartBit[i] = uint32_t(fields[i].startBit);
        l.anLength[i] = uint32_t(fields[i].length);
        l.astrName[i] = QString::fromLatin1(fields[i].name);
    }
}

// maxLength < 0: the lengths as written.
void ReadLayout(const platform::PrivateProfile &ini, const QString &section, int defaultCount, IdFieldLayout &l,
                int maxLength = -1)
{
    const int count = ini.GetInt(section, S("TotSubSection"), defaultCount);
    l.nFieldCount = uint32_t(std::clamp(count, 0, 4));
    l.nType = uint32_t(ini.GetInt(section, S("Type"), 1));
    for (uint32_t i = 0; i < l.nFieldCount; ++i) {
        l.anStartBit[i] = uint32_t(ini.GetInt(section, S("StartBit%1").arg(i), 0));
        const int length = ini.GetInt(section, S("Length%1").arg(i), 0);
        l.anLength[i] = uint32_t(maxLength < 0 ? length : std::clamp(length, 0, maxLength));
        l.astrName[i] = ini.GetString(section, S("Name%1").arg(i), S("3"), 255);
    }
}
} // namespace

void ReadIdLayouts(const platform::PrivateProfile &ini)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString j1939 = S("PROTOCOL_J1939");
    const QString gmlan = S("PROTOCOL_GMLAN");
    WriteStandardLayoutIfMissing(ini, j1939, kJ1939Standard);
    WriteStandardLayoutIfMissing(ini, gmlan, kGmlanStandard);
    if (ini.GetSectionKeys(j1939).isEmpty())
        UseStandardLayout(store->m_J1939IdLayout, kJ1939Standard);
    else
        ReadLayout(ini, j1939, 4, store->m_J1939IdLayout);
    IdFieldLayout &gm = store->m_GmlanIdLayout;
    // A GMLAN field lies inside the 29 bits of an extended identifier; a longer one (or a negative length, read as
    // a huge one) made the field line zero-pad its value to hundreds of millions of digits.
    if (ini.GetSectionKeys(gmlan).isEmpty())
        UseStandardLayout(gm, kGmlanStandard);
    else
        ReadLayout(ini, gmlan, 0, gm, 29);
    if (gm.nFieldCount >= 1 && gm.nFieldCount <= 4) {
        for (uint32_t i = 0; i < gm.nFieldCount; ++i)
            gm.anMask[i] = LowBitsMask(gm.anLength[i]);
    }
    J1850IdLayout &j = store->m_J1850IdLayout;
    j.nType = uint32_t(ini.GetInt(S("PROTOCOL_J1850_3H"), S("Type"), 1));
    j.nFieldCount = uint32_t(ini.GetInt(S("PROTOCOL_J1850_3H"), S("TotSubSection"), 3));
    j.astrName[0] = ini.GetString(S("PROTOCOL_J1850_3H"), S("Priority"), S("P / T "), 255);
    j.astrName[1] = ini.GetString(S("PROTOCOL_J1850_3H"), S("Target"), S("Trg"), 255);
    j.astrName[2] = ini.GetString(S("PROTOCOL_J1850_3H"), S("Source"), S("Src"), 255);
    BdlcCardCodes &b = store->m_BdlcCardCodes;
    b.nType = uint32_t(ini.GetInt(S("PROTOCOL_FO_BDLC"), S("Type"), 3));
    b.nSubType1 = uint32_t(ini.GetInt(S("PROTOCOL_FO_BDLC"), S("SubType1"), 3));
    b.nSubType2 = uint32_t(ini.GetInt(S("PROTOCOL_FO_BDLC"), S("SubType2"), 5));
    b.nCardCode1 = (b.nType << 4) | b.nSubType1;
    b.nCardCode2 = (b.nType << 4) | b.nSubType2;
}

void ReadModes(const platform::PrivateProfile &ini, CTavorlinAppCore &app)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bGmMode = uint32_t(ini.GetInt(S("GMNONGM"), S("GM"), 1));
    app.m_bGmModeNextStart = store->m_bGmMode;
    IdFieldLayout &j = store->m_J1939IdLayout;
    for (int i = 0; i < 4; ++i)
        j.anMask[i] = LowBitsMask(j.anLength[i]);
    g_bSchedulerCriticalTft = uint32_t(ini.GetInt(S("SCHEDULETFT"), S("CRITICAL"), 1));
    g_bSchedulerCriticalUcs = uint32_t(ini.GetInt(S("SCHEDULEUCS"), S("CRITICAL"), 0));
}

void ReadSerialSettings(const platform::PrivateProfile &ini)
{
    SerialSettings &s = g_SerialSettings;
    s.nPort = SerialPortOfComText(ini.GetString(S("SERIALCONFIG"), S("PORT"), S("COM1"), 20));
    // A rate or a bit count that is no whole number is read as a missing one: the default.
    s.nBaudRate = uint32_t(IniWholeOr(ini.GetString(S("SERIALCONFIG"), S("BAUDRATE"), S("9600"), 20), 0, UINT32_MAX, 9600));
    s.nDataBits = uint32_t(IniWholeOr(ini.GetString(S("SERIALCONFIG"), S("DATABITS"), S("8"), 20), 0, UINT32_MAX, 8));
    float stop = 0.0f;
    const QByteArray stopText = ini.GetString(S("SERIALCONFIG"), S("STOPBITS"), S("1"), 20).toLatin1();
    if (std::sscanf(stopText.constData(), "%f", &stop) == 1)
        s.fStopBits = stop;
    const QString parity = ini.GetString(S("SERIALCONFIG"), S("PARITY"), S("None"), 20);
    s.cParity = parity.isEmpty() ? '\0' : char(parity.at(0).toLatin1());
    s.strFlowControl = ini.GetString(S("SERIALCONFIG"), S("FLOW"), S("Hardware"), 20);
}
