// The IO card's dialog (interval range, the five-character edit, the pins it lets the user change, what OK stores),
// the LIN 2.x dialog's refusals, and the help key of the J1850 dialogs.
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/J1850AdvCfgDcx.h"
#include "channels/ui/J1850AdvCfgDlc.h"
#include "channels/ui/J1850AdvCfgHbcc.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/ui/LinAdvCfg.h"
#include "app/MonitoringFlags.h"
#include "platform/DesktopServices.h"

#include "TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kRangeMessage = QStringLiteral("Enter the Interval time within the range");

TEST(IoAdvConfigTest, IntervalFrom1To65535IsStoredWithItsTwoBytes)
{
    CTavorlinApp &app = TheApp();
    struct Case {
        const char *typed;
        uint8_t low, high;
    };
    const Case cases[] = {{"65535", 0xFF, 0xFF}, {"300", 0x2C, 0x01}, {"1", 0x01, 0x00}, {"256", 0x00, 0x01}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        app.m_strIoCardBytes = QStringLiteral("20");
        g_bDig1Checked = 0;
        g_bDig2Checked = 1;
        CIOAdvConfig dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pInterval->text(), QStringLiteral("20"));
        EXPECT_FALSE(dlg.m_apPin[0]->isChecked());
        EXPECT_TRUE(dlg.m_apPin[1]->isChecked());
        dlg.m_pInterval->clear();
        QTest::keyClicks(dlg.m_pInterval, QString::fromLatin1(c.typed));
        dlg.m_apPin[0]->click();
        dlg.m_apPin[1]->click();
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(app.m_strIoCardBytes, QString::fromLatin1(c.typed));
        EXPECT_EQ(app.m_abIoCardBytes[0], c.low);
        EXPECT_EQ(app.m_abIoCardBytes[1], c.high);
        EXPECT_EQ(g_bDig1Checked, 1u);
        EXPECT_EQ(g_bDig2Checked, 0u);
    }
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST(IoAdvConfigTest, IntervalOutsideTheRangeIsRefusedAndNothingIsStored)
{
    CTavorlinApp &app = TheApp();
    for (const char *typed : {"65536", "99999", "0", "", "abc", "-5"}) {
        SCOPED_TRACE(typed);
        testing_support::Messages().Clear();
        app.m_strIoCardBytes = QStringLiteral("40");
        app.m_abIoCardBytes[0] = 40;
        app.m_abIoCardBytes[1] = 0;
        g_bDig1Checked = 0;
        CIOAdvConfig dlg;
        dlg.OnInitDialog();
        dlg.show();
        dlg.m_pInterval->setText(QString::fromLatin1(typed));
        dlg.m_apPin[0]->click();
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open";
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{kRangeMessage});
        EXPECT_EQ(dlg.m_pInterval->text(), QString::fromLatin1(typed)) << "the text stays as typed";
        EXPECT_EQ(app.m_strIoCardBytes, QStringLiteral("40"));
        EXPECT_EQ(app.m_abIoCardBytes[0], 40);
        EXPECT_EQ(g_bDig1Checked, 0u);
    }
}

TEST(IoAdvConfigTest, OnlyPinsOneAndTwoAndFiveCharactersCanBeEntered)
{
    CIOAdvConfig dlg;
    dlg.OnInitDialog();
    QTest::keyClick(dlg.m_pInterval, Qt::Key_Backspace);
    QTest::keyClicks(dlg.m_pInterval, QStringLiteral("123456"));
    EXPECT_EQ(dlg.m_pInterval->text(), QStringLiteral("12345"));
    EXPECT_TRUE(dlg.m_pDigital->isChecked());
    EXPECT_FALSE(dlg.m_pAnalog->isEnabled());
    EXPECT_TRUE(dlg.m_apPin[0]->isEnabled());
    EXPECT_TRUE(dlg.m_apPin[1]->isEnabled());
    for (int k = 2; k < CIOAdvConfig::kPins; ++k) {
        EXPECT_FALSE(dlg.m_apPin[k]->isEnabled()) << "pin " << k + 1;
        const bool before = dlg.m_apPin[k]->isChecked();
        QTest::mouseClick(dlg.m_apPin[k], Qt::LeftButton);
        EXPECT_EQ(dlg.m_apPin[k]->isChecked(), before);
    }
}

TEST(LinAdvCfgTest, RateThatIsNoLinRateIsRefusedAndTheDialogStaysOpen)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.anLinBaud[2] = 19200;
    for (const char *typed : {"", "abc", "0", "0.5", "25", "1e9", "nan"}) {
        SCOPED_TRACE(typed);
        testing_support::Messages().Clear();
        g_fLinBaudRate = 123.0f;
        g_bLinSetupChanged = 0;
        TheApp().m_aLinEmulation[2].BusRate = QStringLiteral("kept");
        CLinAdvCfg dlg(2);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pBusRate->text(), QStringLiteral("19.200"));
        dlg.show();
        dlg.m_pBusRate->setText(QString::fromLatin1(typed));
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_FLOAT_EQ(g_fLinBaudRate, 123.0f);
        EXPECT_EQ(g_bLinSetupChanged, 0u);
        EXPECT_EQ(TheApp().m_aLinEmulation[2].BusRate, QStringLiteral("kept"));
    }
    // The ends of the range are taken.
    for (const char *typed : {"1", "20.000"}) {
        CLinAdvCfg dlg(2);
        dlg.OnInitDialog();
        dlg.m_pBusRate->setText(QString::fromLatin1(typed));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(TheApp().m_aLinEmulation[2].BusRate, QString::fromLatin1(typed));
    }
    EXPECT_FLOAT_EQ(g_fLinBaudRate, 20000.0f);
}

TEST(J1850DialogsHelpTest, HelpKeyOpensTheManualAtEachDialogsSection)
{
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    std::unique_ptr<QDialog> dialogs[] = {std::make_unique<CJ1850AdvCfgDcx>(), std::make_unique<CJ1850AdvCfgDlc>(),
                                          std::make_unique<CJ1850AdvCfgHbcc>()};
    for (auto &d : dialogs) {
        d->show();
        QTest::keyClick(d.get(), Qt::Key_F1);
        EXPECT_TRUE(d->isVisible());
    }
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 3);
    EXPECT_STREQ(CJ1850AdvCfgDcx::kHelpTopic, "39");
    EXPECT_STREQ(CJ1850AdvCfgDlc::kHelpTopic, "37");
    EXPECT_STREQ(CJ1850AdvCfgHbcc::kHelpTopic, "38");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

} // namespace
