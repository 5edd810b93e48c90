// The importer's model: the bit-numbering helpers, the byte count of a bit length, signal names, the duplicate
// list and what an importer that never generated anything leaves behind.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/import/DbImporter.h"

#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StartBitCase {
    int bit;
    int length;
    int expected;
};

TEST(ImportModelTest, GmMonarchStartBitFollowsTheBigEndianTable)
{
    CDbImporter importer;
    importer.BuildBitOrderTable();
    const StartBitCase cases[] = {
        {7, 1, 7}, {15, 9, 7}, {0, 2, 1}, {7, 2, -1}, {64, 1, -1}, {100, 1, -1}, {-1, 1, -1}, {56, 8, 63}, {63, 1, 63},
    };
    for (const StartBitCase &c : cases)
        EXPECT_EQ(importer.GmMonarchStartBit(c.bit, c.length), c.expected) << c.bit << " / " << c.length;
}

TEST(ImportModelTest, TheBitOrderTableReadsEachByteFromItsHighestBit)
{
    CDbImporter importer;
    importer.BuildBitOrderTable();
    const int head[] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(importer.m_anBitOrder[i], head[i]);
    EXPECT_EQ(importer.m_anBitOrder[56], 63);
    EXPECT_EQ(importer.m_anBitOrder[63], 56);
}

TEST(ImportModelTest, MotorolaStartBitReadsInsideTheTableOnly)
{
    CDbImporter importer;
    importer.BuildBitOrderTable();
    struct Case {
        int bytes, bit, length, expected;
    };
    const Case cases[] = {
        {8, 0, 8, 63},   // position 56
        {8, 0, 64, 7},   // position 0
        {1, 0, 8, 7},    // position 0
        {8, 0, 0, -1},   // position 64: past the table
        {1, 4, 8, -1},   // position -4: before the table
        {100, 0, 1, -1}, // far past the table
    };
    for (const Case &c : cases)
        EXPECT_EQ(importer.MotorolaStartBit(c.bytes, c.bit, c.length), c.expected)
            << c.bytes << " / " << c.bit << " / " << c.length;
}

TEST(ImportModelTest, BitsToBytesRoundsUpAPartByte)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {64, 8}, {65, 9}, {-9, -1}, {-8, -1}};
    for (const auto &[bits, bytes] : cases)
        EXPECT_EQ(CDbImporter::BitsToBytes(bits), bytes) << bits;
}

TEST(ImportModelTest, SignalNamesCarryTheFrameAndTheSequence)
{
    const QString fifty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
    ASSERT_EQ(fifty.size(), 50);
    const QString standard = CDbImporter::MakeSignalName(fifty, 3, 0x123);
    EXPECT_EQ(standard, fifty.left(43) + QStringLiteral("_123_03"));
    EXPECT_EQ(standard.size(), 50);
    const QString extended = CDbImporter::MakeSignalName(fifty, 3, 0x12345);
    EXPECT_EQ(extended, fifty.left(38) + QStringLiteral("_00012345_03"));
    EXPECT_EQ(extended.size(), 50);
    EXPECT_EQ(CDbImporter::MakeSignalName(QStringLiteral("  Speed \t"), 1, 0x7FF), QStringLiteral("Speed_7FF_01"));
    EXPECT_EQ(CDbImporter::MakeSignalName(QStringLiteral("Speed"), 1, 0x800), QStringLiteral("Speed_00000800_01"));
    EXPECT_EQ(CDbImporter::MakeSignalName(QStringLiteral("Speed"), 123, 5), QStringLiteral("Speed_005_123"));
}

// The identifier and sequence of a name are written as "%03X"/"%08X" and "%02d" write them, every digit.
TEST(ImportModelTest, IdentifiersAndSequencesAreWrittenAsThePrintFormatsWriteThem)
{
    const uint32_t ids[] = {0x0, 0x5, 0xAB, 0x7FF, 0x800, 0xFFF, 0x1000, 0x12345, 0xABCDEF, 0x1FFFFFFF, 0xFFFFFFFF};
    const int sequences[] = {0, 1, 9, 10, 42, 99, 100, 123, 4096, -1, -42};
    for (const uint32_t id : ids) {
        for (const int digits : {3, 8}) {
            QString text = QStringLiteral("x_");
            CDbImporter::AppendHexId(&text, id, digits);
            EXPECT_EQ(text, QStringLiteral("x_") + QString::asprintf(digits == 3 ? "%03X" : "%08X", id)) << id;
        }
        for (const int sequence : sequences) {
            QString text = QStringLiteral("y");
            CDbImporter::AppendSequence(&text, sequence);
            EXPECT_EQ(text, QStringLiteral("y") + QString::asprintf("%02d", sequence)) << sequence;
            EXPECT_EQ(CDbImporter::MakeSignalName(QStringLiteral(" Sig "), sequence, id),
                      QStringLiteral("Sig_") + QString::asprintf(id < 0x800 ? "%03X" : "%08X", id) + "_" +
                          QString::asprintf("%02d", sequence))
                << id << " " << sequence;
        }
    }
}

