// The record sets of a channel database and of the older all-channel database: each class writes a row and reads
// it back; keys the database assigns; the bound text length; bound filter values; edit, delete, cancel update; the
// guarded update of the conversion set; the two cursor kinds and a read-only file.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"
#include "database/TableQuery.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "import/ImportDbReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::DatabaseSchema;
using testing_support::SignalDatabaseBuilder;

namespace {

// Gives each test a newly built channel database under the source name TestSource. Tests fill it
// through a builder or through record sets, and check it through a second set, a table query or
// plain SQL on m_path.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("chan.mdb"));
        // Local to SetUp, so the builder is gone before a test opens the file.
        SignalDatabaseBuilder db(m_path);
        CDataSourceRegistry::Instance().Register(QStringLiteral("TestSource"), m_path);
    }

    // Returns the set closed, so that a test can still choose its filter, sort order or cursor
    // kind; these are set before Open.
    template <class T>
    std::unique_ptr<T> Set()
    {
        auto set = std::make_unique<T>();
        set->m_strDSN = QStringLiteral("TestSource");
        return set;
    }

    QTemporaryDir m_dir;
    // Helpers that read the file directly go by this path, record sets by the registered name. A
    // test that moves to another file has to change both.
    QString m_path;
};

// Adds one row through the set's own AddNew/Update, then reads the table back through a fresh set.
template <class T, class Fill, class Check>
void RoundTrip(T &writer, T &reader, Fill fill, Check check)
{
    writer.Open();
    // AddNew starts the pending row, so the members are filled after it and before Update, which
    // writes them.
    writer.AddNew();
    fill(writer);
    writer.Update();
    // The writer is closed before the reader opens, so the check rests on what is stored in the
    // file and not on the state of an open set.
    writer.Close();
    reader.Open();
    // A fatal assertion leaves only this helper. The check is then skipped for a set that stands
    // on no row, and the caller goes on with its next class.
    ASSERT_FALSE(reader.IsEOF());
    check(reader);
    reader.MoveNext();
    EXPECT_TRUE(reader.IsEOF()) << "one row written, one read";
    reader.Close();
}

