#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdIdGroupList.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>

namespace {
using Bytes = std::vector<uint8_t>;
class ServiceDetailsTest : public diag_test::DiagTest {
protected:
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};
} // namespace

TEST(DiagValueText, HexByteTextTakesOneByteEveryThreeCharacters)
{
    struct Case {
        const char *text;
        Bytes bytes;
    };
    const Case cases[] = {
        {"01 02\r\n03", {0x01, 0x02, 0x03}}, // a line break counts as one blank
        {"01 02\n03", {0x01, 0x02, 0x03}},
        {"01 02 03", {0x01, 0x02, 0x03}},
        {"", {}},
        {"A", {0x0A}},
        {"FF 1", {0xFF, 0x01}},
        {"zz 10", {0x00, 0x10}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(diagtext::ParseHexByteText(QString::fromLatin1(c.text)), c.bytes) << c.text;
    }
}

TEST_F(ServiceDetailsTest, InputOutputControlEntriesRoundTripAndFormTheRequest)
{
    CISODiagSID2F *s = d->m_pISODiagSID2F;
    s->m_entries = {{QStringLiteral("F190"), QStringLiteral("03 01"), QStringLiteral("FF")},
                    {QStringLiteral("0100"), QString(), QString()}};
    s->RebuildRequest();
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F, 0xF1, 0x90, 0x03, 0x01, 0xFF, 0x01, 0x00}));
    const QString path = FilePath(QStringLiteral("io.cfg"));
    s->SaveConfig(path);
    const platform::PrivateProfile ini(path);
    const QString section = QStringLiteral("ISOInputOutputControlByIdentifier");
    EXPECT_EQ(ini.GetString(section, QStringLiteral("ListCount")), QStringLiteral("2"));
    EXPECT_EQ(ini.GetString(section, QStringLiteral("ControlOptionRecord0")), QStringLiteral("03 01"));
    s->m_entries.clear();
    s->LoadConfig(path);
    ASSERT_EQ(s->m_entries.size(), 2u);
    EXPECT_EQ(s->m_entries[0].strInputOutputId, QStringLiteral("F190"));
    EXPECT_EQ(s->m_abPhysReqBytes.size(), 8u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 9u);
    // A negative count reads no entry.
    ini.WriteString(section, QStringLiteral("ListCount"), QStringLiteral("-3"));
    s->LoadConfig(path);
    EXPECT_TRUE(s->m_entries.empty());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F}));
    // A count of one reads the first entry only; zero reads none.
    for (const char *count : {"1", "0"}) {
        SCOPED_TRACE(count);
        ini.WriteString(section, QStringLiteral("ListCount"), QLatin1String(count));
        s->LoadConfig(path);
        if (count[0] == '1') {
            ASSERT_EQ(s->m_entries.size(), 1u);
            EXPECT_EQ(s->m_entries[0].strInputOutputId, QStringLiteral("F190"));
            EXPECT_EQ(s->m_entries[0].strControlOptionRecord, QStringLiteral("03 01"));
            EXPECT_EQ(s->m_entries[0].strControlEnableMaskRecord, QStringLiteral("FF"));
            EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F, 0xF1, 0x90, 0x03, 0x01, 0xFF}));
        } else {
            EXPECT_TRUE(s->m_entries.empty());
        }
    }
}

TEST_F(ServiceDetailsTest, DynamicMessageWritesOnlyTheBytesInUse)
{
    CDynDefineMsg *s = d->m_pDynDefineMsg;
    s->Settings().SetValue("ConfigNoOfBytes", 2);
    s->Settings().SetValue("DynData1", 0x11);
    s->Settings().SetValue("DynData2", 0x22);
    s->Settings().SetValue("DynData3", 0x33);
    s->RebuildRequest();
    EXPECT_EQ(s->m_abPhysicalBytes, (Bytes{0x2C, 0xFE, 0x11, 0x22}));
    const QString path = FilePath(QStringLiteral("dyn.cfg"));
    s->SaveConfig(path);
    const QStringList keys =
        platform::PrivateProfile(path).GetSectionKeys(QStringLiteral("DynamicallyDefineMessageGM"));
    EXPECT_EQ(keys, QStringList({"TstrPrst", "DPID", "ConfigNoOfBytes", "DynData1", "DynData2"}));
    // A count read from a file beyond 15 is bounded to what the request holds.
    platform::PrivateProfile(path).WriteString(QStringLiteral("DynamicallyDefineMessageGM"),
                                               QStringLiteral("ConfigNoOfBytes"), QStringLiteral("FF"));
    s->LoadConfig(path);
    EXPECT_EQ(s->m_abPhysicalBytes.size(), 2u + 15u);
}

