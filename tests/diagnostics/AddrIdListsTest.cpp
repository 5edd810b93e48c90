#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

namespace {

using diag_test::DiagTest;

const char kDefaultsLine[] = "4 1 243 DefaultID,1 1 101 DefaultID,2 1 643 USDT,3 1 543 UUDT,4 2 18DA10F1 DefaultID,"
                             "1 2 18DB33F1 DefaultID,1 4 686AF1 DefaultID,1 5 616AF1 DefaultID";

std::vector<DiagAddrEntry *> Entries(int channel)
{
    std::vector<DiagAddrEntry *> out;
    for (DiagAddrEntry *e = CDiagGlobalsMgr::GetInstance()->m_apAddrEntries[channel]; e != nullptr; e = e->next)
        out.push_back(e);
    return out;
}

class AddrIdListsTest : public DiagTest {};

} // namespace

TEST_F(AddrIdListsTest, DefaultsAreWrittenAsOneLinePerChannel)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->BuildDefaultAddrIds();
    for (int c = 0; c < 12; ++c) {
        ASSERT_EQ(Entries(c).size(), 8u);
    }
    // Each kind's identifier in the text of its kind, "0" in the two others.
    const struct {
        int index;
        uint32_t kind;
        const char *functional, *usdt, *uudtOrPhysical;
    } kinds[] = {{0, 4, "0", "0", "243"}, {1, 1, "101", "0", "0"}, {2, 2, "0", "643", "0"}, {3, 3, "0", "0", "543"}};
    for (const auto &k : kinds) {
        const DiagAddrEntry *e = Entries(0)[size_t(k.index)];
        EXPECT_EQ(e->kind, k.kind);
        EXPECT_EQ(e->functionalIdText, QString::fromLatin1(k.functional)) << k.kind;
        EXPECT_EQ(e->usdtIdText, QString::fromLatin1(k.usdt)) << k.kind;
        EXPECT_EQ(e->uudtOrPhysicalIdText, QString::fromLatin1(k.uudtOrPhysical)) << k.kind;
    }
    // A channel that already has entries is left alone.
    d->BuildDefaultAddrIds();
    EXPECT_EQ(Entries(5).size(), 8u);

    const QString path = FilePath(QStringLiteral("a.cfg"));
    d->SaveAddrIdLists(path);
    const platform::PrivateProfile ini(path);
    EXPECT_EQ(ini.GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_ONE")),
              QString::fromLatin1(kDefaultsLine));
    EXPECT_EQ(ini.GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_TWELVE")),
              QString::fromLatin1(kDefaultsLine));
}

TEST_F(AddrIdListsTest, LoadingTheDefaultIdSection)
{
    struct Case {
        const char *value;
        std::vector<const char *> idTexts; // of the loaded entries, in order
        std::vector<const char *> names;
    };
    const Case cases[] = {
        {nullptr, {"243", "101", "643", "543", "18DA10F1", "18DB33F1", "686AF1", "616AF1"}, {}}, // key missing
        {"1 1 7DF Engine Unit", {"7DF"}, {"Engine Unit"}},                                       // a name of two words
        {"1 1 7DF", {}, {}},                                                                     // no name: ignored
        {"1 1 7DF A,,2 1 7E8 B,", {"7DF", "7E8"}, {"A", "B"}}, // two commas are one separator
        {"1 1 7DF A FALSE,1 1 101 B FALSE", {}, {}},           // all skipped: no defaults either
        {"4 1 243 A,x 1 7E0 B", {"243", "7E0"}, {"A", "B"}},   // kind that does not parse keeps the one before
        {"x 1 7E0 A", {}, {}},                                 // ... which before the first item is none: dropped
        {"5 1 7E0 A,1 1 7DF B,0 1 7E1 C", {"7DF"}, {"B"}},     // kinds other than 1 to 4 are dropped
        {"1 1 7DF FALSESTART,1 1 7E0 Pre FALSE Post", {"7DF"}, {"FALSESTART"}}, // only an exact FALSE field
    };
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nRespIdRangeFirst = 0x700;
    d->m_nRespIdRangeLast = 0x7FF;
    d->m_aIdBlock[0][3] = 0x7E8;
    for (const Case &c : cases) {
        const QString path = FilePath(QStringLiteral("b.cfg"));
        QFile::remove(path);
        platform::PrivateProfile::ClearCache();
        const platform::PrivateProfile ini(path);
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("v"));
        if (c.value != nullptr)
            ini.WriteString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_THREE"),
                            QString::fromLatin1(c.value));
        d->LoadAddrIdLists(path);
        const std::vector<DiagAddrEntry *> got = Entries(2);
        ASSERT_EQ(got.size(), c.idTexts.size()) << (c.value ? c.value : "(missing)");
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->idText, QString::fromLatin1(c.idTexts[i]));
            if (i < c.names.size()) {
                EXPECT_EQ(got[i]->name, QString::fromLatin1(c.names[i]));
            }
        }
        // The other channels have no key and get the defaults.
        EXPECT_EQ(Entries(0).size(), 8u);
    }
    // The default block derived by every load, and the first response range with it.
    EXPECT_EQ(d->m_aIdBlock[0][0], 1u);
    EXPECT_EQ(d->m_aIdBlock[0][1], d->m_nPhyslAddr);
    EXPECT_EQ(d->m_aIdBlock[0][2], 0u);
    EXPECT_EQ(d->m_aIdBlock[0][3], 0u);
    EXPECT_EQ(d->m_nRespIdRangeFirst, 0u);
    EXPECT_EQ(d->m_nRespIdRangeLast, 0u);
}

