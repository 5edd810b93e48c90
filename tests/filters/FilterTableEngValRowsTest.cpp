// Engineering-value rows of the filter table through the engineering value dialog: the add command, an edit, a
// cancelled edit followed by an add, an add on the second channel, a cancelled add showing the channel again, and
// the row limit that keeps the refused condition for the next add.
#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/FilterConfigBtn.h"
#include "filters/ui/TrigEnggVal.h"
#include "filters/FilterRowTexts.h"
#include "filters/FilterTableImage.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace filters;

namespace {

void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Runs call; the engineering value dialog it opens is handed to answer, any other dialog is cancelled.
bool WithEngVal(const std::function<void(CTrigEnggVal *)> &answer, const std::function<void()> &call)
{
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<CTrigEnggVal *>(w)) {
            seen = true;
            answer(d);
        } else if (auto *dlg = qobject_cast<QDialog *>(w)) {
            dlg->reject();
        }
    });
    timer.start(0);
    call();
    return seen;
}

// A typed UNM condition "= 100" on 1A5, byte 1, Intel, eight bits.
void TypeCondition(CTrigEnggVal *d, const char *name)
{
    d->NameEdit()->setText(QString::fromLatin1(name));
    d->FrameIdEdit()->setText(QStringLiteral("1A5"));
    d->AcronymEdit()->setText(QStringLiteral("SPD"));
    Choose(d->DataTypeList(), QStringLiteral("UNM"));
    Choose(d->DataFormatList(), QStringLiteral("Intel"));
    d->ResolutionEdit()->setText(QStringLiteral("1"));
    d->OffsetEdit()->setText(QStringLiteral("0"));
    d->SigLowEdit()->setText(QStringLiteral("0"));
    d->SigHighEdit()->setText(QStringLiteral("255"));
    d->StartByteEdit()->setText(QStringLiteral("1"));
    d->StartBitEdit()->setText(QStringLiteral("0"));
    d->LengthEdit()->setText(QStringLiteral("8"));
    d->SingleValueEdit()->setText(QStringLiteral("100"));
}

class FilterTableEngValRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1, 2, 10, QLatin1Char('0'));
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-82527");
        }
        app.m_nChannelMask = 0x3;
        app.m_nFilterDataSaveStatus = 1;
        COzmGlobalsMgr::GetInstance()->m_EngValSignal = EngValFilterExchange();
    }
    void TearDown() override
    {
        g_pFilterTableDlg = nullptr;
        g_bFilterTableOpen = 0;
    }
    static QString Cell(const CRxFrmFltTable &dlg, int r, int c) { return dlg.m_pList->CellText(r, c); }
    static QString Name() { return QString::fromUtf8(COzmGlobalsMgr::GetInstance()->m_EngValSignal.uchFilterName); }
};

} // namespace

