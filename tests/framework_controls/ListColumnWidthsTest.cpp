// The lists' column widths: given widths scaled by the running font, never less than the header text or the
// widest fixed-format cell, widened (never narrowed) when the header texts change language.
#include "TestMain.h"

#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "framework/ui/controls/OzmDialog.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace framework;

namespace {

// True when a cell of the list's column shows text without an ellipsis: the view's text rectangle is the column
// less the grid line and the item's text margins on both sides.
bool CellShowsWhole(const QTableView &list, int column, const QString &text)
{
    // Item views keep one pixel more than the style's focus margin free on each side of the text,
    // so the same sum is taken here.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    // With the grid on, a 60-pixel column and a margin of 3 leave 60 - 1 - 2 * 3 = 53 pixels for
    // the text.
    const int room = list.columnWidth(column) - (list.showGrid() ? 1 : 0) - 2 * margin;
    // elidedText gives the string back unchanged when it fits into the room, so equality means
    // that nothing was cut.
    return QFontMetrics(list.font()).elidedText(text, Qt::ElideRight, room) == text;
}

QTableWidget *ListWithHeaders(const QStringList &titles)
{
    // The table has no parent, so the caller owns it; the tests put it into a unique_ptr at once.
    auto *list = new QTableWidget(1, int(titles.size()));
    list->setHorizontalHeaderLabels(titles);
    list->setShowGrid(true);
    return list;
}

} // namespace

TEST(ColumnWidthRules, GivenWidthsScaleByTheRunningBaseUnit)
{
    // The wanted widths are given * unit / 6 with the fraction dropped: 55 * 7 / 6 = 64 and 85 * 9
    // / 6 = 127. A unit of 0 or -1 leaves the given width unscaled, and so does a given width
    // below zero: -5 stays -5 at unit 9.
    struct Case {
        int given;
        int unit;
        int want;
    } cases[] = {{55, 6, 55}, {55, 7, 64}, {55, 12, 110}, {85, 9, 127}, {0, 9, 0}, {70, 0, 70}, {70, -1, 70},
                 {1, 12, 2}, {60, 1, 10}, {-5, 9, -5}};
    for (const Case &c : cases)
        EXPECT_EQ(ScaleGivenWidth(c.given, c.unit), c.want) << c.given << " " << c.unit;
}

TEST(ColumnWidthRules, SamplePlaceholdersBecomeTheWidestDigits)
{
    // '#' takes the first character and '$' the second; the colon, the blank and the letter pass
    // through.
    EXPECT_EQ(ExpandSample(QStringLiteral("##:$$ x"), QLatin1Char('8'), QLatin1Char('D')), QStringLiteral("88:DD x"));
    // The blank after the last byte belongs to the sample, so a width measured from it has room
    // for that blank too.
    EXPECT_EQ(ExpandSample(EightDataBytesSample(), QLatin1Char('0'), QLatin1Char('F')),
              QStringLiteral("FF FF FF FF FF FF FF FF "));
    EXPECT_EQ(ExpandSample(TickTimeSample(), QLatin1Char('0'), QLatin1Char('F')), QStringLiteral("00:00:00:000:000"));
}

TEST(ListColumnWidths, AGivenWidthIsScaledAndNeverNarrowerThanItsHeaderOrItsSamples)
{
    // A unit of 12 against the layout's 6 doubles given widths. It has to be set before the first
    // width is computed below.
    COzmDialog::OverrideBaseUnits(12, 26);
    std::unique_ptr<QTableWidget> list(
        ListWithHeaders({QStringLiteral("Id"), QStringLiteral("A header far longer than its given width"),
                         QStringLiteral("Data"), QStringLiteral("Hidden")}));
    // Each column has a different deciding rule: 30 scales to 60 and is enough, 20 scales to 40
    // and loses to its header, 10 scales to 20 and loses to its sample, and 0 stays 0 despite its
    // title.
    const GivenColumn columns[] = {{30, {}}, {20, {}}, {10, {EightDataBytesSample()}}, {0, {}}};
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, FittedColumnWidth(list.get(), c, columns[c]));
    // Twice the layout font's unit: twice the given width, where the header needs less.
    EXPECT_EQ(list->columnWidth(0), 60);
    EXPECT_GE(list->columnWidth(1), list->horizontalHeader()->sectionSizeHint(1));
    EXPECT_GT(list->columnWidth(1), 40);
    // Which hex digit is widest depends on the font, so rows of F, D, 0 and 8 all have to fit.
    for (const QString &bytes :
         {QStringLiteral("FF FF FF FF FF FF FF FF "), QStringLiteral("DD DD DD DD DD DD DD DD "),
          QStringLiteral("00 00 00 00 00 00 00 00 "), QStringLiteral("88 88 88 88 88 88 88 88 ")})
        EXPECT_TRUE(CellShowsWhole(*list, 2, bytes)) << bytes.toStdString() << " in " << list->columnWidth(2);
    EXPECT_EQ(list->columnWidth(3), 0);
}

TEST(ListColumnWidths, WithoutAnOverrideTheListsFontGivesTheUnit)
{
    // An empty title puts no lower limit on the column, so the scaled width alone decides the
    // result.
    std::unique_ptr<QTableWidget> list(ListWithHeaders({QStringLiteral("")}));
    const int unit = DialogBaseUnitsOfFont(list->font()).width();
    // A unit of 0 would make the expected width below 0, while scaling by 0 returns the given 60.
    ASSERT_GT(unit, 0);
    EXPECT_EQ(ListBaseUnitX(list.get()), unit);
    EXPECT_EQ(FittedColumnWidth(list.get(), 0, {60, {}}), 60 * unit / 6);
}

