#pragma once
// The ISO 14229 setup pages in the diagnostic setup dialog: a channel on a CAN card, ISO mode on "CAN - STD",
// the ISO pages registered; the dialog opened as its modal run does it and shown without a modal loop.
#include "DiagTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/iso/ui/IsoSetupPages.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace diag_test {

class IsoPageTest : public DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d = CDiagGlobalsMgr::GetInstance();
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("Channel %1").arg(i + 1);
        TheApp().m_dwChannelMask = 0x3;
        TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
        TheApp().m_astrCardTypeName[1] = QStringLiteral("VX-CAN-SJA1000");
        g_bOffline = 1;
        d->m_nDiagChannel = 1;
        d->m_nProtocolMode = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        RegisterIsoSetupPages();
    }
    void TearDown() override
    {
        dlg.reset();
        ClearDiagSetupPageMakers();
        d->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    // The service objects made again from the service INI files written.
    void Remake(const QByteArray &first, const QByteArray &second = {})
    {
        if (!first.isEmpty())
            WriteFile(QStringLiteral("VXISODiagConfig.ini"), first);
        if (!second.isEmpty())
            WriteFile(QStringLiteral("VXISODiagConfig_1.ini"), second);
        platform::PrivateProfile::ClearCache();
        DeleteDiagServiceObjects();
        CreateDiagServiceObjects();
    }
    void Open()
    {
        dlg = std::make_unique<CDiagSetupDlg>();
        dlg->OnInitDialog();
        dlg->show();
    }
    // The page of the ISO row whose text begins with the prefix ("22 - "), its row selected.
    template <class Page> Page *PageOf(const char *prefix)
    {
        if (!dlg)
            Open();
        for (int row = 0; row < dlg->m_lbServices->count(); ++row) {
            if (dlg->m_lbServices->item(row)->text().startsWith(QLatin1String(prefix))) {
                dlg->m_lbServices->setCurrentRow(row);
                return dynamic_cast<Page *>(dlg->m_apIsoPages[row]);
            }
        }
        return nullptr;
    }
    // A .cfg written into the settings folder; its path.
    QString Cfg(const QByteArray &text, const char *name = "t.cfg")
    {
        WriteFile(QString::fromLatin1(name), text);
        platform::PrivateProfile::ClearCache();
        return FilePath(QString::fromLatin1(name));
    }
    // A key's value in the .cfg, "(none)" when the key is absent.
    QString CfgValue(const char *section, const char *key, const char *name = "t.cfg")
    {
        platform::PrivateProfile::ClearCache();
        return platform::PrivateProfile(FilePath(QString::fromLatin1(name)))
            .GetString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("(none)"), 6000);
    }
    QString ReadCfg(const char *name = "t.cfg")
    {
        QFile f(FilePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    CDiagGlobalsMgr *d = nullptr;
    std::unique_ptr<CDiagSetupDlg> dlg;
};

} // namespace diag_test
