// The HardwareConfiguration element: the device address and, per channel, presence, selection, module name,
// user name and bit rate, with the AdvancedConfiguration child of the channel's module (CAN bit timing and
// controller settings, J1850 DLC, HBCC and DCX controllers, LIN bit timing and emulation files, the IO card).
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/HardwareConfiguration.h"
#include "app/MonitoringFlags.h"

#include <cmath>

namespace {

// Saves and loads the hardware part of a configuration by copying between XML elements and
// application-wide state: the store's channel tables, the application object and a few globals.
// Each channel's common attributes are handled first, then its AdvancedConfiguration child. The
// module name decides the shape of that child: CanTablesOf picks the register tables of a CAN
// card, and other names go to a chain of branches that the writer and the reader both follow. On
// load the module name and the bit rate must therefore be stored before the advanced part is read,
// because it looks both up by channel index.
QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

// The tables of one CAN card family for a channel's module name.
struct CanTables {
    // These point at the starts of arrays inside the ChannelHwConfig that was passed in, so they
    // own nothing and are valid only as long as that object. Index them with the channel number, 0
    // to 11.
    uint32_t *btr0 = nullptr;
    uint32_t *btr1 = nullptr;
    uint8_t *outputControl = nullptr;
    uint8_t *errorLevel = nullptr;
    uint32_t *transceiver = nullptr;
    double *rate = nullptr; // the family's bit-rate table the reader copies the channel rate into, or null
    // The three flags say which optional attributes WriteCanBitTiming adds for the family. The
    // reader does not consult them and takes whichever of these attributes are there.
    bool bTermination = false;
    bool bLoadResistance = false;
    bool bSjaMode = false;
};

// Looks the module up by its exact name and fills t with the matching tables. For a name that is
// not in the list it returns false and leaves t as it was, which the callers use to tell CAN cards
// from the others.
bool CanTablesOf(const QString &module, ChannelHwConfig &hw, CanTables *t)
{
    // One row maps a module name to positions in the pointer arrays built below. For example
    // "Single Wire CAN" has table 6 and rate 1, so it gets abBtr0_NewSw, abBtr1_NewSw and
    // adBitRateSw, with the SJA registers and the load resistance and mode attributes.
    struct Row {
        const char *name;
        int table; // 0 82527, 1 82527 SW/FT, 2 SJA1000, 3 SJA1000 SW, 4 SJA1000 FT, 5 dual wire, 6 single wire, 7 FT
        bool sja;  // SJA1000 controller tables
        int rate;  // 0 none, 1 single wire, 2 dual wire, 3 fault tolerant
        bool term, load, mode;
    };
    // Two names may share a table: "CAN-FD" uses the dual wire tables and rates, and both 82527SW
    // and 82527FT use table 1, differing only in their flags.
    static const Row kRows[] = {
        {"VX-CAN-82527SW", 1, false, 0, false, true, false}, {"VX-CAN-82527FT", 1, false, 0, true, false, false},
        {"VX-CAN-82527", 0, false, 0, false, false, false},  {"VX-CAN-SJA1000SW", 3, true, 0, false, true, true},
        {"VX-CAN-SJA1000", 2, true, 0, false, false, true},  {"VX-CAN-SJA1000FT", 4, true, 0, true, false, true},
        {"Single Wire CAN", 6, true, 1, false, true, true},  {"Dual Wire CAN", 5, true, 2, false, false, true},
        {"CAN-FD", 5, true, 2, false, false, true},          {"Fault Tolerant CAN", 7, true, 3, true, false, true},
    };
    for (const Row &r : kRows) {
        // The whole name is compared, case included, so "VX-CAN-82527" does not catch
        // "VX-CAN-82527SW" and the order of the rows does not matter.
        if (module != QLatin1String(r.name))
            continue;
        // The order here is the numbering of Row::table, and b1 and b0 must keep the same order,
        // or a channel would get BTR0 from one family and BTR1 from another.
        uint32_t *b0[8] = {hw.abBtr0_82527, hw.abBtr0_82527Sw, hw.abBtr0_Sja,   hw.abBtr0_SjaSw,
                           hw.abBtr0_SjaFt, hw.abBtr0_NewDw,   hw.abBtr0_NewSw, hw.abBtr0_NewFt};
        uint32_t *b1[8] = {hw.abBtr1_82527, hw.abBtr1_82527Sw, hw.abBtr1_Sja,   hw.abBtr1_SjaSw,
                           hw.abBtr1_SjaFt, hw.abBtr1_NewDw,   hw.abBtr1_NewSw, hw.abBtr1_NewFt};
        // Entry 0 is null for the families without a bit-rate table of their own;
        // ReadAdvancedConfiguration tests for it before it copies the rate.
        double *rates[4] = {nullptr, hw.adBitRateSw, hw.adBitRateNewDw, hw.adBitRateFt};
        t->btr0 = b0[r.table];
        t->btr1 = b1[r.table];
        t->outputControl = r.sja ? hw.abSjaOpCtrlReg : hw.abCanOpCtrlReg;
        t->errorLevel = r.sja ? hw.abSjaErrRepLev : hw.abCanErrRepLev;
        t->transceiver = r.sja ? hw.abSjaIntTrsci : hw.abCanIntTrsci;
        t->rate = rates[r.rate];
        t->bTermination = r.term;
        t->bLoadResistance = r.load;
        t->bSjaMode = r.mode;
        return true;
    }
    return false;
}

bool IsLinModule(const QString &m)
{
    return m == QLatin1String("VX-LIN-08") || m == QLatin1String("VX-LIN-02") || m == QLatin1String("LIN");
}

// A subset of IsLinModule: "VX-LIN-08" has the two timing registers saved but no monitor mode,
// description file or schedule.
bool IsLinEmulationModule(const QString &m)
{
    return m == QLatin1String("VX-LIN-02") || m == QLatin1String("LIN");
}

// The position in this list is the value held in abHbccBusRateIndex, and the texts are what a
// saved configuration contains. Changing a text makes the reader miss it in older configurations;
// changing the order gives a stored index another rate.
const char *const kHbccRates[4] = {"10.4(Kbps)", "20.8(Kbps)", "41.6(Kbps)", "83.2(Kbps)"};

// A length attribute of a DCX byte list, a 16-bit field: the tables hold ten bytes.
uint16_t BoundedLength(const QString &text)
{
    // The cut to ten comes after the range parse, so a length of 12 is read as 10 and the byte
    // list that follows cannot run past its table.
    return uint16_t(std::min<int64_t>(ParseXmlValueIn(text, 0, 0xFFFF), 10));
}

} // namespace

