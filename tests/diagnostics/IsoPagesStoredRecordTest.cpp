// The ISO 14229 list of the setup dialog opened on a stored configuration whose every field is away from its
// default: the pages show the stored values, and OK without an edit stores every service's configuration and
// request as they were.
#include "IsoPageSupport.h"

#include "TestMain.h"

#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoDiagService.h"
#include "diagnostics/iso/ui/IsoControlPages.h"
#include "diagnostics/iso/ui/IsoEventPage.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

// The lists of the service INI files: each stored value below has its line.
const QByteArray kFirstIni = "[ISO10-DiagnosticSessionType]\n01=01:Default\n03=03:Extended\n"
                             "[ISO11-ResetType]\n01=01:Hard\n03=03:Soft\n"
                             "[SID27-SecurityAccessType]\n01=01:Request Seed\n04=04:Send Key\n"
                             "[SID28-ControlType]\n00=00:Enable Rx And Tx\n03=03:Disable Rx And Tx\n"
                             "[ISO85-DTCSetType]\n01=01:On\n02=02:Off\n";
const QByteArray kSecondIni = "[ISO31-RoutineControlType]\n01=01:Start\n03=03:Results\n"
                              "[ISO83-TimingParameterAccessType]\n01=01:Read Extended\n03=03:Read Current\n"
                              "[ISO86-StorageState]\n0=0:Do not store\n1=1:Store\n"
                              "[ISO86-ParameterDefinition]\n01=01:On DTC change\n05=05:On change of data\n"
                              "[ISO86-EventWindowTime]\n02=02:Infinite\n08=08:Eight\n"
                              "[ISO87-LinkControlType]\n01=01:Fixed\n02=02:Specific\n"
                              "[ISO87-BaudRateIdentifier]\n01=01:PC 9600\n10=10:CAN 125k\n";

// The stored configuration: each field away from its default, the tester-present boxes ticked and the
// response-required boxes cleared.
const QByteArray kStored =
    "[ISOClearDiagnosticInformation]\nTesterPresent=1\nGroupOfDTCHighByte=12\nGroupOfDTCMidByte=34\n"
    "GroupOfDTCLowByte=56\n"
    "[ISODiagnosticSessionControl]\nTesterPresent=1\nResponceRequired=0\nDiagnosticSessionType=03\n"
    "[ISOECUReset]\nTesterPresent=1\nResponceRequired=0\nResetType=03\n"
    "[ISOReadDataByIdentifier]\nTesterPresent=1\nRecordData=F1 90 F1 87\n"
    "[ISOReadMemoryByAddress]\nTesterPresent=1\nAddressAndLengthFormatIdentifier=24\nMemoryAddress=12 34 56 78\n"
    "MemorySize=05 06\n"
    "[ISOSecurityAccess]\nTesterPresent=1\nResponceRequired=0\nSecurityAccessType=04\nSecurityAccessData=AB CD\n"
    "[ISOCommunicationControl]\nTesterPresent=1\nResponceRequired=0\nControlType=03\n"
    "[ISOWriteDataById]\nTesterPresent=1\nRecordDataHighByte=F1\nRecordDataLowByte=90\nData=01 02 03\nDataType=02\n"
    "[ISORoutineControl]\nTesterPresent=1\nResponceRequired=0\nRoutineControlType=03\nRoutineIdHB=AB\n"
    "RoutineIdLB=CD\nRoutineControlOptionRecord=11 22\n"
    "[ISORequestTransferExit]\nTesterPresent=1\nTransferRequestParameterRecord=77 88\n"
    "[ISOAccessTimingParameter]\nTesterPresent=1\nResponceRequired=0\nTimingParameterAccessType=03\n"
    "TimingParameterRequestRecord=09\n"
    "[ISOSecuredDataTransmission]\nTesterPresent=1\nSecDataRespRecord=01 02\n"
    "[ISOControlDTCSetting]\nTesterPresent=1\nResponceRequired=0\nDTCSettingType=02\nDTCSettingCtlOptRec=AA BB\n"
    "[ISOResponceOnEvent]\nTesterPresent=1\nStorageState=1\nParameterDefinition=05\nEventWindowTime=08\n"
    "EventTypeRecord=01 02\nServiceToRespondToRecord=22 F1 90\n"
    "[ISOLinkControl]\nTesterPresent=1\nResponceRequired=0\nLinkControlType=02\nBaudRateIdentifier=10\n"
    "BaudRateHighByte=07\nBaudRateMiddleByte=A1\nBaudRateLowByte=20\n";

