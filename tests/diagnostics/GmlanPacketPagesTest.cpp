// The setup pages of the dynamic packet services: the DPID list of the read-by-packet-identifier page from the
// diagnostic channel's signal database, its marks, its update rate and the editors it opens; the pages of the
// dynamic message and of the PID definition.
#include "DiagDbFixture.h"

#include "TestMain.h"
#include "app/MonitoringFlags.h"
#include "database/DbMgr.h"
#include "database/ui/EdtParam.h"
#include "database/ui/EmbeddedIdEditor.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/DefinePIDByAddressDlg.h"
#include "diagnostics/gmlan/ui/DynDefineMsgDlg.h"
#include "diagnostics/gmlan/ui/ReadDtByPktIdDlg.h"
#include "framework/OzmGlobalsMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::SignalDatabaseBuilder;

// The diagnostic frame 0x243 with packets FE and FD (the row of embedded id 0 is no packet).
void PacketFrame(SignalDatabaseBuilder &db)
{
    // Address 0x243, protocol 1 and both flags set are what the page needs to take a row as its
    // diagnostic frame. The cases of missing data below change one of these at a time.
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym DiagFlag EmbeddedIDFlag RTR_bit DataCount",
            {{0x243, 1, "ECM diagnostics", "ECM_DIAG", 1, 1, 0, 8}});
    // FE is stored before FD, so a list in the order of the rows can be told from one sorted by
    // identifier.
    db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
            {{0x243, 1, 0, 1, "none"}, {0x243, 1, 0xFE, 2, "engine"}, {0x243, 1, 0xFD, 3, "gearbox"}});
}

// Sets up an offline channel 1 whose physical address matches the frame of PacketFrame. No
// database is made here: each test calls MakeDatabase before it constructs a page, because the
// page fills its list in its constructor.
class GmlanPacketPagesTest : public diag_test::DiagDbTest {
protected:
    void SetUp() override
    {
        DiagDbTest::SetUp();
        // The editor buttons are enabled only while offline, so this is the state most tests need.
        g_bOffline = 1;
        d->m_nProtocolMode = 0;
        // This protocol text goes with protocol code 1, the ProtocolId of the rows in PacketFrame.
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // Channels count from 1 and database slots from 0: channel 1 reads slot 0, channel 7 slot
        // 6.
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        // The extended address becomes the first byte of a functional request, which is therefore
        // one byte longer than the physical one.
        d->m_nExtAddr = 0xFE;
        CReadDtByPktId *s = d->m_pReadDtByPktId;
        // The entries stand in the order of their numbers, so in these tests the index in the rate
        // combo equals the sub-function: index 4 is 04:fast.
        s->m_astrSubFunctions = QStringList{QStringLiteral("00:stop"), QStringLiteral("01:once"),
                                            QStringLiteral("02:slow"), QStringLiteral("03:medium"),
                                            QStringLiteral("04:fast")};
        s->SetSubFunctionText(QStringLiteral("02:slow"));
        // A page marks the packets the service holds, so an empty list here lets each test start
        // without marks.
        s->SetPacketIds({});
        // The list type is spelled out because the two pointers have different types, and a plain
        // braced list could not be deduced from them.
        for (CGmlanDiagService *service : std::initializer_list<CGmlanDiagService *>{d->m_pDynDefineMsg,
                                                                                   d->m_pDefinePIDByAddress})
            service->RebuildRequest();
        // Comes last, so that the tests that look at the messages see only those of their own
        // steps.
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        // The runners capture locals of the test by reference and must not stay installed once the
        // test has returned.
        SetPacketIdEditorRunner(nullptr);
        COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 0;
        DiagDbTest::TearDown();
    }
    // One entry for each row with its three cells: frame acronym, packet identifier in hex, and
    // the mark, which is X or empty. All three cells need an item.
    static std::vector<QStringList> Rows(const CReadDtByPktIdDlg &page)
    {
        std::vector<QStringList> out;
        for (int row = 0; row < page.m_lstDpids->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << page.m_lstDpids->item(row, c)->text();
            out.push_back(cells);
        }
        return out;
    }
    // Toggles the mark of one row by calling the page's click handler directly. The handler
    // toggles every selected row, so the old selection is cleared first; a row left selected could
    // be toggled along with the new one.
    static void Click(CReadDtByPktIdDlg &page, int row)
    {
        page.m_lstDpids->clearSelection();
        page.m_lstDpids->selectRow(row);
        page.OnClickDpidList();
    }
    // The first value is the button of the packet editor, the second that of the signal editor.
    static std::pair<bool, bool> Buttons(const CReadDtByPktIdDlg &page)
    {
        return {page.m_btnAddEditDpids->isEnabled(), page.m_btnAddEditSignals->isEnabled()};
    }
    // Adds a packet to frame 0x243, which is 579 in decimal, through a connection of its own that
    // closes on return. A page that is already open shows the row only after it refills its list.
    void AddPacket(int slot, int dpid)
    {
        SQLite::Database db(m_aPaths[slot].toStdString(), SQLite::OPEN_READWRITE);
        db.exec(QString::asprintf("INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId) VALUES (579, 1, %d)", dpid)
                    .toStdString());
    }

