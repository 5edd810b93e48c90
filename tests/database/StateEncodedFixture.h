#pragma once
// A channel database for the state-encoded, boolean and bit-mapped editors: an "Intel" CAN frame of 8 bytes (map 1)
// with an ENM signal and its list, a BLN signal, a UNM signal of 16 bits, a BMP signal of 16 bits with three bit
// signals (each with its list), an ENM signal without a list; and a second frame (map 2) with an ENM signal of 48
// bits whose values fit 40 bits.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"

#include "SignalDatabaseBuilder.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <cmath>

class StateEncodedFixture : public ::testing::Test {
protected:
    static constexpr int kSlot = 1;
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("states.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        db.Rows("DataTypes", "DataTypeId Description",
                {{3, "SNM"}, {5, "BMP"}, {6, "ENM"}, {8, "UNM"}, {9, "BLN"}, {10, "Intel"}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 10}, {1, 1, 0, 11}, {1, 2, 0, 12}, {1, 4, 0, 20}, {1, 6, 0, 13}, {2, 0, 0, 30},
                 {3, 0, 0, 40}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                {{10, "Gear", "GR", 4, 6, ""},
                 {11, "Brake", "BRK", 1, 9, ""},
                 {12, "Speed", "SPD", 16, 8, ""},
                 {13, "NoList", "NL", 8, 6, ""},
                 {20, "Doors", "DR", 16, 5, ""},
                 {21, "Left", "L", 1, 6, ""},
                 {22, "Right", "R", 2, 6, ""},
                 {23, "Trunk", "T", 4, 6, ""},
                 {30, "Big", "BIG", 48, 6, ""},
                 {40, "Other", "OT", 8, 6, ""}});
        db.Rows("TypeStateEncoded", "ParamID InterpListId",
                {{10, 100}, {11, 101}, {21, 102}, {22, 103}, {23, 104}, {30, 110}});
        db.Rows("InterpList", "InterpListId Description",
                {{100, "Gear"}, {101, "Brake"}, {102, "Left"}, {103, "Right"}, {104, "Trunk"}, {110, "Big"}});
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{100, 0.0, "P"},
                 {100, 9.0, "Nine"},
                 {101, 0.0, "False"},
                 {101, 1.0, "True"},
                 {102, 0.0, "Closed"},
                 {102, 1.0, "Open"},
                 {103, 3.0, "Full"},
                 {104, 15.0, "Max"},
                 {110, 5.0, "Five"},
                 {110, std::ldexp(1.0, 40) - 1.0, "Top"}});
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{20, 0, 21}, {20, 1, 22}, {20, 4, 23}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        TheApp().m_anDbByteOrder[kSlot] = 2;
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]); }

    QStringList Rows(const char *sql) const
    {
        SQLite::Database db(m_path.toStdString());
        SQLite::Statement q(db, sql);
        QStringList out;
        while (q.executeStep()) {
            QStringList cells;
            for (int c = 0; c < q.getColumnCount(); ++c)
                cells << QString::fromStdString(q.getColumn(c).getString());
            out << cells.join('|');
        }
        return out;
    }
    void Exec(const char *sql) const
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    // Every bit signal of a TypeBitMapped row has its Parameters, TypeStateEncoded and InterpList rows, and no
    // state-encoded row or list is left without its signal.
    void ExpectWhole() const
    {
        EXPECT_EQ(Rows("SELECT b.ParamIdStateEncoded FROM TypeBitMapped b WHERE NOT EXISTS (SELECT 1 FROM Parameters "
                       "p WHERE p.ParamId = b.ParamIdStateEncoded) OR NOT EXISTS (SELECT 1 FROM TypeStateEncoded s "
                       "JOIN InterpList l ON l.InterpListId = s.InterpListId WHERE s.ParamID = b.ParamIdStateEncoded)"),
                  QStringList{});
        EXPECT_EQ(Rows("SELECT s.ParamID FROM TypeStateEncoded s WHERE NOT EXISTS (SELECT 1 FROM Parameters p WHERE "
                       "p.ParamId = s.ParamID)"),
                  QStringList{});
        EXPECT_EQ(Rows("SELECT l.InterpListId FROM InterpList l WHERE NOT EXISTS (SELECT 1 FROM TypeStateEncoded s "
                       "WHERE s.InterpListId = l.InterpListId)"),
                  QStringList{});
    }

    QTemporaryDir m_dir;
    QString m_path;
};
