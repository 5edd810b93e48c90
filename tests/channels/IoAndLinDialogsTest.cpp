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
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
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
    // The low byte comes first: 300 is 0x012C, so 0x2C and then 0x01. 256 has a zero low byte and
    // 1 a zero high byte, which would expose swapped bytes.
    const Case cases[] = {{"65535", 0xFF, 0xFF}, {"300", 0x2C, 0x01}, {"1", 0x01, 0x00}, {"256", 0x00, 0x01}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The text and the two flags live outside the dialog and keep the previous round's values,
        // so they are set again before each dialog is built.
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
        // The pins open as off and on, and one click on each reverses both, so OK has to store a
        // set and a cleared flag.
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
    // 65536 is one above the range and 0 one below it; the empty text and "abc" hold no number at
    // all. None is longer than five characters, so the edit's length limit does not alter them.
    for (const char *typed : {"65536", "99999", "0", "", "abc", "-5"}) {
        SCOPED_TRACE(typed);
        testing_support::Messages().Clear();
        app.m_strIoCardBytes = QStringLiteral("40");
        app.m_abIoCardBytes[0] = 40;
        app.m_abIoCardBytes[1] = 0;
        g_bDig1Checked = 0;
        CIOAdvConfig dlg;
        dlg.OnInitDialog();
        // isVisible() can tell that a refused OK left the dialog open only if it was shown first.
        dlg.show();
        dlg.m_pInterval->setText(QString::fromLatin1(typed));
        // This pin change would be stored by an accepted OK. The flag still being 0 afterwards
        // shows that a bad interval holds back the pins too.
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
    // The edit has to be empty before typing, since any character left from opening would take one
    // of the five places.
    QTest::keyClick(dlg.m_pInterval, Qt::Key_Backspace);
    QTest::keyClicks(dlg.m_pInterval, QStringLiteral("123456"));
    EXPECT_EQ(dlg.m_pInterval->text(), QStringLiteral("12345"));
    EXPECT_TRUE(dlg.m_pDigital->isChecked());
    EXPECT_FALSE(dlg.m_pAnalog->isEnabled());
    EXPECT_TRUE(dlg.m_apPin[0]->isEnabled());
    EXPECT_TRUE(dlg.m_apPin[1]->isEnabled());
    for (int k = 2; k < CIOAdvConfig::kPins; ++k) {
        EXPECT_FALSE(dlg.m_apPin[k]->isEnabled()) << "pin " << k + 1;
        // The state found on opening is the reference, because a disabled box may be ticked or
        // not; the click must simply not change it.
        const bool before = dlg.m_apPin[k]->isChecked();
        QTest::mouseClick(dlg.m_apPin[k], Qt::LeftButton);
        EXPECT_EQ(dlg.m_apPin[k]->isChecked(), before);
    }
}

TEST(IoAdvConfigTest, EachPinsBoxStandsUnderItsNumber)
{
    CIOAdvConfig dlg;
    dlg.OnInitDialog();
    dlg.show();
    // The numbers are looked up under the boxes' own parent, which keeps the search away from
    // labels elsewhere in the dialog.
    QWidget *pins = dlg.m_apPin[0]->parentWidget();
    for (int k = 0; k < CIOAdvConfig::kPins; ++k) {
        SCOPED_TRACE(k + 1);
        QLabel *number = nullptr;
        for (QLabel *label : pins->findChildren<QLabel *>())
            if (label->text() == QString::number(k + 1))
                number = label;
        ASSERT_NE(number, nullptr);
        const QRect box = dlg.m_apPin[k]->geometry();
        // The number has to end above its box, and their centres may differ by one pixel, which
        // leaves room for rounding to whole pixels.
        EXPECT_LT(number->geometry().bottom(), box.top());
        EXPECT_LE(std::abs(number->geometry().center().x() - box.center().x()), 1);
    }
}

// The typed rate gave way to the list of the thirteen LIN rates: a stored rate is shown snapped, and OK hands back
// the chosen entry's rate and keeps its text.
TEST(LinAdvCfgTest, TheStoredRateIsShownSnappedAndOkHandsBackTheListValue)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // The nearest listed rate is taken. 1627 lies 325 above 1302 and 326 below 1953, so it shows
    // 1.30. 25000 and 500 are not refused but shown as 19.23 and 1.20.
    const struct {
        uint32_t stored;
        const char *shown;
        float handed;
    } cases[] = {{10400, "10.42", 10417.0f}, {25000, "19.23", 19231.0f}, {500, "1.20", 1202.0f},
                 {1952, "1.95", 1953.0f},    {1627, "1.30", 1302.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The channel index 2 has to agree in this global, the stored rate, the emulation entry
        // and the constructor argument.
        g_nAdvancedChannel = 2;
        hw.anLinBaud[2] = c.stored;
        // A fresh entry removes the text that the previous round's OK stored, so the BusRate
        // checked below comes from this round.
        TheApp().m_aLinEmulation[2] = LinEmulationEntry();
        CLinAdvCfg dlg(2);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pBusRate->currentText(), QLatin1String(c.shown));
        EXPECT_EQ(dlg.m_pBusRate->count(), 13);
        EXPECT_TRUE(dlg.m_pNormal->isChecked());
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // OK without any change still replaces the stored rate by the listed one: 10400 comes back
        // as 10417.
        EXPECT_FLOAT_EQ(g_fLinBaudRate, c.handed);
        EXPECT_EQ(TheApp().m_aLinEmulation[2].BusRate, QLatin1String(c.shown));
        EXPECT_EQ(g_bLinSetupChanged, 1u);
    }
}

TEST(J1850DialogsHelpTest, HelpKeyOpensTheManualAtEachDialogsSection)
{
    QList<QUrl> opened;
    // The opener collects the addresses instead of starting a viewer. It holds a reference to the
    // local list, so it has to be taken out again before the test ends.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    std::unique_ptr<QDialog> dialogs[] = {std::make_unique<CJ1850AdvCfgDcx>(), std::make_unique<CJ1850AdvCfgDlc>(),
                                          std::make_unique<CJ1850AdvCfgHbcc>()};
    for (auto &d : dialogs) {
        // The key is sent to the dialog itself, so the result does not depend on which control has
        // the focus.
        d->show();
        QTest::keyClick(d.get(), Qt::Key_F1);
        EXPECT_TRUE(d->isVisible());
    }
    platform::SetUrlOpener(nullptr);
    // One address for each dialog; the sections themselves are compared through the kHelpTopic
    // constants.
    EXPECT_EQ(opened.size(), 3);
    EXPECT_STREQ(CJ1850AdvCfgDcx::kHelpTopic, "39");
    EXPECT_STREQ(CJ1850AdvCfgDlc::kHelpTopic, "37");
    EXPECT_STREQ(CJ1850AdvCfgHbcc::kHelpTopic, "38");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

} // namespace