TEST_F(RecordsetTest, EveryPerSlotClassWritesARowAndReadsItBack)
{
    {
        // Writer and reader are separate objects, so the values checked can reach the reader only
        // through the database. Each class has its own block, which frees both sets before the
        // next pair is made.
        auto w = Set<CCmdIdGen>(), r = Set<CCmdIdGen>();
        RoundTrip(
            *w, *r,
            [](CCmdIdGen &s) {
                // This id needs 29 bits, which shows that the column and the member hold more than
                // a 16-bit value.
                s.m_MsgId = 0x18FEF100;
                s.m_ProtocolId = 6;
                s.m_MsgName = QStringLiteral("EEC1");
                s.m_Acronym = QStringLiteral("EC");
                // The flags are set true, false, true, so a mix-up of neighbouring flag columns
                // would show.
                s.m_EmbeddedIDFlag = true;
                s.m_DiagFlag = false;
                s.m_RTR_bit = true;
                s.m_RepetationRate = 100;
                s.m_Comment = QStringLiteral("engine");
                s.m_PrmMapID = 7;
                s.m_DataCount = 8;
            },
            [](CCmdIdGen &s) {
                EXPECT_EQ(s.m_MsgId, 0x18FEF100);
                EXPECT_EQ(s.m_ProtocolId, 6);
                EXPECT_EQ(s.m_MsgName, QStringLiteral("EEC1"));
                EXPECT_EQ(s.m_Acronym, QStringLiteral("EC"));
                EXPECT_TRUE(s.m_EmbeddedIDFlag);
                EXPECT_FALSE(s.m_DiagFlag);
                EXPECT_TRUE(s.m_RTR_bit);
                EXPECT_EQ(s.m_RepetationRate, 100);
                EXPECT_EQ(s.m_Comment, QStringLiteral("engine"));
                EXPECT_EQ(s.m_PrmMapID, 7);
                EXPECT_EQ(s.m_DataCount, 8);
            });
    }
    {
        auto w = Set<CDataTypesGen>(), r = Set<CDataTypesGen>();
        RoundTrip(
            *w, *r,
            [](CDataTypesGen &s) {
                s.m_DataTypeId = 10;
                s.m_Description = QStringLiteral("Intel");
            },
            [](CDataTypesGen &s) {
                EXPECT_EQ(s.m_DataTypeId, 10);
                EXPECT_EQ(s.m_Description, QStringLiteral("Intel"));
            });
    }
    {
        auto w = Set<CEmbIdGen>(), r = Set<CEmbIdGen>();
        RoundTrip(
            *w, *r,
            [](CEmbIdGen &s) {
                s.m_MsgId = 0x7E8;
                s.m_ProtocolId = 1;
                s.m_EmbeddedId = 0x41;
                s.m_PrmMapId = 3;
                s.m_EmbeddedDesc = QStringLiteral("mode 1");
            },
            [](CEmbIdGen &s) {
                EXPECT_EQ(s.m_MsgId, 0x7E8);
                EXPECT_EQ(s.m_ProtocolId, 1);
                EXPECT_EQ(s.m_EmbeddedId, 0x41);
                EXPECT_EQ(s.m_PrmMapId, 3);
                EXPECT_EQ(s.m_EmbeddedDesc, QStringLiteral("mode 1"));
            });
    }
    {
        auto w = Set<CFunExtDataGen>(), r = Set<CFunExtDataGen>();
        RoundTrip(
            *w, *r,
            [](CFunExtDataGen &s) {
                s.m_Functional_ID = 0x7DF;
                s.m_Extended_ID = QStringLiteral("F1");
                s.m_EID_Description = QStringLiteral("all");
            },
            [](CFunExtDataGen &s) {
                EXPECT_EQ(s.m_Functional_ID, 0x7DF);
                EXPECT_EQ(s.m_Extended_ID, QStringLiteral("F1"));
                EXPECT_EQ(s.m_EID_Description, QStringLiteral("all"));
            });
    }
    {
        auto w = Set<CHeaderDetGen>(), r = Set<CHeaderDetGen>();
        RoundTrip(
            *w, *r,
            [](CHeaderDetGen &s) {
                s.m_ProtocolId = 4;
                s.m_StartBit = 5;
                s.m_LengthInBits = 3;
                s.m_Value = 2;
                s.m_Description = QStringLiteral("priority 2");
            },
            [](CHeaderDetGen &s) {
                EXPECT_EQ(s.m_ProtocolId, 4);
                EXPECT_EQ(s.m_StartBit, 5);
                EXPECT_EQ(s.m_LengthInBits, 3);
                EXPECT_EQ(s.m_Value, 2);
                EXPECT_EQ(s.m_Description, QStringLiteral("priority 2"));
            });
    }
    {
        auto w = Set<CTvlVerGen>(), r = Set<CTvlVerGen>();
        RoundTrip(
            *w, *r,
            [](CTvlVerGen &s) {
                s.m_TvlVersion = QStringLiteral("1.0");
                s.m_Description = QStringLiteral("format");
            },
            [](CTvlVerGen &s) {
                EXPECT_EQ(s.m_TvlVersion, QStringLiteral("1.0"));
                EXPECT_EQ(s.m_Description, QStringLiteral("format"));
            });
    }
    {
        auto w = Set<CInterpListGen>(), r = Set<CInterpListGen>();
        // The fill leaves the key member alone, so the database assigns the key. The check then
        // expects 1, the first key of a new table. The maps, parameters, units and virtual devices
        // below work the same way.
        RoundTrip(
            *w, *r, [](CInterpListGen &s) { s.m_Description = QStringLiteral("gear"); },
            [](CInterpListGen &s) {
                EXPECT_EQ(s.m_InterpListId, 1) << "the first key the database hands out";
                EXPECT_EQ(s.m_Description, QStringLiteral("gear"));
            });
    }
    {
        auto w = Set<CInterpretationsGen>(), r = Set<CInterpretationsGen>();
        RoundTrip(
            *w, *r,
            [](CInterpretationsGen &s) {
                s.m_InterpListId = 1;
                s.m_Value = 2.5;
                s.m_Interpretation = QStringLiteral("half");
            },
            [](CInterpretationsGen &s) {
                EXPECT_EQ(s.m_InterpListId, 1);
                EXPECT_DOUBLE_EQ(s.m_Value, 2.5);
                EXPECT_EQ(s.m_Interpretation, QStringLiteral("half"));
            });
    }
    {
        auto w = Set<CParamMapDetGen>(), r = Set<CParamMapDetGen>();
        RoundTrip(
            *w, *r,
            [](CParamMapDetGen &s) {
                s.m_PrmMapId = 2;
                s.m_StartByte = 1;
                s.m_StartBit = 7;
                s.m_ParamId = 9;
            },
            [](CParamMapDetGen &s) {
                EXPECT_EQ(s.m_PrmMapId, 2);
                EXPECT_EQ(s.m_StartByte, 1);
                EXPECT_EQ(s.m_StartBit, 7);
                EXPECT_EQ(s.m_ParamId, 9);
            });
    }
    {
        auto w = Set<CParamMapGen>(), r = Set<CParamMapGen>();
        RoundTrip(
            *w, *r, [](CParamMapGen &s) { s.m_PrmMapDescription = QStringLiteral("GenPrmID"); },
            [](CParamMapGen &s) {
                EXPECT_EQ(s.m_PrmMapId, 1);
                EXPECT_EQ(s.m_PrmMapDescription, QStringLiteral("GenPrmID"));
            });
    }
    {
        auto w = Set<CParametersGen>(), r = Set<CParametersGen>();
        RoundTrip(
            *w, *r,
            [](CParametersGen &s) {
                s.m_ParameterName = QStringLiteral("Speed");
                s.m_ParameterAcronym = QStringLiteral("SPD");
                s.m_LengthInBits = 16;
                s.m_DataTypeId = 8;
                s.m_ParameterComment = QStringLiteral("km/h");
            },
            [](CParametersGen &s) {
                EXPECT_EQ(s.m_ParamId, 1);
                EXPECT_EQ(s.m_ParameterName, QStringLiteral("Speed"));
                EXPECT_EQ(s.m_ParameterAcronym, QStringLiteral("SPD"));
                EXPECT_EQ(s.m_LengthInBits, 16);
                EXPECT_EQ(s.m_DataTypeId, 8);
                EXPECT_EQ(s.m_ParameterComment, QStringLiteral("km/h"));
            });
    }
    {
        auto w = Set<CTypAsciiDeLimitGen>(), r = Set<CTypAsciiDeLimitGen>();
        RoundTrip(
            *w, *r,
            [](CTypAsciiDeLimitGen &s) {
                s.m_ParamID = 4;
                s.m_Delimeter = QStringLiteral(";");
            },
            [](CTypAsciiDeLimitGen &s) {
                EXPECT_EQ(s.m_ParamID, 4);
                EXPECT_EQ(s.m_Delimeter, QStringLiteral(";"));
            });
    }
    {
        auto w = Set<CTypBitMapGen>(), r = Set<CTypBitMapGen>();
        RoundTrip(
            *w, *r,
            [](CTypBitMapGen &s) {
                s.m_ParamId = 4;
                s.m_StartBitNumber = 3;
                s.m_ParamIdStateEncoded = 5;
            },
            [](CTypBitMapGen &s) {
                EXPECT_EQ(s.m_ParamId, 4);
                EXPECT_EQ(s.m_StartBitNumber, 3);
                EXPECT_EQ(s.m_ParamIdStateEncoded, 5);
            });
    }
    {
        auto w = Set<CTypScaledGen>(), r = Set<CTypScaledGen>();
        RoundTrip(
            *w, *r,
            [](CTypScaledGen &s) {
                // The seven reals are all different, so exchanged columns would be noticed. Each
                // is a sum of powers of two, for example 250.75, and so has an exact binary form.
                s.m_ParamId = 1;
                s.m_Resolution = 0.5;
                s.m_Offset = -40.25;
                s.m_LowerLimit = -1.5;
                s.m_UpperLimit = 250.75;
                s.m_UserLowerLimit = 0.125;
                s.m_UserUpperLimit = 99.5;
                s.m_SignedFlag = true;
                s.m_UnitId = 3;
                s.m_DefaultValue = 1.25;
            },
            [](CTypScaledGen &s) {
                EXPECT_EQ(s.m_ParamId, 1);
                EXPECT_DOUBLE_EQ(s.m_Resolution, 0.5);
                EXPECT_DOUBLE_EQ(s.m_Offset, -40.25);
                EXPECT_DOUBLE_EQ(s.m_LowerLimit, -1.5);
                EXPECT_DOUBLE_EQ(s.m_UpperLimit, 250.75);
                EXPECT_DOUBLE_EQ(s.m_UserLowerLimit, 0.125);
                EXPECT_DOUBLE_EQ(s.m_UserUpperLimit, 99.5);
                EXPECT_TRUE(s.m_SignedFlag);
                EXPECT_EQ(s.m_UnitId, 3);
                EXPECT_DOUBLE_EQ(s.m_DefaultValue, 1.25);
            });
    }
    {
        auto w = Set<CTypSfpGen>(), r = Set<CTypSfpGen>();
        RoundTrip(
            *w, *r,
            [](CTypSfpGen &s) {
                s.m_ParamId = 6;
                s.m_UnitId = 2;
            },
            [](CTypSfpGen &s) {
                EXPECT_EQ(s.m_ParamId, 6);
                EXPECT_EQ(s.m_UnitId, 2);
            });
    }
    {
        auto w = Set<CTypStateEncoGen>(), r = Set<CTypStateEncoGen>();
        RoundTrip(
            *w, *r,
            [](CTypStateEncoGen &s) {
                s.m_ParamID = 6;
                s.m_InterpListId = 2;
            },
            [](CTypStateEncoGen &s) {
                EXPECT_EQ(s.m_ParamID, 6);
                EXPECT_EQ(s.m_InterpListId, 2);
            });
    }
    {
        auto w = Set<CUnitsGen>(), r = Set<CUnitsGen>();
        RoundTrip(
            *w, *r, [](CUnitsGen &s) { s.m_UnitDescript = QStringLiteral("rpm"); },
            [](CUnitsGen &s) {
                EXPECT_EQ(s.m_UnitID, 1);
                EXPECT_EQ(s.m_UnitDescript, QStringLiteral("rpm"));
            });
    }
    {
        auto w = Set<CVirtualDevMapGen>(), r = Set<CVirtualDevMapGen>();
        RoundTrip(
            *w, *r, [](CVirtualDevMapGen &s) { s.m_VirtualDevName = QStringLiteral("ECU"); },
            [](CVirtualDevMapGen &s) {
                EXPECT_EQ(s.m_VirtualDevId, 1);
                EXPECT_EQ(s.m_VirtualDevName, QStringLiteral("ECU"));
            });
    }
    {
        auto w = Set<CVirtualDevSigGen>(), r = Set<CVirtualDevSigGen>();
        RoundTrip(
            *w, *r,
            [](CVirtualDevSigGen &s) {
                s.m_VirtualDevId = 1;
                s.m_ParamId = 2;
            },
            [](CVirtualDevSigGen &s) {
                EXPECT_EQ(s.m_VirtualDevId, 1);
                EXPECT_EQ(s.m_ParamId, 2);
            });
    }
}

