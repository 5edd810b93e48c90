// The frame colour dialog and the data view configuration dialog.
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ColorButton.h"
#include "framework/ui/controls/ColorComboBox.h"
#include "monitor/ui/ColorConfigDialog.h"
#include "monitor/ui/DataViewConfigDlg.h"
#include "platform/ResString.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(ColorConfigDialog, OkWritesTheEightColoursCancelNone)
{
    CViewMgr *views = CViewMgr::GetInstance();
    platform::ColorRef before[9];
    for (int i = 0; i < 9; ++i)
        before[i] = views->m_aFrameColors[i];
    {
        CColorConfigDialog dlg;
        EXPECT_EQ(dlg.windowTitle(), platform::ResString(62327));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dlg.Button(i)->GetColor(), before[i]) << i;
        dlg.Button(3)->SetColor(0x010203);
        dlg.reject();
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(views->m_aFrameColors[i], before[i]) << i;
    {
        CColorConfigDialog dlg;
        dlg.Button(3)->SetColor(0x010203);
        dlg.Button(6)->SetColor(0x0A0B0C);
        dlg.accept();
    }
    EXPECT_EQ(views->m_aFrameColors[3], 0x010203u);
    EXPECT_EQ(views->m_aFrameColors[6], 0x0A0B0Cu);
    EXPECT_EQ(views->m_aFrameColors[0], before[0]);
    EXPECT_EQ(views->m_aFrameColors[8], before[8]);
}

namespace {
using D = CDataViewConfigDlg;
QString T(const D &d, D::Edit e)
{
    return d.EditOf(e)->text();
}
void Enter(D &d, D::Edit e, const QString &text)
{
    d.EditOf(e)->setText(text);
}
} // namespace

TEST(DataViewConfigDlg, OpensWithTheDefaults)
{
    D d;
    const char *expected[] = {"0",   "200", "201", "500", "501", "10", "255",
                              "236", "235", "127", "126", "26",  "25", "0"};
    for (int e = 0; e < D::kEditCount; ++e)
        EXPECT_EQ(T(d, D::Edit(e)), QLatin1String(expected[e])) << e;
    EXPECT_TRUE(d.DecButton()->isChecked());
    EXPECT_EQ(d.ComboOf(D::kFastColour)->GetSelectedColor(), 0xA9A9A9u);
    EXPECT_EQ(d.ComboOf(D::kSlowColour)->GetSelectedColor(), 0xEE687Bu);
    EXPECT_EQ(d.ComboOf(D::kLowerColour)->GetSelectedColor(), 0xDDA0DDu);
}

TEST(DataViewConfigDlg, BandEndsAreCheckedAndStoredAtFocusLoss)
{
    DataViewSettings &s = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    D d;
    Enter(d, D::kFastEnd, QStringLiteral("500")); // equal to the medium end: refused
    d.OnKillFocusFastTime();
    EXPECT_EQ(T(d, D::kFastEnd), QStringLiteral("200"));
    Enter(d, D::kFastEnd, QStringLiteral("300"));
    d.OnKillFocusFastTime();
    EXPECT_EQ(s.nFast, 300u);
    EXPECT_EQ(T(d, D::kMediumStart), QStringLiteral("301"));
    Enter(d, D::kMediumEnd, QStringLiteral("301")); // equal to its start: accepted
    d.OnKillFocusMediumTime();
    EXPECT_EQ(s.nMedium, 301u);
    EXPECT_EQ(T(d, D::kSlowStart), QStringLiteral("302"));
    Enter(d, D::kSlowEnd, QStringLiteral("100"));
    d.OnKillFocusSlowTime();
    EXPECT_EQ(s.nSlow, 100u);
    Enter(d, D::kSlowEnd, QStringLiteral("101"));
    d.OnKillFocusSlowTime();
    EXPECT_EQ(T(d, D::kSlowEnd), QStringLiteral("100"));
    Enter(d, D::kSlowEnd, QString()); // empty: refused
    d.OnKillFocusSlowTime();
    EXPECT_EQ(T(d, D::kSlowEnd), QStringLiteral("100"));
    // Cancel keeps the band ends already stored.
    d.reject();
    EXPECT_EQ(s.nFast, 300u);
}

