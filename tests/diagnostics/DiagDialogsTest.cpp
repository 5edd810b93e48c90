// The diagnostic setup dialog run through its installed runner marks the diagnostic configuration changed on OK
// only.
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/DiagSetupDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(DiagDialogs, SetupOkMarksTheConfigurationChangedAndCancelDoesNot)
{
    RegisterDiagSetupDialog();
    // One channel on a CAN card, so that the dialog has a channel to set up.
    g_astrChannelNames[0] = QStringLiteral("Channel 1");
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    TheApp().m_dwChannelMask = 1;
    const struct {
        bool ok;
        int result;
        uint32_t changed;
    } cases[] = {{false, QDialog::Rejected, 0}, {true, QDialog::Accepted, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ok);
        TheApp().m_bDiagConfigChanged = 0;
        // A hot-key registration made before the setup is sent again after an OK.
        CDiagGlobalsMgr::GetInstance()->m_bHotKeyUsdtRegSent = 1;
        g_bOffline = 0; // monitoring runs: the OK restarts the registration
        QString title;
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                EXPECT_EQ(g_bDiagSetupOpen, 1u);
                if (c.ok)
                    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                else
                    dialog->reject();
            }
        });
        EXPECT_EQ(RunAppDialog(AppDialog::DiagSetup), c.result);
        EXPECT_EQ(title, QStringLiteral("Setup Diagnostic Configuration - [DB = None] : 01 - Request current "
                                        "powertrain diagnostic data"));
        EXPECT_EQ(TheApp().m_bDiagConfigChanged, c.changed);
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bHotKeyUsdtRegSent, c.ok ? 0u : 1u);
        EXPECT_EQ(g_bDiagSetupOpen, 0u);
    }
}

} // namespace
