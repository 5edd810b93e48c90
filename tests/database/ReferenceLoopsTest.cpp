// A database whose bit-mapped entries lead back to themselves (one signal its own entry, two signals each
// other's) through the walks other than Clone Frame: the merge's and the conversion's copy of a map, the merge's
// load, and Delete Signal. Each reads an entry's own rows only, so each ends with the entry read once and loses
// nothing of the frame's other signals.
#include "DatabaseDump.h"
#include "ReferenceLoopRows.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SignalDelete.h"
#include "database/convert/DbMergeEngine.h"
#include "database/convert/ParameterSource.h"
#include "database/StateEncodedEdits.h"
#include "database/ui/BitMappedEditor.h"
#include "app/TavorlinApp.h"

#include <QTableWidget>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::DumpTables;

constexpr int kSlot = 5;

class ReferenceLoopsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CDbMgr::GetInstance()->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("loops.db"));
        {
            testing_support::SignalDatabaseBuilder db(path);
            testing_support::AddReferenceLoops(db);
        }
        dsn = QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]);
        CDataSourceRegistry::Instance().Register(dsn, path);
        testing_support::Messages().Clear();
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(dsn); }

    QTemporaryDir dir;
    QString path, dsn;
};

struct LoopCase {
    const char *frame;
    int32_t map;
    const char *bitMapped, *entry, *entryAcronym, *sound; // the bit-mapped signal, its one entry, the sound signal
    double resolution;
};
const LoopCase kCases[] = {{"Loop", 7, "Self", "Self", "SLF", "Speed", 1.0},
                           {"Pair", 8, "First", "Second", "SND", "Rate", 2.0}};

TEST_F(ReferenceLoopsTest, TheMergeAndConversionCopiesReadEachEntryOnceAndKeepTheOtherSignals)
{
    for (const MapRows rows : {MapRows::Merged, MapRows::Every}) {
        const bool conversion = rows == MapRows::Every;
        SCOPED_TRACE(conversion ? "conversion" : "merge");
        CParameterSource source;
        source.Load(dsn, false, rows);
        for (const LoopCase &c : kCases) {
            SCOPED_TRACE(c.frame);
            std::vector<ImportSignalNode> signalList;
            ASSERT_TRUE(source.CopyMap(c.map, signalList, [] { return false; }, conversion));
            ASSERT_EQ(signalList.size(), 2u);
            const ImportSignalNode &bits = signalList[0];
            EXPECT_EQ(bits.strName, QLatin1String(c.bitMapped));
            EXPECT_EQ(bits.nDataType, 5);
            ASSERT_EQ(bits.aBitFields.size(), 1u);
            EXPECT_EQ(bits.aBitFields[0].signal.strName, QLatin1String(c.entry));
            EXPECT_EQ(bits.aBitFields[0].signal.strAcronym, QLatin1String(c.entryAcronym));
            EXPECT_EQ(bits.aBitFields[0].signal.nDataType, 5);
            EXPECT_TRUE(bits.aBitFields[0].signal.aBitFields.empty());
            const ImportSignalNode &sound = signalList[1];
            EXPECT_EQ(sound.strName, QLatin1String(c.sound));
            EXPECT_EQ(sound.dResolution, c.resolution);
            EXPECT_EQ(sound.strUnit, QStringLiteral("km/h"));
            // The record count the budget checks: two signals and the one bit entry.
            EXPECT_EQ(source.RecordsOfMap(c.map), 3);
        }
    }
}

