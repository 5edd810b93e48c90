// The receive filter table's channel switch: one routine for channels 1 to 12 that stores the list and the two
// radios into the shown channel and shows another channel's rows, numbered from 1, with that channel's radios.
#include "../harness/TestMain.h"
#include "ScriptedFileChooser.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/FilterBankRows.h"
#include "filters/FilterTableImage.h"
#include "filters/ui/RxFrmFltTable.h"
#include "transmit/ui/EditListCtrl.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace filters;

namespace {

// A row whose every column tells its channel, its row and its column apart; a few columns left empty.
QStringList DistinctRow(int channel, int row, const QString &number = QString())
{
    QStringList r;
    for (int c = 0; c < kFilterColumns; ++c) {
        if (c == 0)
            r << (number.isEmpty() ? QString::number(row + 1) : number);
        else if (c == 9 || c == 30)
            r << QString(); // empty texts travel like the others
        else
            r << QStringLiteral("c%1r%2k%3").arg(channel).arg(row).arg(c);
    }
    r[3] = QStringLiteral("1%1%2").arg(channel, 2, 10, QChar('0')).arg(row); // "Frame Id"
    r[5] = row % 2 ? QStringLiteral("Inactive") : QStringLiteral("Active"); // "State"
    r[35] = QString(300, QChar(u'0' + (row % 10)));                        // a long unit text
    return r;
}

QVector<QStringList> ListOf(const CRxFrmFltTable &dlg)
{
    QVector<QStringList> rows;
    for (int r = 0; r < dlg.m_pRows->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < kFilterColumns; ++c)
            row << dlg.m_pList->CellText(r, c);
        rows << row;
    }
    return rows;
}

void AppendToList(CRxFrmFltTable &dlg, const QStringList &row)
{
    const int r = dlg.m_pRows->rowCount();
    dlg.m_pRows->setRowCount(r + 1);
    for (int c = 0; c < kFilterColumns; ++c)
        dlg.m_pRows->setItem(r, c, new QStandardItem(row.value(c)));
}

QVector<QStringList> Renumbered(QVector<QStringList> rows)
{
    for (int r = 0; r < rows.size(); ++r)
        rows[r][0] = QString::number(r + 1);
    return rows;
}

class FilterTableChannelSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
        TheApp().m_nChannelMask = 0xFFF;
    }
    // The dialog shows channel `shown` (its bank rows), nothing stored yet.
    void Show(int shown)
    {
        dlg.m_nCurChannel = 0;
        dlg.SelectChannel(shown);
    }
    CRxFrmFltTable dlg;
};

} // namespace

TEST_F(FilterTableChannelSwitch, ToAnEmptyChannelLeavesTheListEmptyAndClearOff)
{
    SetFilterChannelRows(dlg.m_astrTable[0], {DistinctRow(1, 0)});
    Show(1);
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_TRUE(dlg.m_pClear->isEnabled());
    dlg.SelectChannel(4);
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    EXPECT_FALSE(dlg.m_pClear->isEnabled());
    EXPECT_TRUE(dlg.m_pPass->isChecked());
    EXPECT_FALSE(dlg.m_pBlock->isChecked());
    dlg.SelectChannel(1);
    EXPECT_TRUE(dlg.m_pClear->isEnabled());
}

