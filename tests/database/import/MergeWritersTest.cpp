// The merge writers with hand-built lists: protocol lists into one target, the copy rules of signals, header
// details, merged and UEF virtual devices and their look-ups.
#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"

#include "ImportDbReader.h"
#include "ScriptedImportDialogs.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::QueryRows;
using import_test::RowCount;

namespace {

using Rows = std::vector<QStringList>;

// Gives the fields the writers need for a plain 8-bit signal with resolution 1. Tests that need
// limits, value texts or another length set them afterwards.
ImportSignalNode Sig(const char *name, int type, int startByte, int startBit)
{
    ImportSignalNode s;
    s.strName = QString::fromLatin1(name);
    s.nDataType = type;
    s.nStartByte = startByte;
    s.nStartBit = startBit;
    s.nLengthInBits = 8;
    s.dResolution = 1.0;
    return s;
}

// The name is "F" and the identifier in small hexadecimal digits, so 0x7E0 becomes "F7e0".
// Different identifiers therefore give different names.
ImportFrameNode Frame(uint32_t id, int32_t protocol, std::vector<ImportSignalNode> sigs)
{
    ImportFrameNode f;
    f.lMsgId = id;
    f.strMsgName = QStringLiteral("F%1").arg(id, 0, 16);
    f.lProtocolId = protocol;
    f.lDataCount = 8;
    f.aSignals = std::move(sigs);
    return f;
}

// One importer serves all calls of a test. The header and device writers take no path, so
// WriteMergedProtocol has to run first on the same object to give them a target and its
// parameters.
class MergeWritersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        g_strDbByteOrder.clear();
        m_target = m_dir.filePath(QStringLiteral("merged.mdb"));
        // Set before any writer runs, since the tests follow the first list with further writes to
        // the same target.
        m_importer.m_bMoreToFollow = 1;
    }
    void TearDown() override { g_strDbByteOrder.clear(); }

    // Opens the target by its path while the importer still exists, so each writer's rows have to
    // be readable once its call returns.
    Rows Query(const char *sql) const { return QueryRows(m_target, QString::fromLatin1(sql)); }

    // A merged database with a plain frame 0x100 (A at 0/0, B at 1/0) and a frame 0x7E0 with embedded
    // identifier 5 (C at 0/0).
    void MergedFrames()
    {
        // This frame has no signals of its own; C hangs under identifier 5, so a look-up needs
        // both the frame and the embedded identifier.
        ImportFrameNode embedded = Frame(0x7E0, 1, {});
        embedded.bEmbeddedIds = 1;
        embedded.aEmbeddedIds.push_back({5, {Sig("C", kTypeAsc, 0, 0)}});
        ASSERT_EQ(m_importer.WriteMergedProtocol(
                      1, m_target, {Frame(0x100, 1, {Sig("A", kTypeAsc, 0, 0), Sig("B", kTypeAsc, 1, 0)}), embedded}),
                  1);
    }

    // Declared before the importer and so destroyed after it: the folder is not removed while the
    // importer still exists.
    QTemporaryDir m_dir;
    QString m_target;
    CDbImporter m_importer;
};