TEST_F(AddrIdListsTest, TheListSectionKeepsDisabledEntriesExceptOnChannelOne)
{
    const QString path = FilePath(QStringLiteral("c.cfg"));
    const platform::PrivateProfile ini(path);
    const QString item = QStringLiteral("2 1 0 7E8 Resp 0 7E8 Answer FALSE,1 2 18DB33F1 0 Fn 0 18DB33F1 Func");
    ini.WriteString(QStringLiteral("DEFAULT_ADDR_LIST"), QStringLiteral("CHANNEL_ONE"), item);
    ini.WriteString(QStringLiteral("DEFAULT_ADDR_LIST"), QStringLiteral("CHANNEL_TWO"), item);
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->LoadAddrIdLists(path);
    // Eight defaults from the missing id keys, then the list items.
    const std::vector<DiagAddrEntry *> one = Entries(0), two = Entries(1);
    ASSERT_EQ(one.size(), 9u);
    ASSERT_EQ(two.size(), 10u);
    EXPECT_EQ(one[8]->protocol, QStringLiteral("CAN - EXT"));
    EXPECT_EQ(one[8]->functionalIdText, QStringLiteral("18DB33F1"));
    EXPECT_EQ(one[8]->displayName, QStringLiteral("Func"));
    EXPECT_EQ(two[8]->enabled, 0u);
    EXPECT_EQ(two[8]->usdtIdText, QStringLiteral("7E8"));
    EXPECT_EQ(two[9]->enabled, 1u);

    // Disabled entries are not saved; a channel whose entries are all disabled saves an empty value and loads
    // back the defaults.
    for (DiagAddrEntry *e : Entries(3))
        e->enabled = 0;
    const QString out = FilePath(QStringLiteral("d.cfg"));
    d->SaveAddrIdLists(out);
    // The save writes the display name, not the name ("Func", not "Fn").
    for (const char *key : {"CHANNEL_ONE", "CHANNEL_TWO"}) {
        EXPECT_EQ(platform::PrivateProfile(out).GetString(QStringLiteral("DEFAULT_ADDR_ID"), QString::fromLatin1(key)),
                  QString::fromLatin1(kDefaultsLine) + QStringLiteral(",1 2 18DB33F1 Func"))
            << key;
    }
    EXPECT_EQ(platform::PrivateProfile(out).GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_FOUR"),
                                                      QStringLiteral("missing")),
              QString());
    d->LoadAddrIdLists(out);
    EXPECT_EQ(Entries(3).size(), 8u);
}