TEST_F(FilterTableChannelSwitch, RowsAreNumberedFromOneWhateverArrayZeroHolds)
{
    SetFilterChannelRows(dlg.m_astrTable[5], {DistinctRow(6, 0, "7"), DistinctRow(6, 1, "9"), DistinctRow(6, 2, "9")});
    Show(6);
    ASSERT_EQ(dlg.m_pRows->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(dlg.m_pList->CellText(r, 0), QString::number(r + 1));
    EXPECT_EQ(dlg.m_pList->CellText(1, 1), "c6r1k1");
}

TEST_F(FilterTableChannelSwitch, FlagsShowTheirRadioAndBothOffOrBothOnShowPass)
{
    struct Case {
        uint32_t block, pass;
        bool blockShown, passShown;
    };
    const Case cases[] = {{0, 0, false, true}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, false, true}};
    for (int n : {2, 11}) {
        for (const Case &k : cases) {
            dlg.m_anBlock[n - 1] = k.block;
            dlg.m_anPass[n - 1] = k.pass;
            dlg.m_nCurChannel = 0;
            // The radios start the other way round, so each state shown is the load's.
            dlg.m_pBlock->setChecked(!k.blockShown);
            dlg.SelectChannel(n);
            EXPECT_EQ(dlg.m_pBlock->isChecked(), k.blockShown) << n << " " << k.block << k.pass;
            EXPECT_EQ(dlg.m_pPass->isChecked(), k.passShown) << n << " " << k.block << k.pass;
            // Loading wrote no flag; the next store records what the radios show.
            EXPECT_EQ(dlg.m_anBlock[n - 1], k.block);
            EXPECT_EQ(dlg.m_anPass[n - 1], k.pass);
            dlg.SelectChannel(n);
            EXPECT_EQ(dlg.m_anBlock[n - 1], k.blockShown ? 1u : 0u);
            EXPECT_EQ(dlg.m_anPass[n - 1], k.passShown ? 1u : 0u);
        }
    }
}

TEST_F(FilterTableChannelSwitch, FromNoChannelNothingIsStoredAndTheChannelShown)
{
    for (int before : {-1, 0, 13}) {
        for (int c = 0; c < 12; ++c)
            SetFilterChannelRows(dlg.m_astrTable[c], {DistinctRow(c + 1, 0)});
        FilterBank kept;
        for (int c = 0; c < 12; ++c)
            for (int k = 0; k < kFilterColumns; ++k)
                kept[c][k] = dlg.m_astrTable[c][k];
        uint32_t keptBlock[12], keptPass[12];
        std::copy(std::begin(dlg.m_anBlock), std::end(dlg.m_anBlock), keptBlock);
        std::copy(std::begin(dlg.m_anPass), std::end(dlg.m_anPass), keptPass);
        dlg.m_pRows->setRowCount(0);
        AppendToList(dlg, DistinctRow(99, 0)); // a list that belongs to no channel
        dlg.m_pBlock->setChecked(true);
        dlg.m_nCurChannel = before;
        dlg.SelectChannel(8);
        for (int c = 0; c < 12; ++c) {
            for (int k = 0; k < kFilterColumns; ++k)
                EXPECT_EQ(dlg.m_astrTable[c][k], kept[c][k]) << before << " " << c << " " << k;
            EXPECT_EQ(dlg.m_anBlock[c], keptBlock[c]);
            EXPECT_EQ(dlg.m_anPass[c], keptPass[c]);
        }
        EXPECT_EQ(dlg.m_nCurChannel, 8);
        EXPECT_EQ(ListOf(dlg), (QVector<QStringList>{DistinctRow(8, 0)}));
    }
}

