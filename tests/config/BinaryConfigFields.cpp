/*
 * Walks two configuration images side by side and hands each pair of fields, with a readable path,
 * to a visitor, so that filling an image and comparing two images share one list of fields.
 * WalkImage keeps that list; Walk turns the many field types into the few calls of FieldVisitor.
 * DistinctImage sizes the lists and then fills the fields with numbered values, and
 * ExpectSameFields reports the pairs that differ. A walk never resizes a list, so the sizes must
 * be right beforehand. A field that WalkImage leaves out is neither filled nor compared.
 */
#include "BinaryConfigFields.h"

#include "BinaryConfigBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace binary_config_test {

namespace {

// Typed front of a visitor: every integer width, floats, texts, byte arrays, and the names of nested fields.
class Walk {
public:
    // Keeps only a reference, so the visitor has to outlive the walk.
    explicit Walk(FieldVisitor &v) : m_v(v) {}

    // Numbers are widened to double or int64_t for the visitor and cast back afterwards. A visitor
    // that assigns to its argument thereby changes the field, and one that only reads leaves the
    // value as it was.
    template <class T>
    void N(const std::string &name, T &a, const T &b)
    {
        // Decided at compile time, so only the branch that suits the type is compiled. The last
        // argument tells the visitor whether the field is a float rather than a double.
        if constexpr (std::is_floating_point_v<T>) {
            double x = a;
            m_v.Value(name, x, double(b), std::is_same_v<T, float>);
            a = T(x);
        } else {
            int64_t x = int64_t(a);
            // The visitor learns width and sign, because the cast back would cut off a value too
            // large for the field: a uint8_t comes as 8 bits, unsigned.
            m_v.Value(name, x, int64_t(b), int(sizeof(T) * 8), std::is_signed_v<T>);
            a = T(x);
        }
    }
    // Chosen before the general form for arrays, as it is the more specialised one. It visits each
    // element with its index in the name, such as "device.anAddress[4]".
    template <class T, size_t n>
    void N(const std::string &name, T (&a)[n], const T (&b)[n])
    {
        for (size_t i = 0; i < n; ++i)
            N(name + "[" + std::to_string(i) + "]", a[i], b[i]);
    }
    // Texts need no widening, so the visitor works on the field itself.
    void S(const std::string &name, QString &a, const QString &b) { m_v.Value(name, a, b); }
    template <size_t n>
    void S(const std::string &name, QString (&a)[n], const QString (&b)[n])
    {
        for (size_t i = 0; i < n; ++i)
            S(name + "[" + std::to_string(i) + "]", a[i], b[i]);
    }
    void S(const std::string &name, QStringList &a, const QStringList &b)
    {
        // The size goes out first and the loop stops at the shorter list. Lists of 3 and 5 texts
        // thus give one size difference and three compared pairs, with no access past the end.
        m_v.Shape(name + ".size", a.size(), b.size());
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            S(name + "[" + std::to_string(i) + "]", a[i], b[i]);
    }
    template <size_t n>
    void B(const std::string &name, uint8_t (&a)[n], const uint8_t (&b)[n], int count = int(n))
    {
        // These bytes are plain data, so no closing zero is asked for, even when the whole array
        // is visited.
        m_v.Bytes(name, a, b, count, false);
    }
    // A char array visited in full is taken as a text that must end in zero. With a smaller count
    // the bytes in question are all data, and the visitor is told not to end them.
    template <size_t n>
    void B(const std::string &name, char (&a)[n], const char (&b)[n], int count = int(n))
    {
        m_v.Bytes(name, reinterpret_cast<uint8_t *>(a), reinterpret_cast<const uint8_t *>(b), count,
                  count == int(n));
    }
    // For sizes, counts and switches that decide which fields exist. They are passed by value, so
    // a visitor can compare them but not change them, which keeps a filled image consistent.
    template <class T>
    void Shape(const std::string &name, const T &a, const T &b)
    {
        m_v.Shape(name, int64_t(a), int64_t(b));
    }

    // p is the path of the record, to which each field adds its own name.
    void Placement(const std::string &p, SavedPlacement &a, const SavedPlacement &b)
    {
        N(p + ".nFlags", a.nFlags, b.nFlags);
        N(p + ".nLength", a.nLength, b.nLength);
        N(p + ".nMaxX", a.nMaxX, b.nMaxX);
        N(p + ".nMaxY", a.nMaxY, b.nMaxY);
        N(p + ".nMinX", a.nMinX, b.nMinX);
        N(p + ".nMinY", a.nMinY, b.nMinY);
        N(p + ".nLeft", a.nLeft, b.nLeft);
        N(p + ".nTop", a.nTop, b.nTop);
        N(p + ".nRight", a.nRight, b.nRight);
        N(p + ".nBottom", a.nBottom, b.nBottom);
        N(p + ".nShowCmd", a.nShowCmd, b.nShowCmd);
    }

