// The title of each kind of view: its base, then the configuration's file part ("None" without one).
#include "app/AppCoreGlobals.h"
#include "mainframe/TavorlinDoc.h"

#include <gtest/gtest.h>

// Kinds 0, 8, 11 and 20 have no base of their own and keep the text given to SetTitle. Kind 3 is
// left out of the table because its title has a further part.
TEST(DocumentTitle, EachKindOfViewHasItsOwnBaseAndTheRestTakeTheProposedTitle)
{
    const struct {
        uint32_t kind;
        const char *base;
    } cases[] = {
        {0, "Proposed"},
        {1, "Scrolling Monitor"},
        {2, "InPlace Monitor"},
        {4, "Signal Monitor"},
        {5, "Information View"},
        {6, "Statistics View"},
        {7, "Transmit Frame Table"},
        {8, "Proposed"},
        {9, "Playback Log File"},
        {10, "Diagnostic View"},
        {11, "Proposed"},
        {12, "Launch Diagnostic Services"},
        {13, "Statistics Graph for Average Bus Load %"},
        {14, "Advanced Display"},
        {15, "Signal Graph 1"},
        {16, "Signal Graph 2"},
        {17, "Signal Graph 3"},
        {18, "Signal Graph 4"},
        {19, "LIN Emulation View"},
        {20, "Proposed"},
    };
    for (const auto &c : cases) {
        // The kind is a global, not an argument, so it is set before the document is made and
        // titled.
        g_nCurrentViewKind = c.kind;
        CTavorlinDoc doc;
        doc.SetTitle(QStringLiteral("Proposed"));
        // Two spaces separate the base from the configuration part: kind 1 gives "Scrolling
        // Monitor  - Configuration = None".
        EXPECT_EQ(doc.GetTitle().toStdString(), std::string(c.base) + "  - Configuration = None") << c.kind;
    }
    // The offline buffer view names its data file instead.
    g_nCurrentViewKind = 3;
    CTavorlinDoc doc;
    doc.SetTitle(QStringLiteral("Proposed"));
    // The data file part follows the configuration part and likewise reads "None" when no file is
    // named.
    EXPECT_EQ(doc.GetTitle().toStdString(), "OfflineBuffer View  - Configuration = None - [DataFile = None]");
}
