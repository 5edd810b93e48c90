// The transmit frame table's columns as a user reads them, in English, German and Japanese: every header shows
// its whole text, and the identifier, eight data bytes, protocol and hot-key cells are not cut.
#include "TestMain.h"
#include "TransmitViewTestSupport.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTranslator>

#include <memory>

// Checks the column widths of a transmit table view once per language. The test installs the
// language's translator if there is one, builds a view, fills it with two rows of long texts and
// compares the column widths with the room those texts need. Headers are measured by the header
// view's own size hint, cells by CellShowsWhole, which shortens the text as the list would when
// drawing it.
void InitTranslationResources();

using namespace transmit_test;

namespace {

class TransmitColumnWidthsTest : public OfflineTableTest, public ::testing::WithParamInterface<const char *> {};

bool CellShowsWhole(const QTableView &list, int column, const QString &text)
{
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    // The margin lies on both sides of the text and a grid line takes one more pixel: a column 100
    // wide with a grid and a margin of 3 leaves 100 - 1 - 6 = 93 pixels.
    const int room = list.columnWidth(column) - (list.showGrid() ? 1 : 0) - 2 * margin;
    return QFontMetrics(list.font()).elidedText(text, Qt::ElideRight, room) == text;
}

} // namespace

TEST_P(TransmitColumnWidthsTest, HeadersAndFixedCellsShowWhole)
{
    std::unique_ptr<QTranslator> translator;
    if (GetParam() != nullptr) {
        InitTranslationResources();
        translator = std::make_unique<QTranslator>();
        ASSERT_TRUE(translator->load(QString::fromLatin1(GetParam()))) << GetParam();
        QCoreApplication::installTranslator(translator.get());
    }
    {
        // Built after the translator is installed, and destroyed at the end of this block, before
        // the translator is removed.
        CTransmitView view;
        std::vector<tft::RowTexts> rows = NumberedRows(2, "Periodic", "Ctrl F12");
        rows[0][tft::kColFrameId] = QStringLiteral("1FFFFFFF");
        rows[0][tft::kColData] = QStringLiteral("DD DD DD DD DD DD DD DD ");
        rows[1][tft::kColData] = QStringLiteral("88 88 88 88 88 88 88 88 ");
        rows[1][tft::kColProtocol] = QStringLiteral("J1850 - 1H (VPWM)");
        view.SetViewRows(rows);
        const QTableView &list = *view.List();
        for (int c = 0; c < tft::kColFlag; ++c) {
            const QString text = list.model()->headerData(c, Qt::Horizontal).toString();
            // A blank header has no text to cut, so its width is not checked.
            if (!text.trimmed().isEmpty()) {
                EXPECT_GE(list.columnWidth(c), list.horizontalHeader()->sectionSizeHint(c))
                    << c << " \"" << text.toStdString() << "\"";
            }
        }
        for (int r = 0; r < 2; ++r)
            for (int c : {int(tft::kColFrameId), int(tft::kColData), int(tft::kColProtocol), int(tft::kColHotKey)}) {
                const QString text = list.model()->index(r, c).data().toString();
                EXPECT_TRUE(CellShowsWhole(list, c, text)) << r << " " << c << " \"" << text.toStdString() << "\"";
            }
    }
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
}

INSTANTIATE_TEST_SUITE_P(Languages, TransmitColumnWidthsTest,
                         ::testing::Values(nullptr, ":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // The index follows the order of the values above; 0 is the null
                             // parameter, which runs without a translator.
                             return std::string(info.index == 0 ? "English" : info.index == 1 ? "German" : "Japanese");
                         });
