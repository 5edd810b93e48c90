// The view sections after the main body of a binary configuration: the head, what each kind keeps, and the
// opening of each section's view.
#include "BinaryConfigTestSupport.h"
#include "ParamCases.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "config/SignalMonitorReopen.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitor/ScrollingMonitorState.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"

#include <QDir>
#include <functional>

namespace {

using namespace binary_config_test;

// Gives a section the head that the table test expects back in every case: the placement,
// maximized set and minimized not. Callers add what their kind holds.
ViewSection Section(int kind, const char *doc)
{
    ViewSection v;
    v.nKind = kind;
    v.strDocName = QString::fromLatin1(doc);
    v.strPlacement = QStringLiteral("0010 0020 0300 0400");
    v.bMaximized = 1; // and not minimised: the two flags each in its own place
    return v;
}

// Widths that tell their place: first, first + 10 and so on. Run(100, 9) is 100 to 180, so a shift
// by one column shows.
std::vector<int32_t> Run(int first, int n)
{
    std::vector<int32_t> w;
    for (int i = 0; i < n; ++i)
        w.push_back(first + 10 * i);
    return w;
}

// One view section and what its load should leave behind. The callbacks receive the test's
// temporary folder, so that before can place a file there and check can name the same path.
struct SectionCase : testing_support::NamedCase {
    const char *version;
    std::function<ViewSection(const QString &folder)> section;
    // May be null. The callbacks before and check return void because the ASSERT macros need it; a
    // failed ASSERT leaves the callback, not the test that called it.
    std::function<void(const QString &folder)> before;
    std::function<void(const RecordingWindows &windows, const QString &folder)> check;
};

class Sections : public BinaryConfigTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(Sections, EachKindKeepsItsSettingsAndOpensItsView)
{
    const SectionCase &c = GetParam();
    const QString folder = m_dir.path();
    Image im = FullImage(c.version);
    im.aSections.push_back(c.section(folder));
    // Must come before the load, which looks for the files placed here. The test for null is
    // needed because calling an empty std::function throws.
    if (c.before)
        c.before(folder);
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded)
        << testing_support::Messages().Texts().join(QLatin1Char('|')).toStdString();
    // Holds for every case, so a transmit table file that is found nowhere is expected to pass
    // without a message.
    EXPECT_TRUE(MessageIds().isEmpty());
    EXPECT_EQ(g_strPendingPlacement, QStringLiteral("0010 0020 0300 0400"));
    EXPECT_EQ(g_bPendingMaximized, 1u);
    EXPECT_EQ(g_bPendingMinimized, 0u);
    c.check(windows, folder);
}

// Sets a width that no section here uses: a 5 after the load means the column was untouched, a 0
// that it was written.
void FillWidths()
{
    for (int &w : g_anScrollColumnWidths)
        w = 5;
}

// Makes a record whose combined name does not fit its acronyms. The checks expect that name
// rebuilt with the signal first, so frame ENG and signal RPM give RPM<>ENG.
DbSignalRecord Record(const char *frame, const char *signal)
{
    DbSignalRecord r;
    r.strFrameAcronym = QString::fromLatin1(frame);
    r.strSignalAcronym = QString::fromLatin1(signal);
    r.strFrameSignalAcronym = QStringLiteral("stale");
    return r;
}

// The cells per row depend on the version: callers pass 3 for ver2.9 and ver3.5, and 5 for
// ver3.6.9. astrRows is one flat list, row after row, so 2 rows of 5 give ten cells, with LIN and
// LIN2 third and fourth in the first row.
ViewSection SignalSection(int rows, int cells)
{
    ViewSection v = Section(2, "SignalView");
    v.nRowCount = rows;
    for (int i = 0; i < rows * cells; ++i)
        v.astrRows << (i == 2 ? QStringLiteral("LIN") : i == 3 ? QStringLiteral("LIN2") : QStringLiteral("c%1").arg(i));
    v.anWidths = Run(60, 8);
    v.aRowMatch.assign(size_t(rows), {1, 2, 3, 4, 5});
    v.aRowInfo.assign(size_t(rows), {6, 7, 8});
    v.astrParamIds = {QStringLiteral("42")};
    return v;
}

