// The conversion of an older all-channel database: the convert dialog, the read pass into channel lists, the
// working copy, the rows written per channel, and a failure or cancel that leaves every target as it was. Real
// sources: channel databases imported from DBC files of tests/data, put together into one older database over
// three channels and converted back.
#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/TableQuery.h"
#include "database/convert/DbChannelConverter.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "../import/DelimitersBySignal.h"
#include "../import/ImportDbReader.h"
#include "MergeSources.h"
#include "ScriptedFileChooser.h"
#include "WriteTargetKinds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

using merge_test::CancelScript;
using testing_support::DatabaseSchema;
using testing_support::SignalDatabaseBuilder;

// Every test works through process-wide state: TheApp(), the COzmGlobalsMgr singleton, the message
// recorder and the data source registered as "Tavorlin". Convert takes no path, so a test first
// builds a source with Old, names its outputs with Target, then runs Convert and
// WriteChannelDatabases in that order. The databases themselves live in a temporary folder of the
// test's own, which QTemporaryDir removes with the fixture.
class ConvertPassesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        // Twelve entries, one per channel, with channel n at index n - 1. An empty string means
        // that the channel has no target. The singleton outlives a test, so without this reset a
        // target set by an earlier test would still be asked for here, with a path in a folder
        // that is gone.
        COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = QStringList(12, QString());
    }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // An older database; fill adds its rows.
    QString Old(std::function<void(SignalDatabaseBuilder &)> fill, const char *order = "DU-Vavezar")
    {
        // The name is the same at each call, so a test that builds several sources in a loop keeps
        // working on one path and one registration.
        const QString path = Path("old.mdb");
        SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
        // Row 10 of DataTypes holds the byte order tag that the read pass compares. The default
        // tag is one it knows, so tests that do not care about byte order still get a template for
        // their targets.
        db.Rows("DataTypes", "DataTypeID Description", {{10, order}});
        fill(db);
        // The passes find their source through this registered name, not through a path. A test
        // that builds its database without Old has to register it itself before Convert.
        CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), path);
        return path;
    }
    void Target(int channel, const QString &name)
    {
        // Channels count from 1 and the list from 0: Target(3, "three.mdb") fills entry 2. No
        // range check is made here, so channel must lie in 1 to 12.
        COzmGlobalsMgr::GetInstance()->m_astrConvertTargets[channel - 1] = Path(name);
    }
    static std::vector<QStringList> Rows(const QString &db, const char *sql)
    {
        return import_test::QueryRows(db, QString::fromLatin1(sql));
    }
    QStringList Leftovers() const
    {
        QStringList left;
        // The temporary databases have names that begin with a dot, such as
        // ".two.0a1b2c3d.converting.mdb", so without QDir::Hidden the search would miss them and
        // each check for leftovers would pass for nothing. Only the test folder itself is
        // searched, not the folders below it.
        QDirIterator it(m_dir.path(), {QStringLiteral("*converting*")}, QDir::Files | QDir::Hidden);
        while (it.hasNext())
            left << it.next();
        return left;
    }
    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened gives the same empty array as an empty file. A comparison
        // with earlier bytes therefore says something only when those bytes were not empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Declared in the fixture, so the folder lasts for the whole test body; converters and
    // builders made in the body are destroyed before it.
    QTemporaryDir m_dir;
};

// The row literals of the tests are positional and follow this order, so a change here shifts the
// meaning of all of them. Counted from 0, MsgId is column 0, ChannelNo 1, PrmMapId 5, DataCount 6
// and DiagFlag 8; one test below picks the columns by these numbers.
const char *kFrameCols = "MsgId ChannelNo ECANFLAG MsgName Acronym PrmMapId DataCount EmbeddedIdFlag DiagFlag RTR_bit";

TEST_F(ConvertPassesTest, TheReadPassSortsTheFramesByChannelInRowOrder)
{
    Old([](SignalDatabaseBuilder &db) {
        // Six rows: two on channel 3, one on channel 6, and three on 0, 13 and -1, the values just
        // outside the range 1 to 12 and one with a sign. The rows of channel 3 are kept apart by
        // others, so the order check shows row order within a list.
        db.Rows("CommandId", kFrameCols,
                {{1, 3, 0, "A", "", 0, 8, 0, 0, 0}, {2, 0, 0, "Zero", "", 0, 8, 0, 0, 0},
                 {3, 6, 0, "B", "", 0, 8, 0, 0, 0}, {4, 13, 0, "Thirteen", "", 0, 8, 0, 0, 0},
                 {5, 3, 0, "C", "", 0, 8, 0, 0, 0}, {6, -1, 0, "Minus", "", 0, 8, 0, 0, 0}});
    });
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    EXPECT_EQ(TheApp().m_nConvertedFrameCount, 6); // the skipped rows are counted too
    ASSERT_EQ(c.m_aChannelFrames[2].size(), 2u);
    EXPECT_EQ(c.m_aChannelFrames[2][0].strMsgName, QStringLiteral("A"));
    EXPECT_EQ(c.m_aChannelFrames[2][1].strMsgName, QStringLiteral("C"));
    EXPECT_EQ(c.m_aChannelFrames[2][1].nChannelNo, 3);
    ASSERT_EQ(c.m_aChannelFrames[5].size(), 1u);
    size_t all = 0;
    // The sum over the twelve lists is what shows that the rows of channels 0, 13 and -1 were
    // dropped: 2 for channel 3 and 1 for channel 6 make 3. A row clamped to the nearest channel
    // would raise it.
    for (const auto &l : c.m_aChannelFrames)
        all += l.size();
    EXPECT_EQ(all, 3u);
}

TEST_F(ConvertPassesTest, EmbeddedIdRowsOfTheFrameItsChannelAndItsKindMakeItsGroups)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols,
                {{0x500, 2, 0, "Std", "", 0, 8, 1, 0, 0}, {0x500, 2, 1, "Ext", "", 0, 8, 1, 0, 0},
                 {0x600, 2, 0, "None", "", 0, 8, 1, 0, 0}});
        // An EmbeddedId row belongs to a frame only when MsgId, ECANFLAG and ChannelNo all agree.
        // For frame 0x500 of kind 0 on channel 2 that leaves the identifiers 7, 5 and 6;
        // identifier 8 is on channel 3 and 9 is of kind 1. The numbers are not in ascending order,
        // so a sorted result would show.
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID",
                {{0x500, 0, 2, 7, 1}, {0x500, 0, 3, 8, 1}, {0x500, 1, 2, 9, 1}, {0x500, 0, 2, 5, 2}, {0x500, 0, 2, 6, 1}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {2, 1, 0, 2}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "One", 2, 8}, {2, "Two", 2, 8}});
    });
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    const auto &list = c.m_aChannelFrames[1];
    ASSERT_EQ(list.size(), 3u);
    // Three rows of its identifier, channel and kind, in row order; the other channel's and the other kind's not.
    ASSERT_EQ(list[0].aGroups.size(), 3u);
    EXPECT_EQ(list[0].aGroups[0].lEmbeddedId, 7u);
    EXPECT_EQ(list[0].aGroups[1].lEmbeddedId, 5u);
    EXPECT_EQ(list[0].aGroups[1].aSignals[0].strName, QStringLiteral("Two"));
    EXPECT_EQ(list[0].aGroups[2].lEmbeddedId, 6u);
    // With its embedded flag set a frame carries its signals in the groups, and its own list stays
    // empty. The third frame shows the other edge: the flag is set, no row matches, and the frame
    // is kept with no groups at all.
    EXPECT_TRUE(list[0].aSignals.empty());
    ASSERT_EQ(list[1].aGroups.size(), 1u);
    EXPECT_EQ(list[1].aGroups[0].lEmbeddedId, 9u);
    EXPECT_TRUE(list[2].aGroups.empty());
}

TEST_F(ConvertPassesTest, TheByteOrderTagIsComparedExactlyAndPicksTheTemplate)
{
    // The tags with the codes expected for them. "intel" in lower case matches none, so its
    // expected code is the 9 that the loop puts in beforehand.
    const struct {
        const char *tag;
        uint32_t code;
    } cases[] = {{"Intel", 2}, {"intel", 9}, {"Motorola", 3}, {"DU-Vavezar", 1}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.tag);
        Old([](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}}); },
            k.tag);
        // A value that no known tag gives. If Convert recognises the tag, it overwrites the 9; if
        // not, the 9 stays, which tells an unknown tag from one read correctly.
        COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder = 9;
        Target(1, "t.mdb");
        CDbChannelConverter c;
        ASSERT_TRUE(c.Convert());
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder, k.code);
        // An unknown tag is checked only as far as the read pass: there is no code here that would
        // name a template, so nothing is written in this round.
        if (k.code == 9)
            continue;
        ASSERT_TRUE(c.WriteChannelDatabases());
        // The written file still has a DataTypes row 10 with the tag of the source. As the tag
        // differs in each round, this shows that the code chosen by the read pass led to the
        // matching template.
        EXPECT_EQ(Rows(Path("t.mdb"), "SELECT Description FROM DataTypes WHERE DataTypeId = 10"),
                  (std::vector<QStringList>{{QString::fromLatin1(k.tag)}}));
    }
}