void CXMLSaveLoad::ParseIpAddressText(const QString &text, uint32_t parts[4])
{
    // The address rule of every reader: a text that is not four numbers from 0 to 255 keeps its faulty parts as no
    // parts, so that the connection refuses it instead of reaching 0.0.0.0 (this machine) or another address.
    ParseDeviceAddressText(text, parts);
}

// Writes all twelve channels, also those that are not present, so that each index has its element
// with names and settings.
void CXMLSaveLoad::WriteHardwareConfiguration()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Nothing is changed in the store through this reference; the selection and the module names
    // come from the application object, the channel names from a global.
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    const CTavorlinApp &app = TheApp();
    const DeviceAddress &a = store->m_DeviceAddress;
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("HardwareConfiguration"));
    U::SetAttribute(e, S("IpAddress"),
                    QString::asprintf("%d.%d.%d.%d", int(a.nIp1), int(a.nIp2), int(a.nIp3), int(a.nIp4)));
    U::SetAttribute(e, S("PortVal"), QString::asprintf("%d", int(a.nPort)));
    XmlNode channels = m_XmlUtility.AddChildElement(e, S("ChannelConfiguration"));
    for (int i = 0; i < 12; ++i) {
        XmlNode c = m_XmlUtility.AddChildElement(channels, S("Channel"));
        U::SetAttribute(c, S("index"), FormatXmlInt(i));
        // Bit i of the mask stands for channel i: a mask of 0x005 means that channels 0 and 2 are
        // present.
        const bool present = (hw.nChannelPresentMask & (1u << i)) != 0;
        U::SetAttribute(c, S("ChannelAvailable"), FormatXmlBool(present ? 1 : 0));
        // A channel that is not present is saved as not selected, even if its selection flag is
        // still set in the application.
        U::SetAttribute(c, S("ChannelSelected"), FormatXmlBool(present && app.m_anChannelConfig[i] != 0 ? 1 : 0));
        U::SetAttribute(c, S("ModuleName"), app.m_astrCardTypeName[i]);
        U::SetAttribute(c, S("ChannelName"), g_astrChannelNames[i]);
        U::SetAttribute(c, S("ChannelBaudRate"), FormatXmlDouble(hw.adBitRate[i]));
        WriteAdvancedConfiguration(c, i);
    }
}

