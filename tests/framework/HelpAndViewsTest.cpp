#include "framework/OzmSFPMgr.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/ViewMgr.h"
#include "platform/DesktopServices.h"

#include <gtest/gtest.h>

namespace {

TEST(Help, OpensTheManualAddressWhateverTheSection)
{
    QList<QUrl> opened;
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
    EXPECT_NE(COzmSFPMgr::GetInstance()->m_dwDdeInstance, 0u);
    COzmSFPMgr::GetInstance()->EndDdeConversation();
    EXPECT_EQ(COzmSFPMgr::GetInstance()->m_dwDdeInstance, 0u);
}

TEST(Help, FailureToOpenIsReported)
{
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
    const Case cases[] = {{0, "I/O", true, 0x8281FF},  {0, "CAN - STD", true, 0x800000}, {2, "I/O", true, 0x0000FF},
                          {6, "", true, 0x400080},     {4, "", true, 0x008000},          {10, "", true, 0x00FF00},
                          {8, "", true, 0xFF0000},     {66, "", true, 0x008080},         {64, "", true, 0x808000},
                          {12, "CAN - STD", false, 0}, {1, "", false, 0}};
    for (const Case &c : cases) {
        platform::ColorRef colour = 0xDEAD;
        EXPECT_EQ(v->RowColour(c.kind, QString::fromLatin1(c.protocol), &colour), c.coloured) << c.kind;
        if (c.coloured) {
            EXPECT_EQ(colour, c.colour) << c.kind;
        }
    }
    v->m_aFrameColors[1] = 0x123456; // the colour dialog's OK
    platform::ColorRef colour = 0;
    v->RowColour(0, QStringLiteral("J1939"), &colour);
    EXPECT_EQ(colour, 0x123456u);
}

} // namespace