TEST_F(ConvertPassesTest, AnEmptyOldDatabaseIsToldAndTheTargetsStillMade)
{
    // The source has its byte order row but no frame. Both passes still return true, and the
    // target is made with no CommandId rows. The message list holds both texts in order, so a user
    // is told of the empty source and of the success.
    Old([](SignalDatabaseBuilder &) {});
    Target(1, "empty.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{"Database file is empty.", "Database file conversion successful."}));
    EXPECT_TRUE(QFile::exists(Path("empty.mdb")));
    EXPECT_EQ(import_test::RowCount(Path("empty.mdb"), "CommandId"), 0);
}

TEST_F(ConvertPassesTest, TheWorkingCopyDefaultsGroupSignalsToTheirMidpointAndKeepsOnlyTheirLists)
{
    ConvFrameNode plain;
    ImportSignalNode scaled;
    // Three kinds of signal are enough to cover the copy: a scaled one, where the default can
    // change and value texts are dropped; a bit-mapped one, whose bits are signals of their own;
    // and an enumerated one, whose texts must survive.
    scaled.nDataType = kTypeSnm;
    scaled.dLowerLimit = 20; // limits apart from 0: the midpoint 60 is neither their difference nor a half
    scaled.dUpperLimit = 100;
    scaled.dDefaultValue = 7;
    scaled.aValues.push_back({1.0, "lost"}); // a scaled signal keeps no value texts
    ImportSignalNode bits;
    bits.nDataType = kTypeBmp;
    BitFieldNode field;
    field.nStartBitNumber = 4;
    field.signal.dDefaultValue = 3;
    field.signal.aValues.push_back({0.0, "Off"});
    bits.aBitFields.push_back(field);
    ImportSignalNode enm;
    enm.nDataType = kTypeEnm;
    enm.aValues = {{0.0, "Off"}, {1.0, "On"}};
    plain.aSignals = {scaled, bits, enm};
    ConvFrameNode grouped = plain;
    // Both frames start with the same three signals. This one also has the flag set and a group
    // with a copy of them, so each difference between the two results comes from the flag and the
    // group.
    grouped.bEmbeddedIdFlag = 1;
    grouped.aGroups.push_back(EmbeddedIdNode{3, plain.aSignals, {}}); // both lists present: the groups only
    CDbChannelConverter c;
    // CopyChannelFrames builds m_aWorkFrames from the list it is given, one entry per frame in
    // order. The plain frame's scaled signal keeps its default of 7, while the same signal in a
    // group gets (20 + 100) / 2 = 60.
    ASSERT_TRUE(c.CopyChannelFrames({plain, grouped}));
    ASSERT_EQ(c.m_aWorkFrames.size(), 2u);
    const auto &p = c.m_aWorkFrames[0].aSignals;
    EXPECT_EQ(p[0].dDefaultValue, 7.0);
    EXPECT_TRUE(p[0].aValues.empty());
    ASSERT_EQ(p[1].aBitFields.size(), 1u);
    EXPECT_EQ(p[1].aBitFields[0].nStartBitNumber, 4);
    EXPECT_EQ(p[1].aBitFields[0].signal.aValues.size(), 1u);
    EXPECT_EQ(p[2].aValues.size(), 2u);
    const ConvFrameNode &g = c.m_aWorkFrames[1];
    EXPECT_TRUE(g.aSignals.empty());
    ASSERT_EQ(g.aGroups.size(), 1u);
    EXPECT_EQ(g.aGroups[0].aSignals[0].dDefaultValue, 60.0);
    EXPECT_EQ(g.aGroups[0].aSignals[1].aBitFields[0].signal.dDefaultValue, 3.0); // a bit keeps its own
    // The channel's list is read, not changed.
    EXPECT_EQ(grouped.aGroups[0].aSignals[0].dDefaultValue, 7.0);
    // A copy of an empty list must also clear the two frames of the copy before it. Otherwise a
    // channel without frames would take over the frames of the channel written before it.
    ASSERT_TRUE(c.CopyChannelFrames({}));
    EXPECT_TRUE(c.m_aWorkFrames.empty());
}

TEST_F(ConvertPassesTest, EveryRowOfAChannelIsWrittenAsTheFramesHoldIt)
{
    Old([](SignalDatabaseBuilder &db) {
        // Four frames for four cases: "Plain" with a filled map, "Ext" with the extended flag and
        // one group, "Bare" naming map 9, which has no rows, and "NoGroups", flagged for groups
        // but without an EmbeddedId row. "Plain" stores 5 as its DiagFlag, which arrives in the
        // target as 1.
        db.Rows("CommandId", kFrameCols,
                {{0x100, 1, 0, "Plain", "PL", 1, 8, 0, 5, 1}, {0x18FF0001, 1, 1, "Ext", "EX", 0, 4, 1, 0, 0},
                 {0x200, 1, 0, "Bare", "", 9, 2, 0, 0, 0}, {0x300, 1, 0, "NoGroups", "", 0, 8, 1, 0, 0}});
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{0x18FF0001, 1, 1, 12, 2}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 2, 0, 3}, {1, 3, 0, 4}, {1, 4, 0, 5}, {1, 5, 0, 6}, {1, 6, 0, 7},
                 {2, 0, 0, 8}});
        // Parameters 1 to 8 are reached through the maps. 40 and 41 are not: they are the bits of
        // "Flags" and are found through TypeBitMapped. "Bit0" is stored with type 9 here, so the
        // type 6 it has in the target shows that the write pass sets the type of a bit.
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId LengthInBits ParameterComment",
                {{1, "Speed", "SP", 3, 16, "c"}, {2, "Rpm", "RP", 8, 16, ""}, {3, "Text", "TX", 2, 8, ""},
                 {4, "Bcd", "BC", 7, 8, ""}, {5, "Packet", "PK", 10, 8, ""}, {6, "Flags", "FL", 5, 8, ""},
                 {7, "Mode", "MO", 6, 2, ""}, {8, "Grouped", "GR", 3, 8, ""}, {40, "Bit0", "B0", 9, 1, ""},
                 {41, "Bit4", "B4", 6, 1, ""}});
        // The numbers are chosen for the write format: 0.0000004 turns to zero at six decimals,
        // and 1.23456789 rounds to 1.234568. Unit 7 is used by two signals and has a Units row;
        // unit 99 of the grouped signal has none.
        db.Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit SignedFlag UnitId DefaultValue",
                {{1, 0.0000004, 1.23456789, 0.0, 100.0, 1, 7, 7.0}, {2, 1.23456789, 0.0, 0.0, 8000.0, 0, 7, 0.0},
                 {8, 1.0, 0.0, 0.0, 10.0, 0, 99, 1.0}});
        db.Rows("Units", "UnitID UnitDescript", {{7, "rpm"}});
        db.Rows("TypeStateEncoded", "ParamId InterpListId", {{40, 1}, {41, 2}});
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{1, 0.0000004, "tiny"}, {2, 0.0, "Off"}, {2, 1.0, "On"}});
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{6, 0, 40}, {6, 4, 41}});
    });
    Target(1, "ch1.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    const QString db = Path("ch1.mdb");
    // Frames: the map of a frame without groups, 0 for one with; ECAN gives protocol 2; the old RTR bit; DiagFlag 1.
    EXPECT_EQ(Rows(db, "SELECT c.MsgId, ProtocolId, MsgName, EmbeddedIDFlag, DiagFlag, RTR_bit, DataCount, "
                       "m.PrmMapDescription FROM CommandId c LEFT JOIN ParameterMaps m ON m.PrmMapId = c.PrmMapID "
                       "ORDER BY c.rowid"),
              (std::vector<QStringList>{{"256", "1", "Plain", "0", "1", "1", "8", "GenPrmID"},
                                        {"419364865", "2", "Ext", "1", "0", "0", "4", "NULL"},
                                        {"512", "1", "Bare", "0", "0", "0", "2", "GenPrmID"},
                                        {"768", "1", "NoGroups", "1", "0", "0", "8", "NULL"}}));
    // The query before joins the maps and shows NULL for these two frames, which would also fit a
    // key without a row. This one pins the stored key itself to 0.
    EXPECT_EQ(Rows(db, "SELECT PrmMapID FROM CommandId WHERE MsgName IN ('Ext', 'NoGroups')"),
              (std::vector<QStringList>{{"0"}, {"0"}}));
    EXPECT_EQ(Rows(db, "SELECT e.MsgId, e.ProtocolId, e.EmbeddedId, m.PrmMapDescription FROM EmbeddedId e JOIN "
                       "ParameterMaps m ON m.PrmMapId = e.PrmMapId"),
              (std::vector<QStringList>{{"419364865", "2", "12", "GenPrmID"}}));
    // The parameters in map order, the packet one too; the bits outside the map.
    EXPECT_EQ(Rows(db, "SELECT p.ParameterName, p.DataTypeId, d.StartByte FROM ParameterMapDetails d JOIN Parameters "
                       "p ON p.ParamId = d.ParamId ORDER BY d.rowid"),
              (std::vector<QStringList>{{"Speed", "3", "0"},
                                        {"Rpm", "8", "1"},
                                        {"Text", "2", "2"},
                                        {"Bcd", "7", "3"},
                                        {"Packet", "10", "4"},
                                        {"Flags", "5", "5"},
                                        {"Mode", "6", "6"},
                                        {"Grouped", "3", "0"}}));
    // The bits have Parameters rows but no place in a map, since their position is the start bit
    // in TypeBitMapped. If one were given a map row, it would appear as a signal of the frame in
    // its own right.
    EXPECT_EQ(Rows(db, "SELECT ParameterName, DataTypeId FROM Parameters WHERE ParamId NOT IN (SELECT ParamId FROM "
                       "ParameterMapDetails) ORDER BY ParamId"),
              (std::vector<QStringList>{{"Bit0", "6"}, {"Bit4", "6"}}));
    // Scaling: one new unit for the two signals of "rpm", "None" for the group's unit that had no row.
    EXPECT_EQ(Rows(db, "SELECT p.ParameterName, u.UnitDescript, s.UserLowerLimit = s.LowerLimit, s.UserUpperLimit = "
                       "s.UpperLimit, s.SignedFlag FROM TypeScaled s JOIN Parameters p ON p.ParamId = s.ParamId JOIN "
                       "Units u ON u.UnitID = s.UnitId ORDER BY s.rowid"),
              (std::vector<QStringList>{{"Speed", "rpm", "1", "1", "1"},
                                        {"Rpm", "rpm", "1", "1", "0"},
                                        {"Grouped", "None", "1", "1", "0"}}));
    // "Speed" and "Rpm" both use the unit "rpm". The write pass must find the unit it has added
    // for the first one again, or each signal would add a row of its own.
    EXPECT_EQ(Rows(db, "SELECT COUNT(*) FROM Units WHERE UnitDescript = 'rpm'"), (std::vector<QStringList>{{"1"}}));
    // The resolution keeps a value six decimals would lose; the other doubles get six decimals.
    SQLite::Database file(db.toStdString(), SQLite::OPEN_READONLY);
    // The values are read as doubles through SQLite, not as the texts that Rows gives, because a
    // text such as "4e-07" hides whether the stored value is exact. The rows come in the order
    // written: Speed, Rpm, Grouped.
    SQLite::Statement scaled(file, "SELECT Resolution, Offset, DefaultValue FROM TypeScaled ORDER BY rowid");
    ASSERT_TRUE(scaled.executeStep());
    EXPECT_EQ(scaled.getColumn(0).getDouble(), 0.0000004);
    EXPECT_EQ(scaled.getColumn(1).getDouble(), 1.234568);
    EXPECT_EQ(scaled.getColumn(2).getDouble(), 7.0);
    ASSERT_TRUE(scaled.executeStep());
    // The resolution 1.23456789 does come out with six decimals, although it is a resolution as
    // well. The small value 0.0000004 kept its own digits because six decimals would have made it
    // 0.
    EXPECT_EQ(scaled.getColumn(0).getDouble(), 1.234568);
    ASSERT_TRUE(scaled.executeStep());
    EXPECT_EQ(scaled.getColumn(2).getDouble(), 5.0); // a group's signal defaults to the midpoint of 0 and 10
    // Bits: one TypeBitMapped row each, a list named after the bit, its values at full precision.
    EXPECT_EQ(Rows(db, "SELECT b.StartBitNumber, p.ParameterName, l.Description, i.Value, i.Interpretation FROM "
                       "TypeBitMapped b JOIN Parameters p ON p.ParamId = b.ParamIdStateEncoded JOIN TypeStateEncoded s "
                       "ON s.ParamID = p.ParamId JOIN InterpList l ON l.InterpListId = s.InterpListId JOIN "
                       "Interpretations i ON i.InterpListId = l.InterpListId ORDER BY i.rowid"),
              (std::vector<QStringList>{{"0", "Bit0", "Bit0", "4e-07", "tiny"},
                                        {"4", "Bit4", "Bit4", "0", "Off"},
                                        {"4", "Bit4", "Bit4", "1", "On"}}));
    SQLite::Statement tiny(file, "SELECT Value FROM Interpretations WHERE Interpretation = 'tiny'");
    ASSERT_TRUE(tiny.executeStep());
    // An exact comparison of doubles is meant: the value must come back as the very number stored
    // in the source, which the text "4e-07" in the rows above cannot show.
    EXPECT_EQ(tiny.getColumn(0).getDouble(), 0.0000004);
    // An enumerated signal without value texts still gets its list.
    EXPECT_EQ(Rows(db, "SELECT l.Description FROM TypeStateEncoded s JOIN InterpList l ON l.InterpListId = "
                       "s.InterpListId JOIN Parameters p ON p.ParamId = s.ParamID WHERE p.ParameterName = 'Mode'"),
              (std::vector<QStringList>{{"Mode"}}));
    // Text, BCD and packet signals have no type rows.
    EXPECT_EQ(Rows(db, "SELECT COUNT(*) FROM TypeScaled s JOIN Parameters p ON p.ParamId = s.ParamId WHERE "
                       "p.DataTypeId IN (2, 7, 10)"),
              (std::vector<QStringList>{{"0"}}));
    EXPECT_TRUE(Leftovers().isEmpty());
}

// Every text and number of a frame row and of a signal row comes through the read and the write pass into the
// channel's database, each into its own column (every value distinct, so that a column filled from another shows).
TEST_F(ConvertPassesTest, EveryColumnOfAFrameAndOfItsSignalsReachesItsOwnColumn)
{
    Old([](SignalDatabaseBuilder &db) {
        // This table is filled with its own column list because kFrameCols leaves out
        // RepetitionRate and Comment. One frame has a map of its own and the other a group, so
        // both ways of writing signals are covered.
        db.Rows("CommandId",
                "MsgId ChannelNo ECANFLAG MsgName Acronym PrmMapId DataCount EmbeddedIdFlag DiagFlag RTR_bit "
                "RepetitionRate Comment",
                {{0x123, 4, 0, "Doors", "DR", 3, 6, 0, 1, 0, 250, "front doors"},
                 {0x1ABCDE, 4, 1, "Seats", "ST", 0, 7, 1, 0, 0, 40, "rear seats"}});
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{0x1ABCDE, 1, 4, 11, 5}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{3, 2, 5, 9}, {5, 1, 3, 10}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId LengthInBits ParameterComment",
                {{9, "Lock", "LK", 2, 12, "lock state"}, {10, "Belt", "BT", 7, 4, "belt code"}});
    });
    Target(4, "four.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    const QString db = Path("four.mdb");
    // The two databases spell the rate differently: RepetitionRate in the older one,
    // RepetationRate in the channel database. The identifiers appear in decimal, 0x123 as 291 and
    // 0x1ABCDE as 1752286, and the extended one has protocol 2.
    EXPECT_EQ(Rows(db, "SELECT MsgId, ProtocolId, MsgName, Acronym, DiagFlag, RepetationRate, Comment, DataCount FROM "
                       "CommandId ORDER BY rowid"),
              (std::vector<QStringList>{{"291", "1", "Doors", "DR", "1", "250", "front doors", "6"},
                                        {"1752286", "2", "Seats", "ST", "0", "40", "rear seats", "7"}}));
    // Ordering by ParamId works because the keys follow the order of writing: "Lock" belongs to
    // the first frame and "Belt" to the group of the second. Start byte and start bit differ in
    // each row, so an exchange of the two would show.
    EXPECT_EQ(Rows(db, "SELECT p.ParameterName, p.ParameterAcronym, p.DataTypeId, p.LengthInBits, p.ParameterComment, "
                       "d.StartByte, d.StartBit FROM Parameters p JOIN ParameterMapDetails d ON d.ParamId = p.ParamId "
                       "ORDER BY p.ParamId"),
              (std::vector<QStringList>{{"Lock", "LK", "2", "12", "lock state", "2", "5"},
                                        {"Belt", "BT", "7", "4", "belt code", "1", "3"}}));
}

// Raises the cancel request when the write pass steps its bar at a frame (after that frame's checkpoint).
struct RaisingProgress : IImportProgress {
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    // The request is only raised here; the question is put by the next checkpoint the write pass
    // reaches. With a single frame there is no later frame checkpoint, so a question can only come
    // from a checkpoint inside the writing of that frame.
    void StepIt() override { TheApp().m_bCancelRequested = 1; }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
};