    // One instance serves all the tests, which is why SetUp writes the values they depend on anew
    // each time.
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(GmlanPacketPagesTest, TheListHoldsThePacketsOfTheDiagnosticFrameOnEveryChannel)
{
    // The channels stand for slots 0, 6 and 11, so a page that always read the first slot would
    // fail on the second pass.
    for (uint32_t channel : {1u, 7u, 12u}) {
        SCOPED_TRACE(channel);
        MakeDatabase(int(channel) - 1, PacketFrame);
        d->m_nDiagChannel = channel;
        CReadDtByPktIdDlg page;
        // The row with embedded id 0 is left out, and the mark column is empty because the service
        // holds no packets.
        EXPECT_EQ(Rows(page), (std::vector<QStringList>{{"ECM_DIAG", "FE", ""}, {"ECM_DIAG", "FD", ""}}));
        EXPECT_EQ(Buttons(page), std::make_pair(true, true));
        EXPECT_EQ(page.m_lstDpids->horizontalHeaderItem(0)->text(), QStringLiteral("Frame Acronym"));
        EXPECT_EQ(page.m_lstDpids->columnWidth(0), 130);
        EXPECT_EQ(page.m_lstDpids->columnWidth(1), 40);
        EXPECT_EQ(page.m_lstDpids->columnWidth(2), 80);
        EXPECT_TRUE(page.HasDiagFrame());
        // The slot's shared record sets are left closed for their next user.
        EXPECT_FALSE(CDbMgr::GetInstance()->m_apCmdIdGen[channel - 1]->IsOpen());
        EXPECT_FALSE(CDbMgr::GetInstance()->m_apEmbIdGen[channel - 1]->IsOpen());
    }
}

TEST_F(GmlanPacketPagesTest, WhatTheDatabaseLacksDisablesTheEditors)
{
    // The expected buttons are given as packet editor, then signal editor. The first case has
    // complete rows and lacks only the channel's association with the database; the others are
    // associated and lack something in the rows.
    const struct {
        const char *name;
        std::function<void(SignalDatabaseBuilder &)> rows;
        bool associated;
        std::pair<bool, bool> buttons;
        bool hasFrame;
    } cases[] = {
        {"no database", PacketFrame, false, {false, false}, false},
        {"no frame of the address", [](SignalDatabaseBuilder &db) {
             // The only frame is 0x244, while the channel's physical address is 0x243.
             db.Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag EmbeddedIDFlag", {{0x244, 1, "TCM", 1, 1}});
         }, true, {false, false}, false},
        {"not a diagnostic frame", [](SignalDatabaseBuilder &db) {
             // The address fits, but DiagFlag is 0.
             db.Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag EmbeddedIDFlag", {{0x243, 1, "ECM", 0, 1}});
         }, true, {false, false}, false},
        {"another protocol", [](SignalDatabaseBuilder &db) {
             // The frame belongs to protocol 2, while the channel's protocol is 1.
             db.Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag EmbeddedIDFlag", {{0x243, 2, "ECM", 1, 1}});
         }, true, {false, false}, false},
        {"no embedded identifiers", [](SignalDatabaseBuilder &db) {
             // With EmbeddedIDFlag at 0 the packet row is not listed although it exists, yet the
             // frame counts as found and both editors stay available.
             db.Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag EmbeddedIDFlag", {{0x243, 1, "ECM", 1, 0}});
             db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId", {{0x243, 1, 0xFE}});
         }, true, {true, true}, true},
        {"no packet rows", [](SignalDatabaseBuilder &db) {
             // The frame may have packets but has none yet: the packet editor is enabled to add
             // the first, and the signal editor has no packet to work on.
             db.Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag EmbeddedIDFlag", {{0x243, 1, "ECM", 1, 1}});
         }, true, {true, false}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MakeDatabase(0, c.rows);
        // Set before the page is constructed, since the constructor already decides about the list
        // and the buttons.
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = c.associated ? 1 : 0;
        CReadDtByPktIdDlg page;
        EXPECT_EQ(page.m_lstDpids->rowCount(), 0);
        EXPECT_EQ(Buttons(page), c.buttons);
        EXPECT_EQ(page.HasDiagFrame(), c.hasFrame);
        int runs = 0;
        // Stands in for running the dialog: it counts the call and returns Rejected. The cast
        // gives the lambda an int result.
        SetPacketIdEditorRunner([&](QDialog &) { return ++runs, int(QDialog::Rejected); });
        // The handlers are called directly, past the buttons. They go by the diagnostic frame:
        // with no packet rows the signal button is disabled, and still both calls reach the
        // runner, which makes 2.
        page.OnAddEditDpids();
        page.OnAddEditSignals();
        EXPECT_EQ(runs, c.hasFrame ? 2 : 0);
        // The runner refers to the counter of this pass, which ends here.
        SetPacketIdEditorRunner(nullptr);
    }
    // Missing data is a normal state in all of these cases and brings up no message.
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
}

TEST_F(GmlanPacketPagesTest, AChannelWithoutADatabaseKeepsTheListItHad)
{
    MakeDatabase(0, PacketFrame);
    CReadDtByPktIdDlg page;
    Click(page, 1);
    // Channel 3 reads slot 2, for which this test makes no database. The rows and the mark on FD
    // stay, but the editors are disabled.
    d->m_nDiagChannel = 3;
    page.FillPacketIdList();
    EXPECT_EQ(Rows(page), (std::vector<QStringList>{{"ECM_DIAG", "FE", ""}, {"ECM_DIAG", "FD", "X"}}));
    EXPECT_EQ(Buttons(page), std::make_pair(false, false));
    // Another physical address without its frame: the list empties.
    d->m_nDiagChannel = 1;
    d->m_nPhyslAddr = 0x244;
    page.FillPacketIdList();
    EXPECT_EQ(page.m_lstDpids->rowCount(), 0);
    EXPECT_EQ(Buttons(page), std::make_pair(false, false));
}

TEST_F(GmlanPacketPagesTest, MarksToggleByClickAndStayAcrossARefill)
{
    MakeDatabase(0, PacketFrame);
    CReadDtByPktIdDlg page;
    Click(page, 1);
    EXPECT_EQ(page.m_lstDpids->item(1, 2)->text(), QStringLiteral("X"));
    Click(page, 0);
    // The refill reads the rows from the database again, and the marks must be carried over to
    // them.
    page.FillPacketIdList();
    EXPECT_EQ(Rows(page), (std::vector<QStringList>{{"ECM_DIAG", "FE", "X"}, {"ECM_DIAG", "FD", "X"}}));
    Click(page, 0);
    EXPECT_EQ(page.m_lstDpids->item(0, 2)->text(), QString());
    EXPECT_EQ(page.m_lstDpids->item(1, 2)->text(), QStringLiteral("X"));
    // Every selected row toggles.
    page.m_lstDpids->selectAll();
    // Before this call only FD is marked. Toggling both rows marks FE and clears FD, so the
    // handler inverts each row by itself and does not set them all alike.
    page.OnClickDpidList();
    EXPECT_EQ(Rows(page), (std::vector<QStringList>{{"ECM_DIAG", "FE", "X"}, {"ECM_DIAG", "FD", ""}}));
}

TEST_F(GmlanPacketPagesTest, TheStoreTakesTheMarkedPacketsInListOrderAndTheRate)
{
    MakeDatabase(0, PacketFrame);
    CReadDtByPktId *s = d->m_pReadDtByPktId;
    // Clicking row 1 before row 0 still stores FE, FD, the order of the list. Clicking row 1 twice
    // leaves it unmarked. Rate -1 means no entry is selected, which stores an empty text and
    // sub-function 0.
    const struct {
        std::vector<int> clicks;
        int rate;
        Bytes ids;
        uint8_t sub;
        QString entry;
    } cases[] = {
        {{1, 0}, 4, {0xFE, 0xFD}, 0x04, "04:fast"},
        {{1}, 1, {0xFD}, 0x01, "01:once"},
        {{}, -1, {}, 0x00, ""},
        {{0, 1, 1}, 0, {0xFE}, 0x00, "00:stop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        // Needed before the page is constructed: with FE and FD left over from the first case, the
        // click of the second would clear FD and store FE instead.
        s->SetPacketIds({});
        CReadDtByPktIdDlg page;
        for (int row : c.clicks)
            Click(page, row);
        page.m_cbUpdateRate->setCurrentIndex(c.rate);
        page.m_chkTesterPresent->setChecked(c.rate == 4);
        EXPECT_TRUE(page.StoreToService());
        EXPECT_EQ(s->PacketIds(), c.ids);
        EXPECT_EQ(s->SubFunction(), c.sub);
        EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, c.entry);
        EXPECT_EQ(s->m_bTesterPresent, c.rate == 4 ? 1u : 0u);
        // The request is AA, the sub-function and the marked packets: AA 04 FE FD in the first
        // case, just AA 00 when nothing is marked or selected.
        Bytes request{0xAA, c.sub};
        request.insert(request.end(), c.ids.begin(), c.ids.end());
        // The length comes from the request structure, so this checks the stored length along with
        // the bytes.
        EXPECT_EQ(Bytes(s->m_abPhysicalBytes.begin(), s->m_abPhysicalBytes.begin() + s->m_PhysicalRequest.nLength),
                  request);
        // A new page shows what was stored.
        CReadDtByPktIdDlg again;
        for (int row = 0; row < 2; ++row) {
            const bool marked = std::count(c.ids.begin(), c.ids.end(), row == 0 ? 0xFE : 0xFD) != 0;
            EXPECT_EQ(again.m_lstDpids->item(row, 2)->text(), marked ? QStringLiteral("X") : QString());
        }
        // An empty rate text shows as the first entry, 00:stop, so the stored -1 comes back as
        // index 0.
        EXPECT_EQ(again.m_cbUpdateRate->currentIndex(), std::max(c.rate, 0));
        EXPECT_EQ(again.m_chkTesterPresent->isChecked(), c.rate == 4);
    }
}

TEST_F(GmlanPacketPagesTest, WhileMonitoringRunsTheEditorsStayClosed)
{
    MakeDatabase(0, PacketFrame);
    // Going online does not keep the list from being filled; it only disables the editors.
    g_bOffline = 0;
    CReadDtByPktIdDlg page;
    EXPECT_EQ(page.m_lstDpids->rowCount(), 2);
    EXPECT_EQ(Buttons(page), std::make_pair(false, false));
    // Both ways of refreshing the page are tried, since neither may enable the buttons while
    // online.
    page.FillPacketIdList();
    page.FillFromService();
    EXPECT_EQ(Buttons(page), std::make_pair(false, false));
    // The page does not follow the flag by itself in this test: it is refreshed after the change
    // and then offers the editors again.
    g_bOffline = 1;
    page.FillFromService();
    page.FillPacketIdList();
    EXPECT_EQ(Buttons(page), std::make_pair(true, true));
}

TEST_F(GmlanPacketPagesTest, TheDpidEditorRunsInEditModeWithBothWindowsDisabled)
{
    MakeDatabase(6, PacketFrame);
    d->m_nDiagChannel = 7;
    QWidget host;
    // The host owns the page and deletes it, so there is no delete here.
    auto *page = new CReadDtByPktIdDlg(&host);
    // The mark on FE is there to be looked for after the refill.
    Click(*page, 0);
    const struct {
        int result;
        QStringList rows;
    } cases[] = {{QDialog::Rejected, {"FE", "FD", "FC"}}, {QDialog::Accepted, {"FE", "FD", "FC"}}};
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        bool seen = false;
        // The runner is called at the point where the dialog would be open, so the checks inside
        // it see the state of the program during editing.
        SetPacketIdEditorRunner([&](QDialog &dialog) {
            seen = true;
            auto *editor = qobject_cast<CAddEditEId *>(&dialog);
            EXPECT_NE(editor, nullptr);
            // EXPECT_NE does not stop the lambda, so the members are read only when the cast
            // succeeded.
            if (editor != nullptr) {
                EXPECT_EQ(editor->m_strProtocol, QStringLiteral("CAN - STD"));
                EXPECT_EQ(editor->m_nFrameId, 0x243);
                EXPECT_EQ(editor->m_strFrameIdHex, QStringLiteral("243"));
                EXPECT_EQ(editor->m_nProtocolCode, 1);
                // The editor gets the slot, 6, and not the channel number, 7.
                EXPECT_EQ(editor->m_nDbSlot, 6);
            }
            EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDpidEditMode, 1u);
            EXPECT_FALSE(host.isEnabled());
            // A disabled host alone would make isEnabled false for its child. isEnabledTo leaves
            // the host out of account and shows that the page itself was disabled too.
            EXPECT_FALSE(page->isEnabledTo(&host));
            // Only the first run adds FC. It ends as Rejected, and the refill that follows brings
            // the third row.
            if (run++ == 0)
                AddPacket(6, 0xFC);
            return c.result;
        });
        page->OnAddEditDpids();
        EXPECT_TRUE(seen);
        // The edit mode and both windows must be restored after either result, or the program
        // would stay locked.
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDpidEditMode, 0u);
        EXPECT_TRUE(host.isEnabled());
        EXPECT_TRUE(page->isEnabled());
        QStringList dpids;
        for (const QStringList &row : Rows(*page))
            dpids << row[1];
        // Only the cancelled run refills; the second finds the list as the first left it.
        EXPECT_EQ(dpids, c.rows);
        EXPECT_EQ(page->m_lstDpids->item(0, 2)->text(), QStringLiteral("X"));
    }
    // An accepted run does not refill: a row added meanwhile stays unlisted.
    SetPacketIdEditorRunner([&](QDialog &) {
        AddPacket(6, 0xFB);
        return int(QDialog::Accepted);
    });
    page->OnAddEditDpids();
    // FB is in the database by now, so a refill would have given four rows.
    EXPECT_EQ(page->m_lstDpids->rowCount(), 3);
}

