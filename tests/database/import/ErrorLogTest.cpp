// The import error logs against byte files: a UEF import of three subnets, the log of a failed generation, the
// Vector log of a DBC import and of a text report, the encoding of the source.
#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "database/import/UefImport.h"
#include "framework/OzmGlobalsMgr.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opens the fixture without text mode, so its bytes, line ends included, reach the comparison as
// stored. A file that cannot be opened records a failure naming it and gives an empty array; the
// test runs on.
QByteArray Golden(const char *name)
{
    QFile file(QStringLiteral(TAVORLIN_FIXTURE_DIR "/import/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Gives each test a temporary folder of its own with the log path inside it. The settings live in
// singletons that outlast a test, so SetUp writes them again each time. It does not set
// m_bDbcImport: a test whose expected log depends on that flag sets it before writing.
class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no log path is built on a
        // folder that was not made.
        ASSERT_TRUE(m_dir.isValid());
        m_log = m_dir.filePath(QStringLiteral("import.log"));
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_bErrorLogEnabled = 1;
        store->m_strErrorLogPath = m_log;
        // The Vector log prints this path on its "File Name" line; it is text only here, and the
        // fixture puts no file there.
        store->m_strImportPath = QStringLiteral("/data/car.dbc");
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    }
    // The byte order is a global and would otherwise carry over into the next test.
    void TearDown() override { g_strDbByteOrder.clear(); }

    // Reads the file anew on each call, so a test can keep one result and compare it with the log
    // after a further write.
    QByteArray Log() const
    {
        QFile file(m_log);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Frames and signals of every Vector list.
    void FillVectorLists(CDbImporter &im)
    {
        ImportFrameNode mixed;
        mixed.lMsgId = 0x123;
        mixed.strMsgName = QStringLiteral("Engine");
        ImportSignalNode rpm;
        rpm.strName = QStringLiteral("Rpm");
        mixed.aSignals.push_back(rpm);
        im.m_aMixedFormatFrames.push_back(mixed);
        im.m_strMixedByteOrder = QStringLiteral("Motorola"); // not upper-case: no selected format
        im.m_aModeSignalFrames.push_back(
            {0x7E8, QStringLiteral("Diag"), {}, {QStringLiteral("Mux"), QStringLiteral("Muxed")}});
        im.RecordDuplicateSignal(0x7E8, QStringLiteral("Twice"), QStringLiteral("Diag"));
        // 0x1FFFFFFFF takes 33 bits, one more than a 32-bit identifier holds. The entry therefore
        // carries 0 as its number and the text as spelled, with the blanks and the tab around it.
        im.m_aInvalidIdFrames.push_back(
            {0, QStringLiteral("Broken"), QStringLiteral("  0x1FFFFFFFF \t"), {QStringLiteral("Lost")}});
    }

    QTemporaryDir m_dir;
    QString m_log;
};

TEST_F(ErrorLogTest, AUefImportOfThreeSubnetsWritesOnePartPerDatabase)
{
    // One signal of 8 bits serves three messages, each on a subnet of its own. Body places it
    // twice, at 0 and at 8, so the same signal occurs two times in one frame without overlapping.
    const QByteArray uefText = "GeneratedOn = 1\n"
                               "SignalID = 1\nSignalLongName = Speed\nSignalShortName = Spd\nSignalDataType = UNM\n"
                               "SignalLength = 8\n"
                               "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = Engine\n"
                               "MessageStartBitPos(0) = 1\n"
                               "MessageID = 2\nMessageSubnet = LS\nMessageCANID = $200\nMessageName = Body\n"
                               "MessageStartBitPos(0) = 1\nMessageStartBitPos(8) = 1\n"
                               "MessageID = 3\nMessageSubnet = MS\nMessageCANID = $300\nMessageName = Dash\n"
                               "MessageStartBitPos(0) = 1\n";
    const QString path = m_dir.filePath(QStringLiteral("in.uef"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(uefText);
    file.close();
    CUefImport uef;
    // The import works on what the parse has read, so the order matters; both steps stop the test
    // on failure, since the log comparison would say nothing after that.
    ASSERT_EQ(uef.ParseFile(path), 1);
    ASSERT_EQ(uef.RunImport(m_dir.filePath(QStringLiteral("car.mdb"))), 1);
    // The temporary folder has another name on each run, so the fixture holds a placeholder that
    // is filled in before the bytes are compared.
    QByteArray expected = Golden("uef-three-subnets.log");
    expected.replace("@DIR@", m_dir.path().toUtf8());
    EXPECT_EQ(Log(), expected);
}

TEST_F(ErrorLogTest, AFailedGenerationLeavesOnlyItsNote)
{
    // Content written beforehand shows that the log is started afresh: if the note were appended,
    // this line would still stand before it.
    QFile old(m_log);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older log that is replaced\r\n");
    old.close();
    CDbImporter im;
    // The empty database name is what marks the generation as failed.
    im.WriteImportErrorLog(QString());
    EXPECT_EQ(Log(), Golden("uef-generation-failed.log"));
}

TEST_F(ErrorLogTest, ALaterSubnetAddsToTheLogAndPassesAboveSixWriteNothing)
{
    CDbImporter im;
    // No log exists yet, so the expected text shows that the part of a later subnet begins at its
    // "File Name" line, without a title above it.
    im.m_nSubnet = 2;
    im.WriteImportErrorLog(QStringLiteral("/x/car_B.mdb"));
    const QByteArray second = Log();
    EXPECT_EQ(second, QByteArray("File Name     /x/car_B.mdb\r\n===============================================\r\n"
                                 "\r\n No Errors\r\n"));
    // The log must stay byte for byte what subnet 2 left, neither extended nor replaced.
    im.m_nSubnet = 7;
    im.WriteImportErrorLog(QStringLiteral("/x/car_G.mdb"));
    EXPECT_EQ(Log(), second);
}

TEST_F(ErrorLogTest, TheVectorLogOfADbcImportListsInvalidIdentifiers)
{
    // This flag is the only difference in input from the text report test below, which fills the
    // same lists.
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    CDbImporter im;
    FillVectorLists(im);
    im.WriteVectorErrorLog();
    EXPECT_EQ(Log(), Golden("vector-with-invalid-ids.log"));
}

TEST_F(ErrorLogTest, TheVectorLogOfATextReportHasNoInvalidIdentifiers)
{
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    CDbImporter im;
    FillVectorLists(im);
    im.WriteVectorErrorLog();
    EXPECT_EQ(Log(), Golden("vector-text-report.log"));
    // Its "No Errors" does not look at the invalid identifiers either.
    CDbImporter only;
    only.m_aInvalidIdFrames.push_back({0, QStringLiteral("Broken"), QStringLiteral("x"), {}});
    only.WriteVectorErrorLog();
    EXPECT_EQ(Log(), Golden("vector-only-invalid-ids-text.log"));
}

// The format named as selected is the other one of the rejected signals' byte order, written in capitals; any
// other spelling names none.
TEST_F(ErrorLogTest, TheSelectedFormatIsTheOtherOfTheRejectedByteOrder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"MOTOROLA", "INTEL"}, {"INTEL", "MOTOROLA"}, {"Motorola", ""}, {"Intel", ""}};
    for (const auto &[rejected, selected] : cases) {
        SCOPED_TRACE(rejected);
        CDbImporter im;
        ImportFrameNode frame;
        frame.lMsgId = 0x2A5;
        frame.strMsgName = QStringLiteral("Body");
        ImportSignalNode door;
        door.strName = QStringLiteral("Door");
        frame.aSignals.push_back(door);
        im.m_aMixedFormatFrames.push_back(frame);
        im.m_strMixedByteOrder = QString::fromLatin1(rejected);
        im.m_nSubnet = 1;
        im.WriteImportErrorLog(QStringLiteral("/data/car_HS.mdb"));
        const QByteArray log = Log();
        // The identifier is logged in decimal: 0x2A5 is 512 + 160 + 5 = 677. With an empty
        // selected name the line break must follow the equals sign directly, so the cases without
        // a format are checked too.
        EXPECT_TRUE(log.contains(QByteArray("Selected format for Import =") + selected +
                                 "\r\n-------------------------------------------\r\n\r\nFrame ID    :677\r\n"))
            << log.constData();
        EXPECT_TRUE(log.contains(QByteArray("Error :Mixed data format - ") + rejected + "\r\n")) << log.constData();
    }
}

// The lines a reader could not take and the names left out close the log, each under a heading of its own width,
// in place of "No Errors".
TEST_F(ErrorLogTest, LinesNotReadAndNamesLeftOutHaveSectionsOfTheirOwn)
{
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    CDbImporter im;
    im.m_aLineProblems.push_back({12, QStringLiteral("BO_ x Engine: 8 ECU"), QStringLiteral("no identifier")});
    im.m_aLineProblems.push_back({40, QStringLiteral("SG_ Rpm"), QStringLiteral("no position")});
    im.m_leftOut.astrForLog << QStringLiteral("0x100 Engine.Rpm (why)");
    im.WriteVectorErrorLog();
    const QByteArray s3 = "\r\n-------------------------------------------\r\n";
    // The headings are padded with blanks to 33 columns: 13 letters and 20 blanks, then 8 letters
    // and 25 blanks. Comparing the whole log also proves that no "No Errors" line is left in it.
    const QByteArray expected = "Valdmoor Group Format x15\r\nVector database import error log\r\n"
                                "File Name     /data/car.dbc\r\n===============================================\r\n"
                                "The following frames / signals are not imported\r\n" +
                                s3 + "Line Not Read" + QByteArray(20, ' ') + s3 +
                                "\r\nLine :12\r\nText :BO_ x Engine: 8 ECU\r\nError :no identifier\r\n\r\n"
                                "\r\nLine :40\r\nText :SG_ Rpm\r\nError :no position\r\n\r\n" +
                                s3 + "Left Out" + QByteArray(25, ' ') + s3 + "\r\nLeft Out :0x100 Engine.Rpm (why)\r\n";
    EXPECT_EQ(Log(), expected);
}

TEST_F(ErrorLogTest, AWindows1252SourceGetsAWindows1252Log)
{
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    // Both the path and the signal name below hold a letter that is two bytes in UTF-8 but one in
    // Windows-1252, such as C3 BC against FC, so a log in the wrong encoding differs in its bytes.
    COzmGlobalsMgr::GetInstance()->m_strImportPath = QString::fromUtf8("/data/k\xC3\xBChl.dbc");
    CDbImporter im;
    im.m_bLogUtf8 = false;
    im.RecordDuplicateSignal(1, QString::fromUtf8("\xC3\x96l"), QStringLiteral("F"));
    im.WriteVectorErrorLog();
    EXPECT_EQ(Log(), Golden("vector-windows-1252.log"));
}

TEST_F(ErrorLogTest, ALogThatCannotBeOpenedIsSkipped)
{
    // Opening a file for writing does not create missing parent folders, so the open fails for
    // both writers called below; neither may raise a message.
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = m_dir.filePath(QStringLiteral("no/such/folder/log.txt"));
    CDbImporter im;
    im.WriteVectorErrorLog();
    im.WriteImportErrorLog(QString());
    EXPECT_FALSE(QFile::exists(COzmGlobalsMgr::GetInstance()->m_strErrorLogPath));
    EXPECT_TRUE(testing_support::Messages().Requests().isEmpty());
}

} // namespace
