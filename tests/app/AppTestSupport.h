#pragma once
// Shared pieces of the application core tests: a private settings file per test and a device that records the
// scheduler calls made through the device interface.
#include "app/AppSettings.h"
#include "device/VXKorvane.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Points the settings file at an empty temporary folder for the length of a test.
class IniFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("VXTavorlin.ini"));
        SetAppIniFilePath(m_path);
    }
    void TearDown() override { SetAppIniFilePath(QString()); }

    // Writes the settings file (lines joined by CR LF).
    void WriteIni(const QString &text);
    QString IniPath() const { return m_path; }
    QString TempPath(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_path;
};

// A settings file of its own and a full start-up per test: the tear-down ends the application and removes what
// the start left behind (dialogs shown without waiting for them, the main window, the device object, the lists).
class StartedAppFixture : public IniFixture {
protected:
    void TearDown() override;
    // Points the device's service port at a port of 127.0.0.1 where nothing listens (one the system just handed
    // out and took back): a device that does not answer.
    static void UseUnansweredServicePort();
};

// A device link that records the scheduler calls instead of sending them.
class RecordingDevice : public CVXKorvane {
public:
    struct Scheduler {
        uint32_t nId = 0;
        int32_t nRepeat = 0;
        uint32_t nFlags = 0;
        std::vector<uint32_t> ids, delays, lengths, flags, intervals, repeats;
        std::vector<uint8_t> channels;
        std::vector<QByteArray> data;
    };
    std::vector<Scheduler> created;
    std::vector<uint32_t> begun, ended, destroyed;
    std::vector<int32_t> blmRequests;
    uint32_t nextId = 0;

    uint32_t NewScheduler(uint32_t, int32_t repeat, uint32_t, uint32_t flags, uint32_t *id) override;
    uint32_t AddSchedulerMessagesEx(uint32_t id, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                    uint32_t lengths[], uint8_t *data[], uint32_t flags[], uint8_t channels[],
                                    uint32_t intervals[], uint32_t repeats[]) override;
    uint32_t BeginScheduler(uint32_t id) override
    {
        begun.push_back(id);
        return 0;
    }
    uint32_t EndScheduler(uint32_t id) override
    {
        ended.push_back(id);
        return 0;
    }
    uint32_t DestroyScheduler(uint32_t id) override
    {
        destroyed.push_back(id);
        return 0;
    }
    uint32_t RequestBlmReport(int32_t channel) override
    {
        blmRequests.push_back(channel);
        return 0;
    }
};
