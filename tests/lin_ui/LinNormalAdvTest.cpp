// The advanced dialog of a VX-LIN-08 channel: the thirteen rates as kbit/s texts, the stored rate selected only
// when it is one of them, only Auto to choose, and the mode handed back.
#include "lin/ui/LinNormalAdv.h"

#include "lin/LinBusRates.h"

#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(LinNormalAdv, TheListHoldsTheThirteenRatesAsKbpsTexts)
{
    const std::pair<const char *, uint32_t> rates[] = {
        {"1.20", 1202},   {"1.30", 1302},   {"1.95", 1953},  {"2.40", 2404}, {"2.60", 2604},
        {"3.91", 3906},   {"4.81", 4808},   {"5.21", 5208},  {"7.81", 7813}, {"9.62", 9615},
        {"10.42", 10417}, {"15.63", 15625}, {"19.23", 19231}};
    ClinNormalAdv dlg;
    ASSERT_EQ(dlg.m_pBaudRate->count(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(dlg.m_pBaudRate->itemText(i), QLatin1String(rates[i].first)) << i;
        EXPECT_EQ(dlg.m_pBaudRate->itemData(i).toUInt(), rates[i].second) << i;
        EXPECT_EQ(LinBusRateText(int32_t(rates[i].second)), QLatin1String(rates[i].first)) << i;
    }
    EXPECT_EQ(LinBusRateText(10400), QString());
    EXPECT_EQ(ClinNormalAdv::kHelpTopic, 40);
    // The mode buttons carry their mnemonics.
    EXPECT_EQ(dlg.m_pAuto->text(), QStringLiteral("&Auto"));
    EXPECT_EQ(dlg.m_pSlave->text(), QStringLiteral("&Slave"));
    EXPECT_EQ(dlg.m_pMaster->text(), QStringLiteral("&Master"));
}

TEST(LinNormalAdv, OpeningSelectsTheStoredRateAndModeOnlyAutoCanBeChosen)
{
    const struct {
        uint32_t mode;
        bool autoOn, slave, master;
        uint32_t okMode;
    } cases[] = {{0, true, false, false, 0}, {1, false, true, false, 1}, {3, false, true, false, 1},
                 {2, false, false, true, 2}, {4, false, false, true, 2}, {5, false, false, false, 5}};
    for (const auto &c : cases) {
        ClinNormalAdv dlg;
        dlg.m_nBaudRate = 19231;
        dlg.m_nChannelMode = c.mode;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pBaudRate->currentText(), "19.23");
        EXPECT_EQ(dlg.m_pAuto->isChecked(), c.autoOn) << c.mode;
        EXPECT_EQ(dlg.m_pSlave->isChecked(), c.slave) << c.mode;
        EXPECT_EQ(dlg.m_pMaster->isChecked(), c.master) << c.mode;
        EXPECT_TRUE(dlg.m_pAuto->isEnabled());
        EXPECT_FALSE(dlg.m_pSlave->isEnabled());
        EXPECT_FALSE(dlg.m_pMaster->isEnabled());
        dlg.accept();
        EXPECT_EQ(dlg.m_nChannelMode, c.okMode) << c.mode;
        EXPECT_EQ(dlg.m_nBaudRate, 19231u);
    }
    // A rate that is not in the list selects none and is kept until a rate is chosen.
    ClinNormalAdv dlg;
    dlg.m_nBaudRate = 10400;
    dlg.m_nChannelMode = 2;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_pBaudRate->currentIndex(), -1);
    EXPECT_EQ(dlg.m_nBaudRate, 10400u);
    dlg.m_pAuto->click();
    dlg.m_pBaudRate->setCurrentIndex(0);
    dlg.accept();
    EXPECT_EQ(dlg.m_nBaudRate, 1202u);
    EXPECT_EQ(dlg.m_nChannelMode, 0u);
}

// The channel modes stand one under the other: Auto, Slave, Master.
TEST(LinNormalAdv, TheChannelModesStandInAColumnInTheirOrder)
{
    ClinNormalAdv dlg;
    dlg.show();
    const QRect automatic = dlg.m_pAuto->geometry(), slave = dlg.m_pSlave->geometry(),
                master = dlg.m_pMaster->geometry();
    EXPECT_LT(automatic.bottom(), slave.top());
    EXPECT_LT(slave.bottom(), master.top());
    EXPECT_EQ(automatic.left(), slave.left());
    EXPECT_EQ(slave.left(), master.left());
    dlg.reject();
}