// Without the HardwareConfiguration element nothing changes. With it but without
// ChannelConfiguration, the address and port are taken over and the channel settings and both
// masks stay as they were.
void CXMLSaveLoad::ReadHardwareConfiguration()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("HardwareConfiguration"));
    if (e.empty())
        return;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();

    uint32_t parts[4] = {};
    ParseIpAddressText(U::GetAttribute(e, S("IpAddress")), parts);
    DeviceAddress &a = store->m_DeviceAddress;
    a.nIp1 = parts[0];
    a.nIp2 = parts[1];
    a.nIp3 = parts[2];
    a.nIp4 = parts[3];
    a.nPort = ParseXmlValue(U::GetAttribute(e, S("PortVal")), XVT_INT);
    // The address is held in three places, the store, the globals and the application's connect
    // address, and all three must get the same values here. The port goes into the fifth slot of
    // the connect address.
    for (int p = 0; p < 4; ++p) {
        g_anDeviceAddress[p] = parts[p];
        app.m_DeviceConnectAddress[p] = parts[p];
    }
    g_nDevicePort = a.nPort;
    app.m_DeviceConnectAddress[4] = a.nPort;

    const XmlNode channels = U::FindChildElement(e, S("ChannelConfiguration"));
    if (channels.empty())
        return;
    // The mask is built anew rather than merged with the old one: a channel with no element in the
    // configuration ends up not present, though its name, rate and selection flag keep their
    // earlier values.
    uint32_t present = 0;
    for (XmlNode c = U::GetFirstChild(channels); !c.empty(); c = U::GetNextSibling(c)) {
        // The index is taken first, wherever it stands among the attributes. The document check refuses a
        // repeated attribute and an index that is no whole number or lies beyond the twelve channels; an element
        // whose index is still outside them is not read.
        int index = 0;
        if (ReadElementKey(c, "index", 12, &index) != KeyRead::Slot)
            continue;
        QStringList names, values;
        U::GetAllAttributes(c, names, values);
        for (int k = 0; k < names.size(); ++k) {
            const QString &n = names[k];
            const QString &v = values[k];
            if (n == QLatin1String("ChannelAvailable")) {
                // Only the exact text "true" sets the bit; any other text leaves it as it is.
                if (v == QLatin1String("true"))
                    present |= 1u << index;
            } else if (n == QLatin1String("ChannelSelected"))
                app.m_anChannelConfig[index] = v == QLatin1String("true") ? 1 : 0;
            else if (n == QLatin1String("ModuleName"))
                app.m_astrCardTypeName[index] = v;
            else if (n == QLatin1String("ChannelName"))
                g_astrChannelNames[index] = v;
            else if (n == QLatin1String("ChannelBaudRate"))
                hw.adBitRate[index] = double(ParseXmlFloat(v));
        }
        // This has to wait until the attribute loop is done: attributes may come in any order, and
        // the advanced part needs the ModuleName and ChannelBaudRate just stored.
        ReadAdvancedConfiguration(c, index);
    }
    hw.nChannelPresentMask = present;
    // The channel mask holds the channels that are both present and selected. With 0, 1 and 2
    // present and only 0 and 2 selected, present is 0x7 and enabled becomes 0x5.
    uint32_t enabled = 0;
    for (int bit = 11; bit >= 0; --bit)
        if ((present & (1u << bit)) != 0 && app.m_anChannelConfig[bit] != 0)
            enabled |= 1u << bit;
    app.m_nChannelMask = enabled;
}

// The AdvancedConfiguration element is added for any module name; for one that neither CanTablesOf
// nor WriteOtherAdvanced knows it stays without attributes.
void CXMLSaveLoad::WriteAdvancedConfiguration(XmlNode channel, int index)
{
    XmlNode adv = m_XmlUtility.AddChildElement(channel, S("AdvancedConfiguration"));
    const QString module = TheApp().m_astrCardTypeName[index];
    // Not const, because CanTablesOf hands out writable pointers into it; this path only reads
    // through them.
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CanTables t;
    if (CanTablesOf(module, hw, &t))
        WriteCanBitTiming(adv, index, t.btr0[index], t.btr1[index], t.outputControl[index], t.errorLevel[index],
                          t.transceiver[index], module);
    else
        WriteOtherAdvanced(adv, index, module);
}

