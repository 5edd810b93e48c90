// The focused view's placement as the save writes it: every attribute of its WindowPlacements element for each
// show state, and the state a later load takes from it.
#include "ConfigTestSupport.h"
#include "TestMain.h"
#include "config/XMLSaveLoad.h"
#include "mainframe/MainFrameState.h"
#include "platform/ProgramGlobals.h"

#include <pugixml.hpp>

#include <QRect>

namespace {

class OpenedViewPlacement : public ConfigFileTest {};

// The attributes of the saved view's WindowPlacements element, in file order, as "name=value".
QStringList PlacementAttributes(const QByteArray &saved)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(saved.constData(), size_t(saved.size())));
    const pugi::xml_node e = doc.child("Tavorlin").child("OpenedViews").child("View").child("WindowPlacements");
    QStringList out;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
        out << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    return out;
}

TEST_F(OpenedViewPlacement, EachShowStateIsWrittenWithItsOwnCommandAndReadBackAsItsState)
{
    struct Case {
        platform::ShowState show;
        const char *showCmd;
        uint32_t minimized, maximized; // the pending state a load takes
    } cases[] = {
        {platform::ShowState::Maximized, "3", 0, 1},
        {platform::ShowState::Minimized, "2", 1, 0},
        {platform::ShowState::Normal, "1", 0, 0},
        // A second maximised save after the others: nothing of them stays in the placement.
        {platform::ShowState::Maximized, "3", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.showCmd);
        ResetProgramGlobalsForTest();
        CTavorlinAppFrame &s = TheAppFrame();
        s.m_bViewRecorded = 1;
        s.m_strFocusedViewName = QStringLiteral("StatusView");
        s.m_nColumnCount = 0;
        s.m_nMinimizedViews = 0;
        s.m_wpFocusedView.normal = QRect(11, 22, 333, 444);
        s.m_wpFocusedView.show = c.show;
        const QByteArray saved = config_test::Save();
        EXPECT_EQ(PlacementAttributes(saved),
                  QStringList({"Flags=0", "Length=44", "MaxPosition=x = 4294967295,y = 4294967295",
                               "MinPosition=x = 0,y = 0", "NormalPosition=bottom = 466,left = 11,top = 22,right = 344",
                               QStringLiteral("ShowCmd=%1").arg(QLatin1String(c.showCmd))}));

        g_bPendingMinimized = 1 - c.minimized;
        g_bPendingMaximized = 1 - c.maximized;
        CXMLSaveLoad xml;
        ASSERT_TRUE(xml.m_XmlUtility.LoadText(saved));
        xml.m_pRootNode = xml.m_XmlUtility.GetRootNode();
        ASSERT_EQ(xml.CountOpenedViews(), 1);
        xml.ReadOpenedView(0);
        EXPECT_EQ(g_bPendingMinimized, c.minimized);
        EXPECT_EQ(g_bPendingMaximized, c.maximized);
        EXPECT_EQ(g_strPendingPlacement, QStringLiteral("0011 0022 0344 0466"));
    }
}

} // namespace
