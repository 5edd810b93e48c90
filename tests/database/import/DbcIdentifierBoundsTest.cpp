// DBC frame identifiers at the edges of the two identifier kinds: 2047 is the last standard identifier and 2048 is
// refused; with bit 31 (the file's extended mark) 0x1FFFFFFF is the last extended identifier and 0x20000000 is
// refused; the mark decides the kind, not the size. Read by the parser and carried into the new database.
#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorHeadlessImport.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct IdCase {
    const char *name;
    const char *token;   // the identifier as the BO_ line writes it
    bool accepted;
    uint32_t id;         // after the parse: without the extended mark
    uint32_t idType;     // 1 standard, 2 extended
};

const IdCase kIdCases[] = {
    {"Zero", "0", true, 0, 1},
    {"LastStandard", "2047", true, 0x7FF, 1},
    {"FirstAboveStandard", "2048", false, 2048, 0},
    {"LargestWithoutMarkIsNoExtended", "536870911", false, 0x1FFFFFFF, 0},
    {"MarkAlone", "2147483648", true, 0, 2},
    {"MarkedSmallIsExtended", "2147485695", true, 0x7FF, 2},
    {"MarkedFirstAboveStandard", "2147485696", true, 0x800, 2},
    {"LastExtended", "2684354559", true, 0x1FFFFFFF, 2},
    {"FirstAboveExtended", "2684354560", false, 0xA0000000, 0},
    {"AllBits", "4294967295", false, 0xFFFFFFFF, 0},
};

class DbcIdentifierBounds : public ::testing::TestWithParam<IdCase> {};

TEST_P(DbcIdentifierBounds, ParserAcceptsAndMarksTheKind)
{
    const IdCase &c = GetParam();
    CDbcImporter dbc;
    const QByteArray text = QByteArray("BO_ 100 Before: 8 X\n"
                                       " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                                       "BO_ ") +
                            c.token +
                            " Probe: 8 X\n"
                            " SG_ P : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("bounds.dbc")), 1);
    const VectorFrameNode *first = dbc.pFrameHead;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->uiFrameId, 100u);
    const VectorFrameNode *probe = first->pNext;
    if (c.accepted) {
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->uiFrameId, c.id);
        EXPECT_EQ(probe->uiIdType, c.idType);
        EXPECT_EQ(probe->bStandardId, c.idType == 1 ? 1 : 0);
        EXPECT_EQ(dbc.iFrameCount, 2);
        EXPECT_EQ(dbc.pInvalidFrameHead, nullptr);
        ASSERT_NE(probe->pSignals, nullptr);
        EXPECT_EQ(probe->pSignals->szSignalName.Text(), QStringLiteral("P"));
    } else {
        EXPECT_EQ(probe, nullptr);
        EXPECT_EQ(dbc.iFrameCount, 1);
        const VectorFrameNode *bad = dbc.pInvalidFrameHead;
        ASSERT_NE(bad, nullptr);
        EXPECT_EQ(bad->szAcronym.Text(), QString::fromLatin1(c.token));
        EXPECT_EQ(bad->uiFrameId, c.id);
        ASSERT_NE(bad->pSignals, nullptr);
        EXPECT_EQ(bad->pSignals->szSignalName.Text(), QStringLiteral("P"));
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, DbcIdentifierBounds, ::testing::ValuesIn(kIdCases),
                         [](const ::testing::TestParamInfo<IdCase> &i) { return std::string(i.param.name); });

// The whole import: every accepted frame is a row of its kind (protocol 1 standard, 2 extended) under its
// identifier without the mark; the refused ones leave no row.
TEST(DbcIdentifierBoundsImport, TheDatabaseHoldsEachAcceptedFrameWithItsKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString source = dir.filePath(QStringLiteral("bounds.dbc"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "VERSION \"\"\n\nBU_: X Y\n\n";
        int n = 0;
        for (const IdCase &c : kIdCases) {
            text += QByteArray("BO_ ") + c.token + " F" + QByteArray::number(++n) + ": 8 X\n";
            text += " SG_ S" + QByteArray::number(n) + " : 0|8@1+ (1,0) [0|255] \"\" Y\n\n";
        }
        file.write(text);
    }
    const QString target = dir.filePath(QStringLiteral("bounds.mdb"));
    QString error;
    ASSERT_EQ(RunHeadlessImport(source, target, &error), 1) << qPrintable(error);

    std::vector<QStringList> expected;
    for (const IdCase &c : kIdCases)
        if (c.accepted)
            expected.push_back({QString::number(c.id), QString::number(c.idType)});
    std::sort(expected.begin(), expected.end(), [](const QStringList &a, const QStringList &b) {
        return std::pair(a[1].toUInt(), a[0].toUInt()) < std::pair(b[1].toUInt(), b[0].toUInt());
    });
    EXPECT_EQ(import_test::QueryRows(target, "SELECT MsgId, ProtocolId FROM CommandId ORDER BY ProtocolId, MsgId"),
              expected);
}

} // namespace
