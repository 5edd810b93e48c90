// The TriggerConfiguration element: the trigger settings of the multiple-trigger configuration and, in its
// ConfiguredTrigger child, one Trigger element per configured trigger record with the attributes of its kind
// (frame and time-out triggers, event triggers, engineering-value triggers).
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

// Ties one XML attribute to one member of a trigger record: write turns the member into text, read
// parses text back into it. Both halves must use the same format, or a saved value will not load
// as it was. The int is the record's slot, which the entries below leave unused. The name is kept
// as a bare pointer, so it has to be a string literal or something that lives as long.
struct Field {
    const char *name;
    std::function<QString(TriggerRecord &, int)> write;
    std::function<void(TriggerRecord &, int, const QString &)> read;
};

// The member pointer is captured by value, so the two functions stay valid in the static tables
// long after this call has returned, and one helper serves each byte member of the record.
Field U8(const char *name, uint8_t TriggerRecord::*member)
{
    return {name, [member](TriggerRecord &r, int) { return FormatXmlUChar(r.*member); },
            [member](TriggerRecord &r, int, const QString &v) { r.*member = uint8_t(ParseXmlValue(v, XVT_UCHAR)); }};
}
// The member is a 32-bit word in the record but stands in the file as a truth value.
Field Flag(const char *name, uint32_t TriggerRecord::*member)
{
    return {name, [member](TriggerRecord &r, int) { return FormatXmlBool(r.*member); },
            [member](TriggerRecord &r, int, const QString &v) { r.*member = ParseXmlValue(v, XVT_BOOL); }};
}
// T is deduced from the member, so members of different integer types or enumerations share this
// helper. The text carries only the low eight bits, so a wider member has to stay within 0 to 255
// to survive a save and a load.
template <typename T>
Field FrameU8(const char *name, T FrameTriggerCondition::*member)
{
    return {name, [member](TriggerRecord &r, int) { return FormatXmlUChar(uint8_t(r.FrameCondition.*member)); },
            [member](TriggerRecord &r, int, const QString &v) {
                r.FrameCondition.*member = T(ParseXmlValue(v, XVT_UCHAR));
            }};
}
// N comes from the declared array, so the number of bytes written and the limit given to the
// parser follow the structure when an array changes size.
template <size_t N>
Field FrameBytes(const char *name, uint8_t (FrameTriggerCondition::*member)[N])
{
    return {
        name, [member](TriggerRecord &r, int) { return FormatXmlByteList(r.FrameCondition.*member, int(N)); },
        [member](TriggerRecord &r, int, const QString &v) { ParseXmlByteList(r.FrameCondition.*member, v, int(N)); }};
}
// As U8, but for a member of the EngVal part: a pointer to a member of EngValCondition can only be
// applied to that inner object, not to the record.
Field EngU8(const char *name, uint8_t EngValCondition::*member)
{
    return {
        name, [member](TriggerRecord &r, int) { return FormatXmlUChar(r.EngVal.*member); },
        [member](TriggerRecord &r, int, const QString &v) { r.EngVal.*member = uint8_t(ParseXmlValue(v, XVT_UCHAR)); }};
}
Field EngFloat(const char *name, float EngValCondition::*member)
{
    return {name, [member](TriggerRecord &r, int) { return FormatXmlFloat(r.EngVal.*member); },
            [member](TriggerRecord &r, int, const QString &v) { r.EngVal.*member = ParseXmlFloat(v); }};
}
// Writing stops at the first zero byte, so the array has to hold terminated text. Reading keeps to
// that rule by ending whatever it copies with a zero.
template <size_t N>
Field EngText(const char *name, char (EngValCondition::*member)[N])
{
    return {name, [member](TriggerRecord &r, int) { return QString::fromUtf8(r.EngVal.*member); },
            [member](TriggerRecord &r, int, const QString &v) {
                const QByteArray bytes = v.toUtf8();
                char *dest = r.EngVal.*member;
                // The limit counts UTF-8 bytes, not characters, and keeps one byte back for the
                // terminator. With N = 8, a text of ten bytes gives n = 7: bytes 0 to 6 are copied
                // and dest[7] becomes zero.
                const size_t n = std::min<size_t>(size_t(bytes.size()), N - 1);
                std::memcpy(dest, bytes.constData(), n);
                dest[n] = '\0';
            }};
}

