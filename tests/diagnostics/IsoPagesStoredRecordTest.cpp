// The ISO 14229 list of the setup dialog opened on a stored configuration whose every field is away from its
// default: the pages show the stored values, and OK without an edit stores every service's configuration and
// request as they were.
#include "IsoPageSupport.h"

#include "TestMain.h"

#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoDiagService.h"
#include "diagnostics/iso/ui/IsoControlPages.h"
#include "diagnostics/iso/ui/IsoDefineIdPage.h"
#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "diagnostics/iso/ui/IsoEventPage.h"
#include "diagnostics/iso/ui/IsoMemoryPages.h"
#include "diagnostics/iso/ui/IsoPeriodicPage.h"
#include "diagnostics/iso/ui/IsoTransferPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

// The lists of the service INI files: each stored value below has its line.
const QByteArray kFirstIni = "[ISO10-DiagnosticSessionType]\n01=01:Default\n03=03:Extended\n"
                             "[ISO11-ResetType]\n01=01:Hard\n03=03:Soft\n"
                             "[SID27-SecurityAccessType]\n01=01:Request Seed\n04=04:Send Key\n"
                             "[SID28-ControlType]\n00=00:Enable Rx And Tx\n03=03:Disable Rx And Tx\n"
                             "[ISO85-DTCSetType]\n01=01:On\n02=02:Off\n"
                             "[SID2A-TransmissionMode]\n01=01:Slow\n03=03:Fast\n";