TEST_F(RecordsetTest, EveryFixedClassReadsTheOlderDatabaseOnTavorlin)
{
    // A second file beside the fixture's own, because the older schema has other tables and
    // columns, such as ChannelNo in the frame table.
    const QString old = m_dir.filePath(QStringLiteral("old.mdb"));
    SignalDatabaseBuilder db(old, {}, DatabaseSchema::AllChannel);
    // The column names are separated by spaces, and the values follow in the same order: "EC" goes
    // to Acronym, 3 to ChannelNo, "c" to Comment. Both lists have to be changed together.
    db.Rows("CommandId",
            "Acronym ChannelNo Comment DataCount DiagFlag ECANFLAG EmbeddedIdFlag MsgId MsgName PrmMapId "
            "RepetitionRate RTR_bit",
            {{"EC", 3, "c", 8, 1, 1, 0, 0x123, "Frame", 4, 50, 0}});
    db.Rows("DataTypes", "DataTypeID Description", {{10, "Motorola"}});
    db.Rows("InterpList", "InterpListId Description", {{2, "gear"}});
    db.Rows("Interpretations", "InterpListId Value Interpretation", {{2, 1.5, "one and a half"}});
    db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment SignalId",
            {{5, "Speed", "SPD", 16, 8, "c", 77}});
    db.Rows("ParameterMaps", "PrmMapId PrmMapDescript", {{4, "map"}});
    db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{4, 1, 2, 5}});
    db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{5, 3, 6}});
    db.Rows("TypeAsciiDelimited", "ParamID Delimeter", {{5, ","}});
    // Names no limits, so those columns stay NULL. The check on the upper limit below relies on
    // that.
    db.Rows("TypeScaled", "ParamId Resolution Offset SignedFlag UnitId", {{5, 0.25, -10.5, 1, 9}});
    db.Rows("TypeSFP", "ParamId UnitId", {{5, 9}});
    db.Rows("TypeStateEncoded", "ParamId InterpListId", {{5, 2}});
    db.Rows("Units", "UnitID UnitDescript", {{9, "km/h"}});
    db.Rows("EmbeddedId", "MsgId ECANFLAG ChannelNo EmbeddedID PrmMapID", {{0x123, 1, 3, 0x41, 4}});
    db.Rows("Channel", "ChannelNo ChannelDesc", {{3, "body"}});
    db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x7DF, "F1", "all"}});
    // The sets below are opened without a source name of their own and find the file under this
    // one, so it has to be registered before the first Open.
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), old);

    CCmdID frames;
    // Open already stands on the first row and fills the members. With one row per table, the
    // values can be read without any move.
    frames.Open();
    ASSERT_FALSE(frames.IsEOF());
    EXPECT_EQ(frames.m_Acronym, QStringLiteral("EC"));
    EXPECT_EQ(frames.m_ChannelNo, 3);
    EXPECT_EQ(frames.m_DataCount, 8);
    EXPECT_TRUE(frames.m_DiagFlag);
    EXPECT_TRUE(frames.m_ECANFLAG);
    EXPECT_FALSE(frames.m_EmbeddedIdFlag);
    EXPECT_EQ(frames.m_MsgId, 0x123);
    EXPECT_EQ(frames.m_MsgName, QStringLiteral("Frame"));
    EXPECT_EQ(frames.m_PrmMapId, 4);
    EXPECT_EQ(frames.m_RepetitionRate, 50);
    EXPECT_FALSE(frames.m_RTR_bit);
    CDatType types;
    types.Open();
    EXPECT_EQ(types.m_DataTypeID, 10);
    EXPECT_EQ(types.m_Description, QStringLiteral("Motorola"));
    CIntpLst lists;
    lists.Open();
    EXPECT_EQ(lists.m_InterpListId, 2);
    CIntps entries;
    entries.Open();
    EXPECT_DOUBLE_EQ(entries.m_Value, 1.5);
    EXPECT_EQ(entries.m_Interpretation, QStringLiteral("one and a half"));
    CParams params;
    params.Open();
    EXPECT_EQ(params.m_ParamId, 5);
    EXPECT_EQ(params.m_SignalId, 77);
    CPrmMap maps;
    maps.Open();
    EXPECT_EQ(maps.m_PrmMapDescript, QStringLiteral("map"));
    CPrmMapDs places;
    places.Open();
    EXPECT_EQ(places.m_StartBit, 2);
    CTyBitMap bits;
    bits.Open();
    EXPECT_EQ(bits.m_ParamIdStateEncoded, 6);
    CTyAsDltd ascii;
    ascii.Open();
    EXPECT_EQ(ascii.m_Delimeter, QStringLiteral(","));
    CTyScaled scaled;
    scaled.Open();
    EXPECT_DOUBLE_EQ(scaled.m_Resolution, 0.25);
    EXPECT_DOUBLE_EQ(scaled.m_Offset, -10.5);
    EXPECT_TRUE(scaled.m_SignedFlag);
    EXPECT_DOUBLE_EQ(scaled.m_UpperLimit, 0.0) << "NULL reads as 0";
    CTySFP sfp;
    sfp.Open();
    EXPECT_EQ(sfp.m_UnitId, 9);
    CTyStEcd states;
    states.Open();
    EXPECT_EQ(states.m_InterpListId, 2);
    CUnits units;
    units.Open();
    EXPECT_EQ(units.m_UnitDescript, QStringLiteral("km/h"));
    CEmbedId embedded;
    embedded.Open();
    EXPECT_EQ(embedded.m_EmbeddedID, 0x41);
    EXPECT_TRUE(embedded.m_ECANFLAG);
    CChannel channels;
    channels.Open();
    EXPECT_EQ(channels.m_ChannelDesc, QStringLiteral("body"));
    CFun_Extended_data functional;
    functional.Open();
    EXPECT_EQ(functional.m_Extended_ID, QStringLiteral("F1"));

    // The snapshots are read-only; the frame set is a dynaset and takes a new row.
    EXPECT_THROW(types.AddNew(), CDBException);
    EXPECT_TRUE(frames.CanUpdate());
    // The row read above is of channel 3 and the new one of channel 1, so the filter below selects
    // just the new row.
    frames.AddNew();
    frames.m_MsgId = 0x456;
    frames.m_ChannelNo = 1;
    frames.Update();
    // The set is closed before filter and parameters change, and the next Open applies them.
    frames.Close();
    frames.m_strFilter = QStringLiteral("[ChannelNo] = ?");
    frames.m_filterParams = {1};
    frames.Open();
    ASSERT_FALSE(frames.IsEOF());
    EXPECT_EQ(frames.m_MsgId, 0x456);
}