// The order of the entries is the order of the attributes in a saved file; reading goes by name
// and does not depend on it. The names are part of the file format: after a rename, the attribute
// in files saved earlier would no longer be found and its value would be ignored.
const std::vector<Field> &FrameGroup()
{
    // Built once, on the first call, and kept until the program ends. GroupOf hands out the
    // address of this table, so it must not become an ordinary local variable.
    static const std::vector<Field> fields = {
        FrameU8("ChannelId", &FrameTriggerCondition::ChannelId),
        FrameU8("ProtocolId", &FrameTriggerCondition::ProtocolId),
        {"TimeOutTriggerVal",
         [](TriggerRecord &r, int) { return FormatXmlInt(int32_t(r.FrameCondition.TimeOutTriggerVal)); },
         [](TriggerRecord &r, int, const QString &v) {
             r.FrameCondition.TimeOutTriggerVal = ParseXmlValue(v, XVT_INT);
         }},
        // Read and written as it stands: 0 for a pattern entered in hexadecimal, 1 for decimal (the frame trigger
        // dialog's base index, whatever the element's name suggests).
        {"BaseTypeHex", [](TriggerRecord &r, int) { return FormatXmlBool(r.FrameCondition.BaseTypeHex); },
         [](TriggerRecord &r, int, const QString &v) { r.FrameCondition.BaseTypeHex = ParseXmlValue(v, XVT_BOOL); }},
        FrameU8("TriggerValueType", &FrameTriggerCondition::TriggerValueType),
        {"FrameId", [](TriggerRecord &r, int) { return FormatXmlULong(r.FrameCondition.FrameId); },
         [](TriggerRecord &r, int, const QString &v) { r.FrameCondition.FrameId = ParseXmlValue(v, XVT_ULONG); }},
        FrameBytes("FrameBits", &FrameTriggerCondition::FrameBits),
        FrameBytes("DataBits", &FrameTriggerCondition::DataBits),
        FrameBytes("FrameNibbles", &FrameTriggerCondition::FrameNibbles),
        FrameBytes("DataNibbles", &FrameTriggerCondition::DataNibbles),
        FrameBytes("FrameNibblesMask", &FrameTriggerCondition::FrameNibblesMask),
        FrameBytes("DataNibblesMask", &FrameTriggerCondition::DataNibblesMask),
        FrameBytes("NibbleOperator", &FrameTriggerCondition::NibbleOperator),
        FrameBytes("ByteOperator", &FrameTriggerCondition::ByteOperator),
    };
    return fields;
}

// These values sit directly in the record. ChannelId is a name in all three groups but a different
// member in each, so an attribute can only be placed once the kind of the trigger is known.
const std::vector<Field> &EventGroup()
{
    static const std::vector<Field> fields = {
        U8("EventId", &TriggerRecord::EventId),           U8("ChannelId", &TriggerRecord::ChannelId),
        Flag("AnyEvent", &TriggerRecord::AnyEvent),       Flag("OtherEvent", &TriggerRecord::OtherEvent),
        U8("OtherEventId", &TriggerRecord::OtherEventId),
    };
    return fields;
}

// ChannelId, ProtocolId and FrameId share their names with the frame group but are stored in
// EngVal here, which leaves the frame condition of the same record untouched.
const std::vector<Field> &EngValGroup()
{
    static const std::vector<Field> fields = {
        EngU8("ChannelId", &EngValCondition::ChannelId),
        EngU8("ProtocolId", &EngValCondition::ProtocolId),
        {"FrameId", [](TriggerRecord &r, int) { return FormatXmlULong(r.EngVal.FrameId); },
         [](TriggerRecord &r, int, const QString &v) { r.EngVal.FrameId = ParseXmlValue(v, XVT_ULONG); }},
        // The page of a multiplexed frame, up to 32 bits; a page of a byte is written as it always was.
        {"EmbeddedId", [](TriggerRecord &r, int) { return FormatXmlULong(r.EngVal.EmbeddedId); },
         [](TriggerRecord &r, int, const QString &v) { r.EngVal.EmbeddedId = ParseXmlValue(v, XVT_ULONG); }},
        {"ValueType", [](TriggerRecord &r, int) { return FormatXmlBool(r.EngVal.ValueType); },
         [](TriggerRecord &r, int, const QString &v) { r.EngVal.ValueType = ParseXmlValue(v, XVT_BOOL); }},
        EngU8("TriggerOnSingleValueOperator", &EngValCondition::TriggerOnSingleValueOperator),
        EngFloat("TriggerSingleValue", &EngValCondition::TriggerSingleValue),
        EngFloat("TriggerOnRangeLowerLimit", &EngValCondition::TriggerOnRangeLowerLimit),
        EngFloat("TriggerOnRangeUpperLimit", &EngValCondition::TriggerOnRangeUpperLimit),
        EngText("SignalAcronym", &EngValCondition::SignalAcronym),
        EngText("SignalName", &EngValCondition::SignalName),
        EngFloat("Resolution", &EngValCondition::Resolution),
        EngFloat("Offset", &EngValCondition::Offset),
        EngFloat("LowerLimit", &EngValCondition::LowerLimit),
        EngFloat("UpperLimit", &EngValCondition::UpperLimit),
        EngU8("StartBit", &EngValCondition::StartBit),
        EngU8("StartByte", &EngValCondition::StartByte),
        EngU8("Length", &EngValCondition::Length),
        EngU8("DataType", &EngValCondition::DataType),
        EngU8("DataFormat", &EngValCondition::DataFormat),
        EngText("Unit", &EngValCondition::Unit),
        EngText("AsciiData", &EngValCondition::AsciiData),
        {"EngValTrigger_DatabaseUsed",
         [](TriggerRecord &r, int) { return FormatXmlBool(r.EngVal.EngValTrigger_DatabaseUsed); },
         [](TriggerRecord &r, int, const QString &v) {
             r.EngVal.EngValTrigger_DatabaseUsed = ParseXmlValue(v, XVT_BOOL);
         }},
    };
    return fields;
}

