// The headings of the offline buffer view's list stand where the user sees them: each visible column's heading,
// Rx/Tx in the wide last column too, is drawn inside the list's visible width.
#include "TestMain.h"
#include "monitor/FrameRowText.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/TavorlinView.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(OfflineViewHeadings, EveryVisibleHeadingIsDrawnInsideTheList)
{
    CTavorlinView view;
    view.resize(1400, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QHeaderView *header = view.List()->horizontalHeader();
    const QAbstractItemModel *model = header->model();
    EXPECT_EQ(model->headerData(frame_row::kColDirection, Qt::Horizontal).toString(), QStringLiteral("Rx/Tx"));
    const QFontMetrics metrics(header->font());
    int checked = 0;
    for (int c = 0; c < frame_row::kColumnCount; ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
            continue;
        SCOPED_TRACE(c);
        const QString text = model->headerData(c, Qt::Horizontal).toString();
        const int width = metrics.horizontalAdvance(text);
        const auto alignment =
            Qt::Alignment(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const int left = header->sectionViewportPosition(c);
        const int size = header->sectionSize(c);
        // Where the heading's text begins in its section, by the alignment the list draws it with.
        const int start = (alignment & Qt::AlignLeft) != 0    ? left
                          : (alignment & Qt::AlignRight) != 0 ? left + size - width
                                                              : left + (size - width) / 2;
        if (left < header->viewport()->width()) {
            EXPECT_LT(start + width, header->viewport()->width()) << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 8); // Line No to Rx/Tx
}

} // namespace
