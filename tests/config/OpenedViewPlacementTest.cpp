// The focused view's placement as the save writes it: every attribute of its WindowPlacements element for each
// show state, and the state a later load takes from it.
#include "ConfigTestSupport.h"
#include "TestMain.h"
#include "config/XMLSaveLoad.h"
#include "framework/OzmGlobalsTypes.h"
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

// Every field of a placement its own value: each attribute carries its own field, and a second write to the same
// parent takes the element already there.
TEST_F(OpenedViewPlacement, APlacementIsWrittenWholeAndASecondWriteTakesItsElement)
{
    CXMLSaveLoad xml;
    ASSERT_TRUE(xml.CreateDocument());
    XmlNode parent = xml.m_XmlUtility.AddChildElement(xml.m_pRootNode, QStringLiteral("View"));
    const SavedPlacement writes[] = {{44, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {40, 1, 2, 12, 13, 14, 15, 16, 17, 18, 19}};
    const QStringList texts[] = {
        {"Flags=2", "Length=44", "MaxPosition=x = 6,y = 7", "MinPosition=x = 4,y = 5",
         "NormalPosition=bottom = 11,left = 8,top = 9,right = 10", "ShowCmd=3"},
        {"Flags=1", "Length=40", "MaxPosition=x = 14,y = 15", "MinPosition=x = 12,y = 13",
         "NormalPosition=bottom = 19,left = 16,top = 17,right = 18", "ShowCmd=2"}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SavedPlacement &w = writes[k];
        xml.WriteWindowPlacements(parent, w);
        int elements = 0;
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
            elements += c.type() == pugi::node_element ? 1 : 0;
        EXPECT_EQ(elements, 1);
        QStringList attributes;
        for (pugi::xml_attribute a = parent.child("WindowPlacements").first_attribute(); a; a = a.next_attribute())
            attributes << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
        EXPECT_EQ(attributes, texts[k]);
        SavedPlacement r;
        xml.ReadWindowPlacements(parent, &r);
        EXPECT_EQ(QList<int32_t>({int32_t(r.nLength), int32_t(r.nFlags), int32_t(r.nShowCmd), r.nMinX, r.nMinY, r.nMaxX,
                                  r.nMaxY, r.nLeft, r.nTop, r.nRight, r.nBottom}),
                  QList<int32_t>({int32_t(w.nLength), int32_t(w.nFlags), int32_t(w.nShowCmd), w.nMinX, w.nMinY, w.nMaxX,
                                  w.nMaxY, w.nLeft, w.nTop, w.nRight, w.nBottom}));
    }
}

} // namespace
