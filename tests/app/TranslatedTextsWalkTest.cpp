// Every dialog and view in German and in Japanese: a text a window shows that equals an English source the
// translation file translates (in any context) was set without its translation. The walk opens each window
// (shown offscreen, so that texts set when it opens are there too) and lists every label, button, group box, tab,
// list heading, window title, item of a list box to choose from and tool tip that is still English.
#include "ScopedLanguage.h"
#include "TestMain.h"

#include "WalkedWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPair>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using walked_windows::kWindows;
using walked_windows::NameOfEntry;
using walked_windows::ShownTexts;
using walked_windows::ShownTextsAndItems;
using walked_windows::TranslatedSources;
using walked_windows::Window;

class TranslatedTextsWalk : public ::testing::TestWithParam<int> {};

TEST_P(TranslatedTextsWalk, NoTextStaysEnglishWhereTheTranslationFileHasOne)
{
    const Window &window = kWindows[GetParam()];
    const struct {
        const char *qm;
        const char *ts;
    } languages[] = {{":/translations/tavorlin_de.qm", "tavorlin_de.ts"},
                     {":/translations/tavorlin_ja.qm", "tavorlin_ja.ts"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.ts);
        const QSet<QString> translated = TranslatedSources(language.ts);
        ASSERT_GT(translated.size(), 500);
        testing_support::ScopedLanguage scoped(language.qm);
        ASSERT_TRUE(scoped.Loaded());
        std::unique_ptr<QWidget> w(window.make());
        w->show();
        QStringList english;
        for (const QString &text : ShownTextsAndItems(w.get()))
            if (!text.trimmed().isEmpty() && (translated.contains(text) || translated.contains(NameOfEntry(text))))
                english << text;
        english.removeDuplicates();
        EXPECT_TRUE(english.isEmpty()) << window.name << ": \"" << english.join(QStringLiteral("\", \"")).toStdString()
                                       << "\"";
        w->hide();
        testing_support::Messages().Clear();
    }
}

// The (context, source) pairs the translation file gives a translation for, or keeps as they are.
QSet<QPair<QString, QString>> ListedMessages(const char *tsName)
{
    QSet<QPair<QString, QString>> out;
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/translations/") + QString::fromLatin1(tsName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tsName;
    QXmlStreamReader xml(&f);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") &&
                 !xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty())
            out.insert({context, source}); // a plural's translation holds its forms as elements
    }
    return out;
}

// A translator that finds nothing and notes every text asked of it with its context: installed last, it is asked
// first, so it sees every lookup a window makes while the real translators still answer.
class LookupRecorder : public QTranslator {
public:
    LookupRecorder() { QCoreApplication::installTranslator(this); }
    ~LookupRecorder() override { QCoreApplication::removeTranslator(this); }
    LookupRecorder(const LookupRecorder &) = delete;
    LookupRecorder &operator=(const LookupRecorder &) = delete;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        if (context != nullptr && sourceText != nullptr)
            m_lookups.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return {};
    }
    // The contexts a shown text was asked in: its own source, or a source with arguments (%1 ...) it was made from.
    QStringList ContextsOf(const QString &shown) const
    {
        QStringList exact;
        QStringList composed;
        static const QRegularExpression argument(QStringLiteral("%[1-9]"));
        for (const auto &lookup : m_lookups) {
            if (lookup.second == shown) {
                exact << lookup.first;
            } else if (lookup.second.contains(argument)) {
                QStringList parts = lookup.second.split(argument);
                for (QString &part : parts)
                    part = QRegularExpression::escape(part);
                const QRegularExpression pattern(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                                                 QRegularExpression::DotMatchesEverythingOption);
                if (pattern.match(shown).hasMatch())
                    composed << lookup.first + QStringLiteral("\t") + lookup.second;
            }
        }
        return exact.isEmpty() ? composed : exact;
    }

private:
    mutable QSet<QPair<QString, QString>> m_lookups;
};

