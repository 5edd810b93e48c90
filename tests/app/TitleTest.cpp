// Titles of the views' documents and of the main window.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "mainframe/ConfigFilePath.h"
#include "shell/MainTitle.h"

#include <gtest/gtest.h>

namespace {

struct DocCase {
    uint32_t kind;
    const char *config;
    uint32_t byteOrder;
    const char *tft;
    const char *dataFile;
    const char *proposed;
    const char *title;
};

TEST(DocumentTitle, ByKindConfigurationAndByteOrder)
{
    const DocCase cases[] = {
        {1, "", 2, " ", "", "x", "Scrolling Monitor  - Configuration = None- [Data Format = Intel]"},
        {4, "c:\\cfg\\run.xml", 1, " ", "", "",
         "Signal Monitor  - Configuration = run.xml- [Data Format = DU-Vavezar / Motorola (forward)]"},
        {5, "/home/u/b.xml", 3, " ", "", "",
         "Information View  - Configuration = b.xml- [Data Format = Motorola (backward)]"},
        {2, "a.tvl", 0, " ", "", "", "InPlace Monitor  - Configuration = a.tvl"},
        // The offline buffer view never shows the data format; it names the data file.
        {3, "", 2, " ", "", "", "OfflineBuffer View  - Configuration = None - [DataFile = None]"},
        {3, "c:\\x.xml", 1, " ", "c:\\logs\\run.txt", "",
         "OfflineBuffer View  - Configuration = x.xml - [DataFile = run.txt]"},
        // The transmit frame table names its file unless the path is blank.
        {7, "", 0, "   ", "", "", "Transmit Frame Table  - Configuration = None"},
        {7, "", 0, " c:\\t\\a.tft ", "", "", "Transmit Frame Table  - Configuration = None - [TFT= a.tft]"},
        {7, "", 2, "a.tft", "", "",
         "Transmit Frame Table  - Configuration = None- [Data Format = Intel] - [TFT= a.tft]"},
        {15, "", 0, " ", "", "", "Signal Graph 1  - Configuration = None"},
        {18, "", 0, " ", "", "", "Signal Graph 4  - Configuration = None"},
        {13, "", 0, " ", "", "", "Statistics Graph for Average Bus Load %  - Configuration = None"},
        {19, "", 0, " ", "", "", "LIN Emulation View  - Configuration = None"},
        // Kinds without a base keep the proposed title; an empty one starts the title with two blanks.
        {8, "", 0, " ", "", "", "  - Configuration = None"},
        {0, "", 0, " ", "", "Doc", "Doc  - Configuration = None"},
        {20, "", 0, " ", "", "", "  - Configuration = None"},
    };
    for (const DocCase &c : cases) {
        CTavorlinApp &app = TheApp();
        g_nCurrentViewKind = c.kind;
        g_pszConfigFilePath = QString::fromLatin1(c.config);
        app.m_nDbByteOrder = c.byteOrder;
        app.m_strTftFileName = QString::fromLatin1(c.tft);
        app.m_strDataFilePath = QString::fromLatin1(c.dataFile);
        CTavorlinDoc doc;
        QString seen;
        doc.onTitleChanged = [&seen](const QString &t) { seen = t; };
        doc.SetTitle(QString::fromLatin1(c.proposed));
        EXPECT_EQ(doc.GetTitle(), QString::fromLatin1(c.title)) << "kind " << c.kind;
        EXPECT_EQ(seen, doc.GetTitle());
    }
}

TEST(MainTitle, RebuiltFromTheConfigurationPath)
{
    struct Case {
        const char *current, *path, *title;
    } cases[] = {
        // A title built earlier, with a maximised child's suffix: the suffix goes and the title is rebuilt.
        {"Tavorlin - Configuration = old.xml - [Scrolling Monitor]", "c:\\cfg\\new.xml",
         "Tavorlin - Configuration = new.xml"},
        {"Tavorlin - Configuration = None", "", "Tavorlin - Configuration = None"},
        {"Tavorlin - Configuration = a.tvl", "/cfg/b.tvl", "Tavorlin - Configuration = b.tvl"},
        // A title without a file, made while another language was in use: rebuilt, not extended a second time.
        {"Tavorlin - Konfiguration = Keine", "", "Tavorlin - Configuration = None"},
        {"Tavorlin - Konfiguration = Keine - [Scrolling Monitor]", "/cfg/c.xml", "Tavorlin - Configuration = c.xml"},
        // A title naming a configuration or "None" in any other form is replaced too, each mark on its own.
        {"run.tvl", "/cfg/d.xml", "Tavorlin - Configuration = d.xml"},
        {"run.xml", "/cfg/e.tvl", "Tavorlin - Configuration = e.tvl"},
        {"Keine None", "/cfg/f.xml", "Tavorlin - Configuration = f.xml"},
        // The framework's plain title survives and is extended without a blank.
        {"Tavorlin", "c:\\cfg\\a.xml", "Tavorlin= a.xml"},
        {"Tavorlin", "bare.xml", "Tavorlin= bare.xml"},
        // The framework's title with a maximised child's suffix: the blank, hyphen and blank before "[" go too.
        {"Tavorlin - [Scrolling Monitor]", "c:\\cfg\\a.xml", "Tavorlin= a.xml"},
        // A title that is only a child's suffix leaves nothing before it.
        {"[Scrolling Monitor]", "c:\\cfg\\a.xml", "= a.xml"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComposeMainTitle(QString::fromLatin1(c.current), QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.title))
            << c.current;
}

} // namespace