// One signal monitor row under the older name form "SPD_VEH", with its database record of channel 2.
ViewSection OlderNamedSignalSection()
{
    ViewSection v = Section(2, "SignalView");
    v.nRowCount = 1;
    v.astrRows = {QStringLiteral("SPD_VEH"), QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("Dec"),
                  QStringLiteral("0")};
    v.anWidths = Run(60, 8);
    v.aRowMatch.assign(1, {1, 2, 3, 4, 5});
    v.aRowInfo.assign(1, {6, 7, 8});
    // Index 1 is channel 2, the number in the row's second cell. The row's name has the frame
    // first, SPD_VEH, while the record's combined name has the signal first, VEH<>SPD, so a
    // renaming swaps the halves as well as changing the separator.
    v.lists.aDb[1] = {Record("SPD", "VEH")};
    return v;
}

// Some cases load like sections under two versions to show where a rule changes: older row names
// are renamed in ver3.6.8 but not in ver3.6.7, and the section's language is kept in ver3.4.4 but
// not in ver3.04.
INSTANTIATE_TEST_SUITE_P(
    Table, Sections,
    ::testing::Values(
        SectionCase{"ScrollingView flag 0 keeps the widths", "ver3.6.9",
                    [](const QString &) {
                        ViewSection v = Section(0, "ScrollingView");
                        // Bits 0 and 2 are set, so the check expects 0 and 2 in the minimized
                        // list.
                        v.nMinimizedMask = 0x5;
                        return v;
                    },
                    [](const QString &) { FillWidths(); },
                    [](const RecordingWindows &w, const QString &) {
                        for (int width : g_anScrollColumnWidths)
                            EXPECT_EQ(width, 5);
                        EXPECT_EQ(w.opened, QStringList{QStringLiteral("ScrollingView")});
                        EXPECT_EQ(w.minimized, (QList<int>{0, 2}));
                        EXPECT_EQ(g_bScrollingViewClosed, 0u);
                    }},
        SectionCase{"ScrollingView older widths end in 0", "ver2.9",
                    [](const QString &) {
                        ViewSection v = Section(0, "ScrollingView");
                        v.bHasWidths = true;
                        // Nine widths, the last 100 + 8 * 10 = 180. The tenth column must become 0
                        // and not keep the 5 set beforehand.
                        v.anWidths = Run(100, 9);
                        return v;
                    },
                    [](const QString &) { FillWidths(); },
                    [](const RecordingWindows &, const QString &) {
                        EXPECT_EQ(g_anScrollColumnWidths[0], 100);
                        EXPECT_EQ(g_anScrollColumnWidths[8], 180);
                        EXPECT_EQ(g_anScrollColumnWidths[9], 0);
                    }},
        SectionCase{"InPlaceView newest reads eleven widths", "ver3.6.9",
                    [](const QString &) {
                        ViewSection v = Section(1, "InPlaceView");
                        v.anWidths = Run(50, 11);
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &, const QString &) {
                        // The eleventh width, 50 + 10 * 10, shows that the list is read to its
                        // end.
                        EXPECT_EQ(inplace::g_anInPlaceColWidths[10], 150);
                        EXPECT_EQ(g_bInPlaceViewClosed, 0u);
                    }},
        SectionCase{"SignalView older widths 60 to 100", "ver2.9",
                    [](const QString &) {
                        ViewSection v = SignalSection(2, 3);
                        v.anWidths = Run(60, 5);
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &w, const QString &) {
                        // The first four widths arrive as stored, the fifth is expected as 80
                        // though the section holds 100, and the three columns without a width get
                        // 0.
                        const int expected[8] = {60, 70, 80, 90, 80, 0, 0, 0};
                        for (int i = 0; i < 8; ++i)
                            EXPECT_EQ(g_anSignalColumnWidths[i], expected[i]) << i;
                        // The rows of three cells are not kept for reopening, yet the view itself
                        // opens.
                        EXPECT_EQ(g_nReopenSignalCount, 0);
                        EXPECT_EQ(w.opened, QStringList{QStringLiteral("SignalView")});
                    }},
        SectionCase{"SignalView of ver3.5 drops its older rows", "ver3.5",
                    [](const QString &) {
                        ViewSection v = SignalSection(2, 3);
                        v.lists.aDb[1] = {Record("ENG", "RPM")};
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &, const QString &) {
                        // Just the rows are dropped: the widths, the last of them 60 + 7 * 10 =
                        // 130, the signal list and the parameter ids still arrive.
                        EXPECT_EQ(g_nReopenSignalCount, 0);
                        EXPECT_EQ(g_anSignalColumnWidths[7], 130);
                        // The lists are read in the newest layout and keyed by their acronyms.
                        ASSERT_EQ(DbSignalCount(1), 1);
                        EXPECT_EQ(g_apDbSignalHead[1]->strFrameSignalAcronym, QStringLiteral("RPM<>ENG"));
                        EXPECT_EQ(TheApp().m_astrBitMappedParamIds, QStringList{QStringLiteral("42")});
                    }},
        SectionCase{"SignalView newest renames LIN and the older graph names", "ver3.6.9",
                    [](const QString &) {
                        ViewSection v = SignalSection(2, 5);
                        v.lists.aDb[0] = {Record("ENG", "RPM")};
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &, const QString &) {
                        // The rows went to the view (and are used up); the renamed cells were handed
                        // over.
                        EXPECT_EQ(g_nReopenSignalCount, 0);
                        // The graph slot belongs to the main body, not to the section. It is
                        // expected with the signal first and an underscore, whereas the list
                        // record joins the same two names with <>.
                        EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, QStringLiteral("RPM_ENG"));
                        ASSERT_EQ(DbSignalCount(0), 1);
                        EXPECT_EQ(g_apDbSignalHead[0]->strFrameSignalAcronym, QStringLiteral("RPM<>ENG"));
                        EXPECT_EQ(g_bSignalViewClosed, 0u);
                    }},
        SectionCase{"SignalView of ver3.6.7 keeps its names as they stand", "ver3.6.7",
                    [](const QString &) { return OlderNamedSignalSection(); },
                    nullptr,
                    [](const RecordingWindows &, const QString &) {
                        // Only the sections of the two newest versions rename the older names.
                        ASSERT_FALSE(g_astrSignalMonitorCells.isEmpty());
                        EXPECT_EQ(g_astrSignalMonitorCells[0], QStringLiteral("SPD_VEH"));
                        ASSERT_EQ(DbSignalCount(1), 1);
                        // The record's combined name is rebuilt in this version as well; it is the
                        // row's name that stays in the older form.
                        EXPECT_EQ(g_apDbSignalHead[1]->strFrameSignalAcronym, QStringLiteral("VEH<>SPD"));
                    }},
        SectionCase{"SignalView of ver3.6.8 renames the older row names", "ver3.6.8",
                    [](const QString &) { return OlderNamedSignalSection(); },
                    nullptr,
                    [](const RecordingWindows &, const QString &) {
                        ASSERT_FALSE(g_astrSignalMonitorCells.isEmpty());
                        // The section is the same as in the case before, so the version alone
                        // makes the difference.
                        EXPECT_EQ(g_astrSignalMonitorCells[0], QStringLiteral("VEH<>SPD"));
                    }},
        SectionCase{"TransmitView relocated beside the configuration", "ver3.6.9",
                    [](const QString &) {
                        ViewSection v = Section(6, "TransmitView");
                        v.anWidths = Run(20, 15);
                        v.bTftSaved = 1;
                        // The stored folder is not the configuration's, so the load has to take
                        // the file name alone and look for it beside the configuration.
                        v.strTftFile = QStringLiteral("D:\\old\\table.tft");
                        return v;
                    },
                    [](const QString &folder) {
                        // An empty file will do: the check is about the path, and the empty
                        // contents raise no message.
                        QFile f(QDir(folder).filePath(QStringLiteral("table.tft")));
                        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    },
                    [](const RecordingWindows &, const QString &folder) {
                        EXPECT_EQ(TheApp().m_strTftFileName, QDir(folder).filePath(QStringLiteral("table.tft")));
                        EXPECT_EQ(CViewMgr::GetInstance()->m_anTftColumnWidths[14], 160u);
                    }},
        SectionCase{"TransmitView of a file found nowhere names none", "ver3.6.9",
                    [](const QString &) {
                        ViewSection v = Section(6, "TransmitView");
                        v.anWidths = Run(20, 15);
                        v.bTftSaved = 1;
                        // The same stored path, but with no table.tft in the folder: the name must
                        // end up empty and not remain the stored path.
                        v.strTftFile = QStringLiteral("D:\\old\\table.tft");
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &, const QString &) { EXPECT_EQ(TheApp().m_strTftFileName, QString()); }},
        SectionCase{"TransmitView not saved is not looked for beside the configuration", "ver2.9",
                    [](const QString &) {
                        // bTftSaved is not set here. The file does lie beside the configuration,
                        // so an empty name at the end shows that it was not looked for.
                        ViewSection v = Section(6, "TransmitView");
                        v.anWidths = Run(20, 11);
                        v.strTftFile = QStringLiteral("D:\\old\\table.tft");
                        return v;
                    },
                    [](const QString &folder) {
                        QFile f(QDir(folder).filePath(QStringLiteral("table.tft")));
                        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    },
                    [](const RecordingWindows &, const QString &) {
                        EXPECT_EQ(TheApp().m_strTftFileName, QString());
                        EXPECT_EQ(CViewMgr::GetInstance()->m_anTftColumnWidths[10], 120u);
                        // Eleven widths run from 20 to 120; the column after them must be 0.
                        EXPECT_EQ(CViewMgr::GetInstance()->m_anTftColumnWidths[11], 0u);
                    }},
        SectionCase{"StatisticsView opens nothing", "ver3.6.9",
                    [](const QString &) {
                        ViewSection v = Section(5, "StatisticsView");
                        v.nLanguage = 2;
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &w, const QString &) {
                        // No view opens, but the section's language still counts and reaches both
                        // the store and the windows.
                        EXPECT_TRUE(w.opened.isEmpty());
                        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nLanguage, 2u);
                        EXPECT_EQ(w.languages.last(), 2);
                    }},
        SectionCase{"ver3.04 sections say English", "ver3.04",
                    [](const QString &) {
                        ViewSection v = Section(4, "StatusView");
                        v.nLanguage = 2;
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &w, const QString &) {
                        // The section was built with language 2, yet 0 must result, whatever its
                        // own value.
                        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nLanguage, 0u);
                        EXPECT_EQ(w.opened, QStringList{QStringLiteral("StatusView")});
                    }},
        SectionCase{"ver3.4.4 sections keep their language", "ver3.4.4",
                    [](const QString &) {
                        ViewSection v = Section(7, "Playback");
                        v.nLanguage = 2;
                        return v;
                    },
                    nullptr,
                    [](const RecordingWindows &, const QString &) {
                        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nLanguage, 2u);
                        EXPECT_EQ(g_bPlaybackViewClosed, 0u);
                    }}),
    testing_support::CaseName());