TEST_F(RecordsetTest, AKeyAfterDeletingTheLastRowIsStillLarger)
{
    auto params = Set<CParametersGen>();
    params->Open();
    // Three rows in a new table get the keys 1, 2 and 3.
    for (const char *name : {"A", "B", "C"}) {
        params->AddNew();
        params->m_ParameterName = QString::fromLatin1(name);
        params->Update();
    }
    params->Close();
    // Without a sort order SQL promises no order of rows, so MoveLast could not be relied on to
    // reach the largest key.
    params->m_strSort = QStringLiteral("[ParamId]");
    params->Open();
    params->MoveLast();
    ASSERT_EQ(params->m_ParamId, 3);
    // Removes the row with the largest key, the one case in which a plain integer key would be
    // used again: the largest key left is 2, so the next would be 3. The sequence remembers 3 and
    // gives 4.
    params->Delete();
    params->Close();
    params->Open();
    params->AddNew();
    params->m_ParameterName = QStringLiteral("D");
    params->Update();
    params->Close();
    params->Open();
    params->MoveLast();
    EXPECT_EQ(params->m_ParamId, 4) << "a deleted key is never handed out again";
    EXPECT_EQ(params->m_ParameterName, QStringLiteral("D"));
}

TEST_F(RecordsetTest, ParamIdAndParamIDNameOneColumn)
{
    // The column is written as ParamId here and in the filter, while the class binds it as
    // ParamID. SQLite compares column names without regard to case, so all of them reach the same
    // column.
    SignalDatabaseBuilder(m_path).Rows("TypeStateEncoded", "ParamId InterpListId", {{42, 3}});
    auto set = Set<CTypStateEncoGen>(); // binds it as ParamID
    set->m_strFilter = QStringLiteral("[ParamId] = ?");
    set->m_filterParams = {42};
    set->Open();
    ASSERT_FALSE(set->IsEOF());
    EXPECT_EQ(set->m_ParamID, 42);
    EXPECT_EQ(set->m_InterpListId, 3);
}

TEST_F(RecordsetTest, AFlagIsTrueForEveryValueButZeroAndNull)
{
    // Files of the older program hold -1 for a true flag.
    SignalDatabaseBuilder(m_path).Rows("CommandId", "MsgId EmbeddedIDFlag DiagFlag RTR_bit",
                                       {{0x101, -1, 0, 2}, {0x202, QVariant(), 1, 0}});
    // Both cursor kinds have to convert flags alike. A comparison with 1 would fail on the first
    // row, where -1 and 2 both stand for true.
    for (const auto kind : {CRecordset::dynaset, CRecordset::snapshot}) {
        SCOPED_TRACE(int(kind));
        auto frames = Set<CCmdIdGen>();
        frames->m_nOpenType = kind;
        // Puts 0x101 before 0x202, so the checks can rely on which row comes first.
        frames->m_strSort = QStringLiteral("[MsgId]");
        frames->Open();
        ASSERT_FALSE(frames->IsEOF());
        EXPECT_EQ(frames->m_MsgId, 0x101);
        EXPECT_TRUE(frames->m_EmbeddedIDFlag);
        EXPECT_FALSE(frames->m_DiagFlag);
        EXPECT_TRUE(frames->m_RTR_bit);
        frames->MoveNext();
        ASSERT_FALSE(frames->IsEOF());
        EXPECT_EQ(frames->m_MsgId, 0x202);
        EXPECT_FALSE(frames->m_EmbeddedIDFlag);
        EXPECT_TRUE(frames->m_DiagFlag);
        EXPECT_FALSE(frames->m_RTR_bit);
    }
}

