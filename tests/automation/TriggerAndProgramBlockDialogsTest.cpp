// The Trigger Configuration dialog stores what the user confirms (and nothing on Cancel or without channels);
// the Program Blocks dialog handles the download result and its OK switches program blocks.
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/PgmBlock.h"
#include "automation/ui/TrigListBox.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringFrameHooks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Runs the installed dialog, letting act work on it once it shows modally.
int RunWith(AppDialog which, const std::function<void(QDialog *)> &act)
{
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            act(dialog);
    });
    return RunAppDialog(which);
}

QLineEdit *Edit(QDialog *d, const char *name)
{
    return d->findChild<QLineEdit *>(QLatin1String(name));
}

void Type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

TriggerSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
}

class TriggerConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMultiTrigConfigDialog();
        TheApp().m_nChannelMask = 1;
        TheApp().m_bIoCombination = 0;
    }
};

TEST_F(TriggerConfigTest, OkStoresTheConfirmedSettingsAndTheCommandNumberOfItsEntry)
{
    const struct {
        int entry;
        const char *typed;
        uint32_t commandNo;
    } cases[] = {{0, "", 0x01}, {1, "", 0x47}, {2, "", 0x40}, {3, "2A", 0x2A}, {3, "", 0x33}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        Settings() = TriggerSettings();
        Settings().nCommandNo = 0x33;
        Settings().nConfiguredTriggerCount = 2;
        std::strcpy(COzmGlobalsMgr::GetInstance()->m_aTriggers[0].TriggerName, "T1");
        std::strcpy(COzmGlobalsMgr::GetInstance()->m_aTriggers[1].TriggerName, "T2");
        const int result = RunWith(AppDialog::MultiTrigConfig, [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Trigger Configuration"));
            d->findChildren<QRadioButton *>().at(2)->click(); // Frame Trigger On TimeOut
            d->findChildren<QRadioButton *>().at(5)->click(); // Any Order
            Type(Edit(d, "edit1682"), QStringLiteral("30"));
            d->findChild<QCheckBox *>()->setChecked(true);
            d->findChild<QComboBox *>(QStringLiteral("combo1683"))->setCurrentIndex(c.entry);
            EXPECT_EQ(Edit(d, "edit1684")->isEnabled(), c.entry == 3);
            if (*c.typed != 0)
                Edit(d, "edit1684")->setText(QLatin1String(c.typed));
            d->accept();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        const TriggerSettings &t = Settings();
        EXPECT_EQ(t.nTriggerType, 2u);
        EXPECT_EQ(t.nTriggerSequence, 1u);
        EXPECT_EQ(t.nPostTriggerVal, 30u);
        EXPECT_EQ(t.nPreTriggerVal, 70u);
        EXPECT_EQ(t.bSendCommand, 1u);
        EXPECT_EQ(t.nCommandIndex, uint32_t(c.entry));
        EXPECT_EQ(t.nCommandNo, c.commandNo);
        EXPECT_EQ(t.nConfiguredTriggerCount, 2u);
    }
}

// The command's channel on opening: the entry of the stored channel, of channel 1 when none is stored, and the
// first entry when the stored channel is not in the list.
TEST_F(TriggerConfigTest, OpeningSelectsTheStoredCommandChannel)
{
    for (int c = 0; c < 12; ++c)
        g_astrChannelNames[c] = QStringLiteral("CH#%1").arg(QChar(u'A' + c));
    const struct {
        uint32_t mask, stored;
        const char *shown;
    } cases[] = {{0x00E, 3, "CH#C"}, {0x00E, 4, "CH#D"}, {0x00E, 7, "CH#B"}, {0x003, 0, "CH#A"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        TheApp().m_nChannelMask = c.mask;
        Settings().nSendCmdChnlNo = c.stored;
        CMultiTrigConfig dlg;
        EXPECT_EQ(dlg.findChild<QComboBox *>(QStringLiteral("combo1026"))->currentText(), QLatin1String(c.shown));
    }
}

TEST_F(TriggerConfigTest, OkStoresTheCommandChannelAndTheDataBytesUpToTheCount)
{
    for (int c = 0; c < 12; ++c)
        g_astrChannelNames[c] = QStringLiteral("CH#%1").arg(QChar(u'A' + c));
    TheApp().m_nChannelMask = 0x006; // CH#B and CH#C
    Settings() = TriggerSettings();
    for (int i = 0; i < 32; ++i)
        Settings().abSendCmdData[i] = 0x11;
    Settings().nSendCmdChnlNo = 3;
    Settings().nSendCmdDataLength = 2;
    RunWith(AppDialog::MultiTrigConfig, [](QDialog *d) {
        auto *channel = d->findChild<QComboBox *>(QStringLiteral("combo1026"));
        EXPECT_EQ(channel->count(), 2);
        EXPECT_EQ(channel->currentText(), QStringLiteral("CH#C"));
        auto *count = d->findChild<QComboBox *>(QStringLiteral("combo1060"));
        EXPECT_EQ(count->currentIndex(), 2);
        EXPECT_TRUE(Edit(d, "edit2260")->isEnabled());
        EXPECT_FALSE(Edit(d, "edit2261")->isEnabled());
        channel->setCurrentIndex(0);
        count->setCurrentIndex(3);
        Edit(d, "edit2259")->setText(QStringLiteral("A5"));
        Edit(d, "edit2260")->setText(QStringLiteral("")); // no number: the byte keeps its value
        Edit(d, "edit2261")->setText(QStringLiteral("7"));
        Edit(d, "edit2262")->setText(QStringLiteral("FF")); // past the count
        d->accept();
    });
    const TriggerSettings &t = Settings();
    EXPECT_EQ(t.nSendCmdChnlNo, 2u);
    EXPECT_EQ(t.nSendCmdDataLength, 3u);
    EXPECT_EQ(t.abSendCmdData[0], 0xA5u);
    EXPECT_EQ(t.abSendCmdData[1], 0x11u);
    EXPECT_EQ(t.abSendCmdData[2], 0x07u);
    EXPECT_EQ(t.abSendCmdData[3], 0x11u);
}

TEST_F(TriggerConfigTest, DeletingATriggerMovesTheLaterOnesDown)
{
    TriggerRecord *records = COzmGlobalsMgr::GetInstance()->m_aTriggers;
    const char *names[] = {"T0", "T1", "T2"};
    for (int i = 0; i < 3; ++i) {
        std::strcpy(records[i].TriggerName, names[i]);
        records[i].TriggerType = uint8_t(i + 1);
    }
    std::strcpy(records[9].TriggerName, "T9");
    Settings().nConfiguredTriggerCount = 3;
    CMultiTrigConfig dlg;
    ASSERT_EQ(dlg.TriggerList()->count(), 3);
    dlg.TriggerList()->setCurrentRow(0);
    // Selecting shows the trigger's type.
    EXPECT_TRUE(dlg.findChildren<QRadioButton *>().at(1)->isChecked());
    dlg.OnDelete();
    EXPECT_STREQ(records[0].TriggerName, "T1");
    EXPECT_EQ(records[0].TriggerType, 2);
    EXPECT_STREQ(records[1].TriggerName, "T2");
    EXPECT_STREQ(records[8].TriggerName, "T9");
    EXPECT_STREQ(records[9].TriggerName, "");
    EXPECT_EQ(dlg.TriggerList()->count(), 2);
    EXPECT_EQ(dlg.TriggerList()->currentRow(), 0);
    dlg.accept();
    EXPECT_EQ(Settings().nConfiguredTriggerCount, 2u);
}

TEST_F(TriggerConfigTest, EscapeOrTheCloseBoxPutsTheRecordsBackAsOpened)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        TriggerRecord *records = COzmGlobalsMgr::GetInstance()->m_aTriggers;
        for (int i = 0; i < 10; ++i)
            records[i] = TriggerRecord();
        const char *names[] = {"T0", "T1", "T2"};
        for (int i = 0; i < 3; ++i) {
            std::strcpy(records[i].TriggerName, names[i]);
            records[i].TriggerType = uint8_t(i);
            records[i].EngVal.StartByte = uint8_t(10 + i);
        }
        Settings().nConfiguredTriggerCount = 3;
        CMultiTrigConfig dlg;
        dlg.show();
        dlg.TriggerList()->setCurrentRow(1);
        dlg.OnDelete();
        dlg.TriggerList()->setCurrentRow(0);
        dlg.OnDelete();
        ASSERT_STREQ(records[0].TriggerName, "T2");
        if (closeBox)
            dlg.close();
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(Settings().nConfiguredTriggerCount, 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(records[i].TriggerName, names[i]);
            EXPECT_EQ(records[i].TriggerType, i);
            EXPECT_EQ(records[i].EngVal.StartByte, 10 + i);
        }
        EXPECT_STREQ(records[3].TriggerName, "");
    }
}

TEST_F(TriggerConfigTest, TheTwoSharesAlwaysMakeAHundred)
{
    const struct {
        const char *edit;
        const char *typed;
        const char *pre;
        const char *post;
    } cases[] = {{"edit1682", "25", "75", "25"}, {"edit1681", "10", "10", "90"},  {"edit1682", "250", "0", "100"},
                 {"edit1681", "", "", "100"},    {"edit1681", "150", "100", "0"}, {"edit1681", "30", "30", "70"},
                 {"edit1682", "", "100", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        CMultiTrigConfig dlg;
        Type(dlg.findChild<QLineEdit *>(QLatin1String(c.edit)), QLatin1String(c.typed));
        EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("edit1681"))->text(), QLatin1String(c.pre));
        EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("edit1682"))->text(), QLatin1String(c.post));
    }
}

