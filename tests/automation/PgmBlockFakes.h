#pragma once
// What the Program Blocks dialog's tests share: a program file of distinct bytes and monitoring as the download
// sees it.
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pgm_block_test {

inline QString WriteFile(const QTemporaryDir &dir, const QString &name, int size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    f.write(bytes);
    return path;
}

// Monitoring as the download sees it: a start that goes online (or fails), a stop that goes offline.
class FakeMonitoring : public IMonitoringControl {
public:
    explicit FakeMonitoring(bool startWorks)
    {
        SetMonitoringControl(this);
        SetMonitoringStartCommand([this, startWorks] {
            ++starts;
            quietStart = TheApp().m_bStartForDownload;
            if (startWorks) {
                g_bOffline = 0;
                g_bMonitoringStopped = 0;
            }
        });
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
    }
    ~FakeMonitoring() override
    {
        SetMonitoringControl(nullptr);
        SetMonitoringStartCommand(nullptr);
    }
    void OnMonitoringStop() override
    {
        ++stops;
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
    }
    int starts = 0, stops = 0;
    uint32_t quietStart = 0;
};

} // namespace pgm_block_test