TEST_F(MergeWritersTest, EveryProtocolListIsKeptInTheOneTarget)
{
    ASSERT_EQ(m_importer.WriteMergedProtocol(1, m_target, {Frame(0x100, 1, {Sig("A", kTypeAsc, 0, 0)})}), 1);
    // SetUp cleared the text, so this value was set by the first write.
    EXPECT_EQ(g_strDbByteOrder, QStringLiteral("DU-Vavezar")) << "the merge's default byte order";
    // The merge passes the create flag for its first two lists; the second must not replace the first.
    ASSERT_EQ(m_importer.WriteMergedProtocol(1, m_target, {Frame(0x200, 2, {Sig("B", kTypeAsc, 0, 0)})}), 1);
    // An empty list without the create flag is accepted and leaves the earlier rows in place.
    ASSERT_EQ(m_importer.WriteMergedProtocol(0, m_target, {}), 1);
    ASSERT_EQ(m_importer.WriteMergedProtocol(0, m_target, {Frame(0x300, 3, {Sig("C", kTypeAsc, 0, 0)})}), 1);
    // One row from each of the three filled lists: 0x100 = 256, 0x200 = 512 and 0x300 = 768.
    EXPECT_EQ(Query("SELECT MsgId, ProtocolId FROM CommandId ORDER BY 1"),
              (Rows{{"256", "1"}, {"512", "2"}, {"768", "3"}}));
    EXPECT_EQ(Query("SELECT ParameterName FROM Parameters ORDER BY ParamId"), (Rows{{"A"}, {"B"}, {"C"}}));
    // The byte order is also stored in the database, as the description of data type 10.
    EXPECT_EQ(Query("SELECT Description FROM DataTypes WHERE DataTypeId = 10"), (Rows{{"DU-Vavezar"}}));
}

// The file has to exist even when the first protocol has no frames, because later lists are added
// to it.
TEST_F(MergeWritersTest, AnEmptyFirstListStillMakesTheDatabase)
{
    EXPECT_EQ(m_importer.WriteMergedProtocol(1, m_target, {}), 1);
    EXPECT_TRUE(QFile::exists(m_target));
    EXPECT_EQ(RowCount(m_target, "CommandId"), 0);
}

TEST_F(MergeWritersTest, TheCopyKeepsValueTextsOfStateSignalsOnlyAndAveragesEmbeddedDefaults)
{
    ImportSignalNode enm = Sig("Gear", kTypeEnm, 0, 0);
    enm.aValues = {{1, QStringLiteral("one")}};
    ImportSignalNode unm = Sig("Rpm", kTypeUnm, 1, 0);
    unm.aValues = {{1, QStringLiteral("lost")}};
    unm.dLowerLimit = 0;
    unm.dUpperLimit = 100;
    unm.dDefaultValue = 7;
    ImportFrameNode embedded = Frame(0x7E0, 1, {});
    embedded.bEmbeddedIds = 1;
    // A copy of Rpm with the same limits and default, so that any difference in the stored default
    // comes from its place under an embedded identifier.
    ImportSignalNode inner = unm;
    inner.strName = QStringLiteral("Inner");
    embedded.aEmbeddedIds.push_back({5, {inner}});
    const std::vector<ImportFrameNode> source{Frame(0x100, 1, {enm, unm}), embedded};
    ASSERT_EQ(m_importer.WriteMergedProtocol(1, m_target, source), 1);
    EXPECT_EQ(Query("SELECT Interpretation FROM Interpretations"), (Rows{{"one"}}));
    // Inner gets the middle of its limits, (0 + 100) / 2 = 50, instead of its own 7. Rpm in the
    // plain frame keeps 7.
    EXPECT_EQ(Query("SELECT p.ParameterName, t.DefaultValue FROM TypeScaled t JOIN Parameters p USING (ParamId) "
                    "ORDER BY 1"),
              (Rows{{"Inner", "50"}, {"Rpm", "7"}}));
    EXPECT_EQ(source[0].aSignals[1].aValues.size(), 1u) << "the given list is left as it was";
}