// Kinds 0 and 2 share one group. For a kind above 3 the result is null, and both callers test for
// that: they then handle only the attributes common to all triggers. A new kind needs a case here
// before its own values are saved or loaded.
const std::vector<Field> *GroupOf(uint8_t kind)
{
    switch (kind) {
    case 0:
    case 2: return &FrameGroup();
    case 3: return &EventGroup();
    case 1: return &EngValGroup();
    default: return nullptr;
    }
}

} // namespace

// Takes everything from the global settings and records and adds it below m_pConfigurationNode. If
// that node is null, AddChildElement returns a null node and the attribute calls do nothing, so
// the section is left out without an error.
void CXMLSaveLoad::WriteTriggerConfiguration()
{
    TriggerSettings &t = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("TriggerConfiguration"));
    U::SetAttribute(e, S("TriggerType"), FormatXmlInt(int32_t(t.nTriggerType)));
    U::SetAttribute(e, S("TriggerSequence"), FormatXmlInt(int32_t(t.nTriggerSequence)));
    U::SetAttribute(e, S("PreTriggerVal"), FormatXmlInt(int32_t(t.nPreTriggerVal)));
    U::SetAttribute(e, S("PostTriggerVal"), FormatXmlInt(int32_t(t.nPostTriggerVal)));
    U::SetAttribute(e, S("SendCommand"), FormatXmlBool(t.bSendCommand));
    U::SetAttribute(e, S("CommandIndex"), FormatXmlInt(int32_t(t.nCommandIndex)));
    // The trailing true has its counterpart in the ParseXmlValue call for CommandNo in
    // ReadTriggerConfiguration, so the two have to be changed together. The same holds for
    // SendCmdData and ParseXmlIntList.
    U::SetAttribute(e, S("CommandNo"), FormatXmlUChar(uint8_t(t.nCommandNo), true));
    U::SetAttribute(e, S("CommandInitialize"), FormatXmlBool(t.bCommandInitialize));
    U::SetAttribute(e, S("SendCmdChnlNo"), FormatXmlInt(int32_t(t.nSendCmdChnlNo)));
    U::SetAttribute(e, S("SendCmdDataLength"), FormatXmlInt(int32_t(t.nSendCmdDataLength)));
    // The length attribute above is written as it stands, while the list is cut to the 32 words of
    // the local array. With a length of 40 the file says 40 but holds 32 words, and the reader
    // brings the length down to 32 again.
    const int words = int(std::min<uint32_t>(t.nSendCmdDataLength, 32));
    int32_t data[32] = {};
    for (int i = 0; i < words; ++i)
        data[i] = int32_t(t.abSendCmdData[i]);
    U::SetAttribute(e, S("SendCmdData"), FormatXmlIntList(data, words, true));
    U::SetAttribute(e, S("ConfiguredTriggerCount"), FormatXmlInt(int32_t(t.nConfiguredTriggerCount)));

    XmlNode list = m_XmlUtility.AddChildElement(e, S("ConfiguredTrigger"));
    // Keeps the loop inside the ten records. A count of 12 is written as 12 above, yet only slots
    // 0 to 9 get an element, and the reader caps the count at 10.
    const int n = int(std::min<uint32_t>(t.nConfiguredTriggerCount, 10));
    for (int i = 0; i < n; ++i) {
        TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[i];
        XmlNode x = m_XmlUtility.AddChildElement(list, S("Trigger"));
        // The reader places a record by this number and not by the position of its element, so the
        // elements may stand in any order.
        U::SetAttribute(x, S("index"), FormatXmlInt(i));
        U::SetAttribute(x, S("TriggerName"), QString::fromUtf8(r.TriggerName));
        U::SetAttribute(x, S("TriggerType"), FormatXmlUChar(r.TriggerType));
        // A record whose kind has no group still gets its element with index, name and kind, so
        // its slot is not lost from the file.
        if (const std::vector<Field> *group = GroupOf(r.TriggerType))
            for (const Field &f : *group)
                U::SetAttribute(x, S(f.name), f.write(r, i));
    }
}

