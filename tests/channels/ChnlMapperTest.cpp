// The Map Channels dialog: its rows in pair and grouped form, the in-place drop-down of the mapped-channel
// column, what OK leaves in the map and the lists, help, and the offline buffer view's Map Channels run end to end.
#include "filters/ui/ChnlMapper.h"
#include "channels/ui/ChannelMapperRegistration.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/FrameStoreList.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/CoolListCtrl.h"
#include "monitor/ui/TavorlinView.h"
#include "app/MonitoringFlags.h"
#include "platform/DesktopServices.h"

#include "TestMain.h"
#include "framework/ui/controls/OzmDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr int kCanStd = 1;
constexpr int kJ1939 = 6;
constexpr int kLin2x = 8;

class ChnlMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Channels 1, 2 and 4 CAN, 3 the PWM card, 5 LIN.
        const char *const cards[] = {"VX-CAN-SJA1000", "Dual Wire CAN", "VX-HBCC", "VX-CAN-82527", "LIN"};
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 5;
        for (int i = 0; i < 12; ++i) {
            app.m_astrCardTypeName[i] = i < 5 ? QString::fromLatin1(cards[i]) : QString();
            g_astrChannelNames[i] = QStringLiteral("Ch%1").arg(i + 1);
        }
        g_astrChannelNames[3] = QStringLiteral("Body");
    }

    // Clicks the mapped-channel cell of a row; returns the drop-down it opened.
    static CCoolCombo *OpenCombo(CChnlMapper &dlg, int row)
    {
        CCoolListCtrl *list = dlg.m_lstMap;
        const QRect cell = list->visualRect(list->model()->index(row, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        CCoolCombo *combo = list->Combo();
        if (combo != nullptr)
            combo->hidePopup();
        return combo;
    }

    static QStringList Entries(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    static QStringList Row(const CChnlMapper &dlg, int row)
    {
        return {dlg.m_lstMap->CellText(row, 0), dlg.m_lstMap->CellText(row, 1), dlg.m_lstMap->CellText(row, 2)};
    }
};

TEST_F(ChnlMapperTest, PairRowsAndTheChosenChannelInTheMap)
{
    // Twice the layout font's base unit: 18 pixels per character of a title.
    COzmDialog::OverrideBaseUnits(12, 26);
    CChnlMapper dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Map Channels"));
    dlg.m_abyMap[2][kCanStd] = 1;
    dlg.m_abyMap[2][kJ1939] = 1;
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.show();

    const QStringList titles = {QStringLiteral("Channel"), QStringLiteral("Protocol"),
                                QStringLiteral("Mapped Channel   ")};
    const int widths[] = {126, 144, 306};
    ASSERT_EQ(dlg.m_lstMap->columnCount(), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(dlg.m_lstMap->horizontalHeaderItem(c)->text(), titles[c]);
        EXPECT_EQ(dlg.m_lstMap->columnWidth(c), widths[c]);
    }
    ASSERT_EQ(dlg.m_lstMap->rowCount(), 2);
    EXPECT_EQ(Row(dlg, 0), QStringList({"2", "CAN - STD", ""}));
    EXPECT_EQ(Row(dlg, 1), QStringList({"2", "J1939", ""}));
    EXPECT_EQ(dlg.m_astrChannelProtocols, QStringList({"CAN - STD, J1939"}));

    // Only the third column opens a drop-down; it offers the channels that carry the row's protocol.
    QTest::mouseClick(dlg.m_lstMap->viewport(), Qt::LeftButton, {},
                      dlg.m_lstMap->visualRect(dlg.m_lstMap->model()->index(1, 1)).center());
    EXPECT_EQ(dlg.m_lstMap->Combo(), nullptr);
    CCoolCombo *combo = OpenCombo(dlg, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Entries(combo), QStringList({"Ch1", "Ch2", "Body"}));
    combo->setCurrentIndex(2);
    EXPECT_EQ(dlg.m_lstMap->CellText(1, 2), QStringLiteral("Body"));
    EXPECT_FALSE(combo->isVisible());

    // Opened again, the drop-down starts at the cell's name.
    combo = OpenCombo(dlg, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Body"));

    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_abyMap[2][kJ1939], 9); // channel 4, shifted left by one, and the offered bit
    EXPECT_EQ(dlg.m_abyMap[2][kCanStd], 1);
    EXPECT_EQ(dlg.m_astrMappedChannels, QStringList({"", "Body"}));
}

TEST_F(ChnlMapperTest, GroupedRowsForTheFilterTable)
{
    COzmGlobalsMgr::GetInstance()->m_bInFilterTable = 1;
    CChnlMapper dlg;
    dlg.m_abyMap[2][kCanStd] = 1;
    dlg.m_abyMap[2][kJ1939] = 1;
    dlg.m_abyMap[5][kLin2x] = 1;
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.show();
    ASSERT_EQ(dlg.m_lstMap->rowCount(), 2);
    EXPECT_EQ(Row(dlg, 0), QStringList({"2", "CAN - STD, J1939", ""}));
    EXPECT_EQ(Row(dlg, 1), QStringList({"5", "LIN_2x", ""}));
    EXPECT_EQ(dlg.m_astrRowChannels, QStringList({"2", "5"}));
    EXPECT_EQ(dlg.m_astrChannelProtocols, QStringList({"CAN - STD, J1939", "LIN_2x"}));

    // The joined text names no protocol: the entries are those of its first protocol.
    CCoolCombo *combo = OpenCombo(dlg, 0);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Entries(combo), QStringList({"Ch1", "Ch2", "Body"}));
    combo->setCurrentIndex(1);
    combo = OpenCombo(dlg, 1);
    ASSERT_NE(combo, nullptr);
    QStringList lin = Entries(combo); // a single protocol is looked up twice in this form
    lin.removeDuplicates();
    EXPECT_EQ(lin, QStringList({"Ch5"}));
    combo->hide();

    dlg.accept();
    EXPECT_EQ(dlg.m_astrMappedChannels.value(0), QStringLiteral("Ch2"));
    EXPECT_EQ(dlg.m_astrMappedChannels.value(1), QString()); // the second drop-down was left without a choice
    EXPECT_EQ(dlg.m_abyMap[2][kCanStd], 1);
    EXPECT_EQ(dlg.m_abyMap[2][kJ1939], 1);
    EXPECT_EQ(dlg.m_abyMap[5][kLin2x], 1);
}

// Which rows OK writes into the map: a single named protocol and a name of the channel table; every row's text
// reaches the mapped list whatever it names.
TEST_F(ChnlMapperTest, OkMapsOnlyRowsOfOneNamedProtocolAndAKnownChannel)
{
    struct Case {
        int channel, protocol;
        const char *mapped;
        uint8_t expected;
    };
    const Case cases[] = {
        {2, kCanStd, "Ch5", 1 | (5 << 1)},
        {0, kCanStd, "Ch1", 1 | (1 << 1)},
        {19, kLin2x, "Ch5", 1 | (5 << 1)},
        {3, 0, "Ch1", 1},  // code 0 has no name
        {3, 9, "Body", 1}, // nor has 9
        {4, 19, "Ch2", 1},
        {2, kCanStd, "Gone", 1}, // not in the channel table
        {2, kCanStd, "Ch6", 1},  // past the application's channel count
        {2, kCanStd, "", 1},
    };
    for (const Case &c : cases) {
        CChnlMapper dlg;
        dlg.m_abyMap[c.channel][c.protocol] = 1;
        dlg.OnInitDialog();
        ASSERT_EQ(dlg.m_lstMap->rowCount(), 1) << c.protocol;
        EXPECT_EQ(dlg.m_lstMap->CellText(0, 0), QString::number(c.channel));
        // A code without a name gives an empty "Protocol" cell.
        EXPECT_EQ(dlg.m_lstMap->CellText(0, 1).isEmpty(), c.protocol == 0 || c.protocol >= 9) << c.protocol;
        dlg.m_lstMap->SetCellText(0, 2, QString::fromLatin1(c.mapped));
        dlg.accept();
        EXPECT_EQ(dlg.m_abyMap[c.channel][c.protocol], c.expected) << c.channel << " " << c.protocol << " " << c.mapped;
        EXPECT_EQ(dlg.m_astrMappedChannels, QStringList({QString::fromLatin1(c.mapped)}));
        uint8_t rest = 0;
        for (int ch = 0; ch < CChnlMapper::kSize; ++ch)
            for (int p = 0; p < CChnlMapper::kSize; ++p)
                if (ch != c.channel || p != c.protocol)
                    rest |= dlg.m_abyMap[ch][p];
        EXPECT_EQ(rest, 0);
    }

    CChnlMapper empty;
    empty.OnInitDialog();
    EXPECT_EQ(empty.m_lstMap->rowCount(), 0);
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_TRUE(empty.m_astrMappedChannels.isEmpty());
    const uint8_t zero[CChnlMapper::kSize][CChnlMapper::kSize] = {};
    EXPECT_EQ(std::memcmp(empty.m_abyMap, zero, sizeof zero), 0);
}

TEST_F(ChnlMapperTest, HelpKeyOpensTheManual)
{
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    for (uint32_t fromFilterTable : {0u, 1u}) {
        CChnlMapper dlg;
        dlg.m_bFromFilterTable = fromFilterTable;
        dlg.m_abyMap[1][kCanStd] = 1;
        dlg.OnInitDialog();
        dlg.show();
        dlg.m_lstMap->setFocus();
        QTest::keyClick(dlg.m_lstMap, Qt::Key_F1);
        EXPECT_FALSE(dlg.OnHelpInfo());
        EXPECT_TRUE(dlg.isVisible()); // help leaves the dialog open
    }
    platform::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("file:///manuals/Tavorlin.pdf")));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// The offline buffer view's Map Channels with the installed dialog: the user's choice moves the frames of the