TEST_F(ConvertPassesTest, OnlyAGroupsSignedSignalIsAskedAboutBeforeItsNewUnit)
{
    // Three combinations of where the signal sits and whether it is signed: type 3 is the signed
    // one and type 8 the unsigned one. Only the signed signal in a group expects a question, so
    // the two other rows show that both conditions are needed.
    const struct {
        const char *what;
        int embedded;
        int dataType;
        int questions;
    } cases[] = {{"group, signed", 1, 3, 1}, {"group, unsigned", 1, 8, 0}, {"plain, signed", 0, 3, 0}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Old([&](SignalDatabaseBuilder &db) {
            db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 1, 8, k.embedded, 0, 0}});
            db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{1, 0, 1, 3, 1}});
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}});
            db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "S", k.dataType, 8}});
            db.Rows("TypeScaled", "ParamId Resolution UnitId", {{1, 1.0, 5}});
            db.Rows("Units", "UnitID UnitDescript", {{5, "newunit"}});
        });
        // The cases share one target name. A file left by the round before would make the check
        // for existence below say nothing about this round.
        QFile::remove(Path("t.mdb"));
        Target(1, "t.mdb");
        CDbChannelConverter c;
        ASSERT_TRUE(c.Convert());
        // One answer is scripted, Yes, which ends the conversion. A case with a question thus
        // expects false and no target; a case without one expects true and a finished target.
        CancelScript script({platform::AnswerYes});
        RaisingProgress progress;
        EXPECT_EQ(c.WriteChannelDatabases(&progress), k.questions == 0);
        EXPECT_EQ(script.m_nQuestions, k.questions);
        EXPECT_EQ(QFile::exists(Path("t.mdb")), k.questions == 0);
        // In the rounds without a question no checkpoint has taken up the request. It is cleared
        // by hand so that it cannot reach the Convert of the next round or a later test.
        TheApp().m_bCancelRequested = 0;
    }
}

TEST_F(ConvertPassesTest, AFloatSignalGetsItsPlaceAndItsUnit)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 1, 8, 0, 0, 0}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 2, 3, 1}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "Temp", 4, 32}});
        // A float signal has its unit in TypeSFP, not in TypeScaled, so it takes a way of its own
        // through both passes. Start byte 2 and start bit 3 differ from each other and from zero,
        // to show a swapped or missing place.
        db.Rows("TypeSFP", "ParamId UnitId", {{1, 6}});
        db.Rows("Units", "UnitID UnitDescript", {{6, "degC"}});
    });
    Target(1, "sfp.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    EXPECT_EQ(Rows(Path("sfp.mdb"), "SELECT p.ParameterName, d.StartByte, d.StartBit, u.UnitDescript FROM Parameters p "
                                     "JOIN ParameterMapDetails d ON d.ParamId = p.ParamId JOIN TypeSFP s ON s.ParamId = "
                                     "p.ParamId JOIN Units u ON u.UnitID = s.UnitId"),
              (std::vector<QStringList>{{"Temp", "2", "3", "degC"}}));
}

TEST_F(ConvertPassesTest, AChannelWithFramesButNoTargetIsLeftOut)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}, {2, 2, 0, "B", "", 0, 8, 0, 0, 0}});
    });
    // Only channel 2 has a target. The frame of channel 1 has nowhere to go, yet the write pass
    // succeeds, and the frame must not turn up in the file of channel 2 either.
    Target(2, "two.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    EXPECT_EQ(Rows(Path("two.mdb"), "SELECT MsgName FROM CommandId"), (std::vector<QStringList>{{"B"}}));
}

// The older database's functional identifiers serve every channel: each channel's database gets them, a repeated
// address with its extended identifier once.
TEST_F(ConvertPassesTest, EveryChannelDatabaseGetsTheFunctionalIdentifiersOnce)
{
    Old([](SignalDatabaseBuilder &db) {
        // The table has no channel column, which is why both targets expect the same rows. A
        // repeat is the same functional identifier with the same extended identifier, in whatever
        // letter case: 0x7DF with "fe" repeats 0x7DF with "FE", and the first description
        // "Obd_7df" stays. 0x7DF with "F1" is a different pair and is kept.
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}, {2, 3, 0, "B", "", 0, 8, 0, 0, 0}})
            .Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                  {{0x7DF, "FE", "Obd_7df"}, {0x101, "FE", "Body_101"}, {0x7DF, "fe", "Again"}, {0x7DF, "F1", "Other"}});
    });
    Target(1, "one.mdb");
    Target(3, "three.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    const std::vector<QStringList> expected{{"2015", "FE", "Obd_7df"}, {"257", "FE", "Body_101"}, {"2015", "F1", "Other"}};
    for (const char *name : {"one.mdb", "three.mdb"})
        EXPECT_EQ(Rows(Path(name), "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY "
                                   "rowid"),
                  expected)
            << name;
}

// The older database's delimiter rows of text and BCD signals go to the key each signal gets in its channel's
// database, of a frame's own map and of an embedded identifier's; a signal without a row gets none.
TEST_F(ConvertPassesTest, EveryTextSignalKeepsItsDelimitersUnderItsNewKey)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols,
                {{0x100, 1, 0, "Texts", "", 1, 8, 0, 0, 0}, {0x110, 1, 0, "Paged", "", 0, 8, 1, 0, 0},
                 {0x200, 2, 0, "More", "", 3, 8, 0, 0, 0}});
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{0x110, 0, 1, 4, 2}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 10}, {1, 1, 0, 11}, {1, 2, 0, 12}, {2, 0, 0, 13}, {3, 0, 0, 14}, {3, 1, 0, 15}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
                {{10, "Comma", 2, 8}, {11, "Semi", 7, 8}, {12, "Bare", 2, 8}, {13, "PageText", 2, 8},
                 {14, "Pipe", 2, 8}, {15, "NoneB", 7, 8}});
        // Signal 11 has two rows with others between them, so the expected list ";" then "/" shows
        // that several delimiters are gathered per signal in row order. Signals 12 and 15 have no
        // row and must end up with empty lists.
        db.Rows("TypeAsciiDelimited", "ParamID Delimeter", {{10, ","}, {11, ";"}, {13, ":"}, {11, "/"}, {14, "|"}});
    });
    Target(1, "one.mdb");
    Target(2, "two.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    // Each delimiter row is a record of the copy: frames 3, groups 1, signals 6, delimiter rows 5.
    EXPECT_EQ(c.m_budget.m_nTaken, 15);
    ASSERT_TRUE(c.WriteChannelDatabases());
    EXPECT_EQ(import_test::DelimitersBySignal(Path("one.mdb"), {{"Texts", 1}, {"Paged", 1}}),
              (std::map<QString, QStringList>{
                  {"Bare", {}}, {"Comma", {","}}, {"PageText", {":"}}, {"Semi", {";", "/"}}}));
    EXPECT_EQ(import_test::DelimitersBySignal(Path("two.mdb"), {{"More", 1}}),
              (std::map<QString, QStringList>{{"NoneB", {}}, {"Pipe", {"|"}}}));
    // The totals catch what the lists by signal could miss, such as a row under a key of no
    // signal. Channel 1 has ",", ";", "/" and ":", so 4; channel 2 has only "|", so 1.
    EXPECT_EQ(Rows(Path("one.mdb"), "SELECT COUNT(*) FROM TypeAsciiDelimited"), (std::vector<QStringList>{{"4"}}));
    EXPECT_EQ(Rows(Path("two.mdb"), "SELECT COUNT(*) FROM TypeAsciiDelimited"), (std::vector<QStringList>{{"1"}}));
}

// Sets up a conversion with two targets, one that replaces a file and one that creates a file, so
// that a failure on the later channel shows whether the earlier one was already changed. Tests
// differ in how they make the write pass fail and then share ExpectTargetsAsBefore.
class ConvertFailureTest : public ConvertPassesTest {
protected:
    // Frames on channels 3 and 7 (two there); channel 3's target exists already, channel 7's does not.
    void SetUp() override
    {
        // The base must come first: it empties the list of targets that the lines further down
        // fill.
        ConvertPassesTest::SetUp();
        Old([](SignalDatabaseBuilder &db) {
            db.Rows("CommandId", kFrameCols,
                    {{1, 3, 0, "A", "", 0, 8, 0, 0, 0}, {2, 7, 0, "B", "", 0, 8, 0, 0, 0},
                     {3, 7, 0, "C", "", 0, 8, 0, 0, 0}});
        });
        // The builder is a temporary, destroyed at the end of this statement, before the bytes of
        // the file are read. The row "Old" makes the content differ from what the conversion would
        // write there.
        SignalDatabaseBuilder(Path("three.mdb")).Rows("CommandId", "MsgId ProtocolId MsgName", {{9, 1, "Old"}});
        m_before = Bytes(Path("three.mdb"));
        Target(3, "three.mdb");
        Target(7, "seven.mdb");
    }
    // Nothing may have changed after a failed run: the existing target byte for byte, the new
    // target not created, no temporary file left, and no message of success. The comparison covers
    // the whole file, so even a rewrite with the same rows would most likely show.
    void ExpectTargetsAsBefore()
    {
        EXPECT_EQ(Bytes(Path("three.mdb")), m_before);
        EXPECT_FALSE(QFile::exists(Path("seven.mdb")));
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(testing_support::Messages().Texts().contains(QStringLiteral("Database file conversion successful.")));
    }
    QByteArray m_before;
};

TEST_F(ConvertFailureTest, YesBeforeALaterFrameLeavesEveryTargetAsItWas)
{
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    CancelScript script({platform::AnswerYes});
    // Channel 3 is written, then Cancel comes before channel 7's second frame: the checkpoint before each frame.
    int frames = 0;
    // Counts the frames written across both channels. Frame "A" of channel 3 is step 1 and "B" of
    // channel 7 is step 2, which raises the request; the checkpoint before "C" then asks. At that
    // moment channel 3 has all its rows, but its target must not have been replaced yet.
    struct Raise : IImportProgress {
        int *n;
        void SetRange(int, int) override {}
        void SetStep(int) override {}
        void SetPos(int) override {}
        int Pos() const override { return 0; }
        void StepIt() override
        {
            if (++*n == 2)
                TheApp().m_bCancelRequested = 1;
        }
        void SetCaption(const QString &) override {}
        void SetStatus(const QString &) override {}
        bool HasWindow() const override { return true; }
        void End(bool) override {}
    } progress;
    // The pointer has no initial value, so it must be set before the progress object is handed to
    // the write pass.
    progress.n = &frames;
    EXPECT_FALSE(c.WriteChannelDatabases(&progress));
    EXPECT_EQ(script.m_nQuestions, 1);
    // Yes freed every list at once.
    for (const auto &l : c.m_aChannelFrames)
        EXPECT_TRUE(l.empty());
    EXPECT_TRUE(c.m_aWorkFrames.empty());
    ExpectTargetsAsBefore();
    TheApp().m_bCancelRequested = 0;
}

TEST_F(ConvertFailureTest, ARefusedRowFailsTheConversion)
{
    // A template whose CommandId refuses the frame "C".
    QTemporaryDir templates;
    // The folder gets all three templates, although the source of this fixture carries the default
    // tag and the trigger below is put into just one of them. The tests' shared template folder
    // stays unchanged, since only the copies are altered.
    for (const char *name : {"VXembid_GM.mdb", "VXembid_Int.mdb", "VXembid_Mot.mdb"})
        ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QLatin1Char('/') + QLatin1String(name),
                                templates.filePath(QLatin1String(name))));
    {
        // The inner block closes this connection before the converter copies the file. The trigger
        // lets "A" and "B" pass and refuses "C", so the failure comes after channel 3 is complete
        // and channel 7 is half written.
        SQLite::Database db(templates.filePath(QStringLiteral("VXembid_GM.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON CommandId WHEN NEW.MsgName = 'C' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    TheApp().m_strTemplateFolder = templates.path();
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    EXPECT_FALSE(c.WriteChannelDatabases());
    // The text given to RAISE must reach the user's message, which shows that the database's own
    // reason is passed on and not replaced by a general text.
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("refused")))
        << testing_support::Messages().LastText().toStdString();
    ExpectTargetsAsBefore();
}

TEST_F(ConvertFailureTest, AMissingTemplateFailsWithoutSuccess)
{
    QTemporaryDir empty;
    TheApp().m_strTemplateFolder = empty.path();
    CDbChannelConverter c;
    // The read pass does not need the templates, so Convert still succeeds and the failure belongs
    // to the write pass alone. Exactly one message is expected, which also rules out one per
    // channel.
    ASSERT_TRUE(c.Convert());
    EXPECT_FALSE(c.WriteChannelDatabases());
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    ExpectTargetsAsBefore();
}


// A progress bar that runs a step once, at the first frame written.
struct FirstStepProgress : IImportProgress {
    // Must be set before the first step: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> first;
    int steps = 0;
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override
    {
        // The counter goes up at each step, but the action runs only when it was still 0, so a
        // change made to the folder or to the cancel request happens once per run.
        if (steps++ == 0)
            first();
    }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
};

TEST_F(ConvertPassesTest, NoAtTheCancelQuestionGoesOnWithEveryFrame)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}, {2, 1, 0, "B", "", 0, 8, 0, 0, 0}});
    });
    Target(1, "t.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    CancelScript script({platform::AnswerNo});
    FirstStepProgress progress;
    // The request is raised at the step of "A" and asked about before "B". The answer No has to
    // withdraw it; if it stayed set, the script would be asked again at a later checkpoint and the
    // count of questions would not be 1.
    progress.first = [] { TheApp().m_bCancelRequested = 1; };
    EXPECT_TRUE(c.WriteChannelDatabases(&progress));
    EXPECT_EQ(script.m_nQuestions, 1);
    // The question as the user sees it: its caption, Yes and No, the question icon.
    ASSERT_FALSE(script.m_requests.isEmpty());
    EXPECT_EQ(script.m_requests[0].text, QStringLiteral("Do you want to terminate?"));
    EXPECT_EQ(script.m_requests[0].caption, QStringLiteral("Tavorlin"));
    EXPECT_EQ(script.m_requests[0].flags, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));
    EXPECT_EQ(TheApp().m_bCancelRequested, 0) << "No withdraws the request";
    EXPECT_EQ(Rows(Path("t.mdb"), "SELECT MsgName FROM CommandId ORDER BY MsgName"),
              (std::vector<QStringList>{{"A"}, {"B"}}));
    EXPECT_TRUE(script.Others().contains(QStringLiteral("Database file conversion successful.")));
    TheApp().m_bCancelRequested = 0;
}