// Adds nothing to the base fixture; it groups the loads that need several sections or a changed
// trailer.
class SectionLoad : public BinaryConfigTest {};

TEST_F(SectionLoad, AViewWithoutATemplateIsReportedOnceAndTheOthersOpen)
{
    Image im = FullImage("ver3.6.9");
    // The view to be refused stands in the middle, so the one after it shows that the opening goes
    // on past a failure.
    im.aSections = {Section(4, "StatusView"), Section(4, "NoSuchView"), Section(7, "Playback")};
    im.aSections[1].nKind = 4;
    windows.refused << QStringLiteral("NoSuchView");
    EXPECT_EQ(LoadImage(im), BinaryLoadResult::ViewMissing);
    EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
    EXPECT_EQ(windows.opened, (QStringList{QStringLiteral("StatusView"), QStringLiteral("Playback")}));
    // A view that cannot be opened is not a failed read: the file itself was read whole.
    EXPECT_EQ(TheApp().m_bConfigReadFailed, 0u);
}

TEST_F(SectionLoad, ASectionKindOutsideTheEightIsADamagedFile)
{
    Image im = FullImage("ver3.6.9");
    im.aSections = {Section(4, "StatusView")};
    // The trailer is the file's last 18 bytes, nine lines of a digit and a newline. So size - 18
    // is the section count and size - 16 the first kind, which is 4 until it is overwritten.
    QByteArray bytes = Builder::File(im);
    // The trailer's first kind: 9.
    bytes[bytes.size() - 16] = '9';
    // A marker: still 123 after the load, it shows that the refusal came before the file's buffer
    // size was applied.
    TheApp().m_nBufferSizeK = 123;
    EXPECT_EQ(Load(bytes), BinaryLoadResult::Refused);
    EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
    EXPECT_EQ(TheApp().m_nBufferSizeK, 123u);
    EXPECT_TRUE(windows.opened.isEmpty());
}

TEST_F(SectionLoad, MoreSectionsThanTheFileHoldsIsADamagedFile)
{
    Image im = FullImage("ver3.6.9");
    im.aSections = {Section(4, "StatusView")};
    QByteArray bytes = Builder::File(im);
    // Changes the count from 1 to 2 while the file holds a single section, so the second has no
    // data of its own.
    bytes[bytes.size() - 18] = '2';
    EXPECT_EQ(Load(bytes), BinaryLoadResult::Refused);
    EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
    // The first section is whole, yet its view stays closed: views open after all sections have
    // been read, not one by one.
    EXPECT_TRUE(windows.opened.isEmpty());
    EXPECT_EQ(TheApp().m_bConfigReadFailed, 1u);
}

} // namespace