    // The nested conditions are walked through pairs of short names, f with g and e with h. The
    // first of each pair belongs to a and may be written, the second to b and is const.
    void Trigger(const std::string &p, TriggerRecord &a, const TriggerRecord &b)
    {
        N(p + ".TriggerType", a.TriggerType, b.TriggerType);
        N(p + ".TriggerOccurred", a.TriggerOccurred, b.TriggerOccurred);
        B(p + ".TriggerName", a.TriggerName, b.TriggerName);
        FrameTriggerCondition &f = a.FrameCondition;
        const FrameTriggerCondition &g = b.FrameCondition;
        const std::string q = p + ".FrameCondition";
        N(q + ".TimeOutTriggerVal", f.TimeOutTriggerVal, g.TimeOutTriggerVal);
        N(q + ".TimeOutTimerId", f.TimeOutTimerId, g.TimeOutTimerId);
        N(q + ".ChannelId", f.ChannelId, g.ChannelId);
        N(q + ".ProtocolId", f.ProtocolId, g.ProtocolId);
        N(q + ".TriggerValueType", f.TriggerValueType, g.TriggerValueType);
        N(q + ".BaseTypeHex", f.BaseTypeHex, g.BaseTypeHex);
        N(q + ".TimeOutArmed", f.TimeOutArmed, g.TimeOutArmed);
        N(q + ".FrameId", f.FrameId, g.FrameId);
        B(q + ".FrameBits", f.FrameBits, g.FrameBits);
        B(q + ".DataBits", f.DataBits, g.DataBits);
        B(q + ".FrameNibbles", f.FrameNibbles, g.FrameNibbles);
        B(q + ".DataNibbles", f.DataNibbles, g.DataNibbles);
        B(q + ".FrameNibblesMask", f.FrameNibblesMask, g.FrameNibblesMask);
        B(q + ".DataNibblesMask", f.DataNibblesMask, g.DataNibblesMask);
        B(q + ".NibbleOperator", f.NibbleOperator, g.NibbleOperator);
        B(q + ".ByteOperator", f.ByteOperator, g.ByteOperator);
        N(p + ".EventId", a.EventId, b.EventId);
        N(p + ".OtherEvent", a.OtherEvent, b.OtherEvent);
        N(p + ".OtherEventId", a.OtherEventId, b.OtherEventId);
        N(p + ".ChannelId", a.ChannelId, b.ChannelId);
        N(p + ".AnyEvent", a.AnyEvent, b.AnyEvent);
        EngValCondition &e = a.EngVal;
        const EngValCondition &h = b.EngVal;
        const std::string r = p + ".EngVal";
        N(r + ".ChannelId", e.ChannelId, h.ChannelId);
        N(r + ".ProtocolId", e.ProtocolId, h.ProtocolId);
        N(r + ".FrameId", e.FrameId, h.FrameId);
        N(r + ".ValueType", e.ValueType, h.ValueType);
        N(r + ".TriggerOnSingleValueOperator", e.TriggerOnSingleValueOperator, h.TriggerOnSingleValueOperator);
        N(r + ".TriggerSingleValue", e.TriggerSingleValue, h.TriggerSingleValue);
        N(r + ".TriggerOnRangeLowerLimit", e.TriggerOnRangeLowerLimit, h.TriggerOnRangeLowerLimit);
        N(r + ".TriggerOnRangeUpperLimit", e.TriggerOnRangeUpperLimit, h.TriggerOnRangeUpperLimit);
        N(r + ".EngValTrigger_DatabaseUsed", e.EngValTrigger_DatabaseUsed, h.EngValTrigger_DatabaseUsed);
        B(r + ".SignalAcronym", e.SignalAcronym, h.SignalAcronym);
        B(r + ".SignalName", e.SignalName, h.SignalName);
        N(r + ".Resolution", e.Resolution, h.Resolution);
        N(r + ".Offset", e.Offset, h.Offset);
        N(r + ".LowerLimit", e.LowerLimit, h.LowerLimit);
        N(r + ".UpperLimit", e.UpperLimit, h.UpperLimit);
        N(r + ".StartBit", e.StartBit, h.StartBit);
        N(r + ".StartByte", e.StartByte, h.StartByte);
        N(r + ".Length", e.Length, h.Length);
        N(r + ".DataType", e.DataType, h.DataType);
        B(r + ".Unit", e.Unit, h.Unit);
        // The file holds the embedded identifier in one byte.
        uint8_t ea = uint8_t(e.EmbeddedId);
        N(r + ".EmbeddedId", ea, uint8_t(h.EmbeddedId));
        // The byte goes back into the wider field, so a filled image holds only what the file can
        // carry. A comparison likewise sees the low byte alone: 0x134 and 0x34 count as equal.
        e.EmbeddedId = ea;
        N(r + ".DataFormat", e.DataFormat, h.DataFormat);
        // Only the first eleven bytes take part; what may follow them in the array is neither
        // filled nor compared.
        B(r + ".AsciiData", e.AsciiData, h.AsciiData, 11);
    }

    // The counts and lengths in this record go out as plain values, not as shapes. A filled image
    // therefore holds numbers in them that say nothing about the arrays beside them, which are
    // walked in full whatever these fields contain.
    void Controller(const std::string &p, ChannelController &a, const ChannelController &b)
    {
        N(p + ".nCanOutputControl", a.nCanOutputControl, b.nCanOutputControl);
        N(p + ".nCanTransceiver", a.nCanTransceiver, b.nCanTransceiver);
        N(p + ".bJ1939", a.bJ1939, b.bJ1939);
        N(p + ".nCanErrorLevel", a.nCanErrorLevel, b.nCanErrorLevel);
        N(p + ".bLoadResistance", a.bLoadResistance, b.bLoadResistance);
        N(p + ".nSjaOutputControl", a.nSjaOutputControl, b.nSjaOutputControl);
        N(p + ".nSjaTransceiver", a.nSjaTransceiver, b.nSjaTransceiver);
        N(p + ".nSjaErrorLevel", a.nSjaErrorLevel, b.nSjaErrorLevel);
        N(p + ".nTermination", a.nTermination, b.nTermination);
        N(p + ".nSjaMode", a.nSjaMode, b.nSjaMode);
        N(p + ".nHbccNodeId", a.nHbccNodeId, b.nHbccNodeId);
        N(p + ".nHbccNodeMode", a.nHbccNodeMode, b.nHbccNodeMode);
        N(p + ".nHbccFuncIdCount", a.nHbccFuncIdCount, b.nHbccFuncIdCount);
        N(p + ".nHbccFuncReadCount", a.nHbccFuncReadCount, b.nHbccFuncReadCount);
        N(p + ".anHbccFuncIds", a.anHbccFuncIds, b.anHbccFuncIds);
        N(p + ".anHbccFuncReadIds", a.anHbccFuncReadIds, b.anHbccFuncReadIds);
        N(p + ".anHbccFuncReadData", a.anHbccFuncReadData, b.anHbccFuncReadData);
        N(p + ".nDlcHeader", a.nDlcHeader, b.nDlcHeader);
        N(p + ".nDcxHeader", a.nDcxHeader, b.nDcxHeader);
        N(p + ".nLinNodeMode", a.nLinNodeMode, b.nLinNodeMode);
        N(p + ".nIfrFilterDataLen", a.nIfrFilterDataLen, b.nIfrFilterDataLen);
        N(p + ".nIfrFilterMaskLen", a.nIfrFilterMaskLen, b.nIfrFilterMaskLen);
        N(p + ".nIfrDataLen", a.nIfrDataLen, b.nIfrDataLen);
        N(p + ".nNormalisationBit", a.nNormalisationBit, b.nNormalisationBit);
        N(p + ".nMessageLen", a.nMessageLen, b.nMessageLen);
        B(p + ".anIfrFilterData", a.anIfrFilterData, b.anIfrFilterData);
        B(p + ".anIfrFilterMask", a.anIfrFilterMask, b.anIfrFilterMask);
        B(p + ".anIfrData", a.anIfrData, b.anIfrData);
    }

    // Visits one database record. The lists themselves are sized and indexed by Lists, which calls
    // this for each pair of records.
    void DbSignal(const std::string &p, DbSignalRecord &a, const DbSignalRecord &b)
    {
        N(p + ".nParamId", a.nParamId, b.nParamId);
        N(p + ".nFrameId", a.nFrameId, b.nFrameId);
        N(p + ".nProtocol", a.nProtocol, b.nProtocol);
        N(p + ".nChannelNo", a.nChannelNo, b.nChannelNo);
        N(p + ".bEmbeddedIdPresent", a.bEmbeddedIdPresent, b.bEmbeddedIdPresent);
        S(p + ".strFrameAcronym", a.strFrameAcronym, b.strFrameAcronym);
        S(p + ".strFractDisplay", a.strFractDisplay, b.strFractDisplay);
        S(p + ".strSignalAcronym", a.strSignalAcronym, b.strSignalAcronym);
        S(p + ".strSignalName", a.strSignalName, b.strSignalName);
        S(p + ".strFrameSignalAcronym", a.strFrameSignalAcronym, b.strFrameSignalAcronym);
        S(p + ".strFrameName", a.strFrameName, b.strFrameName);
        S(p + ".strDispFormat", a.strDispFormat, b.strDispFormat);
        N(p + ".nEmbeddedId", a.nEmbeddedId, b.nEmbeddedId);
        N(p + ".nDataTypeId", a.nDataTypeId, b.nDataTypeId);
        N(p + ".nRowNo", a.nRowNo, b.nRowNo);
    }