// Lays the file's values over the present ones. An attribute that is absent, or the whole element,
// leaves its member as it was, so any defaults have to be set before this call.
void CXMLSaveLoad::ReadTriggerConfiguration()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("TriggerConfiguration"));
    if (e.empty())
        return;
    TriggerSettings &t = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    // Two parallel lists: values[k] belongs to names[k]. They are used again for each trigger
    // below, which works because GetAllAttributes clears them first.
    QStringList names, values;
    U::GetAllAttributes(e, names, values);
    for (int k = 0; k < names.size(); ++k) {
        const QString &n = names[k];
        const QString &v = values[k];
        // Parsed for each attribute before its name is known; the branches for flags, the command
        // number and the data list ignore it and parse the text in their own way. The value is
        // unsigned, so the caps below need only an upper limit.
        const uint32_t number = ParseXmlValue(v, XVT_INT);
        if (n == QLatin1String("TriggerType"))
            t.nTriggerType = number;
        else if (n == QLatin1String("TriggerSequence"))
            t.nTriggerSequence = number;
        else if (n == QLatin1String("PreTriggerVal"))
            t.nPreTriggerVal = number;
        else if (n == QLatin1String("PostTriggerVal"))
            t.nPostTriggerVal = number;
        else if (n == QLatin1String("CommandIndex"))
            t.nCommandIndex = number;
        else if (n == QLatin1String("SendCmdChnlNo"))
            t.nSendCmdChnlNo = number;
        else if (n == QLatin1String("SendCmdDataLength"))
            t.nSendCmdDataLength = std::min<uint32_t>(number, 32); // the data holds 32 words
        else if (n == QLatin1String("ConfiguredTriggerCount"))
            t.nConfiguredTriggerCount = std::min<uint32_t>(number, 10); // the store holds ten records
        else if (n == QLatin1String("SendCommand"))
            t.bSendCommand = ParseXmlValue(v, XVT_BOOL);
        else if (n == QLatin1String("CommandInitialize"))
            t.bCommandInitialize = ParseXmlValue(v, XVT_BOOL);
        else if (n == QLatin1String("CommandNo"))
            t.nCommandNo = ParseXmlValue(v, XVT_INT, true);
        else if (n == QLatin1String("SendCmdData"))
            ParseXmlIntList(t.abSendCmdData, v, 32, true);
    }
    // Without this child the node is null, GetFirstChild returns null as well and the loop ends at
    // once, with the settings above already taken over.
    const XmlNode list = U::FindChildElement(e, S("ConfiguredTrigger"));
    for (XmlNode x = U::GetFirstChild(list); !x.empty(); x = U::GetNextSibling(x)) {
        if (QString::fromUtf8(x.name()) != QLatin1String("Trigger"))
            continue;
        // The index first and then the kind, wherever they stand among the attributes: the kind says which
        // group the other attributes belong to. Only ten records exist: an element for another slot is not read
        // (the document check has refused an index that is no whole number).
        int slot = 0;
        // An element without an index counts as slot 0. Index 9 reaches the last record; index 10
        // is outside and skipped. The limit has to agree with the size of m_aTriggers and with the
        // entry for this list in the table that CheckElementKeys walks.
        if (ReadElementKey(x, "index", 10, &slot) != KeyRead::Slot)
            continue;
        TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[slot];
        // Without this attribute the record keeps the kind it already had, and that kind selects
        // the group for the remaining attributes.
        if (const pugi::xml_attribute kind = x.attribute("TriggerType"); !kind.empty())
            r.TriggerType = uint8_t(ParseXmlValue(QString::fromUtf8(kind.value()), XVT_UCHAR));
        const std::vector<Field> *group = GroupOf(r.TriggerType);
        U::GetAllAttributes(x, names, values);
        for (int k = 0; k < names.size(); ++k) {
            const QString &n = names[k];
            const QString &v = values[k];
            if (n == QLatin1String("TriggerName")) {
                const QByteArray bytes = v.toUtf8();
                // One byte stays free for the terminator, so a longer name is cut to the size of
                // the array less one, counted in UTF-8 bytes.
                const size_t len = std::min<size_t>(size_t(bytes.size()), sizeof r.TriggerName - 1);
                std::memcpy(r.TriggerName, bytes.constData(), len);
                r.TriggerName[len] = '\0';
            } else if (group != nullptr && n != QLatin1String("index") && n != QLatin1String("TriggerType")) {
                // Names are unique within a group, so the first match ends the search. A name the
                // group does not have is passed over: an EventId on a trigger of kind 0 changes
                // nothing.
                for (const Field &f : *group)
                    if (n == QLatin1String(f.name)) {
                        f.read(r, slot, v);
                        break;
                    }
            }
        }
    }
}
