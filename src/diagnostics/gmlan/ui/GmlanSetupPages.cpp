#include "diagnostics/gmlan/ui/GmlanSetupPages.h"

#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/gmlan/ui/DefinePIDByAddressDlg.h"
#include "diagnostics/gmlan/ui/DeviceCtrlDlg.h"
#include "diagnostics/gmlan/ui/DynDefineMsgDlg.h"
#include "diagnostics/gmlan/ui/InitDiagOprnDlg.h"
#include "diagnostics/gmlan/ui/NoDiagSetup.h"
#include "diagnostics/gmlan/ui/PrgmingModeDlg.h"
#include "diagnostics/gmlan/ui/ReadDataByParameterIdentifierDlg.h"
#include "diagnostics/gmlan/ui/ReadDiagInfoDlg.h"
#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"
#include "diagnostics/gmlan/ui/ReadDtByPktIdDlg.h"
#include "diagnostics/gmlan/ui/ReadFailRecDtDlg.h"
#include "diagnostics/gmlan/ui/ReadMemByAddrDlg.h"
#include "diagnostics/gmlan/ui/RqstDownLdDlg.h"
#include "diagnostics/gmlan/ui/SecurityAccessDlg.h"
#include "diagnostics/gmlan/ui/TransDtDlg.h"
#include "diagnostics/gmlan/ui/WrtDtByIdDlg.h"

namespace {
// Rows of the GMLAN list.
constexpr int kInitDiagOprnRow = 9;  // "10 - InitiateDiagnosticOperation"
constexpr int kReadFailRecRow = 10;  // "12 - ReadFailureRecordData"
constexpr int kReadDtByIdRow = 11;   // "1A - ReadDataByIdentifier"
constexpr int kReadPidRow = 13;      // "22 - ReadDataByParameterIdentifier"
constexpr int kReadMemRow = 14;      // "23 - ReadMemoryByAddress"
constexpr int kSecurityAccessRow = 15; // "27 - SecurityAccess"
constexpr int kDynDefineMsgRow = 17; // "2C - DynamicallyDefineMessage"
constexpr int kDefinePidRow = 18;    // "2D - DefinePIDByAddress"
constexpr int kRqstDownLdRow = 19;   // "34 - RequestDownload"
constexpr int kTransDtRow = 20;      // "36 - TransferData"
constexpr int kWrtDtByIdRow = 21;    // "3B - WriteDataByIdentifier"
constexpr int kPrgmingModeRow = 23;  // "A5 - ProgrammingMode"
constexpr int kReadDiagInfoRow = 24; // "A9 - ReadDiagnosticInformation"
constexpr int kReadPktIdRow = 25;    // "AA - ReadDataByPacketIdentifier"
constexpr int kDeviceCtrlRow = 26;   // "AE - DeviceControl"
} // namespace

void RegisterGmlanSetupPages()
{
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        for (int row = 0; row < DiagServiceRowCount(list); ++row) {
            if (DiagNoSetupIndex(list, row) >= 0)
                SetDiagSetupPageMaker(list, row, [] { return new CNoDiagSetup; });
        }
    }
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kInitDiagOprnRow, [] { return new CInitDiagOprnDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kSecurityAccessRow, [] { return new CSecurityAccessDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kRqstDownLdRow, [] { return new CRqstDownLdDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kTransDtRow, [] { return new CTransDtDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kPrgmingModeRow, [] { return new CPrgmingModeDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kReadPidRow, [] { return new CReadDataByParameterIdentifierDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kReadMemRow, [] { return new CReadMemByAddrDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kDeviceCtrlRow, [] { return new CDeviceCtrlDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kReadDiagInfoRow, [] { return new CReadDiagInfoDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kReadFailRecRow, [] { return new CReadFailRecDtDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kReadDtByIdRow, [] { return new CReadDtByIdDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kWrtDtByIdRow, [] { return new CWrtDtByIdDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kDynDefineMsgRow, [] { return new CDynDefineMsgDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kDefinePidRow, [] { return new CDefinePIDByAddressDlg; });
    SetDiagSetupPageMaker(DiagServiceList::Gmlan, kReadPktIdRow, [] { return new CReadDtByPktIdDlg; });
}