const QByteArray kSecondIni =
    "[ISO31-RoutineControlType]\n01=01:Start\n03=03:Results\n"
    "[ISO83-TimingParameterAccessType]\n01=01:Read Extended\n03=03:Read Current\n"
    "[ISO86-StorageState]\n0=0:Do not store\n1=1:Store\n"
    "[ISO86-ParameterDefinition]\n01=01:On DTC change\n05=05:On change of data\n"
    "[ISO86-EventWindowTime]\n02=02:Infinite\n08=08:Eight\n"
    "[ISO87-LinkControlType]\n01=01:Fixed\n02=02:Specific\n"
    "[ISO87-BaudRateIdentifier]\n01=01:PC 9600\n10=10:CAN 125k\n"
    "[ISO19-SubFunction]\n01=01:Number By Status Mask\n02=02:By Status Mask\n"
    "04=04:Snapshot By DTC\n"
    "[ISOReadDTCInformation]\nSubFunctionCount02=1\nSubFunctionParameterName0200=Status Mask\n"
    "SubFunctionParameterValue0200=FF\nSubFunctionCount04=2\n"
    "SubFunctionParameterName0400=Mask Record\nSubFunctionParameterValue0400=00\n"
    "SubFunctionParameterName0401=Record Number\nSubFunctionParameterValue0401=FF\n"
    "[ISO2C-DefineByIdentifier]\n01=01:By Identifier\n02=02:By Memory Address\n03=03:Clear\n";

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
    "BaudRateHighByte=07\nBaudRateMiddleByte=A1\nBaudRateLowByte=20\n"
    "[ISOReadDTCInformation]\nTesterPresent=1\nResponceRequired=0\nSubFunction=02\n"
    "SubFunctionParameterValue0200=2B\nSubFunctionParameterValue0400=12\nSubFunctionParameterValue0401=05\n"
    "[ISOReadDataByPeriodicId]\nTesterPresent=1\nTransmissionMode=03\nPeriodicRecordDataId=E1 E2\nResponceType=2\n"
    "[ISODynamicallyDefineDataIdentifier]\nTesterPresent=1\nDefineByIdentifier=02\nDynamicallyDefinedDataId=F300\n"
    "CountSubFunction01=1\nSUB01_SourceData0=F190\nSUB01_Position0=2\nSUB01_MemorySize0=4\n"
    "SUB02_MemorySizeLength=2\nSUB02_MemoryAddressLength=4\nCountSubFunction02=1\n"
    "SUB02_MemoryAddress0=12 34 56 78\nSUB02_MemorySize0=00 10\n"
    "[ISOInputOutputControlByIdentifier]\nTesterPresent=1\nListCount=2\nInputOutputId0=F1A0\n"
    "ControlOptionRecord0=03 01\nControlEnableMaskRecord0=80\nInputOutputId1=F1A1\nControlOptionRecord1=03 02\n"
    "ControlEnableMaskRecord1=40\n"
    "[ISORequestDownload]\nTesterPresent=1\nDataFormatIdentifier=11\nMemoryAddressLength=4\nMemorySizeLength=2\n"
    "MemoryAddress=00 01 02 03\nMemorySize=04 00\n"
    "[ISORequestUpload]\nTesterPresent=1\nDataFormatIdentifier=22\nMemoryAddressLength=3\nMemorySizeLength=1\n"
    "MemoryAddress=0A 0B 0C\nMemorySize=FF\n"
    "[ISOTransferData]\nTesterPresent=1\nBlockSequenceCounter=05\nParameterRecord=DE AD BE EF\n"
    "[ISOWriteMemoryByAddress]\nTesterPresent=1\nMemoryAddressLength=2\nMemorySizeLength=1\nMemoryAddress=20 00\n"
    "MemorySize=03\nData=01 02 03\n";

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
    EXPECT_EQ(before.at(0x19), (Bytes{0x19, 0x82, 0x2B}));
    EXPECT_EQ(before.at(0x2A), (Bytes{0x2A, 0x03, 0xE1, 0xE2}));
    EXPECT_EQ(before.at(0x2C), (Bytes{0x2C, 0x02, 0xF3, 0x00, 0x24, 0x12, 0x34, 0x56, 0x78, 0x00, 0x10}));
    EXPECT_EQ(before.at(0x2F), (Bytes{0x2F, 0xF1, 0xA0, 0x03, 0x01, 0x80, 0xF1, 0xA1, 0x03, 0x02, 0x40}));
    EXPECT_EQ(before.at(0x34), (Bytes{0x34, 0x11, 0x24, 0x00, 0x01, 0x02, 0x03, 0x04, 0x00}));
    EXPECT_EQ(before.at(0x35), (Bytes{0x35, 0x22, 0x13, 0x0A, 0x0B, 0x0C, 0xFF}));
    EXPECT_EQ(before.at(0x36), (Bytes{0x36, 0x05, 0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(before.at(0x3D), (Bytes{0x3D, 0x12, 0x20, 0x00, 0x03, 0x01, 0x02, 0x03}));
    EXPECT_EQ(CfgValue("ISOReadMemoryByAddress", "MemoryAddress", "before.cfg"), QStringLiteral("12 34 56 78"));
    EXPECT_EQ(CfgValue("ISOReadDTCInformation", "SubFunctionParameterValue0401", "before.cfg"), QStringLiteral("05"));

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

    auto *dtc = PageOf<CISODiagSID19DLG>("19 - ");
    ASSERT_NE(dtc, nullptr);
    EXPECT_FALSE(dtc->m_chkResponseRequired->isChecked());
    EXPECT_TRUE(dtc->m_chkTesterPresent->isChecked());
    EXPECT_EQ(dtc->m_cbSubFunction->currentText(), QStringLiteral("02:By Status Mask"));
    EXPECT_EQ(dtc->m_astParameter[0]->text(), QStringLiteral("Status Mask"));
    EXPECT_EQ(dtc->m_aedParameter[0]->text(), QStringLiteral("2B"));
    EXPECT_TRUE(dtc->m_aedParameter[1]->isHidden());

    auto *periodic = PageOf<CISODiagSID2ADLG>("2A - ");
    ASSERT_NE(periodic, nullptr);
    EXPECT_EQ(periodic->m_cbTransmissionMode->currentText(), QStringLiteral("03:Fast"));
    EXPECT_EQ(periodic->m_edPeriodicRecordDataId->toPlainText(), QStringLiteral("E1 E2"));
    EXPECT_FALSE(periodic->m_rbType1->isChecked());
    EXPECT_TRUE(periodic->m_rbType2->isChecked());
    EXPECT_TRUE(periodic->m_chkTesterPresent->isChecked());

    auto *define = PageOf<CISODiagSID2CDLG>("2C - ");
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->m_cbSubFunction->currentText(), QStringLiteral("02:By Memory Address"));
    EXPECT_EQ(define->m_edDynamicDataId->text(), QStringLiteral("F300"));
    EXPECT_EQ(define->m_edMemorySizeLength->text(), QStringLiteral("2"));
    EXPECT_EQ(define->m_edMemoryAddressLength->text(), QStringLiteral("4"));
    ASSERT_EQ(define->m_lcIdRows->topLevelItemCount(), 1);
    const QTreeWidgetItem *idRow = define->m_lcIdRows->topLevelItem(0);
    EXPECT_EQ((QStringList{idRow->text(0), idRow->text(1), idRow->text(2)}), (QStringList{"F190", "2", "4"}));
    ASSERT_EQ(define->m_lcMemRows->topLevelItemCount(), 1);
    const QTreeWidgetItem *memRow = define->m_lcMemRows->topLevelItem(0);
    EXPECT_EQ((QStringList{memRow->text(0), memRow->text(1)}), (QStringList{"12 34 56 78", "00 10"}));
    EXPECT_TRUE(define->m_chkTesterPresent->isChecked());

    auto *io = PageOf<CISODiagSID2FDLG>("2F - ");
    ASSERT_NE(io, nullptr);
    ASSERT_EQ(io->m_lcEntries->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const QTreeWidgetItem *row = io->m_lcEntries->topLevelItem(i);
        EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2)}),
                  i == 0 ? (QStringList{"F1A0", "03 01", "80"}) : (QStringList{"F1A1", "03 02", "40"}));
    }
    EXPECT_TRUE(io->m_chkTesterPresent->isChecked());

    // The memory pages: the width lists, the boxes and the download and upload data format.
    const struct {
        const char *prefix;
        const char *format, *sizeWidth, *addressWidth, *size, *address, *data;
    } memoryPages[] = {
        {"34 - ", "11", "2", "4", "04 00", "00 01 02 03", nullptr},
        {"35 - ", "22", "1", "3", "FF", "0A 0B 0C", nullptr},
        {"3D - ", nullptr, "1", "2", "03", "20 00", "01 02 03"},
    };
    for (const auto &m : memoryPages) {
        SCOPED_TRACE(m.prefix);
        auto *page = PageOf<CIsoMemoryPage>(m.prefix);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_cbSizeLength->currentText(), QLatin1String(m.sizeWidth));
        EXPECT_EQ(page->m_cbAddressLength->currentText(), QLatin1String(m.addressWidth));
        EXPECT_EQ(page->m_edMemorySize->toPlainText(), QLatin1String(m.size));
        EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QLatin1String(m.address));
        EXPECT_TRUE(page->m_chkTesterPresent->isChecked());
        if (m.format != nullptr) {
            auto *transfer = dynamic_cast<CIsoTransferRequestPage *>(page);
            ASSERT_NE(transfer, nullptr);
            EXPECT_EQ(transfer->m_edDataFormatId->text(), QLatin1String(m.format));
        }
        if (m.data != nullptr) {
            auto *write = dynamic_cast<CISODiagSID3DDLG *>(page);
            ASSERT_NE(write, nullptr);
            EXPECT_EQ(write->m_edDataRecord->toPlainText(), QLatin1String(m.data));
        }
    }

    auto *transfer = PageOf<CISODiagSID36DLG>("36 - ");
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->m_edBlockSequenceCounter->text(), QStringLiteral("05"));
    EXPECT_EQ(transfer->m_edParameterRecord->toPlainText(), QStringLiteral("DE AD BE EF"));
    EXPECT_TRUE(transfer->m_chkTesterPresent->isChecked());

    dlg->m_btnOk->click();
    ASSERT_FALSE(dlg->isVisible()) << testing_support::Messages().LastText().toStdString() << " at row "
                                   << dlg->m_lbServices->currentRow();
    const std::map<uint8_t, Bytes> after = SaveAll(QStringLiteral("after.cfg"));
    for (const auto &[sid, bytes] : before)
        EXPECT_EQ(after.at(sid), bytes) << std::hex << int(sid);
    EXPECT_EQ(ReadCfg("after.cfg"), ReadCfg("before.cfg"));
}