    void ManualSignal(const std::string &p, ManualSignalRecord &a, const ManualSignalRecord &b)
    {
        S(p + ".strSignalAcronym", a.strSignalAcronym, b.strSignalAcronym);
        S(p + ".strFrameAcronym", a.strFrameAcronym, b.strFrameAcronym);
        S(p + ".strUnit", a.strUnit, b.strUnit);
        N(p + ".nFrameId", a.nFrameId, b.nFrameId);
        N(p + ".nProtocol", a.nProtocol, b.nProtocol);
        N(p + ".nDataType", a.nDataType, b.nDataType);
        S(p + ".strFractDisplay", a.strFractDisplay, b.strFractDisplay);
        N(p + ".nByteOrder", a.nByteOrder, b.nByteOrder);
        N(p + ".nStartByte", a.nStartByte, b.nStartByte);
        N(p + ".nStartBit", a.nStartBit, b.nStartBit);
        N(p + ".nLength", a.nLength, b.nLength);
        N(p + ".fResolution", a.fResolution, b.fResolution);
        N(p + ".fUpperLimit", a.fUpperLimit, b.fUpperLimit);
        N(p + ".fLowerLimit", a.fLowerLimit, b.fLowerLimit);
        N(p + ".fOffset", a.fOffset, b.fOffset);
        N(p + ".nEmbeddedId", a.nEmbeddedId, b.nEmbeddedId);
        N(p + ".nRowNo", a.nRowNo, b.nRowNo);
        N(p + ".nDataFormat", a.nDataFormat, b.nDataFormat);
        // The interpretations are pairs of a number and a text in a list of variable length. The
        // list must have its entries before a filling walk, or there is nothing to fill.
        Shape(p + ".aInterpretations.size", a.aInterpretations.size(), b.aInterpretations.size());
        for (size_t i = 0; i < std::min(a.aInterpretations.size(), b.aInterpretations.size()); ++i) {
            const std::string q = p + ".aInterpretations[" + std::to_string(i) + "]";
            // The file holds the value in 32 bits.
            int32_t va = int32_t(a.aInterpretations[i].first);
            N(q + ".value", va, int32_t(b.aInterpretations[i].first));
            // The 32-bit value replaces the one in memory, so that a filled image and its copy
            // read from the file can be equal.
            a.aInterpretations[i].first = va;
            S(q + ".text", a.aInterpretations[i].second, b.aInterpretations[i].second);
        }
    }

    // Visits the signal lists of all channels. A field is named by channel and record, such as
    // "lin.lists[3].aDb[0].nFrameId".
    void Lists(const std::string &p, SignalLists &a, const SignalLists &b, bool manual)
    {
        for (int c = 0; c < kChannels; ++c) {
            const std::string q = p + "[" + std::to_string(c) + "]";
            Shape(q + ".aDb.size", a.aDb[c].size(), b.aDb[c].size());
            for (size_t i = 0; i < std::min(a.aDb[c].size(), b.aDb[c].size()); ++i)
                DbSignal(q + ".aDb[" + std::to_string(i) + "]", a.aDb[c][i], b.aDb[c][i]);
            // Without manual, the aManual lists are left out altogether, even their sizes.
            if (!manual)
                continue;
            Shape(q + ".aManual.size", a.aManual[c].size(), b.aManual[c].size());
            for (size_t i = 0; i < std::min(a.aManual[c].size(), b.aManual[c].size()); ++i)
                ManualSignal(q + ".aManual[" + std::to_string(i) + "]", a.aManual[c][i], b.aManual[c][i]);
        }
    }