TEST_F(GmlanPacketPagesTest, TheSignalEditorOpensOnTheDiagnosticFrameAndNothingIsRefilled)
{
    MakeDatabase(0, PacketFrame);
    QWidget host;
    auto *page = new CReadDtByPktIdDlg(&host);
    bool seen = false;
    SetPacketIdEditorRunner([&](QDialog &dialog) {
        seen = true;
        auto *editor = qobject_cast<CEdtParam *>(&dialog);
        EXPECT_NE(editor, nullptr);
        if (editor != nullptr) {
            // The editor is preset to the page's own frame: protocol 1, message 0x243, with
            // embedded identifiers, among the diagnostic frames and not the remote ones.
            EXPECT_EQ(editor->m_bPresetFrame, 1);
            EXPECT_EQ(editor->m_nDbSlot, 0);
            EXPECT_EQ(editor->m_nProtocolId, 1);
            EXPECT_EQ(editor->m_nMsgId, 0x243);
            EXPECT_EQ(editor->m_bUsesEmbeddedId, 1);
            EXPECT_EQ(editor->m_bRemoteFrames, 0);
            EXPECT_EQ(editor->m_bDiagFrames, 1);
        }
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDpidEditMode, 1u);
        EXPECT_FALSE(host.isEnabled());
        // The added row would show up as a third one if the page refilled its list.
        AddPacket(0, 0xFC);
        // Neither Rejected, which is 0, nor Accepted, which is 1: the list stays as it is for this
        // result too.
        return 2;
    });
    page->OnAddEditSignals();
    EXPECT_TRUE(seen);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDpidEditMode, 0u);
    EXPECT_TRUE(host.isEnabled());
    EXPECT_EQ(page->m_lstDpids->rowCount(), 2);
}