TEST_F(AddrIdListsTest, NamesThatOnlyContainFalseAndOtherKindsInTheListSection)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->BuildDefaultAddrIds();
    d->AddAddrIdEntry(0, 1, QStringLiteral("CAN - STD"), QStringLiteral("7DF"), QStringLiteral("FALSESTART"));
    d->AddAddrIdEntry(0, 4, QStringLiteral("CAN - STD"), QStringLiteral("7E0"), QStringLiteral("Engine FALSEx"));
    const QString path = FilePath(QStringLiteral("f.cfg"));
    d->SaveAddrIdLists(path);
    d->LoadAddrIdLists(path);
    const std::vector<DiagAddrEntry *> got = Entries(0);
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[8]->name, QStringLiteral("FALSESTART"));
    EXPECT_EQ(got[8]->functionalIdText, QStringLiteral("7DF"));
    EXPECT_EQ(got[9]->name, QStringLiteral("Engine FALSEx"));
    EXPECT_EQ(got[9]->uudtOrPhysicalIdText, QStringLiteral("7E0"));
    // A second save writes the same line: nothing is lost on the way round.
    const QString again = FilePath(QStringLiteral("g.cfg"));
    d->SaveAddrIdLists(again);
    EXPECT_EQ(
        platform::PrivateProfile(again).GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_ONE")),
        platform::PrivateProfile(path).GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_ONE")));

    // [DEFAULT_ADDR_LIST]: kinds other than "1" to "4" are dropped; on channel one only an exact FALSE field skips.
    const QString list = FilePath(QStringLiteral("h.cfg"));
    const platform::PrivateProfile ini(list);
    ini.WriteString(QStringLiteral("DEFAULT_ADDR_LIST"), QStringLiteral("CHANNEL_ONE"),
                    QStringLiteral("1 1 7DF 0 FALSESTART 0 7DF Shown,5 1 7DF 0 N 0 7DF M,01 1 7DF 0 N 0 7DF M"));
    d->LoadAddrIdLists(list);
    const std::vector<DiagAddrEntry *> one = Entries(0);
    ASSERT_EQ(one.size(), 9u);
    EXPECT_EQ(one[8]->name, QStringLiteral("FALSESTART"));
    EXPECT_EQ(one[8]->kind, 1u);
    EXPECT_EQ(one[8]->enabled, 1u);
}

TEST_F(AddrIdListsTest, AChannelIndexOutsideTheTwelveAddsNothing)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    for (int index : {-1, 12, 13}) {
        d->AddAddrIdEntry(index, 1, QStringLiteral("CAN - STD"), QStringLiteral("7DF"), QStringLiteral("X"));
        d->AddAddrListEntry(index, QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("7DF"),
                            QStringLiteral("X"), QStringLiteral("7DF"), QStringLiteral("X"), 1);
    }
    for (DiagAddrEntry *head : d->m_apAddrEntries) {
        EXPECT_EQ(head, nullptr);
    }
    // The member after the twelve list heads is untouched.
    EXPECT_EQ(d->m_apChannelIdNodes[0], nullptr);
    EXPECT_EQ(d->m_pCurAddrEntry, nullptr);
}

// Protocol codes 1 to 8 name the protocols of the table; any other code, or one that does not parse, keeps the
// protocol of the item before. A save writes the code of a table protocol and none for another name.
TEST_F(AddrIdListsTest, ProtocolCodesOfBothSectionsAndOfTheSave)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const QString path = FilePath(QStringLiteral("p.cfg"));
    const platform::PrivateProfile ini(path);
    ini.WriteString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_THREE"),
                    QStringLiteral("1 8 7DF A,1 x 7E0 B,1 9 7E1 C,4 2 18DA10F1 D,1 0 18DB33F1 E"));
    ini.WriteString(QStringLiteral("DEFAULT_ADDR_LIST"), QStringLiteral("CHANNEL_FOUR"),
                    QStringLiteral("1 8 7DF 0 F 0 7DF F,2 x 0 7E8 G 0 7E8 G,2 1 0 7E9 H 0 7E9 H,2 0 0 7EA I 0 7EA I"));
    d->LoadAddrIdLists(path);
    QStringList three, four;
    for (const DiagAddrEntry *e : Entries(2))
        three << e->protocol;
    for (size_t i = 8; i < Entries(3).size(); ++i)
        four << Entries(3)[i]->protocol;
    EXPECT_EQ(three, (QStringList{"LIN_2x", "LIN_2x", "LIN_2x", "CAN - EXT", "CAN - EXT"}));
    EXPECT_EQ(four, (QStringList{"LIN_2x", "LIN_2x", "CAN - STD", "CAN - STD"}));

    d->AddAddrIdEntry(4, 1, QStringLiteral("GMLAN"), QStringLiteral("7DF"), QStringLiteral("Other"));
    const QString out = FilePath(QStringLiteral("q.cfg"));
    d->SaveAddrIdLists(out);
    const platform::PrivateProfile saved(out);
    EXPECT_EQ(saved.GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_THREE")),
              QStringLiteral("1 8 7DF A,1 8 7E0 B,1 8 7E1 C,4 2 18DA10F1 D,1 2 18DB33F1 E"));
    EXPECT_EQ(saved.GetString(QStringLiteral("DEFAULT_ADDR_ID"), QStringLiteral("CHANNEL_FIVE")),
              QString::fromLatin1(kDefaultsLine) + QStringLiteral(",1 7DF Other"));
}