// A boolean signal keeps its value texts through the copy, a bit-mapped one its members with theirs; the
// bit-mapped signal's own value texts are not written.
TEST_F(MergeWritersTest, TheCopyKeepsBooleanValueTextsAndBitMappedMembers)
{
    ImportSignalNode bln = Sig("Door", kTypeBln, 0, 0);
    bln.nLengthInBits = 1;
    bln.aValues = {{0, QStringLiteral("Shut")}, {1, QStringLiteral("Open")}};
    ImportSignalNode bmp = Sig("Lamps", kTypeBmp, 1, 0);
    bmp.nLengthInBits = 2;
    bmp.aValues = {{1, QStringLiteral("lost")}};
    // Builds two one-bit members at bits 0 and 1. Their second texts differ, "on" and "lit", so
    // that swapped members would show.
    for (int i = 0; i < 2; ++i) {
        BitFieldNode field;
        field.nStartBitNumber = i;
        field.signal = Sig(i == 0 ? "Left" : "Right", kTypeEnm, 0, 0);
        field.signal.nLengthInBits = 1;
        field.signal.aValues = {{0, QStringLiteral("off")}, {1, QString::fromLatin1(i == 0 ? "on" : "lit")}};
        bmp.aBitFields.push_back(field);
    }
    ASSERT_EQ(m_importer.WriteMergedProtocol(1, m_target, {Frame(0x100, 1, {bln, bmp})}), 1);
    // The members become parameters of their own, written after the bit-mapped signal that holds
    // them.
    EXPECT_EQ(Query("SELECT ParameterName, DataTypeId FROM Parameters ORDER BY ParamId"),
              (Rows{{"Door", "9"}, {"Lamps", "5"}, {"Left", "6"}, {"Right", "6"}}));
    EXPECT_EQ(Query("SELECT l.Description, i.Value, i.Interpretation FROM Interpretations i JOIN InterpList l "
                    "USING (InterpListId) ORDER BY i.rowid"),
              (Rows{{"Door", "0", "Shut"},
                    {"Door", "1", "Open"},
                    {"Left", "0", "off"},
                    {"Left", "1", "on"},
                    {"Right", "0", "off"},
                    {"Right", "1", "lit"}}));
    // TypeBitMapped links each bit number to the parameter of its member.
    EXPECT_EQ(Query("SELECT b.StartBitNumber, p.ParameterName FROM TypeBitMapped b JOIN Parameters p ON "
                    "p.ParamId = b.ParamIdStateEncoded ORDER BY 1"),
              (Rows{{"0", "Left"}, {"1", "Right"}}));
}

TEST_F(MergeWritersTest, HeaderDetailsAreWrittenInListOrder)
{
    MergedFrames();
    // An empty list adds no rows.
    m_importer.WriteHeaderDetails({});
    EXPECT_EQ(RowCount(m_target, "HeaderDetails"), 0);
    // The second entry shows that a value of -1 and an apostrophe in the text reach the table
    // unchanged.
    m_importer.WriteHeaderDetails({{1, 0, 3, 5, QStringLiteral("Prio")}, {2, 3, 8, -1, QStringLiteral("Src'1")}});
    EXPECT_EQ(Query("SELECT ProtocolId, StartBit, LengthInBits, Value, Description FROM HeaderDetails ORDER BY rowid"),
              (Rows{{"1", "0", "3", "5", "Prio"}, {"2", "3", "8", "-1", "Src'1"}}));
}

TEST_F(MergeWritersTest, MergedDevicesFindTheirParametersByName)
{
    MergedFrames();
    // Each entry holds the frame identifier, embedded identifier, embedded flag, signal name and
    // protocol. The first two entries can be found; the other three each miss on one point and are
    // skipped without stopping the rest.
    MergedVirtualDevice first{QStringLiteral("O'Brien ECU"),
                              {{0x100, 0, 0, QStringLiteral("B"), 1},
                               {0x7E0, 5, 1, QStringLiteral("C"), 1},   // under its embedded identifier
                               {0x100, 0, 0, QStringLiteral("C"), 1},   // not in that frame's map
                               {0x999, 0, 0, QStringLiteral("A"), 1},   // no such frame
                               {0x100, 0, 0, QStringLiteral("A"), 2}}}; // another protocol
    // Repeats a name already written: no second device is made, and its signal A is not added to
    // the first one either.
    MergedVirtualDevice again{QStringLiteral("O'Brien ECU"), {{0x100, 0, 0, QStringLiteral("A"), 1}}};
    MergedVirtualDevice other{QStringLiteral("Gateway"), {{0x100, 0, 0, QStringLiteral("A"), 1}}};
    m_importer.WriteVirtualDevices({first, again, other});
    EXPECT_EQ(Query("SELECT VirtualDevId, VirtualDevName FROM VirtualDevMap ORDER BY 1"),
              (Rows{{"1", "O'Brien ECU"}, {"2", "Gateway"}}));
    // Device 1 has B and C but not A, and Gateway has the number 2, so the repeated name used up
    // no identifier.
    EXPECT_EQ(Query("SELECT v.VirtualDevId, p.ParameterName FROM VirtualDevSig v JOIN Parameters p USING (ParamId) "
                    "ORDER BY v.rowid"),
              (Rows{{"1", "B"}, {"1", "C"}, {"2", "A"}}));
}

