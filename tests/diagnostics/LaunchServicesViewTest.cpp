// The launch services view against the device simulator: its rows for each protocol mode and protocol, the
// addressing marks and what they give the service objects, Launch with the identifier registration before the
// send, the marks and column widths kept across a close, and the multi-response interval read at its opening.
#include "DiagTestSupport.h"

#include "PumpUntil.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagHotKeys.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/DiagUsdtRegistration.h"
#include "diagnostics/LaunchRows.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/LaunchServicesView.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "framework/ui/controls/DontResize.h"
#include "monitoring/HotKeys.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"
#include "platform/ui/HotKeySource.h"
#include "platform/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using diag_test::DiagDeviceTest;
using Ids = std::vector<uint32_t>;

// What a stand-in service was asked to send, with the addressing it had then.
struct Sent {
    // Compared by address alone, so a test can tell two services of the same kind apart and needs
    // no access to the object's content.
    const CCanDiagServs *service;
    uint32_t physical;
    bool operator==(const Sent &o) const { return service == o.service && physical == o.physical; }
};
// One log for all recording services, whatever their type, so it also shows the order of sends.
// SetUp empties it, and tests that launch several times clear it in between.
std::vector<Sent> s_sent;

// Stands in for a real service: it keeps the type, so that it fits into the globals' slot, but
// SendRequest writes to the log and does not call the base. A recorded launch therefore leaves
// neither a request node nor a frame.
template <class Service>
class SendRecording : public Service {
public:
    uint32_t SendRequest() override
    {
        // The addressing is copied at the moment of sending, so later presses or launches cannot
        // change what was recorded.
        s_sent.push_back({this, this->m_bPhysicalAddressing});
        return 1;
    }
};

// Online, diagnostic channel 2 enabled on a CAN card (device channel 2), the view's addressing link installed.
class LaunchViewTest : public DiagDeviceTest {
protected:
    void SetUp() override
    {
        DiagDeviceTest::SetUp();
        g_bOffline = 0;
        // Bit 1 of the mask stands for channel 2, as does index 1 of the card types below. The
        // registration tests change these two values to make the channel unusable.
        TheApp().m_nChannelMask = 0x2;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = 0x21;
        d->m_nActiveDiagChannel = 2;
        d->m_nDiagChannel = 2;
        s_sent.clear();
        platform::MessageService::SetResponder(&messages);
        RegisterLaunchServicesView();
    }
    void TearDown() override
    {
        // The view goes first: closing it can still send a request that waits for its timer, and
        // it saves its marks into the globals, so the device and the services must still exist.
        view.reset();
        platform::MessageService::SetResponder(nullptr);
        g_bOffline = 1;
        platform::TimerHost::Main().KillAllTimers();
        DiagDeviceTest::TearDown();
    }
    CLaunchServicesView *Open(uint8_t mode, const char *protocol)
    {
        // The previous view is closed before the mode and protocol change, so that what it does on
        // closing happens under its own settings. The returned pointer stays owned by the fixture
        // and ends with the next Open or Close.
        view.reset();
        d->m_nProtocolMode = mode;
        d->m_strDiagProtocol = QString::fromLatin1(protocol);
        view = std::make_unique<CLaunchServicesView>();
        view->resize(700, 600);
        view->show();
        return view.get();
    }
    void Close() { view.reset(); }
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *it = view->m_lcServices->item(row, column);
        // A missing cell reads as empty text, the same as a freshly filled unmarked cell. Tests
        // that need to know the row exists check the row count.
        return it != nullptr ? it->text() : QString();
    }
    void Click(int row, int column)
    {
        CDontResize *list = view->m_lcServices;
        const QModelIndex index = list->model()->index(row, column);
        // The cell is scrolled into sight first, because a row outside the viewport has no
        // position that a mouse click could hit.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    void Launch(int row)
    {
        // A negative row means a launch without a selection. The handler is called directly and
        // not through the button, so this works even while the button is disabled.
        if (row >= 0)
            view->m_lcServices->selectRow(row);
        else
            view->m_lcServices->clearSelection();
        view->OnLaunchService();
    }
    // Replaces the functional identifiers and makes the registration due again, so the next launch
    // on a CAN card sends one. Entries beyond the new count keep their old values; the count is
    // what limits the list.
    void SetFunctionalIds(const Ids &ids)
    {
        for (size_t i = 0; i < ids.size(); ++i)
            d->m_anFunctionalIds[i] = ids[i];
        d->m_nFunctionalIdCount = uint32_t(ids.size());
        ResetHotKeyUsdtRegistration();
    }
    std::vector<int> Requests() const
    {
        // Service identifiers in the order of the list, from its head. An empty result means that
        // no launch got as far as registering a request.
        std::vector<int> out;
        for (DiagRequestNode *n = d->m_pRequestList->m_pHead; n != nullptr; n = n->pNext)
            out.push_back(n->nSid);
        return out;
    }
    // The parameters of every USDT registration command the simulator read.
    std::vector<std::vector<uint8_t>> RegistrationParams()
    {
        Settle();
        std::vector<std::vector<uint8_t>> out;
        // Commands with fewer than four parameter bytes are skipped, since callers read the mode,
        // the padding, the channel and the identifier count from the first four without checking.
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeCommand && m.header.dst == 0x22 && m.params.size() >= 4)
                out.emplace_back(m.params.begin(), m.params.end());
        return out;
    }
    // Puts a recording service into a slot of the globals and returns it as the base pointer that
    // the log stores. The slot is passed by reference because the pointer in the globals itself
    // has to change.
    template <class Service>
    CCanDiagServs *Record(Service *&slot)
    {
        auto r = std::make_unique<SendRecording<Service>>();
        slot = r.get();
        CCanDiagServs *base = r.get();
        m_owned.push_back(std::move(r));
        return base;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    std::unique_ptr<CLaunchServicesView> view;
    platform::ScriptedResponder messages;
    // Keeps the recording services alive until the fixture is destroyed. TearDown has closed the
    // view by then, so a request sent on closing still finds its object.
    std::vector<std::unique_ptr<CCanDiagServs>> m_owned;
};

} // namespace

