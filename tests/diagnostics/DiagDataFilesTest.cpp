// The shipped diagnostic data files: put into a fresh settings folder, never over a file that is there, and read
// by the decoders and texts of the diagnostics as they are shipped.
#include "DiagTestSupport.h"

#include "app/AppSettings.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespObdRows.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DiagDataFiles : public diag_test::DiagTest {
protected:
    void TearDown() override
    {
        COzmGlobalsMgr::GetInstance()->m_DtcNames.clear();
        DiagTest::TearDown();
    }
    static ObdEcuEntry Entry(uint8_t id, std::vector<uint8_t> data)
    {
        ObdEcuEntry e;
        e.nId = id;
        for (size_t i = 0; i < data.size() && i < sizeof(e.abData); ++i)
            e.abData[i] = data[i];
        return e;
    }
    static QStringList PidLines(uint8_t pid, std::vector<uint8_t> data, uint8_t o2 = 0)
    {
        QStringList lines;
        respobd::RowSink sink(&lines);
        respobd::ShowObdPidValues(Entry(pid, std::move(data)), o2, sink);
        return lines;
    }
};

} // namespace

TEST_F(DiagDataFiles, AFreshSettingsFolderGetsEveryShippedFile)
{
    const QStringList names = ShippedDiagnosticDataFiles();
    EXPECT_EQ(names, (QStringList{"VXISODiagInput.ini", "VXISODiagErrors.ini", "VXISODiagConfig.ini",
                                  "VXISODiagConfig_1.ini", "VXDiagInput.ini", "VXDiagErrors.ini"}));
    EXPECT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    for (const QString &name : names) {
        const QByteArray shipped = Read(QStringLiteral(":/diagnostics/") + name);
        EXPECT_FALSE(shipped.isEmpty()) << name.toStdString();
        EXPECT_EQ(Read(FilePath(name)), shipped) << name.toStdString();
        // The user may change the file.
        EXPECT_TRUE(QFileInfo(FilePath(name)).isWritable()) << name.toStdString();
    }
}

TEST_F(DiagDataFiles, AFileThatIsThereIsNeverWrittenOver)
{
    WriteFile(QStringLiteral("VXISODiagErrors.ini"), "[Response code parameter defination]\r\n78=Mine\r\n");
    WriteFile(QStringLiteral("VXISODiagInput.ini"), "");
    EXPECT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    EXPECT_EQ(Read(FilePath(QStringLiteral("VXISODiagErrors.ini"))),
              QByteArray("[Response code parameter defination]\r\n78=Mine\r\n"));
    EXPECT_EQ(Read(FilePath(QStringLiteral("VXISODiagInput.ini"))), QByteArray());
    EXPECT_EQ(Read(FilePath(QStringLiteral("VXDiagErrors.ini"))), Read(QStringLiteral(":/diagnostics/VXDiagErrors.ini")));
    // A second start changes nothing either.
    WriteFile(QStringLiteral("VXDiagErrors.ini"), "[SecurityAccessGM]\r\n");
    EXPECT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    EXPECT_EQ(Read(FilePath(QStringLiteral("VXDiagErrors.ini"))), QByteArray("[SecurityAccessGM]\r\n"));
}

TEST_F(DiagDataFiles, ASettingsFolderThatIsNotThereYetIsMade)
{
    SetAppIniFilePath(FilePath(QStringLiteral("new/settings/VXTavorlin.ini")));
    EXPECT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    for (const QString &name : ShippedDiagnosticDataFiles())
        EXPECT_TRUE(QFile::exists(FilePath(QStringLiteral("new/settings/") + name))) << name.toStdString();
    SetAppIniFilePath(FilePath(QStringLiteral("VXTavorlin.ini")));
}

TEST_F(DiagDataFiles, ASettingsFolderThatCannotBeMadeIsReported)
{
    // The settings file's folder is a plain file: nothing can be put there.
    WriteFile(QStringLiteral("blocked"), "x");
    SetAppIniFilePath(FilePath(QStringLiteral("blocked/VXTavorlin.ini")));
    EXPECT_EQ(InstallDiagnosticDataFiles(), ShippedDiagnosticDataFiles());
    SetAppIniFilePath(FilePath(QStringLiteral("VXTavorlin.ini")));
}

TEST_F(DiagDataFiles, TheShippedFilesDecodeModeOneValuesAndNameNegativeResponses)
{
    ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    platform::PrivateProfile::ClearCache();
    // Mode 01: engine speed 1A F8 (6904 / 4) and vehicle speed 0x32.
    EXPECT_EQ(PidLines(0x0C, {0x1A, 0xF8}), QStringList{QStringLiteral("Engine speed: 1726.00000000 rpm")});
    EXPECT_EQ(PidLines(0x0D, {0x32}), QStringList{QStringLiteral("Vehicle speed: 50 km/h")});
    EXPECT_EQ(PidLines(0x05, {0x7B}), QStringList{QStringLiteral("Engine coolant temperature: 83.00000000 degC")});
    EXPECT_EQ(PidLines(0x15, {0x80, 0x80}, 0x13),
              (QStringList{QStringLiteral("Oxygen sensor Bank 1 Sensor 2 voltage: 0.64000000 V"),
                           QStringLiteral("Oxygen sensor Bank 1 Sensor 2 short term fuel trim: 0.00000000 %")}));
    // The value byte counts of the answers' filing.
    CISODiagSID1 *m1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    EXPECT_EQ(m1->GetPidDataLength(nullptr, 0x0C), 2);
    EXPECT_EQ(m1->GetPidDataLength(nullptr, 0x0D), 1);
    EXPECT_EQ(m1->GetPidDataLength(nullptr, 0xA6), 4);
    // The names of the setup pages' lists begin with the identifier.
    char name[CISODiagSID1::kDescriptionSize];
    CISODiagSID1::GetPidDescription(name, 0x0C, 0x00, 0);
    EXPECT_STREQ(name, "0C - Engine speed");
    // NRC 0x78: the services' own text and the view's text of an ISO service and of an OBD mode.
    char nrc[CCanDiagServs::kNrcTextSize];
    CDiagGlobalsMgr::GetInstance()->m_pISODiagSID22->GetNrcText(nrc, 0x78);
    EXPECT_STREQ(nrc, "Request Correctly Received - Response Pending");
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Iso, 0x22}, 0x78),
              QStringLiteral("Request Correctly Received - Response Pending"));
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Obd, 0x01}, 0x12),
              QStringLiteral("Sub-Function Not Supported"));
    EXPECT_EQ(respdispatch::NegativeText({respdispatch::Family::Gm, 0x27}, 0x35), QStringLiteral("Invalid Key"));
    // DTC names.
    LoadDtcNames();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DtcNames.value(0x0301), QStringLiteral("Cylinder 1 Misfire Detected"));
}

// Mode 09's lists name every information type up to 0F that the standard defines: none shows as its bare number.
TEST_F(DiagDataFiles, TheShippedFileNamesTheStandardInfoTypes)
{
    ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    platform::PrivateProfile::ClearCache();
    for (uint8_t type = 0x01; type <= 0x0F; ++type) {
        char label[CISODiagSID1::kDescriptionSize];
        CISODiagSID9::GetInfoTypeDescription(label, type, 0x00);
        EXPECT_TRUE(QString::fromLatin1(label).startsWith(QString::asprintf("%02X - ", type))) << label;
    }
}