TEST_F(MergeWritersTest, UefDevicesFindTheirParametersByStartByteAndBit)
{
    MergedFrames();
    // UEF signals carry no name. They are matched by frame, protocol, embedded identifier where
    // there is one, and start position.
    VirtDevsInfo ecu;
    ecu.szName = QStringLiteral("ECU");
    VirtDevSignalInfo b;
    b.ulCanId = 0x100;
    b.ulIdType = 1;
    b.ulStartByte = 1;
    b.ulStartBit = 0;
    // The start byte and bit are left as the type sets them, and the signal is found as C at 0/0.
    VirtDevSignalInfo c;
    c.ulCanId = 0x7E0;
    c.ulIdType = 1;
    c.bEmbedded = 1;
    c.ulEmbeddedId = 5;
    VirtDevSignalInfo missing = b;
    missing.ulStartBit = 3; // nothing starts there
    VirtDevSignalInfo wrongId = c;
    wrongId.ulEmbeddedId = 6;
    ecu.aSignals = {b, c, missing, wrongId};
    m_importer.WriteUefVirtualDevices({ecu});
    // The device is kept although two of its four signals have no match.
    EXPECT_EQ(Query("SELECT VirtualDevName FROM VirtualDevMap"), (Rows{{"ECU"}}));
    EXPECT_EQ(Query("SELECT p.ParameterName FROM VirtualDevSig v JOIN Parameters p USING (ParamId) ORDER BY v.rowid"),
              (Rows{{"B"}, {"C"}}));
}

// Each UEF device takes one step of a shown progress, also one whose name is already there; a progress without
// its window is not stepped.
TEST_F(MergeWritersTest, EachUefDeviceStepsTheShownProgress)
{
    MergedFrames();
    VirtDevsInfo ecu;
    ecu.szName = QStringLiteral("ECU");
    VirtDevsInfo other;
    other.szName = QStringLiteral("Gateway");
    testing_support::RecordingProgress progress;
    progress.m_nStep = 1;
    // The importer holds a plain pointer to this local object, so it has to be replaced or cleared
    // before the object goes away.
    m_importer.m_pProgress = &progress;
    m_importer.WriteUefVirtualDevices({ecu, ecu, other});
    // Three list entries give three steps, while the repeated ECU leaves two rows in the table.
    EXPECT_EQ(progress.m_nSteps, 3);
    EXPECT_EQ(Query("SELECT VirtualDevName FROM VirtualDevMap ORDER BY 1"), (Rows{{"ECU"}, {"Gateway"}}));
    testing_support::RecordingProgress hidden;
    hidden.m_bHasWindow = false;
    m_importer.m_pProgress = &hidden;
    VirtDevsInfo third;
    third.szName = QStringLiteral("Third");
    m_importer.WriteUefVirtualDevices({third});
    // The importer belongs to the fixture and outlives both progress objects, so the pointer is
    // cleared here.
    m_importer.m_pProgress = nullptr;
    EXPECT_EQ(hidden.m_nSteps, 0);
    // Third is written although its progress was not stepped: a hidden window affects the display
    // and not the data.
    EXPECT_EQ(RowCount(m_target, "VirtualDevMap"), 3);
}

} // namespace