TEST_F(RecordsetTest, ATextOf300CharactersReadsAs255)
{
    const QString longName(300, QLatin1Char('x'));
    // The row is put in by the builder and not by a record set, so the 255 found below is the
    // limit applied on reading.
    SignalDatabaseBuilder(m_path).Rows("Units", "UnitDescript", {{longName}});
    auto units = Set<CUnitsGen>();
    units->Open();
    ASSERT_FALSE(units->IsEOF());
    EXPECT_EQ(units->m_UnitDescript.size(), 255);
    // The table query reads by a way of its own, so the limit is checked there as well.
    CTableQuery query(QStringLiteral("TestSource"), QStringLiteral("Units"), {QStringLiteral("UnitDescript")});
    query.ReadAll();
    ASSERT_EQ(query.m_aRows.size(), 1u);
    EXPECT_EQ(query.m_aRows[0].value(0).toString().size(), 255);
}

TEST_F(RecordsetTest, AQuoteInAFilterValueIsAValueNotSql)
{
    SignalDatabaseBuilder(m_path).Rows("Units", "UnitDescript", {{"it's"}, {"other"}});
    auto units = Set<CUnitsGen>();
    // The question mark is a placeholder, and the value is bound to it apart from the SQL text.
    // Pasted into the text, the quote in "it's" would end the literal early and break the
    // statement.
    units->m_strFilter = QStringLiteral("[UnitDescript] = ?");
    units->m_filterParams = {QStringLiteral("it's")};
    units->Open();
    ASSERT_FALSE(units->IsEOF());
    EXPECT_EQ(units->m_UnitDescript, QStringLiteral("it's"));
    units->MoveNext();
    EXPECT_TRUE(units->IsEOF());
    units->Close();
    // Texts compare without regard to case in filters, as the older databases did.
    units->m_filterParams = {QStringLiteral("OTHER")};
    units->Open();
    ASSERT_FALSE(units->IsEOF());
    EXPECT_EQ(units->m_UnitDescript, QStringLiteral("other"));
}