// Raises the cancel request as the read pass begins (its caption is set before the first table is read).
struct CaptionRaisesCancel : IImportProgress {
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override {}
    // Raised again at each caption that is set. The test that uses it expects one question, so the
    // read pass is expected to set its caption only before that question.
    void SetCaption(const QString &) override { TheApp().m_bCancelRequested = 1; }
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
};

// Notes, at each question, how much of the source the read pass had taken.
class ReadAtQuestion : public CancelScript {
public:
    // Only a reference to the converter is kept, so the converter must be declared before the
    // script and live longer. The script looks at the converter's members in the middle of
    // Convert, while they are still being filled.
    ReadAtQuestion(std::vector<int> answers, const CDbChannelConverter &c) : CancelScript(std::move(answers)), m_c(c) {}
    int Answer(const platform::MessageRequest &request) override
    {
        // Only the cancel question is noted; other messages go straight to the scripted answers.
        // The sizes are taken before the answer is given, so they show the state at the moment of
        // asking.
        if (request.text == QStringLiteral("Do you want to terminate?")) {
            m_embeddedRead << m_c.m_embeddedRows.size();
            m_mapRecords << m_c.m_source.RecordsOfMap(1);
        }
        return CancelScript::Answer(request);
    }
    QList<qsizetype> m_embeddedRead, m_mapRecords;

private:
    const CDbChannelConverter &m_c;
};

TEST_F(ConvertPassesTest, ACancelInALargeReadIsAskedAboutBeforeTheNextTableIsRead)
{
    constexpr int kFrames = 1500;
    Old([](SignalDatabaseBuilder &db) {
        // A recursive query makes the 1500 rows inside the database, which avoids as many separate
        // inserts. The number here, the constant kFrames and the name "F1500" checked below must
        // be changed together.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                "INSERT INTO CommandId (MsgId, ChannelNo, ECANFLAG, MsgName, Acronym, PrmMapId, DataCount, "
                "EmbeddedIdFlag, DiagFlag, RTR_bit) SELECT i, 1, 0, 'F' || i, '', 1, 8, 0, 0, 0 FROM n");
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{1, 0, 1, 3, 1}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "S", 8, 8}});
    });
    Target(1, "t.mdb");
    // The same source is read once with each answer. Yes makes Convert return false and leaves no
    // frame, not even those already read; No must give the same result as a read without a
    // question, down to the last row.
    const struct {
        const char *what;
        int answer;
        bool converted;
        size_t frames;
    } cases[] = {{"Yes stops the read", platform::AnswerYes, false, 0},
                 {"No reads on, every row kept", platform::AnswerNo, true, size_t(kFrames)}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        CDbChannelConverter c;
        ReadAtQuestion script({k.answer}, c);
        CaptionRaisesCancel progress;
        EXPECT_EQ(c.Convert(&progress), k.converted);
        EXPECT_EQ(script.m_nQuestions, 1);
        // Asked while the frames were read: nothing of the tables after them was taken yet.
        EXPECT_EQ(script.m_embeddedRead, QList<qsizetype>{0});
        EXPECT_EQ(script.m_mapRecords, QList<qsizetype>{0});
        EXPECT_EQ(c.m_aChannelFrames[0].size(), k.frames);
        if (k.converted) {
            ASSERT_FALSE(c.m_aChannelFrames[0].empty());
            EXPECT_EQ(c.m_aChannelFrames[0].back().strMsgName, QStringLiteral("F1500"));
            EXPECT_EQ(c.m_aChannelFrames[0].back().aSignals.size(), 1u) << "the maps read after the question";
        }
        // Either answer uses up the request. If it stayed set after Yes, the next conversion would
        // ask at once without the user having pressed Cancel.
        EXPECT_EQ(TheApp().m_bCancelRequested, 0);
        TheApp().m_bCancelRequested = 0;
    }
}

// The reads the conversion asks about: stop is asked before each further row, and its true ends the read there.
TEST_F(ConvertPassesTest, AReadAsksBeforeEachRowAndEndsWhereItIsTold)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 1}, {1, 1, 0, 2}, {2, 0, 0, 3}, {2, 1, 0, 4}, {3, 0, 0, 5}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
                {{1, "A", 8, 8}, {2, "B", 8, 8}, {3, "C", 8, 8}, {4, "D", 8, 8}, {5, "E", 8, 8}});
    });
    // The row being handled when stop answers true is still in the result. With stopAt 3 there are
    // three calls and three rows; with 0 no call answers true, and all 5 rows are read with 5
    // calls. stopAt 5 stops at the very last row and still counts as not whole.
    const struct {
        int stopAt; // the call of stop that answers true; 0 = none does
        bool whole;
        size_t rows; // read when it ends: the row a stop is asked after is in
    } cases[] = {{0, true, 5}, {1, false, 1}, {3, false, 3}, {5, false, 5}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.stopAt);
        int calls = 0;
        // The comparison is true for exactly one call number. A read that went on after being told
        // to stop would be seen in the number of calls.
        const auto stop = [&] { return ++calls == k.stopAt; };
        CTableQuery query(QStringLiteral("Tavorlin"), QStringLiteral("ParameterMapDetails"),
                          {QStringLiteral("PrmMapId"), QStringLiteral("ParamId")});
        EXPECT_EQ(query.ReadAll(stop), k.whole);
        EXPECT_EQ(query.m_aRows.size(), k.rows);
        EXPECT_EQ(calls, k.stopAt == 0 ? 5 : k.stopAt) << "asked once before each row, never after the stop";
        EXPECT_FALSE(query.IsOpen());
    }
    // The parameter maps: each table's rows asked about, and nothing more read or kept once told to stop.
    for (const int stopAt : {0, 2, 7}) {
        // Both tables have five rows. The second call falls into the first table read and the
        // seventh into the second one, so a stop is tried in each of them; 0 is the full read,
        // which needs at least 5 + 5 calls.
        SCOPED_TRACE(stopAt);
        int calls = 0;
        CParameterSource source;
        const bool whole =
            source.Load(QStringLiteral("Tavorlin"), false, MapRows::Every, [&] { return ++calls == stopAt; });
        EXPECT_EQ(whole, stopAt == 0);
        if (stopAt == 0) {
            EXPECT_GE(calls, 10) << "the rows of both tables";
            EXPECT_GT(source.RecordsOfMap(1), 0);
        } else {
            // After a stop the source must hold nothing at all, not a part: RecordsOfMap is 0 even
            // when the first table was read completely and only the second was cut short.
            EXPECT_EQ(calls, stopAt);
            EXPECT_EQ(source.RecordsOfMap(1), 0) << "no signal of a read told to stop";
        }
    }
}

TEST_F(ConvertPassesTest, AFolderAsTargetIsRefusedBeforeAnythingIsWritten)
{
    Old([](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}}); });
    // The folder has the name of the target, so no file could be put there at the end. The refusal
    // has to come from the write pass, as Convert does not look at the targets and still succeeds.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.mdb")));
    Target(1, "folder.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    EXPECT_FALSE(c.WriteChannelDatabases());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63312});
    EXPECT_TRUE(QFileInfo(Path("folder.mdb")).isDir());
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
}

TEST_F(ConvertPassesTest, ATargetThatCannotBeReplacedAtTheEndIsTold)
{
    Old([](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}}); });
    Target(1, "t.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    // The target's name turns into a folder while the rows are written.
    FirstStepProgress progress;
    // The target passes the checks at the start and becomes a folder only when the first frame is
    // written, so the failure falls into the last stage, when the finished file takes its place.
    // The message has the same id as for a folder found at the start, and the temporary file is
    // removed.
    progress.first = [this] { QDir(m_dir.path()).mkdir(QStringLiteral("t.mdb")); };
    EXPECT_FALSE(c.WriteChannelDatabases(&progress));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63312});
    EXPECT_FALSE(testing_support::Messages().Texts().contains(QStringLiteral("Database file conversion successful.")));
    EXPECT_TRUE(QFileInfo(Path("t.mdb")).isDir());
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
}

TEST_F(ConvertPassesTest, AFrameOnTheLastChannelIsKept)
{
    // Channel 12 is the upper edge of the range and goes to index 11, the last list. The first
    // test of this file shows the other side of the edge, where channel 13 is dropped.
    Old([](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{1, 12, 0, "Last", "", 0, 8, 0, 0, 0}}); });
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_EQ(c.m_aChannelFrames[11].size(), 1u);
    EXPECT_EQ(c.m_aChannelFrames[11][0].strMsgName, QStringLiteral("Last"));
}

TEST_F(ConvertPassesTest, AFrameWithoutANameIsNamedByItsHexIdentifierWhenLeftOut)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "Kept", "", 0, 8, 0, 0, 0}, {0x1AB, 1, 0, "  ", "", 0, 8, 0, 0, 0}});
    });
    CDbChannelConverter c;
    // Each of these frames costs one record, having neither signals nor groups. With room for one,
    // "Kept" uses it up and the second frame is over the limit. Its name is two blanks, which
    // counts as no name, so the message shows 0x1AB instead.
    c.m_budget.m_limits.nRunRecords = 1;
    testing_support::Messages().Clear();
    ASSERT_TRUE(c.Convert());
    ASSERT_EQ(c.m_aChannelFrames[0].size(), 1u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64801});
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("0x1AB")))
        << testing_support::Messages().LastText().toStdString();
}
// Channel databases imported from real DBC files, put together as one older database over channels 2, 9 and 5,
// come back from the conversion with every frame and signal.
TEST_F(ConvertPassesTest, RealFilesOverThreeChannelsComeBackWhole)
{
    // The channels are neither adjacent nor in ascending order, so a mix-up between the place in
    // this list and the channel number would send the frames to the wrong target.
    const struct {
        const char *file;
        int channel;
    } sources[] = {{"dbc/others/motohawk.dbc", 2}, {"dbc/others/choices.dbc", 9}, {"dbc/others/big_numbers.dbc", 5}};
    const QString old = Path("old.mdb");
    {
        // The block closes the builder, leaving an empty older database that is then opened anew
        // as a plain SQLite connection for the statements with ATTACH.
        SignalDatabaseBuilder db(old, {}, DatabaseSchema::AllChannel);
    }
    SQLite::Database oldDb(old.toStdString(), SQLite::OPEN_READWRITE);
    QString order;
    int n = 0;
    for (const auto &s : sources) {
        const QString imported = merge_test::Imported(m_dir, s.file, QStringLiteral("in%1.mdb").arg(n));
        if (order.isEmpty()) {
            // One database has one byte order row, so the tag is taken from the first imported
            // file and inserted only once.
            order = Rows(imported, "SELECT Description FROM DataTypes WHERE DataTypeId = 10").at(0).at(0);
            oldDb.exec(QStringLiteral("INSERT INTO DataTypes VALUES (10, '%1')").arg(order).toStdString());
        }
        // Keys moved apart per source, so the three files' tables share one database.
        const int k = (n + 1) * 100000;
        // Puts one imported channel database into the older schema. %1 is the path, %2 the channel
        // and %3 the shift added to each key: map 3 of the second file becomes 200003. ECANFLAG is
        // worked out as ProtocolId = 2, the reverse of what the write pass does. DETACH frees the
        // name s for the next file. EmbeddedId rows are not carried over.
        const QString sql =
            QStringLiteral("ATTACH '%1' AS s;"
                           "INSERT INTO CommandId (Acronym, ChannelNo, Comment, DataCount, DiagFlag, ECANFLAG, "
                           "EmbeddedIdFlag, MsgId, MsgName, PrmMapId, RepetitionRate, RTR_bit) SELECT Acronym, %2, "
                           "Comment, DataCount, DiagFlag, ProtocolId = 2, EmbeddedIDFlag, MsgId, MsgName, PrmMapID + %3, "
                           "RepetationRate, RTR_bit FROM s.CommandId;"
                           "INSERT INTO ParameterMapDetails SELECT PrmMapId + %3, StartByte, StartBit, ParamId + %3 FROM "
                           "s.ParameterMapDetails;"
                           "INSERT INTO Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId, "
                           "ParameterComment) SELECT ParamId + %3, ParameterName, ParameterAcronym, LengthInBits, "
                           "DataTypeId, ParameterComment FROM s.Parameters;"
                           "INSERT INTO TypeScaled SELECT ParamId + %3, Resolution, Offset, LowerLimit, UpperLimit, "
                           "UserLowerLimit, UserUpperLimit, SignedFlag, UnitId + %3, DefaultValue FROM s.TypeScaled;"
                           "INSERT INTO Units SELECT UnitID + %3, UnitDescript FROM s.Units;"
                           "INSERT INTO TypeStateEncoded SELECT ParamID + %3, InterpListId + %3 FROM s.TypeStateEncoded;"
                           "INSERT INTO Interpretations SELECT InterpListId + %3, Value, Interpretation FROM "
                           "s.Interpretations;"
                           "INSERT INTO TypeBitMapped SELECT ParamId + %3, StartBitNumber, ParamIdStateEncoded + %3 "
                           "FROM s.TypeBitMapped;"
                           "INSERT INTO TypeSFP SELECT ParamId + %3, UnitId + %3 FROM s.TypeSFP;"
                           "DETACH s;")
                .arg(imported)
                .arg(s.channel)
                .arg(k);
        oldDb.exec(sql.toStdString());
        Target(s.channel, QStringLiteral("out%1.mdb").arg(s.channel));
        ++n;
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), old);
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    ASSERT_TRUE(c.WriteChannelDatabases());
    // What a channel database says of its frames and signals, without its keys.
    const char *view = "SELECT c.MsgId, c.ProtocolId, c.MsgName, c.DataCount, p.ParameterName, p.DataTypeId, "
                       "p.LengthInBits, d.StartByte, d.StartBit, s.Resolution, s.Offset, s.LowerLimit, s.UpperLimit, "
                       "s.SignedFlag, u.UnitDescript, (SELECT group_concat(i.Value || '=' || i.Interpretation, ';') "
                       "FROM TypeStateEncoded e JOIN Interpretations i ON i.InterpListId = e.InterpListId WHERE "
                       "e.ParamID = p.ParamId) FROM CommandId c LEFT JOIN ParameterMapDetails d ON d.PrmMapId = "
                       "c.PrmMapID LEFT JOIN Parameters p ON p.ParamId = d.ParamId LEFT JOIN TypeScaled s ON "
                       "s.ParamId = p.ParamId LEFT JOIN Units u ON u.UnitID = s.UnitId ORDER BY c.rowid, d.rowid";
    // The sources are gone through again in the same order, so that n names the imported file
    // belonging to each channel.
    n = 0;
    for (const auto &s : sources) {
        SCOPED_TRACE(s.file);
        // The same query runs on the imported file and on the converted one, and the results must
        // agree row by row, in order. It selects no keys, as these are given anew by the
        // conversion. The check for an empty result is needed because two empty lists would be
        // equal as well.
        const auto before = Rows(m_dir.filePath(QStringLiteral("in%1.mdb").arg(n++)), view);
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(Rows(Path(QStringLiteral("out%1.mdb").arg(s.channel)), view), before);
    }
}

