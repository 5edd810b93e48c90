#include "AppTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/KorProtocol.h"
#include "mainframe/ui/MainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QHostAddress>
#include <QTcpServer>

#include <QFile>

void IniFixture::WriteIni(const QString &text)
{
    QFile f(m_path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString body = text;
    body.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    f.write(body.toUtf8());
}

uint32_t RecordingDevice::NewScheduler(uint32_t, int32_t repeat, uint32_t, uint32_t flags, uint32_t *id)
{
    Scheduler s;
    s.nId = nextId++;
    s.nRepeat = repeat;
    s.nFlags = flags;
    created.push_back(s);
    *id = s.nId;
    return 0;
}

uint32_t RecordingDevice::AddSchedulerMessagesEx(uint32_t id, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                                 uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                                 uint8_t channels[], uint32_t intervals[], uint32_t repeats[])
{
    for (Scheduler &s : created) {
        if (s.nId != id)
            continue;
        for (uint32_t i = 0; i < count; ++i) {
            s.ids.push_back(frameIds[i]);
            s.delays.push_back(delays[i]);
            s.lengths.push_back(lengths[i]);
            s.flags.push_back(flags[i]);
            s.channels.push_back(channels[i]);
            s.intervals.push_back(intervals[i]);
            s.repeats.push_back(repeats[i]);
            s.data.push_back(QByteArray(reinterpret_cast<const char *>(data[i]), int(lengths[i])));
        }
    }
    return 0;
}

void StartedAppFixture::TearDown()
{
    TheApp().ExitInstance();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) != nullptr)
            delete w;
    delete TheApp().m_pMainWnd;
    TheApp().m_pMainWnd = nullptr;
    delete g_pVXDevice;
    g_pVXDevice = nullptr;
    TheApp().FreeOwnedLists();
    IniFixture::TearDown();
}

void StartedAppFixture::UseUnansweredServicePort()
{
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0)) {
        kor::SetDeviceServicePortForTest(probe.serverPort());
        probe.close();
    }
}