TEST(ObdIdGroupList, GroupsAndRecords)
{
    CObdIdGroupList list;
    ObdIdGroup *g = list.AddGroup(3);
    ObdEcuRecord *r = list.AddEcuToGroup(g, 0x7E8);
    list.AddEcuToGroup(g, 0x7E9);
    EXPECT_EQ(list.FindGroup(3), g);
    EXPECT_EQ(list.FindGroup(4), nullptr);
    EXPECT_EQ(list.FindEcuInGroup(g, 0x7E8), r);
    EXPECT_EQ(list.FindEcuInGroup(nullptr, 0x7E8), nullptr);
    EXPECT_EQ(list.AddEcuToGroup(nullptr, 1), nullptr);
    EXPECT_EQ(r->m_nCurId, 0);
    list.RemoveAll();
    EXPECT_EQ(list.FindGroup(3), nullptr);
    EXPECT_EQ(list.m_pTail, nullptr);
}

TEST(DiagSetupDlg, OpenFlagAndTheComboKinds)
{
    EXPECT_EQ(g_bDiagSetupOpen, 0u);
    {
        CDiagSetupDlg dlg;
        EXPECT_EQ(g_bDiagSetupOpen, 1u);
        const int controls[4] = {2831, 2843, 1008, 2832};
        for (uint32_t kind = 1; kind <= 4; ++kind) {
            CDiagSetupComboBox *box = dlg.ComboOfKind(kind);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), QStringLiteral("combo%1").arg(controls[kind - 1]));
            EXPECT_EQ(box->m_nComboKind, kind);
        }
        // Without a main frame the context menu only names the combo.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(dlg.ComboOfKind(3), &event);
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nContextIdCombo, 3u);
        dlg.reject();
        EXPECT_EQ(g_bDiagSetupOpen, 0u);
    }
    EXPECT_EQ(g_bDiagSetupOpen, 0u);
}

TEST_F(ServiceDetailsTest, ReadDtcInformationCarriesTheParametersOfItsReportType)
{
    WriteFile(QStringLiteral("VXISODiagConfig_1.ini"),
              "[ISOReadDTCInformation]\nSubFunction=04\nSubFunctionCount04=2\n"
              "SubFunctionParameterName0400=Code\nSubFunctionParameterValue0400=12\n"
              "SubFunctionParameterName0401=Record\nSubFunctionParameterValue0401=34\n"
              "SubFunctionCount05=9\n");
    platform::PrivateProfile::ClearCache();
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    CISODiagSID19 *s = d->m_pISODiagSID19;
    EXPECT_EQ(s->m_aParamSets[4].astrName[1], QStringLiteral("Record"));
    EXPECT_EQ(s->m_aParamSets[5].nCount, 4u); // at most four parameters
    // After construction the request holds no parameter bytes.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x04}));
    const QString path = FilePath(QStringLiteral("dtc.cfg"));
    s->m_aParamSets[4].astrValue[1] = QStringLiteral("AB");
    s->SaveConfig(path);
    EXPECT_EQ(platform::PrivateProfile(path).GetString(QStringLiteral("ISOReadDTCInformation"),
                                                       QStringLiteral("SubFunctionParameterValue0401")),
              QStringLiteral("AB"));
    s->LoadConfig(path);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x04, 0x12, 0xAB}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{0xFE, 0x19, 0x04, 0x12, 0xAB}));
}

TEST_F(ServiceDetailsTest, ProgrammingModeKeepsTheLoadResistanceChoice)
{
    const QString path = FilePath(QStringLiteral("pm.cfg"));
    d->m_bLoadResistance = 1;
    d->m_pPrgmingMode->SaveConfig(path);
    EXPECT_EQ(
        platform::PrivateProfile(path).GetString(QStringLiteral("ProgrammingModeGM"), QStringLiteral("LoadResistance")),
        QStringLiteral("1"));
    d->m_bLoadResistance = 0;
    d->m_pPrgmingMode->LoadConfig(path);
    EXPECT_EQ(d->m_bLoadResistance, 1u);
    EXPECT_EQ(d->m_pPrgmingMode->m_abPhysicalBytes, (Bytes{0xA5, 0x01}));
}

