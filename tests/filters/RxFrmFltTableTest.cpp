#include "filters/ui/RxFrmFltTable.h"
#include "../harness/TestMain.h"
#include "ScriptedFileChooser.h"
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/FilterTableImage.h"
#include "filters/RxFilterNode.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/ui/EditListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace filters;

namespace {

QStringList FrameRow(const QString &name)
{
    QStringList row = {"1", name,        "Block", "100", "XX XX XX XX XX XX XX XX", "Active",
                       "1", "CAN - STD", "100",   "7FF", "00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00",
                       "1", "1",         "1"};
    while (row.size() < kFilterColumns)
        row << QString();
    return row;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FilterTableDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
        TheApp().m_nChannelMask = 0x7; // channels 1 to 3
        RegisterFilterTableDialog();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FilterTableDialog, SilentApplyLoadsTheConfigurationsFileAndBuildsTheFilter)
{
    CTavorlinApp &app = TheApp();
    QStringList image;
    image << FrameRow("one") << "Block" << FilterSectionLine(1) << FrameRow("two") << FrameRow("three") << "Pass"
          << FilterSectionLine(2);
    for (int c = 3; c <= 12; ++c)
        image << "Pass" << FilterSectionLine(c);
    const QString path = dir.filePath("table.rft");
    WriteFile(path, EncodeFilterTableFile(image));
    app.m_strRftFilePath = path;
    app.m_nFilterDataSaveStatus = 1;
    app.m_nPendingConfigParts = 2;
    app.m_bEnableFiltering = 1;
    app.m_bApplyFilterTableSilently = 1;

    EXPECT_EQ(RunAppDialog(AppDialog::RxFrmFltTable), CRxFrmFltTable::IDOK);
    EXPECT_EQ(app.m_bApplyFilterTableSilently, 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    int nodes = 0;
    for (RxFilterNode *n = g_pRxFilterHead; n && n->m_pNext; n = n->m_pNext)
        ++nodes;
    EXPECT_EQ(nodes, 3);
    EXPECT_EQ(g_uRxFilterChannelMask & 0x3u, 0x2u); // channel 1 blocks, 2 passes
    EXPECT_EQ(app.m_arrFilterColumns[1][1], (QStringList{"two", "three"}));
    image[38 * 2 + 2] = "2"; // the image numbers the rows of each channel from 1
    EXPECT_EQ(app.m_astrFilterTableImage, image);
    EXPECT_EQ(g_bFilterTableOpen, 0u);
}

TEST_F(FilterTableDialog, DamagedOrMissingStartFileLosesNothing)
{
    CTavorlinApp &app = TheApp();
    app.m_arrFilterColumns[0][0] << "1";
    for (int c = 1; c < kFilterColumns; ++c)
        app.m_arrFilterColumns[0][c] << FrameRow("kept")[c];
    const QString path = dir.filePath("bad.rft");
    WriteFile(path, EncodeFilterTableFile({"Pass", "Elemnts of CAN CH1"}).left(15));
    app.m_strRftFilePath = path;
    app.m_nFilterDataSaveStatus = 1;
    app.m_nPendingConfigParts = 2;
    app.m_bApplyFilterTableSilently = 1;
    RunAppDialog(AppDialog::RxFrmFltTable);
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains("damaged"));
    EXPECT_EQ(app.m_strRftFilePath, path); // the name stays
    EXPECT_EQ(app.m_arrFilterColumns[0][1], QStringList{"kept"});

    testing_support::Messages().Clear();
    app.m_strRftFilePath = dir.filePath("missing.rft");
    app.m_nPendingConfigParts = 2;
    app.m_bApplyFilterTableSilently = 1;
    RunAppDialog(AppDialog::RxFrmFltTable);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_TRUE(app.m_strRftFilePath.isEmpty()); // a missing file is forgotten
    EXPECT_EQ(app.m_arrFilterColumns[0][1], QStringList{"kept"});
}

TEST_F(FilterTableDialog, SaveFilterTableFileNamesAndWrites)
{
    CTavorlinApp &app = TheApp();
    const QString path = dir.filePath("abc.rft");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    app.m_astrFilterTableImage = {"Pass", "Elemnts of CAN CH1"};
    CRxFrmFltTable dlg;
    EXPECT_EQ(dlg.SaveFilterTableFile(), 1);
    EXPECT_TRUE(chooser.LastRequest().strFileName.isEmpty());
    EXPECT_EQ(chooser.LastRequest().strFilter, "Text Files (*.rft)||");
    EXPECT_EQ(app.m_strConfigBaseName, "ABC");
    EXPECT_EQ(app.m_strRftFilePath, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), EncodeFilterTableFile(app.m_astrFilterTableImage));