// A channel without an AdvancedConfiguration child keeps its earlier advanced settings, and its
// rate is then not copied into the family's rate table either.
void CXMLSaveLoad::ReadAdvancedConfiguration(XmlNode channel, int index)
{
    const XmlNode adv = U::FindChildElement(channel, S("AdvancedConfiguration"));
    if (adv.empty())
        return;
    const QString module = TheApp().m_astrCardTypeName[index];
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CanTables t;
    if (CanTablesOf(module, hw, &t)) {
        ReadCanBitTiming(adv, index, t.btr0, t.btr1, t.outputControl, t.errorLevel, t.transceiver);
        // The element of a CAN channel has no rate of its own, so the family table is brought in
        // line with the channel's ChannelBaudRate here.
        if (t.rate != nullptr)
            t.rate[index] = hw.adBitRate[index];
    } else {
        ReadOtherAdvanced(adv, index, module);
    }
}

// Takes the register values of one channel, whereas ReadCanBitTiming takes whole tables and
// indexes them itself.
void CXMLSaveLoad::WriteCanBitTiming(XmlNode adv, int channel, uint32_t btr0, uint32_t btr1, uint8_t outputControl,
                                     uint8_t errorLevel, uint32_t transceiver, const QString &module)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CanTables t;
    // The second lookup by module name is only for the three optional-attribute flags; the values
    // come in as arguments.
    CanTablesOf(module, store->m_ChannelHwConfig, &t);
    uint32_t fields[5] = {};
    TheApp().GetBitTimingFields(channel, &fields[0], &fields[1], &fields[2], &fields[3], &fields[4]);
    U::SetAttribute(adv, S("BTR0"), FormatXmlInt(int32_t(btr0), true));
    U::SetAttribute(adv, S("BTR1"), FormatXmlInt(int32_t(btr1), true));
    // The k-th name is written with the k-th element of fields, so this order has to match the
    // order of the arguments to GetBitTimingFields above.
    static const char *const kFields[5] = {"SEG1", "SEG2", "BRP", "SJW", "SAMP"};
    for (int k = 0; k < 5; ++k)
        U::SetAttribute(adv, S(kFields[k]), FormatXmlInt(int32_t(fields[k]), true));
    // Base is saved as a setting of its own and does not affect the register texts, which are
    // hexadecimal with either value.
    U::SetAttribute(adv, S("Base"), hw.abBtrHexBase[channel] != 0 ? S("Hex") : S("Dec"));
    U::SetAttribute(adv, S("Protocol"), store->m_abJ1939Channel[channel] == 0 ? S("CAN-EXT") : S("J1939"));
    U::SetAttribute(adv, S("OutPutControlRegister"), FormatXmlInt(outputControl, true));
    U::SetAttribute(adv, S("ErrorReportingLevel"), FormatXmlInt(errorLevel));
    U::SetAttribute(adv, S("TransceiverSelection"), FormatXmlInt(int32_t(transceiver)));
    if (t.bTermination)
        U::SetAttribute(adv, S("Termination"), FormatXmlInt(int32_t(hw.abSjaTrm[channel])));
    if (t.bLoadResistance)
        U::SetAttribute(adv, S("TurnsOnLoadResistance"), FormatXmlBool(hw.abLoadResistance[channel]));
    if (t.bSjaMode)
        U::SetAttribute(adv, S("SJA100ConfigurationMode"), FormatXmlUChar(hw.abSjaMode[channel]));
}