TEST_F(RecordsetTest, EditDeleteAndCancelUpdate)
{
    SignalDatabaseBuilder(m_path).Rows("Units", "UnitDescript", {{"a"}, {"b"}, {"c"}});
    auto units = Set<CUnitsGen>();
    // The steps below depend on this order: a is edited, b deleted, and c edited and cancelled.
    units->m_strSort = QStringLiteral("[UnitID]");
    units->Open();
    units->Edit();
    units->m_UnitDescript = QStringLiteral("A");
    units->Update();
    // After Update the set still stands on the edited row and shows its new value.
    EXPECT_EQ(units->m_UnitDescript, QStringLiteral("A"));
    units->MoveNext();
    units->Delete();
    // Delete does not move on: the set stays on the removed row and reports it as deleted until
    // MoveNext leads to c.
    EXPECT_TRUE(units->IsDeleted());
    units->MoveNext();
    ASSERT_FALSE(units->IsEOF());
    EXPECT_EQ(units->m_UnitDescript, QStringLiteral("c"));
    units->Edit();
    units->m_UnitDescript = QStringLiteral("never");
    units->CancelUpdate();
    EXPECT_EQ(units->m_UnitDescript, QStringLiteral("c")) << "the fields show the row again";
    // CancelUpdate has to end an AddNew as well as an Edit. The Update below then finds nothing to
    // write and raises an error; had it written the row, "dropped" would be in the table.
    units->AddNew();
    units->m_UnitDescript = QStringLiteral("dropped");
    units->CancelUpdate();
    EXPECT_THROW(units->Update(), CDBException) << "nothing pending after CancelUpdate";
    units->Close();

    CTableQuery query(QStringLiteral("TestSource"), QStringLiteral("Units"), {QStringLiteral("UnitDescript")});
    query.m_strSort = QStringLiteral("[UnitID]");
    query.ReadAll();
    // A separate query confirms what is stored: the edited A and the untouched c, without the
    // deleted row and the two cancelled values.
    ASSERT_EQ(query.m_aRows.size(), 2u);
    EXPECT_EQ(query.m_aRows[0].value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(query.m_aRows[1].value(0).toString(), QStringLiteral("c"));
}

TEST_F(RecordsetTest, AFailingOperationRaisesTheDatabasesText)
{
    auto missing = Set<CCmdIdGen>();
    // Replaces the name set by the helper. A source that is not registered fails at Open and not
    // only when a row is read.
    missing->m_strDSN = QStringLiteral("NoSuchSource");
    EXPECT_THROW(missing->Open(), CDBException);
    // Builds the database without the Units table, so the source is found and it is the opening of
    // the table that fails.
    SignalDatabaseBuilder(m_path, {QStringLiteral("Units")});
    auto units = Set<CUnitsGen>();
    try {
        units->Open();
        FAIL() << "a missing table opens";
    } catch (const CDBException &e) {
        // The text has to name the table, because it is what tells a caller which part of the
        // database could not be opened.
        EXPECT_TRUE(e.m_strError.contains(QStringLiteral("Units"))) << e.m_strError.toStdString();
    }
}

TEST_F(RecordsetTest, UpdateRecordCancelsARefusedRowAndSaysSo)
{
    CTavorlinApp &app = TheApp();
    // Two names lead to one file: the application's conversion sets open it under this one, and
    // the query at the end reads it as TestSource.
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnConvert0"), m_path);
    app.CreateConversionRecordsets();
    // The set belongs to the application. The reference is used only until
    // CloseConversionRecordsets is called below.
    CParametersGen &params = *app.m_pConvParametersGen;
    params.Open();
    params.AddNew();
    // A key other than 0 is stored as given, and so the duplicate below can ask for the same one.
    params.m_ParamId = 7;
    params.m_ParameterName = QStringLiteral("first");
    EXPECT_TRUE(params.UpdateRecord());
    // As the writers do: reopen and stand on the last row to read its key.
    params.Close();
    params.Open();
    // Gives the set a current row before the refused one is tried. Cancelling restores the members
    // from that row, which the checks below rely on.
    params.MoveLast();
    params.AddNew();
    params.m_ParamId = 7; // the key is taken
    params.m_ParameterName = QStringLiteral("duplicate");
    // UpdateRecord reports the refusal by its result and throws nothing, so the writer can go on
    // with further rows.
    EXPECT_FALSE(params.UpdateRecord());
    // Cancelled, not left pending: the members show the row the set stands on again.
    EXPECT_EQ(params.m_ParamId, 7);
    EXPECT_EQ(params.m_ParameterName, QStringLiteral("first"));
    // The refused row is cancelled: the next row goes in.
    params.AddNew();
    // No key is set for this row. It is accepted, and as key 8, so AddNew did not carry over the 7
    // that the members showed before.
    params.m_ParameterName = QStringLiteral("next");
    EXPECT_TRUE(params.UpdateRecord());
    app.CloseConversionRecordsets();

    CTableQuery query(QStringLiteral("TestSource"), QStringLiteral("Parameters"),
                      {QStringLiteral("ParamId"), QStringLiteral("ParameterName")});
    query.m_strSort = QStringLiteral("[ParamId]");
    query.ReadAll();
    ASSERT_EQ(query.m_aRows.size(), 2u);
    EXPECT_EQ(query.m_aRows[0].value(1).toString(), QStringLiteral("first"));
    // The sequence follows the key given by the caller: after the stored 7 comes 8, and the
    // refused row used up no key.
    EXPECT_EQ(query.m_aRows[1].value(0).toLongLong(), 8);
    EXPECT_EQ(query.m_aRows[1].value(1).toString(), QStringLiteral("next"));
}

TEST_F(RecordsetTest, TableQueryReadsRealsAsDoublesAndNullAsNull)
{
    // Offset is left out and stays NULL. A record set would read it as 0; the table query has to
    // keep the difference.
    SignalDatabaseBuilder(m_path).Rows("TypeScaled", "ParamId Resolution", {{1, 0.5}});
    CTableQuery query(QStringLiteral("TestSource"), QStringLiteral("TypeScaled"),
                      {QStringLiteral("ParamId"), QStringLiteral("Resolution"), QStringLiteral("Offset")});
    query.ReadAll();
    ASSERT_EQ(query.m_aRows.size(), 1u);
    EXPECT_EQ(query.m_aRows[0][0].toLongLong(), 1);
    EXPECT_DOUBLE_EQ(query.m_aRows[0][1].toDouble(), 0.5);
    EXPECT_TRUE(query.m_aRows[0][2].isNull());
}

TEST_F(RecordsetTest, AFileThatMayNotBeWrittenOpensReadOnly)
{
    SignalDatabaseBuilder(m_path).Rows("Units", "UnitDescript", {{"a"}});
    // Takes away write permission after the row is in, so that the set finds a readable file that
    // may not be changed.
    ASSERT_TRUE(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    auto units = Set<CUnitsGen>();
    units->Open();
    ASSERT_FALSE(units->IsEOF());
    EXPECT_EQ(units->m_UnitDescript, QStringLiteral("a"));
    // Opening succeeds and reading works; the restriction shows in CanUpdate, and an attempt to
    // add a row is refused with an exception.
    EXPECT_FALSE(units->CanUpdate());
    EXPECT_THROW(units->AddNew(), CDBException);
    units->Close();
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(RecordsetTest, ADynasetSeesAnotherSetsEditOfItsRows)
{
    SignalDatabaseBuilder(m_path).Rows("Units", "UnitDescript", {{"a"}, {"b"}});
    auto reader = Set<CUnitsGen>();
    reader->m_strSort = QStringLiteral("[UnitID]");
    // The reader is open, and stands on a, before the other set changes b.
    reader->Open();
    auto writer = Set<CUnitsGen>();
    writer->m_strSort = QStringLiteral("[UnitID]");
    writer->Open();
    writer->MoveLast();
    writer->Edit();
    writer->m_UnitDescript = QStringLiteral("B");
    writer->Update();
    // The row is fetched when the reader moves to it, so it shows the "B" written since the open.
    // A cursor that had copied all rows at Open would still show "b".
    reader->MoveNext();
    EXPECT_EQ(reader->m_UnitDescript, QStringLiteral("B"));
    // MoveFirst and MoveLast on an empty result are at both ends.
    reader->Close();
    reader->m_strFilter = QStringLiteral("[UnitID] = ?");
    // The two rows have the keys 1 and 2, so 99 selects none.
    reader->m_filterParams = {99};
    reader->Open();
    EXPECT_TRUE(reader->IsEOF());
    // On an empty result this move raises nothing and leaves the set at its end and at its
    // beginning alike.
    reader->MoveLast();
    EXPECT_TRUE(reader->IsEOF());
    EXPECT_TRUE(reader->IsBOF());
}

} // namespace

namespace {

TEST_F(RecordsetTest, InsertReturnsTheKeyTheDatabaseAssignsAndReusesItsStatement)
{
    auto params = Set<CParametersGen>();
    params->Open();
    std::vector<int64_t> keys;
    for (const char *name : {"A", "B", "C"}) {
        // 0 in the key member asks the database for a key. Insert writes the members as they are,
        // without AddNew or Update.
        params->m_ParamId = 0;
        params->m_ParameterName = QString::fromLatin1(name);
        params->m_LengthInBits = 8;
        keys.push_back(params->Insert());
    }
    EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3}));
    params->m_ParamId = 10; // a key given by the caller is stored as it is
    params->m_ParameterName = QStringLiteral("D");
    EXPECT_EQ(params->Insert(), 10);
    params->Close();
    auto reader = Set<CParametersGen>();
    // The key is compared as a number, so 10 comes after 3. As text it would come before 2, and
    // the expected list would not hold.
    reader->m_strSort = QStringLiteral("[ParamId]");
    reader->Open();
    QStringList names;
    for (; !reader->IsEOF(); reader->MoveNext())
        names << QString::number(reader->m_ParamId) + reader->m_ParameterName;
    EXPECT_EQ(names, (QStringList{"1A", "2B", "3C", "10D"}));
}

TEST_F(RecordsetTest, ARefusedInsertRaisesAndTheNextOneStillWorks)
{
    // The trigger refuses just the name "bad" and lets others pass, so one set can meet a refusal
    // and then a success. ABORT undoes the failing statement and passes on the text given to
    // RAISE.
    SignalDatabaseBuilder(m_path).Exec("CREATE TRIGGER refuse BEFORE INSERT ON Parameters WHEN NEW.ParameterName = "
                                       "'bad' BEGIN SELECT RAISE(ABORT, 'bad name'); END");
    CDataSourceRegistry::Instance().Register(QStringLiteral("TestSource"), m_path);
    auto params = Set<CParametersGen>();
    params->Open();
    params->m_ParameterName = QStringLiteral("bad");
    try {
        params->Insert();
        FAIL() << "the trigger refuses the row";
    } catch (const CDBException &e) {
        EXPECT_TRUE(e.m_strError.contains(QStringLiteral("bad name"))) << e.m_strError.toStdString();
    }
    params->m_ParameterName = QStringLiteral("good");
    // The refused row used up no key, so this one gets 1. It also shows that the insert statement
    // can be run again after an error.
    EXPECT_EQ(params->Insert(), 1);
}

