// Every dialog and view in English, German and Japanese shows its texts whole: a label, button, check box, radio
// button, group box title or list heading whose text, measured with the widget's own font, is wider than the room
// the widget gives it is cut. The walk opens each window (shown offscreen, at the size it opens with) and turns
// every page of its tab and page stacks once, so that the controls of each page are measured as they show.
#include "ScopedLanguage.h"
#include "TestMain.h"

#include "WalkedWindows.h"

#include "platform/ProgramGlobals.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using walked_windows::kWindows;
using walked_windows::Window;

// A text as it is drawn: a single & marks the mnemonic and takes no room, && is one &.
QString Drawn(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&');
            ++i;
            if (i < text.size() && text[i] != QLatin1Char('&'))
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// The width of the widest line of text in font metrics fm; blanks at a line's end draw nothing, so they need no
// room.
int TextWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        widest = std::max(widest, fm.horizontalAdvance(line));
    }
    return widest;
}

// The room a control gives its text, or -1 for a control the walk does not measure (a word-wrapped or rich-text
// label, a picture, an empty text).
struct Measured {
    QString text;
    int needed = 0;
    int room = -1;
};

Measured Measure(QWidget *w)
{
    Measured m;
    const QFontMetrics fm(w->font());
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(l->text()))
            return m;
        m.text = l->text();
        m.needed = TextWidth(fm, l->textFormat() == Qt::PlainText ? m.text : Drawn(m.text));
        const int indent = l->indent() > 0 ? l->indent() : 0;
        m.room = l->contentsRect().width() - 2 * l->margin() - indent;
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        m.text = b->text();
        m.needed = TextWidth(fm, Drawn(m.text));
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        if (qobject_cast<QCheckBox *>(w) != nullptr)
            m.room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b).width();
        else if (qobject_cast<QRadioButton *>(w) != nullptr)
            m.room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).width();
        else if (qobject_cast<QPushButton *>(w) != nullptr)
            m.room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width() -
                     (b->icon().isNull() ? 0 : b->iconSize().width());
        else
            m.room = b->width();
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        m.text = g->title();
        m.needed = TextWidth(fm, Drawn(m.text));
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.subControls =
            QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        option.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        option.lineWidth = 1;
        option.textAlignment = g->alignment();
        // The title's room is the box's width less the frame's corners and a check box.
        const int check = g->isCheckable() ? g->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, g) +
                                                 g->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, g)
                                           : 0;
        m.room = g->width() - check - 2 * g->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, g);
    }
    if (m.text.trimmed().isEmpty())
        m.room = -1;
    return m;
}

QString Named(const QWidget *w)
{
    return w->objectName().isEmpty()
               ? QString::fromLatin1(w->metaObject()->className())
               : QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The texts shown cut now, each named by its widget.
void CollectCut(QWidget *top, QStringList *out)
{
    QList<QWidget *> all = top->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisibleTo(top) || w->window() != top)
            continue;
        if (auto *h = qobject_cast<QHeaderView *>(w)) {
            QAbstractItemModel *model = h->model();
            if (model == nullptr || h->orientation() != Qt::Horizontal)
                continue;
            const QFontMetrics fm(h->font());
            for (int i = 0; i < model->columnCount(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
                    continue;
                const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                // The heading's own margins on both sides of its text.
                const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                const int needed = TextWidth(fm, text) + 2 * margin;
                if (needed > h->sectionSize(i))
                    *out << QStringLiteral("%1 heading %2: \"%3\" (%4 of %5 px)")
                                .arg(Named(w))
                                .arg(i)
                                .arg(text)
                                .arg(h->sectionSize(i))
                                .arg(needed);
            }
            continue;
        }
        const Measured m = Measure(w);
        if (m.room >= 0 && m.needed > m.room)
            *out << QStringLiteral("%1: \"%2\" (%3 of %4 px)").arg(Named(w), m.text).arg(m.room).arg(m.needed);
    }
}

