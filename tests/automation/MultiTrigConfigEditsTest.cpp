// The edits of the multiple-trigger dialog take only their own characters (shares: whole numbers; command number
// and data bytes: hexadecimal digits, with the refusal messages), and Send Command shows or hides the command area.
#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "automation/ui/MultiTrigConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TriggerSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
}

class MultiTrigConfigEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_nChannelMask = 1;
        app.m_bIoCombination = 0;
        app.m_nChannelCount = 12;
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        Settings() = TriggerSettings();
        for (int i = 0; i < 10; ++i)
            COzmGlobalsMgr::GetInstance()->m_aTriggers[i] = TriggerRecord();
        testing_support::Messages().Clear();
    }
    static QLineEdit *Edit(CMultiTrigConfig &d, const char *name)
    {
        return d.findChild<QLineEdit *>(QLatin1String(name));
    }
};

TEST_F(MultiTrigConfigEditsTest, TheSharesTakeWholeNumbersOnly)
{
    CMultiTrigConfig dlg;
    QLineEdit *pre = Edit(dlg, "edit1681");
    pre->clear();
    QTest::keyClicks(pre, QStringLiteral("2.5-x"));
    EXPECT_EQ(pre->text(), QStringLiteral("25"));
    EXPECT_EQ(Edit(dlg, "edit1682")->text(), QStringLiteral("75"));
    QTest::keyClicks(pre, QStringLiteral("00"));
    EXPECT_EQ(pre->text(), QStringLiteral("100")); // 250 is cut to 100, and a fourth character does not fit
    dlg.accept();
    EXPECT_EQ(Settings().nPreTriggerVal, 100u);
    EXPECT_EQ(Settings().nPostTriggerVal, 0u);
}

TEST_F(MultiTrigConfigEditsTest, CommandNumberAndDataTakeHexadecimalDigitsWithTheirMessage)
{
    Settings().nCommandIndex = 3;
    Settings().bSendCommand = 1;
    Settings().nSendCmdDataLength = 3;
    CMultiTrigConfig dlg;
    EXPECT_EQ(g_bHexEntryMode, 1u);
    QLineEdit *number = Edit(dlg, "edit1684");
    ASSERT_TRUE(number->isEnabled());
    number->clear();
    QTest::keyClicks(number, QStringLiteral("5g"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63222u});
    QTest::keyClicks(number, QStringLiteral("A"));
    EXPECT_EQ(number->text().toUpper(), QStringLiteral("5A"));
    const char *bytes[3] = {"edit2259", "edit2260", "edit2261"};
    const char *typed[3] = {"1f", "z2", "FF"};
    for (int i = 0; i < 3; ++i) {
        Edit(dlg, bytes[i])->clear();
        QTest::keyClicks(Edit(dlg, bytes[i]), QLatin1String(typed[i]));
    }
    EXPECT_EQ(Edit(dlg, "edit2260")->text(), QStringLiteral("2"));
    EXPECT_EQ(testing_support::Messages().Ids().size(), 2);
    dlg.accept();
    EXPECT_EQ(Settings().nCommandNo, 0x5Au);
    EXPECT_EQ(Settings().nSendCmdDataLength, 3u);
    EXPECT_EQ(Settings().abSendCmdData[0], 0x1Fu);
    EXPECT_EQ(Settings().abSendCmdData[1], 0x02u);
    EXPECT_EQ(Settings().abSendCmdData[2], 0xFFu);
}

TEST_F(MultiTrigConfigEditsTest, TheCommandBytesStayHexadecimalAfterATriggerEditorTookDecimal)
{
    SetTriggerEditor(1, [](int index, QWidget *) {
        g_bHexEntryMode = 0; // an editor with decimal fields of its own
        std::snprintf(COzmGlobalsMgr::GetInstance()->m_aTriggers[index].TriggerName, 260, "V");
        return int(QDialog::Accepted);
    });
    Settings().bSendCommand = 1;
    Settings().nSendCmdDataLength = 1;
    CMultiTrigConfig dlg;
    dlg.findChildren<QRadioButton *>().at(1)->click();
    dlg.OnAdd();
    SetTriggerEditor(1, {});
    EXPECT_EQ(g_bHexEntryMode, 1u);
    QLineEdit *byte = Edit(dlg, "edit2259");
    byte->clear();
    QTest::keyClicks(byte, QStringLiteral("AB"));
    EXPECT_EQ(byte->text().toUpper(), QStringLiteral("AB"));
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
}

TEST_F(MultiTrigConfigEditsTest, SendCommandShowsAndHidesTheCommandArea)
{
    CMultiTrigConfig dlg;
    QWidget *area = dlg.findChild<QWidget *>(QStringLiteral("commandArea"));
    ASSERT_NE(area, nullptr);
    auto *send = dlg.findChild<QCheckBox *>();
    EXPECT_FALSE(send->isChecked());
    EXPECT_TRUE(area->isHidden());
    send->setChecked(true);
    EXPECT_FALSE(area->isHidden());
    auto *command = dlg.findChild<QComboBox *>(QStringLiteral("combo1683"));
    command->setCurrentIndex(1);
    EXPECT_EQ(Edit(dlg, "edit1684")->text(), QStringLiteral("47"));
    EXPECT_FALSE(Edit(dlg, "edit1684")->isEnabled());
    send->setChecked(false);
    EXPECT_TRUE(area->isHidden());
    // Stored with the box ticked, the area opens shown.
    Settings().bSendCommand = 1;
    CMultiTrigConfig again;
    EXPECT_FALSE(again.findChild<QWidget *>(QStringLiteral("commandArea"))->isHidden());
}

} // namespace