TEST_F(ServiceDetailsTest, DynamicallyDefinedIdentifierListsRoundTripAndFormTheRequest)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    s->m_idRows = {{QStringLiteral("F190"), 1, 4}, {QStringLiteral("0102"), 2, 1}};
    s->m_memRows = {{QStringLiteral("12 34"), QStringLiteral("08")}};
    s->Settings().SetValue("SUB02_MemoryAddressLength", 4);
    s->Settings().SetValue("SUB02_MemorySizeLength", 1);
    s->RebuildRequest();
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x01, 0x01, 0x00, 0xF1, 0x90, 0x01, 0x04, 0x01, 0x02, 0x02, 0x01}));
    const QString path = FilePath(QStringLiteral("dd.cfg"));
    s->SaveConfig(path);
    const QStringList keys =
        platform::PrivateProfile(path).GetSectionKeys(QStringLiteral("ISODynamicallyDefineDataIdentifier"));
    EXPECT_EQ(keys, QStringList({"TesterPresent", "DefineByIdentifier", "DynamicallyDefinedDataId",
                                 "CountSubFunction01", "SUB01_SourceData0", "SUB01_Position0", "SUB01_MemorySize0",
                                 "SUB01_SourceData1", "SUB01_Position1", "SUB01_MemorySize1", "SUB02_MemorySizeLength",
                                 "SUB02_MemoryAddressLength", "CountSubFunction02", "SUB02_MemoryAddress0",
                                 "SUB02_MemorySize0"}));
    s->m_idRows.clear();
    s->m_memRows.clear();
    platform::PrivateProfile(path).WriteString(QStringLiteral("ISODynamicallyDefineDataIdentifier"),
                                               QStringLiteral("DefineByIdentifier"), QStringLiteral("2"));
    s->LoadConfig(path);
    ASSERT_EQ(s->m_idRows.size(), 2u);
    EXPECT_EQ(s->m_idRows[1].byPosition, 2);
    ASSERT_EQ(s->m_memRows.size(), 1u);
    // By memory address: the format byte, then the address fitted to four bytes and the size to one.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x02, 0x01, 0x00, 0x14, 0x00, 0x00, 0x12, 0x34, 0x08}));
}

TEST(WriteDataByIdentifier, TheDataFormsGiveTheirBytes)
{
    struct Case {
        const char *text;
        uint32_t type;
        Bytes bytes;
    };
    const Case cases[] = {
        {"12 34", 4, {0x12, 0x34}},               // BCD
        {"0A  FF\r\n01 ", 2, {0x0A, 0xFF, 0x01}}, // HEX: a doubled blank does no harm, trailing blanks go
        {"AB C", 1, {'A', 'C'}},                  // ASCII: two characters a step, a blank at the step skipped
        {"10000001 1111", 8, {0x81}},             // BINARY: a last group of fewer than eight digits gives no byte
        {"12", 6, {0x12}},                        // HEX or BCD comes first
        {"12", 0, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CISODiagSID2E::ConvertDataText(QString::fromLatin1(c.text), c.type), c.bytes) << c.text;
    }
}

