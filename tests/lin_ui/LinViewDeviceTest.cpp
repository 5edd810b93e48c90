// The master panel's schedule choice against the simulator: the running schedule of the channel's emulation
// entries is stopped, the new table's frame data go to the card and its start follows by name; the headers on the
// bus are then the new table's.
#include "DispatchTestSupport.h"
#include "LinViewFixture.h"

#include "../harness/TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "framework/ui/controls/LinComboListCtrl.h"
#include "lin/LinFrmInfoFormView.h"
#include "monitor/MonitoringOperations.h"
#include "platform/Clock.h"

#include <QComboBox>

#include <algorithm>

using namespace device_test;
using namespace lin_view_test;

namespace {

constexpr uint32_t kStopSchedule = 0x11C0001D;
constexpr uint32_t kStartSchedule = 0x11C0001C;

class LinViewDeviceTest : public LinViewBase<DispatchTest> {
protected:
    void SetUp() override
    {
        LinViewBase<DispatchTest>::SetUp();
        SetUpLink("default12");
        g_pVXDevice = dev.get();
        // The emulation's pauses take no real time (installed after the login, whose wait must see its answer).
        platform::Clock::Install(&clock);
        Lin22(1, 1, 0);
        TheApp().m_aLinEmulation[kIndex].SelectedSchedule = QStringLiteral("Normal_Schedule");
        ASSERT_EQ(dev->SetChannelFilterMode(10, 1), VX_OK);
        lin::ClearFrameFlagsOfEmulatedChannels();
        StartLinEmulation();
        g_bOffline = 0;
        ASSERT_TRUE(Settle());
        Open();
        Select(QStringLiteral("CH10/CEM  (Master)"));
        ASSERT_TRUE(view->m_pMasterInfo->m_pSchedule->isEnabled());
        ASSERT_TRUE(Settle());
        ReadStored();
        sim->clearReceived();
    }
    void TearDown() override
    {
        g_pVXDevice = nullptr;
        LinViewBase<DispatchTest>::TearDown();
        platform::Clock::Install(nullptr);
    }
    void Choose(const QString &schedule)
    {
        QComboBox *combo = view->m_pMasterInfo->m_pSchedule;
        const int index = combo->findText(schedule);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        ASSERT_TRUE(Settle());
    }
    struct Stored {
        uint32_t id;
        std::vector<uint8_t> data;
    };
    // What the client stored since the last read.
    std::vector<Stored> ReadStoredFrames()
    {
        std::vector<Stored> out;
        const uint32_t offline = g_bOffline;
        g_bOffline = 1; // the store is read offline
        for (;;) {
            uint32_t channel = 0, stamp = 0, id = 0, flags = 0, length = 0;
            uint8_t data[80] = {};
            if (dev->ReadMessage(&channel, &stamp, &id, data, sizeof data, &flags, &length) != VX_OK)
                break;
            out.push_back({id, std::vector<uint8_t>(data, data + std::min<uint32_t>(length, 8))});
        }
        g_bOffline = offline;
        return out;
    }
    std::vector<uint32_t> ReadStored()
    {
        std::vector<uint32_t> ids;
        for (const Stored &s : ReadStoredFrames())
            ids.push_back(s.id);
        return ids;
    }

    platform::FakeClock clock;
};

TEST_F(LinViewDeviceTest, ChoosingAScheduleStopsUploadsAndStartsItOnTheMastersChannel)
{
    Choose(QStringLiteral("Collision_resolver"));
    std::vector<std::string> seen;
    for (const ksim::ReceivedMessage &m : Received()) {
        if (m.isIoctl && m.ioctl == kStopSchedule)
            seen.push_back("stop " + std::to_string(m.header.dstCh));
        else if (m.isIoctl && m.ioctl == kStartSchedule) {
            const ksim::Bytes p = Params(m);
            seen.push_back("start " + std::string(p.begin(), std::find(p.begin(), p.end(), 0)));
        }
        else if (!m.text.empty())
            seen.push_back("text" + m.text);
        else if (m.frame)
            seen.push_back("frame " + std::to_string(m.frame->id));
    }
    // One stop per emulation entry, the one frame of the new table not loaded yet (LSM_Frm1 of the emulated
    // LSM; RSM_Frm1's node is not emulated), then the start by name.
    EXPECT_EQ(seen, (std::vector<std::string>{"stop 10", "stop 10", "stop 10",
                                              "text 3 Data updated for Frame ID 02 via Edit window", "frame 2",
                                              "start Collision_resolver"}));
    EXPECT_EQ(TheApp().m_aLinEmulation[kIndex].SelectedSchedule, QStringLiteral("Collision_resolver"));
    EXPECT_EQ(g_strLinRunningSchedule, QStringLiteral("Collision_resolver"));
    ReadStored(); // what the loading itself gave back
    // One round of the table: its eight headers, LSM_Frm1 polled last.
    sim->advance(105);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReadStored(), (std::vector<uint32_t>{1, 3, 5, 4, 1, 3, 5, 2}));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(LinViewDeviceTest, NoneIsSentAsItIsAndTheRefusalShowsNothing)
{
    Choose(QStringLiteral("None"));
    int starts = 0;
    for (const ksim::ReceivedMessage &m : Received())
        if (m.isIoctl && m.ioctl == kStartSchedule) {
            ++starts;
            EXPECT_EQ(Params(m).at(0), 'N');
        }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(TheApp().m_aLinEmulation[kIndex].SelectedSchedule, QStringLiteral("None"));
    ReadStored();
    // No schedule runs any more.
    sim->advance(105);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ReadStored().empty());
}