TEST_F(LaunchViewTest, RowsAndMarksOfEachModeAndProtocol)
{
    // The cases without rows matter too: GMLAN mode has no list for CAN - EXT, and the 1H protocol
    // has none in either mode. CAN lists start out physical and J1850 lists functional.
    struct Case {
        uint8_t mode;
        const char *protocol;
        int rows;
        bool physical;
    } cases[] = {
        {0, "CAN - STD", 27, true},          {1, "CAN - STD", 34, true},          {1, "CAN - EXT", 34, true},
        {0, "J1850 - 3H (PWM)", 10, false},  {1, "J1850 - 3H (VPWM)", 10, false}, {0, "CAN - EXT", 0, true},
        {0, "J1850 - 1H (VPWM)", 0, true},   {1, "J1850 - 1H (VPWM)", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        SCOPED_TRACE(int(c.mode));
        // Every service starts with the addressing the rows do not show.
        for (int row = 0; row < 34; ++row)
            for (uint8_t mode : {0, 1})
                for (const char *p : {"CAN - STD", "J1850 - 3H (PWM)"})
                    SetLaunchRowAddressing(mode, QString::fromLatin1(p), row, !c.physical);
        Close();
        d->m_bLaunchMarksValid = 0; // the fresh marks, not those of the view just closed
        Open(c.mode, c.protocol);
        ASSERT_EQ(view->m_lcServices->rowCount(), c.rows);
        for (int row = 0; row < c.rows; ++row) {
            EXPECT_EQ(Cell(row, 3), c.physical ? "X" : "") << row;
            EXPECT_EQ(Cell(row, 4), c.physical ? "" : "X") << row;
            // What a row shows is what Launch sends (the GMLAN services too).
            for (CCanDiagServs *s : LaunchRowServiceObjects(c.mode, QString::fromLatin1(c.protocol), row))
                EXPECT_EQ(s->m_bPhysicalAddressing, c.physical ? 1u : 0u) << row;
        }
        // Each column's alignment, its title's and every row's: the key right, ID and name left, the marks centred.
        const Qt::Alignment across[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                        Qt::AlignHCenter};
        for (int col = 0; col < 5; ++col) {
            // The vertical part of the alignment is masked off, so the comparison concerns left,
            // right and centre alone.
            const auto Across = [](const QTableWidgetItem *it) {
                return Qt::Alignment(it->textAlignment()) & Qt::AlignHorizontal_Mask;
            };
            EXPECT_EQ(Across(view->m_lcServices->horizontalHeaderItem(col)), across[col]) << col;
            for (int row = 0; row < c.rows; ++row)
                EXPECT_EQ(Across(view->m_lcServices->item(row, col)), across[col]) << row << " " << col;
        }
    }
    // The columns: titles, the given widths of the globals fitted to the font, every title whole.
    const char *titles[] = {"Hot Key", "ID", "Name", "Physical", "Functional"};
    const int widths[] = {20, 30, 225, 40, 40};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(view->m_lcServices->horizontalHeaderItem(c)->text(), titles[c]);
        // The given widths are a lower limit and not the final value: each column must also be
        // wide enough for its title in the font in use, so a width like 20 can come out larger.
        EXPECT_EQ(view->m_lcServices->columnWidth(c),
                  framework::FittedColumnWidth(view->m_lcServices, c, {widths[c], {}}));
        EXPECT_GE(view->m_lcServices->columnWidth(c), framework::HeaderTextWidth(view->m_lcServices, c)) << c;
        EXPECT_GE(view->m_lcServices->columnWidth(c), widths[c]) << c;
    }
    // The flag follows the life of the view: set once it is open and cleared when it is destroyed.
    // Hot keys are meant to work while it is set.
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLaunchServicesViewOpen, 1u);
    Close();
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLaunchServicesViewOpen, 0u);
}

TEST_F(LaunchViewTest, RowTexts)
{
    // The same row differs by list: row 3 has key A in GMLAN mode and 4 in ISO mode, and row 4 is
    // 06 on CAN but 05 on J1850. The trailing blank in some names is part of the text and is
    // compared too.
    struct Case {
        uint8_t mode;
        const char *protocol;
        int row;
        const char *hotKey, *id, *name;
    } cases[] = {
        {0, "CAN - STD", 0, "1", "01", "RequestCurrentPowertrainDiagnosticData"},
        {0, "CAN - STD", 3, "A", "04", "ClearDiagnosticInformation"},
        {0, "CAN - STD", 4, "6", "06", "RequestOn-boardMonitoringTestResultsForSpecificMonitoredSystem "},
        {0, "CAN - STD", 8, "0", "0A",
         "RequestEmission-RelatedDiagnosticTroubleCodesWithPermanentStatusAfterAClear/"
         "ResetEmission-RelatedDiagnosticInformationService"},
        {0, "CAN - STD", 13, "S", "22", "ReadDataByParameterIdentifier"},
        {0, "CAN - STD", 18, "T", "2D", "DefinePIDByAddress"},
        {0, "CAN - STD", 22, "R", "A2", "ReportProgrammedState"},
        {0, "CAN - STD", 26, "O", "AE", "DeviceControl"},
        {1, "CAN - STD", 3, "4", "04", "Clear/reset emission-related diagnostic information"},
        {1, "CAN - EXT", 11, "C", "14", "ClearDiagnosticInformation"},
        {1, "CAN - STD", 13, "E", "22", "ReadDataByIdentifier"},
        {1, "CAN - STD", 24, "Q", "35", "RequestUpload"},
        {1, "CAN - STD", 28, "U", "3E", "TesterPresent"},
        {1, "CAN - STD", 33, "Z", "87", "LinkControl"},
        {0, "J1850 - 3H (PWM)", 4, "5", "05", "Request oxygen sensor monitoring test results"},
        {1, "J1850 - 3H (VPWM)", 5, "6", "06", "RequestOn-boardMonitoringTestResultsForSpecificMonitoredSystem "},
        {1, "J1850 - 3H (VPWM)", 9, "0", "0A",
         "RequestEmission-RelatedDiagnosticTroubleCodesWithPermanentStatusAfterAClear/"
         "ResetEmission-RelatedDiagnosticInformationService"},
    };
    for (const Case &c : cases) {
        Open(c.mode, c.protocol);
        EXPECT_EQ(Cell(c.row, 0), c.hotKey) << c.protocol << " " << c.row;
        EXPECT_EQ(Cell(c.row, 1), c.id) << c.protocol << " " << c.row;
        EXPECT_EQ(Cell(c.row, 2), c.name) << c.protocol << " " << c.row;
    }
}