TEST_F(ConvertPassesTest, TheDialogOffersTheChannelsWithFramesAndChecksTheTargets)
{
    CTavorlinApp &app = TheApp();
    // The dialog takes the channels that have frames from this array of the application, not from
    // the database. It is emptied before and after, so that frames of another test do not enable
    // rows here.
    app.FreeLegacyFrames();
    // Index 1 is channel 2 and index 8 is channel 9. A node without any content is enough, because
    // only the presence of frames decides whether the row can be used.
    app.m_apLegacyFrames[1] = new LegacyFrameNode;
    app.m_apLegacyFrames[8] = new LegacyFrameNode;
    testing_support::ScriptedFileChooser chooser;
    {
        CConvertDatabaseName dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Database "));
        for (int ch = 0; ch < 12; ++ch)
            EXPECT_EQ(dlg.BrowseButton(ch)->isEnabled(), ch == 1 || ch == 8) << ch;
        dlg.show();
        // An enabled row left empty: the message, its edit focused with its text selected.
        chooser.Answer(Path("b.mdb"));
        dlg.OnBrowse(1);
        EXPECT_EQ(chooser.LastRequest().strTitle, QStringLiteral("Save Converted Database"));
        EXPECT_FALSE(chooser.LastRequest().bOpen);
        // Row 1 has a path and row 8 is enabled but empty, so the dialog refuses. It stays open
        // with the focus in the edit of row 8, and the rows without frames are not asked for.
        dlg.OnConvert();
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{"Select databases to save information present on all the available channels."});
        EXPECT_EQ(dlg.focusWidget(), dlg.TargetEdit(8));
        EXPECT_TRUE(dlg.isVisible());
        // A wrong extension keeps the row's path.
        testing_support::Messages().Clear();
        chooser.Answer(Path("x.txt"));
        dlg.OnBrowse(1);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"The file selected is not valid Access Database."});
        EXPECT_EQ(dlg.TargetEdit(1)->text(), Path("b.mdb"));
        // Paths that differ in letter case are one file.
        testing_support::Messages().Clear();
        // The comparison ignores letter case even where the file system would keep the two names
        // apart. Row 1 still has "b.mdb" from the first choice, since the refused "x.txt" did not
        // replace it.
        chooser.Answer(Path("B.MDB"));
        dlg.OnBrowse(8);
        dlg.OnConvert();
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Database name cannot be duplicated."});
        EXPECT_TRUE(dlg.isVisible());
        chooser.Answer(Path("i.mdb"));
        dlg.OnBrowse(8);
        // With two different names the dialog closes as accepted and only now hands the paths to
        // COzmGlobalsMgr, where the write pass looks for them. The list has 12 entries, with empty
        // strings for the rows that were not enabled.
        dlg.OnConvert();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        const QStringList targets = COzmGlobalsMgr::GetInstance()->m_astrConvertTargets;
        ASSERT_EQ(targets.size(), 12);
        for (int ch = 0; ch < 12; ++ch)
            EXPECT_EQ(targets[ch], ch == 1 ? Path("b.mdb") : ch == 8 ? Path("i.mdb") : QString()) << ch;
        // The folder of the chosen file is remembered in the application.
        EXPECT_EQ(app.m_strPresentPath, m_dir.path());
    }
    // The close box converts nothing.
    CConvertDatabaseName dlg;
    dlg.show();
    dlg.close();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    app.FreeLegacyFrames();
}

TEST_F(ConvertPassesTest, OneFileUnderTwoSpellingsIsOneTarget)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    // "t.mdb" has to exist for the case of a link to a real file. "same.mdb" and "n.mdb" are
    // deliberately not created: a target usually does not exist yet, and two names for it must be
    // recognised all the same.
    QFile existing(Path("t.mdb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ASSERT_TRUE(QFile::link(Path("t.mdb"), Path("link.mdb")));
    // A link to a file not there yet, relative to the link's folder, and a chain of two links.
    ASSERT_TRUE(QFile::link(QStringLiteral("same.mdb"), Path("alias.mdb")));
    ASSERT_TRUE(QFile::link(QStringLiteral("alias.mdb"), Path("alias2.mdb")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../same.mdb"), Path("sub/up.mdb")));
    // Relative names are resolved against the current folder, which belongs to the whole process.
    // It is put back after the comparisons; only EXPECT checks stand between, so a failed case
    // does not skip that.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // Each case has two names and tells whether they are different files. "alias2.mdb" leads over
    // "alias.mdb" to "same.mdb", a chain that ends at a file not there yet. Empty entries are rows
    // without a target and do not count as duplicates of each other. The last case shows that a
    // link counts as the file it leads to, not as a file of its own.
    const struct {
        const char *what;
        QStringList targets;
        bool distinct;
    } cases[] = {
        {"a step back into the same folder", {Path("t.mdb"), Path("sub/../t.mdb")}, false},
        {"a dot step, the file not there yet", {Path("n.mdb"), Path("./n.mdb")}, false},
        {"a relative name", {Path("t.mdb"), QStringLiteral("t.mdb")}, false},
        {"a link to the file", {Path("link.mdb"), Path("t.mdb")}, false},
        {"letter case", {Path("n.mdb"), Path("N.MDB")}, false},
        {"two files, empty rows between", {Path("t.mdb"), QString(), QString(), Path("sub/t.mdb")}, true},
        {"a folder that is not there", {Path("none/t.mdb"), Path("t.mdb")}, true},
        {"a link to a file not there yet", {Path("same.mdb"), Path("alias.mdb")}, false},
        {"two links to a file not there yet", {Path("alias2.mdb"), Path("alias.mdb")}, false},
        {"a link of another folder", {Path("sub/up.mdb"), Path("same.mdb")}, false},
        {"a link and a relative name", {QStringLiteral("alias.mdb"), QStringLiteral("same.mdb")}, false},
        {"the link's own name is another file", {Path("alias.mdb"), Path("t.mdb")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConversionTargetsDistinct(c.targets), c.distinct);
    }
    // The source is no target, under any of its names.
    EXPECT_FALSE(ConversionTargetsDistinct({Path("n.mdb"), Path("link.mdb")}, Path("t.mdb")));
    // The second argument is the database being converted, here given as a relative name while the
    // single target is a link to it. Even one target alone can therefore be refused: writing to it
    // would replace the source.
    EXPECT_FALSE(ConversionTargetsDistinct({Path("alias.mdb")}, QStringLiteral("same.mdb")));
    EXPECT_TRUE(ConversionTargetsDistinct({Path("n.mdb"), Path("i.mdb")}, Path("t.mdb")));
    QDir::setCurrent(cwd);
    // The dialog refuses the second spelling and stays open.
    CTavorlinApp &app = TheApp();
    app.FreeLegacyFrames();
    app.m_apLegacyFrames[1] = new LegacyFrameNode;
    app.m_apLegacyFrames[4] = new LegacyFrameNode;
    testing_support::ScriptedFileChooser chooser;
    CConvertDatabaseName dlg;
    dlg.show();
    chooser.Answer(Path("t.mdb"));
    dlg.OnBrowse(1);
    chooser.Answer(Path("sub/../t.mdb"));
    dlg.OnBrowse(4);
    // The messages are cleared right before each OnConvert, so that the text compared is the one
    // this press of the button gave.
    testing_support::Messages().Clear();
    dlg.OnConvert();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Database name cannot be duplicated."});
    EXPECT_TRUE(dlg.isVisible());
    // A link to a file not there yet and that file: refused the same way.
    chooser.Answer(Path("same.mdb"));
    dlg.OnBrowse(1);
    chooser.Answer(Path("alias.mdb"));
    dlg.OnBrowse(4);
    testing_support::Messages().Clear();
    dlg.OnConvert();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Database name cannot be duplicated."});
    EXPECT_TRUE(dlg.isVisible());
    // The database being converted, through a link, is no target either.
    ASSERT_TRUE(CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), Path("t.mdb")));
    chooser.Answer(Path("link.mdb"));
    dlg.OnBrowse(1);
    chooser.Answer(Path("i.mdb"));
    dlg.OnBrowse(4);
    testing_support::Messages().Clear();
    dlg.OnConvert();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Database name cannot be duplicated."});
    EXPECT_TRUE(dlg.isVisible());
    // The registry outlives the test, and the path registered here is in a folder that is removed
    // at its end.
    CDataSourceRegistry::Instance().Remove(QStringLiteral("Tavorlin"));
    app.FreeLegacyFrames();
}

// 50 frames of channel 1 that all name map 1 of 50 rows: the conversion gives each frame its own copy (each
// frame of the target owns its map), counted before the copy against the import's limits; the frames over the
// run's limit are named, the rest is converted, and the target holds no more rows than the limit allows.
TEST_F(ConvertPassesTest, CopiesOfASharedMapStopAtTheRunsLimitAndTheFramesOverItAreNamed)
{
    Old([](SignalDatabaseBuilder &db) {
        for (int i = 0; i < 50; ++i)
            db.Rows("CommandId", kFrameCols, {{0x100 + i, 1, 0, QStringLiteral("F%1").arg(i), "", 1, 8, 0, 0, 0}});
        for (int r = 0; r < 50; ++r) {
            // The 50 signals of one bit each are laid out without overlap: row 49 is at byte 6,
            // bit 1.
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, r / 8, r % 8, 100 + r}});
            db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
                    {{100 + r, QStringLiteral("S%1").arg(r), 2, 1}});
        }
    });
    Target(1, "t.mdb");
    CDbChannelConverter c;
    // A frame costs one record for itself and one for each of its 50 signals, so 51. The limit of
    // 1020 is exactly 20 frames, while all 50 would need 2550. The budget counts the copies, not
    // the rows of the source, where the map is stored once.
    c.m_budget.m_limits.nRunRecords = 20 * 51;
    testing_support::Messages().Clear();
    ASSERT_TRUE(c.Convert());
    // The 20th frame uses up the last record and is still taken, so a limit may be reached but not
    // passed. The 30 frames after it are left out; the message names the first ten of them and
    // ends with dots.
    ASSERT_EQ(c.m_aChannelFrames[0].size(), 20u);
    EXPECT_EQ(c.m_aChannelFrames[0].back().strMsgName, QStringLiteral("F19"));
    EXPECT_EQ(c.m_aChannelFrames[0].back().aSignals.size(), 50u);
    EXPECT_EQ(c.m_budget.m_nTaken, 20 * 51);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64801});
    EXPECT_EQ(testing_support::Messages().LastText(),
              platform::ResString(64801).arg(20 * 51).arg("F20, F21, F22, F23, F24, F25, F26, F27, F28, F29, ..."));
    ASSERT_TRUE(c.WriteChannelDatabases());
    EXPECT_EQ(import_test::RowCount(Path("t.mdb"), "CommandId"), 20);
    EXPECT_EQ(import_test::RowCount(Path("t.mdb"), "ParameterMapDetails"), 20 * 50);
    // A frame larger than a frame may be is left out alone.
    CDbChannelConverter small;
    // Now the limit for a single frame is one below the 51 needed, so all 50 frames are too large,
    // each by itself. The message has another id than the one for the whole run.
    small.m_budget.m_limits.nFrameRecords = 50;
    testing_support::Messages().Clear();
    ASSERT_TRUE(small.Convert());
    EXPECT_TRUE(small.m_aChannelFrames[0].empty());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64800});
    // The next read pass starts its count anew.
    small.m_budget.m_limits.nFrameRecords = 51;
    testing_support::Messages().Clear();
    // The same converter reads again with room for 51 records per frame. All 50 frames fit and no
    // message comes, so neither the records taken nor the frames left out in the read before carry
    // over.
    ASSERT_TRUE(small.Convert());
    EXPECT_EQ(small.m_aChannelFrames[0].size(), 50u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// The groups of an embedded frame are counted with their maps, as the copy takes them.
TEST_F(ConvertPassesTest, AnEmbeddedFrameIsCountedWithTheGroupsOfItsChannelAndKind)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{0x500, 2, 0, "Emb", "", 0, 8, 1, 0, 0}});
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID",
                {{0x500, 0, 2, 7, 1}, {0x500, 1, 2, 9, 1}, {0x500, 0, 3, 8, 1}, {0x500, 0, 2, 5, 1}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "One", 2, 8}, {2, "Two", 6, 8}});
        db.Rows("TypeStateEncoded", "ParamId InterpListId", {{2, 4}});
        db.Rows("Interpretations", "InterpListId Value Interpretation", {{4, 0, "Off"}, {4, 1, "On"}});
    });
    // The frame, two groups of its kind and channel, each with two signals and two value texts.
    const qsizetype records = 1 + 2 * (1 + 2 + 2);
    // Identifiers 7 and 5 match the frame; 9 is of the other kind and 8 on another channel. That
    // gives 1 + 2 * 5 = 11 records. The limit of 11 takes the frame and 10 leaves it out, so one
    // group counted too many or one value text missed would change one of the rounds.
    for (const qsizetype limit : {records, records - 1}) {
        SCOPED_TRACE(limit);
        CDbChannelConverter c;
        c.m_budget.m_limits.nFrameRecords = limit;
        ASSERT_TRUE(c.Convert());
        ASSERT_EQ(c.m_aChannelFrames[1].size(), limit == records ? 1u : 0u);
        if (limit == records) {
            EXPECT_EQ(c.m_aChannelFrames[1][0].aGroups.size(), 2u);
            EXPECT_EQ(c.m_budget.m_nTaken, records);
        }
    }
}