    app.m_strConfigBaseName = "CONFIG1";
    // Asked by a configuration save: the dialog starts in the folder the configuration goes to, not in the
    // default folder.
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = "/default/folder";
    app.m_strLastFolder = dir.path();
    EXPECT_EQ(dlg.SaveFilterTableFile(), 1);
    // The table has a file of its own now: its name is proposed, not the configuration's.
    EXPECT_EQ(chooser.LastRequest().strFileName, "abc.rft");
    EXPECT_EQ(chooser.LastRequest().strStartFolder, dir.path());
    app.m_strLastFolder.clear();
    EXPECT_EQ(dlg.SaveFilterTableFile(), 1);
    EXPECT_EQ(chooser.LastRequest().strStartFolder, "/default/folder");
    EXPECT_EQ(app.m_strConfigBaseName, "CONFIG1");
    // A table without a file proposes the configuration's name, without the folder a start-up base name holds.
    app.m_strRftFilePath = QStringLiteral(" ");
    app.m_strConfigBaseName = dir.filePath("CONFIG1");
    EXPECT_EQ(dlg.SaveFilterTableFile(), 1);
    EXPECT_EQ(chooser.LastRequest().strFileName, "CONFIG1.rft");

    chooser.AnswerAlways(QString()); // Cancel
    EXPECT_EQ(dlg.SaveFilterTableFile(), 0);
}

