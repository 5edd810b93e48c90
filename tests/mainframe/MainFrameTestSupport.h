#pragma once
// Shared pieces of the main window tests: a private settings file, a main window with the document templates,
// a file chooser that answers from a queue, and a device link that records what is sent and scheduled and can
// hand out stored records.
#include "app/AppSettings.h"
#include "app/FileChooser.h"
#include "device/VXKorvane.h"
#include "mainframe/ui/MainFrame.h"

#include <QQueue>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

class FakeDevice : public CVXKorvane {
public:
    struct Sent {
        uint32_t channel, id, length, flags;
        QByteArray data;
    };
    struct Scheduler {
        uint32_t nId = 0;
        uint32_t nChannel = 0;
        uint32_t nFlags = 0;
        bool bPeriodic = false;
        std::vector<uint32_t> ids, delays, lengths, flags;
    };
    struct Record {
        uint32_t channel, timeStamp, id, flags, length;
    };
    std::vector<Sent> sent;
    std::vector<Scheduler> created;
    std::vector<uint32_t> begun, ended, destroyed;
    std::vector<uint8_t> clientEvents;
    std::vector<uint8_t> ioctlChannels;
    std::deque<Record> records;
    bool noStore = false;
    uint32_t nextId = 0;

    uint32_t TransmitMessage(uint32_t ch, uint32_t id, uint8_t *data, uint32_t len, uint32_t flags) override
    {
        sent.push_back({ch, id, len, flags, QByteArray(reinterpret_cast<const char *>(data), int(len))});
        return 0;
    }
    // Ids are handed out from 0 upward among the ids not in use, as the device does.
    uint32_t FreeId() const
    {
        uint32_t id = 0;
        while (std::find(live.begin(), live.end(), id) != live.end())
            ++id;
        return id;
    }
    uint32_t NewScheduler(uint32_t ch, int32_t, uint32_t, uint32_t flags, uint32_t *id) override
    {
        *id = FreeId();
        live.push_back(*id);
        created.push_back({*id, ch, flags, false, {}, {}, {}, {}});
        return 0;
    }
    uint32_t NewPeriodicScheduler(uint32_t ch, int32_t, uint32_t, uint32_t flags, uint32_t *id) override
    {
        *id = FreeId();
        live.push_back(*id);
        created.push_back({*id, ch, flags, true, {}, {}, {}, {}});
        return 0;
    }
    std::vector<uint32_t> live;
    Scheduler *Live(uint32_t id)
    {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            if (it->nId == id)
                return &*it;
        return nullptr;
    }
    uint32_t AddSchedulerMessage(uint32_t id, uint32_t frameId, uint8_t *, uint32_t len, uint32_t flags,
                                 uint32_t) override
    {
        if (Scheduler *s = Live(id)) {
            s->ids.push_back(frameId);
            s->lengths.push_back(len);
            s->flags.push_back(flags);
            s->delays.push_back(0);
        }
        return 0;
    }
    uint32_t AddSchedulerMessages(uint32_t id, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                  uint32_t lengths[], uint8_t *[], uint32_t flags[], uint8_t[]) override
    {
        if (Scheduler *s = Live(id))
            for (uint32_t i = 0; i < count; ++i) {
                s->ids.push_back(frameIds[i]);
                s->delays.push_back(delays[i]);
                s->lengths.push_back(lengths[i]);
                s->flags.push_back(flags[i]);
            }
        return 0;
    }
    uint32_t BeginScheduler(uint32_t id) override { begun.push_back(id); return 0; }
    uint32_t EndScheduler(uint32_t id) override { ended.push_back(id); return 0; }
    uint32_t DestroyScheduler(uint32_t id) override
    {
        destroyed.push_back(id);
        live.erase(std::remove(live.begin(), live.end(), id), live.end());
        return 0;
    }
    uint32_t SendClientEvent(uint32_t, uint8_t value) override { clientEvents.push_back(value); return 0; }
    uint32_t CardIoctl11400002(uint8_t ch) override { ioctlChannels.push_back(ch); return 0; }
    uint32_t Disconnect() override { ++disconnects; return 0; }
    void SetLinkFlags() override {}
    uint32_t GetMessageCount(uint32_t, uint32_t) override
    {
        return noStore ? VX_NO_COUNT : uint32_t(records.size());
    }
    uint32_t ReadMessage(uint32_t *ch, uint32_t *ts, uint32_t *id, uint8_t *data, uint32_t, uint32_t *flags,
                         uint32_t *len) override
    {
        if (records.empty())
            return VX_STORE_EMPTY;
        const Record r = records.front();
        records.pop_front();
        *ch = r.channel;
        *ts = r.timeStamp;
        *id = r.id;
        *flags = r.flags;
        *len = r.length;
        for (uint32_t i = 0; i < r.length && i < 72; ++i)
            data[i] = uint8_t(i);
        return VX_OK;
    }
    int disconnects = 0;
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues the file chooser's next answer: a path, or an empty text for Cancel.
    void QueueFile(const QString &path) { m_files.enqueue(path); }
    QString TempPath(const QString &name) const { return m_dir.filePath(name); }
    int Frames() const;

    QTemporaryDir m_dir;
    QQueue<QString> m_files;
    QList<FileRequest> m_requests;
    CMainFrame *frame = nullptr;
    FakeDevice *device = nullptr;
};