TEST(ListColumnWidths, WideningLeavesWideAndZeroColumnsAndWidensTheCutOnes)
{
    std::unique_ptr<QTableWidget> list(
        ListWithHeaders({QStringLiteral("Protocol"), QStringLiteral("Channel"), QStringLiteral("Key")}));
    const QList<GivenColumn> columns = {{50, {LongestProtocolName()}}, {50, {}}, {50, {}}};
    // The three starting widths stand for a cut column, one wider than it needs to be, and a
    // hidden one.
    list->setColumnWidth(0, 5);
    list->setColumnWidth(1, 500);
    list->setColumnWidth(2, 0);
    WidenUnreadableColumns(list.get(), columns);
    EXPECT_TRUE(CellShowsWhole(*list, 0, LongestProtocolName()));
    EXPECT_GE(list->columnWidth(0), list->horizontalHeader()->sectionSizeHint(0));
    EXPECT_EQ(list->columnWidth(1), 500);
    EXPECT_EQ(list->columnWidth(2), 0);
}

TEST(ListColumnWidths, AColumnOfOnePixelIsCutAndWidened)
{
    std::unique_ptr<QTableWidget> list(ListWithHeaders({QStringLiteral("Direction")}));
    // The header raises a nonzero width to its least section size, so without this the single
    // pixel set next would not stay.
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->setColumnWidth(0, 1);
    ASSERT_EQ(list->columnWidth(0), 1);
    WidenUnreadableColumns(list.get(), {{50, {}}});
    EXPECT_GE(list->columnWidth(0), list->horizontalHeader()->sectionSizeHint(0));
}

TEST(ListColumnWidths, HeaderTextWidthIsZeroWithoutATitleOrOutsideTheColumns)
{
    std::unique_ptr<QTableWidget> list(
        ListWithHeaders({QStringLiteral("Title"), QString(), QStringLiteral("  ")}));
    // Column 1 has no title, column 2 has blanks alone, which count as none, and -1, 3 and 100 lie
    // outside the three columns.
    struct Case {
        int column;
        bool zero;
    } cases[] = {{-1, true}, {0, false}, {1, true}, {2, true}, {3, true}, {100, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        if (c.zero)
            EXPECT_EQ(HeaderTextWidth(list.get(), c.column), 0);
        else
            EXPECT_GE(HeaderTextWidth(list.get(), c.column), QFontMetrics(list->font()).horizontalAdvance("Title"));
    }
}

TEST(ListColumnWidths, ANewHeaderTextWidensItsColumnOnceItIsIn)
{
    std::unique_ptr<QTableWidget> list(ListWithHeaders({QStringLiteral("Data"), QStringLiteral("Rx/Tx")}));
    const QList<GivenColumn> columns = {{40, {}}, {40, {}}};
    for (int c = 0; c < 2; ++c)
        list->setColumnWidth(c, FittedColumnWidth(list.get(), c, columns[c]));
    KeepColumnsReadable(list.get(), columns);
    const int before = list->columnWidth(1);
    // The table takes ownership of the new item and deletes the one it replaces.
    list->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Empfangen oder gesendet (Richtung)")));
    // Runs what the header change has posted, so that a widening left to the event loop is done
    // before the width is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(list->columnWidth(1), before);
    EXPECT_GE(list->columnWidth(1), list->horizontalHeader()->sectionSizeHint(1));

    // A column the user narrowed stays so through the list's other events (here the mouse entering it).
    list->setColumnWidth(1, 40);
    const int narrowed = list->columnWidth(1); // no less than the header's least section size
    // If the narrowed width still held the header, the last check would pass even when the enter
    // event widened nothing by mistake.
    ASSERT_LT(narrowed, list->horizontalHeader()->sectionSizeHint(1));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(list.get(), &enter);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list->columnWidth(1), narrowed);
}

namespace {

// A model whose header text follows the installed translation at every call and says nothing of the change, as
// the views' models that translate their titles when asked do.
class TranslatedHeaderModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
    QVariant headerData(int, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QCoreApplication::translate("ColumnTest", "Line");
        return QVariant();
    }
};

class LongTranslator : public QTranslator {
public:
    // installTranslator turns down a translator that reports itself empty, as one with no loaded
    // file does, and then no language change would be announced.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "ColumnTest") == 0 && qstrcmp(source, "Line") == 0)
            return QStringLiteral("Zeilennummer der Aufzeichnung");
        // A null string means "no translation here", so other texts fall back to their source
        // text.
        return QString();
    }
};

} // namespace

TEST(ListColumnWidths, ALanguageChangeWidensTheColumnsToTheNewHeaders)
{
    TranslatedHeaderModel model;
    QTableView list;
    list.setModel(&model);
    const QList<GivenColumn> columns = {{30, {}}};
    list.setColumnWidth(0, FittedColumnWidth(&list, 0, columns[0]));
    KeepColumnsReadable(&list, columns);
    const int before = list.columnWidth(0);
    LongTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // A null receiver delivers the pending language changes of all objects; the call after it runs
    // whatever their handling posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents();
    // Read while the translator is installed, because after its removal the hint is that of the
    // short English title again.
    const int translated = list.horizontalHeader()->sectionSizeHint(0);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(translated, before);
    EXPECT_GE(list.columnWidth(0), translated);
    // Back in English the column keeps its width: widths only ever grow to fit.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Line"));
}