TEST_F(FilterTableDialog, SaveAfterCancelWritesTheKeptTableNotAnEmptyOne)
{
    CTavorlinApp &app = TheApp();
    app.m_arrFilterColumns[1][0] << "1";
    for (int c = 1; c < kFilterColumns; ++c)
        app.m_arrFilterColumns[1][c] << FrameRow("kept")[c];
    CRxFrmFltTable dlg;
    dlg.OnCancel();
    EXPECT_TRUE(app.m_astrFilterTableImage.isEmpty());
    const QString path = dir.filePath("kept.rft");
    ASSERT_TRUE(CRxFrmFltTable::WriteTableFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    FilterFileContent read;
    ASSERT_EQ(DecodeFilterTableFile(f.readAll(), &read, nullptr), FilterFileStatus::Ok);
    EXPECT_TRUE(read.lines.contains("kept"));
}

// A configuration save after Cancel writes the table the application keeps, each channel with its own radios:
// only Block, only Pass, both, and neither (which is written as Pass).
TEST_F(FilterTableDialog, AConfigurationSaveAfterCancelWritesEachChannelsRadios)
{
    CTavorlinApp &app = TheApp();
    const QStringList kept = FrameRow("kept");
    app.m_arrFilterColumns[1][0] << "7"; // renumbered from 1 in the file
    for (int c = 1; c < kFilterColumns; ++c)
        app.m_arrFilterColumns[1][c] << kept[c];
    const uint32_t block[kFilterChannels] = {1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    const uint32_t pass[kFilterChannels] = {0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0};
    for (int c = 0; c < kFilterChannels; ++c) {
        app.m_bBlockRadio[c] = block[c];
        app.m_bPassRadio[c] = pass[c];
    }
    CRxFrmFltTable dlg;
    dlg.OnCancel();
    ASSERT_TRUE(app.m_astrFilterTableImage.isEmpty());
    const QString path = dir.filePath("radios.rft");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    ASSERT_EQ(dlg.SaveFilterTableFile(), 1);
    QStringList want;
    for (int c = 0; c < kFilterChannels; ++c) {
        if (c == 1)
            want << kept;
        if (pass[c] != 0 || block[c] == 0)
            want << "Pass";
        if (block[c] != 0)
            want << "Block";
        want << QStringLiteral("Elemnts of CAN CH%1").arg(c + 1);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    FilterFileContent read;
    ASSERT_EQ(DecodeFilterTableFile(f.readAll(), &read, nullptr), FilterFileStatus::Ok);
    EXPECT_EQ(read.lines, want);
}

TEST_F(FilterTableDialog, OkOfTheShownDialogRebuildsFromTheList)
{
    CTavorlinApp &app = TheApp();
    CRxFrmFltTable dlg;
    dlg.m_astrTable[1][0] << "1";
    for (int c = 1; c < kFilterColumns; ++c)
        dlg.m_astrTable[1][c] << FrameRow("two")[c];
    app.m_abLastShownChannel[1] = 1;
    EXPECT_FALSE(dlg.OnInitDialog());
    EXPECT_EQ(g_nFirstFilterChannel, 2);
    EXPECT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_EQ(dlg.m_pChannel->count(), 3);
    dlg.m_pList->selectRow(0);
    dlg.OnDeleteFilter();
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    dlg.OnOK();
    EXPECT_EQ(dlg.m_astrTable[1][0].size(), 0);
    EXPECT_EQ(g_pRxFilterHead, g_pRxFilterTail);
    EXPECT_EQ(app.m_abLastShownChannel[1], 1u);
}

// Channel 1 keeps the numbers its list shows only when it is the channel shown at OK; otherwise its rows are
// numbered from 1 in the image and in the table, whatever numbers they came with.
TEST_F(FilterTableDialog, ChannelOnesNumbersStayOnlyWhileItIsShownAtOk)
{
    CTavorlinApp &app = TheApp();
    struct Case {
        int shownChannel;
        QStringList numbers; // channel 1's column 0 after OK, in the image and in the table
    };
    for (const Case &c : {Case{2, {"1", "2"}}, Case{1, {"5", "9"}}}) {
        SCOPED_TRACE(c.shownChannel);
        CRxFrmFltTable dlg;
        for (const char *number : {"5", "9"}) {
            QStringList row = FrameRow(QStringLiteral("one"));
            row[0] = QString::fromLatin1(number);
            for (int col = 0; col < kFilterColumns; ++col)
                dlg.m_astrTable[0][col] << row[col];
        }
        app.m_abLastShownChannel[1] = c.shownChannel == 2 ? 1 : 0;
        EXPECT_FALSE(dlg.OnInitDialog());
        ASSERT_EQ(dlg.m_nCurChannel, c.shownChannel);
        if (c.shownChannel == 1) {
            // The numbers a loaded file gave the shown rows.
            dlg.m_pRows->item(0, 0)->setText(QStringLiteral("5"));
            dlg.m_pRows->item(1, 0)->setText(QStringLiteral("9"));
        }
        dlg.OnOK();
        EXPECT_EQ(dlg.m_astrTable[0][0], c.numbers);
        ASSERT_GE(app.m_astrFilterTableImage.size(), 2 * kFilterColumns);
        EXPECT_EQ(app.m_astrFilterTableImage[0], c.numbers[0]);
        EXPECT_EQ(app.m_astrFilterTableImage[kFilterColumns], c.numbers[1]);
    }
    app.m_abLastShownChannel[1] = 0;
}

TEST_F(FilterTableDialog, OpenChecksTheNameAndVersionBeforeReplacingTheTable)
{
    CTavorlinApp &app = TheApp();
    QStringList image;
    image << "Pass" << FilterSectionLine(1) << FrameRow("opened") << "Block" << FilterSectionLine(2);
    for (int c = 3; c <= 12; ++c)
        image << "Pass" << FilterSectionLine(c);
    const QString good = dir.filePath("TABLE.Rft");
    WriteFile(good, EncodeFilterTableFile(image));
    const QString text = dir.filePath("table.txt");
    WriteFile(text, EncodeFilterTableFile(image));
    const QString newer = dir.filePath("newer.rft");
    WriteFile(newer, QByteArray::fromHex("06766572342E3000000000"));
    testing_support::ScriptedFileChooser chooser;

    CRxFrmFltTable dlg;
    dlg.m_astrTable[0][0] << "1";
    for (int c = 1; c < kFilterColumns; ++c)
        dlg.m_astrTable[0][c] << FrameRow("before")[c];
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);

    app.m_strLastFolder = QStringLiteral("/elsewhere");
    chooser.AnswerAlways(text);
    dlg.OnOpen();
    EXPECT_EQ(testing_support::Messages().LastText(), "This is not a Filter Table File.");
    EXPECT_EQ(app.m_strLastFolder, dir.path()); // the next file dialog starts in the folder chosen
    chooser.AnswerAlways(newer);
    dlg.OnOpen();
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63299u);
    EXPECT_EQ(dlg.m_pList->CellText(0, 1), "before");
    EXPECT_TRUE(app.m_strRftFilePath.trimmed().isEmpty());

    dlg.m_bSaved = 0;
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    chooser.AnswerAlways(good);
    dlg.OnOpen();
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63363u); // the unsaved rows are offered for saving first
    EXPECT_EQ(app.m_strRftFilePath, good);
    EXPECT_EQ(app.m_nFilterDataSaveStatus, 1u);
    EXPECT_EQ(dlg.m_bSaved, 1);
    // Channel 1 now holds no row, channel 2 the opened one; the dialog shows channel 1.
    EXPECT_EQ(dlg.m_astrTable[0][0].size(), 0);
    EXPECT_EQ(dlg.m_astrTable[1][1], QStringList{"opened"});
    EXPECT_EQ(dlg.m_anBlock[1], 1u);
    EXPECT_EQ(dlg.m_nCurChannel, 1);
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    for (const FileRequest &req : chooser.Requests())
        EXPECT_TRUE(req.bOpen);

    // Channel 1's section empty: the dialog shows channel 2, and the combo names it.
    QStringList fromTwo;
    fromTwo << FilterSectionLine(1) << FrameRow("second") << "Pass" << FilterSectionLine(2);
    for (int c = 3; c <= 12; ++c)
        fromTwo << "Block" << FilterSectionLine(c);
    const QString two = dir.filePath("two.rft");
    WriteFile(two, EncodeFilterTableFile(fromTwo));
    chooser.AnswerAlways(two);
    dlg.OnOpen();
    EXPECT_EQ(dlg.m_nCurChannel, 2);
    EXPECT_EQ(dlg.m_pChannel->currentText(), g_astrChannelNames[1]);
    EXPECT_EQ(dlg.m_pList->CellText(0, 1), "second");
    EXPECT_TRUE(dlg.m_pPass->isChecked());
}

