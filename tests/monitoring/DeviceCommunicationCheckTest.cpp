// The device check of the connection entry: the socket request it makes and what each answer of the device link
// reports and returns.
#include "monitoring/DeviceCommunicationCheck.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A device link whose socket request answers with a scripted status and keeps its arguments.
class ScriptedSocketDevice : public CVXKorvane {
public:
    uint32_t CreateSocket(uint32_t a, uint32_t b) override
    {
        args << a << b;
        return status;
    }
    uint32_t status = 0;
    QList<uint32_t> args;
};

QStringList InfoLines()
{
    QStringList lines;
    const StringListNode *head = TheApp().m_pInfoLineHead;
    for (const StringListNode *n = head != nullptr ? head->pNext : nullptr; n != nullptr; n = n->pNext)
        lines << n->strText;
    return lines;
}

TEST(DeviceCommunicationCheck, EachAnswerOfTheLinkReportsAndReturnsItsOwnWay)
{
    const struct Case {
        const char *what;
        uint32_t status, quiet, result;
        const char *line; // the Information line, or none
    } cases[] = {
        {"accepted", 0, 0, 1, "Communication Successful"},
        {"accepted, quiet", 0, 1, 1, nullptr},
        {"status 1", 1, 0, 0, "Communication Failed"},
        {"status 19", 19, 0, 0, "Communication Failed"},
        {"status 32", 32, 0, 0, "Communication Failed"},
        {"status 33", 33, 0, 0, "Communication Failed"},
        {"status 41", 41, 0, 0, "Communication Failed"},
        {"status 51", 51, 0, 0, "Communication Failed"},
        {"status 19 while quiet at start-up", 19, 1, 0, nullptr},
        {"another status", 4, 0, 0, nullptr},
    };
    ScriptedSocketDevice device;
    g_pVXDevice = &device;
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort = 7123;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype before = InfoLines().size();
        device.status = c.status;
        device.args.clear();
        g_bQuietConnect = c.quiet;
        EXPECT_EQ(CheckDeviceCommunication(), c.result);
        EXPECT_EQ(device.args, (QList<uint32_t>{7123, 601}));
        EXPECT_EQ(InfoLines().mid(before),
                  c.line != nullptr ? QStringList{QString::fromLatin1(c.line)} : QStringList{});
    }
    g_pVXDevice = nullptr;
    const qsizetype before = InfoLines().size();
    g_bQuietConnect = 0;
    EXPECT_EQ(CheckDeviceCommunication(), 0u); // no device link
    EXPECT_EQ(InfoLines().size(), before);
}

} // namespace