// Walks the attributes that are there instead of asking for each by name, so an absent attribute
// leaves its setting unchanged and an unknown one is passed over. No branch depends on another, so
// their order in the element does not matter.
void CXMLSaveLoad::ReadCanBitTiming(XmlNode adv, int channel, uint32_t *btr0, uint32_t *btr1, uint8_t *outputControl,
                                    uint8_t *errorLevel, uint32_t *transceiver)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    QStringList names, values;
    U::GetAllAttributes(adv, names, values);
    CTavorlinApp &app = TheApp();
    auto hex = [](const QString &v) { return ParseXmlValue(v, XVT_INT, true); };
    for (int k = 0; k < names.size(); ++k) {
        const QString &n = names[k];
        const QString &v = values[k];
        if (n == QLatin1String("BTR0"))
            btr0[channel] = hex(v);
        else if (n == QLatin1String("BTR1"))
            btr1[channel] = hex(v);
        else if (n == QLatin1String("Base"))
            hw.abBtrHexBase[channel] = v == QLatin1String("Hex") ? 1 : 0;
        else if (n == QLatin1String("Protocol")) {
            // Any text but "CAN-EXT" counts as J1939. For channel 3 that sets the flag to 1 and
            // bit 0x8 in the mask; "CAN-EXT" clears both, leaving the bits of the other channels
            // alone.
            const bool j1939 = v != QLatin1String("CAN-EXT");
            store->m_abJ1939Channel[channel] = j1939 ? 1 : 0;
            // The mask follows the flag both ways, so a channel switched back to plain extended CAN loses its bit.
            if (j1939)
                store->m_nJ1939ChannelMask |= 1u << channel;
            else
                store->m_nJ1939ChannelMask &= ~(1u << channel);
        } else if (n == QLatin1String("OutPutControlRegister"))
            outputControl[channel] = uint8_t(hex(v));
        else if (n == QLatin1String("ErrorReportingLevel"))
            errorLevel[channel] = uint8_t(hex(v));
        else if (n == QLatin1String("TransceiverSelection"))
            transceiver[channel] = hex(v);
        else if (n == QLatin1String("Termination"))
            hw.abSjaTrm[channel] = hex(v);
        else if (n == QLatin1String("TurnsOnLoadResistance"))
            hw.abLoadResistance[channel] = ParseXmlValue(v, XVT_BOOL);
        else if (n == QLatin1String("SJA100ConfigurationMode"))
            hw.abSjaMode[channel] = uint8_t(hex(v));
        else if (n == QLatin1String("SEG1"))
            app.SetBitTimingSeg1(channel, v);
        else if (n == QLatin1String("SEG2"))
            app.SetBitTimingSeg2(channel, v);
        else if (n == QLatin1String("BRP"))
            app.SetBitTimingBrp(channel, v);
        else if (n == QLatin1String("SJW"))
            app.SetBitTimingSjw(channel, v);
        else if (n == QLatin1String("SAMP"))
            app.SetBitTimingSamp(channel, v);
    }
}