TEST_F(FilterTableDialog, TitleNamesTheChannelsDatabaseAndTheFile)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CRxFrmFltTable dlg;
    dlg.OnInitDialog();
    app.m_strRftFilePath = "  ";
    dlg.OnSelchangeChannel();
    EXPECT_EQ(dlg.windowTitle(), "Filter Table - [DB = None] - [FT = None]");
    EXPECT_TRUE(app.m_strRftFilePath.isEmpty()); // the stored name is trimmed
    app.m_strRftFilePath = "/t/a.rft";
    dlg.OnSelchangeChannel();
    EXPECT_EQ(dlg.windowTitle(), "Filter Table - [DB = None] - [FT = /t/a.rft]");
    store->m_abChannelDbAssociated[0] = 1;
    CDbMgr::GetInstance()->m_astrDbFileNames[0] = "/db/ch1.mdb";
    dlg.OnSelchangeChannel();
    EXPECT_EQ(dlg.windowTitle(), "Filter Table - [DB =  /db/ch1.mdb] - [FT = /t/a.rft]");
    EXPECT_EQ(store->m_bInFilterTable, 1u);
    CDbMgr::GetInstance()->m_astrDbFileNames[0] = "/" + QString(69, QLatin1Char('d'));
    app.m_strRftFilePath.clear();
    dlg.SetTitleWithDatabase(0);
    EXPECT_EQ(dlg.windowTitle(), "Filter Table - [DB =  /" + QString(69, QLatin1Char('d')) + "] - [FT = None]");
    CDbMgr::GetInstance()->m_astrDbFileNames[0] = "/data/" + QString(60, QLatin1Char('x')) + "/Engine.mdb";
    dlg.SetTitleWithDatabase(0);
    EXPECT_EQ(dlg.windowTitle(), "Filter Table - [DB =  /da../Engine.mdb] - [FT = None]");
    CDbMgr::GetInstance()->m_astrDbFileNames[0] = "  ";
    dlg.SetTitleWithDatabase(0);
    EXPECT_EQ(dlg.windowTitle(), "Filter Table - [DB = None] - [FT = None]");
    EXPECT_EQ(store->m_bInFilterTable, 0u);

    // Two channels of one name: the picked entry's own channel, the higher one here, is shown and titled (channel
    // 2's database does not name it); a channel without a database clears the flag.
    store->m_abChannelDbAssociated[0] = 0;
    g_astrChannelNames[1] = g_astrChannelNames[2] = QStringLiteral("CH#same");
    CRxFrmFltTable same;
    same.OnInitDialog();
    ASSERT_EQ(same.m_pChannel->count(), 3);
    same.m_pChannel->setCurrentIndex(2);
    store->m_bInFilterTable = 1;
    store->m_abChannelDbAssociated[1] = 1;
    while (CDbMgr::GetInstance()->m_astrDbFileNames.size() < 12)
        CDbMgr::GetInstance()->m_astrDbFileNames.append(QString());
    CDbMgr::GetInstance()->m_astrDbFileNames[1] = "/db/ch2.mdb";
    same.OnSelchangeChannel();
    EXPECT_EQ(same.m_nCurChannel, 3);
    EXPECT_EQ(same.m_nSelChannelIndex, 2);
    EXPECT_EQ(same.windowTitle(), "Filter Table - [DB = None] - [FT = None]");
    EXPECT_EQ(store->m_bInFilterTable, 0u);
    store->m_abChannelDbAssociated[1] = 0;
    CDbMgr::GetInstance()->m_astrDbFileNames[1].clear();
}