// chosen channel and protocol; Cancel after a choice moves nothing.
class OfflineMapChannelsTest : public ChnlMapperTest {
protected:
    void SetUp() override
    {
        ChnlMapperTest::SetUp();
        g_bOffline = 1;
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_FrameStoreList.Clear();
        g->m_FrameBufferSettings.nCapacity = 20;
        m_pNode = new CFrameStoreNode;
        g->m_FrameStoreList.SetHead(m_pNode);
        g->m_abJ1939Channel[2] = 1;
        // index: channel, flags (bit 0: 29-bit identifier, J1939 on channel 2)
        const uint32_t frames[][2] = {{2, 0x000}, {2, 0x001}, {3, 0x000}, {2, 0x001}, {2, 0x000}};
        CFrameRingBuffer &a = m_pNode->m_BufferA;
        for (uint32_t i = 0; i < 5; ++i) {
            CFrameRecord *r = a.RecordAt(i);
            *r = CFrameRecord{};
            r->nChannel = frames[i][0];
            r->nFrameFlags = frames[i][1];
            r->nIdentifier = 0x100 + i;
            r->nTimeStamp = 100 * (i + 1);
            r->nLength = 1;
        }
        a.SetWriteIndex(5);
        RegisterChannelMapper();
    }
    void TearDown() override
    {
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_FrameStoreList.Clear();
        g->m_FrameBufferSettings.nCapacity = 65000;
        delete m_pNode;
    }

