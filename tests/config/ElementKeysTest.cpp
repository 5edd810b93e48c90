// The keys of the configuration's repeated elements: every list's index is taken by its name wherever it stands
// among the attributes, and one that is no whole number refuses the document with the damaged-file message naming
// the element and the value; a whole number outside the slots is refused for the hardware channels and not read
// elsewhere.
#include "ConfigTestSupport.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "config/XmlElementKeys.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/ResString.h"

#include <cstring>

namespace {

using config_test::LoadBytes;

QByteArray Replace(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

// One keyed list of the template, its element given the key value %1.
struct KeyedList {
    const char *name;
    const char *path; // as the refusal names the element
    int last;         // the last slot
    const char *from;
    const char *to;
};

const KeyedList kLists[] = {
    {"hardware channel", "Configuration/HardwareConfiguration/ChannelConfiguration/Channel", 11,
     "<Channel index=\"1\" ChannelAvailable=\"false\" ChannelSelected=",
     "<Channel ChannelAvailable=\"false\" index=\"%1\" ChannelSelected="},
    {"trigger", "Configuration/TriggerConfiguration/ConfiguredTrigger/Trigger", 9, "<ConfiguredTrigger />",
     "<ConfiguredTrigger><Trigger TriggerName=\"t\" index=\"%1\" TriggerType=\"3\"/></ConfiguredTrigger>"},
    {"database channel", "Database/AssociateDatabase/Channel", 11, "<Channel index=\"1\" DBAssociatedChk=\"false\"",
     "<Channel DBAssociatedChk=\"false\" index=\"%1\""},
    {"statistics channel", "Display/StatisticsGraph/ChannelSettings/Channel", 11, "<Channel index=\"1\" Color=",
     "<Channel index=\"%1\" Color="},
    {"signal graph", "Display/SignalGraph/Graph", 3, "<Graph index=\"1\" ", "<Graph index=\"%1\" "},
    {"graph signal", "Display/SignalGraph/Graph/ConfiguredSignals/Signal", 4,
     "<Graph index=\"0\" SignalGraphConfigured=\"false\" SignalGraphOpened=\"false\" SignalGraphFlags=\"0\" />",
     "<Graph index=\"0\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"false\" SignalGraphFlags=\"0\">"
     "<ConfiguredSignals NoOfSignals=\"1\"><Signal SignalName=\"S\" index=\"%1\"/></ConfiguredSignals></Graph>"},
    {"LIN channel", "Display/LINEmulationView/EmulationInfo/Channel", 11, "<Channel index=\"1\" EmulationConfigured=",
     "<Channel index=\"%1\" EmulationConfigured="},
    {"LIN node", "Display/LINEmulationView/EmulationInfo/Channel/EmulationConfiguration/Node", 15,
     "<EmulationConfiguration />", "<EmulationConfiguration><Node NodeName=\"N\" index=\"%1\"/></EmulationConfiguration>"},
    {"database signals channel", "Display/SignalMonitor/DatabaseSignals/Channel", 11,
     "SignalsConfiguredWithSigMonClosed=\"false\" />",
     "SignalsConfiguredWithSigMonClosed=\"false\"><DatabaseSignals><Channel index=\"%1\"/></DatabaseSignals>"
     "</SignalMonitor>"},
    {"non-database signals channel", "Display/SignalMonitor/NonDatabaseSignals/Channel", 11,
     "SignalsConfiguredWithSigMonClosed=\"false\" />",
     "SignalsConfiguredWithSigMonClosed=\"false\"><NonDatabaseSignals><Channel index=\"%1\"/></NonDatabaseSignals>"
     "</SignalMonitor>"},
};

QByteArray WithKey(const KeyedList &list, const QByteArray &value)
{
    // The first place of the list only (the LIN node's element stands once for each channel).
    QByteArray text = BuiltInTemplateBytes();
    const qsizetype at = text.indexOf(list.from);
    EXPECT_GE(at, 0) << list.name;
    text.replace(at, qsizetype(std::strlen(list.from)),
                 QString::fromLatin1(list.to).arg(QString::fromUtf8(value)).toUtf8());
    return text;
}

class ElementKeys : public ConfigFileTest {};

// Keys of no whole number, of every list: the document is refused with its element and value, and the working
// configuration is as it was.
TEST_F(ElementKeys, AKeyThatIsNoWholeNumberRefusesTheDocumentNamingElementAndValue)
{
    const QByteArray values[] = {"1abc", "0x1", "1.0", "", " ", "1e0", "--1", "+-1", "1 2", "\xd9\xa1", "a"};
    for (const KeyedList &list : kLists) {
        for (const QByteArray &v : values) {
            SCOPED_TRACE(std::string(list.name) + " \"" + v.toStdString() + "\"");
            TheApp().m_nBufferSizeK = 321;
            CXMLSaveLoad xml;
            EXPECT_EQ(xml.LoadConfigurationBytes(WithKey(list, v)), kConfigInvalid);
            EXPECT_EQ(xml.RefusalReason(),
                      QStringLiteral("The element %1 has the index \"%2\": it must be a whole number from 0 to %3.")
                          .arg(QString::fromLatin1(list.path), QString::fromUtf8(v))
                          .arg(list.last));
            EXPECT_EQ(TheApp().m_nBufferSizeK, 321u);
        }
    }
}

// Whole numbers: in the slots (blanks around them aside) they load; outside them the hardware channels refuse the
// document and every other list leaves the element unread.
TEST_F(ElementKeys, AWholeNumberKeyIsTakenOrOutsideAsItsListSays)
{
    struct Value {
        const char *text;
        bool inside;
    };
    const Value values[] = {{"1", true},    {" 1 ", true},         {"+1", true},
                            {"-1", false},  {"16", false},         {"4294967297", false},
                            {"99999999999999999999", false}};
    for (const KeyedList &list : kLists) {
        for (const Value &v : values) {
            SCOPED_TRACE(std::string(list.name) + " \"" + v.text + "\"");
            CXMLSaveLoad xml;
            const bool hardware = std::strcmp(list.name, "hardware channel") == 0;
            const int expected = v.inside || !hardware ? kConfigLoaded : kConfigInvalid;
            EXPECT_EQ(xml.LoadConfigurationBytes(WithKey(list, v.text)), expected);
            EXPECT_EQ(xml.RefusalReason().isEmpty(), expected == kConfigLoaded) << xml.RefusalReason().toStdString();
        }
    }
}

// A second element of one slot (the key as the later one writes it) is refused with the element and its key, like a
// repeated attribute: nothing of the
// document is taken (a second database of channel 3 would replace the first unsaid, and the next save keep it so).
TEST_F(ElementKeys, ASecondElementOfOneSlotRefusesTheDocument)
{
    struct Repeat {
        const char *path;
        const char *from;
        const char *to;
        const char *value;
    };
    const Repeat repeats[] = {
        {"Database/AssociateDatabase/Channel", "<Channel index=\"1\" DBAssociatedChk=\"false\"",
         "<Channel index=\"2\" DBAssociatedChk=\"false\"", "2"},
        {"Configuration/HardwareConfiguration/ChannelConfiguration/Channel",
         "<Channel index=\"1\" ChannelAvailable=\"false\"", "<Channel index=\"03\" ChannelAvailable=\"false\"", "3"},
        {"Display/StatisticsGraph/ChannelSettings/Channel", "<Channel index=\"1\" Color=", "<Channel index=\" 4\" Color=",
         "4"},
        {"Display/SignalGraph/Graph", "<Graph index=\"1\" ", "<Graph index=\"0\" ", "0"},
        {"Display/LINEmulationView/EmulationInfo/Channel", "<Channel index=\"1\" EmulationConfigured=",
         "<Channel index=\"+5\" EmulationConfigured=", "5"},
        // Another element's name between them is no element of the list.
        {"Configuration/TriggerConfiguration/ConfiguredTrigger/Trigger", "<ConfiguredTrigger />",
         "<ConfiguredTrigger><Trigger index=\"6\" TriggerName=\"first\" TriggerType=\"3\"/><Other index=\"6\"/>"
         "<Trigger index=\"6\" TriggerName=\"second\"/></ConfiguredTrigger>",
         "6"},
    };
    for (const Repeat &r : repeats) {
        SCOPED_TRACE(r.path);
        TheApp().m_nBufferSizeK = 654;
        CXMLSaveLoad xml;
        EXPECT_EQ(xml.LoadConfigurationBytes(Replace(BuiltInTemplateBytes(), r.from, r.to)), kConfigInvalid);
        EXPECT_EQ(xml.RefusalReason(),
                  QStringLiteral("The element %1 has the index \"%2\" of an earlier element: each index names one "
                                 "element.")
                      .arg(QString::fromLatin1(r.path), QString::fromLatin1(r.value)));
        EXPECT_EQ(TheApp().m_nBufferSizeK, 654u);
    }
}

TEST_F(ElementKeys, TheKeyReaderGivesTheSlotOrSaysWhy)
{
    struct Case {
        const char *element;
        KeyRead read;
        int slot;
    } cases[] = {
        {"<E index=\"3\"/>", KeyRead::Slot, 3},      {"<E a=\"1\" index=\"0\"/>", KeyRead::Slot, 0},
        {"<E index=\"11\"/>", KeyRead::Slot, 11},    {"<E/>", KeyRead::Slot, 0},
        {"<E index=\"12\"/>", KeyRead::Outside, -7}, {"<E index=\"-1\"/>", KeyRead::Outside, -7},
        {"<E index=\"x\"/>", KeyRead::Refused, -7},  {"<E Index=\"4\"/>", KeyRead::Slot, 0},
        {"<E index=\"011\"/>", KeyRead::Slot, 11},
    };
    for (const Case &c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.element)) << c.element;
        int slot = -7;
        EXPECT_EQ(ReadElementKey(doc.first_child(), "index", 12, &slot), c.read) << c.element;
        EXPECT_EQ(slot, c.slot) << c.element;
    }
}