TEST_F(FilterTableDialog, ClearEmptiesTheShownChannelAfterItsQuestion)
{
    CTavorlinApp &app = TheApp();
    auto fill = [](CRxFrmFltTable &dlg) {
        for (int c = 0; c < kFilterColumns; ++c)
            dlg.m_astrTable[0][c] << (c == 0 ? QStringLiteral("1") : FrameRow("row")[c]);
        dlg.OnInitDialog();
    };
    {
        CRxFrmFltTable dlg;
        fill(dlg);
        dlg.m_bSaved = 0;
        testing_support::Messages().QueueAnswer(platform::AnswerCancel);
        dlg.OnClear();
        EXPECT_EQ(testing_support::Messages().Ids().last(), 63647u);
        EXPECT_EQ(dlg.m_pRows->rowCount(), 1);
        testing_support::Messages().QueueAnswer(platform::AnswerNo);
        dlg.OnClear();
        EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
        EXPECT_EQ(dlg.m_astrTable[0][0].size(), 0);
        EXPECT_EQ(app.m_nFilterDataSaveStatus, 1u);
        EXPECT_NE(app.m_wChangeMask & 2, 0);
        EXPECT_FALSE(dlg.m_pClear->isEnabled());
    }
    testing_support::Messages().Clear();
    CRxFrmFltTable dlg;
    fill(dlg);
    dlg.OnClear(); // a saved table is emptied without a question
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(dlg.m_astrTable[0][0].size(), 0);
    EXPECT_TRUE(dlg.m_pClear->isEnabled());
    dlg.OnClear(); // an empty list: nothing
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

namespace {

// The real dialog run by the Filter Table command, its modal loop replaced by a script of its own handlers.
class ScriptedFilterTable : public CRxFrmFltTable {
public:
    std::function<int(ScriptedFilterTable &)> script;
    int RunModal() override
    {
        OnInitDialog();
        return script(*this);
    }
};

} // namespace

// Delete and Clear in the dialog, then Cancel: the application keeps its rows and radio states, and the receive
// filter list stays what the last OK built; OK then hands the edits back and rebuilds the list.
TEST_F(FilterTableDialog, CancelKeepsTheTableAndTheFilterList)
{
    CTavorlinApp &app = TheApp();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < kFilterColumns; ++c)
            app.m_arrFilterColumns[0][c] << (c == 0 ? QString::number(r + 1)
                                                    : FrameRow(QStringLiteral("r%1").arg(r))[c]);
    for (int c = 0; c < kFilterColumns; ++c)
        app.m_arrFilterColumns[1][c] << FrameRow("second")[c];
    app.m_bBlockRadio[0] = 1;
    app.m_nFilterDataSaveStatus = 1;
    StartRxFilterList();
    RxFilterNode *const before = g_pRxFilterHead;

    auto edit = [](ScriptedFilterTable &d) {
        d.m_pList->selectRow(0);
        d.OnDeleteFilter();
        d.m_pPass->click();
        d.m_pChannel->setCurrentIndex(1);
        d.OnSelchangeChannel();
        d.m_bSaved = 1;
        d.OnClear(); // a saved table is emptied without a question
        EXPECT_EQ(d.m_pRows->rowCount(), 0);
    };
    SetFilterTableDialogFactory([&] {
        auto d = std::make_unique<ScriptedFilterTable>();
        d->script = [&](ScriptedFilterTable &dlg) {
            edit(dlg);
            dlg.OnCancel();
            return int(CRxFrmFltTable::IDCANCEL);
        };
        return d;
    });
    app.OnFilterTable();
    EXPECT_EQ(app.m_arrFilterColumns[0][1], (QStringList{"r0", "r1"}));
    EXPECT_EQ(app.m_arrFilterColumns[1][1], QStringList{"second"});
    EXPECT_EQ(app.m_bBlockRadio[0], 1u);
    EXPECT_EQ(g_pRxFilterHead, before); // the filter list is untouched until OK
    EXPECT_EQ(g_pRxFilterHead->m_pNext, nullptr);

    SetFilterTableDialogFactory([&] {
        auto d = std::make_unique<ScriptedFilterTable>();
        d->script = [&](ScriptedFilterTable &dlg) {
            edit(dlg);
            dlg.OnOK();
            return int(CRxFrmFltTable::IDOK);
        };
        return d;
    });
    app.OnFilterTable();
    EXPECT_EQ(app.m_arrFilterColumns[0][1], QStringList{"r1"});
    EXPECT_TRUE(app.m_arrFilterColumns[1][1].isEmpty());
    EXPECT_EQ(app.m_bPassRadio[0], 1u);
    int nodes = 0;
    for (RxFilterNode *n = g_pRxFilterHead; n && n->m_pNext; n = n->m_pNext)
        ++nodes;
    EXPECT_EQ(nodes, 1);
    SetFilterTableDialogFactory(nullptr);
}

