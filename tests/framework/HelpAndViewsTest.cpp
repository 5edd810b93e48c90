/*
 * Drives the help launch of COzmSFPMgr and the row colours of CViewMgr through their shared
 * instances, with the network report and the URL opener replaced by test functions. A help test
 * sets the reach and the manual address, calls ShowHelpTopic, then looks at what reached the
 * opener and which messages were recorded. Address, reach, opener and both instances outlive a
 * single test, so each help test sets the first three itself, and the default colours are checked
 * before the last test changes one.
 */
#include "framework/OzmSFPMgr.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/HelpReachability.h"
#include "framework/ViewMgr.h"
#include "platform/DesktopServices.h"

#include <gtest/gtest.h>

namespace {

// Lives outside the tests because the source is registered as a plain function, which cannot
// capture a local. Assigning it changes the next answer without registering again.
help::NetworkReach s_reach = help::NetworkReach::Online;
help::NetworkReach ScriptedReach()
{
    return s_reach;
}

TEST(Help, OpensTheManualAddressWhateverTheSection)
{
    s_reach = help::NetworkReach::Online;
    help::SetNetworkReachSource(&ScriptedReach);
    QList<QUrl> opened;
    // The lambda refers to the local list, so the opener is reset below before the first ASSERT,
    // which could leave the test early with a dangling reference still registered.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("41"));
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
    platform::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://manual.example/Tavorlin.pdf")));
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    // Showing a topic leaves this nonzero; EndDdeConversation is what brings it back to zero.
    EXPECT_NE(COzmSFPMgr::GetInstance()->m_dwDdeInstance, 0u);
    COzmSFPMgr::GetInstance()->EndDdeConversation();
    EXPECT_EQ(COzmSFPMgr::GetInstance()->m_dwDdeInstance, 0u);
}

TEST(Help, FailureToOpenIsReported)
{
    // Unknown does not hold back the launch, so the first message comes from the opener returning
    // false and not from the network check.
    s_reach = help::NetworkReach::Unknown;
    help::SetNetworkReachSource(&ScriptedReach);
    platform::SetUrlOpener([](const QUrl &) { return false; });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("7"));
    TheApp().m_strManualAddress.clear();
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("7"));
    platform::SetUrlOpener(nullptr);
    ASSERT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(testing_support::Messages().Texts()[0],
              QStringLiteral("Error launching pdf \"https://manual.example/Tavorlin.pdf.\n\nSystem Message=[]"));
    EXPECT_EQ(testing_support::Messages().Requests()[0].caption, QStringLiteral("Tavorlin"));
    EXPECT_TRUE(testing_support::Messages().Texts()[1].startsWith(QStringLiteral("Error launching pdf \".")));

    // Blanks around the address setting are not part of the address the message names.
    platform::SetUrlOpener([](const QUrl &) { return false; });
    TheApp().m_strManualAddress = QStringLiteral("  https://manual.example/Tavorlin.pdf ");
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("7"));
    platform::SetUrlOpener(nullptr);
    ASSERT_EQ(testing_support::Messages().Count(), 3);
    EXPECT_EQ(testing_support::Messages().Texts()[2], testing_support::Messages().Texts()[0]);
}