// A source of views makes its rows when read, without bound: the read pass refuses it from its schema.
TEST_F(ConvertPassesTest, ASourceOfViewsIsRefusedBeforeARowOfItIsRead)
{
    const QString path = Path("old.mdb");
    {
        // The second argument leaves the CommandId table out, so that a view can be created under
        // this name.
        SignalDatabaseBuilder db(path, {QStringLiteral("CommandId")}, DatabaseSchema::AllChannel);
        db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}});
        // The view has the columns the read pass wants and gives just three rows, so neither a
        // lacking column nor the number of rows can be the reason for the refusal. The decision
        // rests on CommandId being a view.
        db.Exec("CREATE VIEW CommandId AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) "
                "SELECT x AS MsgId, 1 AS ChannelNo, 0 AS ECANFLAG, 'V' || x AS MsgName, '' AS Acronym, 0 AS PrmMapId, "
                "8 AS DataCount, 0 AS EmbeddedIdFlag, 0 AS DiagFlag, 0 AS RTR_bit, 0 AS RepetitionRate, '' AS Comment "
                "FROM n");
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), path);
    // Here 9 serves as a mark. The source has the tag "Intel", which would set 2, so a 9 that is
    // still there shows that the refusal came before DataTypes was read.
    COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder = 9;
    CDbChannelConverter c;
    testing_support::Messages().Clear();
    EXPECT_FALSE(c.Convert());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63823});
    for (const auto &l : c.m_aChannelFrames)
        EXPECT_TRUE(l.empty());
    // Not even the byte order was read.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder, 9u);
}

// A source lacking a table or a column the read pass takes is refused with the not-in-format message from its
// schema, before a row of it is read (not in the database's words for the first read that fails).
TEST_F(ConvertPassesTest, ASourceLackingAColumnIsRefusedBeforeARowOfItIsRead)
{
    // The cases take away a table, or a column from several of the tables the read pass uses. They
    // include columns read late, such as one of TypeScaled, because the check has to cover the
    // whole schema before the first row is taken.
    const struct {
        const char *what;
        const char *sql; // null: DataTypes left out
    } cases[] = {
        {"no DataTypes", nullptr},
        {"CommandId.MsgName", "ALTER TABLE CommandId DROP COLUMN MsgName"},
        {"CommandId.RepetitionRate", "ALTER TABLE CommandId DROP COLUMN RepetitionRate"},
        {"EmbeddedId.ECANFLAG", "ALTER TABLE EmbeddedId DROP COLUMN ECANFLAG"},
        {"DataTypes.Description", "ALTER TABLE DataTypes DROP COLUMN Description"},
        {"TypeScaled.SignedFlag", "ALTER TABLE TypeScaled DROP COLUMN SignedFlag"},
        {"Units", "DROP TABLE Units"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path("old.mdb");
        {
            SignalDatabaseBuilder db(path, c.sql ? QStringList{} : QStringList{QStringLiteral("DataTypes")},
                                     DatabaseSchema::AllChannel);
            // The DataTypes row is inserted before the statement of the case runs. In that order
            // the row still fits when the statement drops the Description column.
            if (c.sql) {
                db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}});
                db.Exec(c.sql);
            }
        }
        CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), path);
        COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder = 9;
        CDbChannelConverter conv;
        testing_support::Messages().Clear();
        EXPECT_FALSE(conv.Convert());
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63823});
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder, 9u);
    }
}

// Another program's lock on the source: the source is named with what the user can do, nothing is read.
TEST_F(ConvertPassesTest, ALockedSourceIsNamedWithWhatToDo)
{
    const QString path = Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}});
    });
    sqlite3 *other = nullptr;
    // A connection of its own through the C interface plays the other program. SQLite treats
    // connections of one process like those of different ones, so the exclusive transaction keeps
    // the converter from reading.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The waiting time is a global, kept here and put back after the conversion for the tests that
    // follow.
    const int wait = g_nDatabaseInUseWaitMs;
    g_nDatabaseInUseWaitMs = 0; // the lock is held throughout: waiting would change nothing
    COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder = 9;
    CDbChannelConverter conv;
    testing_support::Messages().Clear();
    EXPECT_FALSE(conv.Convert());
    g_nDatabaseInUseWaitMs = wait;
    // The lock ends with this transaction. The second converter below then reads the same file
    // successfully, which shows that the refusal changed nothing in the source and left no state
    // behind.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{DatabaseLockedMessage(path)});
    EXPECT_TRUE(DatabaseLockedMessage(path).startsWith(QStringLiteral("The database ") + path + QStringLiteral(" is locked")));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder, 9u);
    for (const auto &l : conv.m_aChannelFrames)
        EXPECT_TRUE(l.empty());
    // Once the lock is gone the same source converts.
    CDbChannelConverter again;
    testing_support::Messages().Clear();
    EXPECT_TRUE(again.Convert());
    EXPECT_EQ(again.m_aChannelFrames[0].size(), 1u);
}

// A frame whose identifier is stored as a text (a real, NULL) is left out and named; the others are converted.
TEST_F(ConvertPassesTest, AFrameWhoseIdentifierIsNotANumberIsLeftOutAndNamed)
{
    Old([](SignalDatabaseBuilder &db) {
        // The identifiers are a number, a text, 0 and NULL. 0 is a number and its frame is kept,
        // so the test for a usable identifier cannot be a test for zero.
        db.Rows("CommandId", kFrameCols,
                {{1, 1, 0, "A", "", 0, 8, 0, 0, 0},
                 {"abc", 1, 0, "EngineData", "", 0, 8, 0, 0, 0},
                 {0, 1, 0, "Zero", "", 0, 8, 0, 0, 0},
                 {QVariant(), 2, 0, "", "", 0, 8, 0, 0, 0}});
    });
    CDbChannelConverter conv;
    testing_support::Messages().Clear();
    ASSERT_TRUE(conv.Convert());
    ASSERT_EQ(conv.m_aChannelFrames[0].size(), 2u);
    EXPECT_EQ(conv.m_aChannelFrames[0][0].strMsgName, QStringLiteral("A"));
    EXPECT_EQ(conv.m_aChannelFrames[0][1].strMsgName, QStringLiteral("Zero"));
    EXPECT_TRUE(conv.m_aChannelFrames[1].empty());
    // The count covers all four rows, the two left out as well. The message names a frame by its
    // name with the stored text after it, and the frame without a name only by its stored value.
    EXPECT_EQ(TheApp().m_nConvertedFrameCount, 4);
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("These frames are not converted: their identifier is not a number: "
                                         "\"EngineData\" (\"abc\"), NULL")});
}

// One number of a frame row at a time: taken exactly when it fits its field (an identifier in either 32-bit form),
// else the frame is left out and named with the number, never converted under its low bits (2^32 + 1 was frame 1,
// a channel of 2^32 + 1 channel 1); rows of the other tables beyond their fields are left out and named.
TEST_F(ConvertPassesTest, AStoredNumberBeyondItsFieldLeavesItsRowOutNamed)
{
    // One case changes a single column of an otherwise good row. Most of the large numbers are
    // 2^32 plus a small one, so cutting them to 32 bits would give a plausible value: 4294967297
    // would be frame 1. For the identifier both 4294967295 and -1 are taken, as two ways to write
    // the same 32 bits.
    struct Case {
        int column; // of kFrameCols
        QVariant value;
        const char *shown; // nullptr: taken
    } cases[] = {
        {0, qlonglong(0xFFFFFFFF), nullptr},
        {0, qlonglong(-1), nullptr},
        {0, qlonglong(4294967297), "MsgId 4294967297"},
        {1, qlonglong(4294967297), "ChannelNo 4294967297"},
        {5, qlonglong(4294967298), "PrmMapId 4294967298"},
        {6, qlonglong(4294967304), "DataCount 4294967304"},
        {6, QStringLiteral("eight"), "DataCount \"eight\""},
        {8, 0.5, "DiagFlag 0.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.value.toString().toStdString());
        // The frame uses map 3, while "Real" uses map 2. Signals of the wrong map would therefore
        // be seen by name: "SigP" belongs to this frame and "SigR" to "Real".
        QVariantList probe{qlonglong(0x2ABCDE), 1, 0, "Probe", "PB", 3, 6, 0, 0, 0};
        probe[c.column] = c.value;
        Old([&](SignalDatabaseBuilder &db) {
            db.Rows("CommandId", kFrameCols, {{1, 1, 0, "Real", "RL", 2, 5, 0, 1, 1}, probe,
                                              {0x300, 1, 0, "Emb", "EM", 0, 8, 1, 0, 0}});
            // These faults are in the data of each round. 4294967305 is 2^32 + 9 and would pass
            // for identifier 9, so its group is left out; 4294967295 still fits the field and
            // makes a group. In the same way the last row of map 3 would pass for parameter 1 if
            // it were cut.
            db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID",
                    {{0x300, 0, 1, 9, 2}, {0x300, 0, 1, qlonglong(4294967305), 3}, {0x300, 0, 1, qlonglong(4294967295), 3}});
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                    {{2, 0, 0, 1}, {3, 1, 0, 2}, {3, 2, 0, qlonglong(4294967297)}});
            db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "SigR", 2, 8}, {2, "SigP", 2, 8}});
            db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                    {{0x7DF, "FE", "obd"}, {qlonglong(4294969311), "FE", "beyond"}});
        });
        CDbChannelConverter conv;
        testing_support::Messages().Clear();
        ASSERT_TRUE(conv.Convert());
        const std::vector<ConvFrameNode> &list = conv.m_aChannelFrames[0];
        // "Real" and "Emb" are good in each round. The probe in the middle makes a third entry
        // when its value is taken, so "Emb" is reached with back() and not by index.
        ASSERT_EQ(list.size(), c.shown ? 2u : 3u);
        EXPECT_EQ(list[0].strMsgName, QStringLiteral("Real"));
        EXPECT_EQ(list[0].lMsgId, 1u);
        EXPECT_EQ(list[0].strAcronym, QStringLiteral("RL"));
        EXPECT_EQ(list[0].lDataCount, 5);
        EXPECT_EQ(list[0].bDiagFlag, 1);
        EXPECT_EQ(list[0].bRtrBit, 1);
        ASSERT_EQ(list[0].aSignals.size(), 1u);
        EXPECT_EQ(list[0].aSignals[0].strName, QStringLiteral("SigR"));
        const ConvFrameNode &emb = list.back();
        EXPECT_EQ(emb.strMsgName, QStringLiteral("Emb"));
        ASSERT_EQ(emb.aGroups.size(), 2u);
        EXPECT_EQ(emb.aGroups[0].lEmbeddedId, 9u);
        EXPECT_EQ(emb.aGroups[1].lEmbeddedId, 0xFFFFFFFFu);
        ASSERT_EQ(emb.aGroups[1].aSignals.size(), 1u);
        EXPECT_EQ(emb.aGroups[1].aSignals[0].strName, QStringLiteral("SigP"));
        EXPECT_EQ(TheApp().m_nConvertedFrameCount, 3);
        QStringList messages;
        if (c.shown) {
            messages << QStringLiteral("These frames are not converted: a stored number of theirs is no whole number "
                                       "of its field: \"Probe\" (") +
                            QString::fromLatin1(c.shown) + QLatin1Char(')');
        } else {
            EXPECT_EQ(list[1].strMsgName, QStringLiteral("Probe"));
            // For the column of the identifier both accepted forms end as 0xFFFFFFFF: the stored
            // -1 is the same number in signed form.
            EXPECT_EQ(list[1].lMsgId, c.column == 0 ? 0xFFFFFFFFu : 0x2ABCDEu);
            EXPECT_EQ(list[1].lDataCount, 6);
            ASSERT_EQ(list[1].aSignals.size(), 1u);
            EXPECT_EQ(list[1].aSignals[0].strName, QStringLiteral("SigP"));
        }
        // The message about rows of the other tables comes in each round, after the one about
        // frames if there is one. It names table, column and stored number for each row.
        // 4294969311 is 2^32 + 2015, so cut to 32 bits it would repeat the good identifier 0x7DF.
        messages << QStringLiteral("These rows of ") + Path("old.mdb") +
                        QStringLiteral(" are not read: a stored number is no whole number of its field: EmbeddedId "
                                       "EmbeddedID 4294967305, ParameterMapDetails ParamId 4294967297, "
                                       "Fun_extended_data Functional_ID 4294969311");
        EXPECT_EQ(testing_support::Messages().Texts(), messages);
        ASSERT_EQ(conv.m_aFunctionalIds.size(), 1u);
        EXPECT_EQ(conv.m_aFunctionalIds[0].lFunctionalId, 0x7DF);
        EXPECT_EQ(conv.m_aFunctionalIds[0].strDescription, QStringLiteral("obd"));
    }
}