// Save over a file without write permission after the overwrite question, by a user the system lets write it (the
// super-user here; an ordinary user is refused): the file is rewritten and keeps its mode, nothing makes it writable. Save
// disables Map Channels; a read table enables it again unless the device kind is the adapter (1).
TEST_F(FilterTableDialog, SaveOverAReadOnlyFileAndMapChannelsAfterOpen)
{
    CTavorlinApp &app = TheApp();
    const QString path = dir.filePath("locked.rft");
    WriteFile(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    CRxFrmFltTable dlg;
    for (int c = 0; c < kFilterColumns; ++c)
        dlg.m_astrTable[0][c] << (c == 0 ? QStringLiteral("1") : FrameRow("saved")[c]);
    dlg.OnInitDialog();
    dlg.m_pMapChannels->setEnabled(true);
    app.m_wChangeMask |= 2; // the table has changed since it was last saved
    dlg.m_bSaved = 0;
    dlg.OnSave();
    EXPECT_EQ(dlg.m_bSaved, 1);
    EXPECT_FALSE(dlg.m_pMapChannels->isEnabled());
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner); // the file's own bits
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    FilterFileContent read;
    ASSERT_EQ(DecodeFilterTableFile(f.readAll(), &read, nullptr), FilterFileStatus::Ok);
    EXPECT_TRUE(read.lines.contains("saved"));
    EXPECT_EQ(read.lines, app.m_astrFilterTableImage);
    EXPECT_EQ(app.m_wChangeMask & 2, 0);
    f.close();

    for (uint32_t kind : {3u, 1u}) {
        app.m_nDeviceKind = kind;
        dlg.OnOpen();
        EXPECT_EQ(dlg.m_pMapChannels->isEnabled(), kind != 1) << kind;
        EXPECT_EQ(dlg.m_abChannelProtocols[1][1], 1) << kind; // channel 1's CAN - STD row marks the grid
    }
    app.m_nDeviceKind = 3;
}

