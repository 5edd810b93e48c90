// Map Channels of the receive filter table: the protocols of the opened file's sections reach the channel mapper,
// one row per channel, and the mapper's choice moves that channel's rows to the chosen channel.
#include "../harness/TestMain.h"
#include "ScriptedFileChooser.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/ChnlMapper.h"
#include "filters/FilterTableImage.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/CoolListCtrl.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace filters;

namespace {

QStringList Row(const QString &name, const QString &protocol)
{
    QStringList row = {"1", name,     "Pass", "100", "XX XX XX XX XX XX XX XX", "Active",
                       "1", protocol, "100",  "7FF", "00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00",
                       "1", "1",      "1"};
    while (row.size() < kFilterColumns)
        row << QString();
    return row;
}

} // namespace

TEST(FilterTableMapChannels, TheChosenChannelReceivesTheRowsOfTheProtocol)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CTavorlinApp &app = TheApp();
    app.m_nChannelCount = 4;
    app.m_nChannelMask = 0x7;
    for (int i = 0; i < 12; ++i) {
        app.m_astrCardTypeName[i] = i < 4 ? QStringLiteral("VX-CAN-SJA1000") : QString();
        g_astrChannelNames[i] = QStringLiteral("Ch%1").arg(i + 1);
    }
    // Channel 1 holds a CAN - STD row and a J1939 row, channel 2 a CAN - STD row.
    QStringList image;
    image << Row("one", "CAN - STD") << Row("j", "J1939") << "Pass" << FilterSectionLine(1) << Row("two", "CAN - STD")
          << "Block" << FilterSectionLine(2);
    for (int c = 3; c <= 12; ++c)
        image << "Pass" << FilterSectionLine(c);
    const QString path = dir.filePath("map.rft");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeFilterTableFile(image));
    }
    CRxFrmFltTable dlg;
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.m_pMapChannels->isEnabled());
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    dlg.OnOpen();
    ASSERT_TRUE(dlg.m_pMapChannels->isEnabled());
    EXPECT_EQ(dlg.m_abChannelProtocols[1][1], 1);
    EXPECT_EQ(dlg.m_abChannelProtocols[1][6], 1);
    EXPECT_EQ(dlg.m_abChannelProtocols[2][1], 1);
    EXPECT_EQ(dlg.m_abChannelProtocols[2][6], 0);
    ASSERT_EQ(dlg.m_nCurChannel, 1);
    app.m_wChangeMask = 0;

    // The user gives channel 2's CAN - STD row channel 3 and confirms.
    QStringList rows;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *mapper = qobject_cast<CChnlMapper *>(QApplication::activeModalWidget());
        if (mapper == nullptr)
            return;
        seen = true;
        CCoolListCtrl *list = mapper->m_lstMap;
        for (int r = 0; r < list->rowCount(); ++r)
            rows << list->CellText(r, 0) + " " + list->CellText(r, 1);
        const QRect cell = list->visualRect(list->model()->index(1, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        if (CCoolCombo *combo = list->Combo()) {
            combo->hidePopup();
            combo->setCurrentIndex(combo->findText(QStringLiteral("Ch3"))); // the choice goes into the cell
        }
        QTest::mouseClick(mapper->OkButton(), Qt::LeftButton);
    });
    const uint32_t context = COzmGlobalsMgr::GetInstance()->m_bInFilterTable;
    dlg.OnMapChannels();
    ASSERT_TRUE(seen);
    EXPECT_EQ(rows, (QStringList{"1 CAN - STD, J1939", "2 CAN - STD"})); // one row per channel
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bInFilterTable, context);
    // Channel 2's row moves to channel 3; channel 1's rows (no pick) stay, and the list still shows them.
    EXPECT_EQ(dlg.m_astrTable[2][1], QStringList{"two"});
    EXPECT_TRUE(dlg.m_astrTable[1][1].isEmpty());
    EXPECT_EQ(dlg.m_astrTable[0][1], (QStringList{"one", "j"}));
    ASSERT_EQ(dlg.m_pRows->rowCount(), 2);
    EXPECT_EQ(dlg.m_pList->CellText(1, 1), "j");
    EXPECT_FALSE(dlg.m_pMapChannels->isEnabled());
    dlg.m_pChannel->setCurrentIndex(2);
    dlg.OnSelchangeChannel();
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_EQ(dlg.m_pList->CellText(0, 1), "two");
    EXPECT_EQ(dlg.m_bSaved, 0);
    EXPECT_NE(app.m_wChangeMask & 2, 0);

    // Cancel in the mapper moves nothing.
    dlg.m_pMapChannels->setEnabled(true);
    QTimer::singleShot(0, [&] {
        if (auto *mapper = qobject_cast<CChnlMapper *>(QApplication::activeModalWidget()))
            QTest::mouseClick(mapper->CancelButton(), Qt::LeftButton);
    });
    dlg.OnMapChannels();
    EXPECT_EQ(dlg.m_astrTable[2][1], QStringList{"two"});
    EXPECT_EQ(dlg.m_astrTable[0][1], (QStringList{"one", "j"}));
}