TEST_F(LaunchViewTest, APressSetsTheRowsMarkAndItsService)
{
    Open(0, "CAN - STD");
    // Row 9 is the row pressed below. Taking the service from the lookup that names what Launch
    // sends ties the mark to that very object.
    CCanDiagServs *init = LaunchRowSentService(0, "CAN - STD", 9);
    struct Case {
        int column;
        const char *physicalCell, *functionalCell;
        uint32_t physical;
    } cases[] = {
        {4, "", "X", 0}, // Functional
        {1, "", "X", 0}, // another cell keeps the row's mark
        {3, "X", "", 1}, // Physical
        {2, "X", "", 1},
    };
    for (const Case &c : cases) {
        // Set to the opposite first, so that the press has to write the value even where the row's
        // mark stays the same.
        d->m_bLaunchPhysical = 1 - c.physical;
        Click(9, c.column);
        EXPECT_EQ(Cell(9, 3), c.physicalCell) << c.column;
        EXPECT_EQ(Cell(9, 4), c.functionalCell) << c.column;
        EXPECT_EQ(d->m_bLaunchPhysical, c.physical) << c.column;
        EXPECT_EQ(init->m_bPhysicalAddressing, c.physical) << c.column;
    }
    // Row 3 names both clear services; on a J1850 protocol in GMLAN mode row 4 is mode 05.
    Click(3, 4);
    EXPECT_EQ(d->m_pClearDiagInfo->m_bPhysicalAddressing, 0u);
    EXPECT_EQ(d->m_pISODiagSID4->m_bPhysicalAddressing, 0u);
    Open(0, "J1850 - 3H (PWM)");
    Click(4, 3);
    EXPECT_EQ(d->m_pJ1850DiagSID5->m_bPhysicalAddressing, 1u);
    EXPECT_EQ(d->m_pISODiagSID6->m_bPhysicalAddressing, 0u);
}

TEST_F(LaunchViewTest, GmlanRowThreeSendsTheClearOfTheExtendedAddressing)
{
    const CCanDiagServs *gmlan = Record(d->m_pClearDiagInfo);
    const CCanDiagServs *obd = Record(d->m_pISODiagSID4);
    // One row, two possible services: with the setup flag at 1 the GMLAN clear is sent, with 0 the
    // OBD one. Exactly one of them goes out, physically addressed as the fresh row is marked.
    for (uint32_t ext : {1u, 0u}) {
        s_sent.clear();
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = ext;
        Open(0, "CAN - STD");
        Launch(3);
        EXPECT_EQ(s_sent, (std::vector<Sent>{{ext != 0 ? gmlan : obd, 1}})) << ext;
    }
}

TEST_F(LaunchViewTest, RestoredMarksSetTheirServices)
{
    Open(0, "CAN - STD");
    Click(9, 4);
    Click(3, 4);
    // Set to functional so that the reset to physical at the next opening shows at the end of the
    // test.
    d->m_bLaunchPhysical = 0;
    Close();
    EXPECT_EQ(d->m_bLaunchMarksValid, 1u);
    // The saved array holds 1 for a physical row and 0 for a functional one. Row 8 was not pressed
    // and keeps its physical mark.
    EXPECT_EQ(d->m_abLaunchRowMarked[9], 0u);
    EXPECT_EQ(d->m_abLaunchRowMarked[8], 1u);
    d->m_strLaunchText = QStringLiteral("CAN - STD");
    // The services are turned back to physical while no view is open. The zeros expected later can
    // then come from the restored marks alone.
    for (CCanDiagServs *s : {static_cast<CCanDiagServs *>(d->m_pInitDiagOprn),
                             static_cast<CCanDiagServs *>(d->m_pClearDiagInfo),
                             static_cast<CCanDiagServs *>(d->m_pISODiagSID4)})
        s->m_bPhysicalAddressing = 1;
    Open(0, "CAN - STD");
    // A restored row has a single blank in its unmarked cell, where a freshly filled row has empty
    // text. This difference is how the tests can tell a restored list from a new one.
    EXPECT_EQ(Cell(9, 3), " ");
    EXPECT_EQ(Cell(9, 4), "X");
    EXPECT_EQ(Cell(8, 3), "X");
    EXPECT_EQ(Cell(8, 4), " ");
    EXPECT_EQ(d->m_pInitDiagOprn->m_bPhysicalAddressing, 0u);
    EXPECT_EQ(d->m_pClearDiagInfo->m_bPhysicalAddressing, 0u);
    EXPECT_EQ(d->m_pISODiagSID4->m_bPhysicalAddressing, 0u);
    EXPECT_EQ(d->m_pReadFailRecDt->m_bPhysicalAddressing, 1u);
    // The opening resets the last chosen addressing whatever the marks show, and uses the marks once.
    EXPECT_EQ(d->m_bLaunchPhysical, 1u);
    EXPECT_EQ(d->m_bLaunchMarksValid, 0u);
}

TEST_F(LaunchViewTest, TheOpeningsAddressingOfTheIsoObjects)
{
    // GMLAN mode gives the ISO objects of the 34-row table physical addressing, but OBD mode 01 and the ISO
    // services 0x22 and 0x2C; ISO mode every one.
    struct Case {
        uint8_t mode;
        const char *protocol;
        uint32_t sid10, sid22, sid2C;
    } cases[] = {{0, "CAN - STD", 1, 0, 0}, {1, "CAN - EXT", 1, 1, 1}, {0, "J1850 - 3H (PWM)", 0, 0, 0}};
    for (const Case &c : cases) {
        // Starting from 0 means that a 1 afterwards was written by the opening, while a 0 says
        // that the object was not made physical.
        d->m_pISODiagSID10->m_bPhysicalAddressing = 0;
        d->m_pISODiagSID22->m_bPhysicalAddressing = 0;
        d->m_pISODiagSID2C->m_bPhysicalAddressing = 0;
        Open(c.mode, c.protocol);
        EXPECT_EQ(d->m_pISODiagSID10->m_bPhysicalAddressing, c.sid10) << c.protocol;
        EXPECT_EQ(d->m_pISODiagSID22->m_bPhysicalAddressing, c.sid22) << c.protocol;
        EXPECT_EQ(d->m_pISODiagSID2C->m_bPhysicalAddressing, c.sid2C) << c.protocol;
    }
}