TEST(DataViewConfigDlg, RangesHexAndDec)
{
    DataViewSettings &s = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    D d;
    Enter(d, D::kLowerEnd, QStringLiteral("20"));
    d.OnKillFocusLowerRange();
    EXPECT_EQ(T(d, D::kMiddleLowerStart), QStringLiteral("21"));
    Enter(d, D::kMiddleLowerStart, QStringLiteral("130")); // above its high end 126
    d.OnKillFocusMiddleLowerRange();
    EXPECT_EQ(T(d, D::kMiddleLowerStart), QStringLiteral("21"));
    Enter(d, D::kUpperStart, QStringLiteral("240"));
    d.OnKillFocusUpperRange();
    EXPECT_EQ(T(d, D::kMiddleUpperHigh), QStringLiteral("239"));
    Enter(d, D::kMiddleUpperStart, QStringLiteral("20")); // below middle-lower start + 1
    d.OnKillFocusMiddleUpperRange();
    EXPECT_EQ(T(d, D::kMiddleUpperStart), QStringLiteral("127"));
    EXPECT_EQ(s.nUpperRange, 236u); // nothing stored before OK

    d.HexButton()->click();
    EXPECT_EQ(s.bDataViewMode, 1u);
    const char *hex[] = {"FF", "F0", "EF", "7F", "7E", "15", "14", "0"};
    const D::Edit ranges[] = {D::kUpperHigh,       D::kUpperStart,       D::kMiddleUpperHigh, D::kMiddleUpperStart,
                              D::kMiddleLowerHigh, D::kMiddleLowerStart, D::kLowerEnd,        D::kLowerLow};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(T(d, ranges[i]), QLatin1String(hex[i])) << i;
    EXPECT_EQ(T(d, D::kFastEnd), QStringLiteral("200")); // times stay decimal
    d.DecButton()->click();
    EXPECT_EQ(T(d, D::kUpperStart), QStringLiteral("240"));
    d.HexButton()->click();
    d.accept();
    EXPECT_EQ(s.nUpperRange, 240u);
    EXPECT_EQ(s.nMiddleLowerRange, 21u);
    EXPECT_EQ(s.nLowerRange, 20u);
    EXPECT_EQ(s.bDataViewMode, 1u);

    // Cancel after clicking the other base restores the base of the opening.
    D again;
    EXPECT_TRUE(again.HexButton()->isChecked());
    EXPECT_EQ(T(again, D::kUpperStart), QStringLiteral("F0"));
    again.DecButton()->click();
    EXPECT_EQ(s.bDataViewMode, 0u);
    again.reject();
    EXPECT_EQ(s.bDataViewMode, 1u);
}

// A click on the base that is already chosen converts nothing: the range edits keep their texts.
TEST(DataViewConfigDlg, TheChosenBaseClickedAgainKeepsTheTexts)
{
    D d;
    const D::Edit ranges[] = {D::kUpperHigh,       D::kUpperStart,       D::kMiddleUpperHigh, D::kMiddleUpperStart,
                              D::kMiddleLowerHigh, D::kMiddleLowerStart, D::kLowerEnd,        D::kLowerLow};
    auto texts = [&] {
        QStringList t;
        for (D::Edit e : ranges)
            t << T(d, e);
        return t;
    };
    const QStringList decimal = texts();
    d.DecButton()->click();
    EXPECT_EQ(texts(), decimal);
    d.HexButton()->click();
    const QStringList hex = texts();
    EXPECT_EQ(hex, (QStringList{"FF", "EC", "EB", "7F", "7E", "1A", "19", "0"}));
    d.HexButton()->click();
    EXPECT_EQ(texts(), hex);
    d.reject();
}

TEST(DataViewConfigDlg, EnterAndEscapeCloseNothing)
{
    D d;
    d.show();
    QTest::keyClick(d.EditOf(D::kFastEnd), Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
}
