// The receive filter table end to end: a table confirmed in the dialog decides which frames of the simulator
// reach the receive store, and the same table saved to its file and applied silently at start-up decides the same.
#include "DispatchTestSupport.h"

#include "../harness/TestMain.h"
#include "PumpUntil.h"
#include "ScriptedFileChooser.h"
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/ChnlMapper.h"
#include "device/FrameStoreNode.h"
#include "filters/FilterTableImage.h"
#include "filters/RxFilterNode.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/FrameRecord.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/CoolListCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

using namespace device_test;

namespace {

QStringList PassRow(const QString &name, const QString &id)
{
    QStringList row = {"1", name,        "Pass", id,    "XX XX XX XX XX XX XX XX", "Active",
                       "1", "CAN - STD", id,     "7FF", "00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00",
                       "1", "1",         "1"};
    while (row.size() < filters::kFilterColumns)
        row << QString();
    return row;
}

class FilterTableEndToEnd : public DispatchTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetUpLink(); // logical channel l on device channel l + 2
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
        }
        app.m_nChannelMask = 0x41; // channels 1 and 7
        app.m_nFilterDataSaveStatus = 1;
        app.m_bEnableFiltering = 1;
        // The device passes the frames of both channels on to the program.
        ASSERT_EQ(dev->SetChannelFilterMode(2, 1), VX_OK);
        ASSERT_EQ(dev->SetChannelFilterMode(8, 1), VX_OK);
        WaitCommands(0x45, 2);
    }
    void TearDown() override
    {
        SetDialogRunner(AppDialog::RxFrmFltTable, nullptr);
        FreeRxFilterList();
        DispatchTest::TearDown();
    }

    // The simulator sends 7E8 and 7E0 on channel 1, then 123 on channel 7; the identifiers stored since the
    // count was `before`. Frames arrive in order, so once the last frame is stored the others were decided.
    std::vector<uint32_t> SendAndStore(uint32_t before)
    {
        sim->sendFrame(2, 0x7E8, {1});
        sim->sendFrame(2, 0x7E0, {2});
        sim->sendFrame(8, 0x123, {3});
        auto stored = [&] {
            std::vector<const CFrameRecord *> out;
            CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
            for (uint32_t i = before; node && i < node->m_BufferA.GetWriteIndex(); ++i)
                out.push_back(node->m_BufferA.RecordAt(i));
            return out;
        };
        EXPECT_TRUE(PumpUntil(
            [&] {
                for (const CFrameRecord *r : stored())
                    if (r->nChannel == 7)
                        return true;
                return false;
            },
            "the channel 7 frame reaching the store"));
        std::vector<uint32_t> ids;
        for (const CFrameRecord *r : stored())
            ids.push_back(r->nIdentifier);
        return ids;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FilterTableEndToEnd, TheConfirmedTableAndTheSameTableAtStartUpDecideAlike)
{
    CTavorlinApp &app = TheApp();
    const QString path = dir.filePath("road.rft");
    {
        CRxFrmFltTable dlg;
        for (int c = 0; c < filters::kFilterColumns; ++c)
            dlg.m_astrTable[0][c] << PassRow("diag", "7E8")[c];
        dlg.m_anBlock[0] = 1; // channel 1 blocks what no row names
        dlg.m_anPass[6] = 1;  // channel 7 passes everything: it has no rows
        ASSERT_FALSE(dlg.OnInitDialog());
        ASSERT_TRUE(dlg.m_pBlock->isChecked());
        ASSERT_TRUE(dlg.m_pEnable->isChecked());
        testing_support::ScriptedFileChooser chooser;
        chooser.AnswerAlways(path);
        dlg.OnSave();
        ASSERT_EQ(app.m_strRftFilePath, path);
        dlg.OnOK();
    }
    EXPECT_EQ(g_bSoftwareFilterOn, 1u);
    EXPECT_EQ(SendAndStore(0), (std::vector<uint32_t>{0x7E8, 0x123})); // 7E0 alone is not stored
    const uint32_t afterFirst = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA.GetWriteIndex();

    // The next start: nothing of the table in memory; the configuration names the file and the application
    // applies the table without showing it.
    FreeRxFilterList();
    g_uRxFilterChannelMask = 0xFFF;
    for (auto &channel : app.m_arrFilterColumns)
        for (QStringList &col : channel)
            col.clear();
    for (int c = 0; c < 12; ++c)
        app.m_bBlockRadio[c] = app.m_bPassRadio[c] = 0;
    app.m_nPendingConfigParts |= 2;
    app.m_bApplyFilterTableSilently = 1;
    RegisterFilterTableDialog();
    EXPECT_EQ(RunAppDialog(AppDialog::RxFrmFltTable), CRxFrmFltTable::IDOK);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(app.m_arrFilterColumns[0][1], QStringList{"diag"});
    EXPECT_EQ(SendAndStore(afterFirst), (std::vector<uint32_t>{0x7E8, 0x123}));
}