TEST_F(LaunchViewTest, OfflineLaunchShowsTheMessageAndDoesNothing)
{
    Open(1, "CAN - STD");
    g_bOffline = 1;
    // A channel other than the active 2, so that an unchanged 7 shows that the launch stopped
    // before it took over the active channel. The two response flags are cleared even so, as that
    // happens ahead of the offline check.
    d->m_nDiagChannel = 7;
    d->m_bResponseSeen = 1;
    d->m_bFinalResponseSeen = 1;
    Launch(13);
    EXPECT_EQ(messages.Texts(), QStringList{"Tool is in offline."});
    EXPECT_TRUE(Registrations().empty());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(d->m_nDiagChannel, 7);
    EXPECT_EQ(d->m_bResponseSeen, 0u);
    EXPECT_EQ(d->m_bFinalResponseSeen, 0u);
}

TEST_F(LaunchViewTest, ADoubleClickLaunchesLikeTheButton)
{
    const CCanDiagServs *s22 = Record(d->m_pISODiagSID22);
    Open(1, "CAN - STD");
    Click(13, 2);
    EXPECT_TRUE(s_sent.empty()); // a press alone sends nothing
    // The signal is emitted directly, so this checks the connection from the list to the launch
    // and not Qt's own recognition of a double click.
    emit view->m_lcServices->cellDoubleClicked(13, 2);
    EXPECT_EQ(s_sent, (std::vector<Sent>{{s22, 1}}));
    EXPECT_EQ(view->m_nSelectedRow, 13);
    s_sent.clear();
    // The selection left by the double click is still there, so the button launches the same row
    // again.
    view->m_btnLaunch->click();
    EXPECT_EQ(s_sent, (std::vector<Sent>{{s22, 1}}));
}

TEST_F(LaunchViewTest, WithoutASelectionTheRegistrationAndChannelStillRun)
{
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    SetFunctionalIds({0x101});
    Open(1, "CAN - STD");
    // Three values that the launch must replace without a selected row: the channel goes from 7 to
    // the active 2, and the request's addressing follows the last chosen one, here functional.
    d->m_nDiagChannel = 7;
    d->m_bLaunchPhysical = 0;
    d->m_bPhysicalRequest = 1;
    Launch(-1);
    EXPECT_EQ(view->m_nSelectedRow, -1);
    ASSERT_EQ(Registrations().size(), 1u);
    EXPECT_EQ(Registrations()[0].ids, (Ids{0x101}));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(d->m_nDiagChannel, 2);
    EXPECT_EQ(d->m_bPhysicalRequest, 0u);
}

TEST_F(LaunchViewTest, TheRequestTakesTheAddressingOfItsOwnRow)
{
    const CCanDiagServs *s22 = Record(d->m_pISODiagSID22);
    const CCanDiagServs *s23 = Record(d->m_pISODiagSID23);
    Open(1, "CAN - STD");
    // From here on the last chosen addressing disagrees with the mark of row 14. A launch that
    // used the last choice instead of the row's own mark would send functionally.
    Click(13, 4); // the last chosen addressing becomes functional
    ASSERT_EQ(d->m_bLaunchPhysical, 0u);
    // A row selected without a press on it, marked physical, whose service was set otherwise meanwhile.
    d->m_pISODiagSID23->m_bPhysicalAddressing = 0;
    // selectRow changes the selection without a press, so row 14 has not updated the last choice.
    // The launch must set both the request's addressing and the service's from the mark.
    Launch(14);
    EXPECT_EQ(d->m_bPhysicalRequest, 1u);
    EXPECT_EQ(s_sent, (std::vector<Sent>{{s23, 1}}));
    // And the other way round: a functional row launched after a press on a physical one.
    s_sent.clear();
    Click(15, 3);
    ASSERT_EQ(d->m_bLaunchPhysical, 1u);
    d->m_pISODiagSID22->m_bPhysicalAddressing = 1;
    // Row 13 still carries the functional mark of the first press, although the last press was
    // physical and the service itself was set to physical just above.
    Launch(13);
    EXPECT_EQ(d->m_bPhysicalRequest, 0u);
    EXPECT_EQ(s_sent, (std::vector<Sent>{{s22, 0}}));
}

TEST_F(LaunchViewTest, TheFormsLayoutAndHelp)
{
    Open(1, "CAN - STD");
    EXPECT_EQ(view->m_lcServices->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->m_lcServices->selectionBehavior(), QAbstractItemView::SelectRows);
    view->resize(700, 600);
    // At 700 by 600 the positions are fixed: the button ends flush with the right edge of the list
    // and begins 20 pixels below it.
    const QRect list = view->m_lcServices->geometry();
    EXPECT_EQ(list.size(), QSize(660, 505));
    const QRect button = view->m_btnLaunch->geometry();
    EXPECT_EQ(button.left() + button.width(), list.left() + list.width());
    EXPECT_EQ(button.top(), list.top() + list.height() + 20);
    EXPECT_EQ(view->m_grpServices->size(), QSize(675, 525));
    // The form's own size: the list and the button at their places inside the group box.
    CLaunchServicesView fresh;
    EXPECT_EQ(fresh.size(), fresh.sizeHint());
    EXPECT_GT(fresh.m_lcServices->geometry().left(), fresh.m_grpServices->geometry().left());
    EXPECT_GT(fresh.m_btnLaunch->geometry().top(), fresh.m_grpServices->geometry().bottom());
    EXPECT_GT(fresh.m_btnLaunch->width(), fresh.m_btnLaunch->height());
    EXPECT_LT(fresh.m_lcServices->geometry().bottom(), fresh.m_grpServices->geometry().bottom());
    EXPECT_FALSE(view->OnHelpInfo());
}