// The read pass ranges the bar from 0 over the frames the source announces (300 when it announces none), at least
// over its rows, and steps once a row, a row left out too.
TEST_F(ConvertPassesTest, TheReadPassRangesTheBarOverTheFrames)
{
    // Writes down what the read pass tells the bar. The ranges are kept as a list, so a second
    // call of SetRange would show as well as a wrong one.
    class Recording : public IImportProgress {
    public:
        void SetRange(int lower, int upper) override { ranges << QStringLiteral("%1-%2").arg(lower).arg(upper); }
        void SetStep(int) override {}
        void SetPos(int) override {}
        int Pos() const override { return 0; }
        void StepIt() override { ++steps; }
        void SetCaption(const QString &) override {}
        void SetStatus(const QString &) override {}
        bool HasWindow() const override { return true; }
        void End(bool) override {}
        QStringList ranges;
        int steps = 0;
    };
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols,
                {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}, {"abc", 1, 0, "T", "", 0, 8, 0, 0, 0}, {3, 2, 0, "C", "", 0, 8, 0, 0, 0}});
    });
    // The source has three rows. With -1 nothing was announced and the range goes to 300; an
    // announced 2 is raised to the 3 rows that exist; an announced 7 stays. The number of steps is
    // 3 in each case, although the row with "abc" is left out.
    const struct {
        int announced;
        const char *range;
    } cases[] = {{-1, "0-300"}, {2, "0-3"}, {7, "0-7"}};
    // The announced count belongs to the application and is shared with other tests, so it is kept
    // and put back.
    const int saved = TheApp().m_nLegacyFrameCount;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.announced);
        TheApp().m_nLegacyFrameCount = c.announced;
        Recording progress;
        CDbChannelConverter conv;
        ASSERT_TRUE(conv.Convert(&progress));
        EXPECT_EQ(progress.ranges, QStringList{QString::fromLatin1(c.range)});
        EXPECT_EQ(progress.steps, 3);
    }
    TheApp().m_nLegacyFrameCount = saved;
}

// A converter read twice keeps only the second read: its functional identifiers and embedded-identifier groups are
// those of the source once, not appended to the first read's.
TEST_F(ConvertPassesTest, ASecondReadReplacesTheFirst)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{0x300, 1, 0, "Emb", "EM", 0, 8, 1, 0, 0}});
        db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{0x300, 0, 1, 9, 2}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 0, 0, 1}});
        db.Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "SigR", 2, 8}});
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x7DF, "FE", "obd"}});
    });
    CDbChannelConverter conv;
    // Both rounds use one converter and expect the same counts. A list that is filled but not
    // emptied first would have two entries in the second round.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(conv.Convert());
        ASSERT_EQ(conv.m_aFunctionalIds.size(), 1u);
        EXPECT_EQ(conv.m_aFunctionalIds[0].lFunctionalId, 0x7DF);
        ASSERT_EQ(conv.m_aChannelFrames[0].size(), 1u);
        ASSERT_EQ(conv.m_aChannelFrames[0][0].aGroups.size(), 1u);
        EXPECT_EQ(conv.m_aChannelFrames[0][0].aGroups[0].lEmbeddedId, 9u);
    }
}

} // namespace

namespace {

// A run ended while its files took their places leaves the new file of a later channel beside its target; the next
// conversion of that target says so, removes only that file and writes every target anew.
TEST_F(ConvertPassesTest, TheNextConversionTellsOfARunEndedPartWayAndClearsOnlyItsFiles)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}, {2, 2, 0, "B", "", 0, 8, 0, 0, 0}});
    });
    Target(1, "one.mdb");
    Target(2, "two.mdb");
    // The name is made of a dot, the target's name without its ending, eight hexadecimal digits
    // and ".converting.mdb". Only such a file beside "two.mdb" belongs to an earlier conversion of
    // this target.
    const QString leftover = Path(".two.0a1b2c3d.converting.mdb");
    // Names that come close but are not the conversion's own: a backup, a copy with a number at
    // the end, the temporary file of a merge, and the right name without its leading dot. They
    // must keep their content, so the clearing has to compare the whole name.
    const QStringList users = {Path("two.mdb.backup"), Path("two.mdb.241230"), Path(".two.0a1b2c3d.merging.mdb"),
                               Path("two.0a1b2c3d.converting.mdb")};
    for (const QString &p : QStringList{leftover} + users) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("kept bytes") == 10);
        f.close();
        // The files are dated an hour back, as those of a run that ended earlier. This is done
        // after closing, because writing would set the time anew.
        struct utimbuf times {};
        times.actime = times.modtime = ::time(nullptr) - 3600;
        ASSERT_EQ(::utime(QFile::encodeName(p).constData(), &times), 0);
    }
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    // Cleared between the passes, so the texts below come from the write pass alone: first the
    // notice about the earlier run, last the success.
    testing_support::Messages().Clear();
    ASSERT_TRUE(c.WriteChannelDatabases());
    const QStringList texts = testing_support::Messages().Texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.front().startsWith(QStringLiteral("An earlier conversion ended part way beside ") + Path("two.mdb") +
                                         QLatin1Char(':')))
        << texts.front().toStdString();
    EXPECT_FALSE(texts.front().contains(Path("one.mdb")));
    EXPECT_EQ(texts.back(), QStringLiteral("Database file conversion successful."));
    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString &p : users)
        EXPECT_EQ(Bytes(p), QByteArray("kept bytes")) << p.toStdString();
    EXPECT_EQ(Rows(Path("one.mdb"), "SELECT MsgName FROM CommandId"), (std::vector<QStringList>{{"A"}}));
    EXPECT_EQ(Rows(Path("two.mdb"), "SELECT MsgName FROM CommandId"), (std::vector<QStringList>{{"B"}}));
    // A run that ended whole leaves nothing to tell.
    CDbChannelConverter again;
    // The second run writes over the targets of the first and must have only the success to tell.
    // A notice here would mean that a run which ended well leaves files of its own behind.
    ASSERT_TRUE(again.Convert());
    testing_support::Messages().Clear();
    ASSERT_TRUE(again.WriteChannelDatabases());
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Database file conversion successful.")});
}

// A run killed inside its first save (the template copied into the temporary database) leaves that save's own
// temporary file, as large as the database: the next conversion of that target tells of it and removes it, and
// only it.
TEST_F(ConvertPassesTest, TheNextConversionClearsTheTemporaryOfTheTemplateCopyARunLeft)
{
    Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}, {2, 2, 0, "B", "", 0, 8, 0, 0, 0}});
    });
    Target(1, "one.mdb");
    Target(2, "two.mdb");
    // This is the name of a temporary database with a further dot in front and the ending of a
    // save with six characters after it. It belongs to "one.mdb", so the notice must name that
    // target and not the other one.
    const QString leftover = Path("..one.0a1b2c3d.converting.mdb.tavorlin-save-Ab3dE9");
    // The first has the mark of a merge in place of the conversion's. The second has just one dot
    // and the target's full name with its ending, so it does not have the pattern either. Both
    // must stay as they are.
    const QStringList users = {Path("..one.0a1b2c3d.merging.mdb.tavorlin-save-Ab3dE9"),
                               Path(".one.mdb.0a1b2c3d.converting.mdb.tavorlin-save-Ab3dE9")};
    for (const QString &p : QStringList{leftover} + users) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("kept bytes") == 10);
        f.close();
        struct utimbuf times {};
        times.actime = times.modtime = ::time(nullptr) - 3600;
        ASSERT_EQ(::utime(QFile::encodeName(p).constData(), &times), 0);
    }
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    testing_support::Messages().Clear();
    ASSERT_TRUE(c.WriteChannelDatabases());
    const QStringList texts = testing_support::Messages().Texts();
    // Exactly two messages, the notice and the success, so the two similar files are not mentioned
    // either.
    ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.front().startsWith(QStringLiteral("An earlier conversion ended part way beside ") + Path("one.mdb") +
                                         QLatin1Char(':')))
        << texts.front().toStdString();
    EXPECT_FALSE(texts.front().contains(Path("two.mdb")));
    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString &p : users)
        EXPECT_EQ(Bytes(p), QByteArray("kept bytes")) << p.toStdString();
}