class IsoPagesStoredRecordTest : public diag_test::IsoPageTest {
protected:
    // Every ISO 14229 service's configuration written into one file; the requests by service id.
    std::map<uint8_t, Bytes> SaveAll(const QString &name)
    {
        std::map<uint8_t, Bytes> requests;
        const QString path = FilePath(name);
        ForEachDiagService([&](CCanDiagServs *s) {
            if (auto *iso = dynamic_cast<CIsoDiagService *>(s)) {
                iso->SaveConfig(path);
                requests[iso->Info().sid] = iso->m_abPhysReqBytes;
            }
        });
        return requests;
    }
    void LoadAll(const QString &path)
    {
        ForEachDiagService([&](CCanDiagServs *s) {
            if (auto *iso = dynamic_cast<CIsoDiagService *>(s))
                iso->LoadConfig(path);
        });
    }
};

} // namespace

TEST_F(IsoPagesStoredRecordTest, OkWithoutAnEditStoresEveryServiceAsItWasStored)
{
    Remake(kFirstIni, kSecondIni);
    LoadAll(Cfg(kStored, "stored.cfg"));
    const std::map<uint8_t, Bytes> before = SaveAll(QStringLiteral("before.cfg"));
    EXPECT_EQ(before.at(0x87), (Bytes{0x87, 0x82, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(before.at(0x86), (Bytes{0x86, 0x45, 0x08, 0x01, 0x02, 0x22, 0xF1, 0x90}));
    EXPECT_EQ(before.at(0x31), (Bytes{0x31, 0x83, 0xAB, 0xCD, 0x11, 0x22}));
    EXPECT_EQ(before.at(0x2E), (Bytes{0x2E, 0xF1, 0x90, 0x01, 0x02, 0x03}));
    EXPECT_EQ(CfgValue("ISOReadMemoryByAddress", "MemoryAddress", "before.cfg"), QStringLiteral("12 34 56 78"));

    // What a few of the pages show.
    auto *link = PageOf<CISODiagSID87DLG>("87 - ");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_cbLinkType->currentText(), QStringLiteral("02:Specific"));
    EXPECT_EQ(link->m_cbBaudRate->currentText(), QStringLiteral("10:CAN 125k"));
    EXPECT_EQ(link->m_edRateHigh->text(), QStringLiteral("07"));
    EXPECT_EQ(link->m_edRateMiddle->text(), QStringLiteral("A1"));
    EXPECT_EQ(link->m_edRateLow->text(), QStringLiteral("20"));
    auto *event = PageOf<CISODiagSID86DLG>("86 - ");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->m_cbStorageState->currentText(), QStringLiteral("1:Store"));
    EXPECT_EQ(event->m_cbParameterDefinition->currentText(), QStringLiteral("05:On change of data"));
    EXPECT_EQ(event->m_cbEventWindowTime->currentText(), QStringLiteral("08:Eight"));
    EXPECT_EQ(event->m_edEventTypeRecord->toPlainText(), QStringLiteral("01 02"));
    EXPECT_EQ(event->m_edServiceToRespondToRecord->toPlainText(), QStringLiteral("22 F1 90"));

    dlg->m_btnOk->click();
    ASSERT_FALSE(dlg->isVisible()) << testing_support::Messages().LastText().toStdString() << " at row "
                                   << dlg->m_lbServices->currentRow();
    const std::map<uint8_t, Bytes> after = SaveAll(QStringLiteral("after.cfg"));
    for (const auto &[sid, bytes] : before)
        EXPECT_EQ(after.at(sid), bytes) << std::hex << int(sid);
    EXPECT_EQ(ReadCfg("after.cfg"), ReadCfg("before.cfg"));
}