TEST_F(TriggerConfigTest, AnEmptyPostShareStoresAHundredAndZero)
{
    Settings() = TriggerSettings();
    CMultiTrigConfig dlg;
    Type(dlg.findChild<QLineEdit *>(QStringLiteral("edit1682")), QString());
    dlg.accept();
    EXPECT_EQ(Settings().nPreTriggerVal, 100u);
    EXPECT_EQ(Settings().nPostTriggerVal, 0u);
}

TEST_F(TriggerConfigTest, CancelAndNoChannelsStoreNothing)
{
    Settings() = TriggerSettings();
    RunWith(AppDialog::MultiTrigConfig, [](QDialog *d) {
        Type(Edit(d, "edit1682"), QStringLiteral("10"));
        d->reject();
    });
    EXPECT_EQ(Settings().nPostTriggerVal, 50u);

    // Without channels the dialog only says so; the buffer dialog's button takes the same road.
    TheApp().m_nChannelMask = 0;
    bool shown = false;
    QTimer::singleShot(0, [&] { shown = QApplication::activeModalWidget() != nullptr; });
    ASSERT_TRUE(bool(TheMonitoringFrameHooks().runTriggerConfiguration));
    TheMonitoringFrameHooks().runTriggerConfiguration();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63159});
}

class PgmBlockTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPgmBlockDialog(); }
};

