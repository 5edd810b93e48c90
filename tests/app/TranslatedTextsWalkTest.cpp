// Every dialog and view in German and in Japanese: a text a window shows that equals an English source the
// translation file translates (in any context) was set without its translation. The walk opens each window
// (shown offscreen, so that texts set when it opens are there too) and lists every label, button, group box, tab,
// list heading and window title that is still English.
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
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using walked_windows::kWindows;
using walked_windows::Window;
using walked_windows::ShownTexts;

// The English sources the translation file gives a translation for.
QSet<QString> TranslatedSources(const char *tsName)
{
    QSet<QString> out;
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/translations/") + QString::fromLatin1(tsName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tsName;
    QXmlStreamReader xml(&f);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            if (!translation.isEmpty() && translation != source)
                out.insert(source);
        }
    }
    return out;
}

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
        for (const QString &text : ShownTexts(w.get()))
            if (!text.trimmed().isEmpty() && translated.contains(text))
                english << text;
        english.removeDuplicates();
        EXPECT_TRUE(english.isEmpty()) << window.name << ": \"" << english.join(QStringLiteral("\", \"")).toStdString()
                                       << "\"";
        w->hide();
        testing_support::Messages().Clear();
    }
}

// The sources the translation file lists at all (translated or kept as they are).
QSet<QString> ListedSources(const char *tsName)
{
    QSet<QString> out;
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/translations/") + QString::fromLatin1(tsName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tsName;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            out.insert(xml.readElementText());
    }
    return out;
}

// Every text the Diagnostic View and the diagnostic set-up show in English and still show in German or Japanese,
// word for word, is one the translation file lists (kept as it is there, as "HEX"): a text with no entry at all
// stays English.
TEST(TranslatedTextsOfDiagnostics, NoTextTheTranslationFileLacksIsShown)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    int walked = 0;
    for (const Window &window : kWindows) {
        if (!QSet<QString>{QStringLiteral("CRespView"), QStringLiteral("CDiagSetupDlg"),
                           QStringLiteral("CLaunchServicesView")}
                 .contains(QLatin1String(window.name)))
            continue;
        ++walked;
        SCOPED_TRACE(window.name);
        QStringList english;
        {
            std::unique_ptr<QWidget> w(window.make());
            w->show();
            english = ShownTexts(w.get());
            w->hide();
        }
        for (const char *ts : {"tavorlin_de.ts", "tavorlin_ja.ts"}) {
            SCOPED_TRACE(ts);
            const QSet<QString> listed = ListedSources(ts);
            testing_support::ScopedLanguage scoped(QByteArray(ts).contains("_de") ? ":/translations/tavorlin_de.qm"
                                                                                   : ":/translations/tavorlin_ja.qm");
            std::unique_ptr<QWidget> w(window.make());
            w->show();
            const QStringList shown = ShownTexts(w.get());
            ASSERT_EQ(shown.size(), english.size());
            QStringList missing;
            for (int i = 0; i < shown.size(); ++i)
                if (shown[i] == english[i] && shown[i].contains(word) && !listed.contains(shown[i]))
                    missing << shown[i];
            missing.removeDuplicates();
            EXPECT_TRUE(missing.isEmpty()) << "\"" << missing.join(QStringLiteral("\", \"")).toStdString() << "\"";
            w->hide();
            testing_support::Messages().Clear();
        }
    }
    EXPECT_EQ(walked, 3);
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
    for (const char *qm : {static_cast<const char *>(nullptr), ":/translations/tavorlin_de.qm",
                           ":/translations/tavorlin_ja.qm"}) {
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

INSTANTIATE_TEST_SUITE_P(Windows, TranslatedTextsWalk, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

} // namespace
