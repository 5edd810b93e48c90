// The German and Japanese translation files translate every text they list.
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "platform/ResString.h"
#include "shell/GlobalOptions.h"
#include "shell/MainFrame.h"

#include "MainFrameTestSupport.h"

#include <QFile>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

TEST(TranslationFiles, EveryTextIsTranslated)
{
    for (const char *name : {"tavorlin_de.ts", "tavorlin_ja.ts"}) {
        QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/translations/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        QXmlStreamReader xml(&f);
        int messages = 0;
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                ++messages;
                EXPECT_NE(xml.attributes().value(QLatin1String("type")), QLatin1String("unfinished"))
                    << name << ": " << source.toStdString();
                // A plural's translation holds its forms as elements.
                EXPECT_FALSE(xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty())
                    << name << ": " << source.toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError()) << name;
        EXPECT_GT(messages, 150) << name;
    }
}

// A window open during a language switch finds the English of each text it shows from that text: two texts of one
// window class with one translation could not be told apart, so a switch back could show the other one (another
// mnemonic, another word). The string table is left out: its look-alike entries (the same words in another case or
// order, kept as the stored texts have them) are asked by number, and their shared translation is right for each.
TEST(TranslationFiles, TwoTextsOfOneWindowClassNeverShareATranslation)
{
    for (const char *name : {"tavorlin_de.ts", "tavorlin_ja.ts"}) {
        QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/translations/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        QXmlStreamReader xml(&f);
        QString context, source;
        std::map<QString, QStringList> sourcesOf; // "context\ntranslation" -> its sources
        int read = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                ++read;
                if (context == QLatin1String("ResString") || text.isEmpty())
                    continue;
                // Sources that differ only in blanks at their end show alike.
                QString shown = source;
                while (shown.endsWith(QLatin1Char(' ')))
                    shown.chop(1);
                QStringList &list = sourcesOf[context + QLatin1Char('\n') + text];
                if (!list.contains(shown))
                    list << shown;
            }
        }
        EXPECT_FALSE(xml.hasError()) << name;
        EXPECT_GT(read, 150) << name;
        for (const auto &[key, sources] : sourcesOf)
            EXPECT_EQ(sources.size(), 1) << name << ": " << key.section(QLatin1Char('\n'), 0, 0).toStdString() << " \""
                                         << key.section(QLatin1Char('\n'), 1).toStdString() << "\" translates "
                                         << sources.join(QStringLiteral(" | ")).toStdString();
    }
}

using GlobalOptionsLanguage = MainFrameTest;

TEST_F(GlobalOptionsLanguage, OpenDialogRetranslates)
{
    CGlobalOptions::Run();
    CGlobalOptions *dlg = CGlobalOptions::Current();
    ASSERT_NE(dlg, nullptr);
    frame->OnLanguageGerman();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Globale Optionen"));
    frame->OnLanguageJapanese();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("グローバルオプション"));
    frame->OnLanguageEnglish();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Global Options"));
}

// The database list of the open dialog names the byte orders, and a channel without a database, in the language
// switched to.
TEST_F(GlobalOptionsLanguage, OpenDialogsDatabaseListFollowsTheLanguage)
{
    QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    const QStringList kept = paths;
    uint32_t keptOrders[3];
    std::copy(TheApp().m_anDbByteOrder, TheApp().m_anDbByteOrder + 3, keptOrders);
    paths = {QStringLiteral("/db/a.db"), QStringLiteral("/db/b.db"), QStringLiteral("/db/c.db")};
    const uint32_t orders[3] = {1, 2, 3};
    std::copy(orders, orders + 3, TheApp().m_anDbByteOrder);
    CGlobalOptions::Run();
    CGlobalOptions *dlg = CGlobalOptions::Current();
    ASSERT_NE(dlg, nullptr);
    ASSERT_GE(dlg->m_pDatabases->rowCount(), 4);
    const struct {
        int language; // 1 German, 2 Japanese, 0 English
        const char *forward, *intel, *backward;
    } languages[] = {
        {1, "Motorola (vorwärts)", "Intel", "Motorola (rückwärts)"},
        {2, "Motorola (順方向)", "Intel", "Motorola (逆方向)"},
        {0, "Motorola (forward)", "Intel", "Motorola (backward)"},
    };
    for (const auto &language : languages) {
        SCOPED_TRACE(language.forward);
        CMainFrame *main = frame;
        if (language.language == 1)
            main->OnLanguageGerman();
        else if (language.language == 2)
            main->OnLanguageJapanese();
        else
            main->OnLanguageEnglish();
        EXPECT_EQ(dlg->m_pDatabases->item(0, 2)->text(), QString::fromUtf8(language.forward));
        EXPECT_EQ(dlg->m_pDatabases->item(1, 2)->text(), QString::fromUtf8(language.intel));
        EXPECT_EQ(dlg->m_pDatabases->item(2, 2)->text(), QString::fromUtf8(language.backward));
        EXPECT_EQ(dlg->m_pDatabases->item(3, 1)->text(), platform::ResString(64100));
        EXPECT_EQ(dlg->m_pDatabases->item(0, 1)->text(), paths[0]);
    }
    paths = kept;
    std::copy(keptOrders, keptOrders + 3, TheApp().m_anDbByteOrder);
}

} // namespace
