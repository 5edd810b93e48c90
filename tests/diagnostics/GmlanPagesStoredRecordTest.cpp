// Every GMLAN setup page with fields, opened on a stored configuration whose every field is away from its default:
// each field shows its own stored value, and the setup dialog's OK without an edit stores the same configuration
// and builds the same request.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/DefinePIDByAddressDlg.h"
#include "diagnostics/gmlan/ui/DeviceCtrlDlg.h"
#include "diagnostics/gmlan/ui/DynDefineMsgDlg.h"
#include "diagnostics/gmlan/ui/InitDiagOprnDlg.h"
#include "diagnostics/gmlan/ui/PrgmingModeDlg.h"
#include "diagnostics/gmlan/ui/ReadFailRecDtDlg.h"
#include "diagnostics/gmlan/ui/ReadMemByAddrDlg.h"
#include "diagnostics/gmlan/ui/RqstDownLdDlg.h"
#include "diagnostics/gmlan/ui/SecurityAccessDlg.h"
#include "diagnostics/gmlan/ui/TransDtDlg.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// What a field shows: a list's current entry, a box's check, an edit's text.
QString Shown(const QWidget *w)
{
    if (const auto *box = qobject_cast<const QComboBox *>(w))
        return box->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
    return QStringLiteral("?");
}

struct PageCase {
    const char *name;
    std::function<CGmlanDiagService *(CDiagGlobalsMgr *)> service;
    QStringList subFunctions; // the service INI's entries
    const char *section;      // the stored configuration
    std::function<CDiagSetupPage *()> make;
    std::vector<std::pair<const char *, const char *>> shown; // field object name, what it shows
    Bytes physical;
};

template <class Page> std::function<CDiagSetupPage *()> Maker()
{
    return [] { return new Page; };
}

class GmlanPagesStoredRecordTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        g_bHexEntryMode = 1;
        d->m_nProtocolMode = 0;
        d->m_nDiagChannel = 2;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bLoadResistance = 0;
    }
    static QByteArray ReadAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length)
    {
        return Bytes(v.begin(), v.begin() + std::min<size_t>(length, v.size()));
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

TEST_F(GmlanPagesStoredRecordTest, OkWithoutAnEditStoresTheShownConfigurationUnchanged)
{
    const PageCase cases[] = {
        {"$12",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pReadFailRecDt; },
         {"01:readFailureRecordIdentifiers", "02:readFailureRecordParameters"},
         "[ReadFailureRecordDataGM]\nTstrPrst=1\nDefaSubFunc=02:readFailureRecordParameters\nFailRecNo=3C\n"
         "DTCHighByte=12\nDTCLowByte=34\nDTCFailTypeByte=56\n",
         Maker<CReadFailRecDtDlg>(),
         {{"comboSubFunction", "02:readFailureRecordParameters"},
          {"editByte1", "3C"},
          {"editByte2", "12"},
          {"editByte3", "34"},
          {"editByte4", "56"},
          {"check2298", "checked"}},
         {0x12, 0x02, 0x3C, 0x12, 0x34, 0x56}},
        {"$23",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pReadMemByAddr; },
         {},
         "[ReadMemoryByAddressGM]\nTstrPrst=1\nMemAddrSize=3\nMemAddr1=1A\nMemAddr2=2B\nMemAddr3=3C\nMemAddr4=4D\n"
         "MemSize=1234\n",
         Maker<CReadMemByAddrDlg>(),
         {{"comboAddressSize", "3"},
          {"editAddress1", "1A"},
          {"editAddress2", "2B"},
          {"editAddress3", "3C"},
          {"editAddress4", "4D"},
          {"editSize", "1234"},
          {"check2298", "checked"}},
         {}},
        {"$AE",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pDeviceCtrl; },
         {},
         "[DeviceControlGM]\nTstrPrst=1\nCPIDNo=7C\nConfigNoCtrlBytes=3\nCtrlByte1=11\nCtrlByte2=22\nCtrlByte3=33\n"
         "CtrlByte4=44\nCtrlByte5=55\n",
         Maker<CDeviceCtrlDlg>(),
         {{"editCpid", "7C"},
          {"comboSize", "3"},
          {"editControl1", "11"},
          {"editControl2", "22"},
          {"editControl3", "33"},
          {"editControl4", "44"},
          {"editControl5", "55"},
          {"check2298", "checked"}},
         {0xAE, 0x7C, 0x11, 0x22, 0x33}},
        {"$34",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pRqstDownLd; },
         {},
         "[RequestDownloadGM]\nTstrPrst=1\nDtFmtId=5A\nMemAddrSize=3\nMemAddr1=1A\nMemAddr2=2B\nMemAddr3=3C\n"
         "MemAddr4=4D\n",
         Maker<CRqstDownLdDlg>(),
         {{"edit2309", "5A"},
          {"combo1970", "3"},
          {"edit2310", "1A"},
          {"edit2311", "2B"},
          {"edit1009", "3C"},
          {"edit2312", "4D"},
          {"check2298", "checked"}},
         {}},
        {"$27",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pSecurityAccess; },
         {"01:SPSrequestSeed", "02:SPSsendKey", "03:DevCtrlrequestSeed", "04:DevCtrlsendKey"},
         "[SecurityAccessGM]\nTstrPrst=1\nDefaSubFunc=04:DevCtrlsendKey\nKeyValue=BEEF\n",
         Maker<CSecurityAccessDlg>(),
         {{"combo2299", "04:DevCtrlsendKey"}, {"edit1011", "BEEF"}, {"check2298", "checked"}},
         {0x27, 0x04, 0xBE, 0xEF}},
        {"$A5",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pPrgmingMode; },
         {"01:requestProgrammingMode", "02:requestProgrammingMode_HighSpeed", "03:enableProgrammingMode"},
         "[ProgrammingModeGM]\nTstrPrst=1\nDefaSubFunc=02:requestProgrammingMode_HighSpeed\n",
         Maker<CPrgmingModeDlg>(),
         {{"combo2299", "02:requestProgrammingMode_HighSpeed"}, {"check2298", "checked"}},
         {0xA5, 0x02}},
        {"$10",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pInitDiagOprn; },
         {"02:DisableAllDTCs", "04:wakeUpLinks", "03:EnableDTCsDuringDevCntrl"},
         "[InitiateDiagnosticOperationGM]\nTstrPrst=1\nDefaSubFunc=04:wakeUpLinks\n",
         Maker<CInitDiagOprnDlg>(),
         {{"combo1006", "04:wakeUpLinks"}, {"check2298", "checked"}},
         {0x10, 0x04}},
        {"$2D",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pDefinePIDByAddress; },
         {},
         "[DefinePIDByAddressGM]\nTstrPrst=1\nMemAddrSize=3\nPIDHighByte=F1\nPIDLowByte=23\nMemAddr1=1A\n"
         "MemAddr2=2B\nMemAddr3=3C\nMemAddr4=4D\nMemSize=5\n",
         Maker<CDefinePIDByAddressDlg>(),
         {{"edit2874", "F1"},
          {"edit2875", "23"},
          {"combo2876", "3"},
          {"edit2302", "1A"},
          {"edit2303", "2B"},
          {"edit2304", "3C"},
          {"edit2305", "4D"},
          {"combo2877", "5"},
          {"check2298", "checked"}},
         {}},
        {"$2C",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pDynDefineMsg; },
         {},
         "[DynamicallyDefineMessageGM]\nTstrPrst=1\nDPID=F7\nConfigNoOfBytes=6\nDynData1=A1\nDynData2=A2\n"
         "DynData3=A3\nDynData4=A4\nDynData5=A5\nDynData6=A6\nDynData7=B7\nDynData14=BE\n",
         Maker<CDynDefineMsgDlg>(),
         {{"edit1003", "F7"},
          {"combo2308", "3"},
          {"edit1011", "A1"},
          {"edit1012", "A2"},
          {"edit1016", "A6"},
          {"edit1017", "00"}, // beyond the count: not part of the record
          {"edit1024", "00"},
          {"check2298", "checked"}},
         {}},
        {"$36",
         [](CDiagGlobalsMgr *g) -> CGmlanDiagService * { return g->m_pTransDt; },
         {"00:download", "80:downloadAndExecuteOrExecute"},
         "[TransferDataGM]\nTstrPrst=1\nDefaSubFunc=80:downloadAndExecuteOrExecute\nMemAddrSize=3\nMemAddr1=1A\n"
         "MemAddr2=2B\nMemAddr3=3C\nMemAddr4=4D\nBinFileName=flash image.bin\n",
         Maker<CTransDtDlg>(),
         {{"combo2313", "80:downloadAndExecuteOrExecute"},
          {"combo1970", "3"},
          {"edit2302", "1A"},
          {"edit2303", "2B"},
          {"edit2304", "3C"},
          {"edit2305", "4D"},
          {"edit2314", "flash image.bin"},
          {"check2298", "checked"}},
         {}},
    };
    int n = 0;
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        CGmlanDiagService *s = c.service(d);
        ASSERT_NE(s, nullptr);
        if (!c.subFunctions.isEmpty())
            s->m_astrSubFunctions = c.subFunctions;
        const QString stored = QStringLiteral("stored%1.cfg").arg(n);
        WriteFile(stored, c.section);
        platform::PrivateProfile::ClearCache();
        s->LoadConfig(FilePath(stored));
        ASSERT_EQ(s->m_bTesterPresent, 1u);
        const Bytes physical = Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength);
        if (!c.physical.empty()) {
            EXPECT_EQ(physical, c.physical);
        }
        const QString before = FilePath(QStringLiteral("before%1.cfg").arg(n));
        s->SaveConfig(before);

        std::unique_ptr<CDiagSetupPage> page(c.make());
        for (const auto &[name, text] : c.shown) {
            const QWidget *field = page->findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(field, nullptr) << name;
            EXPECT_EQ(Shown(field), QString::fromLatin1(text)) << name;
        }
        ASSERT_TRUE(page->StoreToService());
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), physical);
        EXPECT_EQ(s->m_PhysicalRequest.nChannel, 2u);
        EXPECT_EQ(s->m_bTesterPresent, 1u);
        const QString after = FilePath(QStringLiteral("after%1.cfg").arg(n));
        s->SaveConfig(after);
        EXPECT_EQ(ReadAll(after), ReadAll(before));
    }
}

} // namespace
