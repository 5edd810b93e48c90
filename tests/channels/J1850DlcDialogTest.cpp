// The advanced dialog of the J1850 VPWM cards: the radios set from the members on opening, what OK writes back
// for each choice (including a group without a set radio), and the controls' places on the screen.
#include "channels/ui/J1850AdvCfgDlc.h"
#include "platform/MessageService.h"

#include "TestMain.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Opened {
    bool rate10, rate41, protocol1H, protocol3H;
};

Opened Radios(const CJ1850AdvCfgDlc &d)
{
    return {d.m_pRate10->isChecked(), d.m_pRate41->isChecked(), d.m_pProtocol1H->isChecked(),
            d.m_pProtocol3H->isChecked()};
}

TEST(J1850DlcDialogTest, OpeningSetsTheRadiosOfTheMembersAndOkAsOpenedKeepsThem)
{
    struct Case {
        uint32_t rate, protocol;
        Opened want;
        double rateOut; // what OK leaves in m_dBusRate (opened with -1)
    };
    const Case cases[] = {
        {0, 1, {true, false, true, false}, 10.4},   {1, 3, {false, true, false, true}, 41.6},
        {0, 3, {true, false, false, true}, 10.4},   {1, 1, {false, true, true, false}, 41.6},
        {2, 2, {false, false, false, false}, -1.0}, {7, 0, {false, false, false, false}, -1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/" << c.protocol);
        CJ1850AdvCfgDlc d;
        d.m_nBusRate = c.rate;
        d.m_nProtocol = c.protocol;
        d.m_dBusRate = -1.0;
        d.OnInitDialog();
        const Opened got = Radios(d);
        EXPECT_EQ(got.rate10, c.want.rate10);
        EXPECT_EQ(got.rate41, c.want.rate41);
        EXPECT_EQ(got.protocol1H, c.want.protocol1H);
        EXPECT_EQ(got.protocol3H, c.want.protocol3H);
        // OK takes no dialog without a rate: it stays open and says so.
        platform::ScriptedResponder messages;
        platform::MessageService::SetResponder(&messages);
        d.setResult(-1);
        d.accept();
        platform::MessageService::SetResponder(nullptr);
        const bool rated = c.want.rate10 || c.want.rate41;
        EXPECT_EQ(d.result(), rated ? int(QDialog::Accepted) : -1);
        EXPECT_EQ(messages.Texts(), rated ? QStringList() : QStringList{QStringLiteral("Select a Bus Rate.")});
        EXPECT_EQ(d.m_nBusRate, c.rate);
        EXPECT_EQ(d.m_nProtocol, c.protocol);
        EXPECT_DOUBLE_EQ(d.m_dBusRate, c.rateOut);
    }
}

TEST(J1850DlcDialogTest, OkWritesTheClickedChoices)
{
    struct Case {
        int rate;     // 0 10.4, 1 41.6
        int protocol; // 1 or 3
        uint32_t index;
        double kbps;
    };
    const Case cases[] = {{0, 1, 0, 10.4}, {1, 3, 1, 41.6}, {1, 1, 1, 41.6}, {0, 3, 0, 10.4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/" << c.protocol);
        CJ1850AdvCfgDlc d;
        // Opened on the other choice of both groups, so that only the clicks decide.
        d.m_nBusRate = 1 - c.rate;
        d.m_nProtocol = c.protocol == 1 ? 3 : 1;
        d.OnInitDialog();
        (c.rate == 0 ? d.m_pRate10 : d.m_pRate41)->click();
        (c.protocol == 1 ? d.m_pProtocol1H : d.m_pProtocol3H)->click();
        d.accept();
        EXPECT_EQ(d.m_nBusRate, c.index);
        EXPECT_DOUBLE_EQ(d.m_dBusRate, c.kbps);
        EXPECT_EQ(d.m_nProtocol, uint32_t(c.protocol));
    }
}

TEST(J1850DlcDialogTest, ReopeningWithUnknownValuesClearsTheEarlierRadios)
{
    CJ1850AdvCfgDlc d;
    d.m_nBusRate = 1;
    d.m_nProtocol = 3;
    d.OnInitDialog();
    d.m_nBusRate = 5;
    d.m_nProtocol = 2;
    d.OnInitDialog();
    const Opened got = Radios(d);
    EXPECT_FALSE(got.rate10 || got.rate41 || got.protocol1H || got.protocol3H);
}

TEST(J1850DlcDialogTest, DoModalOpensOnTheMembers)
{
    CJ1850AdvCfgDlc d;
    d.m_nBusRate = 1;
    d.m_nProtocol = 1;
    Opened seen{};
    QTimer::singleShot(0, &d, [&] {
        seen = Radios(d);
        d.accept();
    });
    EXPECT_EQ(d.DoModal(), int(QDialog::Accepted));
    EXPECT_TRUE(seen.rate41);
    EXPECT_TRUE(seen.protocol1H);
    EXPECT_DOUBLE_EQ(d.m_dBusRate, 41.6);
}

// True when w is held by the layout of its parent widget, directly or in a nested layout: a control outside the
// layouts keeps its default place at the parent's corner, over the others.
bool LaidOut(const QLayout *layout, const QWidget *w)
{
    for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || LaidOut(item->layout(), w))
            return true;
    }
    return false;
}

TEST(J1850DlcDialogTest, EveryControlIsLaidOutAndTheRadiosOfAGroupExcludeEachOther)
{
    CJ1850AdvCfgDlc d;
    d.OnInitDialog();
    auto *buttons = d.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QList<QWidget *> controls = {buttons};
    for (QRadioButton *r : {d.m_pRate10, d.m_pRate41, d.m_pProtocol1H, d.m_pProtocol3H}) {
        controls << r;
        if (!controls.contains(r->parentWidget()))
            controls << r->parentWidget();
    }
    ASSERT_EQ(controls.size(), 7);
    // What the user reads: the caption, each group's title and each radio's label.
    QStringList texts = {d.windowTitle()};
    for (QRadioButton *r : {d.m_pRate10, d.m_pRate41, d.m_pProtocol1H, d.m_pProtocol3H}) {
        auto *group = qobject_cast<QGroupBox *>(r->parentWidget());
        ASSERT_NE(group, nullptr);
        if (!texts.contains(group->title()))
            texts << group->title();
        texts << r->text();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Advanced Configuration"), QStringLiteral("Bus Rate"),
                                  QStringLiteral("10.4 (Kbps)"), QStringLiteral("41.6 (Kbps)"),
                                  QStringLiteral("Protocol"), QStringLiteral("J1850 - 1H ( VPWM )"),
                                  QStringLiteral("J1850 - 3H ( VPWM )")}));
    for (QWidget *w : controls)
        EXPECT_TRUE(LaidOut(w->parentWidget()->layout(), w)) << w->metaObject()->className() << " "
                                                               << w->property("text").toString().toStdString();
    EXPECT_NE(d.m_pRate10->parentWidget(), d.m_pProtocol1H->parentWidget());

    // Clicking the other radio of a group clears the first one, in both groups, also after a reopening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        d.m_nBusRate = 0;
        d.m_nProtocol = 1;
        d.OnInitDialog();
        d.m_pRate41->click();
        d.m_pProtocol3H->click();
        EXPECT_FALSE(d.m_pRate10->isChecked());
        EXPECT_FALSE(d.m_pProtocol1H->isChecked());
        d.m_pRate10->click();
        d.m_pProtocol1H->click();
        EXPECT_FALSE(d.m_pRate41->isChecked());
        EXPECT_FALSE(d.m_pProtocol3H->isChecked());
    }
}

} // namespace