TEST_F(LinViewDeviceTest, AMasterWithoutAChannelOrAnEntryWithoutOneSendsNoStop)
{
    LinNodeEmulationList(kIndex)[2].SelectedChannel.clear(); // RSM has no channel
    // LSM sits on logical channel 4, which the device knows as its channel 7.
    LinNodeEmulationList(kIndex)[1].SelectedChannel = QStringLiteral("4");
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[3] = 7;
    Choose(QStringLiteral("MRF_schedule"));
    std::vector<int> stops;
    for (const ksim::ReceivedMessage &m : Received())
        if (m.isIoctl && m.ioctl == kStopSchedule)
            stops.push_back(int(m.header.dstCh));
    EXPECT_EQ(stops, (std::vector<int>{10, 7}));
    sim->clearReceived();
    TheApp().m_aLinEmulation[kIndex].MasterChannel = 0; // emulated without a chosen channel
    Choose(QStringLiteral("Normal_Schedule"));
    EXPECT_TRUE(Received().empty());
}

// An edited frame goes to the card and the next header carries it; "&Send ID" sends the header the card answers.
TEST_F(LinViewDeviceTest, AnEditedFrameIsSentAndTheNextHeaderCarriesIt)
{
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    ASSERT_TRUE(view->m_pUpdate->isEnabled());
    CFrameInfo *panel = view->m_pFrameInfo;
    int row = -1;
    for (int r = 0; r < panel->m_pList->rowCount(); ++r)
        if (panel->m_pList->CellText(r, 0) == QLatin1String("LSMerror"))
            row = r;
    ASSERT_GE(row, 0);
    // The drop-down's choice, as the list reports it.
    panel->m_pList->SetCellText(row, 2, QStringLiteral("error"));
    panel->OnLinListCellEdited(row);
    sim->clearReceived();
    view->m_pUpdate->click();
    ASSERT_TRUE(Settle());
    std::vector<std::string> texts;
    std::vector<ksim::DataFrame> frames;
    for (const ksim::ReceivedMessage &m : Received()) {
        if (!m.text.empty())
            texts.push_back(m.text);
        if (m.frame)
            frames.push_back(*m.frame);
    }
    ASSERT_EQ(texts, std::vector<std::string>{" 3 Data updated for Frame ID 03 via Edit window"});
    EXPECT_EQ(texts[0].size(), 47u);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 3u);
    EXPECT_EQ(frames[0].data, (ksim::Bytes{0x01}));
    ReadStored();
    // Normal_Schedule: CEM_Frm1 at 1 ms, LSM_Frm2 at 16 ms.
    sim->advance(20);
    ASSERT_TRUE(Settle());
    bool carried = false;
    for (const Stored &s : ReadStoredFrames())
        if (s.id == 3)
            carried = s.data == std::vector<uint8_t>{0x01};
    EXPECT_TRUE(carried);

    // "&Send ID" of the slave's frame sends its identifier 3, not its length 1.
    ASSERT_TRUE(view->m_pSendId->isEnabled());
    sim->clearReceived();
    view->m_pSendId->click();
    ASSERT_TRUE(Settle());
    texts.clear();
    for (const ksim::ReceivedMessage &m : Received())
        if (!m.text.empty())
            texts.push_back(m.text);
    EXPECT_EQ(texts, std::vector<std::string>{" 3 Frame ID 03 sent via Edit window"});

    Select(QStringLiteral("CH10/CEM  (Master)/CEM_Frm1"));
    ASSERT_TRUE(view->m_pSendId->isEnabled());
    sim->clearReceived();
    view->m_pSendId->click();
    ASSERT_TRUE(Settle());
    texts.clear();
    frames.clear();
    for (const ksim::ReceivedMessage &m : Received()) {
        if (!m.text.empty())
            texts.push_back(m.text);
        if (m.frame)
            frames.push_back(*m.frame);
    }
    EXPECT_EQ(texts, std::vector<std::string>{" 3 Frame ID 01 sent via Edit window"});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 1u);
    EXPECT_TRUE(frames[0].data.empty());
    // The header is answered from the card's table: CEM_Frm1's one byte.
    bool answered = false;
    for (const Stored &s : ReadStoredFrames())
        answered = answered || (s.id == 1 && s.data.size() == 1);
    EXPECT_TRUE(answered);

    // Monitoring Stop.
    g_bOffline = 1;
    lin::UpdateSendButtonsOfOpenView();
    EXPECT_FALSE(view->m_pUpdate->isEnabled());
    EXPECT_FALSE(view->m_pSendId->isEnabled());
}

} // namespace