// Opened in its frame, the view makes the frame fit the form, growing or shrinking it, so the form never needs scroll
// bars; a size the user gives the frame afterwards stays when the view is shown again.
TEST_F(LaunchViewTest, TheFrameFitsTheFormOnceAndThenKeepsTheUsersSize)
{
    d->m_nProtocolMode = 1;
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    QMdiArea area;
    area.resize(1400, 1000);
    area.show();
    // One start size smaller than the form and one larger, to see both the growing and the
    // shrinking.
    for (const QSize start : {QSize(260, 170), QSize(1100, 850)}) {
        SCOPED_TRACE(start.width());
        // addSubWindow hands the form to the frame, so deleting the frame at the end of the loop
        // deletes the form as well.
        auto *form = new CLaunchServicesView;
        const QSize formSize = form->sizeHint();
        QMdiSubWindow *frame = area.addSubWindow(form);
        frame->resize(start);
        frame->show();
        EXPECT_EQ(form->size(), formSize);
        // Guards the test itself: if the start size happened to fit, the comparison above would
        // prove no adjustment.
        EXPECT_NE(frame->size(), start);
        const QSize dragged = frame->size() + QSize(130, 90);
        frame->resize(dragged);
        // Taken after the drag and required to differ from the form's own size, so that a second
        // fitting on the next show would be noticed.
        const QSize inner = form->size();
        EXPECT_NE(inner, formSize);
        frame->hide();
        frame->show();
        EXPECT_EQ(frame->size(), dragged);
        EXPECT_EQ(form->size(), inner);
        delete frame;
    }
}

TEST_F(LaunchViewTest, TheTesterPresentRowSendsThroughItsOwnOperation)
{
    // Recording comes before tp is read from the slot. In the other order tp would point to the
    // replaced object and the settings below would miss the one that is launched.
    Record(d->m_pISODiagSID3E);
    CISODiagSID3E *tp = d->m_pISODiagSID3E;
    // The two channels differ on purpose. The request goes to the physical identifier 0x7E0 but on
    // channel 2, not on the 5 of the physical request.
    tp->m_FunctionalRequest.nChannel = 2;
    tp->m_PhysicalRequest.nChannel = 5;
    tp->m_PhysicalRequest.nId = 0x7E0;
    Open(1, "CAN - STD");
    sim->clearReceived();
    Launch(28);
    EXPECT_EQ(Requests(), (std::vector<int>{0x3E}));
    EXPECT_TRUE(s_sent.empty()); // not through its plain request operation
    EXPECT_EQ(d->m_pRequestList->GetLast()->nChannel, 2);
    const auto sent = UsdtData();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].deviceChannel, 2);
    EXPECT_EQ(sent[0].id, 0x7E0u);
}

TEST_F(LaunchViewTest, AListWithoutRowsSendsNothing)
{
    SetFunctionalIds({0x101});
    Open(0, "CAN - EXT");
    // With no row to select, the launch still runs its registration and then finds no service. The
    // lookup at the end returns null for a row number left over from another list.
    Launch(-1);
    // It still registers, as a row that is no OBD row.
    ASSERT_EQ(Registrations().size(), 1u);
    EXPECT_TRUE(Requests().empty());
    view->m_nSelectedRow = 5;
    EXPECT_EQ(LaunchRowSentService(0, "CAN - EXT", 5), nullptr);
}

TEST_F(LaunchViewTest, GmlanRegistrationsRemoveRepeatedIdentifiers)
{
    struct Case {
        Ids functional;
        Ids registered;
    } cases[] = {{{0x101, 0x101}, {0x101}}, {{0x241, 0x242, 0x241, 0x242, 0x241}, {0x241, 0x242}}};
    for (const Case &c : cases) {
        sim->clearReceived();
        // Index 2 is the active channel. Its mark is taken back so that the case starts on an
        // unregistered channel.
        d->m_abUsdtRegistered[2] = 0;
        SetFunctionalIds(c.functional);
        Open(0, "CAN - STD");
        Launch(9);
        const auto regs = Registrations();
        ASSERT_EQ(regs.size(), 1u);
        EXPECT_EQ(regs[0].action, 1);
        EXPECT_EQ(regs[0].deviceChannel, 2);
        EXPECT_EQ(regs[0].ids, c.registered);
        EXPECT_EQ(d->m_nFunctionalIdCount, uint32_t(c.registered.size()));
        Settle();
    }
}

TEST_F(LaunchViewTest, AnObdFormRequestStillWaitingGoesOutWhenTheViewCloses)
{
    const CCanDiagServs *obd1 = Record(d->m_pISODiagSID1);
    // The OBD form exists because 0x7DF is in the list beside another identifier. An OBD row then
    // registers without 0x7DF, and its request waits.
    SetFunctionalIds({0x101, 0x7DF});
    Open(0, "CAN - STD");
    s_sent.clear();
    Launch(0);
    EXPECT_TRUE(s_sent.empty());
    ASSERT_TRUE(view->Timers().IsTimerActive(CLaunchServicesView::kTimerObdFormWait));
    // Closed within the wait: the request is sent once, before the view goes.
    Close();
    // Exactly one entry: closing must send the waiting request, and its timer must not send it a
    // second time.
    EXPECT_EQ(s_sent, (std::vector<Sent>{{obd1, 1}}));
}

TEST_F(LaunchViewTest, TheObdFormWaitsWithoutBlockingAndEachFormRegistersOnce)
{
    const CCanDiagServs *obd1 = Record(d->m_pISODiagSID1);
    const CCanDiagServs *init = Record(d->m_pInitDiagOprn);
    SetFunctionalIds({0x101, 0x7DF});
    Open(0, "CAN - STD");
    Launch(0);
    // The request waits for its timer, and Launch with it.
    EXPECT_TRUE(s_sent.empty());
    // While the request waits the button is off, so a second launch cannot overtake it or replace
    // it. It comes back once the timer has fired.
    EXPECT_FALSE(view->m_btnLaunch->isEnabled());
    EXPECT_TRUE(view->Timers().IsTimerActive(CLaunchServicesView::kTimerObdFormWait));
    EXPECT_EQ(view->Timers().TimerInterval(CLaunchServicesView::kTimerObdFormWait), 200);
    auto regs = Registrations(); // the event loop runs meanwhile
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].ids, (Ids{0x101}));
    bool otherTimer = false;
    // A timer of the main window with no delay that ends itself when it fires. It can run only if
    // the event loop goes on turning, which a blocking wait would prevent.
    platform::TimerHost::Main().SetTimer(4711, 0, [&](unsigned id) {
        otherTimer = true;
        platform::TimerHost::Main().KillTimer(id);
    });
    ASSERT_TRUE(testing_support::PumpUntil([&] { return otherTimer; }, "a timer of the main window"));
    // The 200 ms may already have run out while events were pumped. Firing the timer only if it is
    // still active keeps the request from being sent twice.
    if (view->Timers().IsTimerActive(CLaunchServicesView::kTimerObdFormWait))
        view->Timers().Fire(CLaunchServicesView::kTimerObdFormWait);
    EXPECT_EQ(s_sent, (std::vector<Sent>{{obd1, 1}}));
    EXPECT_TRUE(view->m_btnLaunch->isEnabled());
    EXPECT_FALSE(view->Timers().IsTimerActive(CLaunchServicesView::kTimerObdFormWait));

    struct Step {
        int row;
        size_t registrations;
        Ids last;
    } steps[] = {{0, 1, {0x101}}, {9, 2, {0x101, 0x7DF}}, {9, 2, {0x101, 0x7DF}}};
    for (const Step &s : steps) {
        s_sent.clear();
        Settle();
        // Clearing the channel's mark before each launch shows that a form already sent is
        // remembered apart from it.
        d->m_abUsdtRegistered[2] = 0;
        Launch(s.row);
        // No registration of the OBD form, no wait: the request goes at once.
        EXPECT_EQ(s_sent.size(), 1u) << s.row;
        EXPECT_EQ(s_sent[0].service, s.row == 0 ? obd1 : init);
        regs = Registrations();
        ASSERT_EQ(regs.size(), s.registrations) << s.row;
        EXPECT_EQ(regs.back().ids, s.last) << s.row;
    }
    EXPECT_EQ(d->m_bUsdtRegWith7DF, 1u);
    EXPECT_EQ(d->m_bUsdtRegWithout7DF, 0u);
}