// Each branch has its counterpart in ReadOtherAdvanced, tied to it by the module name, the
// attribute names and the value texts; a change on one side needs the same change on the other.
void CXMLSaveLoad::WriteOtherAdvanced(XmlNode adv, int i, const QString &m)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    const CTavorlinApp &app = TheApp();
    // Only header mode 1 is saved as 1H; any other value is saved as 3H and so comes back as 3.
    auto j1850Protocol = [](uint32_t header) { return header == 1 ? S("J1850 - 1H (VPWM)") : S("J1850 - 3H (VPWM)"); };
    // The two-rate cards' rate index; a rate code that names neither entry (the settings file's controller code
    // of a channel never configured) is saved as the rate the channel shows, so that the load gives it back.
    auto twoRates = [&](uint32_t index) {
        // Index 1 is the fast rate and 0 the slow one; for other codes the channel rate decides. A
        // code of 5 with a rate of 41.6 gives "41.6 kbps", with 10.4 it gives "10.4 kbps". The
        // tolerance of 0.05 is needed because 41.6 has no exact binary form.
        const bool fast = index == 1 || (index != 0 && std::abs(hw.adBitRate[i] - 41.6) < 0.05);
        return fast ? S("41.6 kbps") : S("10.4 kbps");
    };
    if (m == QLatin1String("VN-BDLC") || m == QLatin1String("VX-DLC")) {
        U::SetAttribute(adv, S("BusRate"), twoRates(hw.abDlcBusRateIndex[i]));
        U::SetAttribute(adv, S("Protocol"), j1850Protocol(store->m_anVpwmHeaderMode[i]));
    } else if (IsLinModule(m)) {
        U::SetAttribute(adv, S("BTR0"), FormatXmlInt(int32_t(hw.abBtr0_Lin[i]), true));
        U::SetAttribute(adv, S("BTR1"), FormatXmlInt(int32_t(hw.abBtr1_Lin[i]), true));
        if (IsLinEmulationModule(m)) {
            U::SetAttribute(adv, S("MonitorMode"), hw.abLinMode[i] == 0 ? S("Normal") : S("Emulation"));
            U::SetAttribute(adv, S("LDFFile"), app.m_aLinEmulation[i].LDFFile);
            U::SetAttribute(adv, S("Schedule"), app.m_aLinEmulation[i].SelectedSchedule);
        }
    } else if (m == QLatin1String("VX-HBCC")) {
        const uint32_t rate = hw.abHbccBusRateIndex[i];
        // The check keeps an index of 4 or more from reading past the four texts. Such an index is
        // saved as an empty BusRate, which matches no entry on load and leaves the index then in
        // force.
        U::SetAttribute(adv, S("BusRate"), rate < 4 ? S(kHbccRates[rate]) : QString());
        U::SetAttribute(adv, S("ChannelMode"), hw.abHbccMode[i] == 1 ? S("Node") : S("Monitor"));
        U::SetAttribute(adv, S("NodeId"), FormatXmlInt(int32_t(hw.abHbccNodeId[i]), true));
        XmlNode ids = m_XmlUtility.AddChildElement(adv, S("FunctionalId"));
        // The stored count is capped at the 16 entries of the table, so a larger count does not
        // lead to reading beyond the channel's row.
        for (uint32_t k = 0; k < std::min<uint32_t>(hw.abHbccFuncIdCnt[i], 16); ++k)
            U::SetAttribute(m_XmlUtility.AddChildElement(ids, S("Record")), S("Id"),
                            FormatXmlInt(int32_t(hw.aanHbccFunctionalId[i][k]), true));
        XmlNode reads = m_XmlUtility.AddChildElement(adv, S("FunctionalRead"));
        for (uint32_t k = 0; k < std::min<uint32_t>(hw.abHbccFuncReadIdCnt[i], 16); ++k) {
            XmlNode r = m_XmlUtility.AddChildElement(reads, S("Record"));
            U::SetAttribute(r, S("Id"), FormatXmlInt(int32_t(hw.aanHbccFunctionalReadId[i][k]), true));
            U::SetAttribute(r, S("Data"), FormatXmlInt(int32_t(hw.aanHbccFunctionalReadData[i][k]), true));
        }
    } else if (m == QLatin1String("VX-DCX")) {
        U::SetAttribute(adv, S("BusRate"), twoRates(hw.abDcxBusRateIndex[i]));
        U::SetAttribute(adv, S("Protocol"), j1850Protocol(store->m_anDcxHeaderMode[i]));
        XmlNode ifr = m_XmlUtility.AddChildElement(adv, S("IFRConfiguration"));
        // The length is written as stored, but at most ten bytes follow: a length of 12 gives the
        // text "12" and ten bytes, and BoundedLength turns it into 10 on load.
        auto list = [&](const char *lenName, const char *dataName, uint16_t len, const uint8_t *bytes) {
            const int n = std::min<int>(len, 10);
            U::SetAttribute(ifr, S(lenName), QString::asprintf("%d", int(len)));
            U::SetAttribute(ifr, S(dataName), FormatXmlByteList(bytes, n));
        };
        U::SetAttribute(ifr, S("IFRConfigured"), FormatXmlBool(hw.abIfrConfigured[i]));
        list("IFRFilterDataLength", "IFRFilterData", hw.awIfrFilterDataLength[i], hw.aabIfrFilterData[i]);
        list("IFRFilterMaskLength", "IFRFilterMask", hw.awIfrFilterMaskLength[i], hw.aabIfrFilterMask[i]);
        list("IFRDataLength", "IFRData", hw.awIfrDataLength[i], hw.aabIfrData[i]);
        U::SetAttribute(ifr, S("MessageLength"), QString::asprintf("%d", int(hw.awMessageLength[i])));
        U::SetAttribute(ifr, S("NormalizationBit"), FormatXmlBool(hw.awNormalisationBit[i]));
    } else if (m == QLatin1String("VX_IO_DIG-PIC")) {
        // These settings are not kept per channel. If two channels have this module, both elements
        // carry the same values, and on load the channel read last determines them.
        U::SetAttribute(adv, S("Dig1Checked"), FormatXmlBool(g_bDig1Checked));
        U::SetAttribute(adv, S("Dig2Checked"), FormatXmlBool(g_bDig2Checked));
        U::SetAttribute(adv, S("IOInterval"), app.m_strIoCardBytes);
        U::SetAttribute(adv, S("IOCard"), FormatXmlBool(app.m_bIoCard));
        U::SetAttribute(adv, S("IOCombination"), FormatXmlBool(app.m_bIoCombination));
    }
}

