#pragma once
// The setup dialog on channels 1 and 2 (CAN cards), 3 (a PWM J1850 card), 4 (LIN) and, where a test asks, more;
// a recording test page on every row of the three lists; channel databases from the signal database builder.
#include "DiagDbFixture.h"
#include "DiagSetupTestPages.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/DiagSetupDlg.h"

#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>

namespace diag_test {

class SetupDlgTest : public DiagDbTest {
protected:
    static constexpr const char *kCan = "VX-CAN-SJA1000";
    static constexpr const char *kPwm = "VX-HBCC";

    void SetUp() override
    {
        DiagDbTest::SetUp();
        diag = CDiagGlobalsMgr::GetInstance();
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("Channel %1").arg(i + 1);
        SetCards({kCan, kCan, kPwm, "VX-LIN-08"});
        g_bOffline = 1;
        diag->m_nDiagChannel = 1;
        InstallTestSetupPages();
    }
    void TearDown() override
    {
        ClearDiagSetupPageMakers();
        DiagDbTest::TearDown();
    }
    // The cards of channels 1, 2, ...; an empty name leaves the channel disabled.
    static void SetCards(std::initializer_list<const char *> cards)
    {
        TheApp().m_dwChannelMask = 0;
        for (QString &c : TheApp().m_astrCardTypeName)
            c.clear();
        int i = 0;
        for (const char *c : cards) {
            TheApp().m_astrCardTypeName[i] = QString::fromLatin1(c);
            if (c[0] != 0)
                TheApp().m_dwChannelMask |= 1u << i;
            ++i;
        }
    }
    static void Open(CDiagSetupDlg &dlg)
    {
        dlg.OnInitDialog();
        dlg.show();
    }
    static TestSetupPage *Page(CDiagSetupPage *p) { return static_cast<TestSetupPage *>(p); }
    static QStringList Items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Picks a channel the way the user does: its entry, then the switch.
    static void PickChannel(CDiagSetupDlg &dlg, const QString &name)
    {
        dlg.m_cbChannel->setCurrentIndex(dlg.m_cbChannel->findText(name));
        dlg.OnSelChangeChannel();
    }
    static void PickProtocol(CDiagSetupDlg &dlg, const QString &name)
    {
        dlg.m_cbProtocol->setCurrentIndex(dlg.m_cbProtocol->findText(name));
        dlg.OnSelChangeProtocol();
    }
    // Puts an item into a list (when it is not there) and selects it.
    static void Choose(QComboBox *c, const QString &item)
    {
        int at = c->findText(item);
        if (at < 0) {
            c->addItem(item);
            at = c->count() - 1;
        }
        c->setCurrentIndex(at);
    }
    int LivePages(CDiagSetupPage *const *pages, int count) const
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += pages[i] != nullptr ? 1 : 0;
        return n;
    }

    CDiagGlobalsMgr *diag = nullptr;
};

} // namespace diag_test