TEST_F(LaunchViewTest, IsoRegistrationByProtocolAndExtendedAddressing)
{
    d->m_nObdPhysicalReqId = 0x7E0;
    d->m_nUsdtRespId = 0x7E8;
    d->m_nUudtRespId = 0x5E8;
    struct Case {
        const char *protocol;
        uint32_t ext;
        int row;
        uint8_t mode;
        Ids ids;
        bool block;
        uint32_t word2;
    } cases[] = {
        {"CAN - STD", 0, 13, 1, {}, true, 0x7E8},
        {"CAN - STD", 1, 13, 1, {0x7DF, 0x101}, true, 0x7E8},
        {"CAN - STD", 1, 0, 1, {0x101}, true, 0x7E8}, // an OBD row leaves 0x7DF out
        {"CAN - EXT", 1, 13, 5, {0x7DF, 0x101}, false, 0xE007},
    };
    // Untouched default data to compare with, so that the test needs no copy of the identifier
    // blocks' values.
    const auto fresh = std::make_unique<CDiagGlobalsData>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        SCOPED_TRACE(c.row);
        Settle();
        sim->clearReceived();
        d->m_abUsdtRegistered[2] = 0;
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.ext;
        // The repeated 0x7DF is removed from the stored list as well, which is why the count below
        // is 2. Leaving it out for the OBD row concerns the registration alone and does not change
        // that count.
        SetFunctionalIds({0x7DF, 0x101, 0x7DF});
        Open(1, c.protocol);
        Launch(c.row);
        const auto regs = RegistrationParams();
        ASSERT_EQ(regs.size(), 1u);
        const std::vector<uint8_t> &p = regs[0];
        EXPECT_EQ(p[0], c.mode);
        EXPECT_EQ(p[1], d->m_nTstrPrstPadding);
        EXPECT_EQ(p[2], 2);
        ASSERT_EQ(p[3], c.ids.size());
        EXPECT_EQ(Registrations()[0].ids, c.ids);
        EXPECT_EQ(d->m_nFunctionalIdCount, c.ext != 0 ? 2u : 0u);
        // Four leading bytes are followed by four for each identifier, and the rest is the block.
        // With two identifiers it begins at byte 12, with none at byte 4.
        std::vector<uint8_t> block(p.begin() + 4 + 4 * long(c.ids.size()), p.end());
        if (c.block)
            EXPECT_EQ(block, (std::vector<uint8_t>{0, 0, 1, 0x78, 0, 0, 6, 0x80, 0, 0, 6, 0x88, 0, 0, 0, 0}));
        else
            EXPECT_TRUE(block.empty());
        // The further words go to their own record: the blocks a configuration file saves stay.
        EXPECT_EQ(d->m_anIsoUsdtRegWords[0], 1u);
        EXPECT_EQ(d->m_anIsoUsdtRegWords[1], 0x7E0u);
        EXPECT_EQ(d->m_anIsoUsdtRegWords[2], c.word2);
        EXPECT_EQ(d->m_anIsoUsdtRegWords[3], 0x5E8u);
        for (int row = 1; row < 6; ++row)
            for (int w = 0; w < 4; ++w)
                EXPECT_EQ(d->m_aIdBlock[row][w], fresh->m_aIdBlock[row][w]) << row << " " << w;
    }
}

TEST_F(LaunchViewTest, NoRegistrationOffAUsableCanChannelButTheSendGoes)
{
    struct Case {
        const char *what;
        uint32_t mask;
        uint8_t card;
    } cases[] = {{"channel not enabled", 0x1, 0x21}, {"digital card", 0x2, 0x73}, {"LIN card", 0x2, 0xB1}};
    // Row 9 stands for a different service in each mode, so the array is indexed by the mode: 0
    // for GMLAN and 1 for ISO.
    const CCanDiagServs *sent[] = {Record(d->m_pInitDiagOprn), Record(d->m_pISODiagSID10)};
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        for (const Case &c : cases) {
            s_sent.clear();
            SetFunctionalIds({0x101});
            TheApp().m_nChannelMask = c.mask;
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = c.card;
            // Reset so that a 2 afterwards must have been written by this launch and a 0 means
            // that it was not.
            d->m_nUsdtParam2 = 0;
            Open(mode, "CAN - STD");
            Launch(9);
            EXPECT_TRUE(Registrations().empty()) << c.what;
            EXPECT_EQ(s_sent, (std::vector<Sent>{{sent[mode], 1}})) << c.what;
            // The second registration parameter is 2 on an enabled channel, whatever its card.
            EXPECT_EQ(d->m_nUsdtParam2, c.mask == 0x2 ? 2 : 0) << c.what;
        }
    }
}