// A table opened from its file, channel 1's rows mapped to channel 3 and confirmed: the Block row now decides
// channel 3's frames, and channel 1, left without rows, passes what it receives.
TEST_F(FilterTableEndToEnd, MappedRowsFilterTheirNewChannel)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 0x5; // channels 1 and 3
    ASSERT_EQ(dev->SetChannelFilterMode(4, 1), VX_OK);
    WaitCommands(0x45, 3);
    QStringList block = PassRow("no 123", "123");
    block[2] = QStringLiteral("Block");
    QStringList image;
    image << block << "Pass" << filters::FilterSectionLine(1);
    for (int c = 2; c <= 12; ++c)
        image << "Pass" << filters::FilterSectionLine(c);
    const QString path = dir.filePath("map.rft");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(filters::EncodeFilterTableFile(image));
    }
    CRxFrmFltTable dlg;
    ASSERT_FALSE(dlg.OnInitDialog());
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    dlg.OnOpen();
    ASSERT_EQ(dlg.m_astrTable[0][1], QStringList{"no 123"});
    bool mapped = false;
    QTimer::singleShot(0, [&] {
        auto *mapper = qobject_cast<CChnlMapper *>(QApplication::activeModalWidget());
        if (mapper == nullptr || mapper->m_lstMap->rowCount() != 1)
            return;
        mapper->m_lstMap->SetCellText(0, 2, QStringLiteral("CH#C"));
        mapped = true;
        mapper->OkButton()->click();
    });
    dlg.OnMapChannels();
    ASSERT_TRUE(mapped);
    ASSERT_EQ(dlg.m_astrTable[2][1], QStringList{"no 123"});

    const QString saved = dir.filePath("mapped.rft");
    chooser.AnswerAlways(saved);
    dlg.OnSave();
    QStringList expected;
    expected << "Pass" << filters::FilterSectionLine(1) << "Pass" << filters::FilterSectionLine(2) << block << "Pass"
             << filters::FilterSectionLine(3);
    for (int c = 4; c <= 12; ++c)
        expected << "Pass" << filters::FilterSectionLine(c);
    EXPECT_EQ(app.m_astrFilterTableImage, expected);
    dlg.m_pEnable->setChecked(true);
    dlg.OnOK();
    ASSERT_EQ(g_bSoftwareFilterOn, 1u);

    // 123 on channel 3 first, then on channel 1: once channel 1's is stored, channel 3's was decided.
    sim->sendFrame(4, 0x123, {3});
    sim->sendFrame(2, 0x123, {1});
    std::vector<int> channels;
    ASSERT_TRUE(PumpUntil(
        [&] {
            channels.clear();
            CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
            for (uint32_t i = 0; node && i < node->m_BufferA.GetWriteIndex(); ++i)
                if (node->m_BufferA.RecordAt(i)->nIdentifier == 0x123)
                    channels.push_back(int(node->m_BufferA.RecordAt(i)->nChannel));
            return std::find(channels.begin(), channels.end(), 1) != channels.end();
        },
        "channel 1's frame reaching the store"));
    EXPECT_EQ(channels, std::vector<int>{1});
}
