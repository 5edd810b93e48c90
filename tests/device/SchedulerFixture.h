#pragma once
// Fixtures of the device-side scheduler tests: a client on the simulator with CAN, J1850 and LIN cards mapped, a
// private settings file, and a transmit-table row for the periodic starts.
#include "DeviceTestSupport.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/NetworkFrameIdList.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"
#include "transmit/TftFrameNode.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace scheduler_test {

inline uint32_t Be32(const ksim::Bytes &b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

inline QStringList InfoLines()
{
    QStringList out;
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n; n = n->pNext)
        if (!n->strText.isEmpty())
            out << n->strText;
    return out;
}

class SchedulerTest : public device_test::LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        for (int i = 0; i < 7; ++i)
            g->m_ChannelHwConfig.abCardType[i] = 0x22; // CAN
        g->m_ChannelHwConfig.abCardType[7] = 0x32;     // J1850
        g->m_ChannelHwConfig.abCardType[9] = 0xB2;     // LIN
        sim->clearReceived();
        ASSERT_TRUE(ini.isValid());
        SetAppIniFilePath(ini.filePath(QStringLiteral("VXTavorlin.ini")));
    }
    void TearDown() override
    {
        SetAppIniFilePath(QString());
        LinkTest::TearDown();
        FreeNetworkFrameIdLists(); // the application frees them at exit
    }
    void WriteIni(const QByteArray &text)
    {
        QFile f(ini.filePath(QStringLiteral("VXTavorlin.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A scheduler on logical channel 1 with count messages of two data bytes and 1 ms delays.
    uint32_t MakeScheduler(int32_t repeat, uint32_t count, uint32_t startDelay = 0, uint32_t flags = 0)
    {
        uint32_t id = 99;
        EXPECT_EQ(dev->NewScheduler(1, repeat, startDelay, flags, &id), VX_OK);
        std::vector<uint32_t> delays(count, 1), ids(count), lengths(count, 2), msgFlags(count, 0);
        std::vector<uint8_t> channels(count, 1);
        static uint8_t bytes[2] = {0xAB, 0xCD};
        std::vector<uint8_t *> data(count, bytes);
        for (uint32_t i = 0; i < count; ++i)
            ids[i] = 0x100 + i;
        EXPECT_EQ(dev->AddSchedulerMessages(id, count, delays.data(), ids.data(), lengths.data(), data.data(),
                                            msgFlags.data(), channels.data()),
                  VX_OK);
        return id;
    }
    bool Running(uint32_t id) { return dev->Schedulers().At(id) && dev->Schedulers().At(id)->bRunning; }
    // The receive store's frames of an identifier, with their device time stamps.
    std::vector<uint32_t> StampsOf(uint32_t identifier)
    {
        std::vector<uint32_t> stamps;
        for (;;) {
            uint32_t ch = 0, ts = 0, id = 0, flags = 0, len = 0;
            uint8_t data[72];
            if (dev->ReadMessage(&ch, &ts, &id, data, sizeof data, &flags, &len) != VX_OK)
                break;
            if (id == identifier)
                stamps.push_back(ts);
        }
        return stamps;
    }
    QTemporaryDir ini;
};

class PeriodicEntryTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchedulerTest::SetUp();
        // The device forwards a channel's frames (and the echoes of what it sends) once its filter passes them.
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), VX_OK);
        ASSERT_TRUE(WaitReceived(2));
        sim->clearReceived();
        g_bOffline = 0;
        g_bMonitoringRunning = 1;
        entry.strFrameId = QStringLiteral("1A5");
        entry.strProtocol = QStringLiteral("CAN - STD");
        entry.strData = QStringLiteral("01 02 A0");
        entry.nDataCount = 3;
        entry.nChannel = 1;
        entry.strType = QStringLiteral("Periodic");
        entry.nIntervalMs = 50;
        entry.pNext = &spare;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = &entry;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent = &entry;
    }
    void TearDown() override
    {
        // The rows belong to the test: the application must not free them at exit.
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        ts.pTftHead = ts.pTftCurrent = nullptr;
        SchedulerTest::TearDown();
    }
    TftFrameNode entry;
    TftFrameNode spare;
};

} // namespace scheduler_test