// Each GMLAN form on each card type: a CAN card registers at once; any other card registers nothing and leaves
// the registration owed, so the next launch on a CAN card sends it.
TEST_F(LaunchViewTest, GmlanRegistersOnEveryCanCardAndOwesItOffOne)
{
    struct Form {
        Ids functional;
        int row;
        Ids registered;
    } forms[] = {{{0x101}, 9, {0x101}}, {{0x101, 0x7DF}, 9, {0x101, 0x7DF}}, {{0x101, 0x7DF}, 0, {0x101}}};
    const uint8_t canCards[] = {0x21, 0x22, 0x23, 0x25, 0x26, 0x27, 0x28, 0x2D, 0x2F};
    const uint8_t otherCards[] = {0x20, 0x24, 0x29, 0x2C, 0x2E, 0x30, 0x73, 0xB1};
    Record(d->m_pISODiagSID1);
    Record(d->m_pInitDiagOprn);
    // A reference into the globals, so that a new card type applies to the next launch without
    // reopening the view.
    uint8_t &card = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1];
    // Launches once and returns the registrations of that launch alone, as the record is cleared
    // first. A waiting OBD request is fired at once, so that the next launch does not meet a
    // disabled button or an old timer.
    auto launchAndCount = [&](int row) {
        Settle();
        sim->clearReceived();
        d->m_abUsdtRegistered[2] = 0;
        Launch(row);
        if (view->Timers().IsTimerActive(CLaunchServicesView::kTimerObdFormWait))
            view->Timers().Fire(CLaunchServicesView::kTimerObdFormWait);
        return Registrations();
    };
    Open(0, "CAN - STD");
    for (const Form &f : forms) {
        SCOPED_TRACE(f.row);
        SCOPED_TRACE(f.functional.size());
        for (uint8_t c : canCards) {
            SCOPED_TRACE(int(c));
            SetFunctionalIds(f.functional);
            card = c;
            auto regs = launchAndCount(f.row);
            ASSERT_EQ(regs.size(), 1u);
            EXPECT_EQ(regs[0].ids, f.registered);
            EXPECT_TRUE(launchAndCount(f.row).empty()); // sent once per form
        }
        for (uint8_t c : otherCards) {
            SCOPED_TRACE(int(c));
            SetFunctionalIds(f.functional);
            card = c;
            // The card is changed without setting the identifiers again. The registration that
            // follows can therefore come just from the one still owed, not from a fresh reset.
            EXPECT_TRUE(launchAndCount(f.row).empty());
            card = 0x21;
            auto regs = launchAndCount(f.row);
            ASSERT_EQ(regs.size(), 1u);
            EXPECT_EQ(regs[0].ids, f.registered);
        }
    }
}

TEST_F(LaunchViewTest, AServiceKeyRegistersByTheSameRulesAndKeepsTheSavedBlocks)
{
    // Stands in for an open view: the service keys depend on this flag, and no view is created in
    // this test.
    CViewMgr::GetInstance()->m_bLaunchServicesViewOpen = 1;
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    d->m_nProtocolMode = 1;
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_nObdPhysicalReqId = 0x7E2;
    SetFunctionalIds({0x7DF, 0x101});
    const auto fresh = std::make_unique<CDiagGlobalsData>();
    // Key 1 is the first OBD row, so 0x7DF is left out as it is for a launch from that row.
    // Exchanging the bytes of 0x7E2 gives the 0xE207 checked below.
    OnHotKey("1", '1');
    const auto regs = Registrations();
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].action, 5);
    EXPECT_EQ(regs[0].ids, (Ids{0x101}));
    EXPECT_EQ(d->m_anIsoUsdtRegWords[2], 0xE207u);
    for (int row = 1; row < 6; ++row)
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(d->m_aIdBlock[row][w], fresh->m_aIdBlock[row][w]) << row << " " << w;
}

TEST_F(LaunchViewTest, MarksComeBackOnTheSameFamilyOnly)
{
    struct Case {
        const char *closedOn;   // the list the marks were saved from
        const char *launchText; // the protocol the setup dialog showed
        const char *openedOn;
        uint8_t openMode;
        const char *row1Physical; // column 3 of row 1 after the opening
        const char *row1Functional;
    } cases[] = {
        {"CAN - STD", "CAN - STD", "CAN - EXT", 1, " ", "X"},        // by row index, across the tables
        {"CAN - STD", "CAN - STD", "J1850 - 3H (PWM)", 1, "", "X"},  // dropped: the J1850 rows as filled
        {"J1850 - 3H (PWM)", "J1850 - 3H (PWM)", "CAN - STD", 1, "X", ""}, // dropped: the CAN rows as filled
        {"J1850 - 3H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", 0, " ", "X"}, // J1850: all functional
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openedOn);
        Open(0, c.closedOn);
        Click(0, 3);
        Click(1, 4);
        Click(2, 3);
        Close();
        // The comparison of families uses this text and not the protocol the marks were saved
        // under. It is therefore set before the next opening decides whether to restore them.
        d->m_strLaunchText = QString::fromLatin1(c.launchText);
        Open(c.openMode, c.openedOn);
        EXPECT_EQ(Cell(1, 3), c.row1Physical);
        EXPECT_EQ(Cell(1, 4), c.row1Functional);
        const bool j1850 = QString::fromLatin1(c.openedOn).startsWith("J1850");
        // Row 0 was pressed as physical. On CAN its functional cell is a blank if the marks were
        // restored and empty if they were dropped, while the J1850 lists show it functional either
        // way.
        EXPECT_EQ(Cell(0, 4), j1850 ? "X" : (QString::fromLatin1(c.closedOn).startsWith("J1850") ? "" : " "));
        // The saved marks are used up by the opening even where they were dropped, so they cannot
        // turn up in a later one.
        EXPECT_EQ(d->m_bLaunchMarksValid, 0u);
        Close();
    }
}

TEST_F(LaunchViewTest, ColumnWidthsHoldAcrossCloseAndOpen)
{
    Open(1, "CAN - STD");
    // The widths must come back exactly as the user left them, without being fitted to the titles
    // again, and also on a list with another number of rows.
    const int widths[] = {33, 44, 150, 60, 70};
    for (int c = 0; c < 5; ++c)
        view->m_lcServices->setColumnWidth(c, widths[c]);
    Close();
    Open(0, "CAN - STD");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(view->m_lcServices->columnWidth(c), widths[c]) << c;
}