// Texts that stay as they are in every language: the channels' names CH#A ... CH#L (identifiers the
// configuration files and the device's messages use too).
bool StaysAsItIs(const QString &text)
{
    // Channel names, by letter or (the channel set-up's check boxes) by number.
    static const QRegularExpression channel(QStringLiteral("^CH#([A-L]|[1-9]|1[0-2])$"));
    return channel.match(text).hasMatch();
}

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// Every window in German and in Japanese: a text it shows word for word as in English was asked of the translation
// file in a context the file lists it under (kept as it is there, as "HEX"); a text with no entry in its context,
// or one set without asking, stays English.
class TranslatedTextsListed : public ::testing::TestWithParam<int> {};

TEST_P(TranslatedTextsListed, NoTextTheTranslationFileLacksIsShown)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    const Window &window = kWindows[GetParam()];
    QStringList english;
    {
        std::unique_ptr<QWidget> w(window.make());
        w->show();
        english = ShownTexts(w.get());
        w->hide();
        testing_support::Messages().Clear();
    }
    for (const char *ts : {"tavorlin_de.ts", "tavorlin_ja.ts"}) {
        SCOPED_TRACE(ts);
        const QSet<QPair<QString, QString>> listed = ListedMessages(ts);
        ASSERT_GT(listed.size(), 500);
        testing_support::ScopedLanguage scoped(QByteArray(ts).contains("_de") ? ":/translations/tavorlin_de.qm"
                                                                              : ":/translations/tavorlin_ja.qm");
        ASSERT_TRUE(scoped.Loaded());
        // The recorder is asked before the language just installed.
        LookupRecorder first;
        std::unique_ptr<QWidget> w(window.make());
        w->show();
        const QStringList shown = ShownTexts(w.get());
        ASSERT_EQ(shown.size(), english.size());
        QStringList missing;
        for (int i = 0; i < shown.size(); ++i) {
            if (shown[i] != english[i] || !shown[i].contains(word) || StaysAsItIs(shown[i]))
                continue;
            const QStringList contexts = first.ContextsOf(shown[i]);
            bool found = false;
            for (const QString &context : contexts) {
                const QStringList pair = context.split(QLatin1Char('\t'));
                found = found || listed.contains({pair[0], pair.size() > 1 ? pair[1] : shown[i]});
            }
            if (found)
                continue;
            if (contexts.isEmpty())
                missing << QStringLiteral("(asked of no translation)\t") + OneLine(shown[i]);
            for (const QString &context : contexts)
                missing << OneLine(context.contains(QLatin1Char('\t')) ? context
                                                                       : context + QStringLiteral("\t") + shown[i]);
        }
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty()) << window.name << " lacks:\n"
                                       << missing.join(QStringLiteral("\n")).toStdString();
        w->hide();
        testing_support::Messages().Clear();
    }
}

// The labels, check boxes and radio buttons of a window whose text is cut: narrower than the text needs.
QStringList CutTexts(QWidget *top)
{
    QStringList out;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(top) || w->width() <= 0)
            continue;
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->wordWrap() || !l->pixmap().isNull())
                continue;
            text = l->text();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (qobject_cast<QPushButton *>(w) != nullptr)
                continue;
            text = b->text();
        } else {
            continue;
        }
        if (!text.trimmed().isEmpty() && w->width() < w->sizeHint().width())
            out << QStringLiteral("%1 (%2 of %3 px)").arg(text).arg(w->width()).arg(w->sizeHint().width());
    }
    return out;
}

// The diagnostic set-up in English, German and Japanese shows its labels, check boxes and radio buttons whole: a
// text longer than its place takes the room beside it, or a smaller font.
TEST(TranslatedTextsOfDiagnostics, TheSetupShowsEveryLabelWhole)
{
    for (const char *qm :
         {static_cast<const char *>(nullptr), ":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm"}) {
        SCOPED_TRACE(qm != nullptr ? qm : "English");
        testing_support::ScopedLanguage scoped(qm);
        ASSERT_TRUE(scoped.Loaded());
        CDiagSetupDlg dlg;
        dlg.show();
        const QStringList cut = CutTexts(&dlg);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
        dlg.hide();
        testing_support::Messages().Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TranslatedTextsListed, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

INSTANTIATE_TEST_SUITE_P(Windows, TranslatedTextsWalk, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

} // namespace
