// Find Frame's hidden "&Advanced": the composer of the protocol gets the identifier text and its result, in the
// dialog's hexadecimal base whichever base the user switched to, replaces the text; Cancel leaves it.
#include "TestMain.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "monitor/ui/FindFrameDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void SelectProtocol(CFindFrame &d, const char *name)
{
    d.m_pProtocol->setCurrentIndex(d.m_pProtocol->findText(QLatin1String(name)));
    d.OnSelChangeProtocol();
}

// Runs the action on the composer that the next modal run opens and sets *seen; the guard ends the wait for one.
template <class Composer>
void WhenOpened(QObject *guard, const std::function<void(Composer &)> &action, bool *seen)
{
    *seen = false;
    // The call is queued and runs once the composer's own event loop spins, so WhenOpened must
    // come before the step that opens it. The action is copied but seen is only a pointer: it must
    // outlive guard, whose destruction cancels a call still waiting.
    QTimer::singleShot(0, guard, [action, seen] {
        auto *dlg = qobject_cast<Composer *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        *seen = true;
        action(*dlg);
    });
}

// A field's start bit counts from 1 and names its highest bit: start 8 with length 8 is the lowest
// byte, and start 29 with length 3 is the top of a 29-bit identifier.
IdFieldLayout GmlanLayout()
{
    IdFieldLayout l;
    l.nFieldCount = 2;
    l.anStartBit[0] = 29;
    l.anLength[0] = 3;
    l.anStartBit[1] = 8;
    l.anLength[1] = 8;
    l.anMask[0] = 7;
    l.anMask[1] = 0xFF;
    return l;
}

TEST(FindFrameAdvanced, GmlanComposerResultReplacesTheIdentifierInHex)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bGmMode = 1;
    store->m_GmlanIdLayout = GmlanLayout();
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    SelectProtocol(d, "CAN - EXT");
    // isVisibleTo asks whether the button would show if the dialog did, so the answer holds even
    // when the dialog is not on screen.
    EXPECT_FALSE(d.m_pAdvanced->isVisibleTo(&d)) << "the button stays hidden";
    d.m_pIdEdit->setText(QStringLiteral("140000F1"));
    QString given;
    bool seen = false;
    QObject guard;
    WhenOpened<AdvancedConfigGMLAN>(
        &guard,
        [&given](AdvancedConfigGMLAN &c) {
            given = c.strFrameId;
            // The base is switched before the value is typed: 18 in decimal is 12 in hexadecimal,
            // so the low byte F1 becomes 12. An answer of 14000018 would mean that the typed text
            // was copied unconverted.
            c.m_rdoDec->click();
            c.m_aedtValue[1]->setText(QStringLiteral("18"));
            c.accept();
        },
        &seen);
    // click() works on a hidden button, so this run also covers its connection; the later runs
    // call OnAdvanced directly.
    d.m_pAdvanced->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(given, QStringLiteral("140000F1"));
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("14000012"));

    QObject guard2;
    WhenOpened<AdvancedConfigGMLAN>(
        &guard2, [](AdvancedConfigGMLAN &c) { c.reject(); }, &seen);
    d.OnAdvanced();
    EXPECT_TRUE(seen);
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("14000012"));
    d.reject();
}

TEST(FindFrameAdvanced, J1850ComposerGetsTheTextPaddedToSixDigitsAndTheProtocol)
{
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    for (const char *protocol : {"J1850 - 3H (VPWM)", "J1850 - 3H (PWM)"}) {
        SCOPED_TRACE(protocol);
        SelectProtocol(d, protocol);
        // Set anew in each pass, because the composer's result has replaced the text of the pass
        // before.
        d.m_pIdEdit->setText(QStringLiteral("A66"));
        QString given;
        QString protocolGiven;
        bool seen = false;
        QObject guard;
        WhenOpened<CAdvancedConfigJ1850>(
            &guard,
            [&](CAdvancedConfigJ1850 &c) {
                given = c.strFrameId;
                protocolGiven = c.strProtocol;
                c.m_rdoDec->click();
                c.m_edtSource->setText(QStringLiteral("241"));
                c.accept();
            },
            &seen);
        d.OnAdvanced();
        ASSERT_TRUE(seen);
        // The zeros are added on the right, so A66 keeps its place as the leading digits; the
        // source 241 then fills the last byte as F1.
        EXPECT_EQ(given, QStringLiteral("A66000"));
        EXPECT_EQ(protocolGiven, QString::fromLatin1(protocol));
        EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("A660F1"));
    }
    d.reject();
}

TEST(FindFrameAdvanced, J1939ComposerResultReplacesTheIdentifier)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    IdFieldLayout &l = store->m_J1939IdLayout;
    // Highest bits of the four fields, so 18FEF100 splits into 6, FE, F1 and 00. Only the last
    // changes: 254 is FE.
    const uint32_t starts[4] = {29, 24, 16, 8};
    for (int i = 0; i < 4; ++i) {
        l.anStartBit[i] = starts[i];
        l.anLength[i] = i == 0 ? 3 : 8;
        l.anMask[i] = i == 0 ? 7 : 0xFF;
    }
    l.nFieldCount = 4;
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    SelectProtocol(d, "J1939");
    d.m_pIdEdit->setText(QStringLiteral("18FEF100"));
    QString given;
    bool seen = false;
    QObject guard;
    WhenOpened<AdvancedConfigJ1939>(
        &guard,
        [&given](AdvancedConfigJ1939 &c) {
            given = c.strFrameId;
            c.m_rdoDec->click();
            c.m_edtSource->setText(QStringLiteral("254"));
            c.accept();
        },
        &seen);
    d.OnAdvanced();
    ASSERT_TRUE(seen);
    EXPECT_EQ(given, QStringLiteral("18FEF100"));
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("18FEF1FE"));
    d.reject();
}

TEST(FindFrameAdvanced, NoComposerForCanExtOutsideGmModeOrOtherProtocols)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Set explicitly, since the store is shared and the GMLAN test turns this mode on; CAN - EXT
    // opens a composer only then.
    store->m_bGmMode = 0;
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    for (const char *protocol : {"CAN - EXT", "CAN - STD"}) {
        SelectProtocol(d, protocol);
        d.m_pIdEdit->setText(QStringLiteral("123"));
        bool seen = false;
        QObject guard; // a composer opened by mistake is closed again, so that the test ends and fails
        WhenOpened<AdvancedConfigGMLAN>(
            &guard, [](AdvancedConfigGMLAN &c) { c.accept(); }, &seen);
        // With no modal run the queued call does not fire here, and guard cancels it at the end of
        // the pass.
        d.OnAdvanced();
        EXPECT_FALSE(seen) << protocol;
        EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("123"));
    }
    d.reject();
}

} // namespace