TEST_F(ReferenceLoopsTest, AMergeLoadsEveryFrameOfTheLoopDatabase)
{
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(path, true), 1);
    const std::vector<ImportFrameNode> &frames = engine.m_aFrames[0];
    QStringList names;
    for (const ImportFrameNode &f : frames)
        names << f.strMsgName;
    names.sort();
    EXPECT_EQ(names, (QStringList{"Diag", "Loop", "Pair"}));
    for (const ImportFrameNode &f : frames) {
        SCOPED_TRACE(f.strMsgName.toStdString());
        qsizetype signalCount = qsizetype(f.aSignals.size());
        for (const auto &e : f.aEmbeddedIds)
            signalCount += qsizetype(e.aSignals.size());
        EXPECT_EQ(signalCount, f.strMsgName == QLatin1String("Diag") ? 4 : 2);
    }
}

// Deleting the bit-mapped signal removes it, its bit rows and its entry, and leaves the map's sound signal and
// the other frame as they were.
TEST_F(ReferenceLoopsTest, DeletingTheBitMappedSignalEndsAndKeepsTheRest)
{
    struct Case {
        const char *frame;
        int32_t map;
        const char *acronym;
        QStringList gone;
    };
    const Case cases[] = {
        {"Loop", 7, "SLF",
         {"Parameters: 40 | 'Self' | 'SLF' | 8 | 5 | ''", "TypeBitMapped: 40 | 0 | 40",
          "ParameterMapDetails: 7 | 1 | 7 | 40"}},
        {"Pair", 8, "FST",
         {"Parameters: 41 | 'First' | 'FST' | 8 | 5 | ''", "Parameters: 42 | 'Second' | 'SND' | 8 | 5 | ''",
          "TypeBitMapped: 41 | 0 | 42", "ParameterMapDetails: 8 | 1 | 7 | 41"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        const QStringList before = DumpTables(path);
        for (const QString &row : c.gone)
            ASSERT_TRUE(before.contains(row)) << row.toStdString();
        QString error;
        ASSERT_EQ(DeleteSignalRows(kSlot, c.map, 1, 7, QLatin1String(c.acronym), &error), SignalDeleteResult::Deleted)
            << error.toStdString();
        const QStringList after = DumpTables(path);
        QStringList lost;
        for (const QString &row : before)
            if (!after.contains(row))
                lost << row;
        QStringList want = c.gone;
        want.sort();
        lost.sort();
        EXPECT_EQ(lost, want);
    }
}

// The bit-mapped editor opened on each loop signal lists its one entry once (as its bit signals are listed, a
// state-encoded one) and changes nothing by opening.
TEST_F(ReferenceLoopsTest, TheBitMappedEditorOpensOnTheSignalWithItsEntryOnce)
{
    CDbMgr::GetInstance()->m_astrDbFileNames[kSlot] = path;
    TheApp().m_anDbByteOrder[kSlot] = 1;
    struct Case {
        int32_t paramId, map;
        const char *listed;
    };
    for (const Case &c : {Case{40, 7, "Self|SLF|0|8|ENM"}, Case{41, 8, "Second|SND|0|8|ENM"}}) {
        SCOPED_TRACE(c.paramId);
        const QStringList before = DumpTables(path);
        const std::vector<BitSignalRow> rows = LoadBitSignals(kSlot, c.paramId);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].bListed);
        {
            auto dlg = std::make_unique<CSEDBit>();
            dlg->m_nParamId = c.paramId;
            dlg->m_nOrigStartByte = 1;
            dlg->m_nOrigStartBit = 7;
            dlg->m_nPrmMapId = c.map;
            dlg->m_nDataCount = 8;
            dlg->m_nSlot = kSlot;
            dlg->m_nProtocolId = 1;
            dlg->OnInitDialog();
            QStringList listed;
            for (int r = 0; r < dlg->m_lstBits->rowCount(); ++r) {
                QStringList cells;
                for (int col = 0; col < 5; ++col)
                    cells << (dlg->m_lstBits->item(r, col) ? dlg->m_lstBits->item(r, col)->text() : QString());
                listed << cells.join('|');
            }
            EXPECT_EQ(listed, QStringList{QLatin1String(c.listed)});
        }
        EXPECT_EQ(DumpTables(path), before);
    }
}

} // namespace