// ---- $2C page

TEST_F(GmlanPacketPagesTest, TheDynamicMessagePageSizesItsDataInRowsOfTwo)
{
    CDynDefineMsg *s = d->m_pDynDefineMsg;
    // Index k of the size combo stands for 2 * (k + 1) data bytes: index 0 for two, 2 for six, 6
    // for fourteen. No selection gives none and disables all the edits.
    const struct {
        int size;
        uint32_t count;
        int enabled;
    } cases[] = {{-1, 0, 0}, {0, 2, 2}, {2, 6, 6}, {6, 14, 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        CDynDefineMsgDlg page;
        page.m_editDpid->setText(QStringLiteral("FE"));
        page.m_cbDataSize->setCurrentIndex(c.size);
        for (int i = 0; i < CDynDefineMsgDlg::kDataEdits; ++i) {
            // The bytes run 11, 22, 33 up to EE for the fourteenth. All differ, so a byte stored
            // in the wrong place would be noticed. The text is set in disabled edits as well.
            page.m_aeditData[i]->setText(QString::asprintf("%02X", 0x11 * (i + 1) & 0xFF));
            EXPECT_EQ(page.m_aeditData[i]->isEnabled(), i < c.enabled) << i;
        }
        // In C++ -1 % 2 is -1, so the case without a selection is the one that leaves the box
        // unchecked.
        page.m_chkTesterPresent->setChecked(c.size % 2 == 0);
        EXPECT_TRUE(page.StoreToService());
        EXPECT_EQ(s->m_bTesterPresent, c.size % 2 == 0 ? 1u : 0u);
        // For size index 2 this builds 2C FE 11 22 33 44 55 66.
        Bytes request{0x2C, 0xFE};
        for (uint32_t i = 0; i < c.count; ++i)
            request.push_back(uint8_t(0x11 * (i + 1)));
        EXPECT_EQ(Bytes(s->m_abPhysicalBytes.begin(), s->m_abPhysicalBytes.begin() + s->m_PhysicalRequest.nLength),
                  request);
        // Three bytes come on top of the data: the extended address, 2C and the packet identifier.
        // The physical request has only the last two.
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.count + 3);
        EXPECT_EQ(s->m_abFunctionalBytes[0], 0xFE);
        // All fourteen bytes are kept, the disabled ones too.
        EXPECT_EQ(s->Settings().Value("DynData14"), 0xEEu);
        CDynDefineMsgDlg again;
        // A missing selection survives the store: the new page shows -1 again and not the first
        // size.
        EXPECT_EQ(again.m_cbDataSize->currentIndex(), c.size);
        EXPECT_EQ(again.m_aeditData[13]->text(), QStringLiteral("EE"));
        EXPECT_EQ(again.m_aeditData[0]->text(), QStringLiteral("11"));
        EXPECT_EQ(again.m_chkTesterPresent->isChecked(), c.size % 2 == 0);
    }
}

