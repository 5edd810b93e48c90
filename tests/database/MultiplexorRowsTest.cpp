// The rows of a database's Multiplexor table as the decoders take them: each frame is found by its identifier and
// protocol, so a row whose identifier or protocol is no whole number of its range (beyond 32 bits, negative, a
// text, a real, past 29 bits, an unknown protocol) is not used and is named, never cut onto another frame's number;
// a row whose place no multiplexor can have stays its frame's, as a place that no data holds, and is named too.
// The database's check names them when it is taken, and takes the database all the same.
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/MultiplexorPlaces.h"
#include "database/SlotDatabaseCheck.h"
#include "database/convert/StoredNumbers.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

const QString kSource = QStringLiteral("MultiplexorRowsTest");

QString RowsText(const std::vector<MuxPlaceRow> &rows)
{
    QStringList out;
    for (const MuxPlaceRow &r : rows)
        out << QStringLiteral("%1/%2 %3|%4@%5")
                   .arg(r.nMsgId, 0, 16)
                   .arg(r.nProtocolId)
                   .arg(r.place.nStartBit)
                   .arg(r.place.nLength)
                   .arg(r.place.bMotorola);
    return out.join(QStringLiteral(", "));
}

struct RowCase {
    const char *values; // the row's five columns as SQL
    const char *read;   // what ReadMuxPlaceRows gives beside the good row ("" when the row is not used)
    const char *named;  // how it is named ("" when it reads)
};

// Beside each case's row, a good row of frame 0x100 protocol 1: the row that a cut identifier would land on.
const RowCase kRows[] = {
    // Edges that are fine.
    {"0, 1, 0, 1, 0", "0/1 0|1@0", ""},
    {"536870911, 8, 511, 32, 1", "1fffffff/8 511|32@1", ""},
    {"256, 2, 12, 4, 0", "100/2 12|4@0", ""},
    // The identifier.
    {"4294967552, 1, 8, 8, 0", "", "Multiplexor MsgId 4294967552"},
    {"-1, 1, 8, 8, 0", "", "Multiplexor MsgId -1"},
    {"-4294967040, 1, 8, 8, 0", "", "Multiplexor MsgId -4294967040"},
    {"536870912, 1, 8, 8, 0", "", "Multiplexor MsgId 536870912"},
    {"'0x100', 1, 8, 8, 0", "", "Multiplexor MsgId \"0x100\""},
    {"256.5, 1, 8, 8, 0", "", "Multiplexor MsgId 256.5"},
    // The protocol.
    {"256, 4294967297, 8, 8, 0", "", "Multiplexor ProtocolId 4294967297"},
    {"256, 0, 8, 8, 0", "", "Multiplexor ProtocolId 0"},
    {"256, 9, 8, 8, 0", "", "Multiplexor ProtocolId 9"},
    {"256, -1, 8, 8, 0", "", "Multiplexor ProtocolId -1"},
    {"256, 'x', 8, 8, 0", "", "Multiplexor ProtocolId \"x\""},
    // The place: the frame keeps it, as one no data holds.
    {"512, 1, 512, 8, 0", "200/1 0|255@0", "Multiplexor StartBit 512"},
    {"512, 1, -1, 8, 0", "200/1 0|255@0", "Multiplexor StartBit -1"},
    {"512, 1, 4294967304, 8, 0", "200/1 0|255@0", "Multiplexor StartBit 4294967304"},
    {"512, 1, 8, 0, 0", "200/1 0|255@0", "Multiplexor LengthInBits 0"},
    {"512, 1, 8, 33, 0", "200/1 0|255@0", "Multiplexor LengthInBits 33"},
    {"512, 1, 8, 4294967304, 0", "200/1 0|255@0", "Multiplexor LengthInBits 4294967304"},
    {"512, 1, 8, 8, 2", "200/1 0|255@0", "Multiplexor ByteOrder 2"},
    {"512, 1, 8, 8, 'Intel'", "200/1 0|255@0", "Multiplexor ByteOrder \"Intel\""},
};

class MultiplexorRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        if (db->m_astrDsnNames.isEmpty())
            db->InitSlotNames(12);
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(kSource); }
    QString Database(const char *values)
    {
        const QString path = m_dir.filePath(QStringLiteral("rows.mdb"));
        SignalDatabaseBuilder b(path);
        b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
        b.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
        b.Exec("INSERT INTO Multiplexor (MsgId, ProtocolId, StartBit, LengthInBits, ByteOrder) VALUES "
               "(256, 1, 8, 8, 0)");
        if (values != nullptr)
            b.Exec(QStringLiteral("INSERT INTO Multiplexor (MsgId, ProtocolId, StartBit, LengthInBits, ByteOrder) "
                                  "VALUES (%1)")
                       .arg(QString::fromLatin1(values))
                       .toUtf8()
                       .constData());
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(MultiplexorRowsTest, EachRowIsReadOnlyWithinItsRangesAndNamedOtherwise)
{
    for (const RowCase &c : kRows) {
        SCOPED_TRACE(c.values);
        CDataSourceRegistry::Instance().Register(kSource, Database(c.values));
        // Twice over one source: nothing of the first read stays for the second.
        for (int round = 0; round < 2; ++round) {
            StoredRowsLeftOut leftOut;
            const QString want = QStringLiteral("100/1 8|8@0") +
                                 (*c.read ? QStringLiteral(", ") + QString::fromUtf8(c.read) : QString());
            EXPECT_EQ(RowsText(ReadMuxPlaceRows(kSource, &leftOut)), want);
            EXPECT_EQ(leftOut.astrRows,
                      *c.named ? QStringList{QString::fromUtf8(c.named)} : QStringList());
            // Without a list the rows are the same.
            EXPECT_EQ(RowsText(ReadMuxPlaceRows(kSource)), want);
        }
    }
}

// The rows written read back field by field: every field of each row its own value.
TEST_F(MultiplexorRowsTest, RowsWrittenReadBackFieldByField)
{
    CDataSourceRegistry::Instance().Register(kSource, Database(nullptr));
    WriteMuxPlaceRow(kSource, {0x1FFFFFFF, 8, MuxPlace{511, 32, 1}});
    WriteMuxPlaceRow(kSource, {0x123, 2, MuxPlace{15, 12, 1}});
    WriteMuxPlaceRow(kSource, {0x55, 3, MuxPlace{12, 4, 0}});
    EXPECT_EQ(RowsText(ReadMuxPlaceRows(kSource)),
              QStringLiteral("100/1 8|8@0, 1fffffff/8 511|32@1, 123/2 15|12@1, 55/3 12|4@0"));
}

// Frames whose place cannot be told: two rows for one frame, a place past the frame's data bytes, a Multiplexor
// that is no plain table of the five columns. Each such frame is given once, at a place no data holds, and named
// with the reason; the other frames keep their places.
struct NotPlacedCase {
    const char *name;
    const char *sql;   // beside the frames 0x100/1 (8 bytes, pages), 0x200/2 (2 bytes, pages) and 0x300/1 (plain)
    const char *read;  // what ReadMuxPlaceRows gives
    const char *named; // the reason given ("" when none)
};

const NotPlacedCase kNotPlaced[] = {
    {"two rows", "INSERT INTO Multiplexor VALUES (256, 1, 8, 8, 0), (512, 2, 4, 4, 0), (256, 1, 16, 8, 0)",
     "100/1 0|255@0, 200/2 4|4@0", "Multiplexor MsgId 256 ProtocolId 1 (two rows for one frame)"},
    {"two equal rows", "INSERT INTO Multiplexor VALUES (512, 2, 4, 4, 0), (256, 1, 8, 8, 0), (512, 2, 4, 4, 0)",
     "200/2 0|255@0, 100/1 8|8@0", "Multiplexor MsgId 512 ProtocolId 2 (two rows for one frame)"},
    {"three rows, named once",
     "INSERT INTO Multiplexor VALUES (256, 1, 8, 8, 0), (256, 1, 16, 8, 0), (256, 1, 24, 8, 1)", "100/1 0|255@0",
     "Multiplexor MsgId 256 ProtocolId 1 (two rows for one frame)"},
    {"the same identifier on two protocols", "INSERT INTO Multiplexor VALUES (256, 1, 8, 8, 0), (256, 2, 4, 4, 1)",
     "100/1 8|8@0, 100/2 4|4@1", ""},
    {"Intel bits past the data", "INSERT INTO Multiplexor VALUES (512, 2, 9, 8, 0), (256, 1, 56, 8, 0)",
     "200/2 0|255@0, 100/1 56|8@0", "Multiplexor MsgId 512 ProtocolId 2 (its place 9|8 lies past the frame's 2 data bytes)"},
    {"Intel bits to the last byte", "INSERT INTO Multiplexor VALUES (512, 2, 8, 8, 0)", "200/2 8|8@0", ""},
    {"Motorola bits past the data", "INSERT INTO Multiplexor VALUES (512, 2, 15, 16, 1)", "200/2 0|255@0",
     "Multiplexor MsgId 512 ProtocolId 2 (its place 15|16 lies past the frame's 2 data bytes)"},
    {"Motorola bits to the last byte", "INSERT INTO Multiplexor VALUES (512, 2, 7, 16, 1)", "200/2 7|16@1", ""},
    {"Motorola bits from the lowest bit of the byte past the data", "INSERT INTO Multiplexor VALUES (512, 2, 16, 1, 1)",
     "200/2 0|255@0", "Multiplexor MsgId 512 ProtocolId 2 (its place 16|1 lies past the frame's 2 data bytes)"},
    {"32 Intel bits past the data", "INSERT INTO Multiplexor VALUES (512, 2, 0, 32, 0)", "200/2 0|255@0",
     "Multiplexor MsgId 512 ProtocolId 2 (its place 0|32 lies past the frame's 2 data bytes)"},
    {"32 Intel bits to the last byte", "INSERT INTO Multiplexor VALUES (256, 1, 32, 32, 0)", "100/1 32|32@0", ""},
    {"32 Motorola bits to the last byte", "INSERT INTO Multiplexor VALUES (256, 1, 39, 32, 1)", "100/1 39|32@1", ""},
    {"Motorola bits from the last byte on", "INSERT INTO Multiplexor VALUES (256, 1, 63, 9, 1)", "100/1 0|255@0",
     "Multiplexor MsgId 256 ProtocolId 1 (its place 63|9 lies past the frame's 8 data bytes)"},
    {"a frame of more than 64 bytes", "UPDATE CommandId SET DataCount = 70 WHERE MsgId = 256; "
     "INSERT INTO Multiplexor VALUES (256, 1, 511, 32, 0), (512, 2, 4, 4, 0)", "100/1 511|32@0, 200/2 4|4@0", ""},
    {"a place of a frame not stored", "INSERT INTO Multiplexor VALUES (1024, 1, 60, 4, 0)", "400/1 60|4@0", ""},
    {"a view",
     "DROP TABLE Multiplexor; CREATE TABLE P (MsgId, ProtocolId, StartBit, LengthInBits, ByteOrder); "
     "INSERT INTO P VALUES (256, 1, 8, 8, 0); CREATE VIEW Multiplexor AS SELECT * FROM P",
     "100/1 0|255@0, 200/2 0|255@0",
     "Multiplexor (no table of the columns MsgId, ProtocolId, StartBit, LengthInBits, ByteOrder): no frame's page "
     "is read"},
    {"a table without a column",
     "DROP TABLE Multiplexor; CREATE TABLE Multiplexor (MsgId, ProtocolId, StartBit, LengthInBits); "
     "INSERT INTO Multiplexor VALUES (256, 1, 8, 8)",
     "100/1 0|255@0, 200/2 0|255@0",
     "Multiplexor (no table of the columns MsgId, ProtocolId, StartBit, LengthInBits, ByteOrder): no frame's page "
     "is read"},
};

TEST_F(MultiplexorRowsTest, AFrameWhosePlaceCannotBeToldIsNotPlacedAndNamed)
{
    for (const NotPlacedCase &c : kNotPlaced) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QStringLiteral("notplaced.mdb"));
        {
            SignalDatabaseBuilder b(path);
            b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
            b.Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag DataCount",
                   {{256, 1, "A", 1, 8}, {512, 2, "B", 1, 2}, {768, 1, "C", 0, 4}});
            b.Exec(c.sql);
        }
        CDataSourceRegistry::Instance().Register(kSource, path);
        StoredRowsLeftOut leftOut;
        QStringList notPlaced;
        EXPECT_EQ(RowsText(ReadMuxPlaceRows(kSource, &leftOut, &notPlaced)), QString::fromLatin1(c.read));
        EXPECT_EQ(notPlaced, *c.named ? QStringList{QString::fromUtf8(c.named)} : QStringList());
        EXPECT_EQ(leftOut.astrRows, QStringList());
        // Without the lists the rows are the same.
        EXPECT_EQ(RowsText(ReadMuxPlaceRows(kSource)), QString::fromLatin1(c.read));
    }
}