// The layouts that the texts set on showing asked for are done, as the event loop does them before the first paint.
void Settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Every page of every tab and page stack in turn, the texts cut on each.
QStringList CutTexts(QWidget *top)
{
    QStringList out;
    Settle();
    CollectCut(top, &out);
    for (QTabWidget *tabs : top->findChildren<QTabWidget *>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            Settle();
            CollectCut(top, &out);
        }
        tabs->setCurrentIndex(was);
    }
    for (QStackedWidget *stack : top->findChildren<QStackedWidget *>()) {
        if (qobject_cast<QTabWidget *>(stack->parentWidget()) != nullptr)
            continue; // a tab widget's own stack: its pages were turned above
        const int was = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            Settle();
            CollectCut(top, &out);
        }
        stack->setCurrentIndex(was);
    }
    out.removeDuplicates();
    return out;
}

class CutLabelsWalk : public ::testing::TestWithParam<int> {};

TEST_P(CutLabelsWalk, EveryTextShowsWholeInEachLanguage)
{
    const Window &window = kWindows[GetParam()];
    for (const char *qm :
         {static_cast<const char *>(nullptr), ":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm"}) {
        SCOPED_TRACE(qm != nullptr ? qm : "English");
        // As the program starts in that language: no column widths kept from the window's run in another one.
        ResetProgramGlobalsForTest();
        testing_support::ScopedLanguage scoped(qm);
        ASSERT_TRUE(scoped.Loaded());
        std::unique_ptr<QWidget> w(window.make());
        w->show();
        const QStringList cut = CutTexts(w.get());
        EXPECT_TRUE(cut.isEmpty()) << window.name << ": " << cut.join(QStringLiteral("; ")).toStdString();
        w->hide();
        testing_support::Messages().Clear();
    }
}

// The measure itself: a label, a check box, a button and a group box narrower than their text are found, each
// named, and the same controls wide enough are not.
TEST(CutLabelsMeasure, ANarrowControlIsFoundAndAWideOneIsNot)
{
    const QString text = QStringLiteral("A text of some length");
    const struct {
        const char *what;
        std::function<QWidget *(QWidget *)> make;
    } kinds[] = {
        {"label", [&](QWidget *p) { return static_cast<QWidget *>(new QLabel(text, p)); }},
        {"check box", [&](QWidget *p) { return static_cast<QWidget *>(new QCheckBox(text, p)); }},
        {"radio", [&](QWidget *p) { return static_cast<QWidget *>(new QRadioButton(text, p)); }},
        {"button", [&](QWidget *p) { return static_cast<QWidget *>(new QPushButton(text, p)); }},
        {"group box", [&](QWidget *p) { return static_cast<QWidget *>(new QGroupBox(text, p)); }},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.what);
        for (const bool narrow : {true, false}) {
            QWidget top;
            top.resize(800, 200);
            QWidget *w = k.make(&top);
            w->setObjectName(QStringLiteral("probe"));
            const int textWidth = QFontMetrics(w->font()).horizontalAdvance(text);
            w->setGeometry(0, 0, narrow ? textWidth / 2 : textWidth + 120, 40);
            top.show();
            const QStringList cut = CutTexts(&top);
            if (narrow) {
                ASSERT_EQ(cut.size(), 1);
                EXPECT_TRUE(cut[0].contains(QStringLiteral("probe"))) << cut[0].toStdString();
                EXPECT_TRUE(cut[0].contains(text)) << cut[0].toStdString();
            } else {
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
            }
        }
    }
}

TEST(CutLabelsMeasure, AHeadingNarrowerThanItsTextIsFoundOnAPageNotShownFirst)
{
    QWidget top;
    top.resize(600, 300);
    auto *tabs = new QTabWidget(&top);
    (new QVBoxLayout(&top))->addWidget(tabs);
    tabs->addTab(new QWidget, QStringLiteral("First"));
    auto *table = new QTableWidget(2, 2);
    table->setObjectName(QStringLiteral("list"));
    table->setHorizontalHeaderLabels({QStringLiteral("Short"), QStringLiteral("A much longer heading text")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(0, 120);
    table->horizontalHeader()->resizeSection(1, 30);
    tabs->addTab(table, QStringLiteral("Second"));
    top.show();
    const QStringList cut = CutTexts(&top);
    ASSERT_EQ(cut.size(), 1) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(cut[0].contains(QStringLiteral("A much longer heading text"))) << cut[0].toStdString();
    EXPECT_EQ(tabs->currentIndex(), 0) << "the page shown before stays shown";
}

INSTANTIATE_TEST_SUITE_P(Windows, CutLabelsWalk, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

} // namespace
