// The files a configuration names for the features that keep their tables apart: the filter table's tie to its
// file, the names as written, the signal graphs the file marks open, and the LIN description files of the
// emulating channels.
#include "ConfigTestSupport.h"

#include "TestMain.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "filters/FilterTableImage.h"
#include "filters/RxFilterNode.h"
#include "filters/ui/RxFrmFltTable.h"
#include "lin/LdfParser.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "platform/RegularFile.h"

#include <sys/stat.h>

namespace {

using FeatureFiles = ConfigFileTest;
using testing_support::Messages;

using config_test::Save;

int Load(const QByteArray &bytes)
{
    return config_test::LoadBytes(bytes);
}

QByteArray Replace(QByteArray text, const char *from, const char *to)
{
    EXPECT_TRUE(text.contains(from)) << from;
    return text.replace(from, to);
}

const char kFilterStart[] = "<FilterTable FilterDataSaveStatus=\"false\"";

struct FlagText {
    const char *text; // the attribute's value; null: the attribute is absent
    uint32_t expected;
};

TEST_F(FeatureFiles, OnlyTrueTiesTheFilterTableToItsFile)
{
    for (const FlagText &c :
         {FlagText{"true", 1}, FlagText{"TRUE", 0}, FlagText{"1", 0}, FlagText{"", 0}, FlagText{nullptr, 0}}) {
        const QByteArray attr = c.text == nullptr ? QByteArray("<FilterTable")
                                                  : "<FilterTable FilterDataSaveStatus=\"" + QByteArray(c.text) + "\"";
        TheApp().m_nFilterDataSaveStatus = 1 - c.expected;
        ASSERT_EQ(Load(Replace(BuiltInTemplateBytes(), kFilterStart, attr.constData())), kConfigLoaded);
        EXPECT_EQ(TheApp().m_nFilterDataSaveStatus, c.expected) << (c.text ? c.text : "absent");
        EXPECT_EQ(TheAppFrame().m_bFilterTableInUse, c.expected);
    }
}

TEST_F(FeatureFiles, AFilterTableTheDialogTiedToAFileIsSavedAndLoadedSo)
{
    CTavorlinApp &app = TheApp();
    // The filter table dialog marks the tie in the application object only.
    app.m_nFilterDataSaveStatus = 1;
    app.m_strRftFilePath = QStringLiteral("/no such folder/rx & tx.rft");
    app.m_strTftFileName = QStringLiteral("/no such folder/a <b>.tft");
    app.m_strUcsFilePath.clear();
    const QByteArray saved = Save();
    EXPECT_TRUE(saved.contains("FilterDataSaveStatus=\"true\""));
    app.m_nFilterDataSaveStatus = 0;
    app.m_strRftFilePath = app.m_strTftFileName = QStringLiteral(" ");
    g_pszConfigFilePath.clear();
    ASSERT_EQ(Load(saved), kConfigLoaded);
    EXPECT_EQ(app.m_nFilterDataSaveStatus, 1u);
    EXPECT_EQ(app.m_strRftFilePath, QStringLiteral("/no such folder/rx & tx.rft"));
    EXPECT_EQ(app.m_strTftFileName, QStringLiteral("/no such folder/a <b>.tft"));
}

TEST_F(FeatureFiles, TheTemplateTiesNoTableToAFile)
{
    TheApp().m_nFilterDataSaveStatus = 1;
    TheApp().m_bTftDataSaveStatus = 1;
    ASSERT_EQ(Load(BuiltInTemplateBytes()), kConfigLoaded);
    EXPECT_EQ(TheApp().m_nFilterDataSaveStatus, 0u);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 0u);
    EXPECT_EQ(TheApp().m_strRftFilePath, QStringLiteral(" "));
    EXPECT_EQ(TheApp().m_strTftFileName, QStringLiteral(" "));
    EXPECT_TRUE(TheApp().m_strUcsFilePath.isEmpty());
}

TEST_F(FeatureFiles, AnOpenGraphIsCarriedByItsOpenedFlagAlone)
{
    QByteArray doc = BuiltInTemplateBytes();
    doc = Replace(doc, "<Graph index=\"1\" SignalGraphConfigured=\"false\" SignalGraphOpened=\"false\"",
                  "<Graph index=\"1\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"true\"");
    doc = Replace(doc, "<Graph index=\"2\" SignalGraphConfigured=\"false\"",
                  "<Graph index=\"2\" SignalGraphConfigured=\"true\"");
    doc = Replace(doc, "<Graph index=\"3\" SignalGraphConfigured=\"false\"",
                  "<Graph index=\"9\" SignalGraphConfigured=\"true\"");
    ASSERT_EQ(Load(doc), kConfigLoaded);
    const CTavorlinApp &app = TheApp();
    const uint32_t open[4] = {0, 1, 0, 0};
    const uint32_t kept[4] = {0, 0, 1, 0}; // the graph of no valid index is ignored
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(app.m_abSignalGraphOpen[g], open[g]) << g;
        EXPECT_EQ(app.m_abSignalGraphFrameFlag[g], kept[g]) << g;
    }
}

// Channel c (0-based) emulates LIN nodes with the given file.
QByteArray WithEmulation(QByteArray doc, int c, const QString &ldf)
{
    const QByteArray from =
        "<Channel index=\"" + QByteArray::number(c) + "\" EmulationConfigured=\"false\" LDFFile=\"\"";
    const QByteArray to = "<Channel index=\"" + QByteArray::number(c) + "\" EmulationConfigured=\"true\" LDFFile=\"" +
                          ldf.toUtf8() + "\"";
    return Replace(doc, from.constData(), to.constData());
}