// Save while channel 1 is not configured: the edits made in the list since the last channel switch are in the
// written image and stay in the table.
TEST_F(FilterTableDialog, SaveWithoutChannelOneKeepsTheListsEdits)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 0x6; // channels 2 and 3
    CRxFrmFltTable dlg;
    for (const char *name : {"keep", "drop"})
        for (int c = 0; c < kFilterColumns; ++c)
            dlg.m_astrTable[1][c] << (c == 0 ? QStringLiteral("1") : FrameRow(QString::fromLatin1(name))[c]);
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_nCurChannel, 2);
    dlg.m_pList->selectRow(1);
    dlg.OnDeleteFilter();
    dlg.m_astrTable[1][1] = QStringList{"keep", "drop"}; // the bank still holds the deleted row until a switch
    for (int c = 0; c < kFilterColumns; ++c)
        if (dlg.m_astrTable[1][c].size() < 2)
            dlg.m_astrTable[1][c] << QString();
    dlg.m_pBlock->click(); // and the radio, also only in the dialog so far
    const QString path = dir.filePath("no-ch1.rft");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    dlg.OnSave();
    const QStringList &image = app.m_astrFilterTableImage;
    EXPECT_TRUE(image.contains("keep"));
    EXPECT_FALSE(image.contains("drop"));
    EXPECT_EQ(image.indexOf(FilterSectionLine(2)) - image.indexOf(FilterSectionLine(1)), 38 + 2);
    EXPECT_EQ(image[image.indexOf(FilterSectionLine(2)) - 1], "Block");
    EXPECT_EQ(dlg.m_astrTable[1][1], QStringList{"keep"});
}

// The saved image numbers each channel's rows from 1, but channel 1's while it is the channel shown: they keep the
// numbers its list shows, which for an opened file are the file's own.
TEST_F(FilterTableDialog, AnOpenedFilesChannelOneKeepsItsNumbersInTheSaveAndTheOthersAreCountedFromOne)
{
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    for (int ch : {0, 1}) {
        for (const char *name : {"a", "b"})
            for (int c = 0; c < kFilterColumns; ++c)
                bank[ch][c] << FrameRow(QStringLiteral("f%1%2").arg(ch).arg(name))[c];
        bank[ch][0] = ch == 0 ? QStringList{"5", "9"} : QStringList{"4", "8"};
        pass[ch] = 1;
    }
    const QString path = dir.filePath("numbered.rft");
    WriteFile(path, EncodeFilterTableFile(BuildFilterTableImage(bank, block, pass, true)));
    CRxFrmFltTable dlg;
    dlg.OnInitDialog();
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(path);
    dlg.OnOpen();
    ASSERT_EQ(dlg.m_nCurChannel, 1);
    const QString saved = dir.filePath("saved.rft");
    chooser.AnswerAlways(saved);
    dlg.OnSave();
    const QStringList &image = TheApp().m_astrFilterTableImage;
    const auto numberOf = [&image](const char *name) {
        const qsizetype at = image.indexOf(QString::fromLatin1(name));
        return at > 0 ? image[at - 1] : QStringLiteral("missing");
    };
    EXPECT_EQ((QStringList{numberOf("f0a"), numberOf("f0b"), numberOf("f1a"), numberOf("f1b")}),
              (QStringList{"5", "9", "1", "2"}));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), EncodeFilterTableFile(image));
}

