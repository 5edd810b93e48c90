// The German and Japanese translation files translate every text they list.
#include "shell/GlobalOptions.h"
#include "shell/MainFrame.h"

#include "MainFrameTestSupport.h"

#include <QFile>
#include <QXmlStreamReader>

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
                EXPECT_FALSE(xml.readElementText().isEmpty()) << name << ": " << source.toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError()) << name;
        EXPECT_GT(messages, 150) << name;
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

} // namespace