TEST_F(FilterTableChannelSwitch, ASwitchMakesTheChannelShownAndSelectsNoRow)
{
    SetFilterChannelRows(dlg.m_astrTable[2], {DistinctRow(3, 0), DistinctRow(3, 1)});
    SetFilterChannelRows(dlg.m_astrTable[9], {DistinctRow(10, 0), DistinctRow(10, 1)});
    Show(3);
    dlg.m_pList->selectRow(1);
    ASSERT_FALSE(dlg.m_pList->selectionModel()->selectedRows().isEmpty());
    g_nFirstFilterChannel = 4;
    dlg.SelectChannel(10);
    EXPECT_EQ(dlg.m_nCurChannel, 10);
    EXPECT_EQ(g_nShownFilterChannel, 10);
    EXPECT_EQ(g_nFirstFilterChannel, 4); // OK's and Delete's channel is not the switch's
    EXPECT_TRUE(dlg.m_pList->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(dlg.m_pChannel->currentIndex(), -1); // the combo is the callers' business
}

TEST_F(FilterTableChannelSwitch, TheShownChannelsCallStoresAndChangesNothingShown)
{
    for (int n : {1, 5, 12}) {
        SetFilterChannelRows(dlg.m_astrTable[n - 1], {DistinctRow(n, 0), DistinctRow(n, 1)});
        Show(n);
        // The list now differs from the bank: numbers as shown, an edited text, the Block radio.
        dlg.m_pRows->item(0, 0)->setText("7");
        dlg.m_pRows->item(1, 0)->setText("9");
        dlg.m_pRows->item(1, 22)->setText("edited");
        dlg.m_pBlock->click();
        dlg.m_pList->selectRow(1);
        const QVector<QStringList> shown = ListOf(dlg);
        g_nShownFilterChannel = 5 == n ? 6 : 5;
        const int global = g_nShownFilterChannel;
        dlg.SelectChannel(n);
        EXPECT_EQ(FilterChannelRows(dlg.m_astrTable[n - 1]), shown) << n; // column 0 as shown: "7", "9"
        EXPECT_EQ(dlg.m_astrTable[n - 1][0], (QStringList{"7", "9"}));
        EXPECT_EQ(dlg.m_anBlock[n - 1], 1u);
        EXPECT_EQ(dlg.m_anPass[n - 1], 0u);
        EXPECT_EQ(ListOf(dlg), shown);
        EXPECT_TRUE(dlg.m_pBlock->isChecked());
        EXPECT_EQ(dlg.m_nCurChannel, n);
        EXPECT_EQ(g_nShownFilterChannel, global);
        ASSERT_EQ(dlg.m_pList->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(dlg.m_pList->selectionModel()->selectedRows().first().row(), 1);
        EXPECT_TRUE(dlg.m_pClear->isEnabled());
    }
}

TEST_F(FilterTableChannelSwitch, StoringAnEmptyListEmptiesAllArraysAndTurnsClearOff)
{
    SetFilterChannelRows(dlg.m_astrTable[6], {DistinctRow(7, 0)});
    Show(7);
    dlg.m_pRows->setRowCount(0);
    dlg.m_pClear->setEnabled(true);
    dlg.SelectChannel(7);
    for (int k = 0; k < kFilterColumns; ++k)
        EXPECT_TRUE(dlg.m_astrTable[6][k].isEmpty()) << k;
    EXPECT_FALSE(dlg.m_pClear->isEnabled());
}

// The add commands append the first row to an empty list and then call the shown channel's routine: "C&lear"
// comes on, for the channels 7 to 12 as for 1 to 6.
TEST_F(FilterTableChannelSwitch, AFirstRowAppendedThenStoredTurnsClearOn)
{
    for (int n : {2, 9}) {
        Show(n);
        ASSERT_FALSE(dlg.m_pClear->isEnabled());
        AppendToList(dlg, DistinctRow(n, 0));
        dlg.SelectChannel(n);
        EXPECT_TRUE(dlg.m_pClear->isEnabled()) << n;
        EXPECT_EQ(FilterChannelRowCount(dlg.m_astrTable[n - 1]), 1);
    }
}

TEST_F(FilterTableChannelSwitch, AwayAndBackBringsEveryTextBackInItsColumn)
{
    const int channels[] = {1, 6, 7, 12};
    for (int a : channels) {
        for (int b : channels) {
            if (a == b)
                continue;
            for (int c = 0; c < 12; ++c) {
                SetFilterChannelRows(dlg.m_astrTable[c], {DistinctRow(c + 1, 0), DistinctRow(c + 1, 1)});
                dlg.m_anBlock[c] = 0;
                dlg.m_anPass[c] = 0;
            }
            for (bool bothOff : {false, true}) {
                Show(a);
                if (bothOff) {
                    dlg.m_pBlock->setAutoExclusive(false);
                    dlg.m_pPass->setAutoExclusive(false);
                    dlg.m_pBlock->setChecked(false);
                    dlg.m_pPass->setChecked(false);
                    dlg.m_pBlock->setAutoExclusive(true);
                    dlg.m_pPass->setAutoExclusive(true);
                } else {
                    dlg.m_pBlock->click();
                }
                const QVector<QStringList> before = ListOf(dlg);
                dlg.SelectChannel(b);
                EXPECT_EQ(ListOf(dlg), Renumbered(FilterChannelRows(dlg.m_astrTable[b - 1])));
                dlg.SelectChannel(a);
                const QVector<QStringList> after = ListOf(dlg);
                EXPECT_EQ(after, before) << a << "->" << b;
                ASSERT_EQ(after.size(), 2);
                EXPECT_EQ(after[1][5], "Inactive"); // "State" back in column 5
                EXPECT_EQ(after[1][3], QStringLiteral("1%1%2").arg(a, 2, 10, QChar('0')).arg(1)); // "Frame Id" in 3
                EXPECT_TRUE(after[0][9].isEmpty());
                EXPECT_EQ(after[0][35].size(), 300);
                EXPECT_EQ(dlg.m_pBlock->isChecked(), !bothOff);
                EXPECT_EQ(dlg.m_pPass->isChecked(), bothOff); // both off: the default
                for (int c = 0; c < 12; ++c) {
                    if (c + 1 == a)
                        continue;
                    EXPECT_EQ(FilterChannelRows(dlg.m_astrTable[c]),
                              (QVector<QStringList>{DistinctRow(c + 1, 0), DistinctRow(c + 1, 1)}));
                }
            }
        }
    }
}

// A seeded walk of switches, stores, row edits and radio clicks against a plain model of twelve row lists and
// flag pairs.
TEST_F(FilterTableChannelSwitch, ARandomWalkAgreesWithAPlainModel)
{
    struct Model {
        std::array<QVector<QStringList>, 12> rows;
        std::array<std::pair<uint32_t, uint32_t>, 12> flags{};
        QVector<QStringList> list;
        bool block = false, pass = true;
        int shown = 1;
    } m;
    for (int c = 0; c < 12; ++c) {
        for (int r = 0; r < c % 4; ++r)
            m.rows[c] << DistinctRow(c + 1, r);
        SetFilterChannelRows(dlg.m_astrTable[c], m.rows[c]);
    }
    Show(1);
    m.list = Renumbered(m.rows[0]);

    auto store = [&] {
        m.rows[m.shown - 1] = m.list;
        m.flags[m.shown - 1] = {m.block ? 1u : 0u, m.pass ? 1u : 0u};
    };
    std::mt19937 random(20261227);
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        const int action = int(random() % 7);
        SCOPED_TRACE(testing::Message() << "step " << step << " action " << action);
        switch (action) {
        case 0:
        case 1: { // switch or store
            const int n = 1 + int(random() % 12);
            store();
            if (n != m.shown) {
                m.list = Renumbered(m.rows[n - 1]);
                const auto f = m.flags[n - 1];
                m.pass = (f.first == 0 && f.second == 0) || f.second != 0;
                m.block = !m.pass;
                m.shown = n;
            }
            dlg.SelectChannel(n);
            break;
        }
        case 2: { // a row added
            const QStringList row = DistinctRow(50, made++, QString::number(m.list.size() + 1));
            m.list << row;
            AppendToList(dlg, row);
            break;
        }
        case 3: // a row edited
            if (!m.list.isEmpty()) {
                const int r = int(random() % m.list.size());
                const int k = 1 + int(random() % (kFilterColumns - 1));
                const QString text = QStringLiteral("e%1").arg(step);
                m.list[r][k] = text;
                dlg.m_pRows->item(r, k)->setText(text);
            }
            break;
        case 4: // a row deleted
            if (!m.list.isEmpty()) {
                const int r = int(random() % m.list.size());
                m.list.removeAt(r);
                dlg.m_pRows->removeRow(r);
            }
            break;
        case 5:
            dlg.m_pBlock->click();
            m.block = true;
            m.pass = false;
            break;
        case 6:
            dlg.m_pPass->click();
            m.block = false;
            m.pass = true;
            break;
        }
        ASSERT_EQ(dlg.m_nCurChannel, m.shown);
        ASSERT_EQ(ListOf(dlg), m.list);
        ASSERT_EQ(dlg.m_pBlock->isChecked(), m.block);
        ASSERT_EQ(dlg.m_pPass->isChecked(), m.pass);
        for (int c = 0; c < 12; ++c) {
            if (c + 1 == m.shown && action > 1)
                continue; // the list's edits reach the bank at the next store
            ASSERT_EQ(FilterChannelRows(dlg.m_astrTable[c]), m.rows[c]) << c + 1;
            ASSERT_EQ(dlg.m_anBlock[c], m.flags[c].first) << c + 1;
            ASSERT_EQ(dlg.m_anPass[c], m.flags[c].second) << c + 1;
        }
    }
}

// A file the program wrote, opened, every channel shown once and saved again: the same bytes.
TEST_F(FilterTableChannelSwitch, AnOpenedFileShownChannelByChannelSavesTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    for (int c : {1, 7, 12})
        SetFilterChannelRows(bank[c - 1], {DistinctRow(c, 0), DistinctRow(c, 1), DistinctRow(c, 2)});
    for (int c = 0; c < 12; ++c)
        (c % 3 == 0 ? block : pass)[c] = 1;
    const QByteArray bytes = EncodeFilterTableFile(BuildFilterTableImage(bank, block, pass, false));
    const QString path = dir.filePath("written.rft");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CRxFrmFltTable table;
    table.OnInitDialog();
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    table.OnOpen();
    ASSERT_EQ(table.m_nCurChannel, 1);
    for (int n = 1; n <= 12; ++n)
        table.SelectChannel(n);
    const QString saved = dir.filePath("saved.rft");
    chooser.AnswerAlways(saved);
    table.OnSave();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// The row count is column 0's; a column shorter than it reads as empty texts past its end, a longer one is cut.
TEST_F(FilterTableChannelSwitch, UnequalColumnsAreReadByColumnZeroAndEmptyPastTheirEnd)
{
    FilterChannelColumns &channel = dlg.m_astrTable[3];
    channel[0] = QStringList{"1", "2"};
    channel[1] = QStringList{"only"};
    channel[2] = QStringList{"a", "b", "c"};
    EXPECT_EQ(FilterChannelRowCount(channel), 2);
    const QVector<QStringList> rows = FilterChannelRows(channel);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), kFilterColumns);
    EXPECT_EQ(rows[1][1], QString());
    EXPECT_EQ(rows[1][2], "b");
    Show(4);
    EXPECT_EQ(dlg.m_pRows->rowCount(), 2);
    EXPECT_EQ(dlg.m_pList->CellText(1, 1), QString());
}

