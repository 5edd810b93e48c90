// The LIN branch of the decoder's signal definitions: a channel without a database that emulates LIN nodes takes
// its definitions from its LIN description.
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "lin/LdfParser.h"
#include "signals/SignalStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void Select(int c, std::initializer_list<std::pair<const char *, const char *>> signalsAndFrames)
{
    uint32_t id = 1;
    for (const auto &[sig, frame] : signalsAndFrames) {
        DbSignalRecord n;
        n.nParamId = id++;
        n.strSignalName = QString::fromLatin1(sig);
        n.strSignalAcronym = QString::fromLatin1(sig).left(6);
        n.strFrameName = QString::fromLatin1(frame);
        AppendDbSignal(c, n);
    }
}
} // namespace

TEST(LinSignalDefinitions, OneNodePerSelectedSignalFromTheDescription)
{
    ASSERT_TRUE(LdfParserOfChannel(1).Parse(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__lin22.ldf")));
    g_astrChannelNames[1] = QStringLiteral("LIN B");
    TheApp().m_aLinEmulation[1].EmulationConfigured = 1;
    Select(1, {{"InternalLightsRequest", "CEM_Frm1"}, {"LeftIntLightsSwitch", "LSM_Frm1"}, {"IntTest", "LSM_Frm2"}, {"Nowhere", "NoFrame"}});
    TheApp().LoadDatabaseCaches();

    const SignalDefNode *n = g_apSignalDefHead[1];
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->strName, "InternalLightsRequest");
    EXPECT_EQ(n->nFrameId, 1u);
    EXPECT_EQ(n->nStartByte, 0u);
    EXPECT_EQ(n->nStartBit, 0u);
    EXPECT_EQ(n->nLength, 2u);
    EXPECT_EQ(n->nDataType, 6); // logical values only
    EXPECT_EQ(n->nProtocol, 8u);
    EXPECT_EQ(n->strKey, "Intern<>CEM_Frm1");
    EXPECT_EQ(n->strChannelName, "LIN B");
    const LDFParser &ldf = LdfParserOfChannel(1);
    ASSERT_LT(n->nInterpListId, uint32_t(ldf.encodingTypes.size()));
    EXPECT_EQ(ldf.encodingTypes[int(n->nInterpListId)].name,
              ldf.RepresentationOfSignal("InternalLightsRequest")->encodingName);

    n = n->pNext;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nFrameId, 2u);
    EXPECT_EQ(n->nStartByte, 1u);
    EXPECT_EQ(n->nLength, 8u);

    n = n->pNext; // a signal that starts inside its first byte
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nFrameId, 3u);
    EXPECT_EQ(n->nStartByte, 0u);
    EXPECT_EQ(n->nStartBit, 1u);

    n = n->pNext;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nDataType, -1); // a frame the description does not know
    ASSERT_NE(n->pNext, nullptr);
    EXPECT_EQ(n->pNext->pNext, nullptr); // the list ends in one empty node
    EXPECT_TRUE(n->pNext->strName.isEmpty());
    FreeDbSignalLists();
    FreeSignalDefinitions(1);
}

// A start bit is the offset within its byte: offset 5 of the frame's first byte is bit 5 (never offset modulo 4).
TEST(LinSignalDefinitions, TheStartBitIsTheOffsetWithinItsByte)
{
    QFile source(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__lin22.ldf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    ASSERT_TRUE(text.contains("IntTest, 1;"));
    text.replace("IntTest, 1;", "IntTest, 5;");
    QTemporaryDir dir;
    QFile moved(dir.filePath(QStringLiteral("moved.ldf")));
    ASSERT_TRUE(moved.open(QIODevice::WriteOnly));
    moved.write(text);
    moved.close();
    ASSERT_TRUE(LdfParserOfChannel(1).Parse(moved.fileName()));
    TheApp().m_aLinEmulation[1].EmulationConfigured = 1;
    Select(1, {{"IntTest", "LSM_Frm2"}});
    TheApp().LoadDatabaseCaches();
    const SignalDefNode *n = g_apSignalDefHead[1];
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->strName, "IntTest");
    EXPECT_EQ(n->nFrameId, 3u);
    EXPECT_EQ(n->nStartByte, 0u);
    EXPECT_EQ(n->nStartBit, 5u);
    FreeDbSignalLists();
    FreeSignalDefinitions(1);
}

TEST(LinSignalDefinitions, ChannelWithoutLinEmulationGetsNothing)
{
    Select(2, {{"InternalLightsRequest", "CEM_Frm1"}});
    TheApp().LoadDatabaseCaches();
    EXPECT_EQ(g_apSignalDefHead[2], nullptr);
    FreeDbSignalLists();
}