TEST_F(GmlanPacketPagesTest, EmptyEditsStoreZero)
{
    {
        CDynDefineMsgDlg page;
        // Index 1 takes four data bytes. The third edit and the packet identifier are left empty,
        // and each becomes 00 in its place, so the bytes after it do not move up.
        page.m_cbDataSize->setCurrentIndex(1);
        for (int i = 0; i < 4; ++i)
            page.m_aeditData[i]->setText(i == 2 ? QString() : QStringLiteral("AB"));
        page.m_editDpid->clear();
        page.StoreToService();
        CDynDefineMsg *s = d->m_pDynDefineMsg;
        EXPECT_EQ(Bytes(s->m_abPhysicalBytes.begin(), s->m_abPhysicalBytes.begin() + s->m_PhysicalRequest.nLength),
                  Bytes({0x2C, 0x00, 0xAB, 0xAB, 0x00, 0xAB}));
    }
    CDefinePIDByAddressDlg page;
    // Index 2 takes four address bytes, two of them empty here. The 01 that ends the request is
    // the memory size, which this test leaves as the page showed it.
    page.m_cbAddressSize->setCurrentIndex(2);
    page.m_editPidHigh->setText(QStringLiteral("12"));
    page.m_editPidLow->clear();
    page.m_aeditAddress[0]->setText(QStringLiteral("AB"));
    page.m_aeditAddress[1]->clear();
    page.m_aeditAddress[2]->setText(QStringLiteral("CD"));
    page.m_aeditAddress[3]->clear();
    page.StoreToService();
    CDefinePIDByAddress *s = d->m_pDefinePIDByAddress;
    EXPECT_EQ(Bytes(s->m_abPhysicalBytes.begin(), s->m_abPhysicalBytes.begin() + s->m_PhysicalRequest.nLength),
              Bytes({0x2D, 0x12, 0x00, 0xAB, 0x00, 0xCD, 0x00, 0x01}));
}