// Unlike ReadCanBitTiming, this asks for its attributes by name, so most settings of the module
// are overwritten even when an attribute is absent.
void CXMLSaveLoad::ReadOtherAdvanced(XmlNode adv, int i, const QString &m)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    auto attr = [&](XmlNode n, const char *name) { return U::GetAttribute(n, S(name)); };
    // The counterpart of j1850Protocol: the exact 1H text gives 1 and any other text gives 3.
    auto header = [&](const char *name) { return attr(adv, name) == QLatin1String("J1850 - 1H (VPWM)") ? 1u : 3u; };
    if (m == QLatin1String("VN-BDLC") || m == QLatin1String("VX-DLC")) {
        // Only the exact text "10.4 kbps" gives index 0; any other text selects the fast rate,
        // index 1.
        hw.abDlcBusRateIndex[i] = attr(adv, "BusRate") == QLatin1String("10.4 kbps") ? 0 : 1;
        store->m_anVpwmHeaderMode[i] = header("Protocol");
    } else if (IsLinModule(m)) {
        hw.abBtr0_Lin[i] = ParseXmlValue(attr(adv, "BTR0"), XVT_INT, true);
        hw.abBtr1_Lin[i] = ParseXmlValue(attr(adv, "BTR1"), XVT_INT, true);
        if (IsLinEmulationModule(m)) {
            hw.abLinMode[i] = attr(adv, "MonitorMode") == QLatin1String("Normal") ? 0 : 1;
            // The file and the schedule are the same fields that ReadEmulationInfo fills from the
            // LIN emulation element, so where both are loaded, the one read later stands.
            app.m_aLinEmulation[i].LDFFile = attr(adv, "LDFFile");
            app.m_aLinEmulation[i].SelectedSchedule = attr(adv, "Schedule");
        }
        // The channel rate is held in kbit/s; the LIN rate in bit/s.
        if (hw.adBitRate[i] > 0.0 && hw.adBitRate[i] < 1.0e6)
            hw.anLinBaud[i] = uint32_t(std::lround(hw.adBitRate[i] * 1000.0));
    } else if (m == QLatin1String("VX-HBCC")) {
        hw.adHbccBusRate[i] = hw.adBitRate[i];
        const QString rate = attr(adv, "BusRate");
        // The matching position becomes the index. A text that matches none of the four leaves the
        // earlier index in place.
        for (uint32_t k = 0; k < 4; ++k)
            if (rate == QLatin1String(kHbccRates[k]))
                hw.abHbccBusRateIndex[i] = k;
        hw.abHbccMode[i] = attr(adv, "ChannelMode") == QLatin1String("Node") ? 1 : 0;
        hw.abHbccNodeId[i] = ParseXmlValue(attr(adv, "NodeId"), XVT_INT, true);
        uint32_t n = 0;
        // The tables hold 16 entries a channel: further records are not read.
        for (XmlNode r = U::GetFirstChild(U::FindChildElement(adv, S("FunctionalId"))); !r.empty() && n < 16;
             r = U::GetNextSibling(r))
            hw.aanHbccFunctionalId[i][n++] = ParseXmlValue(attr(r, "Id"), XVT_INT, true);
        // The count is set from the records actually read, so entries left over from an earlier,
        // longer list lie beyond it and are not used by the writer.
        hw.abHbccFuncIdCnt[i] = n;
        n = 0;
        for (XmlNode r = U::GetFirstChild(U::FindChildElement(adv, S("FunctionalRead"))); !r.empty() && n < 16;
             r = U::GetNextSibling(r)) {
            hw.aanHbccFunctionalReadId[i][n] = ParseXmlValue(attr(r, "Id"), XVT_INT, true);
            hw.aanHbccFunctionalReadData[i][n] = ParseXmlValue(attr(r, "Data"), XVT_INT, true);
            // The position moves on only after both values are stored, which keeps each Data
            // beside its Id at the same index.
            ++n;
        }
        hw.abHbccFuncReadIdCnt[i] = n;
    } else if (m == QLatin1String("VX-DCX")) {
        hw.adDcxBusRate[i] = hw.adBitRate[i];
        hw.abDcxBusRateIndex[i] = attr(adv, "BusRate") == QLatin1String("10.4 kbps") ? 0 : 1;
        store->m_anDcxHeaderMode[i] = header("Protocol");
        const XmlNode ifr = U::FindChildElement(adv, S("IFRConfiguration"));
        hw.abIfrConfigured[i] = ParseXmlValue(attr(ifr, "IFRConfigured"), XVT_BOOL);
        // Each length is read and bounded before its byte list, because it is the limit passed to
        // ParseXmlByteList for a table of ten bytes.
        hw.awIfrFilterDataLength[i] = BoundedLength(attr(ifr, "IFRFilterDataLength"));
        ParseXmlByteList(hw.aabIfrFilterData[i], attr(ifr, "IFRFilterData"), hw.awIfrFilterDataLength[i]);
        hw.awIfrFilterMaskLength[i] = BoundedLength(attr(ifr, "IFRFilterMaskLength"));
        ParseXmlByteList(hw.aabIfrFilterMask[i], attr(ifr, "IFRFilterMask"), hw.awIfrFilterMaskLength[i]);
        hw.awIfrDataLength[i] = BoundedLength(attr(ifr, "IFRDataLength"));
        ParseXmlByteList(hw.aabIfrData[i], attr(ifr, "IFRData"), hw.awIfrDataLength[i]);
        hw.awMessageLength[i] = uint16_t(ParseXmlValueIn(attr(ifr, "MessageLength"), 0, 0xFFFF));
        hw.awNormalisationBit[i] = uint16_t(ParseXmlValue(attr(ifr, "NormalizationBit"), XVT_BOOL));
    } else if (m == QLatin1String("VX_IO_DIG-PIC")) {
        g_bDig1Checked = ParseXmlValue(attr(adv, "Dig1Checked"), XVT_BOOL);
        g_bDig2Checked = ParseXmlValue(attr(adv, "Dig2Checked"), XVT_BOOL);
        app.m_strIoCardBytes = attr(adv, "IOInterval");
        app.m_bIoCard = ParseXmlValue(attr(adv, "IOCard"), XVT_BOOL);
        app.m_bIoCombination = ParseXmlValue(attr(adv, "IOCombination"), XVT_BOOL);
        // The text is kept for display and saving, and the number is split into two bytes, low
        // byte first: 1000 is 0x03E8 and gives 0xE8 and then 0x03.
        const uint16_t interval = uint16_t(ParseXmlValueIn(app.m_strIoCardBytes, 0, 0xFFFF));
        app.m_abIoCardBytes[0] = uint8_t(interval & 0xFF);
        app.m_abIoCardBytes[1] = uint8_t(interval >> 8);
    }
}