// A manual on the web is not handed to the browser when the system reports that the web cannot be reached;
// a local manual is opened whatever the network.
TEST(Help, NetworkStateDecidesBeforeAWebManualIsOpened)
{
    struct Case {
        help::NetworkReach reach;
        const char *address;
        bool opened;
        const char *message; // nullptr: none
    };
    // Disconnected and LocalOnly both block a web address, but just the LocalOnly text names the
    // host. Unknown counts as worth a try. The last row repeats Disconnected with a file URL,
    // which shows that the scheme decides whether the reach matters.
    const Case cases[] = {
        {help::NetworkReach::Disconnected, "https://manual.example/Tavorlin.pdf", false,
         "Help Manual Error\nSorry, something went wrong. Please check your network connection and try again.\n"},
        {help::NetworkReach::LocalOnly, "https://manual.example/Tavorlin.pdf", false,
         "Help Manual Error\nSorry, something went wrong. No connection to manual.example website is available.\n"},
        {help::NetworkReach::Online, "https://manual.example/Tavorlin.pdf", true, nullptr},
        {help::NetworkReach::Unknown, "http://manual.example/Tavorlin.pdf", true, nullptr},
        {help::NetworkReach::Disconnected, "file:///usr/share/doc/Tavorlin.pdf", true, nullptr},
    };
    help::SetNetworkReachSource(&ScriptedReach);
    for (const Case &c : cases) {
        // Messages add up in the recorder, so it is emptied to make the count and last() speak of
        // this row alone.
        testing_support::Messages().Clear();
        s_reach = c.reach;
        int opens = 0;
        platform::SetUrlOpener([&](const QUrl &) {
            ++opens;
            return true;
        });
        TheApp().m_strManualAddress = QString::fromLatin1(c.address);
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("41"));
        platform::SetUrlOpener(nullptr);
        EXPECT_EQ(opens, c.opened ? 1 : 0) << c.address << int(c.reach);
        if (c.message == nullptr) {
            EXPECT_EQ(testing_support::Messages().Count(), 0) << c.address << int(c.reach);
            continue;
        }
        ASSERT_EQ(testing_support::Messages().Count(), 1) << int(c.reach);
        const platform::MessageRequest &r = testing_support::Messages().Requests().last();
        EXPECT_EQ(r.text, QString::fromLatin1(c.message));
        EXPECT_EQ(r.caption, QStringLiteral("Tavorlin"));
        EXPECT_EQ(r.flags, unsigned(platform::MsgOk | platform::MsgIconError));
    }

    // A message naming a long host is cut to the 999 characters its buffer holds.
    QString host;
    // Twenty labels of 60 letters and a dot, 'a' to 't', give 1220 characters, 1227 with the last
    // label.
    for (char c = 'a'; c < 'a' + 20; ++c)
        host += QString(60, QLatin1Char(c)) + QLatin1Char('.');
    host += QStringLiteral("example");
    testing_support::Messages().Clear();
    s_reach = help::NetworkReach::LocalOnly;
    TheApp().m_strManualAddress = QStringLiteral("https://") + host + QStringLiteral("/Tavorlin.pdf");
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("41"));
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    const QString whole = QStringLiteral("Help Manual Error\nSorry, something went wrong. No connection to ") + host +
                          QStringLiteral(" website is available.\n");
    // With a shorter text, left(999) would return it whole and the check below would prove nothing
    // about the cut. The 64 characters ahead of the host leave room for 935 of it, so the cut
    // falls inside the sixteenth label and the closing words are lost.
    ASSERT_GT(whole.size(), 999);
    EXPECT_EQ(testing_support::Messages().Texts()[0], whole.left(999));
}

TEST(ViewMgr, OneInstanceWithDefaultColours)
{
    CViewMgr *v = CViewMgr::GetInstance();
    EXPECT_EQ(v, CViewMgr::GetInstance());
    const platform::ColorRef expected[9] = {0x0000FF, 0x800000, 0x400080, 0x008000, 0x00FF00,
                                            0xFF0000, 0x008080, 0x808000, 0x8281FF};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v->m_aFrameColors[i], expected[i]) << i;
    EXPECT_EQ(v->m_bStatusViewOpen, 0u);
    EXPECT_EQ(v->m_pStatusView, nullptr);
    for (QWidget *w : v->m_apSignalGraphFrames)
        EXPECT_EQ(w, nullptr);
}

TEST(ViewMgr, RowColours)
{
    CViewMgr *v = CViewMgr::GetInstance();
    struct Case {
        uint32_t kind;
        const char *protocol;
        bool coloured;
        platform::ColorRef colour;
    };
    // The first nine rows reach each of the nine colour slots once. For kind 0 the protocol
    // decides: I/O takes slot 8, CAN - STD slot 1. Kind 2 gives slot 0 even with I/O.
    const Case cases[] = {{0, "I/O", true, 0x8281FF}, {0, "CAN - STD", true, 0x800000},
                          {2, "I/O", true, 0x0000FF}, {6, "", true, 0x400080},
                          {4, "", true, 0x008000},    {10, "", true, 0x00FF00},
                          {8, "", true, 0xFF0000},    {66, "", true, 0x008080},
                          {64, "", true, 0x808000},   {12, "CAN - STD", false, 0},
                          {1, "", false, 0},           {130, "CAN - STD", false, 0}};
    for (const Case &c : cases) {
        // No row expects this start value, so a call that returns true without writing the colour
        // fails.
        platform::ColorRef colour = 0xDEAD;
        EXPECT_EQ(v->RowColour(c.kind, QString::fromLatin1(c.protocol), &colour), c.coloured) << c.kind;
        if (c.coloured) {
            EXPECT_EQ(colour, c.colour) << c.kind;
        }
    }
    // Kind 0 with J1939 uses slot 1 as CAN - STD does, and must show the new value at once. The
    // change stays in the shared instance after this test.
    v->m_aFrameColors[1] = 0x123456; // the colour dialog's OK
    platform::ColorRef colour = 0;
    v->RowColour(0, QStringLiteral("J1939"), &colour);
    EXPECT_EQ(colour, 0x123456u);
}

} // namespace