    std::vector<uint32_t> Channels() const
    {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < 5; ++i)
            out.push_back(m_pNode->m_BufferA.RecordAt(i)->nChannel);
        return out;
    }

    // Runs the view's command while the user picks the drop-down entry of a row and then presses a button.
    void RunWithUser(CTavorlinView &view, int row, int entry, bool ok)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<CChnlMapper *>(QApplication::activeModalWidget());
            if (dlg == nullptr)
                return;
            seen = true;
            if (CCoolCombo *combo = OpenCombo(*dlg, row))
                combo->setCurrentIndex(entry);
            QTest::mouseClick(ok ? dlg->OkButton() : dlg->CancelButton(), Qt::LeftButton);
        });
        view.OnMapChannels();
        EXPECT_TRUE(seen);
    }

    CFrameStoreNode *m_pNode = nullptr;
};

TEST_F(OfflineMapChannelsTest, ChosenChannelReachesTheFramesAndCancelChangesNothing)
{
    CTavorlinView view;
    view.m_abChannelProtocols[2][kCanStd] = 1;
    view.m_abChannelProtocols[2][kJ1939] = 1;
    view.m_abChannelProtocols[3][kCanStd] = 1;

    // Rows: (2, CAN - STD), (2, J1939), (3, CAN - STD); Cancel after choosing "Body" for the J1939 row.
    view.MapButton()->setEnabled(true);
    RunWithUser(view, 1, 2, false);
    EXPECT_EQ(Channels(), std::vector<uint32_t>({2, 2, 3, 2, 2}));
    EXPECT_TRUE(view.MapButton()->isEnabled());

    RunWithUser(view, 1, 2, true);
    EXPECT_EQ(Channels(), std::vector<uint32_t>({2, 4, 3, 4, 2}));
    EXPECT_FALSE(view.MapButton()->isEnabled());
}

} // namespace