// The application's bit-timing fields from the hexadecimal texts of a channel's AdvancedConfiguration; a channel
// outside 0..11 has none.
namespace {
// Reads the text as hexadecimal, so "10" gives 16. This matches WriteCanBitTiming, which writes
// the five fields in the same form.
uint32_t BitTimingHex(const QString &text)
{
    return ParseXmlValue(text, XVT_INT, true);
}
} // namespace

// Called by ReadCanBitTiming when the attribute is found. Like the four setters below, it changes
// one field only and does not recompute BTR0 or BTR1, which are loaded from their own attributes;
// a channel without fields is ignored.
void CTavorlinApp::SetBitTimingSeg1(int channel, const QString &text)
{
    if (BitTimingFields *f = BitTimingFieldsOfChannel(channel))
        f->SEG1 = BitTimingHex(text);
}

void CTavorlinApp::SetBitTimingSeg2(int channel, const QString &text)
{
    if (BitTimingFields *f = BitTimingFieldsOfChannel(channel))
        f->SEG2 = BitTimingHex(text);
}

void CTavorlinApp::SetBitTimingBrp(int channel, const QString &text)
{
    if (BitTimingFields *f = BitTimingFieldsOfChannel(channel))
        f->BRP = BitTimingHex(text);
}

void CTavorlinApp::SetBitTimingSjw(int channel, const QString &text)
{
    if (BitTimingFields *f = BitTimingFieldsOfChannel(channel))
        f->SJW = BitTimingHex(text);
}

void CTavorlinApp::SetBitTimingSamp(int channel, const QString &text)
{
    if (BitTimingFields *f = BitTimingFieldsOfChannel(channel))
        f->SAMP = BitTimingHex(text);
}