TEST_F(ServiceDetailsTest, DeviceControlReadsTheListedControlBytes)
{
    WriteFile(QStringLiteral("dc.cfg"), "[DeviceControlGM]\nCPIDNo=10\nNoOfCtrlBytes=2\nCtrlByte1=A1\nCtrlByte2=A2\n"
                                        "CtrlByte3=A3\nConfigNoCtrlBytes=2\nTstrPrst=1\n");
    CDeviceCtrl *s = d->m_pDeviceCtrl;
    s->LoadConfig(FilePath(QStringLiteral("dc.cfg")));
    // Two control bytes go out: the count of the file, not the five of the request's room.
    EXPECT_EQ(s->m_abPhysicalBytes, (Bytes{0xAE, 0x10, 0xA1, 0xA2}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 4u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    EXPECT_EQ(s->Settings().Value("CtrlByte3"), 0u);
    EXPECT_EQ(s->m_bTesterPresent, 1u);
}

TEST_F(ServiceDetailsTest, DeviceControlTakesTheServiceIniControlBytesUpToItsCount)
{
    // The service INI's count says how many control bytes it gives: those beyond it are not read and stay 0,
    // so a larger size chosen on the page later sends zeros there.
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[DeviceControlGM]\nCPIDNo=21\nNoOfCtrlBytes=2\nCtrlByte1=B1\n"
                                                  "CtrlByte2=B2\nCtrlByte3=B3\nCtrlByte5=B5\n");
    platform::PrivateProfile::ClearCache();
    CDeviceCtrl fromIni;
    EXPECT_EQ(Bytes(fromIni.m_abPhysicalBytes.begin(), fromIni.m_abPhysicalBytes.begin() + 4),
              (Bytes{0xAE, 0x21, 0xB1, 0xB2}));
    EXPECT_EQ(fromIni.ControlByteCount(), 2u);
    EXPECT_EQ(fromIni.Settings().Value("CtrlByte3"), 0u);
    EXPECT_EQ(fromIni.Settings().Value("CtrlByte5"), 0u);
}

TEST_F(ServiceDetailsTest, ParameterIdentifierReadSendsItsDataCountOfBytes)
{
    WriteFile(QStringLiteral("pid.cfg"),
              "[ReadDataByParameterIdentifierGM]\nDataCount=4\nRawData=00 0C 00 0D\nData=AB\n");
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    s->LoadConfig(FilePath(QStringLiteral("pid.cfg")));
    // The typed identifiers are the request; "Data" ends at the first zero byte and gives only the rest.
    EXPECT_EQ(s->m_abPhysicalBytes, (Bytes{0x22, 0x00, 0x0C, 0x00, 0x0D}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 6u);
    WriteFile(QStringLiteral("pid2.cfg"), "[ReadDataByParameterIdentifierGM]\nDataCount=4\nRawData=\nData=AB\n");
    s->LoadConfig(FilePath(QStringLiteral("pid2.cfg")));
    EXPECT_EQ(s->m_abPhysicalBytes, (Bytes{0x22, 'A', 'B', 0x00, 0x00}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 6u);
}

TEST_F(ServiceDetailsTest, ScalingDataReadAlwaysCarriesTwoIdentifierBytes)
{
    CISODiagSID24 *s = d->m_pISODiagSID24;
    s->m_bRecordsInRequest = true; // as after a page store or a configuration load
    for (const auto &c : {std::pair<const char *, Bytes>{"F190", {0x24, 0xF1, 0x90}},
                          {"F1", {0x24, 0xF1, 0x00}},
                          {"F19012", {0x24, 0xF1, 0x90}},
                          {"", {0x24, 0x00, 0x00}}}) {
        s->Settings().Find("RecordDataId")->text = QString::fromLatin1(c.first);
        s->RebuildRequest();
        EXPECT_EQ(s->m_abPhysReqBytes, c.second) << c.first;
    }
}

TEST_F(ServiceDetailsTest, IniRecordTextsOfSecuredDataAndDtcSettingWaitForALoad)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[ISOSecuredDataTransmission]\nSecurityDataReqRec=01 02\n"
                                                     "[ISOControlDTCSetting]\nDTCSetCtlOptRec=AA BB\n");
    platform::PrivateProfile::ClearCache();
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    EXPECT_EQ(d->m_pISODiagSID84->m_abPhysReqBytes, (Bytes{0x84}));
    EXPECT_EQ(d->m_pISODiagSID85->m_abPhysReqBytes, (Bytes{0x85, 0x01}));
    const QString path = FilePath(QStringLiteral("sec.cfg"));
    d->m_pISODiagSID84->SaveConfig(path);
    d->m_pISODiagSID85->SaveConfig(path);
    d->m_pISODiagSID84->LoadConfig(path);
    d->m_pISODiagSID85->LoadConfig(path);
    EXPECT_EQ(d->m_pISODiagSID84->m_abPhysReqBytes, (Bytes{0x84, 0x01, 0x02}));
    EXPECT_EQ(d->m_pISODiagSID85->m_abPhysReqBytes, (Bytes{0x85, 0x01, 0xAA, 0xBB}));
}