TEST_F(FilterTableEngValRows, AnAddedConditionBecomesARowWithItsPattern)
{
    CRxFrmFltTable dlg;
    dlg.OnInitDialog();
    ASSERT_FALSE(dlg.m_pSave->isEnabled());
    ASSERT_FALSE(dlg.m_pClear->isEnabled());
    QString proposed;
    ASSERT_TRUE(WithEngVal(
        [&](CTrigEnggVal *d) {
            proposed = d->NameEdit()->text();
            EXPECT_TRUE(COzmGlobalsMgr::GetInstance()->m_bEngValForFilter != 0);
            TypeCondition(d, "Speed");
            d->OnOK();
        },
        // The Add Filter button's second item, as the user chooses it.
        [&] {
            CFilterConfigBtn::SetMenuTracker([](QMenu *menu, const QPoint &) { return menu->actions().value(1); });
            dlg.m_pAddFilter->click();
            CFilterConfigBtn::SetMenuTracker(nullptr);
        }));
    EXPECT_EQ(proposed, "EngVal Filter 1");
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_EQ(Cell(dlg, 0, 0), "1");
    EXPECT_EQ(Cell(dlg, 0, 1), "Speed");
    EXPECT_EQ(Cell(dlg, 0, 2), "Pass");
    EXPECT_EQ(Cell(dlg, 0, 3), "1A5");
    EXPECT_EQ(Cell(dlg, 0, 4), "XX 64 XX XX XX XX XX XX");
    EXPECT_EQ(Cell(dlg, 0, 9), "07FF");
    EXPECT_EQ(Cell(dlg, 0, 14), "2");
    EXPECT_EQ(Cell(dlg, 0, 23), "100.000000");
    EXPECT_EQ(Cell(dlg, 0, 36), "UNM");
    EXPECT_EQ(dlg.m_astrTable[0][1], QStringList{"Speed"});
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bEngValForFilter, 0u);
    EXPECT_EQ(Name(), ""); // the record is cleared
    EXPECT_EQ(dlg.m_bSaved, 0);
    EXPECT_NE(TheApp().m_wChangeMask & 2, 0);
    EXPECT_TRUE(dlg.m_pSave->isEnabled()); // the first row makes the table one to save or clear
    EXPECT_TRUE(dlg.m_pClear->isEnabled());

    // Edit with OK: the row is written again from the dialog and stays selected.
    dlg.m_pList->selectRow(0);
    QString shownName;
    ASSERT_TRUE(WithEngVal(
        [&](CTrigEnggVal *d) {
            shownName = d->NameEdit()->text();
            d->SingleValueEdit()->setText(QStringLiteral("18"));
            d->OnOK();
        },
        [&] { dlg.OnEditFilter(); }));
    EXPECT_EQ(shownName, "Speed");
    EXPECT_EQ(Cell(dlg, 0, 0), "1");
    EXPECT_EQ(Cell(dlg, 0, 4), "XX 12 XX XX XX XX XX XX");
    EXPECT_EQ(Cell(dlg, 0, 23), "18.000000");
    EXPECT_TRUE(dlg.m_pList->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bEngValForFilter, 0u);
    EXPECT_EQ(Name(), "");

    // A cancelled edit leaves the row and its condition in the record; the next add still starts empty.
    ASSERT_TRUE(WithEngVal([](CTrigEnggVal *d) { d->reject(); }, [&] { dlg.OnEditFilter(); }));
    EXPECT_EQ(Cell(dlg, 0, 23), "18.000000");
    EXPECT_EQ(Name(), "Speed");
    ASSERT_TRUE(WithEngVal(
        [&](CTrigEnggVal *d) {
            proposed = d->NameEdit()->text();
            d->reject();
        },
        [&] { dlg.OnFilterOnEngValue(); }));
    EXPECT_EQ(proposed, "EngVal Filter 2");
    EXPECT_EQ(dlg.m_pRows->rowCount(), 1);
}

TEST_F(FilterTableEngValRows, AConditionRefusedAtTheLimitIsOfferedAgain)
{
    CRxFrmFltTable dlg;
    QStringList row = NewEngValFilterRow(1, EngValFilterExchange());
    for (int r = 0; r < kMaxFilterRows; ++r)
        for (int c = 0; c < kFilterColumns; ++c)
            dlg.m_astrTable[0][c] << (c == 0 ? QString::number(r + 1) : row[c]);
    dlg.OnInitDialog();
    testing_support::Messages().Clear();
    ASSERT_TRUE(WithEngVal(
        [&](CTrigEnggVal *d) {
            TypeCondition(d, "Refused");
            d->OnOK();
        },
        [&] { dlg.OnFilterOnEngValue(); }));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63648});
    EXPECT_EQ(dlg.m_pRows->rowCount(), kMaxFilterRows);
    QString offered;
    ASSERT_TRUE(WithEngVal(
        [&](CTrigEnggVal *d) {
            offered = d->NameEdit()->text();
            d->reject();
        },
        [&] { dlg.OnFilterOnEngValue(); }));
    EXPECT_EQ(offered, "Refused");
}

TEST_F(FilterTableEngValRows, AnAddOnTheSecondChannelIsItsRowAndACancelRenumbersTheShownRows)
{
    CRxFrmFltTable dlg;
    dlg.OnInitDialog();
    Choose(dlg.m_pChannel, QStringLiteral("CH02"));
    QString offeredChannel;
    ASSERT_TRUE(WithEngVal(
        [&](CTrigEnggVal *d) {
            offeredChannel = d->findChild<QComboBox *>(QStringLiteral("combo1026"))->currentText();
            TypeCondition(d, "Second");
            d->OnOK();
        },
        [&] { dlg.OnFilterOnEngValue(); }));
    EXPECT_EQ(offeredChannel, "CH02");
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_EQ(Cell(dlg, 0, 24), "2");
    EXPECT_EQ(dlg.m_astrTable[1][1], QStringList{"Second"});
    EXPECT_TRUE(dlg.m_astrTable[0][1].isEmpty());

    // A cancelled add still shows the channel again, its rows numbered from 1.
    dlg.m_pList->SetCellText(0, 0, QStringLiteral("7"));
    ASSERT_TRUE(WithEngVal([](CTrigEnggVal *d) { d->reject(); }, [&] { dlg.OnFilterOnEngValue(); }));
    EXPECT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_EQ(Cell(dlg, 0, 0), "1");
}