    // Serves any list of 32-bit numbers, the column widths of the view sections as well as channel
    // lists.
    void Channels(const std::string &p, std::vector<int32_t> &a, const std::vector<int32_t> &b)
    {
        Shape(p + ".size", a.size(), b.size());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            N(p + "[" + std::to_string(i) + "]", a[i], b[i]);
    }

private:
    FieldVisitor &m_v;
};

// Builds the indexed part of a path: At("aSections", 2) gives "aSections[2]". It can be nested for
// two indexes.
std::string At(const char *name, size_t i)
{
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// Gives each data value the next number of its own count (never 0, fitted to the value's width), each text and
// byte field its own bytes.
class Distinct : public FieldVisitor {
public:
    // The second image is ignored, so the same image may be passed on both sides. An 8-bit field
    // gets 1 to 250, which means that bytes 250 numbers apart share a value: the numbers 1 and 251
    // both give 2.
    void Value(const std::string &, int64_t &a, const int64_t &, int bits, bool isSigned) override
    {
        ++m_n;
        if (bits == 8)
            a = 1 + int64_t(m_n % 250);
        else if (bits == 16)
            a = 1 + int64_t(m_n % (isSigned ? 30000 : 60000));
        else
            a = 1000 + int64_t(m_n);
    }
    // Halves are exact in float as well as in double at these sizes, so a value comes back
    // unchanged from either width. The fraction would be lost if the field went through an
    // integer.
    void Value(const std::string &, double &a, const double &, bool) override { a = 0.5 + double(++m_n); }
    // The texts are "t" and the running number, so no two texts of one filled image are alike.
    void Value(const std::string &, QString &a, const QString &) override
    {
        a = QStringLiteral("t%1").arg(++m_n);
    }
    // The bytes climb from the field's number and are never 0: the field with number 5 gets 6, 7,
    // 8 and so on, starting again at 1 after 250. The counter goes up once for the field, not for
    // each byte.
    void Bytes(const std::string &, uint8_t *a, const uint8_t *, int count, bool terminated) override
    {
        ++m_n;
        for (int i = 0; i < count; ++i)
            a[i] = uint8_t(1 + (m_n + uint64_t(i)) % 250);
        // The zero stands in the very last place, so a text takes up the whole array and a reader
        // that cuts it short is noticed.
        if (terminated)
            a[count - 1] = 0;
    }
    // Left alone on purpose: a changed count would no longer match the lists that DistinctImage
    // has prepared.
    void Shape(const std::string &, int64_t, int64_t) override {}

private:
    // One running number shared by all kinds of field, raised before it is used, so the first
    // field gets number 1.
    uint64_t m_n = 0;
};

// In the messages the first image is the written one and the second the one read back. The
// failures do not end the test, so one run lists all differing fields with their paths.
class Compare : public FieldVisitor {
public:
    void Value(const std::string &name, int64_t &a, const int64_t &b, int, bool) override
    {
        if (a != b)
            ADD_FAILURE() << name << ": read " << b << ", written " << a;
    }
    // An exact comparison, with no tolerance: the value is stored and read in the same width, so
    // nothing may be lost.
    void Value(const std::string &name, double &a, const double &b, bool) override
    {
        if (a != b)
            ADD_FAILURE() << name << ": read " << b << ", written " << a;
    }
    void Value(const std::string &name, QString &a, const QString &b) override
    {
        if (a != b)
            ADD_FAILURE() << name << ": read \"" << b.toStdString() << "\", written \"" << a.toStdString() << "\"";
    }
    // All count bytes are compared, also those behind a zero, so leftovers after the end of a text
    // matter. The message gives only the field, not the bytes.
    void Bytes(const std::string &name, uint8_t *a, const uint8_t *b, int count, bool) override
    {
        if (std::memcmp(a, b, size_t(count)) != 0)
            ADD_FAILURE() << name << ": the bytes read differ from those written";
    }
    // Differing sizes are reported here, before the walk goes on with the records that both lists
    // have.
    void Shape(const std::string &name, int64_t a, int64_t b) override
    {
        if (a != b)
            ADD_FAILURE() << name << ": read " << b << ", written " << a;
    }
};

} // namespace

// Requires that the lists of a already have their sizes. The conditions on modes and kinds are
// read from b, so b decides which optional fields take part. The order fixes the numbers Distinct
// gives out: a field added in the middle shifts the values of all later ones.
void WalkImage(Image &a, const Image &b, FieldVisitor &v)
{
    Walk w(v);
    // The version is visited like any other text. A filling walk overwrites it, and DistinctImage
    // has to put it back.
    w.S("strVersion", a.strVersion, b.strVersion);
    w.N("database.abAssociated", a.database.abAssociated, b.database.abAssociated);
    w.S("database.astrPaths", a.database.astrPaths, b.database.astrPaths);

    // Each block gets a pair of short names, the first into a and the second into b. Mixing up the
    // two sides of a pair would compare an image with itself and find nothing.
    LoggingBlock &l = a.logging;
    const LoggingBlock &m = b.logging;
    w.N("logging.bSignalLog", l.bSignalLog, m.bSignalLog);
    w.S("logging.strSignalLogFile", l.strSignalLogFile, m.strSignalLogFile);
    w.N("logging.nUpdateInterval", l.nUpdateInterval, m.nUpdateInterval);
    w.N("logging.bStatisticsLog", l.bStatisticsLog, m.bStatisticsLog);
    w.S("logging.strStatisticsFile", l.strStatisticsFile, m.strStatisticsFile);
    w.N("logging.anFrameColours", l.anFrameColours, m.anFrameColours);
    w.N("logging.bErrorReporting", l.bErrorReporting, m.bErrorReporting);
    w.N("logging.bJ1850HighSpeed4X", l.bJ1850HighSpeed4X, m.bJ1850HighSpeed4X);
    w.N("logging.nTesterPresentMs", l.nTesterPresentMs, m.nTesterPresentMs);
    w.N("logging.bTesterPresent", l.bTesterPresent, m.bTesterPresent);
    w.N("logging.nPadding", l.nPadding, m.nPadding);
    w.S("logging.strDefaultFolder", l.strDefaultFolder, m.strDefaultFolder);

    TriggerBlock &t = a.triggers;
    const TriggerBlock &u = b.triggers;
    w.N("triggers.nPostTrigger", t.nPostTrigger, u.nPostTrigger);
    w.N("triggers.nPreTrigger", t.nPreTrigger, u.nPreTrigger);
    w.N("triggers.nTriggerType", t.nTriggerType, u.nTriggerType);
    w.N("triggers.nTriggerSequence", t.nTriggerSequence, u.nTriggerSequence);
    w.N("triggers.nCommandIndex", t.nCommandIndex, u.nCommandIndex);
    w.N("triggers.anRunWords", t.anRunWords, u.anRunWords);
    w.N("triggers.nCommandNo", t.nCommandNo, u.nCommandNo);
    w.N("triggers.nCommandChannel", t.nCommandChannel, u.nCommandChannel);
    w.N("triggers.nCommandDataLength", t.nCommandDataLength, u.nCommandDataLength);
    w.N("triggers.bSendCommand", t.bSendCommand, u.bSendCommand);
    w.N("triggers.bTriggeredStorage", t.bTriggeredStorage, u.bTriggeredStorage);
    w.N("triggers.bCommandInitialize", t.bCommandInitialize, u.bCommandInitialize);
    w.N("triggers.nConfiguredTriggerCount", t.nConfiguredTriggerCount, u.nConfiguredTriggerCount);
    w.N("triggers.anCommandData", t.anCommandData, u.anCommandData);
    // A trigger is one large record, so the path of each of its fields starts with its index, as
    // in "triggers.aTriggers[2].EventId".
    for (int i = 0; i < kTriggers; ++i)
        w.Trigger(At("triggers.aTriggers", size_t(i)), t.aTriggers[i], u.aTriggers[i]);

    GraphBlock &g = a.graphs;
    const GraphBlock &h = b.graphs;
    for (int i = 0; i < kGraphs; ++i) {
        const std::string p = At("graphs.aGraphs", size_t(i));
        SignalGraph &x = g.aGraphs[i];
        const SignalGraph &y = h.aGraphs[i];
        w.N(p + ".bOpened", x.bOpened, y.bOpened);
        w.N(p + ".bConfigured", x.bConfigured, y.bConfigured);
        w.N(p + ".acrColours", x.acrColours, y.acrColours);
        w.N(p + ".abVisible", x.abVisible, y.abVisible);
        w.N(p + ".nFlags", x.nFlags, y.nFlags);
        w.Placement(p + ".placement", x.placement, y.placement);
        // The count and the size of the list are separate fields and are both shapes. Giving the
        // count a filler number would announce signals that the list does not hold.
        w.Shape(p + ".nSignalCount", x.nSignalCount, y.nSignalCount);
        w.Shape(p + ".aSignals.size", x.aSignals.size(), y.aSignals.size());
        // Only the slots that both graphs have are compared; a surplus has already been reported
        // through the size.
        for (size_t k = 0; k < std::min(x.aSignals.size(), y.aSignals.size()); ++k) {
            const std::string q = At((p + ".aSignals").c_str(), k);
            w.S(q + ".strSignalName", x.aSignals[k].strSignalName, y.aSignals[k].strSignalName);
            w.N(q + ".nChannelNo", x.aSignals[k].nChannelNo, y.aSignals[k].nChannelNo);
            w.N(q + ".nProtocolNo", x.aSignals[k].nProtocolNo, y.aSignals[k].nProtocolNo);
        }
    }
    w.N("graphs.bStatisticsGraphOpen", g.bStatisticsGraphOpen, h.bStatisticsGraphOpen);
    w.N("graphs.acrStatisticsColours", g.acrStatisticsColours, h.acrStatisticsColours);
    w.N("graphs.abStatisticsVisible", g.abStatisticsVisible, h.abStatisticsVisible);
    w.Placement("graphs.statisticsPlacement", g.statisticsPlacement, h.statisticsPlacement);
    w.N("graphs.bDiagnosticViewOpen", g.bDiagnosticViewOpen, h.bDiagnosticViewOpen);
    w.Placement("graphs.diagnosticPlacement", g.diagnosticPlacement, h.diagnosticPlacement);

    HardwareBlock &k = a.hardware;
    const HardwareBlock &n = b.hardware;
    for (int c = 0; c < kChannels; ++c) {
        const std::string p = At("hardware.aTiming", size_t(c));
        // Timing and controller settings are two arrays over the same channels and are walked one
        // after the other, not channel by channel.
        ChannelTiming &x = k.aTiming[c];
        const ChannelTiming &y = n.aTiming[c];
        w.N(p + ".anBtr", x.anBtr, y.anBtr);
        w.N(p + ".nHbccRateIndex", x.nHbccRateIndex, y.nHbccRateIndex);
        w.N(p + ".nDlcRate", x.nDlcRate, y.nDlcRate);
        w.N(p + ".nDcxRate", x.nDcxRate, y.nDcxRate);
        w.N(p + ".nLinBaud", x.nLinBaud, y.nLinBaud);
        w.N(p + ".nLinBtr0", x.nLinBtr0, y.nLinBtr0);
        w.N(p + ".nLinBtr1", x.nLinBtr1, y.nLinBtr1);
        w.N(p + ".dBitRate", x.dBitRate, y.dBitRate);
        w.S(p + ".strModuleName", x.strModuleName, y.strModuleName);
    }
    // The controller record is long enough to have its own function; k and n are the hardware
    // blocks of a and b.
    for (int c = 0; c < kChannels; ++c)
        w.Controller(At("hardware.aController", size_t(c)), k.aController[c], n.aController[c]);
    w.N("hardware.nPresentMask", k.nPresentMask, n.nPresentMask);
    w.N("hardware.nJ1939Mask", k.nJ1939Mask, n.nJ1939Mask);
    w.N("hardware.anCardType", k.anCardType, n.anCardType);
    w.N("hardware.anChannelMap", k.anChannelMap, n.anChannelMap);
    w.N("hardware.anDeviceToLogical", k.anDeviceToLogical, n.anDeviceToLogical);
    w.N("hardware.abIfrConfigured", k.abIfrConfigured, n.abIfrConfigured);

    DeviceBlock &d = a.device;
    const DeviceBlock &e = b.device;
    w.S("device.strCurrentDatabase", d.strCurrentDatabase, e.strCurrentDatabase);
    // The four address parts and the port, each a full 32-bit number. A filling walk therefore
    // writes parts above 255, which LoadableDistinctImage replaces.
    w.N("device.anAddress", d.anAddress, e.anAddress);
    w.N("device.abSelected", d.abSelected, e.abSelected);
    w.S("device.astrNames", d.astrNames, e.astrNames);
    w.N("device.bProgramBlockDownloaded", d.bProgramBlockDownloaded, e.bProgramBlockDownloaded);
    for (int c = 0; c < kChannels; ++c) {
        const std::string p = At("device.aDialog", size_t(c));
        w.N(p + ".anWords", d.aDialog[c].anWords, e.aDialog[c].anWords);
        w.N(p + ".dRate", d.aDialog[c].dRate, e.aDialog[c].dRate);
        w.N(p + ".nDialogWord", d.aDialog[c].nDialogWord, e.aDialog[c].nDialogWord);
    }
    for (int c = 0; c < kChannels; ++c)
        w.N(At("device.aanStatisticsControls", size_t(c)), d.aanStatisticsControls[c], e.aanStatisticsControls[c]);

    FeatureBlock &f = a.features;
    const FeatureBlock &o = b.features;
    w.N("features.bFilterSaved", f.bFilterSaved, o.bFilterSaved);
    w.S("features.strFilterFile", f.strFilterFile, o.strFilterFile);
    FrameTriggerImage &ft = f.frameTrigger;
    const FrameTriggerImage &fu = o.frameTrigger;
    w.N("features.frameTrigger.bConfirmed", ft.bConfirmed, fu.bConfirmed);
    // This switch decides whether the data bits or the pattern fields are walked, so it is a shape
    // and a filling walk keeps the mode it was given.
    w.Shape("features.frameTrigger.bDataBitMode", ft.bDataBitMode, fu.bDataBitMode);
    w.N("features.frameTrigger.nModeWord2", ft.nModeWord2, fu.nModeWord2);
    w.N("features.frameTrigger.nModeWord3", ft.nModeWord3, fu.nModeWord3);
    w.S("features.frameTrigger.strChannel", ft.strChannel, fu.strChannel);
    w.S("features.frameTrigger.strText1", ft.strText1, fu.strText1);
    w.S("features.frameTrigger.strText2", ft.strText2, fu.strText2);
    // The data bits are visited only in data bit mode. In the other mode they are skipped, since a
    // read image need not hold what was set in the written one.
    if (fu.bDataBitMode != 0)
        for (size_t i = 0; i < 64; ++i) {
            w.N(At("features.frameTrigger.aDataBits", i) + ".nState", ft.aDataBits[i].nState, fu.aDataBits[i].nState);
            w.N(At("features.frameTrigger.aDataBits", i) + ".nValue", ft.aDataBits[i].nValue, fu.aDataBits[i].nValue);
        }
    // The identifier bits are walked in either mode.
    for (size_t i = 0; i < 29; ++i) {
        w.N(At("features.frameTrigger.aIdBits", i) + ".nState", ft.aIdBits[i].nState, fu.aIdBits[i].nState);
        w.N(At("features.frameTrigger.aIdBits", i) + ".nValue", ft.aIdBits[i].nValue, fu.aIdBits[i].nValue);
    }
    w.Shape("features.frameTrigger.nPatternCount", ft.nPatternCount, fu.nPatternCount);
    // The pattern words and texts take part only outside data bit mode and with a count other than
    // 0. Both kinds of content can thus never be covered by one image.
    if (fu.bDataBitMode == 0 && fu.nPatternCount != 0) {
        w.N("features.frameTrigger.anPatternWords", ft.anPatternWords, fu.anPatternWords);
        w.S("features.frameTrigger.astrPatternTexts", ft.astrPatternTexts, fu.astrPatternTexts);
    }
    w.N("features.bTftSaved", f.bTftSaved, o.bTftSaved);
    w.S("features.strTftFile", f.strTftFile, o.strTftFile);
    w.N("features.triggerDialog.anWords", f.triggerDialog.anWords, o.triggerDialog.anWords);
    w.N("features.triggerDialog.anSettings", f.triggerDialog.anSettings, o.triggerDialog.anSettings);
    w.N("features.triggerDialog.bConfirmed", f.triggerDialog.bConfirmed, o.triggerDialog.bConfirmed);
    w.S("features.triggerDialog.astrTexts", f.triggerDialog.astrTexts, o.triggerDialog.astrTexts);
    w.N("features.triggerDialog.bTriggeredStorageActive", f.triggerDialog.bTriggeredStorageActive,
        o.triggerDialog.bTriggeredStorageActive);
    w.N("features.triggerDialog.anCommandCodes", f.triggerDialog.anCommandCodes, o.triggerDialog.anCommandCodes);
    w.S("features.strCapturedMode", f.strCapturedMode, o.strCapturedMode);
    w.S("features.strFillOnce", f.strFillOnce, o.strFillOnce);
    w.S("features.strContinuous", f.strContinuous, o.strContinuous);
    w.S("features.strTriggered", f.strTriggered, o.strTriggered);
    w.S("features.astrTriggerDialogTexts", f.astrTriggerDialogTexts, o.astrTriggerDialogTexts);
    // A plain value here, so a filling walk may give it a size that a load does not take as it
    // stands; LoadableDistinctImage sets one that it does.
    w.N("features.nBufferSizeK", f.nBufferSizeK, o.nBufferSizeK);
    w.N("features.bBufferConfigured", f.bBufferConfigured, o.bBufferConfigured);
    w.N("features.nLanguage", f.nLanguage, o.nLanguage);
    w.S("features.astrResponderTexts", f.astrResponderTexts, o.astrResponderTexts);
    // A second pair of filter fields beside bFilterSaved and strFilterFile. Both pairs are visited
    // under their own names, so reading one into the other shows.
    w.N("features.bFilterSaved2", f.bFilterSaved2, o.bFilterSaved2);
    w.S("features.strFilterFile2", f.strFilterFile2, o.strFilterFile2);
    w.S("features.strProgramBlockFile", f.strProgramBlockFile, o.strProgramBlockFile);
    w.N("features.bScrollAbsolute", f.bScrollAbsolute, o.bScrollAbsolute);
    w.N("features.bScrollRelative", f.bScrollRelative, o.bScrollRelative);
    w.N("features.bTimeAbsolute", f.bTimeAbsolute, o.bTimeAbsolute);
    w.N("features.bTimeRelative", f.bTimeRelative, o.bTimeRelative);
    w.N("features.bFiltering", f.bFiltering, o.bFiltering);
    w.N("features.bResponderOn", f.bResponderOn, o.bResponderOn);
    w.N("features.bResponderFramesConfigured", f.bResponderFramesConfigured, o.bResponderFramesConfigured);
    w.N("features.bBufferClear", f.bBufferClear, o.bBufferClear);
    w.N("features.bPromptToSave", f.bPromptToSave, o.bPromptToSave);
    w.S("features.strSpare", f.strSpare, o.strSpare);
    w.N("features.nTriggerDialogWord", f.nTriggerDialogWord, o.nTriggerDialogWord);
    // The two in-place lists are sized independently of each other, so each has its own size check
    // and its own loop.
    w.Shape("features.aInPlaceFrames.size", f.aInPlaceFrames.size(), o.aInPlaceFrames.size());
    for (size_t r = 0; r < std::min(f.aInPlaceFrames.size(), o.aInPlaceFrames.size()); ++r) {
        const std::string p = At("features.aInPlaceFrames", r);
        w.N(p + ".nFlags", f.aInPlaceFrames[r].nFlags, o.aInPlaceFrames[r].nFlags);
        w.N(p + ".nFrameId", f.aInPlaceFrames[r].nFrameId, o.aInPlaceFrames[r].nFrameId);
        w.N(p + ".nChannel", f.aInPlaceFrames[r].nChannel, o.aInPlaceFrames[r].nChannel);
    }
    w.Shape("features.aInPlaceMain.size", f.aInPlaceMain.size(), o.aInPlaceMain.size());
    for (size_t r = 0; r < std::min(f.aInPlaceMain.size(), o.aInPlaceMain.size()); ++r) {
        const std::string p = At("features.aInPlaceMain", r);
        w.N(p + ".nProtocol", f.aInPlaceMain[r].nProtocol, o.aInPlaceMain[r].nProtocol);
        w.N(p + ".nFrameId", f.aInPlaceMain[r].nFrameId, o.aInPlaceMain[r].nFrameId);
        w.N(p + ".nChannel", f.aInPlaceMain[r].nChannel, o.aInPlaceMain[r].nChannel);
    }
    // The cells are one flat list of texts, not grouped by row, so a difference is named by its
    // position in the whole list.
    w.S("features.astrInPlaceCells", f.astrInPlaceCells, o.astrInPlaceCells);
    w.N("features.bGrid", f.bGrid, o.bGrid);
    w.N("features.bDiagChanged", f.bDiagChanged, o.bDiagChanged);
    w.S("features.strDiagFile", f.strDiagFile, o.strDiagFile);
    w.N("features.bScheduler", f.bScheduler, o.bScheduler);
    w.S("features.strSchedulerFile", f.strSchedulerFile, o.strSchedulerFile);
    w.S("features.strIoInterval", f.strIoInterval, o.strIoInterval);
    w.N("features.bDig1", f.bDig1, o.bDig1);
    w.N("features.bDig2", f.bDig2, o.bDig2);
    w.N("features.bIoCard", f.bIoCard, o.bIoCard);

    LinBlock &x = a.lin;
    const LinBlock &y = b.lin;
    w.S("lin.strBusRate", x.strBusRate, y.strBusRate);
    w.S("lin.strLdfFile", x.strLdfFile, y.strLdfFile);
    w.S("lin.strSchedule", x.strSchedule, y.strSchedule);
    w.N("lin.bConfigured", x.bConfigured, y.bConfigured);
    w.S("lin.strEmulationNumber", x.strEmulationNumber, y.strEmulationNumber);
    w.N("lin.nEmulationChannel", x.nEmulationChannel, y.nEmulationChannel);
    w.S("lin.astrSingleNodes", x.astrSingleNodes, y.astrSingleNodes);
    // The number of channels of each single-form node record. All kNodeRecords places are
    // compared, also those without a record in aSingleNodes.
    for (size_t i = 0; i < size_t(kNodeRecords); ++i)
        w.Shape(At("lin.anSingleNodeChannelCounts", i), x.anSingleNodeChannelCounts[i], y.anSingleNodeChannelCounts[i]);
    w.Shape("lin.aSingleNodes.size", x.aSingleNodes.size(), y.aSingleNodes.size());
    for (size_t i = 0; i < std::min(x.aSingleNodes.size(), y.aSingleNodes.size()); ++i) {
        const std::string p = At("lin.aSingleNodes", i);
        w.N(p + ".bOnDevice", x.aSingleNodes[i].bOnDevice, y.aSingleNodes[i].bOnDevice);
        w.S(p + ".strIpAddress", x.aSingleNodes[i].strIpAddress, y.aSingleNodes[i].strIpAddress);
        w.N(p + ".nWord", x.aSingleNodes[i].nWord, y.aSingleNodes[i].nWord);
        w.Channels(p + ".anChannels", x.aSingleNodes[i].anChannels, y.aSingleNodes[i].anChannels);
    }
    // A switch, yet passed as a shape, so a filling walk keeps whatever value the image already
    // had.
    w.Shape("lin.bSignalsWithMonitorClosed", x.bSignalsWithMonitorClosed, y.bSignalsWithMonitorClosed);
    w.S("lin.astrSavedRowCells", x.astrSavedRowCells, y.astrSavedRowCells);
    // The same walk serves the lists of the signal view sections further down, told apart by the
    // path in front.
    w.Lists("lin.lists", x.lists, y.lists, true);
    w.N("lin.bIoCombination", x.bIoCombination, y.bIoCombination);
    for (int c = 0; c < kChannels; ++c) {
        const std::string p = At("lin.aChannels", size_t(c));
        LinChannel &lc = x.aChannels[c];
        const LinChannel &ld = y.aChannels[c];
        w.S(p + ".strBusRate", lc.strBusRate, ld.strBusRate);
        w.S(p + ".strLdfFile", lc.strLdfFile, ld.strLdfFile);
        w.S(p + ".strSchedule", lc.strSchedule, ld.strSchedule);
        w.N(p + ".nMonitorMode", lc.nMonitorMode, ld.nMonitorMode);
        w.N(p + ".nMasterChannel", lc.nMasterChannel, ld.nMasterChannel);
        w.S(p + ".astrNodeNames", lc.astrNodeNames, ld.astrNodeNames);
        // The record count, the channel counts of the records and the list of records describe the
        // same thing three times. All are shapes, and whoever builds an image has to keep them in
        // agreement.
        w.Shape(p + ".nNodeRecordCount", lc.nNodeRecordCount, ld.nNodeRecordCount);
        for (size_t i = 0; i < size_t(kNodeRecords); ++i)
            w.Shape(At((p + ".anNodeChannelCounts").c_str(), i), lc.anNodeChannelCounts[i], ld.anNodeChannelCounts[i]);
        w.Shape(p + ".aNodes.size", lc.aNodes.size(), ld.aNodes.size());
        // Only records present on both sides are visited, while the channel counts above are
        // compared for all places.
        for (size_t i = 0; i < std::min(lc.aNodes.size(), ld.aNodes.size()); ++i) {
            const std::string q = At((p + ".aNodes").c_str(), i);
            w.N(q + ".bOnDevice", lc.aNodes[i].bOnDevice, ld.aNodes[i].bOnDevice);
            w.S(q + ".strIpAddress", lc.aNodes[i].strIpAddress, ld.aNodes[i].strIpAddress);
            w.N(q + ".nWord", lc.aNodes[i].nWord, ld.aNodes[i].nWord);
            w.S(q + ".strNodeName", lc.aNodes[i].strNodeName, ld.aNodes[i].strNodeName);
            // The channel list may differ in length between the two records; Channels reports that
            // and compares the common part.
            w.Channels(q + ".anChannels", lc.aNodes[i].anChannels, ld.aNodes[i].anChannels);
            w.S(q + ".strSelectedChannel", lc.aNodes[i].strSelectedChannel, ld.aNodes[i].strSelectedChannel);
        }
    }
    w.N("lin.bLinViewOpen", x.bLinViewOpen, y.bLinViewOpen);
    w.Placement("lin.linViewPlacement", x.linViewPlacement, y.linViewPlacement);
    // The ranges, speeds and colours of the data view are plain numbers throughout, so nothing
    // here depends on a mode or a count.
    DataViewSettings &dv = x.dataView;
    const DataViewSettings &z = y.dataView;
    w.N("lin.dataView.nLowerRange", dv.nLowerRange, z.nLowerRange);
    w.N("lin.dataView.nMiddleLowerRange", dv.nMiddleLowerRange, z.nMiddleLowerRange);
    w.N("lin.dataView.nMiddleUpperRange", dv.nMiddleUpperRange, z.nMiddleUpperRange);
    w.N("lin.dataView.nUpperRange", dv.nUpperRange, z.nUpperRange);
    w.N("lin.dataView.crLowerRange", dv.crLowerRange, z.crLowerRange);
    w.N("lin.dataView.crMiddleUpperRange", dv.crMiddleUpperRange, z.crMiddleUpperRange);
    w.N("lin.dataView.crMiddleLowerRange", dv.crMiddleLowerRange, z.crMiddleLowerRange);
    w.N("lin.dataView.crUpperRange", dv.crUpperRange, z.crUpperRange);
    w.N("lin.dataView.nSlow", dv.nSlow, z.nSlow);
    w.N("lin.dataView.nMedium", dv.nMedium, z.nMedium);
    w.N("lin.dataView.nFast", dv.nFast, z.nFast);
    w.N("lin.dataView.crSlow", dv.crSlow, z.crSlow);
    w.N("lin.dataView.crMedium", dv.crMedium, z.crMedium);
    w.N("lin.dataView.crFast", dv.crFast, z.crFast);

    // The sections are compared by position. A section missing in the middle thus shows as a
    // difference in the size and in the ones that follow it.
    w.Shape("aSections.size", a.aSections.size(), b.aSections.size());
    for (size_t i = 0; i < std::min(a.aSections.size(), b.aSections.size()); ++i) {
        const std::string p = At("aSections", i);
        ViewSection &s = a.aSections[i];
        const ViewSection &r = b.aSections[i];
        // The kind selects the further fields below, so it is a shape: a filling walk must not
        // turn one kind into another.
        w.Shape(p + ".nKind", s.nKind, r.nKind);
        w.N(p + ".nMinimizedMask", s.nMinimizedMask, r.nMinimizedMask);
        w.S(p + ".strPlacement", s.strPlacement, r.strPlacement);
        w.N(p + ".bMinimized", s.bMinimized, r.bMinimized);
        w.N(p + ".bMaximized", s.bMaximized, r.bMaximized);
        w.N(p + ".nReserved", s.nReserved, r.nReserved);
        w.S(p + ".strDocName", s.strDocName, r.strDocName);
        w.N(p + ".nLanguage", s.nLanguage, r.nLanguage);
        // Every kind has a list of widths, which may be empty; then only its size is compared.
        w.Channels(p + ".anWidths", s.anWidths, r.anWidths);
        // Rows, signal lists and per-row records belong to kind 2 alone. The kind is read from the
        // second image; if the two differ, the shape above has said so already.
        if (r.nKind == 2) {
            w.Shape(p + ".nRowCount", s.nRowCount, r.nRowCount);
            w.S(p + ".astrRows", s.astrRows, r.astrRows);
            w.Lists(p + ".lists", s.lists, r.lists, true);
            w.Shape(p + ".aRowMatch.size", s.aRowMatch.size(), r.aRowMatch.size());
            // Each row record has five numbers, and the path carries both indexes, such as
            // "aSections[0].aRowMatch[0][3]".
            for (size_t k = 0; k < std::min(s.aRowMatch.size(), r.aRowMatch.size()); ++k)
                for (size_t j = 0; j < 5; ++j)
                    w.N(At((At((p + ".aRowMatch").c_str(), k)).c_str(), j), s.aRowMatch[k][j], r.aRowMatch[k][j]);
            w.Shape(p + ".aRowInfo.size", s.aRowInfo.size(), r.aRowInfo.size());
            for (size_t k = 0; k < std::min(s.aRowInfo.size(), r.aRowInfo.size()); ++k)
                for (size_t j = 0; j < 3; ++j)
                    w.N(At((At((p + ".aRowInfo").c_str(), k)).c_str(), j), s.aRowInfo[k][j], r.aRowInfo[k][j]);
            w.S(p + ".astrParamIds", s.astrParamIds, r.astrParamIds);
        }
        // The transmit table's file fields are visited for kind 6 only.
        if (r.nKind == 6) {
            w.N(p + ".bTftSaved", s.bTftSaved, r.bTftSaved);
            w.S(p + ".strTftFile", s.strTftFile, r.strTftFile);
        }
    }
}

// Works in two steps: first the lists get their sizes and the counts and modes their values, then
// one walk replaces the contents. The numbers and texts given in the first step are mere
// placeholders unless they go out as shapes.
Image DistinctImage(const char *version, bool dataBitMode)
{
    Image im = FullImage(version);
    // Every row of the newer in-place form and a node of each LIN form, so that their fields are written too.
    im.features.aInPlaceFrames.resize(50);
    im.features.aInPlaceMain.resize(50);
    // The mode shuts out either the data bits or the pattern fields, so covering both takes two
    // images, one for each value of dataBitMode.
    im.features.frameTrigger.bDataBitMode = dataBitMode ? 1 : 0;
    im.lin.astrSingleNodes = {QStringLiteral("Single")};
    // This count has to match the two channels of the record below. It is a shape, so the walk
    // does not adjust it.
    im.lin.anSingleNodeChannelCounts[0] = 2;
    im.lin.aSingleNodes = {SingleEmulNode{1, QStringLiteral("10.0.0.1"), 3, {1, 2}}};
    // Each channel gets one node with three channels, so the record count is 1 and the first
    // channel count 3. The other places of anNodeChannelCounts keep what FullImage gave them.
    for (LinChannel &c : im.lin.aChannels) {
        c.astrNodeNames = {QStringLiteral("Master"), QStringLiteral("Slave")};
        c.nNodeRecordCount = 1;
        c.anNodeChannelCounts[0] = 3;
        c.aNodes = {EmulNode{1, QStringLiteral("10.1.2.3"), 5, QStringLiteral("Slave"), {1, 2, 3}, QStringLiteral("4")}};
    }
    for (int c = 0; c < kChannels; ++c) {
        im.lin.lists.aDb[c].resize(1);
        im.lin.lists.aManual[c].resize(1);
        // Two interpretations, so that a reader that stops after the first or mixes up their order
        // is noticed.
        im.lin.lists.aManual[c][0].aInterpretations = {{0, QString()}, {1, QString()}};
    }
    ViewSection signal;
    signal.nKind = 2;
    signal.nRowCount = 1;
    signal.astrRows = {QString(), QString(), QString(), QString(), QString()};
    signal.anWidths.assign(8, 0);
    // A copy of the sized lists. It is taken before the walk, so the section's records get other
    // numbers than those of the LIN block, and swapping the two shows.
    signal.lists = im.lin.lists;
    // One record for the single row, in step with nRowCount and with the five cells above.
    signal.aRowMatch = {{0, 0, 0, 0, 0}};
    signal.aRowInfo = {{0, 0, 0}};
    signal.astrParamIds = {QString(), QString()};
    ViewSection transmit;
    transmit.nKind = 6;
    transmit.anWidths.assign(15, 0);
    ViewSection scrolling;
    scrolling.nKind = 0;
    // The scrolling view says by a switch of its own that widths are stored; it is set here along
    // with the ten widths.
    scrolling.bHasWidths = true;
    scrolling.anWidths.assign(10, 0);
    ViewSection monitor;
    monitor.nKind = 1;
    monitor.anWidths.assign(11, 0);
    ViewSection offline;
    offline.nKind = 3;
    offline.anWidths.assign(11, 0);
    // One section each of the kinds 2, 6, 0, 1 and 3, not in numerical order, so a reader cannot
    // rely on ascending kinds.
    im.aSections = {signal, transmit, scrolling, monitor, offline};

    Distinct fill;
    // The image stands on both sides. Distinct does not look at the second, and the conditions
    // read from it stay true during the walk because they all go out as shapes.
    WalkImage(im, im, fill);
    // The walk has put a filler text into the version, and without the real one the file would not
    // be known for the form it is written in.
    im.strVersion = QString::fromLatin1(version);
    return im;
}

// Expects the image as it was written first and the one read back second. The optional fields
// follow the second, so a wrong mode is reported as a shape, and the fields of the mode that was
// read are compared.
void ExpectSameFields(const Image &expected, const Image &actual)
{
    // WalkImage takes its first image as changeable and casts some fields to the width of the
    // file, so the comparison works on a copy and leaves the caller's image as it is.
    Image written = expected;
    Compare compare;
    WalkImage(written, actual, compare);
}

// Starts from the distinct image and replaces the few values that a load checks or acts on, so
// that the rest can be followed through a real load.
Image LoadableDistinctImage(const char *version)
{
    Image im = DistinctImage(version);
    // 321 thousand frames lie below the 10001 that a load refuses, but above the limit of 65 for
    // the append mode. The size is therefore allowed only together with the clear switch set
    // below.
    im.features.nBufferSizeK = 321;
    im.features.bBufferClear = 1;
    // The parts become 10, 11, 12 and 13. The filler numbers start above 1000, and a part above
    // 255 would count as no part of an address.
    for (int p = 0; p < 4; ++p)
        im.device.anAddress[p] = 10 + p;
    // Any port below 65536 would do; this one differs from the 7000 and 7001 seen in the address
    // tests.
    im.device.anAddress[4] = 7123;
    for (int c = 0; c < 12; ++c) {
        // The filler texts would name database files that do not exist. Association and path are
        // cleared together, so that no channel claims a database without a file.
        im.database.abAssociated[c] = 0;
        im.database.astrPaths[c].clear();
        im.lin.aChannels[c].strLdfFile.clear();
    }
    // The single form has its own description file beside those of the channels, and its filler
    // name must go as well.
    im.lin.strLdfFile.clear();
    return im;
}

} // namespace binary_config_test