TEST_F(MultiplexorRowsTest, TheDatabaseIsTakenAndItsRowsThatDoNotReadAreNamedOnce)
{
    CDbMgr *db = CDbMgr::GetInstance();
    const int slot = 4;
    const auto validate = [&](const QString &path) {
        db->DeleteRecordsets(slot);
        db->CreateRecordsets(slot);
        CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[slot], path);
        Messages().Clear();
        return ValidateSlotDatabase(slot);
    };
    const QString good = Database(nullptr);
    EXPECT_TRUE(validate(good));
    EXPECT_EQ(Messages().Count(), 0);
    const QString wide = Database("4294967552, 1, 12, 4, 0");
    EXPECT_TRUE(validate(wide));
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("These rows of %1 are not read: a stored number is no whole number of its "
                                         "field: Multiplexor MsgId 4294967552")
                              .arg(wide)});
    // Two rows for one frame: the database is taken, and the frame named with why its pages show no place.
    const QString twice = Database("256, 1, 16, 8, 0");
    EXPECT_TRUE(validate(twice));
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The pages of these frames of %1 are shown as not placed: where the frame "
                                         "carries its page cannot be told: Multiplexor MsgId 256 ProtocolId 1 (two "
                                         "rows for one frame)")
                              .arg(twice)});
    EXPECT_NE(db->m_apCmdIdGen[slot], nullptr);
    db->DeleteRecordsets(slot);
    CDataSourceRegistry::Instance().Remove(db->m_astrDsnNames[slot]);
}

} // namespace