// A target named through a linked folder and "..": the file the system's open reaches is written, its temporary
// file stands beside it, and nothing is left anywhere.
TEST_F(ConvertPassesTest, ATargetThroughALinkedFolderAndDotDotIsTheFileTheSystemReaches)
{
    Old([](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}}); });
    ASSERT_TRUE(QDir().mkpath(Path("sub/deeper")));
    // "linkdir" leads to "sub/deeper", so the system takes "linkdir/.." as "sub" and the target is
    // "sub/same.mdb". Shortening the path as text would drop "linkdir/.." and give "same.mdb" in
    // the test folder, which is why that file is checked to be absent.
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/deeper"), Path("linkdir")));
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets[0] = Path("linkdir/../same.mdb");
    CDbChannelConverter c;
    ASSERT_TRUE(c.Convert());
    testing_support::Messages().Clear();
    ASSERT_TRUE(c.WriteChannelDatabases()) << testing_support::Messages().Texts().join(u'|').toStdString();
    EXPECT_EQ(Rows(Path("sub/same.mdb"), "SELECT MsgName FROM CommandId"), (std::vector<QStringList>{{"A"}}));
    EXPECT_FALSE(QFileInfo::exists(Path("same.mdb")));
    QStringList left;
    // A search of its own that goes into the folders below, because the temporary file stands in
    // "sub", where Leftovers does not look.
    QDirIterator it(m_dir.path(), {QStringLiteral("*converting*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

using write_target_test::EndsInTime;
using write_target_test::FolderState;
using write_target_test::PreparedTarget;

// The values serve as indexes into kConvertSiblingNames, so both must keep the same order.
enum class ConvertSibling { Fifo, Folder, LinkToFifo };
const char *const kConvertEndings[] = {"-journal", "-wal", "-shm"};
const char *const kConvertSiblingNames[] = {"Fifo", "Folder", "LinkToFifo"};

class ConvertSiblingTable : public ConvertPassesTest,
                            public testing::WithParamInterface<std::tuple<bool, int, ConvertSibling>> {};

// A FIFO, a folder or a link to a FIFO as the journal, WAL or shared-memory name beside the source or a target:
// refused at once with the message that names it, nothing changed; a watchdog frees an open that waits and fails.
TEST_P(ConvertSiblingTable, IsRefusedAtOnceWithTheOpenMessageAndNothingChanges)
{
    // The parameters are the side (source or target), the index of the ending and the kind of
    // sibling. On the target side "one.mdb" exists with a row of its own, so the unchanged folder
    // at the end also shows that this file was not replaced.
    const bool onSource = std::get<0>(GetParam());
    const QString ending = QString::fromLatin1(kConvertEndings[std::get<1>(GetParam())]);
    const ConvertSibling kind = std::get<2>(GetParam());
    const QString source = Old([](SignalDatabaseBuilder &db) {
        db.Rows("CommandId", kFrameCols, {{1, 1, 0, "A", "", 0, 8, 0, 0, 0}});
    });
    SignalDatabaseBuilder(Path("one.mdb")).Rows("CommandId", "MsgId ProtocolId MsgName", {{9, 1, "Old"}});
    Target(1, "one.mdb");
    const QString sibling = (onSource ? source : Path("one.mdb")) + ending;
    // Tells the watchdog which name is under test and which FIFO to free if an open waits on it.
    // With a folder as the sibling there is no FIFO and the field stays unset; with a link it is
    // the FIFO the link leads to.
    PreparedTarget watched;
    watched.path = sibling;
    switch (kind) {
    case ConvertSibling::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(sibling).constData(), 0666), 0);
        watched.fifo = sibling;
        break;
    case ConvertSibling::Folder: ASSERT_TRUE(QDir().mkdir(sibling)); break;
    case ConvertSibling::LinkToFifo:
        watched.fifo = Path("pipe");
        ASSERT_EQ(::mkfifo(QFile::encodeName(watched.fifo).constData(), 0666), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), sibling));
        break;
    }
    // Taken when the sibling is already there, so the comparison at the end covers only what the
    // conversion itself did.
    const FolderState before = FolderState::Of(m_dir.path());
    testing_support::Messages().Clear();
    // Starts as true so that only a conversion which really ran and returned false passes the
    // check below.
    bool converted = true;
    ASSERT_TRUE(EndsInTime(
        [&] {
            CDbChannelConverter c;
            // The write pass runs only after a successful read. A bad sibling of the source or of
            // a target therefore gives one false result either way, and exactly one message that
            // names the sibling.
            converted = c.Convert() && c.WriteChannelDatabases();
        },
        watched))
        << "waited on " << sibling.toStdString();
    EXPECT_FALSE(converted);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{platform::ResString(64962).arg(sibling)});
    EXPECT_EQ(FolderState::Of(m_dir.path()), before);
}

// Two sides, three endings and three kinds make 18 tests. Adding an ending means raising the range
// as well.
INSTANTIATE_TEST_SUITE_P(ConversionDatabases, ConvertSiblingTable,
                         testing::Combine(testing::Bool(), testing::Range(0, 3),
                                          testing::Values(ConvertSibling::Fifo, ConvertSibling::Folder,
                                                          ConvertSibling::LinkToFifo)),
                         [](const testing::TestParamInfo<std::tuple<bool, int, ConvertSibling>> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The + 1 skips the hyphen of the ending, so "-wal" beside a
                             // target with a FIFO becomes "Target_wal_Fifo".
                             return std::string(std::get<0>(info.param) ? "Source_" : "Target_") +
                                    (kConvertEndings[std::get<1>(info.param)] + 1) + "_" +
                                    kConvertSiblingNames[int(std::get<2>(info.param))];
                         });

} // namespace

namespace {

// Rows of an older database beside a frame on channel 1 that is always converted; the counts the conversion left
// out, by kind.
struct ConvertItemsCase {
    const char *what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*fill)(SignalDatabaseBuilder &db);
    int frames, signalCount, values;
};

// Map 1: a state-encoded signal of three value texts and a text signal; map 2: one state-encoded signal of two.
void ConvertSignals(SignalDatabaseBuilder &db)
{
    // The case counts below are built from these maps. Map 1 holds "Gear" with three value texts
    // and "Label" with none: 2 signals and 3 values. Map 2 holds "Door" with two: 1 signal and 2
    // values.
    db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}, {2, 0, 0, 3}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "Gear", 6, 2}, {2, "Label", 2, 8}, {3, "Door", 6, 1}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{1, 1}, {3, 2}})
        .Rows("Interpretations", "InterpListId Value Interpretation",
              {{1, 0, "Park"}, {1, 1, "Drive"}, {1, 2, "Reverse"}, {2, 0, "Shut"}, {2, 1, "Open"}});
}

const ConvertItemsCase kConvertItemsCases[] = {
    {"a channel no database takes: its own map, not the groups of its identifier", [](SignalDatabaseBuilder &db) {
         // The frame's embedded flag is 0, so its own map 1 counts with 2 signals and 3 values.
         // The EmbeddedId row matches its identifier but adds nothing.
         db.Rows("CommandId", kFrameCols, {{0x31, 13, 0, "Far", "", 1, 8, 0, 0, 0}})
             .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID", {{0x31, 13, 0, 8, 2}});
     }, 1, 2, 3},
    {"a channel without a target", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{0x32, 2, 0, "Aside", "", 2, 8, 0, 0, 0}});
     }, 1, 1, 2},
    {"a frame of groups on a channel without a target", [](SignalDatabaseBuilder &db) {
         // The flag is 1, so the groups count and the frame's own map does not: map 1 and map 2
         // together give 2 + 1 = 3 signals and 3 + 2 = 5 values.
         db.Rows("CommandId", kFrameCols, {{0x33, 2, 0, "Grouped", "", 2, 8, 1, 0, 0}})
             .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID", {{0x33, 2, 0, 4, 1}, {0x33, 2, 0, 5, 2}});
     }, 1, 3, 5},
    {"a frame of groups on a channel no database takes", [](SignalDatabaseBuilder &db) {
         // Of the two group rows only the one with ECANFLAG 0 is of the frame's kind. That leaves
         // map 2 with 1 signal and 2 values; the row for map 1 belongs to the extended frame with
         // the same number.
         db.Rows("CommandId", kFrameCols, {{0x34, 0, 0, "Nowhere", "", 1, 8, 1, 0, 0}})
             .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID",
                   {{0x34, 0, 0, 6, 2}, {0x34, 0, 1, 7, 1}});
     }, 1, 1, 2},
    {"an identifier that is not a number: its map's signals go with it", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{"q9", 1, 0, "Wordy", "", 2, 8, 0, 0, 0}});
     }, 1, 1, 2},
    {"an identifier that is a real, with its map", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{37.5, 1, 0, "Halved", "", 1, 8, 0, 0, 0}});
     }, 1, 2, 3},
    {"an identifier and a map that are not numbers: the frame alone", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{"q8", 1, 0, "Vague", "", "m2", 8, 0, 0, 0}});
     }, 1, 0, 0},
    {"an identifier that is not a number on a map the source does not hold: the frame alone", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{"q7", 1, 0, "Mapless", "", 9, 8, 0, 0, 0}});
     }, 1, 0, 0},
    {"a frame of groups whose identifier is not a number: alone, its groups cannot be found", [](SignalDatabaseBuilder &db) {
         // The group row holds the same text "q6", yet it is not matched, since the groups are
         // found by a numeric identifier. The frame's own map 1 does not count either, because the
         // flag says that its signals are in groups.
         db.Rows("CommandId", kFrameCols, {{"q6", 1, 0, "Lost", "", 1, 8, 1, 0, 0}})
             .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID", {{"q6", 1, 0, 4, 2}});
     }, 1, 0, 0},
    {"an identifier beyond 32 bits: its map's signals go with it", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{4294967301LL, 1, 0, "Wide", "", 2, 8, 0, 0, 0}});
     }, 1, 1, 2},
    {"a map beyond 32 bits: the frame alone", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{0x36, 1, 0, "Farmap", "", 4294967298LL, 8, 0, 0, 0}});
     }, 1, 0, 0},
    {"a map beyond 32 bits whose low bits name a map: the frame alone", [](SignalDatabaseBuilder &db) {
         // 4294967296 is 2^32, whose low 32 bits are 0. The case gives map 0 a row, so a lookup
         // with the cut number would find a signal and count it.
         db.Rows("CommandId", kFrameCols, {{0x3A, 1, 0, "Lowbits", "", 4294967296LL, 8, 0, 0, 0}})
             .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{0, 4, 0, 3}});
     }, 1, 0, 0},
    {"a flag that does not read: its map's signals go with it", [](SignalDatabaseBuilder &db) {
         db.Rows("CommandId", kFrameCols, {{0x3B, 1, 0, "Flagged", "", 2, 8, 0, 0, "yes"}});
     }, 1, 1, 2},
    {"a frame of groups with another number that does not read: its groups go with it", [](SignalDatabaseBuilder &db) {
         // The data count is what does not read, while identifier, channel and kind are good. The
         // group can therefore be found, and its map 2 counts with 1 signal and 2 values.
         db.Rows("CommandId", kFrameCols, {{0x37, 1, 0, "Counted", "", 1, 4294967296LL, 1, 0, 0}})
             .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID", {{0x37, 1, 0, 4, 2}});
     }, 1, 1, 2},
    {"a frame of groups beyond 32 bits: alone", [](SignalDatabaseBuilder &db) {
         // The identifier is 2^32 + 6, and the group row is stored for frame 6. A cut identifier
         // would find that group; the expected counts show that it is not taken.
         db.Rows("CommandId", kFrameCols, {{4294967302LL, 1, 0, "Broad", "", 1, 8, 1, 0, 0}})
             .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID", {{6, 1, 0, 4, 2}});
     }, 1, 0, 0},
    {"a map row of a Parameters row that does not read, for the frame kept", [](SignalDatabaseBuilder &db) {
         // Adds a third row to map 1 of the frame that is kept. The length of 100000 does not fit
         // its field, so "Latch" is lost from a good frame: no frame counts, but one signal and
         // the two texts of its list do.
         db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 2, 0, 4}})
             .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{4, "Latch", 6, 100000}})
             .Rows("TypeStateEncoded", "ParamID InterpListId", {{4, 2}});
     }, 0, 1, 2},
    {"a map row of a Parameters row that does not read, with a frame left out", [](SignalDatabaseBuilder &db) {
         // Map 3 has the unreadable "Latch" and the good "Door". Both count with the frame on
         // channel 13, each once: 2 signals, and the 2 values of "Door". "Latch" has no value list
         // here.
         db.Rows("CommandId", kFrameCols, {{0x38, 13, 0, "Faraway", "", 3, 8, 0, 0, 0}})
             .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{3, 2, 0, 4}, {3, 3, 0, 3}})
             .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{4, "Latch", "six", 8}});
     }, 1, 2, 2},
    {"a map row that does not read", [](SignalDatabaseBuilder &db) {
         // The map number is 2^32 + 3, and the row points to the text signal "Label". It counts as
         // one signal without values and belongs to no frame.
         db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{4294967299LL, 2, 0, 2}});
     }, 0, 1, 0},
    {"a value text that does not read", [](SignalDatabaseBuilder &db) {
         db.Rows("Interpretations", "InterpListId Value Interpretation", {{4294967300LL, 4, "Tow"}});
     }, 0, 0, 1},
    {"nothing left out", [](SignalDatabaseBuilder &db) {
         // A second good frame on channel 1 that shares nothing with a left-out row. All counts
         // stay 0, which shows that the numbers of the other cases come from their own rows.
         db.Rows("CommandId", kFrameCols, {{0x35, 1, 0, "Cargo", "", 2, 8, 0, 0, 0}});
     }, 0, 0, 0},
};

} // namespace

// What a conversion leaves out counts by kind: a frame left out takes the signals and value texts of its map (of
// its groups' maps, of its identifier kind) with it; a map row or a value text that does not read counts on its
// own.
TEST_F(ConvertPassesTest, WhatIsLeftOutCountsByKindWithTheFrameThatHoldsIt)
{
    for (const ConvertItemsCase &c : kConvertItemsCases) {
        SCOPED_TRACE(c.what);
        Old([&c](SignalDatabaseBuilder &db) {
            // The frame "Kept" uses map 1 in each round. Its own signals must not appear in the
            // counts, even where a frame that is left out names the same map.
            db.Rows("CommandId", kFrameCols, {{0x30, 1, 0, "Kept", "", 1, 8, 0, 0, 0}});
            ConvertSignals(db);
            c.fill(db);
        });
        Target(1, "one.mdb");
        // A new converter for each case, so that the counts start at 0.
        CDbChannelConverter conv;
        ASSERT_TRUE(conv.Convert());
        ASSERT_TRUE(conv.WriteChannelDatabases());
        EXPECT_EQ(conv.m_anItemsLeftOut[kItemFrame], c.frames);
        EXPECT_EQ(conv.m_anItemsLeftOut[kItemSignal], c.signalCount);
        EXPECT_EQ(conv.m_anItemsLeftOut[kItemValue], c.values);
        // The total of frames is kept in a member of its own and has to agree with the count by
        // kind.
        EXPECT_EQ(conv.m_nFramesLeftOut, c.frames);
        // The source is removed so that the next case starts from a new file and does not find
        // rows of this one.
        QFile::remove(Path("old.mdb"));
    }
}