// A save that fails (here: the name is a folder, which no save replaces) keeps the table's earlier file: the title,
// the stored name and the configuration's base name stay as they were, the change mark stays set, and the user is
// told once.
TEST_F(FilterTableDialog, AFailedSaveKeepsTheEarlierNameInTheTitle)
{
    CTavorlinApp &app = TheApp();
    const QString earlier = dir.filePath("earlier.rft");
    const QString folder = dir.filePath("a-folder.rft");
    ASSERT_TRUE(QDir(dir.path()).mkdir("a-folder.rft"));
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(earlier);
    CRxFrmFltTable dlg;
    dlg.OnInitDialog();
    dlg.OnSave();
    ASSERT_EQ(app.m_strRftFilePath, earlier);
    const QString titled = dlg.windowTitle();
    EXPECT_TRUE(titled.contains(earlier)) << titled.toStdString();

    app.m_wChangeMask |= 2;
    testing_support::Messages().Clear();
    chooser.AnswerAlways(folder);
    dlg.OnSave();
    EXPECT_EQ(app.m_strRftFilePath, earlier);
    EXPECT_EQ(dlg.windowTitle(), titled);
    EXPECT_NE(app.m_wChangeMask & 2, 0);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // The save a configuration save asks for keeps the names the same way.
    app.m_strConfigBaseName.clear();
    EXPECT_EQ(dlg.SaveFilterTableFile(), 0);
    EXPECT_EQ(app.m_strRftFilePath, earlier);
    EXPECT_TRUE(app.m_strConfigBaseName.isEmpty());
    // And one that works takes the new name.
    const QString later = dir.filePath("later.rft");
    chooser.AnswerAlways(later);
    EXPECT_EQ(dlg.SaveFilterTableFile(), 1);
    EXPECT_EQ(app.m_strRftFilePath, later);
    EXPECT_EQ(app.m_strConfigBaseName, "LATER");
}

// The box shows the stored filtering switch alone, and OK gives back what the box shows: the neighbouring
// filter flags are set against it in each row.
TEST_F(FilterTableDialog, TheEnableBoxShowsAndOkStoresTheFilteringSwitchAlone)
{
    struct Case {
        const char *what;
        uint32_t enable;
        uint32_t others;
    };
    const Case cases[] = {{"filtering on, the other flags off", 1, 0}, {"filtering off, the other flags on", 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CTavorlinApp &app = TheApp();
        app.m_bEnableFiltering = c.enable;
        app.m_bFilterBlockUnmatched = c.others;
        app.m_bFilterHexEntry = c.others;
        app.m_bFilterBlock[1] = c.others;
        app.m_bFilterPass[1] = c.others;
        app.m_bConfigSaved = c.others;
        app.m_abLastShownChannel[1] = 1;
        CRxFrmFltTable dlg;
        EXPECT_FALSE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.m_pEnable->isChecked(), c.enable != 0);
        dlg.OnOK();
        EXPECT_EQ(app.m_bEnableFiltering, c.enable);
    }
}

// The silent apply (at start-up and after a configuration load) keeps the loaded filtering switch as it is: with a
// table file to read and without one, the switch on while the flags read beside it are off and the reverse.
TEST_F(FilterTableDialog, TheSilentApplyKeepsTheFilteringSwitchAlone)
{
    struct Case {
        const char *what;
        uint32_t pendingParts; // 2: the configuration's table file is read first
        uint32_t enable;
    };
    const Case cases[] = {{"read from the file, on", 2, 1},
                          {"read from the file, off", 2, 0},
                          {"the kept table, on", 0, 1},
                          {"the kept table, off", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CTavorlinApp &app = TheApp();
        const QString path = dir.filePath("switch.rft");
        QStringList image;
        for (int n = 1; n <= 12; ++n)
            image << "Pass" << FilterSectionLine(n);
        WriteFile(path, EncodeFilterTableFile(image));
        app.m_strRftFilePath = path;
        app.m_nFilterDataSaveStatus = 1;
        app.m_nPendingConfigParts = c.pendingParts;
        app.m_bEnableFiltering = c.enable;
        app.m_bFilterBlockUnmatched = 1 - c.enable;
        app.m_bApplyFilterTableSilently = 1;
        EXPECT_EQ(RunAppDialog(AppDialog::RxFrmFltTable), CRxFrmFltTable::IDOK);
        EXPECT_EQ(app.m_bEnableFiltering, c.enable);
        EXPECT_EQ(app.m_bApplyFilterTableSilently, 0u);
    }
}