TEST_F(FeatureFiles, TheLinDescriptionOfEveryEmulatingChannelIsRead)
{
    const QString ldf = QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ecubus__2.1.ldf");
    LdfParserOfChannel(3).Clear();
    LdfParserOfChannel(4).Clear();
    QByteArray doc = WithEmulation(BuiltInTemplateBytes(), 3, ldf);
    // A channel that names a file but emulates nothing does not read it.
    doc = Replace(doc, "<Channel index=\"4\" EmulationConfigured=\"false\" LDFFile=\"\"",
                  ("<Channel index=\"4\" EmulationConfigured=\"false\" LDFFile=\"" + ldf.toUtf8() + "\"").constData());
    Messages().Clear();
    ASSERT_EQ(Load(doc), kConfigLoaded);
    EXPECT_FALSE(LdfParserOfChannel(3).frames.isEmpty());
    EXPECT_TRUE(LdfParserOfChannel(4).frames.isEmpty());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(FeatureFiles, AMissingLinDescriptionIsReportedAndTheConfigurationStaysLoaded)
{
    TheApp().m_nBufferSizeK = 7;
    Messages().Clear();
    ASSERT_EQ(Load(WithEmulation(BuiltInTemplateBytes(), 0, Path("gone.ldf"))), kConfigLoaded);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("LDF File Not Found")});
    EXPECT_EQ(TheApp().m_aLinEmulation[0].LDFFile, Path("gone.ldf"));
    EXPECT_EQ(TheApp().m_nBufferSizeK, 65u); // the template's buffer size
}

// One active frame row of a filter table file.
QStringList FilterRow(const char *name)
{
    QStringList row = {"1",
                       QString::fromLatin1(name),
                       "Block",
                       "100",
                       "XX XX XX XX XX XX XX XX",
                       "Active",
                       "1",
                       "CAN - STD",
                       "100",
                       "7FF",
                       "00 00 00 00 00 00 00 00",
                       "00 00 00 00 00 00 00 00",
                       "1",
                       "1",
                       "1"};
    while (row.size() < filters::kFilterColumns)
        row << QString();
    return row;
}

TEST_F(FeatureFiles, TheFilterTableFileOfALoadedConfigurationBecomesTheReceiveFilter)
{
    CTavorlinApp &app = TheApp();
    QStringList image;
    image << FilterRow("one") << "Block" << filters::FilterSectionLine(1) << FilterRow("two") << "Pass"
          << filters::FilterSectionLine(2);
    for (int c = 3; c <= 12; ++c)
        image << "Pass" << filters::FilterSectionLine(c);
    const QString table = Write("rx & tx.rft", filters::EncodeFilterTableFile(image));
    const QByteArray tie = "<FilterTable FilterDataSaveStatus=\"true\" FilterTableFilename=\"" +
                           table.toUtf8().replace("&", "&amp;") + "\" />";
    const QByteArray doc =
        Replace(BuiltInTemplateBytes(), "<FilterTable FilterDataSaveStatus=\"false\" FilterTableFilename=\" \" />",
                tie.constData());
    ASSERT_EQ(Load(doc), kConfigLoaded);
    ASSERT_EQ(app.m_strRftFilePath, table);

    // What the load commands do next: the table dialog applies the named file without being shown.
    for (int c = 0; c < 12; ++c)
        g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
    app.m_nChannelMask = 0x3;
    app.m_nPendingConfigParts |= 0x3F;
    RegisterFilterTableDialog();
    Messages().Clear();
    app.m_bApplyFilterTableSilently = 1;
    EXPECT_EQ(RunAppDialog(AppDialog::RxFrmFltTable), CRxFrmFltTable::IDOK);
    EXPECT_EQ(Messages().Count(), 0);
    int nodes = 0;
    for (RxFilterNode *n = g_pRxFilterHead; n && n->m_pNext; n = n->m_pNext)
        ++nodes;
    EXPECT_EQ(nodes, 2);
    EXPECT_EQ(app.m_arrFilterColumns[1][1], QStringList{QStringLiteral("two")});
    SetDialogRunner(AppDialog::RxFrmFltTable, nullptr);
}

} // namespace

namespace {

// A configuration that names a FIFO or a device file as its LIN description, transmit table or scheduler script:
// each is refused at once with a message that names it (a FIFO would hang the load, /dev/zero grow without end),
// and the rest of the configuration loads.
TEST_F(FeatureFiles, ReferencesThatAreNoRegularFilesAreNamedAndTheRestLoads)
{
    const QString fifo = Path("fifo.ldf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = QStringLiteral("/dev/zero");
    QByteArray doc = WithEmulation(BuiltInTemplateBytes(), 0, fifo);
    doc =
        Replace(doc, "<TransmitFrameTable TFTDataSaveStatus=\"false\" TransmitFrameTableFilename=\" \"",
                ("<TransmitFrameTable TFTDataSaveStatus=\"true\" TransmitFrameTableFilename=\"" + zero.toUtf8() + "\"")
                    .constData());
    doc = Replace(doc, "<UserConfiguredScheduler UCSFilename=\"\"",
                  ("<UserConfiguredScheduler UCSFilename=\"" + zero.toUtf8() + "\"").constData());
    TheApp().m_nBufferSizeK = 7;
    Messages().Clear();
    ASSERT_EQ(Load(doc), kConfigLoaded);
    EXPECT_EQ(Messages().Texts(), (QStringList{platform::RefusedFileMessage(zero), platform::RefusedFileMessage(zero),
                                               platform::RefusedFileMessage(fifo)}));
    EXPECT_EQ(TheApp().m_nBufferSizeK, 65u);          // the template's buffer size: the rest loaded
    EXPECT_TRUE(TheApp().m_strUcsFilePath.isEmpty()); // a script that is no file names none
    EXPECT_TRUE(LdfParserOfChannel(0).frames.isEmpty());
}

} // namespace