// A channel number outside 1 to 12 is no channel: the call neither stores the list nor shows anything.
TEST_F(FilterTableChannelSwitch, ANumberOutsideTheTwelveDoesNothing)
{
    SetFilterChannelRows(dlg.m_astrTable[1], {DistinctRow(2, 0)});
    Show(2);
    dlg.m_pRows->item(0, 1)->setText("only in the list");
    dlg.m_pBlock->click();
    for (int n : {0, -1, 13}) {
        dlg.SelectChannel(n);
        EXPECT_EQ(FilterChannelRows(dlg.m_astrTable[1]), (QVector<QStringList>{DistinctRow(2, 0)})) << n;
        EXPECT_EQ(dlg.m_anBlock[1], 0u) << n;
        EXPECT_EQ(dlg.m_nCurChannel, 2);
        EXPECT_EQ(dlg.m_pList->CellText(0, 1), "only in the list");
    }
}

namespace {

// The texts of a stored channel's rows but their numbers, which the list rewrites.
QVector<QStringList> Unnumbered(QVector<QStringList> rows)
{
    for (QStringList &r : rows)
        r[0].clear();
    return rows;
}

} // namespace

// An edited configuration can give two channels one name. The combo entry picked is the channel that the list
// shows, that Clear empties, that Delete stores into and that OK names, each switch made twice; an opening on the
// higher of the two selects its own entry.
TEST_F(FilterTableChannelSwitch, TwoChannelsOfOneNameAreToldApartByTheirComboEntry)
{
    CTavorlinApp &app = TheApp();
    g_astrChannelNames[2] = g_astrChannelNames[1]; // channels 2 and 3 are both "CH#B"
    app.m_nChannelMask = 0x7;
    app.m_nFilterDataSaveStatus = 0;
    app.m_nPendingConfigParts = 0;
    app.m_bApplyFilterTableSilently = 0;
    std::fill(std::begin(app.m_abLastShownChannel), std::end(app.m_abLastShownChannel), 0u);
    for (int n = 1; n <= 3; ++n)
        SetFilterChannelRows(dlg.m_astrTable[n - 1], {DistinctRow(n, 0), DistinctRow(n, 1)});
    std::array<QVector<QStringList>, 3> bank;
    for (int n = 1; n <= 3; ++n)
        bank[size_t(n - 1)] = FilterChannelRows(dlg.m_astrTable[n - 1]);
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_pChannel->count(), 3);
    for (int n : {3, 2, 3, 3, 2, 2}) {
        SCOPED_TRACE(n);
        dlg.m_pChannel->setCurrentIndex(n - 1);
        dlg.OnSelchangeChannel();
        EXPECT_EQ(dlg.m_nCurChannel, n);
        EXPECT_EQ(dlg.m_nSelChannelIndex, n - 1);
        EXPECT_EQ(g_nShownFilterChannel, n);
        EXPECT_EQ(ListOf(dlg), Renumbered(bank[size_t(n - 1)]));
    }
    // Clear on channel 3: its rows go, channel 2 keeps its own.
    dlg.m_pChannel->setCurrentIndex(2);
    dlg.OnSelchangeChannel();
    dlg.m_bSaved = 1;
    dlg.OnClear();
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    EXPECT_TRUE(FilterChannelRows(dlg.m_astrTable[2]).isEmpty());
    EXPECT_EQ(FilterChannelRows(dlg.m_astrTable[1]), bank[1]);
    // Delete on channel 2 stores into channel 2 and nowhere else.
    dlg.m_pChannel->setCurrentIndex(1);
    dlg.OnSelchangeChannel();
    dlg.m_pList->selectRow(0);
    dlg.OnDeleteFilter();
    EXPECT_EQ(Unnumbered(FilterChannelRows(dlg.m_astrTable[1])), Unnumbered({DistinctRow(2, 1)}));
    EXPECT_TRUE(FilterChannelRows(dlg.m_astrTable[2]).isEmpty());
    EXPECT_EQ(FilterChannelRows(dlg.m_astrTable[0]), bank[0]);
    // OK names the channel of the entry, the lower one here and the higher one in a second dialog.
    dlg.OnOK();
    EXPECT_EQ(g_nFirstFilterChannel, 2);

    app.m_abLastShownChannel[2] = 1; // the last OK showed channel 3
    CRxFrmFltTable again;
    for (int n = 1; n <= 3; ++n)
        SetFilterChannelRows(again.m_astrTable[n - 1], bank[size_t(n - 1)]);
    again.OnInitDialog();
    EXPECT_EQ(again.m_pChannel->currentIndex(), 2);
    EXPECT_EQ(again.m_nCurChannel, 3);
    EXPECT_EQ(again.m_nSelChannelIndex, 2);
    EXPECT_EQ(ListOf(again), Renumbered(bank[2]));
    again.OnOK();
    EXPECT_EQ(g_nFirstFilterChannel, 3);
    app.m_abLastShownChannel[2] = 0;
}