// The start-up and the load command tell the user what the check refused, under the damaged-file message.
TEST_F(ElementKeys, TheDamagedFileMessageNamesTheElementAndTheValue)
{
    CTavorlinApp &app = TheApp();
    const QString path = Write("keys.xml", WithKey(kLists[0], "1abc"));
    testing_support::Messages().Clear();
    EXPECT_EQ(app.LoadXmlConfiguration(path), kConfigInvalid);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty()); // the caller tells it
    g_pszConfigFilePath = path;
    EXPECT_FALSE(app.LoadStartupConfiguration());
    ASSERT_FALSE(testing_support::Messages().Requests().isEmpty());
    const platform::MessageRequest &shown = testing_support::Messages().Requests().first();
    EXPECT_EQ(shown.stringId, 63296u);
    EXPECT_EQ(shown.text,
              platform::ResString(63296) +
                  QStringLiteral("\n\nThe element Configuration/HardwareConfiguration/ChannelConfiguration/Channel "
                                 "has the index \"1abc\": it must be a whole number from 0 to 11."));
}

// The issue's own case: a channel's settings stay in their channel whatever the place of its index.
TEST_F(ElementKeys, AChannelIndexAfterItsSettingsStillNamesItsChannel)
{
    QByteArray text = BuiltInTemplateBytes();
    text = Replace(text,
                   "<Channel index=\"1\" ChannelAvailable=\"false\" ChannelSelected=\"false\" ModuleName=\"\" "
                   "ChannelName=\"CH#B\" ChannelBaudRate=\"0.000000\">",
                   "<Channel ChannelAvailable=\"true\" ChannelBaudRate=\"500.000000\" ChannelName=\"Second\" "
                   "ChannelSelected=\"true\" ModuleName=\"Dual Wire CAN\" index=\"1\">");
    ASSERT_EQ(LoadBytes(text), kConfigLoaded);
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    EXPECT_EQ(hw.nChannelPresentMask, 0x2u);
    EXPECT_EQ(TheApp().m_nChannelMask, 0x2u);
    EXPECT_DOUBLE_EQ(hw.adBitRate[1], 500.0);
    EXPECT_DOUBLE_EQ(hw.adBitRate[0], 0.0);
    EXPECT_EQ(TheApp().m_astrCardTypeName[1], QStringLiteral("Dual Wire CAN"));
    EXPECT_TRUE(TheApp().m_astrCardTypeName[0].isEmpty());
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("Second"));
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("CH#A"));
}

} // namespace