TEST_F(RecordsetTest, ATransactionCommitsTheRowsOfEverySetOrNone)
{
    const QString dsn = QStringLiteral("TestSource");
    for (const TransactionJournal journal : {TransactionJournal::OnDisk, TransactionJournal::InMemory}) {
        SCOPED_TRACE(journal == TransactionJournal::OnDisk ? "journal on disk" : "journal in memory");
        // Each journal kind gets a file of its own, so the counts start at 0 in both rounds. The
        // counting helper below holds the fixture and not a copy of the path, so it follows this
        // change.
        m_path = m_dir.filePath(journal == TransactionJournal::OnDisk ? QStringLiteral("disk.mdb")
                                                                      : QStringLiteral("memory.mdb"));
        SignalDatabaseBuilder built(m_path);
        CDataSourceRegistry::Instance().Register(dsn, m_path);
        // Reads the file by its path and not through the transaction, so it sees committed rows
        // only. That is what the checks before and after the commit depend on.
        auto countRows = [this](const char *table) { return import_test::RowCount(m_path, table); };
        {
            // Declared before the sets, so at the end of the block the sets are destroyed first
            // and the transaction is rolled back after them.
            CDbTransaction transaction(dsn, journal);
            auto params = Set<CParametersGen>();
            auto units = Set<CUnitsGen>();
            params->Open();
            units->Open();
            params->m_ParameterName = QStringLiteral("P");
            params->Insert();
            units->m_UnitDescript = QStringLiteral("km/h");
            units->Insert();
            EXPECT_EQ(countRows("Parameters"), 0) << "not visible before the commit";
            // Dropped without Commit: rolled back.
        }
        EXPECT_EQ(countRows("Parameters"), 0);
        EXPECT_EQ(countRows("Units"), 0);
        {
            CDbTransaction transaction(dsn, journal);
            auto params = Set<CParametersGen>();
            auto units = Set<CUnitsGen>();
            params->Open();
            units->Open();
            params->m_ParameterName = QStringLiteral("P");
            params->Insert();
            units->m_UnitDescript = QStringLiteral("km/h");
            units->Insert();
            // One commit keeps the rows of both sets, as both write through the transaction's
            // connection. It is no longer active afterwards.
            transaction.Commit();
            EXPECT_FALSE(transaction.IsActive());
            // After the commit the sets go on in the database's own mode.
            params->m_ParameterName = QStringLiteral("Q");
            // Written after the commit and so not part of the transaction. It is kept although
            // nothing is committed after it, which is why two parameters but only one unit are
            // counted below.
            params->Insert();
        }
        EXPECT_EQ(countRows("Parameters"), 2);
        EXPECT_EQ(countRows("Units"), 1);
        // SQLite names a rollback journal after the database file with "-journal" added. One left
        // behind would mean unfinished work that the next open has to undo.
        EXPECT_FALSE(QFile::exists(m_path + QStringLiteral("-journal")));
        SQLite::Database check(m_path.toStdString(), SQLite::OPEN_READONLY);
        // SQLite answers this check with the single text "ok" when it finds no damage, and with a
        // list of problems otherwise.
        EXPECT_EQ(check.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
}

TEST_F(RecordsetTest, InsertBindsEachMemberByItsTypeAndCutsTextsAt255)
{
    auto scaled = Set<CTypScaledGen>();
    auto params = Set<CParametersGen>();
    scaled->Open();
    params->Open();
    params->m_ParamId = 0;
    params->m_ParameterName = QString(300, QLatin1Char('x'));
    params->m_ParameterComment = QStringLiteral("Geschwindigkeit \u00e4\u00f6 \u901f\u5ea6");
    // A negative number, which has to be stored as an integer with its sign.
    params->m_LengthInBits = -3;
    EXPECT_EQ(params->Insert(), 1);
    scaled->m_ParamId = 1;
    scaled->m_Resolution = 0.125;
    scaled->m_Offset = -40.5;
    scaled->m_SignedFlag = true;
    scaled->m_UnitId = 0; // not a counter: stored as 0, not as NULL
    scaled->Insert();
    // Asks with typeof for the kind of value stored. Reading back through a record set would not
    // show it, as the member converts the value to its own type. The length is counted in
    // characters, so the 300 become 255.
    const auto rows = import_test::QueryRows(
        m_path, QStringLiteral("SELECT typeof(ParameterName), length(ParameterName), ParameterComment, LengthInBits, "
                               "typeof(LengthInBits) FROM Parameters"));
    EXPECT_EQ(rows, (std::vector<QStringList>{{QStringLiteral("text"), QStringLiteral("255"),
                                               QStringLiteral("Geschwindigkeit \u00e4\u00f6 \u901f\u5ea6"),
                                               QStringLiteral("-3"), QStringLiteral("integer")}}));
    // The true flag has to be the integer 1, and unit 0 an integer and not NULL. The two reals
    // have exact binary forms, so they come back as the same digits.
    EXPECT_EQ(import_test::QueryRows(m_path, QStringLiteral("SELECT Resolution, typeof(Resolution), Offset, "
                                                            "SignedFlag, typeof(SignedFlag), UnitId, typeof(UnitId) "
                                                            "FROM TypeScaled")),
              (std::vector<QStringList>{{QStringLiteral("0.125"), QStringLiteral("real"), QStringLiteral("-40.5"),
                                         QStringLiteral("1"), QStringLiteral("integer"), QStringLiteral("0"),
                                         QStringLiteral("integer")}}));
}

TEST_F(RecordsetTest, EachInsertOfAReusedStatementWritesItsOwnTexts)
{
    // The insert reuses its text buffers: a shorter or empty text after a longer one leaves nothing behind.
    auto params = Set<CParametersGen>();
    params->Open();
    // The order matters: a long text is followed by one of two characters, an empty one and a
    // single character of three bytes, and then comes one past the limit. Left-over bytes of an
    // earlier text would show in the next row.
    const QString texts[] = {QStringLiteral("Motordrehzahl \u00fcber Grenze"), QStringLiteral("ab"), QString(),
                             QStringLiteral("\u901f"), QString(300, QChar(0x00e9)),
                             QStringLiteral("ASCII up to \u007f, then \u0080 and \u00ff")};
    for (const QString &text : texts) {
        params->m_ParamId = 0;
        params->m_ParameterName = text;
        params->m_ParameterComment = text + QStringLiteral("!");
        params->Insert();
    }
    params->Close();
    const auto rows = import_test::QueryRows(
        m_path, QStringLiteral("SELECT typeof(ParameterName), ParameterName, ParameterComment FROM Parameters "
                               "ORDER BY ParamId"));
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The null string at index 2 has to be stored as an empty text and not as NULL, whose
        // typeof would be "null".
        EXPECT_EQ(rows[i][0], QStringLiteral("text"));
        EXPECT_EQ(rows[i][1], texts[i].left(255));
        // The mark is added before the cut: for the text of 300 characters it is lost, for the
        // shorter ones it stays.
        EXPECT_EQ(rows[i][2], (texts[i] + QStringLiteral("!")).left(255));
    }
}

// A set opened for adding rows reads none of the table's rows, adds its own after them, and in a transaction
// writes through the transaction's connection (undone with it, kept with its commit).
TEST_F(RecordsetTest, ASetOpenedForAppendShowsNoRowsAndAddsThroughTheTransaction)
{
    // Puts a row into the table beforehand, so that the empty view of the set opened below is not
    // merely that of an empty table.
    auto first = Set<CParametersGen>();
    first->Open();
    first->m_ParameterName = QStringLiteral("Old");
    ASSERT_EQ(first->Insert(), 1);
    first->Close();

    auto params = Set<CParametersGen>();
    params->m_strSort = QStringLiteral("[ParamId]");
    params->OpenForAppend();
    EXPECT_TRUE(params->IsOpen());
    // The set is at both ends although the table holds "Old": none of the rows already there are
    // read.
    EXPECT_TRUE(params->IsEOF());
    EXPECT_TRUE(params->IsBOF());
    EXPECT_TRUE(params->CanUpdate());
    // A set that is open has to be closed before it can be opened again. The failed call leaves it
    // usable, as the Insert below shows.
    EXPECT_THROW(params->OpenForAppend(), CDBException);
    params->m_ParamId = 0;
    params->m_ParameterName = QStringLiteral("New");
    // Though the old row is not shown, the new one is counted after it and gets key 2.
    EXPECT_EQ(params->Insert(), 2);
    params->Close();
    EXPECT_EQ(import_test::RowCount(m_path, "Parameters"), 2);

    {
        CDbTransaction transaction(QStringLiteral("TestSource"), TransactionJournal::InMemory);
        auto inside = Set<CParametersGen>();
        inside->OpenForAppend();
        inside->m_ParameterName = QStringLiteral("Dropped");
        // Within the transaction the count goes on from the stored rows and gives 3. The block
        // ends without a commit, so the number of rows stays at 2.
        EXPECT_EQ(inside->Insert(), 3);
        // Another connection would wait for the transaction's lock and fail; this one is the transaction's.
    }
    EXPECT_EQ(import_test::RowCount(m_path, "Parameters"), 2);
    {
        CDbTransaction transaction(QStringLiteral("TestSource"), TransactionJournal::InMemory);
        auto inside = Set<CParametersGen>();
        inside->OpenForAppend();
        inside->m_ParameterName = QStringLiteral("Kept");
        inside->Insert();
        // Counted over a connection of its own while the transaction is still open, and so without
        // the new row.
        EXPECT_EQ(import_test::RowCount(m_path, "Parameters"), 2) << "not visible before the commit";
        transaction.Commit();
    }
    EXPECT_EQ(import_test::QueryRows(m_path, QStringLiteral("SELECT ParameterName FROM Parameters ORDER BY ParamId")),
              (std::vector<QStringList>{{QStringLiteral("Old")}, {QStringLiteral("New")}, {QStringLiteral("Kept")}}));

    auto unknown = std::make_unique<CParametersGen>();
    unknown->m_strDSN = QStringLiteral("NoSuchSource");
    EXPECT_THROW(unknown->OpenForAppend(), CDBException);
    // An open that fails leaves the set closed and not half open.
    EXPECT_FALSE(unknown->IsOpen());
}

// Inside a transaction, a set shares the transaction's connection only on a file that could be written when the
// transaction began; on a file read-only by its mode (the transaction itself may still be allowed to write it) the
// set is read-only and writes nothing.
TEST_F(RecordsetTest, ASetInATransactionOnAFileReadOnlyByItsModeRefusesRows)
{
    {
        // The first round uses a file that can be written and shows the normal case: the set takes
        // rows, and they vanish with the transaction, which is not committed.
        CDbTransaction transaction(QStringLiteral("TestSource"));
        auto params = Set<CParametersGen>();
        params->OpenForAppend();
        EXPECT_TRUE(params->CanUpdate());
        params->m_ParameterName = QStringLiteral("P");
        params->Insert();
        params->Close();
        // Rolled back with the transaction: the row went through its connection.
    }
    EXPECT_EQ(import_test::RowCount(m_path, "Parameters"), 0);

    ASSERT_TRUE(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // Declared outside the try block so that a transaction that did begin stays open while the
    // sets below are tested. It stays null if it could not begin.
    std::unique_ptr<CDbTransaction> transaction;
    try {
        transaction = std::make_unique<CDbTransaction>(QStringLiteral("TestSource"));
    } catch (const CDBException &) {
        // A user who may not write the file cannot begin at all; the set below is read-only all the same.
    }
    // Both ways of opening have to respect the file's mode, so each is tried with the same
    // expectations.
    for (const bool forAppend : {true, false}) {
        SCOPED_TRACE(forAppend ? "open for append" : "open");
        auto params = Set<CParametersGen>();
        if (forAppend)
            params->OpenForAppend();
        else
            params->Open();
        EXPECT_FALSE(params->CanUpdate());
        params->m_ParameterName = QStringLiteral("P");
        // Insert itself has to refuse the row, because a caller may not have asked CanUpdate
        // first.
        EXPECT_THROW(params->Insert(), CDBException);
    }
    // There is something to commit only if the transaction could begin. Committing makes the count
    // below meaningful: a row that had slipped in would be kept and not rolled back.
    if (transaction)
        transaction->Commit();
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(import_test::RowCount(m_path, "Parameters"), 0);
}

// A file that may not be written opens for append as read-only: its rows are refused.
TEST_F(RecordsetTest, ASetOpenedForAppendOnAReadOnlyFileRefusesRows)
{
    ASSERT_TRUE(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    auto params = Set<CParametersGen>();
    // The open succeeds on a read-only file, so a caller learns of the restriction from CanUpdate
    // or from the exception of the first Insert.
    params->OpenForAppend();
    EXPECT_FALSE(params->CanUpdate());
    params->m_ParameterName = QStringLiteral("P");
    EXPECT_THROW(params->Insert(), CDBException);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Confirms in the file itself that the refused row left nothing behind.
    EXPECT_EQ(import_test::RowCount(m_path, "Parameters"), 0);
}

} // namespace