// ---- $2D page

TEST_F(GmlanPacketPagesTest, TheAddressCountOfThePidPageChangesTheServiceOnlyWhenItStores)
{
    CDefinePIDByAddress *s = d->m_pDefinePIDByAddress;
    // Index k of the address combo stands for k + 2 address bytes, index k of the memory combo for
    // size k + 1. With nothing selected the request has four address bytes and memory size 1,
    // although the case before stored 7.
    const struct {
        int addressIndex;
        int sizeIndex;
        Bytes request;
        std::vector<bool> enabled;
    } cases[] = {
        {0, 2, {0x2D, 0x12, 0x34, 0xAB, 0xCD, 0x03}, {true, true, false, false}},
        {1, 0, {0x2D, 0x12, 0x34, 0xAB, 0xCD, 0xEF, 0x01}, {true, true, true, false}},
        {2, 6, {0x2D, 0x12, 0x34, 0xAB, 0xCD, 0xEF, 0x99, 0x07}, {true, true, true, true}},
        {-1, -1, {0x2D, 0x12, 0x34, 0xAB, 0xCD, 0xEF, 0x99, 0x01}, {true, true, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.addressIndex);
        // Each case starts from four address bytes, a request of eight: 2D, two for the PID, four
        // for the address and one for the memory size. Any change before the store would alter
        // that length in the cases with fewer.
        s->Settings().SetValue("MemAddrSize", 4);
        s->RebuildRequest();
        CDefinePIDByAddressDlg page;
        // The choice enables or disables the address edits at once, while the service still holds
        // the old count.
        page.m_cbAddressSize->setCurrentIndex(c.addressIndex);
        page.m_cbMemorySize->setCurrentIndex(c.sizeIndex);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page.m_aeditAddress[i]->isEnabled(), c.enabled[size_t(i)]) << i;
        // Nothing changes before the store: a cancelled setup leaves the request as it was.
        EXPECT_EQ(s->m_PhysicalRequest.nLength, 8u);
        page.m_editPidHigh->setText(QStringLiteral("12"));
        page.m_editPidLow->setText(QStringLiteral("34"));
        const char *const address[4] = {"AB", "CD", "EF", "99"};
        // All four edits are filled, the disabled ones included, so that the kept bytes can be
        // checked after the store.
        for (int i = 0; i < 4; ++i)
            page.m_aeditAddress[i]->setText(QString::fromLatin1(address[i]));
        page.m_chkTesterPresent->setChecked(true);
        EXPECT_TRUE(page.StoreToService());
        EXPECT_EQ(Bytes(s->m_abPhysicalBytes.begin(), s->m_abPhysicalBytes.begin() + s->m_PhysicalRequest.nLength),
                  c.request);
        EXPECT_EQ(s->m_bTesterPresent, 1u);
        // The address bytes beyond the count are kept.
        EXPECT_EQ(s->Settings().Value("MemAddr4"), 0x99u);
        CDefinePIDByAddressDlg again;
        // Without a selection four address bytes were stored, which the new page shows as index 2.
        EXPECT_EQ(again.m_cbAddressSize->currentIndex(), c.addressIndex >= 0 ? c.addressIndex : 2);
        // The last byte of the request is the memory size, and the combo shows it as a plain
        // decimal number.
        EXPECT_EQ(again.m_cbMemorySize->currentText(), QString::number(c.request.back()));
        EXPECT_EQ(again.m_aeditAddress[3]->text(), QStringLiteral("99"));
        EXPECT_EQ(again.m_editPidLow->text(), QStringLiteral("34"));
        EXPECT_TRUE(again.m_chkTesterPresent->isChecked());
    }
    // A count the combo does not hold selects its first entry.
    s->Settings().SetValue("MemAddrSize", 9);
    // The sizes in the combo begin at 1, so 0 has no entry either and also falls back to the
    // first.
    s->Settings().SetValue("MemSize", 0);
    CDefinePIDByAddressDlg odd;
    EXPECT_EQ(odd.m_cbAddressSize->currentIndex(), 0);
    EXPECT_EQ(odd.m_cbMemorySize->currentIndex(), 0);
}