TEST(ImportModelTest, DuplicatesAreFiledPerFrameInArrivalOrder)
{
    CDbImporter importer;
    importer.RecordDuplicateSignal(0x100, QStringLiteral("A"), QStringLiteral("One"));
    importer.RecordDuplicateSignal(0x200, QStringLiteral("B"), QStringLiteral("Two"));
    importer.RecordDuplicateSignal(0x100, QStringLiteral("C"), QStringLiteral("ignored"));
    importer.RecordDuplicateSignal(0x300, QString(300, QLatin1Char('s')), QString(300, QLatin1Char('f')));
    ASSERT_EQ(importer.m_aDuplicateFrames.size(), 3u);
    EXPECT_EQ(importer.m_aDuplicateFrames[0].uiFrameId, 0x100u);
    EXPECT_EQ(importer.m_aDuplicateFrames[0].szFrameName, QStringLiteral("One"));
    EXPECT_EQ(importer.m_aDuplicateFrames[0].astrSignalNames, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(importer.m_aDuplicateFrames[1].uiFrameId, 0x200u);
    EXPECT_EQ(importer.m_aDuplicateFrames[1].astrSignalNames, QStringList{QStringLiteral("B")});
    EXPECT_EQ(importer.m_aDuplicateFrames[2].uiFrameId, 0x300u);
    EXPECT_EQ(importer.m_aDuplicateFrames[2].szFrameName.size(), 259);
    EXPECT_EQ(importer.m_aDuplicateFrames[2].astrSignalNames.value(0).size(), 259);
}

TEST(ImportModelTest, AnUnusedImporterFreesItsListsAndTouchesNoDatabase)
{
    QTemporaryDir dir;
    const QString bound = dir.filePath(QStringLiteral("bound.mdb"));
    QFile file(bound);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("untouched");
    file.close();
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnConvert0"), bound);
    TheApp().m_bImportBusy = 1;
    {
        CDbImporter importer;
        importer.m_strTargetPath = bound;
        importer.m_aFrames.resize(2);
        importer.m_aFrames[0].aSignals.resize(3);
        importer.RecordDuplicateSignal(1, QStringLiteral("x"), QStringLiteral("y"));
        importer.FreeImportLists();
        EXPECT_TRUE(importer.m_aFrames.empty());
        EXPECT_TRUE(importer.m_aDuplicateFrames.empty());
        EXPECT_EQ(importer.m_nCurFrame, 0u);
        importer.m_aFrames.resize(1);
    }
    EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("DatabaseOnConvert0")), bound);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("untouched"));
    EXPECT_TRUE(testing_support::Messages().Requests().isEmpty());
}

TEST(ImportModelTest, TheCancelQuestionGoesOnWithNoAndDropsTheDatabaseWithYes)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.mdb"));
    const QString dsn = QStringLiteral("DatabaseOnConvert0");
    QFile(target).open(QIODevice::WriteOnly);
    CDataSourceRegistry::Instance().Register(dsn, target);
    g_strDbByteOrder = QStringLiteral("Intel");
    CDbImporter importer;
    importer.m_strTargetPath = target;

    TheApp().m_bCancelRequested = 1;
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    EXPECT_EQ(importer.ConfirmCancelImport(), 0);
    EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(dsn), target);
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    const platform::MessageRequest question = testing_support::Messages().Requests().at(0);
    EXPECT_EQ(question.stringId, 63778u);
    EXPECT_EQ(question.text, QStringLiteral("Do you want to terminate?"));
    EXPECT_EQ(question.caption, QStringLiteral("Tavorlin"));
    EXPECT_EQ(question.flags, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));

    TheApp().m_bImportBusy = 1;
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    EXPECT_EQ(importer.ConfirmCancelImport(), 1);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(CDataSourceRegistry::Instance().FilePath(dsn).isEmpty());
    EXPECT_EQ(TheApp().m_bImportBusy.load(), 0u);
    EXPECT_TRUE(g_strDbByteOrder.isEmpty());
}

} // namespace