TEST_F(LaunchViewTest, TheOpeningReadsTheMultiResponseInterval)
{
    struct Case {
        const char *value; // null: no key
        uint32_t before, after;
    } cases[] = {{nullptr, 777, 10000}, {"2500", 777, 2500},  {"abc", 777, 777},
                 {"-5", 777, 777},      {"0", 777, 777},      {"  40ms", 777, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(missing)");
        WriteFile(QStringLiteral("VXTavorlin.ini"),
                  c.value != nullptr ? QByteArray("[DIAGNOSTICS]\r\nTimeOutValue=") + c.value + "\r\n" : QByteArray());
        // The file was just rewritten outside the profile reader. Without clearing its cache the
        // values of the previous case could be read again.
        platform::PrivateProfile::ClearCache();
        d->m_nMultiRespTimeout = c.before;
        Open(1, "CAN - STD");
        EXPECT_EQ(d->m_nMultiRespTimeout, c.after);
        // The start-up reads the same way and falls back to 10000.
        d->m_nMultiRespTimeout = c.before;
        SetUpDiagnosticDefaults();
        // Start-up and opening differ just for unusable values: after abc the opening keeps 777
        // while the start-up takes 10000. A value of 2500 is taken by both.
        EXPECT_EQ(d->m_nMultiRespTimeout, c.after == c.before ? 10000u : c.after);
    }
}

TEST_F(LaunchViewTest, ADefaultProtocolWhenNoneIsSet)
{
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = QStringLiteral("Channel %1").arg(i + 1);
    struct Case {
        uint8_t mode;
        const char *card; // the card of channel 3, the only enabled channel
        const char *protocol;
        uint8_t channel;
        int rows;
    } cases[] = {{1, "VX-HBCC", "J1850 - 3H (PWM)", 3, 10},
                 {0, "VX-CAN-SJA1000", "CAN - STD", 3, 27},
                 {1, "VX-LIN-08", "CAN - STD", 9, 34}};
    for (const Case &c : cases) {
        // Mask 0x4 enables channel 3 alone, whose card name is at index 2. The other names are
        // emptied first, so that no earlier case can influence the choice.
        TheApp().m_dwChannelMask = 0x4;
        for (QString &n : TheApp().m_astrCardTypeName)
            n.clear();
        TheApp().m_astrCardTypeName[2] = QString::fromLatin1(c.card);
        // Channel 9 is outside the choice, so it shows whether a channel was picked. With the LIN
        // card it stays 9, and just the protocol falls back to CAN - STD.
        d->m_nDiagChannel = 9;
        Open(c.mode, "");
        EXPECT_EQ(d->m_strDiagProtocol, c.protocol) << c.card;
        EXPECT_EQ(d->m_nDiagChannel, c.channel) << c.card;
        EXPECT_EQ(view->m_lcServices->rowCount(), c.rows) << c.card;
    }
}

namespace {

// Real message boxes for the length of a test, each answered with its first button once the event loop turned.
class AnsweredBoxes : public QObject {
public:
    AnsweredBoxes()
    {
        platform::InstallMessageBoxes();
        // The responder is kept before it is taken away, so that the destructor can put it back.
        // Without a responder the message service shows real boxes, which the event filter then
        // catches.
        m_pScripted = platform::MessageService::Responder();
        platform::MessageService::SetResponder(nullptr);
        qApp->installEventFilter(this);
    }
    ~AnsweredBoxes() override
    {
        // The filter goes first and the scripted answers return after it, so later messages of the
        // test are recorded again and no box is left waiting for a click.
        qApp->removeEventFilter(this);
        platform::MessageService::SetResponder(m_pScripted);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box == nullptr || event->type() != QEvent::Show)
            return false;
        texts << box->text();
        // Guards against the box being destroyed before the timer runs. The click would otherwise
        // go to a dead object.
        QPointer<QMessageBox> guard = box;
        // The click is put off until the event loop turns again, because the box is just being
        // shown at this point and is not yet waiting for an answer.
        QTimer::singleShot(0, this, [guard] {
            if (!guard.isNull())
                guard->buttons().first()->click();
        });
        // The event is not held back; the box has to process its own showing in the usual way.
        return false;
    }

private:
    platform::MessageResponder *m_pScripted = nullptr;
};

} // namespace

// The mode 09 key with no InfoType chosen: nothing is sent, and one press tells it once, in a real box. The press
// goes on to the view's parents after the box has gone (a button does not take the key), the focus with it.
TEST_F(LaunchViewTest, OneKeyPressOfARefusedServiceIsToldOnce)
{
    Open(1, "CAN - STD");
    CISODiagSID9 *m9 = d->m_pISODiagSID9;
    // One byte, the service itself, without an InfoType behind it. This is the state in which the
    // service refuses to send.
    m9->m_abSupReq.assign(1, 0x09);
    m9->m_nRequestKind = 0;
    m9->m_bTesterPresent = 0;
    ASSERT_EQ(CViewMgr::GetInstance()->m_bLaunchServicesViewOpen, 1u);
    ASSERT_EQ(platform::InitiateHotKey(&OnHotKey), 1u);
    QApplication::setActiveWindow(view.get());
    view->m_btnLaunch->setFocus();
    // keyClick acts on the button directly, but the press must travel the way a user's would, so
    // the test goes on only if the button really has the focus.
    ASSERT_EQ(QApplication::focusWidget(), view->m_btnLaunch);
    Settle();
    sim->clearReceived();
    {
        AnsweredBoxes boxes;
        const QString refusal =
            QStringLiteral("No InfoType is selected. Select InfoTypes in Setup Diagnostic Configuration.");
        // This call returns after the box has been answered and the press has been passed on to
        // the parents. A handler that reacted again on the way up would add a second text.
        QTest::keyClick(view->m_btnLaunch, Qt::Key_9, Qt::NoModifier);
        EXPECT_EQ(boxes.texts, QStringList{refusal});
        // The next press is a press of its own, told again.
        QApplication::setActiveWindow(view.get());
        view->m_btnLaunch->setFocus();
        QTest::keyClick(view->m_btnLaunch, Qt::Key_9, Qt::NoModifier);
        EXPECT_EQ(boxes.texts, (QStringList{refusal, refusal}));
    }
    // Ends what InitiateHotKey began, so that key presses in later tests do not reach the service
    // keys.
    platform::RemoveHotKeys();
    // The refusal must come before anything is registered: neither a request node nor a message on
    // the bus may remain from the two presses.
    EXPECT_TRUE(Requests().empty());
    Settle();
    EXPECT_TRUE(UsdtData().empty());
}