TEST_F(GmlanPacketPagesTest, ADatabaseThatCannotBeReadShowsItsErrorAndListsNothing)
{
    // Without EmbeddedId the frame can still be found but its packets cannot be read; without
    // CommandId reading the frame itself fails. The page must behave the same in both cases.
    for (const char *drop : {"DROP TABLE EmbeddedId", "DROP TABLE CommandId"}) {
        SCOPED_TRACE(drop);
        testing_support::Messages().Clear();
        MakeDatabase(0, [drop](SignalDatabaseBuilder &db) {
            PacketFrame(db);
            // The table is dropped after the rows are in, so everything else in the database is
            // complete.
            db.Exec(drop);
        });
        CReadDtByPktIdDlg page;
        EXPECT_EQ(page.m_lstDpids->rowCount(), 0);
        // Both editors are disabled even where only the packet table is gone and the frame row is
        // still there.
        EXPECT_EQ(Buttons(page), std::make_pair(false, false));
        const QStringList texts = testing_support::Messages().Texts();
        // Exactly one message, not one for each record set. The assertion also guards the access
        // to the first text below.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_FALSE(texts[0].isEmpty());
        // A failed read must leave the shared record sets closed, just as a successful one does.
        EXPECT_FALSE(CDbMgr::GetInstance()->m_apCmdIdGen[0]->IsOpen());
        EXPECT_FALSE(CDbMgr::GetInstance()->m_apEmbIdGen[0]->IsOpen());
        // Closed whatever the checks above found, so that the next pass does not replace the
        // database under an open record set.
        CDbMgr::GetInstance()->m_apCmdIdGen[0]->Close();
        CDbMgr::GetInstance()->m_apEmbIdGen[0]->Close();
    }
}
