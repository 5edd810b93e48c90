// The vertical ruler's title across the ruler: the ruler is as wide as the title needs, never narrower than its
// own width, and the plot panel starts right of it.
#include "GraphTestSupport.h"

#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"
#include "stats/ui/GraphWnd.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

int TitleNeeds(const FVRuler &ruler, const QString &title)
{
    QFont font;
    font.setPixelSize(FRuler::FontHeight(ruler.logicalDpiX()));
    const QFontMetrics fm(font, &ruler);
    return 5 + fm.horizontalAdvance(title) + FRuler::TitleGap(ruler.logicalDpiX());
}

TEST(GraphTitleRoom, TheVerticalRulerWidensForItsTitleAndNarrowsAgain)
{
    auto g = graph_test::MakeGraph(QSize(800, 600));
    CGraphContainer *c = g->GetGraphFrame()->Container();
    FVRuler *ruler = c->VerticalRuler();
    const int own = ruler->GetThickness(*ruler) + 40;
    const struct {
        const char *title;
        bool wider;
    } cases[] = {{"%", false}, {"Engineering Units of a long name", true}, {"", false}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.title);
        g->SetAxisProperties(QStringLiteral("Value"), QLatin1String(t.title), 4, CGraphWnd::kAxisY, 1);
        const int needs = TitleNeeds(*ruler, QLatin1String(t.title));
        EXPECT_EQ(needs > own, t.wider);
        EXPECT_EQ(ruler->width(), t.wider ? needs : own);
        EXPECT_EQ(ruler->TitleWidth(*ruler), needs);
        EXPECT_EQ(c->Panel()->x(), ruler->width());
        EXPECT_EQ(c->Panel()->x() + c->Panel()->width(), c->width());
        // The picture the graph paints of itself has the same places.
        EXPECT_EQ(c->CurrentPlaces(c->size(), *ruler).rcPanel, c->Panel()->geometry());
    }
}

} // namespace