TEST_F(PgmBlockTest, TheDownloadResultSetsTheEnableBoxAndEndsTheDownload)
{
    const struct {
        uint32_t result;
        const char *message;
        bool enabled;
        bool checked;
    } cases[] = {{1, "Download is successful!", true, true}, {0, "Download is not successful.", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        testing_support::Messages().Clear();
        g_bProgramBlockLoaded = 1;
        g_bProgramBlockStale = 1;
        CPgmBlock dlg;
        ASSERT_EQ(GetProgramBlocksResultSink(), &dlg);
        dlg.EnableBox()->setEnabled(true);
        dlg.EnableBox()->setChecked(true);
        g_bProgramBlockStale = 1;
        TheApp().m_bProgramBlocksAvailable = 0;
        dlg.OnProgramBlockResult(c.result);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(dlg.EnableBox()->isEnabled(), c.enabled);
        EXPECT_EQ(dlg.EnableBox()->isChecked(), c.checked);
        EXPECT_EQ(g_bProgramBlockStale, 0u);
        EXPECT_EQ(TheApp().m_bProgramBlocksAvailable, 1u);
    }
}

TEST_F(PgmBlockTest, OpeningAfterADeviceChangeDistrustsTheDownloadedBlock)
{
    const struct {
        uint32_t done, stale, on;
        bool enabled, checked;
        uint32_t available, onAfter;
    } cases[] = {
        {1, 0, 1, true, true, 1, 1},
        {1, 1, 1, false, false, 0, 0},
        {0, 0, 0, false, false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << c.stale << c.on);
        // A chosen file that was not downloaded from the dialog: the device's answer alone decides.
        TheApp().m_strProgramBlockFileName = QStringLiteral("/p/demo.out");
        g_bProgramBlockDownloaded = 0;
        g_bProgramBlockLoaded = c.done;
        g_bProgramBlockStale = c.stale;
        g_bProgramBlocksOn = c.on;
        CPgmBlock dlg;
        EXPECT_EQ(dlg.EnableBox()->isEnabled(), c.enabled);
        EXPECT_EQ(dlg.EnableBox()->isChecked(), c.checked);
        EXPECT_EQ(TheApp().m_bProgramBlocksAvailable, c.available);
        EXPECT_EQ(g_bProgramBlocksOn, c.onAfter);
    }
}

TEST_F(PgmBlockTest, OkSwitchesProgramBlocksAsTheBoxSaysAndResultsAfterCloseGoNowhere)
{
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked);
        g_bProgramBlockLoaded = 1;
        g_bProgramBlockStale = 0;
        g_bProgramBlocksOn = checked ? 0 : 1;
        g_bProgramBlockDownloading = 1;
        const int result = RunWith(AppDialog::PgmBlock, [checked](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Program Blocks"));
            d->findChild<QCheckBox *>()->setChecked(checked);
            d->accept();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(g_bProgramBlocksOn, checked ? 1u : 0u);
        EXPECT_EQ(TheApp().m_bProgramBlocksEnabled, checked ? 1u : 0u);
        EXPECT_EQ(g_bProgramBlockDownloading, 0u);
        EXPECT_EQ(GetProgramBlocksResultSink(), nullptr);
        EXPECT_EQ(GetProgramBlocksSink(), nullptr);
    }
    testing_support::Messages().Clear();
    PostProgramBlockResult(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

} // namespace
