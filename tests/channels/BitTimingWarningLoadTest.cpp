// The bit-timing warning's opener at File > Load: shown while the setting is missing or non-zero, and a ticked
// "Don't show" confirmed with OK stops it at the next load; left with Esc it does not.
#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ui/WarnUserBTR.h"
#include "config/XMLSaveLoad.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BitTimingWarningLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        AppIni().WriteString(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"), m_dir.path());
        g_pVXDevice = m_device = new CVXKorvane;
        frame = new CMainFrame;
        frame->show();
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
        // No device answers here: the load's connection fails at once and quietly. The device is reached on its
        // service port, so that port is one nothing listens on (a simulator another test runs on the default port
        // would answer).
        COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 1};
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        kor::SetDeviceServicePortForTest(probe.serverPort());
        probe.close();
        QFile f(m_dir.filePath(QStringLiteral("bench.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(BuiltInTemplateBytes());
        m_path = f.fileName();
    }
    void TearDown() override
    {
        SetDialogRunner(AppDialog::WarnUserBtr, nullptr);
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        g_pVXDevice = nullptr;
        delete m_device;
        SetAppIniFilePath(QString());
    }

    // Loads the bench file; the warning, when shown, is answered by leave (ticked box, OK or Esc).
    int LoadAndCountWarnings(bool tick, bool ok)
    {
        int shown = 0;
        SetDialogRunner(AppDialog::WarnUserBtr, [&] {
            ++shown;
            CWarnUserBTR dlg;
            dlg.DontShowBox()->setChecked(tick);
            if (ok)
                dlg.accept();
            else
                dlg.reject();
            return dlg.result();
        });
        m_chooser.Answer(m_path);
        TheApp().m_bConfigSaved = 1;
        TheApp().OnLoadXmlConfiguration();
        EXPECT_EQ(m_chooser.AnswersLeft(), 0);
        return shown;
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    CMainFrame *frame = nullptr;
    CVXKorvane *m_device = nullptr;
    QString m_path;
};

TEST_F(BitTimingWarningLoadTest, TickedAndConfirmedStopsTheWarningAtTheNextLoad)
{
    const QString section = QStringLiteral("WARNING BTR");
    const QString key = QStringLiteral("WARNING");
    // Key missing: the warning shows. Ticked and left with Esc: nothing is written, it shows again.
    EXPECT_EQ(LoadAndCountWarnings(true, false), 1);
    EXPECT_EQ(AppIni().GetString(section, key, QStringLiteral("missing")), QStringLiteral("missing"));
    EXPECT_EQ(LoadAndCountWarnings(true, true), 1);
    EXPECT_EQ(AppIni().GetString(section, key, QString()), QStringLiteral("0"));
    EXPECT_EQ(LoadAndCountWarnings(false, true), 0);
    // The Global Options' "1" brings it back.
    AppIni().WriteString(section, key, QStringLiteral("1"));
    EXPECT_EQ(LoadAndCountWarnings(false, true), 1);
}

} // namespace
